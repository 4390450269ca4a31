// A long piece of work the user waits for (a register's build, a page saved as
// PDF): a window "Подождите..." saying what is being done, with a bar and
// "Отмена", shown once the work has taken longer than a second. The window is
// application-modal: while it is up the user can only watch it or cancel, so
// nothing else reaches the database connection the work reads on.
//
// The work ticks it with Step(); code deep inside a build that has no handle
// asks ContinueWork(), which ticks the innermost LongWork of the thread, if
// any (a benchmark or a test without one pays nothing). Both answer false
// once the user cancelled: the work then stops and leaves nothing behind.
#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPointer>
#include <QString>

#include <functional>


namespace appcore {

class LongWork {
public:
    // `title` names the report ("Главная книга"), `doing` what is done first.
    LongWork(const QString& title, const QString& doing);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // Says what is being done now (empty keeps the text) and how far
    // (`total` 0: no measure, the bar runs); false once cancelled.
    bool Step(const QString& doing = QString(), long done = 0, long total = 0);
    bool Cancelled() const { return m_cancelled; }
    // The window, once shown (nullptr before its first second is over).
    QProgressDialog* Window() const { return m_window; }

private:
    void Show();

    QString m_title, m_doing;
    QElapsedTimer m_clock;
    qint64 m_lastTick = -1;
    QPointer<QProgressDialog> m_window;
    bool m_cancelled = false;
    LongWork* m_outer;
};

// Ticks the innermost LongWork of this thread; true when there is none.
bool ContinueWork(const QString& doing = QString(), long done = 0, long total = 0);

// For tests: the window shows after `showAfterMs` of work (1000 unless set)
// and ticks at most every `tickEveryMs` (50), negative restoring either; and
// `watcher`, when set, is called with the shown window at every tick (it may
// press "Отмена").
void SetLongWorkTiming(int showAfterMs, int tickEveryMs);
void SetLongWorkWatcher(std::function<void(QProgressDialog&)> watcher);

} // namespace appcore
