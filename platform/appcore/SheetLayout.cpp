#include "SheetLayout.h"
#include "PageGrids.h"

#include "PageParts.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <array>
#include <limits>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace appcore {

namespace {

constexpr QChar kNbsp(0x00A0);
// The smallest letters a page is drawn with on a portrait sheet (SheetLayout.h).
constexpr double kReadablePoints = 6;
constexpr QChar kWordJoiner(0x2060);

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
// "№ 389", "№ ЧК-12", "2023 г.". `seenBefore` and `seenAfter` are what shows before and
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
        // "№" holds the number that follows it, of figures or not ("№ ЧК-12"),
        // but no caption ("№ п/п", which may wrap at its blank, not inside "п/п").
        const auto numberAhead = [&] {
            for (qsizetype k = ahead; k < out.size() && out[k] != QLatin1Char(' ') && out[k] != kNbsp && out[k] != QLatin1Char('&'); ++k)
                if (out[k].isDigit())
                    return true;
            return ahead >= out.size() && after.isDigit();
        };
        const bool holds = (before.isDigit() && after.isDigit()) || (before == QChar(0x2116) && !after.isNull() && numberAhead())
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

// A cell's tag with the attribute `nowrap` ("<td nowrap>", "<td width=45% nowrap>")
// as the style the layout honours: Qt's reading of HTML passes the attribute
// over, so a date or a post in a column squeezed by its neighbours wrapped at
// its blank. Empty when `tag` is no cell's or has no such attribute.
QString NoWrapAsStyle(QStringView tag)
{
    if (tag.size() < 4 || tag[0] != QLatin1Char('<') || tag[1].toLower() != QLatin1Char('t')
        || (tag[2].toLower() != QLatin1Char('d') && tag[2].toLower() != QLatin1Char('h'))
        || (!tag[3].isSpace() && tag[3] != QLatin1Char('>')))
        return QString();
    // The attributes' names and where each attribute begins and ends, quoted values passed over.
    qsizetype nowrapFrom = -1, nowrapTo = -1, styleValue = -1;
    QChar styleQuote;
    qsizetype at = 3;
    while (at < tag.size()) {
        while (at < tag.size() && (tag[at].isSpace() || tag[at] == QLatin1Char('/')))
            ++at;
        if (at >= tag.size() || tag[at] == QLatin1Char('>'))
            break;
        const qsizetype nameFrom = at;
        while (at < tag.size() && !tag[at].isSpace() && tag[at] != QLatin1Char('=') && tag[at] != QLatin1Char('>'))
            ++at;
        const QStringView name = tag.mid(nameFrom, at - nameFrom);
        qsizetype valueFrom = -1, end = at;
        QChar quote;
        while (at < tag.size() && tag[at].isSpace())
            ++at;
        if (at < tag.size() && tag[at] == QLatin1Char('=')) {
            ++at;
            while (at < tag.size() && tag[at].isSpace())
                ++at;
            if (at < tag.size() && (tag[at] == QLatin1Char('"') || tag[at] == QLatin1Char('\''))) {
                quote = tag[at];
                valueFrom = ++at;
                while (at < tag.size() && tag[at] != quote)
                    ++at;
                if (at < tag.size())
                    ++at;
            } else {
                valueFrom = at;
                while (at < tag.size() && !tag[at].isSpace() && tag[at] != QLatin1Char('>'))
                    ++at;
            }
            end = at;
        }
        if (name.compare(QLatin1String("nowrap"), Qt::CaseInsensitive) == 0) {
            nowrapFrom = nameFrom;
            nowrapTo = end;
        } else if (name.compare(QLatin1String("style"), Qt::CaseInsensitive) == 0 && valueFrom >= 0) {
            styleValue = valueFrom;
            styleQuote = quote;
        }
    }
    if (nowrapFrom < 0)
        return QString();
    while (tag[nowrapFrom - 1].isSpace())
        --nowrapFrom;
    QString out = tag.left(nowrapFrom).toString() + tag.mid(nowrapTo).toString();
    if (styleValue < 0) {
        const qsizetype end = out.size() - (out.endsWith(QLatin1Char('>')) ? 1 : 0);
        out.insert(end, QStringLiteral(" style=\"white-space:nowrap\""));
    } else {
        // Where the style's value begins once the attribute is taken out.
        const qsizetype value = styleValue < nowrapFrom ? styleValue : styleValue - (nowrapTo - nowrapFrom);
        out.insert(value, styleQuote.isNull() ? QStringLiteral("white-space:nowrap;") : QStringLiteral("white-space:nowrap; "));
    }
    return out;
}

// A table the page asks to keep on one sheet ("page-break-inside:avoid" in
// its style): Qt's reading of HTML keeps no such style, so the page names
// the table's first text with this anchor, which the layout reads
// (KeptWhole) and every copy of the document keeps.
const QString kKeptWholeAnchor = QStringLiteral("keep-whole-on-a-sheet");

bool AsksKeptWhole(QStringView tag)
{
    static const QRegularExpression avoid(QStringLiteral("^<table\\b[^>]*page-break-inside\\s*:\\s*avoid"),
                                          QRegularExpression::CaseInsensitiveOption);
    return tag.startsWith(QLatin1String("<table"), Qt::CaseInsensitive) && avoid.match(tag).hasMatch();
}

bool OpensCell(QStringView tag)
{
    return tag.size() >= 4 && tag[0] == QLatin1Char('<') && tag[1].toLower() == QLatin1Char('t')
           && (tag[2].toLower() == QLatin1Char('d') || tag[2].toLower() == QLatin1Char('h'))
           && (tag[3].isSpace() || tag[3] == QLatin1Char('>'));
}

} // namespace

QString PageHtmlForPaper(const QString& html)
{
    QString out;
    out.reserve(html.size() + html.size() / 32);
    qsizetype at = 0;
    QChar seen; // the last character shown in the line so far
    bool keptWhole = false; // a table asked to be kept whole waits for its first cell
    while (at < html.size()) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), at);
        const qsizetype textEnd = lt < 0 ? html.size() : lt;
        if (textEnd > at) {
            QString text = html.mid(at, textEnd - at);
            // A user's text printed as typed may read as a tag ("<b>приемки</b>"):
            // no line ends after the slash of its closing one.
            text.replace(QLatin1String("&lt;/"), QStringLiteral("&lt;/") + kWordJoiner, Qt::CaseInsensitive);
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
            const QStringView tag = QStringView(html).mid(lt, next - lt);
            if (!IsInlineTag(tag))
                seen = QChar();
            if (AsksKeptWhole(tag)) {
                keptWhole = true;
            } else if (keptWhole && OpensCell(tag)) {
                const QString cell = NoWrapAsStyle(tag);
                out += cell.isEmpty() ? tag.toString() : cell;
                out += QStringLiteral("<a name=\"%1\"></a>").arg(kKeptWholeAnchor);
                keptWhole = false;
                at = next;
                continue;
            }
            if (const QString cell = NoWrapAsStyle(tag); !cell.isEmpty()) {
                out += cell;
                at = next;
                continue;
            }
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

// A table no higher than this share of a sheet is not cut by a sheet's end.
constexpr double kSmallTableOfSheet = 0.4;
// Heads higher than this share of a sheet are not repeated: the rows would
// have no room under them.
constexpr double kHeadsOfSheetAtMost = 0.5;
constexpr double kEps = 1e-6;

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

struct Span {
    double top;
    double bottom;
};

// What the page's layout says about where a sheet may end: spans no sheet's
// end may cut (a line of text, a row of a table, a small table, a short
// tail), the breaks the page asks for, and the heads of its tables.
struct Cuttable {
    std::vector<Span> keep; // sorted, joined where they overlap
    std::vector<double> breaks; // sorted
    std::vector<double> shown;  // where each line that shows text begins, sorted
    struct Head {
        double tableTop;
        double headBottom;
        double tableBottom;
    };
    std::vector<Head> heads;
    Extent extent;
};

void CollectTables(QTextFrame* frame, std::vector<QTextTable*>& tables)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables.push_back(table);
        CollectTables(child, tables);
    }
}

