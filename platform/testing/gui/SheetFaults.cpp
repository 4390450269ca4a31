#include "SheetFaults.h"

#include "PageParts.h"
#include "SheetLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace afxtest {

namespace {

struct Row {
    double top;
    double bottom;
};

// A table as the reader sees it: the parts of a long table cut for the
// layout are one table.
struct SeenTable {
    QTextTable* first = nullptr;
    double top = 0;
    int headRows = 0;
    std::vector<Row> rows;
};

void Tables(QTextFrame* frame, std::vector<QTextTable*>& tables)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables.push_back(table);
        Tables(child, tables);
    }
}

bool ShowsText(const QTextBlock& block) { return !block.text().trimmed().isEmpty(); }

// Whether a line of the laid-out block ends elsewhere than at a line end of
// its text.
bool WrapsInside(const QTextBlock& block)
{
    const QTextLayout* lines = block.layout();
    if (!lines)
        return false;
    const QString text = block.text();
    for (int l = 0; l + 1 < lines->lineCount(); ++l) {
        const QTextLine line = lines->lineAt(l);
        const qsizetype last = line.textStart() + line.textLength() - 1;
        if (last < 0 || last >= text.size() || text[last] != QChar::LineSeparator)
            return true;
    }
    return false;
}

QString Shown(const QString& text)
{
    QString simple = text.simplified();
    return simple.size() > 60 ? simple.left(60) + QStringLiteral("…") : simple;
}

// The rows of `table` from the lines of their cells.
std::vector<Row> RowsOf(QTextTable* table, QAbstractTextDocumentLayout* layout)
{
    std::vector<Row> rows;
    for (int r = 0; r < table->rows(); ++r) {
        Row row{1e12, -1e12};
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            row.top = std::min(row.top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
            row.bottom = std::max(row.bottom, layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
        }
        if (row.bottom > row.top)
            rows.push_back(row);
    }
    return rows;
}

std::vector<SeenTable> SeenTables(QTextDocument& doc)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    std::vector<QTextTable*> tables;
    Tables(doc.rootFrame(), tables);
    std::vector<SeenTable> seen;
    std::map<int, size_t> ofPart;
    for (QTextTable* table : tables) {
        const int part = appcore::CutTableOf(*table);
        std::vector<Row> rows = RowsOf(table, layout);
        if (part && ofPart.count(part)) {
            SeenTable& whole = seen[ofPart[part]];
            whole.rows.insert(whole.rows.end(), rows.begin(), rows.end());
            continue;
        }
        if (part)
            ofPart[part] = seen.size();
        seen.push_back({table, layout->frameBoundingRect(table).top(), table->format().headerRowCount(), std::move(rows)});
    }
    return seen;
}

// The text right above the table: the last block before it that shows text,
// outside any table or in a cell of a table around this one.
QTextBlock TextAbove(const QTextDocument& doc, QTextTable* table)
{
    QTextBlock block = doc.findBlock(table->firstPosition() - 1);
    for (; block.isValid(); block = block.previous())
        if (ShowsText(block))
            break;
    if (!block.isValid())
        return {};
    QTextTable* holder = QTextCursor(block).currentTable();
    QTextFrame* frame = table->parentFrame();
    while (holder && frame && frame != holder)
        frame = frame->parentFrame();
    return !holder || frame == holder ? block : QTextBlock();
}

} // namespace

QStringList SheetFaults(const QTextDocument& page, bool landscape)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const appcore::SheetLayout laid = appcore::LayOutOnSheet(page, printer, landscape);
    QStringList faults;
    QTextDocument& doc = *laid.doc;
    // A cell (or a line) the page tells not to wrap is one line on paper, or
    // the lines its own line ends make ("Нач.ост.<br>дебет").
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().nonBreakableLines() && WrapsInside(block))
            faults << QStringLiteral("sheet %1: \"%2\" wraps though it is not to wrap")
                          .arg(laid.SheetAt(doc.documentLayout()->blockBoundingRect(block).top() + 1) + 1)
                          .arg(Shown(block.text()));
    if (laid.sheets < 2)
        return faults;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const double sheetHeight = laid.pageOfDoc().height();
    for (const SeenTable& table : SeenTables(doc)) {
        if (table.rows.empty())
            continue;
        const int headRows = table.headRows < int(table.rows.size()) ? table.headRows : 0;
        const Row& firstBody = table.rows[size_t(headRows)];
        const QString first = Shown(table.first->cellAt(0, 0).firstCursorPosition().block().text());

        // The heading left on a sheet before the table's first rows.
        const bool breaksBefore = table.first->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
        if (const QTextBlock above = breaksBefore ? QTextBlock() : TextAbove(doc, table.first); above.isValid()) {
            const QRectF rect = layout->blockBoundingRect(above);
            const QTextLayout* lines = above.layout();
            const double lastLine =
                rect.top() + (lines && lines->lineCount() > 0 ? lines->lineAt(lines->lineCount() - 1).y() : 0);
            const int headingSheet = laid.SheetAt(lastLine + 1);
            const int tableSheet = laid.SheetAt(firstBody.top + 1);
            if (headingSheet < tableSheet && table.rows.front().top - rect.bottom() < 0.25 * sheetHeight)
                faults << QStringLiteral("sheet %1 ends with the heading \"%2\" of a table whose rows begin on sheet %3")
                              .arg(headingSheet + 1)
                              .arg(Shown(above.text()))
                              .arg(tableSheet + 1);
        }

        // The rows that run on onto a sheet, and the heads above them there.
        if (table.rows.size() < size_t(headRows) + 2)
            continue;
        for (int s = 1; s < laid.sheets; ++s) {
            const double y = laid.parts[size_t(s)].top;
            if (y <= firstBody.bottom - 1 || y >= table.rows.back().top)
                continue;
            // A sheet that parts a row (the one row of a frame around the
            // page) is no sheet the table's rows run on to.
            const bool parted = std::any_of(table.rows.begin(), table.rows.end(),
                                            [&](const Row& row) { return row.top < y - 1 && row.bottom > y + 1; });
            if (parted)
                continue;
            const auto& heads = laid.parts[size_t(s)].heads;
            const bool headed = std::any_of(heads.begin(), heads.end(), [&](const appcore::PageSheet::Head& head) {
                // A head begins with the table's top line, above its frame.
                return head.top < table.top + 1 && head.bottom > table.top + 1;
            });
            if (!headed)
                faults << QStringLiteral("sheet %1: the rows of the table that begins \"%2\" run on without its column heads")
                              .arg(s + 1)
                              .arg(first);
        }
    }
    return faults;
}

} // namespace afxtest
