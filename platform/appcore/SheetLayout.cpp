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
#include <QTextLayout>
#include <QTextTable>

#include <cmath>
#include <functional>
#include <vector>

namespace appcore {

namespace {

constexpr QChar kNbsp(0x00A0);

// Tags inside a line of text: a figure may run on across them
// ("<font color=green>075 0701 010000 0590244</font>&nbsp; <font color=brown>221000</font>").
bool IsInlineTag(QStringView tag)
{
    qsizetype from = 1;
    if (from < tag.size() && tag[from] == QLatin1Char('/'))
        ++from;
    qsizetype to = from;
    while (to < tag.size() && tag[to].isLetterOrNumber())
        ++to;
    static const QStringList inlineTags{QStringLiteral("font"), QStringLiteral("b"),     QStringLiteral("i"),
                                        QStringLiteral("u"),    QStringLiteral("span"),  QStringLiteral("a"),
                                        QStringLiteral("sup"),  QStringLiteral("sub"),   QStringLiteral("small"),
                                        QStringLiteral("big"),  QStringLiteral("strong"), QStringLiteral("em")};
    const QStringView name = tag.mid(from, to - from);
    for (const QString& known : inlineTags)
        if (name.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The length of a blank at `at` (a blank, a no-break blank or "&nbsp;"), 0 when none.
qsizetype BlankAt(QStringView text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return 0;
    if (text[at] == QLatin1Char(' ') || text[at] == kNbsp)
        return 1;
    if (text.mid(at, 6).compare(QLatin1String("&nbsp;"), Qt::CaseInsensitive) == 0)
        return 6;
    return 0;
}

// The first character seen after `at` in the page: blanks and tags inside a
// line passed over; none where another tag (a cell's, a line's end) comes first.
QChar SeenAfter(const QString& html, qsizetype at)
{
    while (at < html.size()) {
        if (const qsizetype blank = BlankAt(html, at)) {
            at += blank;
            continue;
        }
        if (html[at] != QLatin1Char('<'))
            return html[at];
        const qsizetype gt = html.indexOf(QLatin1Char('>'), at);
        if (gt < 0 || !IsInlineTag(QStringView(html).mid(at, gt - at)))
            return QChar();
        at = gt + 1;
    }
    return QChar();
}

// A blank inside a figure or glued to one: "5 000.00", "000 0702 4219900",
// "№ 389", "2023 г.". `seenBefore` and `seenAfter` are what shows before and
// after the run of text, past the tags inside a line.
QString TextForPaper(const QString& text, QChar seenBefore, const std::function<QChar()>& seenAfter)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i] != QLatin1Char(' '))
            continue;
        qsizetype back = i - 1;
        while (back >= 0 && (out[back] == QLatin1Char(' ') || out[back] == kNbsp
                             || (out[back] == QLatin1Char(';') && back >= 5 && BlankAt(out, back - 5) == 6)))
            back -= out[back] == QLatin1Char(';') ? 6 : 1;
        const QChar before = back >= 0 ? out[back] : seenBefore;
        qsizetype ahead = i + 1;
        while (const qsizetype blank = BlankAt(out, ahead))
            ahead += blank;
        const QChar after = ahead < out.size() ? out[ahead] : seenAfter();
        const bool holds = (before.isDigit() && after.isDigit()) || (before == QChar(0x2116) && after.isDigit())
                           || (before.isDigit() && after == QChar(0x0433) && out.mid(ahead, 2) == QStringLiteral("г."));
        if (holds)
            out[i] = kNbsp;
    }
    return out;
}

// Where the raw text that starts at `from` (inside a tag-free run) ends.
qsizetype SkipElement(const QString& html, qsizetype at, const QString& closing)
{
    const qsizetype end = html.indexOf(closing, at, Qt::CaseInsensitive);
    return end < 0 ? html.size() : end + closing.size();
}

// The last character a run of text shows (blanks passed over), or `none`.
QChar LastSeen(const QString& text, QChar none)
{
    qsizetype at = text.size() - 1;
    while (at >= 0) {
        if (text[at] == QLatin1Char(' ') || text[at] == kNbsp)
            --at;
        else if (text[at] == QLatin1Char(';') && at >= 5 && BlankAt(text, at - 5) == 6)
            at -= 6;
        else
            return text[at];
    }
    return none;
}

} // namespace

QString PageHtmlForPaper(const QString& html)
{
    QString out;
    out.reserve(html.size() + html.size() / 32);
    qsizetype at = 0;
    QChar seen; // the last character shown in the line so far
    while (at < html.size()) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), at);
        const qsizetype textEnd = lt < 0 ? html.size() : lt;
        if (textEnd > at) {
            const QString text = html.mid(at, textEnd - at);
            // "&nbsp;" already holds; a plain blank between figures is made to.
            out += text.contains(QLatin1Char(' ')) ? TextForPaper(text, seen, [&] { return SeenAfter(html, textEnd); })
                                                   : text;
            seen = LastSeen(text, seen);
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
            if (!IsInlineTag(QStringView(html).mid(lt, next - lt)))
                seen = QChar();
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

void CollectTables(QTextFrame* frame, std::vector<QTextTable*>& tables)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables.push_back(table);
        CollectTables(child, tables);
    }
}

// Qt takes the least width of a column from runs of one format: a code held
// together across a change of colour (a budget code in green, its economic
// code in brown after it) comes out wider than its column and runs over the
// next one. Such a column is given the width of its widest line; true when
// one was.
bool WidenOverrunColumns(QTextDocument& doc)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    std::vector<QTextTable*> tables;
    CollectTables(doc.rootFrame(), tables);
    bool widened = false;
    for (QTextTable* table : tables) {
        const QTextTableFormat format = table->format();
        const double padding = format.cellPadding();
        const double tableRight = layout->frameBoundingRect(table).right() - format.border() - padding;
        std::vector<double> needs(size_t(table->columns()), 0);
        bool overrun = false;
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c || cell.columnSpan() > 1)
                    continue;
                // Where the cell's room ends: the next cell's text, or the table's edge.
                double limit = tableRight;
                if (c + 1 < table->columns()) {
                    const QTextTableCell next = table->cellAt(r, c + 1);
                    if (next.row() != r)
                        continue;
                    limit = layout->blockBoundingRect(next.firstCursorPosition().block()).left() - padding;
                }
                for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                    const QTextBlock block = it.currentBlock();
                    const QTextLayout* lines = block.isValid() ? block.layout() : nullptr;
                    if (!lines)
                        continue;
                    const double left = layout->blockBoundingRect(block).left();
                    for (int l = 0; l < lines->lineCount(); ++l) {
                        const QTextLine line = lines->lineAt(l);
                        if (left + line.x() + line.naturalTextWidth() > limit + 0.5) {
                            needs[size_t(c)] = std::max(needs[size_t(c)], line.x() + line.naturalTextWidth());
                            overrun = true;
                        }
                    }
                }
            }
        if (!overrun)
            continue;
        QTextTableFormat wider = format;
        QList<QTextLength> widths = wider.columnWidthConstraints();
        widths.resize(table->columns());
        const double around = 2 * (padding + format.border()) + 1;
        for (int c = 0; c < table->columns(); ++c)
            if (needs[size_t(c)] > 0)
                widths[c] = QTextLength(QTextLength::FixedLength, std::ceil(needs[size_t(c)] + around));
        wider.setColumnWidthConstraints(widths);
        table->setFormat(wider);
        widened = true;
    }
    return widened;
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
    if (WidenOverrunColumns(doc))
        doc.documentLayout()->documentSize();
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
