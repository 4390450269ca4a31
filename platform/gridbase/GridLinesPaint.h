// The grid lines of a table, filled as rectangles one pixel wide on the very
// pixels where the table's own grid draws them. The table strokes each of its
// lines, a row's the whole width of the area painted, pixel by pixel (about
// a fifth of a grid's first paint of a hundred rows); a filled line is a span
// of one colour. The view keeps its grid shown with no pen (QTableView's
// setGridStyle(Qt::NoPen)), so that its cells keep the room of the lines, and
// calls this after the table's paint. Left to right tables only.
//
// Where cells span several rows or columns, the table paints no line inside a
// span: a view that has spans clips the painter to GridLinesOutsideSpans first.
//
// FillGridLines is what a grid view calls after the table's paint: the lines
// in the style's grid colour, kept out of the spans where the view has some.
#pragma once
#include <QColor>
#include <QRegion>

class QPainter;
class QStyleOptionViewItem;
class QTableView;

namespace gridbase {

void PaintGridLines(const QTableView* view, QPainter& painter, const QRegion& region, const QColor& color);

// The viewport less the cells of the spans shown (each span's own right and
// bottom line stays), as the table clips its lines.
QRegion GridLinesOutsideSpans(const QTableView* view);

// `option`: the view's own item option (QAbstractItemView::initViewItemOption),
// which the style's grid colour is asked with. Nothing while the table strokes
// its own lines or shows none.
void FillGridLines(const QTableView* view, const QStyleOptionViewItem& option, const QRegion& region, bool spans);

} // namespace gridbase
