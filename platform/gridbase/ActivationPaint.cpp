#include "ActivationPaint.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace gridbase {

bool ActivationKeepsLook(const QWidget* view, const QEvent* event)
{
    const QEvent::Type type = event->type();
    return (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate)
           && view->palette().isEqual(QPalette::Active, QPalette::Inactive);
}

} // namespace gridbase
