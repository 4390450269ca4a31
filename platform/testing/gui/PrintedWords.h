// The words and numbers a printed page breaks over two lines. The page is laid
// out as the report window prints it (appcore::LayOutOnSheet), and every line that ends inside a word or a number is
// found: "04.12.20" over "26", "1061" over "9", "Инвентар" over "ный", and a
// number grouped by plain blanks broken at one of them. A break at a blank
// between words or at a soft hyphen is no fault.
#pragma once
#include <QStringList>

class QTextDocument;
class QWidget;

namespace afxtest {

// Each broken word as "before|after" (the text on either side of the break):
// of the page printed, and of the page as its window shows it now.
QStringList WordsBrokenInPrint(const QTextDocument& page, bool landscape);
QStringList WordsBrokenOnScreen(const QTextDocument& shown);
// Whether the printed page's width stays within the sheet's (a table too wide
// for it is cut at the sheet's edge).
bool PrintFitsSheet(const QTextDocument& page, bool landscape);
// Both for the page of a report window (its browser's page, printed the way
// the window prints it: across the sheet when its property "landscape" says so).
QStringList WordsBrokenInReport(QWidget* reportPage);

} // namespace afxtest
