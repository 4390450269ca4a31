// The payroll's report selection forms: the months of the year, the months
// and their pay sheets, the departments and their categories; the conditions
// and lists they hand a report (ticked keys only, as whole numbers, in row
// order); the refusals when nothing is ticked; the report's commands; an
// error of a report reported with the form left open; the fixed titles.
#include "CSelectMonthNV.h"
#include "CSelectPrdKatView.h"
#include "CSelectYearView.h"
#include "CheckLists.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "PayrollProgram.h"
#include "ReportFormKit.h"
#include "SelectionFrames.h"
#include "ndbcore.h"
#include "../res/resource.h"

#include <QCoreApplication>
#include <QImage>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace {

using namespace npaymar;

// A report that records its calls, or throws once when asked to.
struct Recorder {
    // Each call appends the flag the form passed, so a test compares the whole sequence: OK then
    // direct print gives {0, 1}, two runs in that order.
    std::vector<int> calls;
    // While set, every call still records its flag and then throws, so a failed run is counted
    // too; the error test expects the form to show the exception text in a message box.
    bool fail = false;
    void Report(int direct)
    {
        calls.push_back(direct);
        if (fail)
            throw std::runtime_error("нет связи с принтером");
    }
};

// The year form with BuildReport swapped for the recorder, so the tests see only whether the form
// ran its report and with which flag, never a real report.
class CTestYearView : public CSelectYearView {
    // The dynamic-creation macros let RUNTIME_CLASS(CTestYearView) build this view from the
    // document template registered in SetUp.
    DECLARE_DYNCREATE(CTestYearView)
public:
    CTestYearView() : CSelectYearView(IDR_SELECT_YEAR) {}
    void BuildReport(int direct) override { recorder.Report(direct); }
    // Public so a test can read calls and set fail on the view it opened.
    Recorder recorder;
};
IMPLEMENT_DYNCREATE(CTestYearView, CSelectYearView)

class CTestMonthNV : public CSelectMonthNV {
    DECLARE_DYNCREATE(CTestMonthNV)
public:
    CTestMonthNV() : CSelectMonthNV(IDD_SELECT_MONTH_NV) {}
    // Same override as the year form: the month-and-sheet form's report becomes a recorded flag.
    void BuildReport(int direct) override { recorder.Report(direct); }
    Recorder recorder;
};
IMPLEMENT_DYNCREATE(CTestMonthNV, CSelectMonthNV)

class CTestPrdKatView : public CSelectPrdKatView {
    DECLARE_DYNCREATE(CTestPrdKatView)
public:
    CTestPrdKatView() : CSelectPrdKatView(IDD_SELECT_PRD_KAT) {}
    // Same override for the department-and-category form.
    void BuildReport(int direct) override { recorder.Report(direct); }
    Recorder recorder;
};
IMPLEMENT_DYNCREATE(CTestPrdKatView, CSelectPrdKatView)

using paytest::Column;
using paytest::Tick;

