// The income-tax summary and the annual accruals sheet as the clerk uses
// them: the figures of each employee from a small year of results, the
// pages read back from the report window, and a database error in the
// middle of a page.
#include "CPrnPodNalogView.h"
#include "CPrnVseGodView.h"
#include "InteractionScript.h"
#include "PayrollProgram.h"
#include "ReportFormKit.h"
#include "ReportPage.h"
#include "TaxReports.h"
#include "ndbcore.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace npaymar;
using paytest::ShownReport;

// The fixture puts the program in April 2012, sets tax code 201 with its linked codes, and writes
// a small year of results for employees 21 to 29. Its helpers open a report form by name, read
// back every open report page and close them all, each followed by Settle so the windows have
// finished changing before the test looks.
class TaxReports : public paytest::PayrollProgram {
protected:
    void SetUp() override
    {
        PayrollProgram::SetUp();
        // April is the month the summary reports, so the January to March results come before it;
        // June lies past the months the year sheet's list offers.
        g_lYear = 2012;
        g_lMonth = 4;
        // Each case starts at project type 0, the type the year-sheet test compares types 1 and 3
        // against.
        g_lProjectType = 0;
        // The tax code 201 charged on codes 1, 5, 11 and 12 and lowered by
        // deduction 205; 4000.00 of a month's code 12 is not taxed.
        Run("insert ignore into spr_vou (id,name) values (12,'Материальная помощь'),(205,'Удержание')\n"
            "update spr_vou set alg=30 where id=201\n"
            "update spr_vou set vych_s=4000.00 where id=12\n"
            "delete from spr_tvx where kou=201\n"
            "insert into spr_tvx (kou,id) values (201,1),(201,5),(201,11),(201,12),(201,205)\n"
            "delete from paymar_nuz where g=2012\n"
            "delete from paymar_m where g=2012\n"
            "delete from paymar_m_ where g=2012\n"
            "delete from paymar_doxod where g=2012");
        // Employees 21 to 28 in department 1 from January to April, 26 in
        // category 2 from March; 29 in department 2.
        for (int tn = 21; tn <= 29; ++tn)
            for (int ms = 1; ms <= 4; ++ms)
                Run(FormatText("insert into paymar_m (g,ms,tn,kat,prd) values (2012,%d,%d,%d,%d)", ms, tn,
                               tn == 26 && ms >= 3 ? 2 : 1, tn == 29 ? 2 : 1));
        // The results are spread over months and codes so that each employee shows one rule.
        // Employee 21's two paymar_m_ rows (1400.00 and 400.00) and employee 22's paymar_doxod row
        // (5000.00 income, 650.00 tax) come right after this insert.
        Run("insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) values "
            // 21: the worked example: 10000.00 with 1100.00 withheld before April.
            "(2012,4,21,1,1,1,10000.00),(2012,3,21,1,1,201,1100.00),"
            // 22: with income from elsewhere.
            "(2012,2,22,1,1,1,10000.00),(2012,2,22,1,1,201,1300.00),"
            // 23: the tax withheld in April itself.
            "(2012,4,23,1,1,1,10000.00),(2012,4,23,1,1,201,1300.00),"
            // 24: code 12 below and above its untaxed 4000.00, and a salary.
            "(2012,1,24,1,1,12,3000.00),(2012,2,24,1,1,12,5000.00),(2012,3,24,1,1,1,2000.00),"
            // 25: two rows of one month, sheet and code.
            "(2012,3,25,1,1,1,2500.00),(2012,3,25,2,1,1,2500.00),"
            // 26: two categories in the year.
            "(2012,1,26,1,1,1,1000.00),"
            // 27: a deduction linked to the tax.
            "(2012,4,27,1,1,1,10000.00),(2012,4,27,1,1,205,1000.00),"
            // 28: the tax, code 11 and sick pay.
            "(2012,1,28,1,1,1,2000.00),(2012,1,28,1,1,201,300.00),(2012,1,28,1,1,11,100.00),"
            "(2012,3,28,1,1,5,700.00),"
            // 29, department 2.
            "(2012,1,29,1,1,1,500.00),"
            // 21 again in June, a month the list of months does not offer.
            "(2012,6,21,1,1,1,7000.00)\n"
            "insert into paymar_m_ (g,ms,tn,lg,s) values (2012,1,21,101,1400.00),(2012,1,21,103,400.00)\n"
            "insert into paymar_doxod (g,tn,sov,lg,ud) values (2012,22,5000.00,0,650.00)");
    }