// Where each block of the laid-out page begins, by its position in the
// document, in the order of the document. The layout finds a block in a
// table's cell by looking its cell, row and column up: the walks after the
// layout read each block's place once and look it up here after that.
class BlockTops {
public:
    void Add(int position, double top) { m_tops.emplace_back(position, top); }
    // The top of `block`; asked of `layout` where it was not read.
    double At(const QTextBlock& block, QAbstractTextDocumentLayout* layout) const
    {
        const auto at = std::lower_bound(m_tops.begin(), m_tops.end(), std::make_pair(block.position(), -kInf));
        if (at != m_tops.end() && at->first == block.position())
            return at->second;
        return layout->blockBoundingRect(block).top();
    }

private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    std::vector<std::pair<int, double>> m_tops;
};

// How far above its first line of text the cell at (r, c) begins: its
// padding and the table's line. A table whose lines the sheets draw keeps
// each line's room in its cells' own padding (PageGrids).
double CellInset(QTextTable* table, int r, int c)
{
    const QTextTableFormat format = table->format();
    const QTextFormat cell = table->cellAt(r, c).format();
    const double padding = cell.hasProperty(QTextFormat::TableCellTopPadding)
                               ? cell.doubleProperty(QTextFormat::TableCellTopPadding)
                               : format.cellPadding();
    return padding + format.border();
}

// Where each row of `table` begins (one more for the table's end), from the
// first lines of its cells.
std::vector<double> RowTops(QTextTable* table, QAbstractTextDocumentLayout* layout, const QRectF& rect,
                            const BlockTops& blocks)
{
    const TableCells cells(*table);
    const int rows = table->rows();
    std::vector<double> tops(size_t(rows) + 1, -1);
    tops.back() = rect.bottom();
    for (int r = 0; r < rows; ++r) {
        double top = -1;
        for (int c = 0; c < table->columns(); ++c) {
            if (!cells.BeginsAt(r, c))
                continue;
            const double cellTop = blocks.At(cells.FirstBlock(r, c), layout) - CellInset(table, r, c);
            top = top < 0 ? cellTop : std::min(top, cellTop);
        }
        tops[size_t(r)] = top;
    }
    // A row of cells all spanned from above begins where the next one does.
    for (int r = rows - 1; r >= 0; --r)
        if (tops[size_t(r)] < 0)
            tops[size_t(r)] = tops[size_t(r) + 1];
    tops[0] = std::min(tops[0], rect.top());
    return tops;
}

// A line is drawn from a whole pixel: up to half a pixel above its edge.
constexpr double kLineSnap = 0.5;

// The width a solid line is given when its cell does not say one.
constexpr double kLineWidthUnsaid = 3;

// The width of the line a cell's format asks for on one edge, whatever its
// kind; none without a style.
double AskedLineWidth(const QTextFormat& format, QTextFormat::Property width, QTextFormat::Property style)
{
    if (!format.hasProperty(style))
        return 0;
    return format.hasProperty(width) ? format.doubleProperty(width) : kLineWidthUnsaid;
}

// Where the ink of `table` begins on the page: its top line, drawn on whole
// pixels, stands above its first row's cells. The layout gives a table's
// frame from its first line of text, so a sheet that ended at the frame kept
// the top line of the table the next sheet begins with, and a head repeated
// from the frame lost it.
// A table right under another (strips one after another) begins no higher
// than the one above ends: each stays a span of its own to keep whole; nor
// higher than a line of text right above it ends, whose letters would show
// over a head repeated from there.
double TableTop(QTextTable* table, QAbstractTextDocumentLayout* layout, const QRectF& rect, const BlockTops& blocks)
{
    // The cells' own top lines the layout draws (in a table whose lines the
    // sheets draw they are off the cells, their room in the padding).
    double top = rect.top();
    const TableCells cells(*table);
    for (int c = 0; c < table->columns(); ++c)
        if (cells.BeginsAt(0, c)) {
            const double line = AskedLineWidth(table->cellAt(0, c).format(), QTextFormat::TableCellTopBorder,
                                               QTextFormat::TableCellTopBorderStyle);
            top = std::min(top, blocks.At(cells.FirstBlock(0, c), layout) - CellInset(table, 0, c)
                                    - std::max(0.0, line - table->format().border()));
        }
    top -= kLineSnap;
    if (const QTextBlock above = table->document()->findBlock(table->firstPosition() - 1); above.isValid() && Shows(above))
        top = std::max(top, std::min(rect.top(), layout->blockBoundingRect(above).bottom()));
    if (QTextFrame* parent = table->parentFrame()) {
        const QList<QTextFrame*> siblings = parent->childFrames();
        const qsizetype at = siblings.indexOf(table);
        if (at > 0 && qobject_cast<QTextTable*>(siblings[at - 1]))
            top = std::max(top, std::min(rect.top(), layout->frameBoundingRect(siblings[at - 1]).bottom()));
    }
    return top;
}

// The block that heads `table`: the last block before it that shows text,
// when it stands outside any other table or in a cell of a table that holds
// this one (a title row of the frame the table stands in); an invalid block
// when the table follows the rows of another table or begins the page.
QTextBlock HeadingOf(const QTextDocument& doc, const QTextTable& table)
{
    QTextBlock block = doc.findBlock(table.firstPosition() - 1);
    while (block.isValid() && !Shows(block))
        block = block.previous();
    if (!block.isValid())
        return {};
    QTextTable* around = QTextCursor(block).currentTable();
    if (!around)
        return block;
    for (QTextFrame* frame = table.parentFrame(); frame; frame = frame->parentFrame())
        if (frame == around)
            return block;
    return {};
}

// Whether the page asked to keep `table` on one sheet: its first text bears
// the anchor PageHtmlForPaper gives it.
bool KeptWhole(const QTextTable& table)
{
    const QTextBlock block = table.cellAt(0, 0).firstCursorPosition().block();
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().anchorNames().contains(kKeptWholeAnchor))
            return true;
    return false;
}

bool BreaksBefore(QTextFormat::PageBreakFlags flags) { return flags & QTextFormat::PageBreak_AlwaysBefore; }
bool BreaksAfter(QTextFormat::PageBreakFlags flags) { return flags & QTextFormat::PageBreak_AlwaysAfter; }

