// A page judged by its PDF, read back with poppler's text tools (pdftotext):
// what the bookkeeper gets on paper, not the picture on screen.
//  - no word lies outside its sheet (cut at an edge), none is too small to read;
//  - every number, date and code of the page's HTML (a run of characters with
//    a figure in it; figures grouped by blanks count as one) is found whole on
//    one line of the PDF's text, as often as the page has it;
//  - every word of the PDF's text is a word of the page (a word broken over two
//    lines leaves pieces that are not), but for pieces at a soft hyphen or a
//    hyphen of the word;
//  - no sheet of several is blank or holds one line alone (its number at the
//    foot aside).
// Each fault names the value or the piece, and the sheet where it was seen.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace afxtest {

struct PaperReading {
    QStringList faults;
    int sheets = 0;
    bool across = false;  // sheets wider than tall
    QString text;         // pdftotext -layout, sheets separated by form feeds
};

PaperReading ReadPaper(const QString& pdfPath, const QString& pageHtml);
// The report window's page (an appcore::ReportPage) saved to PDF through its
// own "pdf" action, the "savefile" chooser answered, and read back; the PDF
// is kept at `keepAs` when it is given.
PaperReading SaveAndReadPaper(QWidget* reportPage, const QString& keepAs = QString());

// The page's text as its HTML gives it: tags of cells, rows and paragraphs as
// line ends, the head, styles and comments left out, entities decoded.
QString PageTextOfHtml(const QString& html);

} // namespace afxtest
