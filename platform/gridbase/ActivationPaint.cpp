#include "ActivationPaint.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <map>
#include <tuple>

namespace gridbase {

bool KeepsLookUnfocused(const QWidget* view)
{
    return view->palette().isEqual(QPalette::Active, QPalette::Inactive);
}

bool ActivationKeepsLook(const QWidget* view, const QEvent* event)
{
    const QEvent::Type type = event->type();
    return (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) && KeepsLookUnfocused(view);
}

// The frame of `view` as its style draws it on a small square, with the focus
// or without, as the view itself draws its frame.
QImage FrameDrawn(const QFrame* view, bool focused)
{
    QStyleOptionFrame option;
    option.initFrom(view);
    option.rect = QRect(0, 0, 32, 32);
    option.state.setFlag(QStyle::State_HasFocus, focused);
    const int shape = view->frameStyle() & QFrame::Shape_Mask;
    const int shadow = view->frameStyle() & QFrame::Shadow_Mask;
    option.frameShape = QFrame::Shape(shape);
    if (shape == QFrame::Box || shape == QFrame::HLine || shape == QFrame::VLine || shape == QFrame::StyledPanel
        || shape == QFrame::Panel) {
        option.lineWidth = view->lineWidth();
        option.midLineWidth = view->midLineWidth();
    } else {
        option.lineWidth = view->frameWidth();
    }
    if (shadow == QFrame::Sunken)
        option.state |= QStyle::State_Sunken;
    else if (shadow == QFrame::Raised)
        option.state |= QStyle::State_Raised;
    QImage square(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    view->style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, view);
    return square;
}

// Whether the style draws the frame of `view` otherwise with the focus, found
// once for each style and kind of frame: the frame is wide and dear to paint
// again for a focus change that does not show in it.
bool FrameShowsFocus(const QFrame* view)
{
    using Kind = std::tuple<const QStyle*, QString, int, int, int>;
    static std::map<Kind, bool> known;
    const QStyle* style = view->style();
    const Kind kind{style, style->name(), view->frameStyle(), view->lineWidth(), view->midLineWidth()};
    auto it = known.find(kind);
    if (it == known.end())
        it = known.emplace(kind, FrameDrawn(view, true) != FrameDrawn(view, false)).first;
    return it->second;
}

void AnswerFocusChange(QAbstractItemView* view, const std::function<void()>& answer)
{
    QWidget* viewport = view->viewport();
    if (!KeepsLookUnfocused(view) || !view->currentIndex().isValid() || !view->updatesEnabled()
        || !viewport->updatesEnabled()) {
        answer();
        return;
    }
    // Updates held back drop the repaints Qt asks for (setUpdatesEnabled
    // would repaint everything when they are let through again).
    view->setAttribute(Qt::WA_UpdatesDisabled);
    viewport->setAttribute(Qt::WA_UpdatesDisabled);
    answer();
    view->setAttribute(Qt::WA_UpdatesDisabled, false);
    viewport->setAttribute(Qt::WA_UpdatesDisabled, false);
    if (FrameShowsFocus(view))
        view->update(QRegion(view->rect()) - QRegion(view->contentsRect()));
    const QModelIndex current = view->currentIndex();
    if (current.isValid())
        viewport->update(view->visualRect(current));
}

} // namespace gridbase