Cuttable ReadCuttable(QTextDocument& doc, double height)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    Cuttable cut;
    Extent& extent = cut.extent;
    // The page's last table of rows: the last of more than three rows that is
    // no small table (the signatures' table of four rows is part of the tail
    // it begins, with the date line under it); on a page of small tables
    // only, the last of more than three rows.
    QTextTable* lastTable = nullptr;
    QTextTable* lastLong = nullptr;
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame); table && (table->rows() > 3 || CutTableOf(*table))) {
            lastTable = table;
            // A part of a long table is rows of it, however few stand in the last part.
            if (CutTableOf(*table) || layout->frameBoundingRect(table).height() > kSmallTableOfSheet * height)
                lastLong = table;
        }
    if (lastLong)
        lastTable = lastLong;
    // A page set in a frame (a table of one column around its title rows,
    // its table of rows and its signatures) ends its table of rows inside
    // the frame: the tail begins after that table.
    while (lastTable && lastTable->columns() == 1) {
        QTextTable* inner = nullptr;
        for (QTextFrame* frame : lastTable->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(frame);
                table && layout->frameBoundingRect(table).height() > kSmallTableOfSheet * height)
                inner = table;
        if (!inner)
            break;
        lastTable = inner;
    }
    const int tailFrom = lastTable ? lastTable->lastPosition() : -1;
    if (lastTable)
        extent.tableBottom = layout->frameBoundingRect(lastTable).bottom();
    BlockTops blockTops;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        blockTops.Add(block.position(), rect.top());
        const QTextFormat::PageBreakFlags policy = block.blockFormat().pageBreakPolicy();
        if (BreaksBefore(policy))
            cut.breaks.push_back(rect.top());
        if (BreaksAfter(policy))
            cut.breaks.push_back(rect.bottom());
        const bool shows = Shows(block);
        // A line that shows nothing is no line to keep whole: the empty block
        // Qt puts between two tables overlaps both, and would bind them (pay
        // strips, the signatures' tables) into one span too long to keep.
        if (const QTextLayout* lines = shows ? block.layout() : nullptr)
            for (int l = 0; l < lines->lineCount(); ++l) {
                const QRectF line = lines->lineAt(l).rect();
                cut.keep.push_back({rect.top() + line.top(), rect.top() + line.bottom()});
                cut.shown.push_back(rect.top() + line.top());
            }
        if (!shows)
            continue;
        extent.bottom = std::max(extent.bottom, rect.bottom());
        if (lastTable && extent.tailTop < 0 && block.position() > tailFrom)
            extent.tailTop = rect.top();
    }
    // A short tail goes whole onto a sheet.
    if (extent.tailTop >= 0 && extent.bottom - extent.tailTop <= kSmallTableOfSheet * height)
        cut.keep.push_back({extent.tailTop, extent.bottom});
    std::vector<QTextTable*> tables;
    CollectTables(doc.rootFrame(), tables);
    // Where each cut table's last part ends: its head runs on to there.
    std::map<int, double> cutBottoms;
    std::map<int, double> cutTops;
    // The rows that hold a table cut between its own rows (the one row of a
    // frame around a page's table): such a row is cut where its table is.
    std::set<std::pair<QTextTable*, int>> holdingLong;
    for (QTextTable* table : tables) {
        const QRectF rect = layout->frameBoundingRect(table);
        if (const int part = CutTableOf(*table)) {
            cutBottoms[part] = std::max(cutBottoms[part], rect.bottom());
            cutTops[part] = cutTops.count(part) ? std::min(cutTops[part], rect.top()) : rect.top();
        }
        if (rect.height() <= kSmallTableOfSheet * height)
            continue;
        QTextFrame* around = table->parentFrame();
        while (around && !qobject_cast<QTextTable*>(around))
            around = around->parentFrame();
        if (auto* holder = qobject_cast<QTextTable*>(around))
            holdingLong.insert({holder, holder->cellAt(table->firstPosition()).row()});
    }
    for (QTextTable* table : tables) {
        const QRectF rect = layout->frameBoundingRect(table);
        const QTextFormat::PageBreakFlags policy = table->format().pageBreakPolicy();
        const bool breaksBefore = BreaksBefore(policy);
        if (breaksBefore)
            cut.breaks.push_back(rect.top());
        if (BreaksAfter(policy))
            cut.breaks.push_back(rect.bottom());
        const int part = CutTableOf(*table);
        // The heading of a table goes onto the sheet of the table's first
        // rows (its head and its first row under the head): a sheet never
        // ends with a heading, or a heading and the head of its table, whose
        // rows begin on the next.
        const bool firstPart = !part || cutTops[part] >= rect.top() - kEps;
        const QTextBlock heading = firstPart && !breaksBefore ? HeadingOf(doc, *table) : QTextBlock();
        const double headingTop = heading.isValid() ? blockTops.At(heading, layout) : -1;
        // A part of a long table is cut between its rows as the table was. A
        // small table goes whole onto a sheet, and so does one the page asks
        // to keep whole (an employee's pay slip) where it fits on one sheet
        // with its heading.
        const bool headingKept = headingTop >= 0 && rect.top() - headingTop <= kHeadsOfSheetAtMost * height;
        if (!part && (rect.height() <= kSmallTableOfSheet * height
                      || (rect.bottom() - (headingKept ? headingTop : rect.top()) <= height && KeptWhole(*table)))) {
            const double top = std::max(headingKept ? headingTop : -1.0, TableTop(table, layout, rect, blockTops));
            if (headingKept)
                cut.keep.push_back({headingTop, top + 1});
            cut.keep.push_back({top, rect.bottom()});
            continue;
        }
        const std::vector<double> tops = RowTops(table, layout, rect, blockTops);
        if (headingTop >= 0) {
            const int head = table->format().headerRowCount();
            const int firstRow = head > 0 && head < table->rows() ? head : 0;
            const double firstRowBottom = tops[size_t(std::min(firstRow + 1, table->rows()))];
            if (firstRowBottom - headingTop <= kHeadsOfSheetAtMost * height)
                cut.keep.push_back({headingTop, firstRowBottom});
        }
        const TableCells cells(*table);
        for (int r = 0; r < table->rows(); ++r) {
            int span = 1;
            for (int c = 0; c < table->columns(); ++c)
                if (cells.BeginsAt(r, c))
                    span = std::max(span, cells.RowSpan(r, c));
            const double top = tops[size_t(r)], bottom = tops[size_t(std::min(r + span, table->rows()))];
            if (bottom - top <= height && !holdingLong.count({table, r}))
                cut.keep.push_back({top, bottom});
        }
        const int head = table->format().headerRowCount();
        if (head > 0 && head < table->rows())
            cut.heads.push_back({TableTop(table, layout, rect, blockTops), tops[size_t(head)],
                                 part ? cutBottoms[part] : rect.bottom()});
    }
    std::sort(cut.keep.begin(), cut.keep.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
    std::vector<Span> joined;
    for (const Span& span : cut.keep) {
        if (!joined.empty() && span.top < joined.back().bottom - 0.01)
            joined.back().bottom = std::max(joined.back().bottom, span.bottom);
        else
            joined.push_back(span);
    }
    cut.keep = std::move(joined);
    // A break asked for inside a row or a small table (a strip's first line
    // that carries it) comes before the whole of it.
    for (double& at : cut.breaks) {
        const auto after = std::upper_bound(cut.keep.begin(), cut.keep.end(), at,
                                            [](double y, const Span& span) { return y < span.top; });
        if (after != cut.keep.begin() && (after - 1)->top < at && at < (after - 1)->bottom)
            at = (after - 1)->top;
    }
    std::sort(cut.breaks.begin(), cut.breaks.end());
    std::sort(cut.shown.begin(), cut.shown.end());
    return cut;
}

// Cuts the laid-out page into sheets of `height`: each ends where the page
// asks for a break, or at the last place before its end that cuts no line,
// no row and no small table; a table that runs on gets its head again on top.
std::vector<PageSheet> CutIntoSheets(const Cuttable& cut, double height)
{
    std::vector<PageSheet> sheets;
    const double bottom = cut.extent.bottom;
    double top = 0;
    while (top < bottom - kEps || sheets.empty()) {
        PageSheet sheet;
        sheet.top = top;
        double headsHeight = 0;
        for (const Cuttable::Head& head : cut.heads)
            if (head.tableTop < top - kEps && head.headBottom <= top + kEps && top < head.tableBottom - kEps) {
                sheet.heads.push_back({head.tableTop, head.headBottom});
                headsHeight += head.headBottom - head.tableTop;
            }
        if (headsHeight > kHeadsOfSheetAtMost * height) {
            sheet.heads.clear();
            headsHeight = 0;
        }
        const double limit = top + height - headsHeight;
        double end = limit;
        const auto forced = std::upper_bound(cut.breaks.begin(), cut.breaks.end(), top + 0.5);
        if (forced != cut.breaks.end() && *forced <= limit) {
            end = *forced;
        } else {
            // The span that the sheet's end falls in, if any.
            auto after = std::upper_bound(cut.keep.begin(), cut.keep.end(), limit,
                                          [](double y, const Span& span) { return y < span.top; });
            if (after != cut.keep.begin()) {
                const Span& span = *(after - 1);
                if (span.top < limit && limit < span.bottom && span.top > top + 0.5)
                    end = span.top;
            }
        }
        sheet.bottom = std::min(end, std::max(bottom, top));
        // A sheet where no line shows (the room before a break the page asks
        // for) is not printed.
        const auto line = std::lower_bound(cut.shown.begin(), cut.shown.end(), sheet.top - 0.5);
        if (sheets.empty() || (line != cut.shown.end() && *line < sheet.bottom - 0.5))
            sheets.push_back(sheet);
        if (end >= bottom - kEps)
            break;
        top = end;
    }
    return sheets;
}

