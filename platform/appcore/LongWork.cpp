#include "LongWork.h"

#include <QApplication>
#include <QProgressDialog>

namespace appcore {

namespace {

constexpr int kShowAfterMs = 1000;
// A shown window is repainted and asked for "Отмена" this often, so that the
// ticks of a build cost it nothing it could measure.
constexpr int kTickEveryMs = 50;

int g_showAfter = kShowAfterMs;
int g_tickEvery = kTickEveryMs;
std::function<void(QProgressDialog&)> g_watcher;
thread_local LongWork* t_innermost = nullptr;

} // namespace

LongWork::LongWork(const QString& title, const QString& doing) : m_title(title), m_doing(doing), m_outer(t_innermost)
{
    m_clock.start();
    t_innermost = this;
}

LongWork::~LongWork()
{
    t_innermost = m_outer;
    delete m_window;
}

void LongWork::Show()
{
    // Over the window the user works in, which it keeps from input meanwhile.
    QWidget* owner = QApplication::activeWindow();
    m_window = new QProgressDialog(m_doing, QStringLiteral("Отмена"), 0, 0, owner);
    m_window->setObjectName(QStringLiteral("longWork"));
    m_window->setWindowTitle(m_title.isEmpty() ? QStringLiteral("Подождите") : m_title);
    m_window->setWindowModality(Qt::ApplicationModal);
    m_window->setAutoClose(false);
    m_window->setAutoReset(false);
    m_window->setMinimumDuration(0);
    m_window->setMinimumWidth(420);
    QObject::connect(m_window, &QProgressDialog::canceled, m_window, [this] { m_cancelled = true; });
    m_window->show();
}

bool LongWork::Step(const QString& doing, long done, long total)
{
    if (m_cancelled)
        return false;
    if (!doing.isEmpty())
        m_doing = doing;
    const qint64 now = m_clock.elapsed();
    if (!m_window && now < g_showAfter)
        return true;
    if (m_window && m_lastTick >= 0 && now - m_lastTick < g_tickEvery)
        return true;
    m_lastTick = now;
    if (!m_window)
        Show();
    if (m_window->labelText() != m_doing)
        m_window->setLabelText(m_doing);
    // A bar that counts, where the work knows how much there is.
    const int max = total > 0 ? 1000 : 0;
    if (m_window->maximum() != max)
        m_window->setRange(0, max);
    if (total > 0)
        m_window->setValue(int(qBound(0L, done, total) * 1000 / total));
    QApplication::processEvents();
    if (g_watcher && m_window)
        g_watcher(*m_window);
    QApplication::processEvents();
    m_cancelled = m_cancelled || (m_window && m_window->wasCanceled());
    return !m_cancelled;
}

bool ContinueWork(const QString& doing, long done, long total)
{
    return !t_innermost || t_innermost->Step(doing, done, total);
}

void SetLongWorkTiming(int showAfterMs, int tickEveryMs)
{
    g_showAfter = showAfterMs < 0 ? kShowAfterMs : showAfterMs;
    g_tickEvery = tickEveryMs < 0 ? kTickEveryMs : tickEveryMs;
}

void SetLongWorkWatcher(std::function<void(QProgressDialog&)> watcher)
{
    g_watcher = std::move(watcher);
}

} // namespace appcore
