#include "PrintedWords.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextBrowser>
#include <QTextLayout>

#include <memory>

namespace afxtest {

namespace {

bool InWord(QChar c) { return c.isLetterOrNumber(); }

// The word around position `at` of `text`, with "|" where the line broke.
QString BrokenWord(const QString& text, int at)
{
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
        for (int i = 0; layout && i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int at = line.textStart() + line.textLength();
            if (at <= 0 || at >= text.size())
                continue;
            const bool insideWord = InWord(text[at - 1]) && InWord(text[at]);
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

namespace {

// The page laid out on an A4 sheet as QTextDocument::print lays out a page
// that has no page size of its own.
std::unique_ptr<QTextDocument> LaidOutOnSheet(const QTextDocument& page, QPrinter& printer, bool landscape)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    std::unique_ptr<QTextDocument> doc(page.clone());
    doc->documentLayout()->setPaintDevice(&printer);
    // Margins of 2 cm in the page's own units, which the layout scales to the printer.
    const qreal sourceDpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchX() : 96;
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    frame.setMargin(int((2 / 2.54) * sourceDpi));
    doc->rootFrame()->setFrameFormat(frame);
    doc->setPageSize(QSizeF(printer.width(), printer.height()));
    doc->documentLayout()->documentSize();
    return doc;
}

} // namespace

QStringList WordsBrokenInPrint(const QTextDocument& page, bool landscape)
{
    QPrinter printer(QPrinter::HighResolution);
    return BrokenWords(*LaidOutOnSheet(page, printer, landscape));
}

bool PrintFitsSheet(const QTextDocument& page, bool landscape)
{
    QPrinter printer(QPrinter::HighResolution);
    const std::unique_ptr<QTextDocument> doc = LaidOutOnSheet(page, printer, landscape);
    return doc->documentLayout()->documentSize().width() <= doc->pageSize().width() + 0.5;
}

QStringList WordsBrokenInReport(QWidget* reportPage)
{
    auto* browser = reportPage ? reportPage->findChild<QTextBrowser*>() : nullptr;
    if (!browser)
        return {QStringLiteral("no report page")};
    QStringList broken;
    for (const QString& word : WordsBrokenOnScreen(*browser->document()))
        broken << QStringLiteral("on screen: ") + word;
    for (const QString& word : WordsBrokenInPrint(*browser->document(), reportPage->property("landscape").toBool()))
        broken << QStringLiteral("printed: ") + word;
    return broken;
}

} // namespace afxtest
