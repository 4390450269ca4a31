#include "SheetLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>

namespace appcore {

namespace {

constexpr QChar kNbsp(0x00A0);

bool IsDigitAt(const QString& s, qsizetype i) { return i >= 0 && i < s.size() && s[i].isDigit(); }

// A blank inside a figure or glued to one: "5 000.00", "000 0702 4219900",
// "№ 389", "2023 г.".
bool HoldsTogether(const QString& text, qsizetype blank)
{
    const bool digitBefore = IsDigitAt(text, blank - 1);
    if (digitBefore && IsDigitAt(text, blank + 1))
        return true;
    if (blank > 0 && text[blank - 1] == QChar(0x2116) && IsDigitAt(text, blank + 1))
        return true;
    return digitBefore && text.mid(blank + 1, 2) == QStringLiteral("г.");
}

QString TextForPaper(const QString& text)
{
    QString out = text;
    for (qsizetype i = 1; i + 1 < out.size(); ++i)
        if (out[i] == QLatin1Char(' ') && HoldsTogether(out, i))
            out[i] = kNbsp;
    return out;
}

// Where the raw text that starts at `from` (inside a tag-free run) ends.
qsizetype SkipElement(const QString& html, qsizetype at, const QString& closing)
{
    const qsizetype end = html.indexOf(closing, at, Qt::CaseInsensitive);
    return end < 0 ? html.size() : end + closing.size();
}

} // namespace

QString PageHtmlForPaper(const QString& html)
{
    QString out;
    out.reserve(html.size() + html.size() / 32);
    qsizetype at = 0;
    while (at < html.size()) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), at);
        const qsizetype textEnd = lt < 0 ? html.size() : lt;
        if (textEnd > at) {
            const QString text = html.mid(at, textEnd - at);
            // "&nbsp;" already holds; a plain blank between figures is made to.
            out += text.contains(QLatin1Char(' ')) ? TextForPaper(text) : text;
        }
        if (lt < 0)
            break;
        qsizetype next;
        if (html.mid(lt, 4) == QLatin1String("<!--"))
            next = SkipElement(html, lt, QStringLiteral("-->"));
        else if (html.mid(lt, 6).compare(QLatin1String("<style"), Qt::CaseInsensitive) == 0)
            next = SkipElement(html, lt, QStringLiteral("</style>"));
        else if (html.mid(lt, 6).compare(QLatin1String("<title"), Qt::CaseInsensitive) == 0)
            next = SkipElement(html, lt, QStringLiteral("</title>"));
        else if (html.mid(lt, 7).compare(QLatin1String("<script"), Qt::CaseInsensitive) == 0)
            next = SkipElement(html, lt, QStringLiteral("</script>"));
        else {
            const qsizetype gt = html.indexOf(QLatin1Char('>'), lt);
            next = gt < 0 ? html.size() : gt + 1;
        }
        out += QStringView(html).mid(lt, next - lt);
        at = next;
    }
    return out;
}

namespace {

// Margins of a sheet: the left one wide enough to file the sheet.
const QMarginsF kMarginsMm(20, 10, 10, 10);
// The foot of the printable part kept for the sheet's number.
constexpr double kFootMm = 6;

// The units the page is laid out in: the screen's pixels, as the window shows
// it (96 to the inch offscreen).
double LayoutDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96;
}

// The printable part of an A4 sheet, in the layout's units.
QSizeF PrintableSheet(QPrinter& printer, bool landscape)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(kMarginsMm, QPageLayout::Millimeter);
    const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Inch);
    const double dpi = LayoutDpi();
    return {paint.width() * dpi, (paint.height() - kFootMm / 25.4) * dpi};
}

int SheetOf(double y, double height) { return int(std::floor(y / height)); }

// A table no higher than this share of a sheet is not cut by a sheet's end.
constexpr double kSmallTableOfSheet = 0.4;
// Marks a table that the layout moved to the next sheet.
constexpr int kMovedBySheet = QTextFormat::UserProperty + 11;

bool Shows(const QTextBlock& block)
{
    const QString text = block.text();
    for (QChar c : text)
        if (!c.isSpace())
            return true;
    return false;
}

// Where the page's visible content ends, and where its tail (what follows
// its last table of rows: signatures, the date line) begins; in the
// document's units. `tailTop` is negative when the page has no such tail.
struct Extent {
    double bottom = 0;
    double tableBottom = -1;
    double tailTop = -1;
};

Extent Measure(QTextDocument& doc)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    Extent extent;
    QTextTable* lastTable = nullptr;
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame); table && table->rows() > 3)
            lastTable = table;
    const int tailFrom = lastTable ? lastTable->lastPosition() : -1;
    if (lastTable)
        extent.tableBottom = layout->frameBoundingRect(lastTable).bottom();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (!Shows(block))
            continue;
        const QRectF rect = layout->blockBoundingRect(block);
        extent.bottom = std::max(extent.bottom, rect.bottom());
        if (lastTable && extent.tailTop < 0 && block.position() > tailFrom)
            extent.tailTop = rect.top();
    }
    return extent;
}


int SheetsFor(const Extent& extent, double height)
{
    return std::max(1, int(std::ceil(extent.bottom / height - 1e-6)));
}

// The sheets the page should take: fewer when its tail would stand alone on
// the last sheet or be split over two, or when the last sheet would hold a
// line or two only.
int SheetsWanted(const Extent& extent, double height, int sheets)
{
    if (sheets < 2)
        return sheets;
    if (extent.tailTop >= 0 && extent.tableBottom >= 0) {
        const int tableEnds = SheetOf(extent.tableBottom - 1e-6, height);
        if (SheetOf(extent.tailTop, height) > tableEnds || SheetOf(extent.bottom - 1e-6, height) > tableEnds)
            return tableEnds + 1;
    }
    const double lastSheet = extent.bottom - (sheets - 1) * height;
    return lastSheet < 0.15 * height ? sheets - 1 : sheets;
}

