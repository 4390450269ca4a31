// Every form of every workplace's menu, opened as the bookkeeper opens it: it
// opens without a database error, under a caption of its own (never the
// template's document name with a number), asking nothing, with its
// workplace's icon. What a form would ask is cancelled and named in the failure.
#include "CVR_MainFrame.h"
#include "CVR_MenuItem.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "MenuCommands.h"
#include "ShellProgram.h"
#include "ShellTestKit.h"
#include "appcore.h"

#include <QDir>
#include <QIcon>
#include <QRegularExpression>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using shelltest::ShellProgram;

using shelltest::CancelEverything;
using shelltest::MenuCommand;

// Where a form takes its menu item's caption (adding at most what it shows,
// as a year): every workplace but the ledger's, whose document forms are named
// by their documents ("Банковская выписка (поступление)" under "Банк" →
// "Поступление") and the official forms by their numbers; the payroll's
// reports open selection forms named by what they select.
bool TakesMenuCaption(const QString& workplace, const MenuCommand& command)
{
    return workplace != QStringLiteral("ЛЕДМАРК") && !command.caption.startsWith(QStringLiteral("/&Отчеты/"));
}

// The default title a template gives a new document: its document name and a number.
bool IsNumberedDocumentName(CDocument* document, const QString& title)
{
    CString name;
    if (!document || !document->GetDocTemplate() ||
        !document->GetDocTemplate()->GetDocString(name, CDocTemplate::docName) || name.IsEmpty())
        return false;
    const QString n = name.ToQString();
    if (!title.startsWith(n) || title.size() == n.size())
        return false;
    for (int i = n.size(); i < title.size(); ++i)
        if (!title[i].isDigit())
            return false;
    return true;
}

// A form opens at a size that shows it whole, unless it is larger than the
// work area (then its frame takes the whole area).
void ExpectWholeFormShown(CMDIFrameWnd* frame, CMDIChildWnd* child)
{
    auto* view = dynamic_cast<CScrollView*>(child->GetActiveView());
    if (!view || child->IsZoomed())
        return;
    const CSize form = view->GetTotalSize();
    CRect client, outer, area;
    child->GetClientRect(&client);
    child->GetWindowRect(&outer);
    CWnd::FromHandle(frame->m_hWndMDIClient)->GetClientRect(&area);
    EXPECT_TRUE(client.Width() >= form.cx || outer.Width() >= area.Width())
        << "form " << form.cx << " wide in a frame of " << client.Width();
    EXPECT_TRUE(client.Height() >= form.cy || outer.Height() >= area.Height())
        << "form " << form.cy << " high in a frame of " << client.Height();
}

// With VORNAL_FORM_SHOTS naming a folder, the walk leaves there a picture of
// each form at the size it opens at, to be looked at as the user sees it (run
// on a real display: tools/xvfb-run with QT_QPA_PLATFORM=xcb).
void KeepPicture(CMDIChildWnd* child, const QString& workplace, const QString& caption)
{
    const QString folder = qEnvironmentVariable("VORNAL_FORM_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QString name = workplace + caption;
    name.replace(QRegularExpression(QStringLiteral("[/&\\s\\.]+")), QStringLiteral("_"));
    EXPECT_TRUE(afxtest::grab(child).save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

constexpr UINT kCloseAll = 20007;

class MenuWalkTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(ShellProgram::Prepare()); }
    ShellProgram program;
};

TEST_P(MenuWalkTest, EveryFormOpensUnderItsOwnCaption)
{
    {
        afxtest::InteractionScript none;
        ASSERT_TRUE(program.Start(ShellProgram::LoginArguments("1", "123", GetDataArchive()->FindArm(GetParam()))));
    }
    CVR_MainFrame* frame = program.Frame();
    ASSERT_NE(frame, nullptr);
    const std::vector<MenuCommand> commands = shelltest::ShownWorkplaceCommands(frame);
    for (const MenuCommand& command : commands) {
        SCOPED_TRACE(command.caption.toStdString());
        const bool accrualRun = command.caption == QStringLiteral("/&Расчет/Расчет оплат и удержаний");
        {
            CancelEverything modal;
            frame->SendMessage(WM_COMMAND, command.id);
            afxtest::deliverPosted();
            // The monthly accrual run shows its window by design; the walk cancels it.
            if (accrualRun)
                EXPECT_TRUE(!modal.shown.isEmpty() && modal.shown.front() == QStringLiteral("Расчет оплат и удержаний 395"))
                    << modal.shown.join(" // ").toStdString();
            else
                EXPECT_TRUE(modal.shown.isEmpty()) << "shown on opening: " << modal.shown.join(" // ").toStdString();
        }
        if (CMDIChildWnd* child = frame->MDIGetActive()) {
            CString title;
            child->GetWindowText(title);
            EXPECT_FALSE(IsNumberedDocumentName(child->GetActiveDocument(), title.ToQString()))
                << "caption " << title.ToQString().toStdString();
            // The run works on a thread of its own from the moment its window
            // opens, and a run that has written its month closes the window
            // itself before the walk comes to cancel it (a loaded machine
            // lets it): its report of negative nets then follows, as after
            // every run that writes.
            const bool runsReport = accrualRun && title.ToQString() == QStringLiteral("Минусы");
            if (TakesMenuCaption(QString::fromUtf8(GetParam()), command) && !runsReport)
                EXPECT_TRUE(title.ToQString().startsWith(command.item))
                    << "the form takes its menu item's caption: " << title.ToQString().toStdString();
            ExpectWholeFormShown(frame, child);
            KeepPicture(child, QString::fromUtf8(GetParam()), command.caption);
            // No form of the modules has an icon of its own: each shows its
            // workplace's, never another workplace's of the same number.
            EXPECT_EQ(child->GetQWidget()->windowIcon().pixmap(16).toImage(),
                      frame->GetQWidget()->windowIcon().pixmap(16).toImage())
                << "the workplace's icon";
        }
        CancelEverything modal;
        frame->SendMessage(WM_COMMAND, kCloseAll);
        afxtest::deliverPosted();
        afxtest::flushDeletes();
        EXPECT_EQ(frame->MDIGetActive(), nullptr) << "left open";
    }
}

INSTANTIATE_TEST_SUITE_P(Workplaces, MenuWalkTest,
                         ::testing::Values("ЛЕДМАРК", "ПАЙМАР", "ПЕРСО", "ВЕНЗОЛ", "СТОВАН"));

} // namespace
