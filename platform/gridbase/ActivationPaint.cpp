#include "ActivationPaint.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPalette>
#include <QRegion>
#include <QWidget>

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
    view->update(QRegion(view->rect()) - QRegion(view->contentsRect()));
    const QModelIndex current = view->currentIndex();
    if (current.isValid())
        viewport->update(view->visualRect(current));
}

} // namespace gridbase
