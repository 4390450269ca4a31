// A window is wide enough for its title: a form's frame narrowed below its
// title's width, a message box of a short question under a long title, and a
// dialog of a small template whose title is set when it opens all show their
// titles whole.
#include "FrameTestKit.h"
#include "GuiDriver.h"
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <gtest/gtest.h>

using namespace frametest;

namespace {

const QString kLong = QStringLiteral("Закрытие 500-х счетов на конец года по всем источникам");

QFont boldFont(const char* className)
{
    QFont font = QApplication::font(className);
    font.setBold(true);
    return font;
}

// What the frame's title bar shows of its title at its present width, as
// the MDI area's style elides it.
QString shownSubWindowTitle(QMdiSubWindow* sub)
{
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.text = sub->windowTitle();
    option.icon = sub->windowIcon();
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = int(sub->windowState());
    const int border = sub->contentsMargins().left();
    option.rect = QRect(border, border, sub->width() - 2 * border,
                        sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
    const QRect label = sub->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, sub);
    return QFontMetrics(boldFont("QMdiSubWindowTitleBar")).elidedText(option.text, Qt::ElideRight, label.width());
}

// A top-level window leaves its title, in the bold title font, the room of an
// icon and two buttons of the title bar's height at the least.
void ExpectRoomForTitle(QWidget* window)
{
    const int bar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const int text = QFontMetrics(boldFont("QWorkspaceTitleBar")).horizontalAdvance(window->windowTitle());
    EXPECT_GE(window->width(), text + 3 * bar) << window->windowTitle().toStdString();
}

class LookAtTheBox : public AfxModalDriver {
public:
    LookAtTheBox() : m_previous(AfxGetModalDriver()) { AfxSetModalDriver(this); }
    ~LookAtTheBox() override { AfxSetModalDriver(m_previous); }
    void run(AfxModalRequest& req) override
    {
        ASSERT_NE(req.widget, nullptr);
        ++shown;
        ExpectRoomForTitle(req.widget);
        req.widget->reject();
    }
    void leftOpen(AfxModalRequest&) override {}
    int shown = 0;

private:
    AfxModalDriver* m_previous;
};

} // namespace

TEST(TitleFitTest, AFramesTitleIsShownWholeWhenTheFrameIsNarrowed)
{
    Program p;
    auto* child = dynamic_cast<CMDIChildWnd*>(firstView(p.open())->GetParentFrame());
    ASSERT_NE(child, nullptr);
    auto* sub = dynamic_cast<QMdiSubWindow*>(child->GetQWidget());
    ASSERT_NE(sub, nullptr);
    for (const QString& title : {QStringLiteral("Бухгалтерия"), kLong}) {
        SCOPED_TRACE(title.toStdString());
        child->SetWindowText(CString(title));
        child->MoveWindow(0, 0, 120, 200);
        afxtest::deliverPosted();
        EXPECT_EQ(shownSubWindowTitle(sub), title);
    }
}

TEST(TitleFitTest, BoxesAndDialogsAreWideEnoughForTheirTitles)
{
    Program p;
    {
        LookAtTheBox look;
        AfxMessageBoxFor(nullptr, "Да?", kLong.toUtf8().constData(), MB_YESNO);
        AfxMessageBoxFor(nullptr, "Готово.", "Перекинуть 5 проводку", MB_OK);
        EXPECT_EQ(look.shown, 2);
    }
    CDialog dialog(IDD_SHARED, p.frame);
    ASSERT_TRUE(dialog.Create(IDD_SHARED, p.frame));
    dialog.SetWindowText(CString(kLong));
    ExpectRoomForTitle(dialog.GetQWidget());
    dialog.DestroyWindow();
}

// The width a title asks follows the font it is drawn in: dialogs of one
// title opened in turn under the program's font and under one twice its size
// each grow to the title in the font of their time.
TEST(TitleFitTest, OneTitleAsksTheWidthOfTheFontItIsDrawnIn)
{
    Program p;
    const QFont usual = QApplication::font();
    int widths[2] = {0, 0};
    for (const int scale : {1, 2, 1, 2}) {
        SCOPED_TRACE(scale);
        QFont font = usual;
        font.setPointSizeF(usual.pointSizeF() * scale);
        QApplication::setFont(font);
        CDialog dialog(IDD_SHARED, p.frame);
        ASSERT_TRUE(dialog.Create(IDD_SHARED, p.frame));
        dialog.SetWindowText(CString(kLong));
        ExpectRoomForTitle(dialog.GetQWidget());
        widths[scale - 1] = dialog.GetQWidget()->width();
        dialog.DestroyWindow();
    }
    QApplication::setFont(usual);
    EXPECT_GT(widths[1], widths[0]);
}
