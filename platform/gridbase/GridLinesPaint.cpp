/*
 * Paints a table's grid lines as filled one-pixel rectangles, for a view that keeps its grid shown
 * with no pen. FillGridLines runs only in that state, takes the grid colour from the style and,
 * when the view has spans, clips the painter to GridLinesOutsideSpans. It then calls
 * PaintGridLines with the region being repainted. PaintGridLines cuts each rectangle of that
 * region to the cells' extent and finds the visual rows and columns it covers. It fills each shown
 * row's bottom pixel line and each shown column's right pixel line, and only inside that
 * rectangle.
 */
#include "GridLinesPaint.h"

#include <QHeaderView>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace gridbase {

void PaintGridLines(const QTableView* view, QPainter& painter, const QRegion& region, const QColor& color)
{
    const QHeaderView* rows = view->verticalHeader();
    const QHeaderView* columns = view->horizontalHeader();
    // The last pixel the columns and the rows reach, as the table counts it.
    const int lastX = columns->length() - columns->offset() - 1;
    const int lastY = rows->length() - rows->offset() - 1;
    for (QRect area : region) {
        area.setBottom(std::min(area.bottom(), lastY));
        area.setRight(std::min(area.right(), lastX));
        if (!area.isValid())
            continue;
        int left = columns->visualIndexAt(area.left());
        // An edge past the last section finds no index (-1) and takes the last one; a left edge
        // with no index takes the first.
        const int right = columns->visualIndexAt(area.right()) == -1 ? columns->count() - 1
                                                                     : columns->visualIndexAt(area.right());
        if (left == -1)
            left = 0;
        int bottom = rows->visualIndexAt(area.bottom());
        if (bottom == -1)
            bottom = rows->count() - 1;
        const int top = rows->visualIndexAt(area.top());
        // With no row under the rectangle's top edge, or an empty row range, there is nothing to
        // fill in this rectangle.
        if (top == -1 || top > bottom)
            continue;
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (rows->isSectionHidden(row))
                continue;
            // The line is the last pixel of the row's own height, the room the view keeps for it.
            const int y = view->rowViewportPosition(row) + view->rowHeight(row) - 1;
            // Each fill spans only the rectangle's width (or height, below), so it never paints
            // past the region asked for.
            painter.fillRect(QRect(area.left(), y, area.width(), 1), color);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            const int x = view->columnViewportPosition(column) + view->columnWidth(column) - 1;
            painter.fillRect(QRect(x, area.top(), 1, area.height()), color);
        }
    }
}

// Walks the cells shown on screen and subtracts from the viewport the visual rectangle of every
// cell that belongs to a span. A span met through several of its cells is subtracted again with no
// further effect.
QRegion GridLinesOutsideSpans(const QTableView* view)
{
    const QHeaderView* rows = view->verticalHeader();
    const QHeaderView* columns = view->horizontalHeader();
    const QRect viewport = view->viewport()->rect();
    QRegion outside(viewport);
    // With no rows or no columns there is no span, and the whole viewport is left for the lines.
    if (rows->count() == 0 || columns->count() == 0)
        return outside;
    int top = rows->visualIndexAt(viewport.top());
    int bottom = rows->visualIndexAt(viewport.bottom());
    int left = columns->visualIndexAt(viewport.left());
    int right = columns->visualIndexAt(viewport.right());
    if (top == -1)
        top = 0;
    if (bottom == -1)
        bottom = rows->count() - 1;
    if (left == -1)
        left = 0;
    if (right == -1)
        right = columns->count() - 1;
    // A span's cells are on screen only in part at times: a span is found
    // from any cell of it that is shown.
    const int firstX = view->columnViewportPosition(columns->logicalIndex(0));
    const int firstY = view->rowViewportPosition(rows->logicalIndex(0));
    for (int visualRow = top; visualRow <= bottom; ++visualRow) {
        const int row = rows->logicalIndex(visualRow);
        if (rows->isSectionHidden(row))
            continue;
        for (int visualColumn = left; visualColumn <= right; ++visualColumn) {
            const int column = columns->logicalIndex(visualColumn);
            if (columns->isSectionHidden(column)
                || (view->rowSpan(row, column) == 1 && view->columnSpan(row, column) == 1))
                continue;
            QRect span = view->visualRect(view->model()->index(row, column, view->rootIndex()));
            // A span on the first row or column leaves its first pixel row or
            // column to the lines, where the table draws the top and left
            // lines of a grid without headers.
            if (span.left() == firstX)
                span.setLeft(span.left() + 1);
            if (span.top() == firstY)
                span.setTop(span.top() + 1);
            outside -= span;
        }
    }
    return outside;
}

void FillGridLines(const QTableView* view, const QStyleOptionViewItem& option, const QRegion& region, bool spans)
{
    if (!view->showGrid() || view->gridStyle() != Qt::NoPen)
        return;
    // The style hint comes back as an int; read as a QRgb, it keeps its alpha through fromRgba.
    const QColor color =
        QColor::fromRgba(static_cast<QRgb>(view->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view)));
    QPainter painter(view->viewport());
    if (spans)
        painter.setClipRegion(GridLinesOutsideSpans(view));
    PaintGridLines(view, painter, region, color);
}

} // namespace gridbase