    void TearDown() override
    {
        // The type is reset before the base teardown, so a case that changed the project type
        // leaves no trace in the next one.
        g_lProjectType = 0;
        PayrollProgram::TearDown();
    }

    // Each open report view is read back as its title, text and table rows.
    std::vector<ShownReport> Shown() const { return paytest::ShownReports(Open<CReportView>()); }

    void CloseReports()
    {
        // Each report is closed through its frame, the same way a user closes it, and Settle lets
        // the closes finish before the next case opens a report.
        for (CReportView* report : Open<CReportView>())
            report->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
    }

    template <class T>
    T* OpenReportForm(const char* name)
    {
        // The form is opened by its registered name, as the menu would open it. The result is the
        // active view of type T after Settle, and callers treat null as the form not having
        // opened.
        CHelpers::FN_OpenDocument0(name, 0, nullptr);
        Settle();
        return Active<T>();
    }

    // Opens the annual sheet, ticks the months (all when none is given) and
    // builds it; its page.
    ShownReport YearSheet(std::initializer_list<const char*> months)
    {
        auto* view = OpenReportForm<CPrnVseGodView>("PrnVseGodView");
        if (!view)
            return {};
        // An empty list ticks every row at once. Otherwise months are matched by the text of the
        // grid's first column, so {"1", "3"} ticks January and March.
        if (months.size() == 0)
            view->m_grid.SetBCheckAll(1);
        for (long r = 0; r < view->m_grid.GetNRows(); ++r)
            for (const char* month : months)
                if (view->m_grid.GetCellValue(0, r) == CString(month))
                    view->m_grid.SetBCheck(r, 1);
        afxtest::command(view, IDOK);
        Settle();
        EXPECT_TRUE(Open<CPrnVseGodView>().empty()) << "the form closes after the run";
        const std::vector<ShownReport> shown = Shown();
        EXPECT_EQ(shown.size(), 1u);
        // An empty ShownReport makes the caller's row checks fail on content instead of reading
        // past an empty vector.
        return shown.empty() ? ShownReport{} : shown.front();
    }
};