int SheetAtY(const std::vector<PageSheet>& sheets, double y)
{
    const auto after =
        std::upper_bound(sheets.begin(), sheets.end(), y, [](double at, const PageSheet& s) { return at < s.top; });
    return std::max(0, int(after - sheets.begin()) - 1);
}

// The sheets the page should take: fewer when its tail would stand alone on
// the last sheet or be split over two, or when the last sheet would hold a
// line or two only.
int SheetsWanted(const Extent& extent, const std::vector<PageSheet>& sheets, double height)
{
    const int count = int(sheets.size());
    if (count < 2)
        return count;
    if (extent.tailTop >= 0 && extent.tableBottom >= 0) {
        const int tableEnds = SheetAtY(sheets, extent.tableBottom - kEps);
        if (SheetAtY(sheets, extent.tailTop) > tableEnds || SheetAtY(sheets, extent.bottom - kEps) > tableEnds)
            return tableEnds + 1;
    }
    const double lastSheet = extent.bottom - sheets.back().top;
    return lastSheet < 0.15 * height ? count - 1 : count;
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
    // What each table's columns need; the parts of a cut table need what any of them does.
    std::vector<std::vector<double>> needed(tables.size());
    std::map<int, std::vector<double>> cutNeeds;
    for (size_t t = 0; t < tables.size(); ++t) {
        QTextTable* table = tables[t];
        const QTextTableFormat format = table->format();
        const double padding = format.cellPadding();
        const double tableRight = layout->frameBoundingRect(table).right() - format.border() - padding;
        std::vector<double> needs(size_t(table->columns()), 0);
        bool overrun = false;
        const TableCells cells(*table);
        // The next cell's first block, where its text begins, is a block of
        // that cell when its turn comes: each is asked of the layout once a row.
        std::vector<std::pair<int, double>> rowLefts;
        const auto leftOf = [&](const QTextBlock& block) {
            for (const auto& [at, left] : rowLefts)
                if (at == block.position())
                    return left;
            rowLefts.emplace_back(block.position(), layout->blockBoundingRect(block).left());
            return rowLefts.back().second;
        };
        for (int r = 0; r < table->rows(); ++r, rowLefts.clear())
            for (int c = 0; c < table->columns(); ++c) {
                if (!cells.BeginsAt(r, c) || cells.ColumnSpan(r, c) > 1)
                    continue;
                const QTextTableCell cell = table->cellAt(r, c);
                // Where the cell's room ends: the next cell's text, or the table's edge.
                double limit = tableRight;
                if (c + 1 < table->columns()) {
                    // The next cell spans from a row above.
                    if (r > 0 && cells.At(r, c + 1) == cells.At(r - 1, c + 1))
                        continue;
                    limit = leftOf(cells.FirstBlock(r, c + 1)) - padding;
                }
                for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                    const QTextBlock block = it.currentBlock();
                    const QTextLayout* lines = block.isValid() ? block.layout() : nullptr;
                    if (!lines)
                        continue;
                    const double left = leftOf(block);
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
        if (const int part = CutTableOf(*table)) {
            std::vector<double>& group = cutNeeds[part];
            group.resize(std::max(group.size(), needs.size()), 0);
            for (size_t c = 0; c < needs.size(); ++c)
                group[c] = std::max(group[c], needs[c]);
        }
        needed[t] = std::move(needs);
    }
    bool widened = false;
    for (size_t t = 0; t < tables.size(); ++t) {
        QTextTable* table = tables[t];
        const int part = CutTableOf(*table);
        const auto group = cutNeeds.find(part);
        const std::vector<double>& needs = part && group != cutNeeds.end() ? group->second : needed[t];
        if (needs.empty())
            continue;
        const QTextTableFormat format = table->format();
        const double padding = format.cellPadding();
        QTextTableFormat wider = format;
        QList<QTextLength> widths = wider.columnWidthConstraints();
        widths.resize(table->columns());
        const double around = 2 * (padding + format.border()) + 1;
        for (int c = 0; c < table->columns() && size_t(c) < needs.size(); ++c)
            if (needs[size_t(c)] > 0)
                widths[c] = QTextLength(QTextLength::FixedLength, std::ceil(needs[size_t(c)] + around)
                                                                      + LinesRoom(format, c, table->columns()));
        wider.setColumnWidthConstraints(widths);
        table->setFormat(wider);
        widened = true;
    }
    return widened;
}

// The page laid out once, unpaged, at the width of the sheet at `scale`;
// the width it lies at.
double LayAt(QTextDocument& doc, const QSizeF& sheet, double scale)
{
    // The parts of a long table take the widths the table takes at this width.
    EvenCutTables(doc, sheet.width() / scale);
    doc.setTextWidth(sheet.width() / scale);
    return doc.documentLayout()->documentSize().width();
}

bool Fits(double width, const QSizeF& sheet, double scale) { return width <= sheet.width() / scale + 0.5; }

// Room given beyond the width a page was measured to need: laid out at just
// that width, a cell's text may wrap where it did not and widen its column
// again.
constexpr double kRoomBeyondNeed = 1.02;
// The most a page may lie wider than its width for its borders alone: a
// table of the whole width with collapsed borders stands out past the edge
// by a pixel or two, whatever the width it is laid out at, so a layout at a
// wider width stands out again and only costs as much as the first.
constexpr double kBordersOver = 3;

struct Fit {
    double scale;
    double width; // the widest the page lies, document units
};

// The page laid out at the sheet's width, or, where it needs `needs` (its
// width at the sheet's own width, known from a layout before), at that width
// and scaled: one layout, another only when the page still lies wider.
// Columns overrun by their lines are widened on the layout that stays.
// `least` is the least scale the page's letters are read at.
Fit LayToFit(QTextDocument& doc, const QSizeF& sheet, double needs, double least)
{
    Fit fit{needs > sheet.width() + 0.5 ? sheet.width() / (needs * kRoomBeyondNeed) : 1, 0};
    fit.width = LayAt(doc, sheet, fit.scale);
    for (int round = 0;; ++round) {
        const bool last = round >= 2;
        // Over by its borders only: drawn that little smaller, not laid out
        // again (what that moves on the sheets, the page's breaks set right
        // after the cut: KeepBreaksOnTheirSheets). A page of letters that
        // would come out under the readable size so is left at its scale,
        // its borders standing that little into the right margin (DrawSheet
        // draws them there).
        const bool bordersOnly =
            !Fits(fit.width, sheet, fit.scale) && fit.width <= sheet.width() / fit.scale + kBordersOver;
        if (bordersOnly && (sheet.width() / fit.width >= least || fit.scale < least))
            fit.scale = sheet.width() / fit.width;
        if (bordersOnly || Fits(fit.width, sheet, fit.scale) || last) {
            if (!WidenOverrunColumns(doc))
                break;
            fit.width = doc.documentLayout()->documentSize().width();
            if (Fits(fit.width, sheet, fit.scale) || last)
                break;
        }
        fit.scale = std::min(fit.scale, sheet.width() / (fit.width * kRoomBeyondNeed));
        fit.width = LayAt(doc, sheet, fit.scale);
    }
    return fit;
}

struct Laid {
    Extent extent;
    std::vector<PageSheet> sheets;
};

// The laid-out page cut into sheets by its lines and rows.
Laid CutLaidPage(QTextDocument& doc, const QSizeF& sheet, double scale, Cuttable* read = nullptr)
{
    const double height = sheet.height() / scale;
    Cuttable cut = ReadCuttable(doc, height);
    Laid laid{cut.extent, CutIntoSheets(cut, height)};
    if (read)
        *read = std::move(cut);
    return laid;
}

// Whether a sheet ends where the page asks for a break or where the page ends.
bool EndsAtBreak(const std::vector<double>& breaks, double bottom, double end)
{
    if (end >= bottom - 0.5)
        return true;
    const auto at = std::lower_bound(breaks.begin(), breaks.end(), end - 0.5);
    return at != breaks.end() && *at <= end + 0.5;
}

// The scale at which every part between two breaks the page asks for (and
// a little over a sheet at `scale`) goes whole onto one sheet: the page's
// breaks decide its sheets, as its form counted them. A part that would
// need the page drawn smaller than kTailShrinkAtMost of its scale, or than
// `least`, stays cut by the sheets; `scale` when no part is over.
double ScaleKeepingBreaks(const Cuttable& cut, double height, double scale, double least)
{
    if (cut.breaks.empty())
        return scale;
    double smallest = scale;
    double top = 0;
    std::vector<double> ends = cut.breaks;
    ends.push_back(cut.extent.bottom);
    for (double end : ends) {
        if (end <= top + 0.5)
            continue;
        // What of the part shows: from the first line shown in it.
        const auto shown = std::lower_bound(cut.shown.begin(), cut.shown.end(), top - 0.5);
        const double from = shown != cut.shown.end() && *shown < end ? std::max(top, *shown - 0.5) : end;
        double heads = 0;
        for (const Cuttable::Head& head : cut.heads)
            if (head.tableTop < top - kEps && head.headBottom <= top + kEps && top < head.tableBottom - kEps)
                heads += head.headBottom - head.tableTop;
        const double need = end - from + heads;
        if (need > height + 0.5) {
            const double fits = scale * height / need * 0.998;
            if (fits >= std::max(scale * kTailShrinkAtMost, least))
                smallest = std::min(smallest, fits);
        }
        top = end;
    }
    return smallest;
}

// The cut page drawn smaller where a part between two of its breaks runs a
// little over a sheet (ScaleKeepingBreaks): a layout a few pixels wider or
// narrower moves the rows, and a page that counts its rows a sheet (the
// accrual listing's strips) would else take more sheets than its breaks
// make. No layout again: smaller, the page still fits the sheet's width.
// Never smaller than `least`, where the page's letters would be too small to read.
Laid KeepBreaksOnTheirSheets(QTextDocument& doc, const QSizeF& sheet, double& scale, double least, Laid laid,
                             const Cuttable& cut)
{
    bool over = false;
    for (size_t i = 0; i + 1 < laid.sheets.size() && !over; ++i)
        over = !EndsAtBreak(cut.breaks, cut.extent.bottom, laid.sheets[i].bottom);
    if (!over)
        return laid;
    const double smaller = ScaleKeepingBreaks(cut, sheet.height() / scale, scale, least);
    if (smaller >= scale)
        return laid;
    Laid tried = CutLaidPage(doc, sheet, smaller);
    if (tried.sheets.size() >= laid.sheets.size())
        return laid;
    scale = smaller;
    return tried;
}

// The layout draws a block's lines from the last one wholly above what is
// drawn: where a sheet's part begins inside a block (a cell's lines parted by
// the sheet's end), the line above the cut would be drawn again over the
// sheet's top, hidden by the clip but written into the PDF's text. The block
// is parted there into two, the line end (or the blank the line wrapped at)
// becoming a paragraph's end, its margins kept outside the seam, so that the
// lines stand where they stood. True when a block was parted.
bool PartBlocksAtSheetTops(QTextDocument& doc, const std::vector<PageSheet>& sheets)
{
    std::vector<double> tops;
    for (size_t i = 1; i < sheets.size(); ++i)
        tops.push_back(sheets[i].top);
    if (tops.empty())
        return false;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    std::vector<int> seams; // positions where a line that begins a sheet starts
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines || lines->lineCount() < 2)
            continue;
        const QRectF rect = layout->blockBoundingRect(block);
        const auto top = std::upper_bound(tops.begin(), tops.end(), rect.top() + 0.5);
        if (top == tops.end() || *top >= rect.bottom() - 0.5)
            continue;
        for (int l = 1; l < lines->lineCount(); ++l) {
            const double y = rect.top() + lines->lineAt(l).y();
            const auto near = std::lower_bound(tops.begin(), tops.end(), y - 0.5);
            if (near != tops.end() && *near <= y + 0.5)
                seams.push_back(block.position() + lines->lineAt(l).textStart());
        }
    }
    for (auto at = seams.rbegin(); at != seams.rend(); ++at) {
        QTextCursor cursor(&doc);
        cursor.setPosition(*at - 1);
        cursor.setPosition(*at, QTextCursor::KeepAnchor);
        const QString before = cursor.selectedText();
        if (before == QString(QChar::LineSeparator) || before == QStringLiteral(" "))
            cursor.removeSelectedText();
        else
            cursor.setPosition(*at);
        QTextBlockFormat upper = cursor.blockFormat();
        QTextBlockFormat lower = upper;
        upper.setBottomMargin(0);
        lower.setTopMargin(0);
        lower.setTextIndent(0);
        lower.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        cursor.setBlockFormat(upper);
        cursor.insertBlock(lower, cursor.charFormat());
    }
    return !seams.empty();
}

} // namespace

