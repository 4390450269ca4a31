// The print of the time sheets: the departments with marks in the range, the
// refusals, the call per ticked department, a failing call, the disabled
// print commands and a department's time sheet in the report window.
#include "CPrnTrvView.h"
#include "CReportView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "ReportPage.h"
#include "ScriptHooks.h"
#include "appcore.h"
#include "StaffProgram.h"
#include "ndbcore.h"
#include "../res/resource.h"

#include <QCoreApplication>

namespace {

using namespace nperso;

class PrnTrv : public stafftest::StaffProgram {
protected:
    CPrnTrvView* OpenPrint()
    {
        CHelpers::FN_OpenDocument0("PrnTrvView", 0, nullptr);
        return Active<CPrnTrvView>();
    }
    // Column 0 of each grid row, in grid order: the department ids offered for printing.
    static QStringList Departments(CPrnTrvView* view)
    {
        QStringList ids;
        for (long r = 0; r < view->m_grid.GetNRows(); ++r)
            ids << view->m_grid.GetCellValue(0, r).ToQString();
        return ids;
    }
    // Sets both dates from day.month.year text and pushes them into the controls, then sends the
    // end date's DTN_DATETIMECHANGE notification as the control itself would; the view refills its
    // list on that notification, not on the member change.
    static void SetRange(CPrnTrvView* view, const CString& d1, const CString& d2)
    {
        view->m_d1 = qwDMG(d1, 1);
        view->m_d2 = qwDMG(d2, 1);
        view->UpdateData(FALSE);
        NMHDR header{view->GetDlgItem(IDC_PRN_TRV_D2)->GetSafeHwnd(), IDC_PRN_TRV_D2, DTN_DATETIMECHANGE};
        view->SendMessage(WM_NOTIFY, IDC_PRN_TRV_D2, reinterpret_cast<LPARAM>(&header));
    }
    // Counts the rows whose check box is set.
    static long Ticked(CPrnTrvView* view)
    {
        long ticked = 0;
        for (long r = 0; r < view->m_grid.GetNRows(); ++r)
            ticked += view->m_grid.GetBCheck(r) ? 1 : 0;
        return ticked;
    }
    // Keeps only the recorded script calls starting with "prn_GetTRV(" (rfind at position 0 is a
    // prefix test) and appends " @" and the calling context, so one comparison checks both the
    // arguments and the form that made each call.
    std::vector<std::string> PrintCalls() const
    {
        std::vector<std::string> found;
        for (const auto& call : scripts.calls)
            if (call.call.rfind("prn_GetTRV(", 0) == 0)
                found.push_back(call.call + " @" + call.context);
        return found;
    }
};

TEST_F(PrnTrv, ListsTheDepartmentsWithMarksAndRefusesWhatCannotPrint)
{
    // A mark whose assignment is gone has no department and is not listed.
    Run("insert into perso_trv (tn, npp, d, t) values (99, 9, " + ChangeDateUS0(GetOtpD1(g_lYear, g_lMonth), 0) + ", '8.00')");
    auto* view = OpenPrint();
    ASSERT_NE(view, nullptr);
    // The start date defaults to the first day of the working month.
    EXPECT_EQ(DMGtoStr(view->m_d1), GetOtpD1(g_lYear, g_lMonth));
    EXPECT_EQ(Departments(view), QStringList({"1", "2", "3"}));
    // Column 1 holds the department's name from spr_prd.
    EXPECT_EQ(view->m_grid.GetCellValue(1, 0), Text("select name from spr_prd where id=1"));

    // All ticks each of the three rows and Clear unticks them.
    afxtest::click(view, IDC_PRN_TRV_ALL);
    EXPECT_EQ(Ticked(view), 3);
    afxtest::click(view, IDC_PRN_TRV_CLEAR);
    EXPECT_EQ(Ticked(view), 0);

    afxtest::InteractionScript script;
    // Row 1 is ticked before the dates change to show that the change clears ticks.
    view->m_grid.SetBCheck(1, 1);
    // The 10th of January to the 9th of January of this year: the end before the start.
    SetRange(view, ThisYear("10.01"), ThisYear("09.01"));
    EXPECT_EQ(Ticked(view), 0) << "a date change refills and clears the ticks";
    // A ticked row makes the date order, not a missing department, the reason for the refusal.
    view->m_grid.SetBCheck(0, 1);
    script.message("Дата начала должна предшествовать дате окончания", IDOK);
    afxtest::click(view, IDOK);
    script.verify();
    EXPECT_TRUE(PrintCalls().empty());

    // A range without marks: an empty list, and OK asks for a department.
    SetRange(view, "01.01.2000", "01.01.2000");
    // No department has marks on that day, so the list is empty.
    EXPECT_EQ(view->m_grid.GetNRows(), 0);
    script.message("Выберите подразделение", IDOK);
    afxtest::click(view, IDOK);
    script.verify();

    // The framework's print commands are disabled; OK prints.
    for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW}) {
        // CTestCmdUI runs the view's update handler for one command id; each of the three print
        // commands must come back disabled.
        CTestCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(view, FALSE);
        EXPECT_FALSE(ui.m_bEnabled) << id;
    }
    // Removes the mark without a department inserted at the start.
    Run("delete from perso_trv where tn=99");
}