// Each test starts from PayrollProgram's setup, this year's seeded months, sheets and funds, and
// the three test forms registered as document templates.
class ReportFrames : public paytest::PayrollProgram {
protected:
    void SetUp() override
    {
        // The base setup runs first, before the seeding and template registration below use Run
        // and app.
        PayrollProgram::SetUp();
        // Months 1 to 3 computed; month 1 on sheet 1, month 3 on sheets 2 and
        // 3. The working month's funds: departments 1 and 2 with sums,
        // department 3 only with a zero sum, department 4 only in another month.
        const int y = int(g_lYear), m = int(g_lMonth), other = m == 1 ? 2 : m - 1;
        // The 21 %d take eleven copies of y, then four (y, m) pairs and one (y, other). Sheets are
        // nv: month 1 has sheet 1, month 2 sheet 5, month 3 sheets 2 and 3, which is why "select
        // all" later shows 1,2,3,5. other is the previous month, or 2 when the working month is 1
        // (m=1 gives 2, m=5 gives 4), so department 4's fund never falls in the working month.
        Run(FormatText("delete from paymar_m where g=%d\n"
                       "delete from paymar_nuz where g=%d\n"
                       "delete from paymar_kty1 where g=%d\n"
                       "insert into paymar_m (g,ms,tn,kat,prd) values (%d,1,1,1,1),(%d,2,1,1,1),(%d,3,1,1,1),"
                       "(%d,3,2,2,2)\n"
                       "insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) values (%d,1,1,1,1,1,100),(%d,3,1,1,2,1,200),"
                       "(%d,3,2,1,3,1,300),(%d,2,1,1,5,1,10)\n"
                       "insert into paymar_kty1 (prd,kat,g,ms,nv,kou,s) values (1,1,%d,%d,1,27,100),"
                       "(2,2,%d,%d,1,27,50),(2,1,%d,%d,1,27,0),(3,1,%d,%d,1,27,0),(4,1,%d,%d,1,27,70)",
                       y, y, y, y, y, y, y, y, y, y, y, y, m, y, m, y, m, y, m, y, other));
        // One row per form: resource ID, document, frame and view classes; the month form uses the
        // generic CderivedDocument and CderivedFrame.
        const struct {
            UINT id;
            CRuntimeClass* document;
            CRuntimeClass* frame;
            CRuntimeClass* view;
        } forms[] = {
            {IDR_SELECT_YEAR, RUNTIME_CLASS(CSelectYearDoc), RUNTIME_CLASS(CSelectYearFrame),
             RUNTIME_CLASS(CTestYearView)},
            {IDD_SELECT_MONTH_NV, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame),
             RUNTIME_CLASS(CTestMonthNV)},
            {IDR_SELECT_PRD_KAT, RUNTIME_CLASS(CSelectPrdKatDoc), RUNTIME_CLASS(CSelectPrdKatFrame),
             RUNTIME_CLASS(CTestPrdKatView)},
        };
        for (const auto& form : forms)
            app->AddDocTemplate(new CMultiDocTemplate(form.id, form.document, form.frame, form.view));
    }
    // More than 8 distinct colours is taken as a painted frame rather than a blank one; the image
    // is saved beside the test binary, and name carries its own extension.
    void Picture(CWnd* view, const char* name)
    {
        // The parent frame is grabbed, so the picture includes the frame around the view.
        const QImage image = afxtest::grab(view->GetParentFrame());
        EXPECT_GT(afxtest::distinctColours(image), 8) << name;
        EXPECT_TRUE(image.save(QCoreApplication::applicationDirPath() + "/" + name));
    }
    // Sends a command and answers the one message it must show.
    static void Refused(CWnd* view, UINT command, const char* message)
    {
        // The script is armed before the command so the modal message box the command raises is
        // answered with IDOK; verify then checks that this message appeared.
        afxtest::InteractionScript script;
        script.message(message, IDOK);
        afxtest::command(view, command);
        script.verify();
    }
};