namespace {


// The line a cell's format asks for on one edge; false where the line is of a
// kind the sheets do not draw (another style, a width without a style, a
// colour left to the table).
bool CellLine(const QTextFormat& format, QTextFormat::Property width, QTextFormat::Property style,
              QTextFormat::Property brush, PageGrids::Line& line)
{
    line = {};
    if (!format.hasProperty(style))
        return !format.hasProperty(width) || format.doubleProperty(width) == 0;
    if (format.intProperty(style) != QTextFrameFormat::BorderStyle_Solid || !format.hasProperty(brush))
        return false;
    line.width = AskedLineWidth(format, width, style);
    line.brush = qvariant_cast<QBrush>(format.property(brush));
    if (line.width < 0)
        return false;
    if (line.width == 0)
        line = {};
    return true;
}

// The one line two cells meet on: the wider one; none drawn here when two
// lines of one width differ in colour.
bool Meet(const PageGrids::Line& a, const PageGrids::Line& b, PageGrids::Line& met)
{
    if (a.width > 0 && b.width > 0 && a.width == b.width && a.brush != b.brush)
        return false;
    met = a.width >= b.width ? a : b;
    return true;
}

// The cells of `table` where they begin; false when a row has no cell whose
// text stands at its top (all spanned into it or set lower in their rows) or
// a column no cell of its own: their edges no cell's text tells.
bool GridCells(QTextTable* table, const TableCells& cells, std::vector<PageGrids::Cell>& out)
{
    const int rows = cells.rows(), columns = cells.columns();
    std::vector<bool> rowBegun(size_t(rows), false), columnBegun(size_t(columns), false);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (cells.BeginsAt(r, c)) {
                const QTextCharFormat::VerticalAlignment align =
                    table->cellAt(r, c).format().toCharFormat().verticalAlignment();
                const bool top = align != QTextCharFormat::AlignMiddle && align != QTextCharFormat::AlignBottom;
                out.push_back({r, c, cells.RowSpan(r, c), cells.ColumnSpan(r, c), top});
                rowBegun[size_t(r)] = rowBegun[size_t(r)] || top;
                columnBegun[size_t(c)] = true;
            }
    return std::find(rowBegun.begin(), rowBegun.end(), false) == rowBegun.end()
        && std::find(columnBegun.begin(), columnBegun.end(), false) == columnBegun.end();
}

// The grid of a table with collapsed borders, its lines read from its cells;
// false for a table left to the text layout. A spanned cell's own lines lie
// on its outer edges, its inner edges carry none. The text layout draws a
// spanned cell's edge as one line, the wider of its own and that of the one
// neighbour at its first row or column: where the lines met along such an
// edge differ (a neighbour's wider line on part of it, or of another colour),
// the table is left to the text layout, whose drawing of it the sheets do not
// repeat.
bool ReadGrid(QTextTable* table, PageGrids::Grid& grid)
{
    const QTextTableFormat format = table->format();
    if (!format.borderCollapse() || format.border() != 0 || format.cellSpacing() != 0)
        return false;
    const int rows = table->rows(), columns = table->columns();
    if (rows == 0 || columns == 0)
        return false;
    const TableCells cells(*table);
    if (!GridCells(table, cells, grid.cells))
        return false;
    // The text layout shares a cell spanning columns out among them with its
    // lines counted otherwise than as the padding they are kept as here, and
    // its columns come out a pixel or two apart: a table of spanned cells is
    // taken only where its column widths are set (the parts of a cut table
    // are given the widths the whole table takes).
    const bool spanned = std::any_of(grid.cells.begin(), grid.cells.end(),
                                     [](const PageGrids::Cell& at) { return at.rows > 1 || at.columns > 1; });
    if (spanned && !CutTableOf(*table)) {
        const QList<QTextLength> widths = format.columnWidthConstraints();
        if (widths.size() != columns
            || std::any_of(widths.begin(), widths.end(),
                           [](const QTextLength& w) { return w.type() != QTextLength::FixedLength; }))
            return false;
    }
    // The lines on each cell's place's four sides: left, top, right, bottom.
    std::vector<std::array<PageGrids::Line, 4>> own(size_t(rows) * size_t(columns));
    bool any = false;
    for (const PageGrids::Cell& at : grid.cells) {
        const QTextFormat f = table->cellAt(at.row, at.column).format();
        std::array<PageGrids::Line, 4> lines;
        if (!CellLine(f, QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
                      QTextFormat::TableCellLeftBorderBrush, lines[0])
            || !CellLine(f, QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
                         QTextFormat::TableCellTopBorderBrush, lines[1])
            || !CellLine(f, QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
                         QTextFormat::TableCellRightBorderBrush, lines[2])
            || !CellLine(f, QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
                         QTextFormat::TableCellBottomBorderBrush, lines[3]))
            return false;
        for (const auto& line : lines)
            any = any || line.width > 0;
        for (int r = at.row; r < at.row + at.rows; ++r)
            for (int c = at.column; c < at.column + at.columns; ++c) {
                auto& place = own[size_t(r) * size_t(columns) + size_t(c)];
                if (c == at.column)
                    place[0] = lines[0];
                if (r == at.row)
                    place[1] = lines[1];
                if (c == at.column + at.columns - 1)
                    place[2] = lines[2];
                if (r == at.row + at.rows - 1)
                    place[3] = lines[3];
            }
    }
    if (!any)
        return false;
    const auto cell = [&](int r, int c) -> const std::array<PageGrids::Line, 4>& {
        return own[size_t(r) * size_t(columns) + size_t(c)];
    };
    grid.table = table;
    grid.rows = rows;
    grid.columns = columns;
    grid.vertical.assign(size_t(rows) * size_t(columns + 1), {});
    grid.horizontal.assign(size_t(rows + 1) * size_t(columns), {});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const PageGrids::Line none;
            if (!Meet(c > 0 ? cell(r, c - 1)[2] : none, c < columns ? cell(r, c)[0] : none,
                      grid.vertical[size_t(r) * size_t(columns + 1) + size_t(c)]))
                return false;
        }
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const PageGrids::Line none;
            if (!Meet(r > 0 ? cell(r - 1, c)[3] : none, r < rows ? cell(r, c)[1] : none,
                      grid.horizontal[size_t(r) * size_t(columns) + size_t(c)]))
                return false;
        }
    // Each edge of a spanned cell is one line.
    for (const PageGrids::Cell& at : grid.cells) {
        const int right = at.column + at.columns, bottom = at.row + at.rows;
        for (int r = at.row + 1; r < bottom; ++r)
            if (!(grid.V(r, at.column) == grid.V(at.row, at.column)) || !(grid.V(r, right) == grid.V(at.row, right)))
                return false;
        for (int c = at.column + 1; c < right; ++c)
            if (!(grid.H(at.row, c) == grid.H(at.row, at.column)) || !(grid.H(bottom, c) == grid.H(bottom, at.column)))
                return false;
    }
    double widest[4] = {0, 0, 0, 0};
    for (int r = 0; r < rows; ++r) {
        widest[0] = std::max(widest[0], grid.V(r, 0).width);
        widest[2] = std::max(widest[2], grid.V(r, columns).width);
    }
    for (int c = 0; c < columns; ++c) {
        widest[1] = std::max(widest[1], grid.H(0, c).width);
        widest[3] = std::max(widest[3], grid.H(rows, c).width);
    }
    for (int side = 0; side < 4; ++side)
        grid.outer[side] = std::ceil(widest[side] / 2);
    return true;
}