TEST_F(TaxReports, TheSummaryGivesEachEmployeesTaxFromTheStartOfTheYear)
{
    auto* view = OpenReportForm<CPrnPodNalogView>("PrnPodNalogView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetParentFrame()->GetQWidget()->windowTitle(), QString("Сводная по подоходному налогу"));
    // Departments 1 and 2 are the two that the paymar_m rows use; employee 29 is alone in
    // department 2.
    EXPECT_EQ(paytest::Column(view->Departments(), 0), QStringList({"1", "2"}));
    EXPECT_TRUE(paytest::SavePicture(view->GetParentFrame(), "paymar_PrnPodNalogView_form"));
    view->Departments().SetBCheckAll(1);
    afxtest::command(view, IDOK);
    Settle();
    EXPECT_TRUE(Open<CPrnPodNalogView>().empty()) << "the form closes after the run";
    std::vector<ShownReport> shown = Shown();
    // One page is shown per ticked department, so two here.
    ASSERT_EQ(shown.size(), 2u);
    // Sorting by title fixes which page is Administration, whatever order the views were opened
    // in.
    std::sort(shown.begin(), shown.end(), [](const ShownReport& a, const ShownReport& b) { return a.title < b.title; });
    EXPECT_EQ(shown[0].title, QStringLiteral("Сводная по подоходному налогу: Администрация"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Сводная по подоходному налогу: Пищеблок"));
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("Сводная по подоходному налогу за апрель 2012г.")))
        << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("Структурное подразделение: Администрация")));
    // A run with no database error carries no incomplete-report mark.
    EXPECT_FALSE(shown[0].text.contains(QStringLiteral("Отчет неполный")));

    // Taб. №, ФИО, income, C, P, N, T, D, W, M, Итого, each amount with two decimals.
    const struct {
        // Traced for employee 21: 10000.00 income less 1400.00 and 400.00 leaves 8200.00 taxable
        // and 1066.00 tax (13 percent). 1100.00 was already withheld in March, so nothing is due
        // and the total is the 1100.00 withheld. For employee 28: 2000.00, 100.00 and 700.00 give
        // 2800.00, which means 364.00 tax, 300.00 withheld and 64.00 due.
        long tn;
        QStringList figures; // from the income on
        const char* why;
    } rows[] = {
        {21, {"10000.00", "1400.00", "400.00", "1800.00", "8200.00", "1066.00", "1100.00", "0.00", "1100.00"}, "the worked example"},
        {22, {"15000.00", "0.00", "0.00", "0.00", "15000.00", "1950.00", "1950.00", "0.00", "1950.00"}, "income and tax from elsewhere"},
        {23, {"10000.00", "0.00", "0.00", "0.00", "10000.00", "1300.00", "0.00", "1300.00", "1300.00"}, "April's own tax is still due"},
        {24, {"3000.00", "0.00", "0.00", "0.00", "3000.00", "390.00", "0.00", "390.00", "390.00"}, "1000.00 of code 12 over its untaxed sum"},
        {25, {"5000.00", "0.00", "0.00", "0.00", "5000.00", "650.00", "0.00", "650.00", "650.00"}, "both rows of March"},
        {26, {"1000.00", "0.00", "0.00", "0.00", "1000.00", "130.00", "0.00", "130.00", "130.00"}, "two categories"},
        {27, {"9000.00", "0.00", "0.00", "0.00", "9000.00", "1170.00", "0.00", "1170.00", "1170.00"}, "the linked deduction taken off"},
        {28, {"2800.00", "0.00", "0.00", "0.00", "2800.00", "364.00", "300.00", "64.00", "364.00"}, "sick pay and code 11 taxed"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        const QStringList cells = shown[0].Row(QString::number(row.tn));
        // A row has eleven cells: the number, the name and the nine figures. mid(2) drops the
        // first two.
        ASSERT_EQ(cells.size(), 11) << shown[0].text.toStdString();
        EXPECT_EQ(cells.mid(2), row.figures);
    }
    // Employee 26 is in category 1 in January and February and in category 2 from March, yet has a
    // single row.
    EXPECT_EQ(std::count_if(shown[0].rows.begin(), shown[0].rows.end(),
                            [](const QStringList& row) { return !row.isEmpty() && row.front() == "26"; }),
              1)
        << "one row for two categories";
    // Department 2's page holds employee 29's 500.00 and has no row for employee 21, who is in
    // department 1.
    EXPECT_EQ(shown[1].Row(QString::number(29)).mid(2, 1), QStringList({"500.00"}));
    EXPECT_TRUE(shown[1].Row(QString::number(21)).isEmpty());

    // Only the Administration page is pictured and written as PDF. The temporary folder is
    // removed, with its file, when dir leaves scope.
    for (CReportView* report : Open<CReportView>())
        if (report->GetPage()->Title().endsWith(QStringLiteral("Администрация"))) {
            EXPECT_TRUE(paytest::SavePicture(report->GetParentFrame(), "paymar_PrnPodNalogView"));
            QTemporaryDir dir;
            EXPECT_TRUE(appcore::WritePdf(*report->GetPage()->Browser()->document(), dir.filePath("tax.pdf"), false));
        }
    CloseReports();
}

TEST_F(TaxReports, TheSummaryRefusesNoDepartmentAndMarksAPageCutByAnError)
{
    auto* view = OpenReportForm<CPrnPodNalogView>("PrnPodNalogView");
    ASSERT_NE(view, nullptr);
    {
        // The script expects the message asking for a department and answers it with OK; verify
        // fails the case if the message never came.
        afxtest::InteractionScript script;
        script.message(QStringLiteral("Выберите подразделение"), IDOK);
        afxtest::command(view, IDOK);
        script.verify();
    }
    Settle();
    // After the refusal the form stays open and active.
    EXPECT_EQ(Active<CPrnPodNalogView>(), view);

    view->Departments().SetBCheckAll(1);
    // With paymar_m_ renamed away, the run's reads of it fail. It is renamed back straight after
    // the command so that later cases find the table.
    Run("rename table paymar_m_ to paymar_m_away");
    afxtest::command(view, IDOK);
    Run("rename table paymar_m_away to paymar_m_");
    dbReports.clear(1);
    Settle();
    const std::vector<ShownReport> shown = Shown();
    ASSERT_EQ(shown.size(), 1u) << "the run stops at the cut page";
    // The one page shown carries the incomplete-report mark and none of employee 21's figures.
    EXPECT_TRUE(shown.front().text.contains(QStringLiteral("Отчет неполный"))) << shown.front().text.toStdString();
    EXPECT_TRUE(shown.front().Row("21").isEmpty());
    EXPECT_TRUE(Open<CPrnPodNalogView>().empty());
    CloseReports();
}