TEST_F(ReportFrames, TheMonthsAndSheetsHandOnTheTickedKeysInRowOrder)
{
    auto* view = OpenForm<CTestMonthNV>();
    ASSERT_NE(view, nullptr);
    // Months 1 to 3 come from the paymar_m rows seeded in SetUp.
    EXPECT_EQ(Column(view->m_gridMonths, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Column(view->m_gridMonths, 1), QStringList({"январь", "февраль", "март"}));
    // The sheet list is filled only from ticked months, so it starts empty.
    EXPECT_EQ(view->m_gridSheets.GetNRows(), 0) << "no month ticked, no sheets";
    EXPECT_FALSE(view->GetDlgItem(IDC_ONE_REPORT)->IsWindowVisible());

    // Ticked 3 then 1: the condition and the lists keep the rows' order.
    Tick(view->m_gridMonths, "3");
    // Month 3's pay rows carry sheets 2 and 3.
    EXPECT_EQ(Column(view->m_gridSheets, 0), QStringList({"2", "3"}));
    Tick(view->m_gridMonths, "1");
    // Ticking month 1 as well refills the sheets for both months, ordered by key: 1, 2, 3.
    EXPECT_EQ(Column(view->m_gridSheets, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Column(view->m_gridSheets, 1), QStringList({"Основной персонал", "Совместители", "Платные услуги"}));
    // Sheets are ticked 3 then 1, yet the expected condition and list read 1 then 3, the rows'
    // order.
    Tick(view->m_gridSheets, "3");
    Tick(view->m_gridSheets, "1");
    const struct {
        CString got;
        const char* expected;
    } cases[] = {
        {view->GetMonthCondition(), "and (paymar_NUz.ms=1 or paymar_NUz.ms=3)"},
        {view->GetMonthList(), "1,3"},
        {view->GetSheetCondition(), "and (paymar_NUz.nv=1 or paymar_NUz.nv=3)"},
        {view->GetSheetList(), "1,3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, CString(c.expected));

    // A key that is no whole number never reaches a condition or a list.
    view->m_gridMonths.SetCellValue(0, 1, "1 or 1=1");
    view->m_gridMonths.SetBCheck(1, 1);
    EXPECT_EQ(view->GetMonthCondition(), CString("and (paymar_NUz.ms=1 or paymar_NUz.ms=3)"));
    EXPECT_EQ(view->GetMonthList(), CString("1,3"));
    // None of these calls recorded a report in dbReports.
    EXPECT_TRUE(dbReports.reports().empty());
}

TEST_F(ReportFrames, TheSheetsFollowTheMonthsAndLoseTheirTicks)
{
    auto* view = OpenForm<CTestMonthNV>();
    ASSERT_NE(view, nullptr);
    Tick(view->m_gridMonths, "3");
    Tick(view->m_gridSheets, "2");
    ASSERT_EQ(view->GetSheetList(), CString("2"));
    // Ticking another month refills the sheets, and sheet 2, ticked before, comes back unticked.
    Tick(view->m_gridMonths, "1");
    EXPECT_EQ(view->GetSheetList(), CString()) << "a refill drops the sheets' ticks";
    // Unticking both months leaves no month ticked.
    Tick(view->m_gridMonths, "1");
    Tick(view->m_gridMonths, "3");
    EXPECT_EQ(view->m_gridSheets.GetNRows(), 0) << "no month ticked empties the sheets";

    // "&Выбрать все" ticks every month first, then fills the sheets of all.
    afxtest::click(view, IDC_MONTHS_ALL);
    // All three months ticked brings month 2's sheet 5 in with the others.
    EXPECT_EQ(Column(view->m_gridSheets, 0), QStringList({"1", "2", "3", "5"}));
    afxtest::click(view, IDC_SHEETS_ALL);
    EXPECT_EQ(view->GetSheetList(), CString("1,2,3,5"));
    afxtest::click(view, IDC_SHEETS_CLEAR);
    EXPECT_EQ(view->GetSheetList(), CString());
    afxtest::click(view, IDC_MONTHS_CLEAR);
    EXPECT_EQ(view->m_gridSheets.GetNRows(), 0);
    Picture(view, "paymar_select_month_nv.png");
}

// Each form refuses a report with nothing ticked, by its own message, and
// leaves the form open; with ticks the report runs once with its flag.
TEST_F(ReportFrames, EachFormRefusesAnEmptyChoiceAndRunsItsReport)
{
    // The year form must refuse both plain OK and direct print while no month is ticked.
    auto* year = OpenForm<CTestYearView>();
    ASSERT_NE(year, nullptr);
    Refused(year, IDOK, "Выберите месяц");
    Refused(year, ID_FILE_PRINT_DIRECT, "Выберите месяц");
    EXPECT_TRUE(year->recorder.calls.empty());
    // Row 1 holds month 2, hence the condition on ms=2 below; IDOK passes 0 and direct print
    // passes 1.
    year->m_grid.SetBCheck(1, 1);
    afxtest::command(year, IDOK);
    afxtest::command(year, ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(year->recorder.calls, std::vector<int>({0, 1}));
    EXPECT_EQ(year->GetMonthCondition(), CString("and (paymar_NUz.ms=2)"));

    auto* months = OpenForm<CTestMonthNV>();
    ASSERT_NE(months, nullptr);
    // The month is checked before the sheet: with neither ticked the month message comes, and with
    // only a month ticked the sheet message comes.
    Refused(months, IDC_SELECT_PRINT, "Выберите месяц");
    Tick(months->m_gridMonths, "1");
    Refused(months, IDC_SELECT_PRINT, "Выберите ведомость");
    Tick(months->m_gridSheets, "1");
    afxtest::command(months, IDC_SELECT_PRINT);
    EXPECT_EQ(months->recorder.calls, std::vector<int>({0}));

    auto* departments = OpenForm<CTestPrdKatView>();
    ASSERT_NE(departments, nullptr);
    // Departments are checked before categories, as months are before sheets.
    Refused(departments, IDC_SELECT_PRINT, "Выберите подразделение");
    Tick(departments->m_gridDepartments, "2");
    Refused(departments, IDC_SELECT_PRINT, "Выберите категорию работников");
    Tick(departments->m_gridCategories, "2");
    afxtest::command(departments, IDC_SELECT_PRINT);
    EXPECT_EQ(departments->recorder.calls, std::vector<int>({0}));
    // Pending work is processed before counting the open views; three means one per form.
    Settle();
    EXPECT_EQ(Open<CTestYearView>().size() + Open<CTestMonthNV>().size() + Open<CTestPrdKatView>().size(), 3u)
        << "a report run leaves its form to the report";
}

TEST_F(ReportFrames, TheDepartmentsAreTheMonthsFundsAndTheCategoriesFollowThem)
{
    auto* view = OpenForm<CTestPrdKatView>();
    ASSERT_NE(view, nullptr);
    // Department 3 has only a zero fund and department 4 only a fund in another month, so neither
    // is listed.
    EXPECT_EQ(Column(view->m_gridDepartments, 0), QStringList({"1", "2"})) << "zero funds and other months left out";
    EXPECT_EQ(Column(view->m_gridDepartments, 1), QStringList({"Администрация", "Пищеблок"}));
    EXPECT_EQ(view->m_gridCategories.GetNRows(), 0);
    Tick(view->m_gridDepartments, "2");
    // Department 2 also has category 1, but its fund is zero.
    EXPECT_EQ(Column(view->m_gridCategories, 0), QStringList({"2"})) << "category 1 of department 2 has a zero fund";
    Tick(view->m_gridDepartments, "1");
    // Department 2 was ticked first, yet the condition lists 1 before 2.
    EXPECT_EQ(view->GetDepartmentCondition(), CString("and (prd=1 or prd=2)"));
    EXPECT_EQ(Column(view->m_gridCategories, 1), QStringList({"Педагогические работники", "Прочий персонал"}));
    afxtest::click(view, IDC_CATEGORIES_ALL);
    EXPECT_EQ(naddviews::CheckedKeys(view->m_gridCategories), CString("1,2"));
    // On this form IDC_MONTHS_CLEAR and IDC_MONTHS_ALL act on the departments: clearing empties
    // the condition and the categories, and ticking all brings both categories back.
    afxtest::click(view, IDC_MONTHS_CLEAR);
    EXPECT_EQ(view->GetDepartmentCondition(), CString());
    EXPECT_EQ(view->m_gridCategories.GetNRows(), 0);
    afxtest::click(view, IDC_MONTHS_ALL);
    EXPECT_EQ(view->m_gridCategories.GetNRows(), 2);
    Picture(view, "paymar_select_prd_kat.png");
}

// Whatever title an opener passes, the documents keep their own; the frames
// open at their fixed sizes (the department frame is a plain MDI child).
TEST_F(ReportFrames, TheTitlesAreFixedAndAnErrorOfAReportLeavesTheFormOpen)
{
    auto* year = OpenForm<CTestYearView>();
    ASSERT_NE(year, nullptr);
    // The title set here must not replace the document's fixed one.
    year->GetDocument()->SetTitle("Печать 5 проводки");
    EXPECT_EQ(year->GetDocument()->GetTitle(), CString("Выбор месяцев"));
    auto* departments = OpenForm<CTestPrdKatView>();
    ASSERT_NE(departments, nullptr);
    departments->GetDocument()->SetTitle("Сводная");
    EXPECT_EQ(departments->GetDocument()->GetTitle(), CString("Выбор подразделения и категории работников"));
    // The department form opens in its own frame class, not the generic CderivedFrame.
    EXPECT_FALSE(departments->GetParentFrame()->IsKindOf(RUNTIME_CLASS(CderivedFrame)));
    // One CREATESTRUCT serves both frames; each PreCreateWindow writes cx and cy, so the second
    // check sees the year frame's own 320 by 320.
    CREATESTRUCT cs{};
    CSelectPrdKatFrame frame;
    frame.PreCreateWindow(cs);
    EXPECT_EQ(cs.cx, 700);
    EXPECT_EQ(cs.cy, 270);
    CSelectYearFrame yearFrame;
    yearFrame.PreCreateWindow(cs);
    EXPECT_EQ(cs.cx, 320);
    EXPECT_EQ(cs.cy, 320);
    Picture(year, "paymar_select_year.png");

    // Row 0 is month 1, so the only refusal left is the thrown error.
    year->m_grid.SetBCheck(0, 1);
    year->recorder.fail = true;
    afxtest::InteractionScript script;
    // The expected text joins the form's prefix with the message the recorder throws.
    script.message("Отчет не построен: нет связи с принтером", IDOK);
    afxtest::command(year, IDOK);
    script.verify();
    Settle();
    EXPECT_EQ(Open<CTestYearView>().size(), 1u) << "the form stays open";
}

// A year without computed months lists none, and OK answers "Выберите месяц".
TEST_F(ReportFrames, AYearWithoutComputedMonthsOffersNone)
{
    // Removing this year's paymar_m rows leaves no computed month, whatever SetUp seeded.
    Run(FormatText("delete from paymar_m where g=%d", int(g_lYear)));
    auto* year = OpenForm<CTestYearView>();
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->m_grid.GetNRows(), 0);
    Refused(year, IDOK, "Выберите месяц");
    EXPECT_TRUE(year->recorder.calls.empty());
}

// A month the accrual run computed is offered, with each employee it paid
// once, however often it runs.
TEST_F(ReportFrames, TheAccrualRunListsItsMonthOnce)
{
    const int y = int(g_lYear);
    // Month 5 is seeded with one pay row for employee 1 and two for employee 2.
    Run(FormatText("delete from paymar_nu where g=%d and ms=5\n"
                   "insert into paymar_nu (g,ms,tn,npp,nv,kou,s) values (%d,5,1,1,1,1,100),(%d,5,2,1,1,1,200),"
                   "(%d,5,2,1,2,3,50)",
                   y, y, y, y));
    // The accrual procedure runs twice over the same month; paymar_m must still hold one row per
    // employee, so 2 and not 4.
    for (int run = 0; run < 2; ++run)
        Run(FormatText("call sp_paymar_ru(%d,5,0)", y));
    EXPECT_EQ(Count(FormatText("select count(*) as cnt from paymar_m where g=%d and ms=5", y)), 2);
    // Employee 2's department and category in paymar_m must match their paymar_bux row where
    // osn=1.
    EXPECT_EQ(Text(FormatText("select concat(m.prd,'|',m.kat) as str from paymar_m m where g=%d and ms=5 and tn=2", y)),
              Text("select concat(prd,'|',kat) as str from paymar_bux where tn=2 and osn=1"));
    auto* year = OpenForm<CTestYearView>();
    ASSERT_NE(year, nullptr);
    // Month 5 now joins the months seeded in SetUp.
    EXPECT_EQ(Column(year->m_grid, 0), QStringList({"1", "2", "3", "5"}));
    // Month 5's paymar_nu rows are deleted again after the test.
    Run(FormatText("delete from paymar_nu where g=%d and ms=5", y));
}

} // namespace
