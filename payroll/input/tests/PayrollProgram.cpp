/*
 * Sets up the payroll test program: three test forms are registered as document templates, and two
 * of them can record bare commands instead of running them. SetUp sets the global working month to
 * today's month, after keeping the earlier value for TearDown to restore. It sets the period
 * dates, clears the script and database-report recorders, starts the program, initialises three
 * modules and adds the templates. The SQL helpers pass each statement through ForTestServer before
 * it runs. RunTheMonth and RowsTakeThePlaceOfThoseShown return assertion results for the tests to
 * check.
 */
#include "PayrollProgram.h"

#include "AccrualRun.h"
#include "CPaymar.h"
#include "personnel/CPerso.h"
#include "tariffication/CVenz.h"
#include "ModuleCalls.h"
#include "ndbcore.h"
#include "WidthChanges.h"
#include "res/PayrollTestsResource.h"

#include <FreshDatabase.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDate>
#include <QScrollBar>

#include <thread>

namespace paytest {

// Dynamic creation lets the document templates added in SetUp build each view from its runtime
// class.
IMPLEMENT_DYNCREATE(CPayBaseForm, npaymar::CMyFormView1)
CPayBaseForm::CPayBaseForm() : CMyFormView1(IDD_PAY_BASE_FORM) {}

IMPLEMENT_DYNCREATE(CPayEkrForm, npaymar::CMyFormView1)
CPayEkrForm::CPayEkrForm() : CMyFormView1(IDD_PAY_EKR_FORM) {}

namespace {

// Only the commands sent without a control (a control's notifications pass).
BOOL Recorded(std::vector<int>* commands, WPARAM wParam, LPARAM lParam)
{
    // A command sent without a control has a zero handle and a zero notification code. Anything
    // else, or no vector set, is left to the base handler.
    if (!commands || lParam != 0 || HIWORD(wParam) != 0)
        return FALSE;
    // Returning TRUE marks the command as handled, so the base form never runs a recorded command.
    commands->push_back(LOWORD(wParam));
    return TRUE;
}

} // namespace

BOOL CPayBaseForm::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The || stops at the first TRUE, so the base handler runs only for commands that were not
    // recorded.
    return Recorded(commands, wParam, lParam) || CMyFormView1::OnCommand(wParam, lParam);
}

BOOL CPayEkrForm::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return Recorded(commands, wParam, lParam) || CMyFormView1::OnCommand(wParam, lParam);
}

IMPLEMENT_DYNCREATE(CPayBareForm, npaymar::CMyFormView1)
CPayBareForm::CPayBareForm() : CMyFormView1(IDD_PAY_BARE_FORM) {}

void PayrollProgram::SetUp()
{
    // An ASSERT ends SetUp at once, so nothing below runs against a database that failed to set
    // up.
    ASSERT_TRUE(vornal::testing::UseFreshDatabase());
    m_year = g_lYear;
    m_month = g_lMonth;
    const QDate today = QDate::currentDate();
    g_lYear = today.year();
    g_lMonth = today.month();
    // The period dates are derived from g_lYear and g_lMonth, so they must follow the assignments
    // above.
    SetDPV1(GetOtpD1(g_lYear, g_lMonth));
    SetDPV2(GetOtpD2(g_lYear, g_lMonth));
    scripts.Clear();
    dbReports.clear(0);
    StartProgram();
    // Each Init is expected to return 1; a failure is reported, but setup goes on.
    EXPECT_EQ(nvenzol::CVenz::Init(), 1);
    EXPECT_EQ(nperso::CPerso::Init(), 1);
    EXPECT_EQ(npaymar::CPaymar::Init(), 1);
    const struct {
        UINT id;
        CRuntimeClass* view;
    } forms[] = {
        {IDD_PAY_BASE_FORM, RUNTIME_CLASS(CPayBaseForm)},
        {IDD_PAY_EKR_FORM, RUNTIME_CLASS(CPayEkrForm)},
        {IDD_PAY_BARE_FORM, RUNTIME_CLASS(CPayBareForm)},
    };
    // There is one template per test form, pairing its dialog resource with its view class, so the
    // forms can be opened by runtime class.
    for (const auto& form : forms)
        app->AddDocTemplate(
            new CMultiDocTemplate(form.id, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), form.view));
}