TEST_F(PrnTrv, EachTickedDepartmentPrintsInTurnAndAFailureNamesIt)
{
    // The page goes to the report window, as in the program.
    struct ShownInTheReportWindow {
        // Keeps the existing report hook; the constructor installs one that shows the page in a
        // message window, and the destructor puts the old one back even when an assertion fails.
        decltype(appcore::ScriptHooks::showReport) saved = appcore::GetScriptHooks().showReport;
        ShownInTheReportWindow()
        {
            appcore::GetScriptHooks().showReport = [](const std::string& html, const std::string& title) {
                CHelpers::DisplayMessage(html.c_str(), title.c_str(), 0, 9, "#f5f5FF", -1, -1);
            };
        }
        ~ShownInTheReportWindow() { appcore::GetScriptHooks().showReport = saved; }
    } hook;
    auto* view = OpenPrint();
    ASSERT_NE(view, nullptr);
    const CString first = GetOtpD1(g_lYear, g_lMonth);
    SetRange(view, first, first);  // equal days are accepted
    ASSERT_FALSE(Departments(view).isEmpty());
    SetRange(view, first, GetOtpD2(g_lYear, g_lMonth));
    // Rows 0 and 2 are ticked, so departments 1 and 3 must print and department 2 must not.
    view->m_grid.SetBCheck(0, 1);
    view->m_grid.SetBCheck(2, 1);
    // Clears earlier calls so only this print's calls are compared.
    scripts.calls.clear();
    afxtest::click(view, IDOK);
    Settle();
    // Both dates quoted as the script's string arguments, e.g. prn_GetTRV("first","last",1) with
    // the working month's bounds.
    const std::string range = "\"" + first.ToStdString() + "\",\"" + GetOtpD2(g_lYear, g_lMonth).ToStdString() + "\"";
    // Exactly two calls, one per ticked department in grid order, each from Form.PrnTrvView.
    EXPECT_EQ(PrintCalls(), (std::vector<std::string>{"prn_GetTRV(" + range + ",1) @Form.PrnTrvView",
                                                       "prn_GetTRV(" + range + ",3) @Form.PrnTrvView"}));
    // The start date is kept in the profile under perso_prn_trv_1.
    EXPECT_EQ(AfxGetApp()->GetProfileString("constants", "perso_prn_trv_1", ""), first);

    // The report window active afterwards holds the last page printed, department 3's.
    auto* report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    const QString html = report->GetPage()->Html();
    EXPECT_TRUE(html.contains("ТАБЕЛЬ"));
    EXPECT_TRUE(html.contains("Условные обозначения")) << "department 3 has sick-leave and holiday codes";
    report->GetParentFrame()->GetQWidget()->resize(1500, 900);
    QCoreApplication::processEvents();
    const QImage picture = afxtest::grab(report->GetParentFrame());
    EXPECT_GT(afxtest::distinctColours(picture), 5);
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/time_sheet.png"));

    // A department the script cannot print stops the printing and is named.
    Run("update perso_tn_nip set prd=0 where tn=2 and npp=1");
    auto* again = OpenPrint();
    ASSERT_NE(again, nullptr);
    again->FillPrdGrid();
    ASSERT_EQ(Departments(again).value(0), QString("0"));
    afxtest::click(again, IDC_PRN_TRV_ALL);
    scripts.calls.clear();
    afxtest::InteractionScript script;
    // The failure names the department by id with an empty name.
    script.message("Табель подразделения 0 «» не напечатан", IDOK);
    afxtest::click(again, IDOK);
    script.verify();
    // One call only: the first failure stops the remaining departments.
    EXPECT_EQ(PrintCalls().size(), 1u) << "nothing after the failure";
    // Removes the expected script error so TearDown's check for errors passes; the next line
    // restores the assignment.
    scripts.Clear();
    Run("update perso_tn_nip set prd=3 where tn=2 and npp=1");
}

