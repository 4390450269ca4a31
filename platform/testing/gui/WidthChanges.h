// Counts the changes of a widget's width while it lives: a grid laid out
// twice for one load (a scroll bar taken away and brought back) shows as two.
#pragma once

#include <QEvent>
#include <QObject>
#include <QResizeEvent>
#include <QWidget>

namespace afxtest {

class WidthChanges : public QObject {
public:
    explicit WidthChanges(QWidget* widget) : m_widget(widget) { m_widget->installEventFilter(this); }
    ~WidthChanges() override { m_widget->removeEventFilter(this); }
    int changes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const auto* resize = static_cast<QResizeEvent*>(event);
            changes += resize->size().width() != resize->oldSize().width();
        }
        return false;
    }

private:
    QWidget* m_widget;
};

} // namespace afxtest