// A cell's lines on its four sides: width, style and colour.
constexpr QTextFormat::Property kCellLineProperties[] = {
    QTextFormat::TableCellLeftBorder,       QTextFormat::TableCellLeftBorderStyle,
    QTextFormat::TableCellLeftBorderBrush,  QTextFormat::TableCellTopBorder,
    QTextFormat::TableCellTopBorderStyle,   QTextFormat::TableCellTopBorderBrush,
    QTextFormat::TableCellRightBorder,      QTextFormat::TableCellRightBorderStyle,
    QTextFormat::TableCellRightBorderBrush, QTextFormat::TableCellBottomBorder,
    QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellBottomBorderBrush};

} // namespace

// Takes the collapsed borders of the page's tables off their cells, their
// room kept as padding (PageGrids); the page is not laid out yet.
std::shared_ptr<const PageGrids> TakeGridsOff(QTextDocument& doc)
{
    std::vector<QTextTable*> tables;
    CollectTables(doc.rootFrame(), tables);
    auto page = std::make_shared<PageGrids>();
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    for (QTextTable* table : tables) {
        PageGrids::Grid grid;
        if (!ReadGrid(table, grid))
            continue;
        const double padding = table->format().cellPadding();
        const int rows = grid.rows, columns = grid.columns;
        grid.roomLeft.reserve(grid.cells.size());
        grid.roomTop.reserve(grid.cells.size());
        for (const PageGrids::Cell& at : grid.cells) {
            const int right = at.column + at.columns, bottom = at.row + at.rows;
            QTextTableCell cell = table->cellAt(at.row, at.column);
            QTextTableCellFormat f = cell.format().toTableCellFormat();
            const auto pad = [&](QTextFormat::Property side) {
                return f.hasProperty(side) ? f.doubleProperty(side) : padding;
            };
            const double left = pad(QTextFormat::TableCellLeftPadding) + grid.V(at.row, at.column).width / 2;
            const double top = pad(QTextFormat::TableCellTopPadding) + grid.H(at.row, at.column).width / 2;
            const double rightRoom = pad(QTextFormat::TableCellRightPadding) + grid.V(at.row, right).width / 2;
            const double bottomRoom = pad(QTextFormat::TableCellBottomPadding) + grid.H(bottom, at.column).width / 2;
            grid.roomLeft.push_back(left);
            grid.roomTop.push_back(top);
            f.setLeftPadding(left + (at.column == 0 ? grid.outer[0] : 0));
            f.setTopPadding(top + (at.row == 0 ? grid.outer[1] : 0));
            f.setRightPadding(rightRoom + (right == columns ? grid.outer[2] : 0));
            f.setBottomPadding(bottomRoom + (bottom == rows ? grid.outer[3] : 0));
            // The lines leave the cell's format: the sheets draw them, and
            // every copy of a cell's format the layout takes (several for each
            // cell, and for each line placed in it) copies each property.
            for (const QTextFormat::Property line : kCellLineProperties)
                f.clearProperty(line);
            cell.setFormat(f);
        }
        // The outer lines' room, kept in the outer cells' padding, widens
        // their columns where their widths are set.
        QTextTableFormat format = table->format();
        SetLinesRoom(format, grid.outer[0], grid.outer[2]);
        QList<QTextLength> widths = format.columnWidthConstraints();
        for (int c = 0; c < widths.size() && c < columns; ++c)
            if (widths[c].type() == QTextLength::FixedLength)
                widths[c] = QTextLength(QTextLength::FixedLength, widths[c].rawValue() + LinesRoom(format, c, columns));
        format.setColumnWidthConstraints(widths);
        // With no lines on its cells the table lies the same whether its
        // borders collapse or not, but collapsing ones make the layout
        // ask every cell's neighbours for the line they share, each time it
        // wants a cell's padding (measuring, laying out, placing each line).
        format.setBorderCollapse(false);
        table->setFormat(format);
        page->grids.push_back(std::move(grid));
    }
    edit.endEditBlock();
    if (page->grids.empty())
        return {};
    return page;
}