void PayrollProgram::TearDown()
{
    // The program is stopped first, then the module calls are cleared and the month saved by SetUp
    // is restored.
    StopProgram();
    appcore::ClearModuleCalls();
    g_lYear = m_year;
    g_lMonth = m_month;
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(scripts.errors.empty()) << scripts.errors.front();
}

void PayrollProgram::Run(const char* sql)
{
    // The statement is adapted to the test server before it runs; on failure, the adapted text is
    // shown.
    const CString text = vornal::testing::ForTestServer(CString(sql).ToQString());
    ASSERT_NE(ExecuteSql(text), 0) << text;
}

CString PayrollProgram::Text(const char* sql)
{
    return ExecuteString(CString(vornal::testing::ForTestServer(CString(sql).ToQString())));
}

long long PayrollProgram::Count(const char* sql)
{
    return ExecuteCount(CString(vornal::testing::ForTestServer(CString(sql).ToQString())));
}

void PayrollProgram::AddFortyEmployees(bool withPositions)
{
    CString people = "insert into tn (tn, f, i, o, prd, kat, nv, du) values ";
    CString positions = "insert into paymar_bux (tn, npp, osn, prd, dol, kat, kou, d1, d2, staj) values ";
    // The numbers run from kFortyFirst to kFortyFirst+39, that is 600 to 639. Only the first value
    // has no leading comma, so each insert forms one VALUES list.
    for (int tn = kFortyFirst; tn < kFortyFirst + 40; ++tn) {
        const char* comma = tn == kFortyFirst ? "" : ",";
        people += FormatText("%s(%d, 'Пчелкина', 'Ада', 'Ильинична', 9, 1, 1, NULL)", comma, tn);
        positions += FormatText("%s(%d, 1, 1, 9, 3, 1, 4, '2020-01-01', NULL, 0)", comma, tn);
    }
    // Rows left in the range by an earlier call are deleted first, so they are not inserted a
    // second time.
    RemoveFortyEmployees();
    Run(withPositions ? people + "\n" + positions : people);
}

void PayrollProgram::RemoveFortyEmployees()
{
    Run(FormatText("delete from paymar_bux where tn between %d and %d\ndelete from tn where tn between %d and %d",
                   kFortyFirst, kFortyFirst + 39, kFortyFirst, kFortyFirst + 39));
}

::testing::AssertionResult PayrollProgram::RunTheMonth(long year, long month)
{
    npaymar::AccrualRun run;
    run.year = year;
    run.month = month;
    // The run goes on a thread of its own and is joined at once, so this call waits for it to
    // finish.
    std::thread worker([&] { npaymar::RunAccrualOnThisThread(run); });
    worker.join();
    // The run's flags are read only after the join, when the worker has finished writing them.
    if (run.succeeded)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the run of " << month << "." << year << " did not write the month"
                                         << (run.refused ? " (another run was going on)" : "");
}

::testing::AssertionResult PayrollProgram::RowsTakeThePlaceOfThoseShown(CCellwork& grid,
                                                                         const std::function<void()>& change)
{
    // Pending events are processed so that the scroll bar shows the state of the grid's current
    // rows before it is checked.
    QCoreApplication::processEvents();
    auto* view = qobject_cast<QAbstractScrollArea*>(grid.GetQWidget());
    if (!view)
        return ::testing::AssertionFailure() << "the grid is no scroll area";
    const long rows = grid.GetNRows();
    if (!view->verticalScrollBar()->isVisible())
        return ::testing::AssertionFailure() << "the " << rows << " rows do not reach below the grid";
    int changes = 0;
    {
        // The width counter watches the viewport while change runs. Its count is taken right after
        // change returns, before the queued events are processed.
        afxtest::WidthChanges widths(view->viewport());
        change();
        changes = widths.changes;
        QCoreApplication::processEvents();
    }
    if (changes != 0)
        return ::testing::AssertionFailure() << "the scroll bar went and came: " << changes << " width changes";
    // The row count must match the count taken before the change, for example 45 before and 45
    // after, and the bar must still be shown.
    if (grid.GetNRows() != rows || !view->verticalScrollBar()->isVisible())
        return ::testing::AssertionFailure() << grid.GetNRows() << " rows of " << rows << " came";
    if (!grid.IsWindowEnabled())
        return ::testing::AssertionFailure() << "the grid stays closed to typing";
    return ::testing::AssertionSuccess();
}

} // namespace paytest
