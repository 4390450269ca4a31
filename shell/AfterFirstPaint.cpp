#include "AfterFirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// A window that is shown but never exposed (on another desktop, covered)
// gets no paint: the start does not wait for one longer than this.
constexpr int kLongestWaitMs = 1000;

// Watches the window's paints, posts the step at the first and goes. It is
// not the window's child: the step may destroy the window (a failed start).
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> step)
        : m_window(window)
        , m_step(std::move(step))
    {
        connect(window, &QObject::destroyed, this, &QObject::deleteLater);
        if (!window->isVisible() || window->isMinimized()) {
            Post();
            return;
        }
        window->installEventFilter(this);
        window->update();
        QTimer::singleShot(kLongestWaitMs, this, [this] { Post(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint)
            Post();
        return false;
    }

private:
    // The step runs after the paint has ended and its picture gone to the
    // screen, from the loop's next turn.
    void Post()
    {
        if (m_posted)
            return;
        m_posted = true;
        if (m_window)
            m_window->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            std::function<void()> step = std::move(m_step);
            const bool windowLives = !m_window.isNull();
            deleteLater();
            if (windowLives)
                step();
        });
    }

    QPointer<QWidget> m_window;
    std::function<void()> m_step;
    bool m_posted = false;
};

} // namespace

void CallAfterFirstPaint(QWidget* window, std::function<void()> step)
{
    if (!window)
        return;
    new FirstPaintWatch(window, std::move(step));
}
