// Every report of every workplace's menu on paper, on the demo data: the
// walk opens each menu item; a page that opens in the report window, and the
// page a print form builds when its OK is pressed with what it proposes, is
// saved to PDF through the window's own action and read back with poppler.
// Nothing may lie outside the sheet, every number, date and code of the page
// is whole on one line, and no word is split; a failure names the workplace,
// the menu item, the page and the value. With VORNAL_PAPER_KEEP naming a
// folder, the PDFs are left there to be looked at.
#include "CCellwork.h"
#include "CReportView.h"
#include "CVR_MainFrame.h"
#include "GuiDriver.h"
#include "MenuCommands.h"
#include "PaperCheck.h"
#include "ReportPage.h"
#include "ShellProgram.h"
#include "appcore.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using shelltest::CancelEverything;
using shelltest::MenuCommand;
using shelltest::ShellProgram;

constexpr UINT kCloseAll = 20007;

std::vector<appcore::ReportPage*> ReportPages(CFrameWnd* frame)
{
    std::vector<appcore::ReportPage*> pages;
    for (auto* page : frame->GetQWidget()->findChildren<appcore::ReportPage*>())
        pages.push_back(page);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* page = qobject_cast<appcore::ReportPage*>(top); page && page->isVisible())
            pages.push_back(page);
    return pages;
}

// A form that only chooses what a page shows: its class is one of the print
// forms' and its OK builds the page, never a save.
bool IsPrintForm(CView* view)
{
    if (!view || dynamic_cast<CReportView*>(view) || !view->GetDlgItem(IDOK))
        return false;
    const QString name = QString::fromLatin1(view->GetRuntimeClass()->m_lpszClassName);
    static const QRegularExpression print(QStringLiteral("^C(Prn|Print|Select|Svod|Otchet|Report|Rep)"));
    return print.match(name).hasMatch();
}

// Every row of the form's lists ticked (the employees, the accounts a page
// is made for), so that OK builds the page for all of the demo's rows.
void TickEveryRow(CView* view)
{
    for (QWidget* widget : view->GetQWidget()->findChildren<QWidget*>())
        if (auto* grid = dynamic_cast<CCellwork*>(CWnd::FromQWidget(widget)))
            grid->SetBCheckAll(1);
}

QString KeptPdf(const QString& workplace, const QString& caption, int n)
{
    const QString folder = qEnvironmentVariable("VORNAL_PAPER_KEEP");
    if (folder.isEmpty())
        return QString();
    QDir().mkpath(folder);
    QString name = workplace + QString(caption).remove(QLatin1Char('&')) + QString::number(n);
    name.replace(QRegularExpression(QStringLiteral("[/\\s\\.\"]+")), QStringLiteral("_"));
    return folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
}

// Pages still excused from the check, by workplace and menu item, with what
// is wrong with them on paper; each leaves the list once it is mended.
struct Excused {
    const char* workplace;
    const char* command;
    const char* why;
};
const Excused kExcused[] = {
    {"ЛЕДМАРК", "/&Бюджетные обязательства/&Плановые ЛБО по месяцам",
     "twelve months of limits side by side need a third of a landscape sheet: to be laid out anew, a quarter a sheet"},
    {"ПАЙМАР", "/&Отчеты/Печать/Как это было",
     "a cell's lines parted by a sheet's end: the line above the cut is drawn again, hidden, over the next sheet's top"},
};

const char* ExcuseOf(const QString& workplace, const QString& command)
{
    for (const Excused& e : kExcused)
        if (workplace == QString::fromUtf8(e.workplace) && command == QString::fromUtf8(e.command))
            return e.why;
    return nullptr;
}

class PaperWalkTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(ShellProgram::Prepare()); }
    ShellProgram program;
};

TEST_P(PaperWalkTest, EveryReportIsWholeOnPaper)
{
    const QString workplace = QString::fromUtf8(GetParam());
    {
        CancelEverything none;
        ASSERT_TRUE(program.Start(ShellProgram::LoginArguments("1", "123", GetDataArchive()->FindArm(GetParam()))));
    }
    CVR_MainFrame* frame = program.Frame();
    ASSERT_NE(frame, nullptr);
    const std::vector<MenuCommand> commands = shelltest::ShownWorkplaceCommands(frame);
    int pages = 0;
    for (const MenuCommand& command : commands) {
        // The monthly accrual run writes the month; it is no page.
        if (command.caption == QStringLiteral("/&Расчет/Расчет оплат и удержаний"))
            continue;
        {
            CancelEverything modal;
            frame->SendMessage(WM_COMMAND, command.id);
            afxtest::deliverPosted();
            CMDIChildWnd* child = frame->MDIGetActive();
            CView* view = child ? child->GetActiveView() : nullptr;
            if (ReportPages(frame).empty() && IsPrintForm(view)) {
                TickEveryRow(view);
                afxtest::click(view, IDOK);
                afxtest::deliverPosted();
            }
        }
        int n = 0;
        for (appcore::ReportPage* page : ReportPages(frame)) {
            ++pages;
            const afxtest::PaperReading paper =
                afxtest::SaveAndReadPaper(page, KeptPdf(workplace, command.caption, n++));
            if (const char* why = ExcuseOf(workplace, command.caption)) {
                std::printf("excused: %s %s (%s), %d faults\n", GetParam(), command.caption.toUtf8().constData(), why,
                            int(paper.faults.size()));
                continue;
            }
            EXPECT_TRUE(paper.faults.isEmpty())
                << workplace.toStdString() << " " << command.caption.toStdString() << ", page \""
                << page->Title().toStdString() << "\" on paper:\n"
                << paper.faults.join(QLatin1Char('\n')).toStdString();
        }
        CancelEverything modal;
        frame->SendMessage(WM_COMMAND, kCloseAll);
        afxtest::deliverPosted();
        afxtest::flushDeletes();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<appcore::ReportPage*>(top))
                top->close();
        afxtest::flushDeletes();
    }
    std::printf("%s: %d menu commands, %d pages on paper\n", GetParam(), int(commands.size()), pages);
}

INSTANTIATE_TEST_SUITE_P(Workplaces, PaperWalkTest,
                         ::testing::Values("ЛЕДМАРК", "ПАЙМАР", "ПЕРСО", "ВЕНЗОЛ", "СТОВАН"));

} // namespace
