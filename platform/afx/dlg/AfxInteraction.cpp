#include "dlg/AfxInteraction.h"
#include "dlg/AfxMessageHold.h"
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {
AfxModalDriver* g_driver = nullptr;

// Runs `giveBack`, which gives the activation or the focus back to `focus`,
// without the repaint of its inner window's title bar and frame when that
// window is the active one of its area already: the inner window repaints
// its decoration whenever the focus comes into it, though it stays active
// (its area keeps it so while a modal window is over the program) and
// looks the very same. Repainting the title bar took as long as laying out
// and painting the message box itself.
void GiveBackQuietly(QWidget* focus, const std::function<void()>& giveBack)
{
    QMdiSubWindow* inner = nullptr;
    for (QWidget* w = focus; w && !w->isWindow(); w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            inner = sub;
    QMdiArea* area = inner ? inner->mdiArea() : nullptr;
    const bool keepsLook = area && area->activeSubWindow() == inner && (inner->windowState() & Qt::WindowActive)
                           && inner->updatesEnabled();
    if (keepsLook)
        inner->setAttribute(Qt::WA_UpdatesDisabled);
    giveBack();
    if (keepsLook)
        inner->setAttribute(Qt::WA_UpdatesDisabled, false);
}

// A step asked inside a busy one (a save under the wait cursor asking
// "Записать изменения ? ") waits for the user: the arrow shows over it, and
// the busy cursor comes back once it is answered.
class ArrowWhileAsked {
public:
    ArrowWhileAsked()
    {
        const QCursor* cursor = QApplication::overrideCursor();
        m_pushed = cursor && cursor->shape() != Qt::ArrowCursor;
        if (m_pushed)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileAsked()
    {
        if (m_pushed)
            QApplication::restoreOverrideCursor();
    }
    ArrowWhileAsked(const ArrowWhileAsked&) = delete;
    ArrowWhileAsked& operator=(const ArrowWhileAsked&) = delete;

private:
    bool m_pushed = false;
};
} // namespace

void AfxSetModalDriver(AfxModalDriver* driver) { g_driver = driver; }
AfxModalDriver* AfxGetModalDriver() { return g_driver; }

int AfxRunModal(AfxModalRequest& req)
{
    // The window and the focus that were active come back afterwards (Qt
    // does not always give the focus back by itself).
    QPointer<QWidget> prevActive = QApplication::activeWindow();
    QPointer<QWidget> prevFocus = QApplication::focusWidget();
    auto restore = [&] {
        if (!prevActive)
            return;
        GiveBackQuietly(prevFocus, [&] { QApplication::setActiveWindow(prevActive); });
        QApplication::processEvents();
        if (prevFocus)
            GiveBackQuietly(prevFocus, [&] { prevFocus->setFocus(); });
    };
    if (AfxMessagesHeld()) {
        // A step that needs an answer cannot wait while the database holds locks.
        qCritical("a modal step while the database holds locks, refused without showing it: %s \"%s\"",
                  req.kind == AfxModalKind::Message ? "message" : "window",
                  (const char*)(req.kind == AfxModalKind::Message ? req.text : req.caption));
        return 0;
    }
    if (!g_driver
        && (QGuiApplication::platformName() == QLatin1String("offscreen")
            || qEnvironmentVariableIsSet("VORNAL_UNATTENDED"))) {
        // Nobody can answer a window that is never seen, nor one of a test
        // run on a display: a test without an interaction script must not
        // hang on it.
        qCritical("a modal step with no one to answer it (install an interaction script): %s \"%s\"",
                  req.kind == AfxModalKind::Message ? "message" : "window",
                  (const char*)(req.kind == AfxModalKind::Message ? req.text : req.caption));
        return 0;
    }
    const ArrowWhileAsked arrow;
    if (!g_driver) {
        int result = req.widget ? req.widget->exec() : (req.show ? req.show(req) : req.result);
        restore();
        return result;
    }
    // Driven: the window is shown and active while the driver takes the step.
    QPointer<QDialog> dlg = req.widget;
    if (dlg) {
        dlg->setWindowModality(Qt::ApplicationModal);
        dlg->show();
        QApplication::setActiveWindow(dlg);
        QApplication::processEvents();
    }
    g_driver->run(req);
    if (dlg && dlg->isVisible()) {
        g_driver->leftOpen(req);
        dlg->reject();
    }
    restore();
    return dlg ? dlg->result() : req.result;
}