// Where the column and row edges of each grid lie once the page is laid out:
// a cell's text begins its padding and half line inside the cell.
void MeasureGrids(const QTextDocument& doc, PageGrids& page)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (PageGrids::Grid& grid : page.grids) {
        const int rows = grid.rows, columns = grid.columns;
        grid.xs.assign(size_t(columns) + 1, std::numeric_limits<double>::max());
        grid.ys.assign(size_t(rows) + 1, std::numeric_limits<double>::max());
        const TableCells cells(*grid.table);
        for (size_t at = 0; at < grid.cells.size(); ++at) {
            const PageGrids::Cell& cell = grid.cells[at];
            const QRectF text = layout->blockBoundingRect(cells.FirstBlock(cell.row, cell.column));
            grid.xs[size_t(cell.column)] = std::min(grid.xs[size_t(cell.column)], text.left() - grid.roomLeft[at]);
            if (cell.top)
                grid.ys[size_t(cell.row)] = std::min(grid.ys[size_t(cell.row)], text.top() - grid.roomTop[at]);
        }
        // The table's frame takes its margins in: each part of a cut table
        // after the first is drawn up over the last line of the part before
        // it by a margin below zero.
        const QRectF frame = layout->frameBoundingRect(grid.table);
        const QTextTableFormat format = grid.table->format();
        const double width = frame.width() - format.leftMargin() - format.rightMargin();
        const double height = frame.height() - format.topMargin() - format.bottomMargin();
        grid.xs[size_t(columns)] = grid.xs[0] - grid.outer[0] + width - grid.outer[2];
        grid.ys[size_t(rows)] = grid.ys[0] - grid.outer[1] + height - grid.outer[3];
    }
}

namespace {

// A line of width `width` on the edge at `at`: where the layout draws it.
double LineStart(double at, double width) { return std::round(at) - std::ceil(width / 2); }

// How far a line reaches past the edge it is centred on, before and after
// it, as the layout draws it (a line of 1 px still covers the pixel after).
double Before(double width) { return std::ceil(width / 2); }
double After(double width) { return width > 0 ? std::max(1.0, std::floor(width / 2)) : 0; }

} // namespace

namespace {

// How far a line may reach into a sheet's part and still be left to the
// sheet before or after it (document units: a hundredth of a pixel's line
// would show nothing).
constexpr double kLineTouch = 0.5;

// How far a line may stand out of the rows it closes (the widest line the
// sheets draw, half of it and the corner it crosses).
constexpr double kLineReach = 8;

// Draws the lines of the grids' rows: those that reach into [top, bottom)
// of the page, a line's width either way (the pieces of the report window,
// clipped by what they repaint), or only the rows of a sheet's part, each of
// its lines whole, the lines of the rows the part begins or ends inside cut
// at its edge.
void DrawGridRows(QPainter& painter, const PageGrids& page, double top, double bottom, bool part)
{
    struct Piece {
        QRectF rect;
        const PageGrids::Line* line;
    };
    std::vector<Piece> pieces;
    for (const PageGrids::Grid& grid : page.grids) {
        const int rows = grid.rows, columns = grid.columns;
        if (grid.ys.empty() || grid.ys.back() < top - kLineReach || grid.ys.front() > bottom + kLineReach)
            continue;
        // A part's rows are those that stand in it: the lines of a row on the
        // sheet before, running a line's width past its bottom edge (a
        // column's line under a head's cell where the part's first row spans
        // that column), are not drawn again under the repeated head, and the
        // top line of the part's first row is drawn whole.
        const double from = part ? top + kLineTouch : top - kLineReach;
        const double to = part ? bottom - kLineTouch : bottom + kLineReach;
        const int first = std::max(0, int(std::upper_bound(grid.ys.begin(), grid.ys.end(), from) - grid.ys.begin()) - 1);
        const auto below = part ? std::lower_bound(grid.ys.begin(), grid.ys.end(), to)
                                : std::upper_bound(grid.ys.begin(), grid.ys.end(), to);
        const int last = std::min(rows - 1, int(below - grid.ys.begin()) - 1);
        if (first > last)
            continue;
        // A row the part begins or ends inside (a cell taller than a sheet)
        // has its lines cut at the part's edge, and its edge outside the part
        // is drawn on the sheet that holds it.
        const bool openAbove = part && grid.ys[size_t(first)] < top - kLineTouch;
        const bool openBelow = part && grid.ys[size_t(last) + 1] > bottom + kLineTouch;
        // The widest line that crosses the corner of row edge r and column edge c the other way.
        const auto across = [&](int r, int c, bool vertical) {
            double widest = 0;
            if (vertical) {
                if (c > 0)
                    widest = std::max(widest, grid.H(r, c - 1).width);
                if (c < columns)
                    widest = std::max(widest, grid.H(r, c).width);
            } else {
                if (r > 0)
                    widest = std::max(widest, grid.V(r - 1, c).width);
                if (r < rows)
                    widest = std::max(widest, grid.V(r, c).width);
            }
            return widest;
        };
        // Down each column edge: one rectangle for each run of one line,
        // over the lines it crosses at either end.
        for (int c = 0; c <= columns; ++c)
            for (int r = first; r <= last;) {
                const PageGrids::Line& line = grid.V(r, c);
                int end = r + 1;
                while (end <= last && grid.V(end, c) == line)
                    ++end;
                if (line.width > 0) {
                    double from = std::round(grid.ys[size_t(r)]) - Before(across(r, c, true));
                    double to = std::round(grid.ys[size_t(end)]) + After(across(end, c, true));
                    if (openAbove && r == first)
                        from = top;
                    if (openBelow && end == last + 1)
                        to = bottom;
                    pieces.push_back({QRectF(LineStart(grid.xs[size_t(c)], line.width), from, line.width, to - from), &line});
                }
                r = end;
            }
        // Along each row edge.
        for (int r = first + (openAbove ? 1 : 0); r <= last + (openBelow ? 0 : 1); ++r)
            for (int c = 0; c < columns;) {
                const PageGrids::Line& line = grid.H(r, c);
                int end = c + 1;
                while (end < columns && grid.H(r, end) == line)
                    ++end;
                if (line.width > 0) {
                    const double from = std::round(grid.xs[size_t(c)]) - Before(across(r, c, false));
                    const double to = std::round(grid.xs[size_t(end)]) + After(across(r, end, false));
                    pieces.push_back({QRectF(from, LineStart(grid.ys[size_t(r)], line.width), to - from, line.width), &line});
                }
                c = end;
            }
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.line->width < b.line->width; });
    for (const Piece& piece : pieces)
        painter.fillRect(piece.rect, piece.line->brush);
}

} // namespace