// A small table (a pay slip's strip, a block of signatures) that a sheet's
// end would cut in two goes whole onto the next sheet: the first such table
// is moved; true when one was.
bool MoveFirstCutSmallTable(QTextDocument& doc, double height)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        const QRectF rect = layout->frameBoundingRect(table);
        if (rect.height() > kSmallTableOfSheet * height || SheetOf(rect.top(), height) == SheetOf(rect.bottom() - 1e-6, height))
            continue;
        QTextTableFormat format = table->format();
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            continue;
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        format.setProperty(kMovedBySheet, true);
        table->setFormat(format);
        return true;
    }
    return false;
}

// The breaks a layout at another size put before small tables, taken away.
void ForgetMovedTables(QTextDocument& doc)
{
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame); table && table->format().hasProperty(kMovedBySheet)) {
            QTextTableFormat format = table->format();
            format.clearProperty(kMovedBySheet);
            format.setPageBreakPolicy(format.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
            table->setFormat(format);
        }
}

struct Laid {
    double scale;
    Extent extent;
    int sheets;
    double width; // the widest the page lies, document units
};

Laid LayAt(QTextDocument& doc, const QSizeF& sheet, double scale)
{
    ForgetMovedTables(doc);
    doc.setPageSize(QSizeF(sheet.width() / scale, sheet.height() / scale));
    while (MoveFirstCutSmallTable(doc, sheet.height() / scale)) {
    }
    const QSizeF size = doc.documentLayout()->documentSize();
    Laid laid{scale, Measure(doc), 0, size.width()};
    laid.sheets = SheetsFor(laid.extent, sheet.height() / scale);
    return laid;
}

// Room given beyond the width a page was measured to need: laid out at just
// that width, a cell's text may wrap where it did not and widen its column
// again, and each layout of a long page costs as much as all the rest.
constexpr double kRoomBeyondNeed = 1.02;

// The page laid out at the sheet's width, or, where it needs `needs` (its
// width at the sheet's own width, known from a layout before), at that width
// and scaled: one layout, another only when the page still lies wider.
Laid LayToFit(QTextDocument& doc, const QSizeF& sheet, double needs)
{
    const double scale = needs > sheet.width() + 0.5 ? sheet.width() / (needs * kRoomBeyondNeed) : 1;
    Laid laid = LayAt(doc, sheet, scale);
    for (int round = 0; round < 2 && laid.width > sheet.width() / laid.scale + 0.5; ++round)
        laid = LayAt(doc, sheet, std::min(laid.scale, sheet.width() / (laid.width * kRoomBeyondNeed)));
    return laid;
}

} // namespace

SheetLayout LayOutOnSheet(const QTextDocument& page, QPrinter& printer, bool asksLandscape)
{
    SheetLayout result;
    result.doc.reset(page.clone());
    QTextDocument& doc = *result.doc;
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    doc.setDocumentMargin(0);
    // Laid out in the screen's units with the fonts' design metrics, so that
    // the lines on paper are the lines laid out here, only finer; a layout on
    // the printer's own pixels costs three times as long.
    doc.setUseDesignMetrics(true);

    bool landscape = asksLandscape;
    QSizeF sheet = PrintableSheet(printer, landscape);
    Laid laid = LayToFit(doc, sheet, 0);
    if (!asksLandscape && laid.scale < kLandscapeBelow) {
        // What the page needs is known: the landscape sheet takes it at once.
        const double needs = laid.width;
        landscape = true;
        sheet = PrintableSheet(printer, landscape);
        laid = LayToFit(doc, sheet, needs);
    }
    const int wanted = SheetsWanted(laid.extent, sheet.height() / laid.scale, laid.sheets);
    if (wanted < laid.sheets) {
        const double shrink = wanted * (sheet.height() / laid.scale) / laid.extent.bottom * 0.985;
        if (shrink >= kTailShrinkAtMost) {
            const Laid smaller = LayAt(doc, sheet, laid.scale * shrink);
            if (smaller.sheets <= wanted && smaller.width <= sheet.width() / smaller.scale + 0.5)
                laid = smaller;
            else
                laid = LayAt(doc, sheet, laid.scale);
        }
    }
    result.landscape = landscape;
    result.scale = laid.scale;
    result.sheets = laid.sheets;
    result.sheet = sheet;
    return result;
}

void PrintSheets(const SheetLayout& layout, QPrinter& printer)
{
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    const double toPrinter = printer.resolution() / LayoutDpi();
    const QSizeF page = layout.pageOfDoc();
    QFont numberFont = layout.doc->defaultFont();
    numberFont.setPointSizeF(std::max(6.0, numberFont.pointSizeF() - 1));
    const QRectF paint = printer.pageLayout().paintRectPixels(printer.resolution());
    for (int i = 0; i < layout.sheets; ++i) {
        if (i > 0)
            printer.newPage();
        painter.save();
        painter.scale(toPrinter * layout.scale, toPrinter * layout.scale);
        const QRectF view(0, i * page.height(), page.width(), page.height());
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        layout.doc->documentLayout()->draw(&painter, context);
        painter.restore();
        if (layout.sheets > 1) {
            painter.setFont(QFont(numberFont, &printer));
            const QString number = QString::number(i + 1);
            const QFontMetricsF metrics(painter.font(), &printer);
            painter.drawText(QPointF(paint.width() - metrics.horizontalAdvance(number), paint.height() - metrics.descent()),
                             number);
        }
    }
}

} // namespace appcore
