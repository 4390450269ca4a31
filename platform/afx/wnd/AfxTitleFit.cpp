#include "wnd/AfxTitleFit.h"
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <array>

namespace {

// A little room beside the text, so the title is never at the very edge of
// what its bar leaves.
constexpr int kSlack = 8;

QFont boldTitleFont(const QWidget* window, const char* className)
{
    QFont font = QApplication::font(className);
    if (window)
        font = font.resolve(window->font());
    font.setBold(true);
    return font;
}

// The width of `title` in `font`, remembered for the last few titles: a
// window's title is measured each time it is shown, resized or retitled, a
// message box's four times as it is set out and shown, and each measure
// shapes the whole title again.
int titleTextWidth(const QFont& font, const QString& title)
{
    struct Measured {
        QFont font;
        QString title;
        int width = 0;
    };
    // Never destroyed: a font outliving the application at exit is not freed.
    static auto& measured = *new std::array<Measured, 8>;
    static size_t next = 0;
    for (const Measured& m : measured)
        if (!m.title.isEmpty() && m.title == title && m.font == font)
            return m.width;
    Measured& slot = measured[next];
    next = (next + 1) % measured.size();
    slot = Measured { font, title, QFontMetrics(font).horizontalAdvance(title) };
    return slot.width;
}

int subWindowTitleWidth(const QMdiSubWindow* sub, const QString& title)
{
    QStyle* style = sub->style();
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.text = title;
    option.icon = sub->windowIcon();
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = int(sub->windowState());
    option.state |= QStyle::State_Active;
    option.titleBarState |= QStyle::State_Active;
    // The bar measured at a width of its own: what it keeps for the icon and
    // the buttons does not depend on it.
    constexpr int probe = 2000;
    option.rect = QRect(0, 0, probe, style->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
    const QRect label = style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, sub);
    const QMargins frame = sub->contentsMargins();
    const int text = titleTextWidth(boldTitleFont(sub, "QMdiSubWindowTitleBar"), title);
    return text + (probe - label.width()) + frame.left() + frame.right() + kSlack;
}

int topLevelTitleWidth(const QWidget* window, const QString& title)
{
    const int bar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const int text = titleTextWidth(boldTitleFont(window, "QWorkspaceTitleBar"), title);
    // The icon and three buttons, each about a bar's height square.
    return text + 4 * bar + 2 * kSlack;
}

class TitleKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(object);
        if (!w)
            return false;
        // A top-level window that sizes itself when shown (a message box
        // fixes its size from its text) is widened again after it did.
        if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::Show
            || (event->type() == QEvent::Resize && w->isWindow()))
            AfxWidenForTitle(w);
        return false;
    }
};

} // namespace

int AfxTitleWidth(const QWidget* window, const QString& title)
{
    if (!window || title.isEmpty())
        return 0;
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(window))
        return subWindowTitleWidth(sub, title);
    return topLevelTitleWidth(window, title);
}

void AfxWidenForTitle(QWidget* window)
{
    if (!window)
        return;
    const int need = AfxTitleWidth(window, window->windowTitle());
    if (need <= 0)
        return;
    const bool fixed = window->minimumWidth() == window->maximumWidth();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window)) {
        if (sub->minimumWidth() < need)
            sub->setMinimumWidth(need);
    } else if (fixed && window->width() < need) {
        window->setFixedWidth(need);
        return;
    } else if (window->minimumWidth() < need && window->maximumWidth() >= need) {
        window->setMinimumWidth(need);
    }
    if (window->width() < need)
        window->resize(need, window->height());
}

void AfxKeepTitleWhole(QWidget* window)
{
    if (!window)
        return;
    static QPointer<TitleKeeper> keeper;
    if (!keeper)
        keeper = new TitleKeeper(qApp);
    window->installEventFilter(keeper);
    AfxWidenForTitle(window);
}