// Draws the lines of the grids that reach into [top, bottom) of the page.
// Where lines meet, the wider one is drawn over the narrower, as the layout
// lets the wider line win the corner.
void DrawGrids(QPainter& painter, const PageGrids& page, double top, double bottom)
{
    DrawGridRows(painter, page, top, bottom, false);
}

int SheetLayout::SheetAt(double y) const { return SheetAtY(parts, y); }

SheetLayout LayOutOnSheet(const QTextDocument& page, QPrinter& printer, bool asksLandscape)
{
    return LayOutOnSheet(std::unique_ptr<QTextDocument>(page.clone()), printer, asksLandscape);
}

namespace {

// The size of the smallest letters the page shows, in points, as they are
// drawn: a font is drawn at a whole number of the screen's pixels, so the
// signature's caption in <font size=1> (6.3 pt of a 9 pt page) is drawn at
// 8 px, 6 pt, and 8 pt at 11 px, 8.25 pt.
double SmallestLetters(const QTextDocument& doc)
{
    const auto points = [](const QFont& font) { return QFontInfo(font).pointSizeF(); };
    double smallest = points(doc.defaultFont());
    std::map<int, double> ofFormat; // a page has a few formats and many fragments
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.text().trimmed().isEmpty())
                continue;
            auto [at, fresh] = ofFormat.try_emplace(fragment.charFormatIndex(), 0);
            if (fresh)
                at->second = points(fragment.charFormat().font());
            smallest = std::min(smallest, at->second);
        }
    return smallest;
}

} // namespace

SheetLayout LayOutOnSheet(std::unique_ptr<QTextDocument> page, QPrinter& printer, bool asksLandscape)
{
    SheetLayout result;
    result.doc = std::move(page);
    QTextDocument& doc = *result.doc;
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    doc.setDocumentMargin(0);
    // Laid out in the screen's units with the fonts' design metrics, so that
    // the lines on paper are the lines laid out here, only finer; a layout on
    // the printer's own pixels costs three times as long.
    doc.setUseDesignMetrics(true);
    const std::shared_ptr<PageGrids> grids = std::const_pointer_cast<PageGrids>(TakeGridsOff(doc));

    // The least scale the page's smallest letters are still read at: no
    // drawing in smaller (a tail kept with its rows, parts kept between their
    // breaks) goes under it.
    const double least = kReadablePoints / SmallestLetters(doc);
    bool landscape = asksLandscape;
    QSizeF sheet = PrintableSheet(printer, landscape);
    Fit fit = LayToFit(doc, sheet, 0, least);
    if (!asksLandscape && (fit.scale < kLandscapeBelow || fit.scale < least)) {
        // What the page needs is known: the landscape sheet takes it at once.
        landscape = true;
        sheet = PrintableSheet(printer, landscape);
        fit = LayToFit(doc, sheet, fit.width, least);
    }
    Cuttable cut;
    Laid laid = CutLaidPage(doc, sheet, fit.scale, &cut);
    laid = KeepBreaksOnTheirSheets(doc, sheet, fit.scale, least, std::move(laid), cut);
    const int wanted = SheetsWanted(laid.extent, laid.sheets, sheet.height() / fit.scale);
    if (wanted < int(laid.sheets.size())) {
        const double shrink = wanted * (sheet.height() / fit.scale) / laid.extent.bottom * 0.985;
        // Only smaller: the page drawn larger would lie wider than it may.
        if (shrink >= kTailShrinkAtMost && shrink < 1 && fit.scale * shrink >= least) {
            const double smaller = fit.scale * shrink;
            const double width = LayAt(doc, sheet, smaller);
            Laid tried = CutLaidPage(doc, sheet, smaller);
            if (int(tried.sheets.size()) <= wanted && Fits(width, sheet, smaller)) {
                fit.scale = smaller;
                laid = std::move(tried);
            } else {
                LayAt(doc, sheet, fit.scale);
            }
        }
    }
    // At most twice: a part cut anew after the blocks were parted ends where it did.
    for (int round = 0; round < 2 && PartBlocksAtSheetTops(doc, laid.sheets); ++round)
        laid = CutLaidPage(doc, sheet, fit.scale);
    if (grids)
        MeasureGrids(doc, *grids);
    result.grids = grids;
    result.landscape = landscape;
    result.scale = fit.scale;
    result.parts = std::move(laid.sheets);
    result.sheets = int(result.parts.size());
    result.sheet = sheet;
    return result;
}

namespace {

// Draws the part [top, bottom) of the laid-out page at `at` down the sheet.
void DrawPart(QPainter& painter, const QTextDocument& doc, const PageGrids* grids, double top, double bottom,
              double width, double at)
{
    painter.save();
    painter.translate(0, at - top);
    const QRectF view(0, top, width, bottom - top);
    painter.setClipRect(view);
    // The layout draws every line that touches the clip, edges included: a
    // cell's line that ends where the part begins (a cell parted between two
    // of its lines) would be drawn again outside the part, hidden by the
    // painter's clip but written into the PDF's text. Lines are told to draw
    // within the part less a hair at either end.
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view.adjusted(0, kLineTouch, 0, -kLineTouch);
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&painter, context);
    if (grids) {
        // The lines of the part's rows whole, though they stand out of it.
        painter.setClipRect(view.adjusted(0, -kLineReach, 0, kLineReach));
        DrawGridRows(painter, *grids, top, bottom, true);
    }
    painter.restore();
}

} // namespace

void DrawSheet(QPainter& painter, const SheetLayout& layout, int sheet, double toDevice)
{
    const QSizeF page = layout.pageOfDoc();
    // The borders a page may stand out by go onto the sheet (LayToFit).
    const double width = page.width() + kBordersOver;
    const PageSheet& part = layout.parts[size_t(sheet)];
    painter.save();
    painter.scale(toDevice * layout.scale, toDevice * layout.scale);
    // The layout sets the pen of each line of text itself and draws
    // borders without one, turning antialiasing on for each cell's
    // borders: drawn from a painter with no pen and antialiasing on, the
    // PDF's graphics state is not set anew for every edge of every cell
    // (each change of the pen's kind writes the state again). What is
    // drawn is the same.
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    double at = 0;
    for (const PageSheet::Head& head : part.heads) {
        DrawPart(painter, *layout.doc, layout.grids.get(), head.top, head.bottom, width, at);
        at += head.bottom - head.top;
    }
    DrawPart(painter, *layout.doc, layout.grids.get(), part.top, part.bottom, width, at);
    painter.restore();
}

bool PrintSheets(const SheetLayout& layout, QPrinter& printer, const SheetProgress& progress)
{
    QPainter painter(&printer);
    if (!painter.isActive())
        return false;
    const double toPrinter = printer.resolution() / LayoutDpi();
    QFont numberFont = layout.doc->defaultFont();
    numberFont.setPointSizeF(std::max(6.0, numberFont.pointSizeF() - 1));
    const QRectF paint = printer.pageLayout().paintRectPixels(printer.resolution());
    for (int i = 0; i < layout.sheets; ++i) {
        if (progress && !progress(i, layout.sheets))
            return false;
        if (i > 0)
            printer.newPage();
        DrawSheet(painter, layout, i, toPrinter);
        if (layout.sheets > 1) {
            painter.setFont(QFont(numberFont, &printer));
            const QString number = QString::number(i + 1);
            const QFontMetricsF metrics(painter.font(), &printer);
            painter.drawText(QPointF(paint.width() - metrics.horizontalAdvance(number), paint.height() - metrics.descent()),
                             number);
        }
    }
    return true;
}

bool WriteSheetsAsPdf(std::unique_ptr<QTextDocument> page, const QString& path, bool landscape,
                      const SheetProgress& progress)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (!PrintSheets(LayOutOnSheet(std::move(page), printer, landscape), printer, progress))
        return false;
    QFile file(path);
    return file.exists() && file.size() > 0;
}

} // namespace appcore
