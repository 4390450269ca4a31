/*
 * Finds the places where a laid-out document breaks a word or a grouped number over two lines,
 * both as the report window shows it and as it prints on a sheet. BrokenWords looks at every line
 * end of every block except each block's last line. WordsBrokenOnScreen checks a document as it is
 * laid out now. WordsBrokenInPrint and PrintFitsSheet first lay the page out for a high-resolution
 * PDF printer. WordsBrokenInReport waits for a report page to be laid out whole before it checks
 * both views.
 */
#include "PrintedWords.h"

#include "PageParts.h"
#include "ReportPage.h"
#include "SheetLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextBrowser>
#include <QTextLayout>


namespace afxtest {

namespace {

bool InWord(QChar c) { return c.isLetterOrNumber(); }

// The word around position `at` of `text`, with "|" where the line broke.
QString BrokenWord(const QString& text, int at)
{
    // Widens from `at` in both directions to the nearest blanks, so "Инвентарный номер" with at =
    // 8 gives "Инвентар|ный".
    int from = at, to = at;
    while (from > 0 && !text[from - 1].isSpace())
        --from;
    while (to < text.size() && !text[to].isSpace())
        ++to;
    return text.mid(from, at - from).trimmed() + QLatin1Char('|') + text.mid(at, to - at);
}

QStringList BrokenWords(const QTextDocument& doc)
{
    QStringList broken;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        // The bound i + 1 < lineCount leaves out each block's last line, since that line ends the
        // block and not at a break.
        for (int i = 0; layout && i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // `at` is the index of the first character on the next line, so text[at - 1] and
            // text[at] sit on either side of the break.
            const int at = line.textStart() + line.textLength();
            if (at <= 0 || at >= text.size())
                continue;
            const bool insideWord = InWord(text[at - 1]) && InWord(text[at]);
            // A line ending after "5 " in "5 000" leaves the blank at at - 1 with a digit on each
            // side of it.
            const bool groupedNumber =
                at >= 2 && text[at - 1].isSpace() && text[at - 2].isDigit() && text[at].isDigit();
            if (insideWord || groupedNumber)
                broken << BrokenWord(text, at);
        }
    }
    return broken;
}

} // namespace

QStringList WordsBrokenOnScreen(const QTextDocument& shown)
{
    return BrokenWords(shown);
}

QStringList WordsBrokenInPrint(const QTextDocument& page, bool landscape)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    return BrokenWords(*appcore::LayOutOnSheet(page, printer, landscape).doc);
}

bool PrintFitsSheet(const QTextDocument& page, bool landscape)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const appcore::SheetLayout laid = appcore::LayOutOnSheet(page, printer, landscape);
    return laid.doc->documentLayout()->documentSize().width() <= laid.pageOfDoc().width() + 0.5;
}

QStringList WordsBrokenInReport(QWidget* reportPage)
{
    auto* browser = reportPage ? reportPage->findChild<QTextBrowser*>() : nullptr;
    if (!browser)
        return {QStringLiteral("no report page")};
    // A long page shows in pieces laid out apart; the browser holds it whole
    // once it is read, laid out only as printed.
    std::vector<appcore::ShownPiece> pieces;
    if (auto* page = qobject_cast<appcore::ReportPage*>(reportPage)) {
        appcore::WaitForWholePage(*page);
        QElapsedTimer clock;
        clock.start();
        // Waits at most 120 s, handling events in slices of 50 ms, and then goes on with whatever
        // pieces exist.
        while (!appcore::LaidOutWhole(*page) && clock.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        pieces = appcore::ShownPieces(*page);
    }
    QStringList broken;
    QStringList shown;
    // When there are no pieces (the widget is not a ReportPage, or nothing is shown), the
    // browser's own document is checked instead.
    if (pieces.empty())
        shown = WordsBrokenOnScreen(*browser->document());
    for (const appcore::ShownPiece& piece : pieces)
        shown << WordsBrokenOnScreen(*piece.doc);
    for (const QString& word : shown)
        broken << QStringLiteral("on screen: ") + word;
    // Print is always checked on the browser's whole document, however the screen splits it.
    for (const QString& word : WordsBrokenInPrint(*browser->document(), reportPage->property("landscape").toBool()))
        broken << QStringLiteral("printed: ") + word;
    return broken;
}

} // namespace afxtest
