// A grid cell of one line of text, painted as the style paints an item view's
// item but with the text laid out once: the style lays a cell's text out
// three times (its size, its eliding, its drawing), which was most of a
// grid's first paint of new rows, and a text too wide for its cell the most.
// The glyphs of a text are kept for its font (ShapeLine), whatever its
// column's width and alignment: the same text on other rows, in a column made
// wider or on the next paint is drawn without being shaped again, and a text
// the grid measured for its column's width is not shaped again to be drawn.
#pragma once
#include <QStyledItemDelegate>

class QPainter;
class QStyleOptionViewItem;

namespace gridbase {

// Paints the cell of `option` (its style options filled, as the delegate
// fills them) when it is text alone on one line, shortened with the elision
// mark when it is wider than the cell: the same pixels as the style's item.
// False, nothing painted, for any other cell (a check box, a picture, text of
// two lines or wrapped), which the style paints itself.
bool PaintPlainCell(QPainter* painter, const QStyleOptionViewItem& option);

// The item delegate of a grid that only shows its cells: a plain cell painted
// by PaintPlainCell, any other by the style.
class PlainCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace gridbase
