#include "PageParts.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <map>

namespace appcore {

namespace {

// Kept in the parts' table formats, so that a copy of the page (the PDF's,
// the printer's) still knows them.
constexpr int kCutTable = QTextFormat::UserProperty + 0x5601;   // the cut table, from 1
constexpr int kCutMeasure = QTextFormat::UserProperty + 0x5602; // on its first part
constexpr int kLinesRoomLeft = QTextFormat::UserProperty + 0x5603;
constexpr int kLinesRoomRight = QTextFormat::UserProperty + 0x5604;

struct Tag {
    qsizetype at = 0;
    qsizetype end = 0;
    QStringView name;
    bool closing = false;
    bool is(QLatin1String what) const { return name.compare(what, Qt::CaseInsensitive) == 0; }
};

// The next tag from `at`; comments passed over, and the text of a style, a
// script or a title taken as part of its tag.
bool NextTag(const QString& html, qsizetype& at, Tag& tag)
{
    for (;;) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), at);
        if (lt < 0)
            return false;
        if (QStringView(html).mid(lt, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), lt + 4);
            at = end < 0 ? html.size() : end + 3;
            continue;
        }
        const qsizetype gt = html.indexOf(QLatin1Char('>'), lt);
        if (gt < 0)
            return false;
        qsizetype from = lt + 1;
        tag.closing = from < gt && html[from] == QLatin1Char('/');
        if (tag.closing)
            ++from;
        qsizetype to = from;
        while (to < gt && html[to].isLetterOrNumber())
            ++to;
        tag.name = QStringView(html).mid(from, to - from);
        tag.at = lt;
        tag.end = gt + 1;
        at = tag.end;
        if (!tag.closing
            && (tag.is(QLatin1String("style")) || tag.is(QLatin1String("script")) || tag.is(QLatin1String("title")))) {
            const qsizetype close = html.indexOf(QStringLiteral("</") + tag.name.toString(), at, Qt::CaseInsensitive);
            const qsizetype closeEnd = close < 0 ? -1 : html.indexOf(QLatin1Char('>'), close);
            at = closeEnd < 0 ? html.size() : closeEnd + 1;
            tag.end = at;
        }
        return true;
    }
}

// An attribute's number in a tag ("colspan=2", "rowspan='3'"), `none` when absent.
int NumberAttribute(QStringView tag, QLatin1String name, int none)
{
    const qsizetype at = tag.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return none;
    qsizetype i = at + name.size();
    while (i < tag.size() && (tag[i] == QLatin1Char(' ') || tag[i] == QLatin1Char('=') || tag[i] == QLatin1Char('"')
                              || tag[i] == QLatin1Char('\'')))
        ++i;
    int value = 0;
    bool any = false;
    while (i < tag.size() && tag[i].isDigit()) {
        value = value * 10 + tag[i].digitValue();
        any = true;
        ++i;
    }
    return any ? value : none;
}

// The letters a piece of the page shows (tags left out, an entity as one).
int ShownLength(QStringView html)
{
    int count = 0;
    bool inTag = false, inEntity = false;
    for (QChar c : html) {
        if (inTag) {
            inTag = c != QLatin1Char('>');
        } else if (c == QLatin1Char('<')) {
            inTag = true;
        } else if (inEntity) {
            inEntity = c != QLatin1Char(';') && c.isLetterOrNumber();
        } else {
            ++count;
            inEntity = c == QLatin1Char('&');
        }
    }
    return count;
}

// A table as the walk finds it.
struct TableWalk {
    int index = -1;               // among the tables at the page's top level
    qsizetype tagAt = 0, tagEnd = 0;
    std::vector<qsizetype> rows;  // where each of its own rows begins
    int headRows = 0;             // rows of its <thead>
    bool whole = false;           // not to be cut
    // The row with the longest text of each column (and of each span of
    // columns), and that length.
    std::map<int, std::pair<int, int>> widest;
    int column = 0;               // in the current row
    qsizetype cellText = -1;      // where the current cell's text begins
    int cellSpan = 1;
    // A frame: a table of one column with no border, padding or background,
    // whose cell may hold a long table alone.
    bool frame = false;
    qsizetype cellAt = -1;        // where the text of its current cell began
    bool alone = false;           // a table alone in a frame's cell so far
};