// A department's page: each day's mark as stored with blanks around it
// dropped (none stored is an empty cell), the days and hours worked of each
// row, and the codes used named below the table.
TEST_F(PrnTrv, ThePageShowsEachDaysMarkAndTheDaysAndHoursWorked)
{
    // Removes the test's marks, assignments and departments, child rows first; called before the
    // test, in case an earlier run left them, and at its end.
    const auto clear = [this] {
        Run("delete from perso_trv where tn=2 and npp in (7, 8)");
        Run("delete from perso_tn_nip where tn=2 and npp in (7, 8)");
        Run("delete from spr_prd where id in (77, 78)");
    };
    clear();
    Run("insert into spr_prd (id, name) values (77, 'Отдел табеля')");
    Run("insert into perso_tn_nip (tn, npp, prd, d1) values (2, 7, 77, '2000-01-01'), (2, 8, 77, '2000-01-01')");
    // Marks as other programs may store them: a number with blanks around it, a code with a
    // trailing blank and a null.
    Run("insert into perso_trv (tn, npp, d, t) values (2, 7, '2025-03-03', '8.00'), (2, 7, '2025-03-04', ' 4.50 '), "
        "(2, 7, '2025-03-05', 'б'), (2, 8, '2025-03-03', null), (2, 8, '2025-03-04', 'б ')");
    // Keeps the page's HTML in place of showing it, restoring the previous hook on destruction.
    struct Captured {
        decltype(appcore::ScriptHooks::showReport) saved = appcore::GetScriptHooks().showReport;
        std::string page;
        Captured()
        {
            appcore::GetScriptHooks().showReport = [this](const std::string& html, const std::string&) { page = html; };
        }
        ~Captured() { appcore::GetScriptHooks().showReport = saved; }
    } shown;
    CString result;
    EXPECT_TRUE(CHelpers::EXEC_GetFunctionValue("prn_GetTRV(\"03.03.2025\",\"05.03.2025\",77)", result, "Form.PrnTrvView"));
    // The function returns "1" when the page was produced.
    EXPECT_EQ(result, CString("1"));
    const QString html = QString::fromStdString(shown.page);
    // Number 7's row: "8.00" shows as 8, " 4.50 " as 4.5, б as it is; two days with numbers, 8 +
    // 4.5 = 12.50 hours.
    EXPECT_TRUE(html.contains("<td align=center>8</td><td align=center>4.5</td><td align=center>б</td>"
                              "<td align=right>2</td><td align=right>12.50</td>"))
        << shown.page;
    // Number 8's row: null is an empty cell, "б " shows as б, the 5th has no mark; no numeric day,
    // so 0 days and 0.00 hours.
    EXPECT_TRUE(html.contains("<td align=center></td><td align=center>б</td><td align=center></td>"
                              "<td align=right>0</td><td align=right>0.00</td>"))
        << shown.page;
    // The only code used, б, is named with its meaning below the table.
    EXPECT_TRUE(html.contains("Условные обозначения: б — Болезнь</p>"));

    // A department with no one assigned in the range prints its name over an
    // empty table; one that is not there is an error naming it.
    Run("insert into spr_prd (id, name) values (78, 'Отдел без штата')");
    // Cleared between calls so each check sees only its own page.
    shown.page.clear();
    EXPECT_TRUE(CHelpers::EXEC_GetFunctionValue("prn_GetTRV(\"03.03.2025\",\"05.03.2025\",78)", result, "Form.PrnTrvView"));
    EXPECT_EQ(result, CString("1"));
    const QString empty = QString::fromStdString(shown.page);
    EXPECT_TRUE(empty.contains("<p align=center>Отдел без штата за период с 03.03.2025 по 05.03.2025</p>")) << shown.page;
    // The header row is followed directly by the table's end: no rows of employees.
    EXPECT_TRUE(empty.contains("<th>часов</th></tr></table>")) << shown.page;
    shown.page.clear();
    // Department 79 does not exist: the call fails, no page is shown and one script error names
    // it.
    EXPECT_FALSE(CHelpers::EXEC_GetFunctionValue("prn_GetTRV(\"03.03.2025\",\"05.03.2025\",79)", result, "Form.PrnTrvView"));
    EXPECT_TRUE(shown.page.empty());
    ASSERT_EQ(scripts.errors.size(), 1u);
    EXPECT_NE(scripts.errors.front().find("prn_GetTRV: нет подразделения 79"), std::string::npos) << scripts.errors.front();
    // The expected error is cleared so TearDown's check passes, then the test's rows are removed.
    scripts.Clear();
    clear();
}

} // namespace
