#include "PlainCellPaint.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QGlyphRun>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QWidget>

#include <memory>
#include <unordered_map>
#include <vector>

namespace gridbase {

namespace {

// A text laid out for a cell: its glyphs placed and the size of its line, or
// null when the text does not fit on one line of the cell's width (the style
// paints it). Drawing the glyphs shapes nothing again: a layout drawn again
// would shape its text on every paint.
struct LaidOutText {
    QList<QGlyphRun> glyphs;
    QSize size;
};
using LaidOut = std::shared_ptr<const LaidOutText>;

// What a cell's layout depends on. A grid shows the same accounts, dates and
// names on many rows, and the same rows again on each paint: their text is
// shaped once, not on every paint of every cell.
struct LayoutKey {
    QString text;
    int font; // an index into the fonts met
    int width;
    int options; // alignment, wrap and direction

    bool operator==(const LayoutKey& other) const
    {
        return font == other.font && width == other.width && options == other.options && text == other.text;
    }
};

struct LayoutKeyHash {
    size_t operator()(const LayoutKey& key) const
    {
        return qHash(key.text, size_t(key.font) * 1000003u ^ size_t(key.width) * 8191u ^ size_t(key.options));
    }
};

// The texts of a few screens of every open grid are kept, then they start
// over. Each thread keeps its own (only the interface thread paints grids).
constexpr size_t kKeptLayouts = 4096;

int FontIndex(const QFont& font)
{
    thread_local std::vector<QFont> fonts;
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i] == font && fonts[i].resolveMask() == font.resolveMask())
            return int(i);
    fonts.push_back(font);
    return int(fonts.size() - 1);
}

LaidOut LayOut(const QStyleOptionViewItem& option, int width)
{
    using Features = QStyleOptionViewItem::ViewItemFeature;
    const bool wrap = option.features & Features::WrapText;
    const Qt::Alignment alignment = QStyle::visualAlignment(option.direction, option.displayAlignment);
    LayoutKey key{option.text, FontIndex(option.font), width,
                  int(alignment) | (wrap ? 1 << 16 : 0) | (option.direction == Qt::RightToLeft ? 1 << 17 : 0)};
    thread_local std::unordered_map<LayoutKey, LaidOut, LayoutKeyHash> kept;
    if (auto found = kept.find(key); found != kept.end())
        return found->second;

    QTextOption textOption;
    textOption.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(alignment);
    QTextLayout layout(option.text, option.font);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    const bool more = layout.createLine().isValid();
    layout.endLayout();
    LaidOut laidOut;
    if (line.isValid() && !more && line.naturalTextWidth() <= width)
        laidOut = std::make_shared<const LaidOutText>(
            LaidOutText{layout.glyphRuns(), layout.boundingRect().size().toSize()});
    if (kept.size() >= kKeptLayouts)
        kept.clear();
    kept.emplace(std::move(key), laidOut);
    return laidOut;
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

    LaidOut layout;
    if (!option.text.isEmpty() && !(layout = LayOut(option, textRect.width())))
        return false;

    painter->save();
    painter->setClipRect(option.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    if (!option.text.isEmpty()) {
        QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(option.palette.color(
            group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        if (option.state & QStyle::State_Editing) {
            painter->setPen(option.palette.color(group, QPalette::Text));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                                 layout->size, textRect);
        for (const QGlyphRun& glyphs : layout->glyphs)
            painter->drawGlyphRun(QPointF(textRect.x(), placed.top()), glyphs);
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &option, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor =
            option.palette.color(group, option.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
    return true;
}

void PlainCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (!PaintPlainCell(painter, cell))
        QStyledItemDelegate::paint(painter, option, index);
}

} // namespace gridbase