// A long table cut into parts; `nested` when it stood alone in a cell of a
// frame table, which is then closed above it and opened again below it.
struct Cutting {
    qsizetype tagAt = 0, tagEnd = 0, closeEnd = 0;
    std::vector<qsizetype> at;    // where a new part begins (before a row)
    CutPage::Table table;
    int index = -1;               // the top-level table it is or stands in
    bool nested = false;
    qsizetype frameTagAt = 0, frameTagEnd = 0, rowAt = 0, rowEnd = -1;
    bool rowsBefore = false, gapChecked = false;
};

bool Blank(QStringView text)
{
    for (QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

void EndCell(const QString& html, TableWalk& t, qsizetype at)
{
    if (t.cellText < 0)
        return;
    if (!t.rows.empty()) {
        // By the column it begins in and the columns it spans.
        const int length = ShownLength(QStringView(html).mid(t.cellText, at - t.cellText));
        auto& best = t.widest[t.column * 1024 + t.cellSpan];
        if (length > best.second)
            best = {int(t.rows.size()) - 1, length};
    }
    t.column += t.cellSpan;
    t.cellText = -1;
}

QString RowText(const QString& html, const TableWalk& t, size_t row, qsizetype tableEnd)
{
    const qsizetype from = t.rows[row];
    const qsizetype to = row + 1 < t.rows.size() ? t.rows[row + 1] : tableEnd;
    return html.mid(from, to - from);
}

Cutting CutOf(const QString& html, const TableWalk& t, const Tag& close, int rowsOfAPart)
{
    Cutting c;
    c.tagAt = t.tagAt;
    c.tagEnd = t.tagEnd;
    c.closeEnd = close.end;
    const QString tag = html.mid(t.tagAt, t.tagEnd - t.tagAt);
    const int rows = int(t.rows.size());
    for (int r = t.headRows + rowsOfAPart; r < rows; r += rowsOfAPart)
        c.at.push_back(t.rows[size_t(r)]);
    c.table.parts = int(c.at.size()) + 1;
    // The head, the first part's rows and the widest row of each column.
    const int firstEnd = std::min(rows, t.headRows + rowsOfAPart);
    c.table.measure = tag + html.mid(t.tagEnd, t.rows[size_t(firstEnd - 1)] - t.tagEnd)
                      + RowText(html, t, size_t(firstEnd - 1), close.at);
    std::vector<int> more;
    for (const auto& [where, best] : t.widest)
        if (best.first >= firstEnd)
            more.push_back(best.first);
    std::sort(more.begin(), more.end());
    more.erase(std::unique(more.begin(), more.end()), more.end());
    for (int r : more)
        c.table.measure += RowText(html, t, size_t(r), close.at);
    c.table.measure += QStringLiteral("</table>");
    const QString row = RowText(html, t, size_t(t.headRows), close.at);
    c.table.seam = tag + row + QStringLiteral("</table>") + tag + row + QStringLiteral("</table>");
    c.table.whole = tag + row + row + QStringLiteral("</table>");
    return c;
}

bool FrameTag(QStringView tag)
{
    return NumberAttribute(tag, QLatin1String("border"), 0) == 0
           && NumberAttribute(tag, QLatin1String("cellpadding"), -1) == 0
           && !tag.contains(QLatin1String("bgcolor"), Qt::CaseInsensitive)
           && !tag.contains(QLatin1String("background"), Qt::CaseInsensitive);
}

QList<QTextTable*> RootTables(const QTextDocument& doc)
{
    QList<QTextTable*> tables;
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables << table;
    return tables;
}

// A scratch page laid out as `like` lays its own out.
void LikePage(QTextDocument& scratch, const QTextDocument& like)
{
    scratch.setDefaultFont(like.defaultFont());
    scratch.setDefaultTextOption(like.defaultTextOption());
    scratch.setDefaultStyleSheet(like.defaultStyleSheet());
    scratch.setDocumentMargin(like.documentMargin());
    scratch.setUseDesignMetrics(like.useDesignMetrics());
}

double LaidHeight(const QTextDocument& like, const QString& html)
{
    QTextDocument scratch;
    LikePage(scratch, like);
    scratch.setHtml(html);
    scratch.setTextWidth(1000);
    return scratch.documentLayout()->documentSize().height();
}

} // namespace

CutPage CutLongTables(const QString& html, int rowsToCut, int rowsOfAPart)
{
    CutPage page;
    rowsOfAPart = std::max(rowsOfAPart, 1);
    std::vector<Cutting> cuts;
    std::vector<TableWalk> open;
    std::vector<Cutting> pending; // a nested cut, until its frame has ended
    int roots = 0;
    qsizetype at = 0;
    qsizetype bodyEnd = -1, headEnd = -1;
    Tag tag;
    while (NextTag(html, at, tag)) {
        // The head and the body's opening, which every piece of the page repeats.
        if (open.empty() && roots == 0 && bodyEnd < 0 && !tag.closing && tag.is(QLatin1String("body")))
            bodyEnd = tag.end;
        if (open.empty() && roots == 0 && headEnd < 0 && tag.closing && tag.is(QLatin1String("head")))
            headEnd = tag.end;
        // The frame's own tags after its long table: nothing but blanks
        // between the table and them, and where the frame's next row begins.
        if (open.size() == 1 && !pending.empty()
            && (tag.is(QLatin1String("table")) || tag.is(QLatin1String("tr"))
                || tag.is(QLatin1String("td")) || tag.is(QLatin1String("th")))) {
            Cutting& c = pending.back();
            if (!c.gapChecked) {
                // Nothing after it in its cell, neither text nor another table.
                c.gapChecked = true;
                if (!Blank(QStringView(html).mid(c.closeEnd, tag.at - c.closeEnd))
                    || (tag.is(QLatin1String("table")) && !tag.closing))
                    pending.clear();
            }
            if (!pending.empty() && c.rowEnd < 0 && tag.is(QLatin1String("tr")) && !tag.closing)
                c.rowEnd = tag.at;
            if (!pending.empty() && c.rowEnd < 0 && tag.is(QLatin1String("table")) && tag.closing)
                c.rowEnd = tag.at;
        }
        if (tag.is(QLatin1String("table"))) {
            if (!tag.closing) {
                TableWalk t;
                t.tagAt = tag.at;
                t.tagEnd = tag.end;
                if (open.empty()) {
                    t.index = roots++;
                    t.frame = FrameTag(QStringView(html).mid(tag.at, tag.end - tag.at));
                } else if (open.size() == 1) {
                    // Only a table alone in its cell leaves its frame.
                    const TableWalk& frame = open.back();
                    t.alone = frame.frame && frame.cellAt >= 0
                              && Blank(QStringView(html).mid(frame.cellAt, tag.at - frame.cellAt));
                }
                open.push_back(std::move(t));
                continue;
            }
            if (open.empty())
                continue;
            TableWalk t = std::move(open.back());
            open.pop_back();
            EndCell(html, t, tag.at);
            const bool longTable = !t.whole && int(t.rows.size()) - t.headRows >= rowsToCut;
            if (open.empty()) {
                if (!pending.empty() && t.frame) {
                    cuts.push_back(pending.back());
                } else if (longTable) {
                    Cutting c = CutOf(html, t, tag, rowsOfAPart);
                    c.index = t.index;
                    cuts.push_back(c);
                }
                pending.clear();
            } else if (open.size() == 1 && longTable && t.alone && open.back().frame && pending.empty()) {
                TableWalk& frame = open.back();
                Cutting c = CutOf(html, t, tag, rowsOfAPart);
                c.index = frame.index;
                c.nested = true;
                c.frameTagAt = frame.tagAt;
                c.frameTagEnd = frame.tagEnd;
                c.rowAt = frame.rows.back();
                c.rowsBefore = frame.rows.size() > 1;
                pending.push_back(c);
            }
            continue;
        }
        if (open.empty())
            continue;
        TableWalk& t = open.back();
        const QStringView text = QStringView(html).mid(tag.at, tag.end - tag.at);
        if (tag.is(QLatin1String("tr"))) {
            EndCell(html, t, tag.at);
            if (!tag.closing) {
                t.rows.push_back(tag.at);
                t.column = 0;
            }
            t.cellAt = -1;
        } else if (tag.is(QLatin1String("td")) || tag.is(QLatin1String("th"))) {
            EndCell(html, t, tag.at);
            t.cellAt = -1;
            if (!tag.closing) {
                // A cell spanning rows would be cut between its parts.
                if (NumberAttribute(text, QLatin1String("rowspan"), 1) > 1)
                    t.whole = true;
                t.cellSpan = std::max(1, NumberAttribute(text, QLatin1String("colspan"), 1));
                if (t.column > 0 || t.cellSpan > 1 || t.rows.empty())
                    t.frame = false;
                t.cellText = tag.end;
                t.cellAt = tag.end;
            }
        } else if (tag.is(QLatin1String("thead"))) {
            if (tag.closing)
                t.headRows = int(t.rows.size());
        } else if (tag.is(QLatin1String("tbody")) || tag.is(QLatin1String("tfoot"))
                   || tag.is(QLatin1String("caption"))) {
            t.whole = true;
            t.frame = false;
        }
    }
    page.tables = roots;
    if (cuts.empty()) {
        page.html = html;
        return page;
    }
    if (bodyEnd >= 0 || headEnd >= 0)
        page.opening = html.left(bodyEnd >= 0 ? bodyEnd : headEnd);
    // The page again, each long table closed and opened anew before each
    // part's first row, and its frame closed above it and opened below it.
    page.html.reserve(html.size() + html.size() / 16);
    qsizetype copied = 0;
    int added = 0;
    auto copyTo = [&](qsizetype to) {
        page.html += QStringView(html).mid(copied, to - copied);
        copied = to;
    };
    for (size_t i = 0; i < cuts.size(); ++i) {
        Cutting& c = cuts[i];
        if (c.nested) {
            if (c.rowsBefore) {
                copyTo(c.rowAt);
                page.html += QLatin1String("</table>");
                added += 1;
            } else {
                copyTo(c.frameTagAt);
            }
            copied = c.tagAt;
        } else {
            copyTo(c.tagAt);
        }
        c.table.firstTable = c.index + added;
        const QStringView tableTag = QStringView(html).mid(c.tagAt, c.tagEnd - c.tagAt);
        for (size_t k = 0; k < c.at.size(); ++k) {
            copyTo(c.at[k]);
            page.html += QLatin1String("</table>");
            // The first sheets: the page up to the end of the first table's second part.
            if (i == 0 && k == 1) {
                page.first = page.html;
                page.firstTables = c.table.firstTable + 2;
            }
            page.seams.push_back({page.html.size(), c.table.firstTable + int(k) + 1});
            page.html += tableTag;
        }
        added += int(c.at.size());
        if (c.nested) {
            copyTo(c.closeEnd);
            const bool rowsAfter = c.rowEnd >= 0 && html.mid(c.rowEnd, 3).compare(QLatin1String("<tr"), Qt::CaseInsensitive) == 0;
            if (rowsAfter) {
                page.html += QStringView(html).mid(c.frameTagAt, c.frameTagEnd - c.frameTagAt);
                copied = c.rowEnd;
                added += 1;
            } else if (c.rowEnd >= 0) {
                // Nothing of the frame below the table: its end goes with it.
                const qsizetype frameEnd = html.indexOf(QLatin1Char('>'), c.rowEnd);
                copied = frameEnd < 0 ? html.size() : frameEnd + 1;
            }
        }
        page.cut.push_back(c.table);
    }
    copyTo(html.size());
    page.tables = roots + added;
    if (page.first.isEmpty()) {
        page.first = page.html;
        page.firstTables = page.tables;
    }
    return page;
}

namespace {

// How far two parts standing one under the other overlap: the border of one
// part's last row lies on the border of the next one's first.
double SeamOf(const QTextDocument& like, const CutPage::Table& t)
{
    return LaidHeight(like, t.seam) - LaidHeight(like, t.whole);
}

// Marks the parts among the tables of `doc`, which are the page's top-level
// tables from `firstTable` on.
bool MarkTables(QTextDocument& doc, const CutPage& cut, int firstTable, int count)
{
    const QList<QTextTable*> tables = RootTables(doc);
    if (tables.size() != count)
        return false;
    const int end = firstTable + count;
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    for (size_t i = 0; i < cut.cut.size(); ++i) {
        const CutPage::Table& t = cut.cut[i];
        const int from = std::max(t.firstTable, firstTable), to = std::min(t.firstTable + t.parts, end);
        if (from >= to)
            continue;
        const double seam = SeamOf(doc, t);
        for (int g = from; g < to; ++g) {
            QTextTable* table = tables[g - firstTable];
            const int p = g - t.firstTable;
            QTextTableFormat format = table->format();
            format.setProperty(kCutTable, int(i) + 1);
            if (p == 0)
                format.setProperty(kCutMeasure, t.measure);
            else if (seam > 0 && g > firstTable)
                format.setTopMargin(format.topMargin() - seam);
            table->setFormat(format);
        }
    }
    edit.endEditBlock();
    return true;
}

} // namespace

bool MarkCutTables(QTextDocument& doc, const CutPage& cut, bool first)
{
    return MarkTables(doc, cut, 0, first ? cut.firstTables : cut.tables);
}

bool MarkPiece(QTextDocument& doc, const CutPage& cut, const PagePiece& piece)
{
    return MarkTables(doc, cut, piece.firstTable, piece.tables);
}

std::vector<PagePiece> CutPagePieces(const CutPage& cut, int pieces)
{
    std::vector<PagePiece> out;
    out.push_back({cut.first, 0, cut.firstTables, -1});
    // The seams after the first sheets, where the other pieces may begin.
    std::vector<CutPage::Seam> seams;
    for (const CutPage::Seam& seam : cut.seams)
        if (seam.at >= cut.first.size())
            seams.push_back(seam);
    const int more = std::min<int>(std::max(pieces, 2) - 1, int(seams.size()));
    if (more <= 0 || cut.first.size() >= cut.html.size())
        return out;
    auto cutOf = [&cut](int table) {
        for (size_t i = 0; i < cut.cut.size(); ++i)
            if (table >= cut.cut[i].firstTable && table < cut.cut[i].firstTable + cut.cut[i].parts)
                return int(i);
        return -1;
    };
    for (int j = 0; j < more; ++j) {
        const CutPage::Seam& from = seams[size_t(j) * seams.size() / size_t(more)];
        const bool last = j + 1 == more;
        const CutPage::Seam* to = last ? nullptr : &seams[size_t(j + 1) * seams.size() / size_t(more)];
        PagePiece piece;
        piece.html = cut.opening + cut.html.mid(from.at, (to ? to->at : cut.html.size()) - from.at);
        piece.firstTable = from.table;
        piece.tables = (to ? to->table : cut.tables) - from.table;
        piece.cut = cutOf(from.table);
        out.push_back(std::move(piece));
    }
    return out;
}

void SetPageCut(QTextDocument& doc, const QString& html)
{
    const CutPage cut = CutLongTables(html);
    doc.setHtml(cut.html);
    if (cut.Cut())
        MarkCutTables(doc, cut);
}

int CutTableOf(const QTextTable& table)
{
    return table.format().intProperty(kCutTable);
}

void SetLinesRoom(QTextTableFormat& format, double left, double right)
{
    format.setProperty(kLinesRoomLeft, left);
    format.setProperty(kLinesRoomRight, right);
}

double LinesRoom(const QTextTableFormat& format, int column, int columns)
{
    return (column == 0 ? format.doubleProperty(kLinesRoomLeft) : 0)
        + (column == columns - 1 ? format.doubleProperty(kLinesRoomRight) : 0);
}

TableCells::TableCells(const QTextTable& table)
    : m_doc(table.document()), m_rows(table.rows()), m_columns(table.columns())
{
    m_first.resize(size_t(m_rows) * size_t(m_columns));
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            m_first[size_t(r) * size_t(m_columns) + size_t(c)] = table.cellAt(r, c).firstPosition();
}

int TableCells::RowSpan(int r, int c) const
{
    int span = 1;
    while (r + span < m_rows && At(r + span, c) == At(r, c))
        ++span;
    return span;
}

int TableCells::ColumnSpan(int r, int c) const
{
    int span = 1;
    while (c + span < m_columns && At(r, c + span) == At(r, c))
        ++span;
    return span;
}

QTextBlock TableCells::FirstBlock(int r, int c) const { return m_doc->findBlock(At(r, c)); }

namespace {

// The column widths of the parts of a cut table, measured on its `measure`
// (its head, first rows and widest rows) laid out at `width`; empty when it
// cannot be measured.
QList<QTextLength> MeasuredWidths(const QString& measure, const QTextDocument& like, double width)
{
    if (measure.isEmpty())
        return {};
    QTextDocument scratch;
    LikePage(scratch, like);
    scratch.setHtml(measure);
    scratch.setTextWidth(width);
    QAbstractTextDocumentLayout* layout = scratch.documentLayout();
    const QList<QTextTable*> measured = RootTables(scratch);
    if (measured.isEmpty())
        return {};
    QTextTable* table = measured.front();
    const int columns = table->columns();
    const TableCells cells(*table);
    // Where each column's text begins and how wide the text of a cell of
    // one column is: the room around a cell's text is the difference.
    std::vector<double> starts(size_t(columns), -1), texts(size_t(columns), -1);
    for (int r = 0; r < table->rows(); ++r)
        for (int c = 0; c < columns; ++c) {
            if (!cells.BeginsAt(r, c))
                continue;
            const QRectF rect = layout->blockBoundingRect(cells.FirstBlock(r, c));
            starts[size_t(c)] = starts[size_t(c)] < 0 ? rect.left() : std::min(starts[size_t(c)], rect.left());
            if (cells.ColumnSpan(r, c) == 1)
                texts[size_t(c)] = std::max(texts[size_t(c)], rect.width());
        }
    if (std::count(starts.begin(), starts.end(), -1.0) > 0 || columns < 2 || texts[0] < 0
        || texts[size_t(columns - 1)] < 0)
        return {};
    // Between two columns' starts: the first one's width, its two borders and the spacing.
    const QTextTableFormat format = table->format();
    const double between = 2 * format.border() + format.cellSpacing();
    const double around = starts[1] - starts[0] - between - texts[0];
    QList<QTextLength> fixed;
    for (int c = 0; c + 1 < columns; ++c)
        fixed << QTextLength(QTextLength::FixedLength, starts[size_t(c) + 1] - starts[size_t(c)] - between);
    // A table of the page's whole width whose borders stand out past the
    // page's edge (collapsed borders) is drawn in by its last column.
    const double over = std::max(0.0, layout->documentSize().width() - width);
    fixed << QTextLength(QTextLength::FixedLength, texts[size_t(columns - 1)] + around - over);
    return fixed;
}

} // namespace

CutWidths MeasureCutTables(const CutPage& cut, const QTextDocument& like, double width)
{
    CutWidths widths;
    for (size_t i = 0; i < cut.cut.size(); ++i) {
        QList<QTextLength> fixed = MeasuredWidths(cut.cut[i].measure, like, width);
        if (!fixed.isEmpty())
            widths[int(i) + 1] = std::move(fixed);
    }
    return widths;
}

bool SetCutWidths(QTextDocument& doc, const CutWidths& widths)
{
    std::map<int, std::vector<QTextTable*>> parts;
    for (QTextTable* table : RootTables(doc))
        if (const int cut = CutTableOf(*table))
            parts[cut].push_back(table);
    if (parts.empty())
        return false;
    // Laid out anew only once the widths are set: a change to a table of a
    // page laid out lays the page out again up to the change. One edit for
    // all the parts: the document reads its frames again after each edit.
    doc.setPageSize(QSizeF());
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    for (const auto& [cut, tables] : parts) {
        const auto found = widths.find(cut);
        if (found == widths.end())
            continue;
        for (QTextTable* table : tables) {
            QTextTableFormat format = table->format();
            QList<QTextLength> widths = found->second;
            if (widths.size() != table->columns())
                continue;
            for (int c = 0; c < widths.size(); ++c)
                if (const double room = LinesRoom(format, c, int(widths.size())))
                    widths[c] = QTextLength(QTextLength::FixedLength, widths[c].rawValue() + room);
            format.setColumnWidthConstraints(widths);
            table->setFormat(format);
        }
    }
    edit.endEditBlock();
    return true;
}

bool EvenCutTables(QTextDocument& doc, double width)
{
    CutWidths widths;
    bool any = false;
    for (QTextTable* table : RootTables(doc))
        if (const int cut = CutTableOf(*table)) {
            any = true;
            const QString measure = table->format().stringProperty(kCutMeasure);
            if (!measure.isEmpty() && !widths.count(cut)) {
                QList<QTextLength> fixed = MeasuredWidths(measure, doc, width);
                if (!fixed.isEmpty())
                    widths[cut] = std::move(fixed);
            }
        }
    return any && SetCutWidths(doc, widths);
}

namespace {

// The bottom of the text of a table's row: of its tallest cell's last block.
// A table's frame is no measure of where its rows end: Qt lays the frame of a
// part drawn up by the seam otherwise than that of the first part.
double RowTextBottom(const QTextDocument& doc, const QTextTable& table, int row)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    double bottom = 0;
    for (int c = 0; c < table.columns(); ++c)
        bottom = std::max(bottom, layout->blockBoundingRect(doc.findBlock(table.cellAt(row, c).lastPosition())).bottom());
    return bottom;
}

double RowTextTop(const QTextDocument& doc, const QTextTable& table, int row)
{
    return doc.documentLayout()->blockBoundingRect(doc.findBlock(table.cellAt(row, 0).firstPosition())).top();
}

} // namespace

PieceEdges MeasurePiece(const QTextDocument& doc)
{
    PieceEdges edges;
    edges.height = doc.documentLayout()->documentSize().height();
    const QList<QTextTable*> tables = RootTables(doc);
    if (tables.isEmpty())
        return edges;
    edges.firstText = RowTextTop(doc, *tables.front(), 0);
    edges.lastBottom = RowTextBottom(doc, *tables.back(), tables.back()->rows() - 1);
    return edges;
}

double PartLead(const QTextDocument& like, const CutPage::Table& table)
{
    // Two parts of one row each, the second drawn up by the seam as on the page.
    QTextDocument scratch;
    LikePage(scratch, like);
    scratch.setHtml(table.seam);
    const QList<QTextTable*> tables = RootTables(scratch);
    if (tables.size() != 2)
        return 0;
    const double seam = SeamOf(scratch, table);
    if (seam > 0) {
        QTextTableFormat format = tables[1]->format();
        format.setTopMargin(format.topMargin() - seam);
        tables[1]->setFormat(format);
    }
    scratch.setTextWidth(1000);
    return RowTextTop(scratch, *tables[1], 0) - RowTextBottom(scratch, *tables[0], 0);
}

} // namespace appcore
