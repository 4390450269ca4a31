#include "PlainCellPaint.h"

#include "ShapedText.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QWidget>

namespace gridbase {

namespace {

// Where a shaped line starts in a cell's text width: as a line laid out in
// that width places it for the alignment, in the 64ths of a pixel the layout
// counts in, so the glyphs land on the very pixels of the style's text.
qreal AlignedX(Qt::Alignment alignment, int width, qreal advance)
{
    const int room = width * 64 - qRound(advance * 64);
    if (alignment & Qt::AlignRight)
        return room / 64.0;
    if (alignment & Qt::AlignHCenter)
        return (room / 2) / 64.0;
    return 0;
}

// The palette with `text` as its text brush in every group, the last one made
// kept for the next cell.
QPalette TextPalette(const QPalette& palette, const QBrush& text)
{
    thread_local QPalette base, made;
    thread_local QBrush brush;
    thread_local bool any = false;
    if (!any || base.cacheKey() != palette.cacheKey() || brush != text) {
        base = palette;
        brush = text;
        made = palette;
        made.setBrush(QPalette::Text, text);
        any = true;
    }
    return made;
}

} // namespace

bool PaintPlainCell(QPainter* painter, const QStyleOptionViewItem& option)
{
    using Features = QStyleOptionViewItem::ViewItemFeature;
    if (option.features & (Features::HasCheckIndicator | Features::HasDecoration))
        return false;
    // The text fills the whole cell only where the view shows its decoration
    // selected, as a table does.
    if (!option.showDecorationSelected || option.decorationPosition != QStyleOptionViewItem::Left)
        return false;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);

    // A right-to-left cell is left to the style.
    if (option.direction != Qt::LeftToRight)
        return false;
    // The line as it is drawn: a text wider than its cell shortened, with the
    // elision mark, as the style shortens it; placed in height as the whole
    // text would be. The style shows a wrapped text's first line, marked as
    // cut, in a cell of one line's height centred in height; a wrapped text
    // in a taller cell or aligned otherwise, a cell that shortens nothing, and
    // a text with the font metrics' variant separator (shortened otherwise
    // than the style shortens), are left to the style.
    std::shared_ptr<const ShapedLine> line, shown;
    if (!option.text.isEmpty()) {
        if (!(line = ShapeLine(option.text, option.font)))
            return false;
        shown = line;
        if (line->width > textRect.width()) {
            const bool wrapped = option.features & Features::WrapText;
            if ((wrapped
                 && (!(option.displayAlignment & Qt::AlignVCenter) || 2 * line->height < textRect.height() + 2))
                || option.textElideMode == Qt::ElideNone || option.text.contains(QChar(0x9c)))
                return false;
            if (!(shown = ElidedLine(option.text, option.font, textRect.width(), option.textElideMode, wrapped)))
                return false;
        }
    }
    // The program's style paints no panel under a cell that is not selected
    // and has no background of its own, and works out its frame colours for
    // every cell it is asked to: such a cell is not asked about.
    const bool panel = (option.state & QStyle::State_Selected) || option.backgroundBrush.style() != Qt::NoBrush
        || style->name() != QLatin1String("fusion");
    QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    QPointF origin;
    if (line) {
        const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                                 QSize(textRect.width(), line->height), textRect);
        origin = QPointF(textRect.x()
                             + AlignedX(QStyle::visualAlignment(option.direction, option.displayAlignment),
                                        textRect.width(), shown->advance),
                         placed.top());
    }
    const QColor textColour =
        option.palette.color(group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    // A cell of text alone whose glyphs stay inside it, two pixels to spare
    // for their edges, is drawn without a clip of its own: the painter's
    // saving, clipping and restoring were an eighth of such a cell's paint,
    // and the clip leaves its glyphs' pixels as they are.
    if (!panel && !(option.state & (QStyle::State_HasFocus | QStyle::State_Editing))
        && (!shown || QRectF(option.rect).contains(shown->ink.translated(origin).adjusted(-2, -2, 2, 2)))) {
        if (shown) {
            const QPen pen = painter->pen();
            painter->setPen(textColour);
            for (const QGlyphRun& glyphs : shown->glyphs)
                painter->drawGlyphRun(origin, glyphs);
            painter->setPen(pen);
        }
        return true;
    }
    painter->save();
    painter->setClipRect(option.rect);
    if (panel)
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    if (shown) {
        painter->setPen(textColour);
        if (option.state & QStyle::State_Editing) {
            painter->setPen(option.palette.color(group, QPalette::Text));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        for (const QGlyphRun& glyphs : shown->glyphs)
            painter->drawGlyphRun(origin, glyphs);
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &option, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup focusGroup =
            option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = option.palette.color(
            focusGroup, option.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
    return true;
}

void PlainCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    // A row of its own colour: the cell takes a palette that already has its
    // text brush, kept from the cell before, so that the style option's
    // setting of that brush copies no palette for every cell of the row.
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.canConvert<QBrush>())
        cell.palette = TextPalette(option.palette, qvariant_cast<QBrush>(foreground));
    initStyleOption(&cell, index);
    if (!PaintPlainCell(painter, cell))
        QStyledItemDelegate::paint(painter, option, index);
}

} // namespace gridbase