TEST_F(TaxReports, TheYearSheetSumsTheTickedMonths)
{
    // Only January and March are ticked. That leaves out employee 21's April income, 23's and 27's
    // April rows, and 22's February rows.
    const ShownReport sheet = YearSheet({"1", "3"});
    EXPECT_EQ(sheet.title, QStringLiteral("Все за год"));
    EXPECT_TRUE(sheet.text.contains(QStringLiteral("Начислено за 2012 год январь,март"))) << sheet.text.toStdString();
    // Таб. №, ФИО, income, sick pay, the tax of the book's income-tax codes
    // (code 11 of employee 28 is an accrual, not a tax).
    const struct {
        // Traced totals: income 2000.00 (employee 24's March salary; its January code 12 stays
        // out) + 5000.00 + 1000.00 + 2800.00 + 500.00 = 11300.00. Sick pay is 700.00. Tax is
        // 1100.00 + 300.00 = 1400.00.
        long tn;
        QStringList figures;
    } rows[] = {
        {21, {"", "", "1100.00"}},  {24, {"2000.00", "", "0.00"}},          {25, {"5000.00", "", "0.00"}},
        {26, {"1000.00", "", "0.00"}}, {28, {"2800.00", "700.00", "300.00"}}, {29, {"500.00", "", "0.00"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tn);
        const QStringList cells = sheet.Row(QString::number(row.tn));
        // Each row has five cells: the number, the name, income, sick pay and tax. A figure with
        // nothing behind it is "" rather than 0.00.
        ASSERT_EQ(cells.size(), 5) << sheet.text.toStdString();
        EXPECT_EQ(cells.mid(2), row.figures);
    }
    // Employees 22, 23 and 27 have results only in February or April, so the sheet has no row for
    // them.
    for (long tn : {22, 23, 27})
        EXPECT_TRUE(sheet.Row(QString::number(tn)).isEmpty()) << tn;
    // The totals row is found by its label and has no name cell.
    EXPECT_EQ(sheet.Row("Итого:"), QStringList({"Итого:", "11300.00", "700.00", "1400.00"})) << sheet.text.toStdString();
    for (CReportView* report : Open<CReportView>()) {
        EXPECT_TRUE(paytest::SavePicture(report->GetParentFrame(), "paymar_PrnVseGodView"));
        QTemporaryDir dir;
        EXPECT_TRUE(appcore::WritePdf(*report->GetPage()->Browser()->document(), dir.filePath("year.pdf"), false));
    }
    CloseReports();
}

TEST_F(TaxReports, TheYearSheetTakesTheLinkedDeductionsOffOnlyInProjectsOfType3)
{
    // Types 0 and 1 keep employee 27's 10000.00; type 3 takes the linked 1000.00 deduction off,
    // giving 9000.00.
    const struct {
        long projectType;
        const char* income; // of employee 27
    } cases[] = {{0, "10000.00"}, {3, "9000.00"}, {1, "10000.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projectType);
        // TearDown puts type 0 back after the last case.
        g_lProjectType = c.projectType;
        const ShownReport sheet = YearSheet({});
        EXPECT_TRUE(sheet.text.contains(QStringLiteral("Начислено за 2012 год январь,февраль,март,апрель")))
            << "every month listed, which is not the year: the months are named " << sheet.text.toStdString();
        EXPECT_EQ(sheet.Row(QString::number(27)).mid(2, 1), QStringList({c.income}));
        // Employee 22 shows the February 10000.00 and 1300.00; the 5000.00 from elsewhere in
        // paymar_doxod is not on this sheet.
        EXPECT_EQ(sheet.Row(QString::number(22)).mid(2), QStringList({"10000.00", "", "1300.00"}));
        EXPECT_EQ(sheet.Row(QString::number(21)).mid(2, 1), QStringList({"10000.00"}))
            << "every month the list offers is not the whole year: June stays out";
        // Each case closes its sheet so that the next YearSheet finds exactly one report.
        CloseReports();
    }
}

TEST_F(TaxReports, TheYearSheetCutByAnErrorHasNoTotals)
{
    auto* view = OpenReportForm<CPrnVseGodView>("PrnVseGodView");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(paytest::SavePicture(view->GetParentFrame(), "paymar_PrnVseGodView_form"));
    view->m_grid.SetBCheckAll(1);
    // spr_tvx holds the codes linked to tax 201. With it renamed, the run fails on a page already
    // begun; the name is restored right after the command.
    Run("rename table spr_tvx to spr_tvx_away");
    afxtest::command(view, IDOK);
    Run("rename table spr_tvx_away to spr_tvx");
    dbReports.clear(1);
    Settle();
    const std::vector<ShownReport> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown.front().text.contains(QStringLiteral("Отчет неполный"))) << shown.front().text.toStdString();
    // A sheet cut by an error carries no totals line.
    EXPECT_FALSE(shown.front().text.contains(QStringLiteral("Итого")));
    CloseReports();
}

} // namespace
