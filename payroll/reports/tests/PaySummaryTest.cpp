// The month's pay summary sheets, opened from the menu's document names,
// ticked as the user ticks and read back from the report windows over a
// small fixture checked by hand: departments 971 and 972 (and the demo's
// department 3) on sheets 971 to 973, positions of five-digit personnel
// numbers paid by codes 1 to 4, a calendar of 20 planned days. The pages'
// order, figures, rows and totals; a divisor of 0; a figure or the rows that
// cannot be read marking their page while the others stay whole.
#include "CPrnSvedKtyView.h"
#include "CheckLists.h"
#include "InteractionScript.h"
#include "PaySummary.h"
#include "PaySummaryForms.h"
#include "PayrollProgram.h"
#include "ReportFormKit.h"
#include "ReportPage.h"
#include "ndbcore.h"
#include "../res/resource.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

using namespace npaymar;
using paytest::ShownReport;

// Fixture shared by every TEST_F here. It wipes and reseeds the rows keyed by ids 971 to 973 and
// personnel numbers 97101 to 97199, so each test starts from the same hand-checked data whatever
// an earlier run left behind.
class PaySummary : public paytest::PayrollProgram {
protected:
    // The deletes run before the inserts so that rows left by an earlier or aborted run cannot add
    // to the figures or collide with the new rows.
    void SetUp() override
    {
        PayrollProgram::SetUp();
        // The year and month are copied from the program's globals after the base SetUp, so every
        // seeded row carries the month the forms work on.
        y = int(g_lYear);
        m = int(g_lMonth);
        // Positions: 97101, 97102 indirect piece rate from the rate (code
        // 4); 97103, 97104 from units (code 3, 97104's calendar has no
        // month); 97105 to 97108 time-based (code 2, 97106's position has no
        // salary); 97109 in department 3 and 97110 paid by their own units
        // (code 1); 97111 to 97113 of category 1 sharing by coefficient.
        Run("delete from spr_prd where id in (971,972)\n"
            "delete from nv where id in (971,972,973)\n"
            "delete from spr_paymar_dol where id in (971,972)\n"
            "delete from spr_paymar_dol1 where id in (971,972)\n"
            "delete from spr_kl1 where id=971\n"
            "delete from spr_tvx where kou=27 and id=971\n"
            "delete from tn where tn between 97101 and 97199\n"
            "delete from paymar_bux where tn between 97101 and 97199\n"
            "delete from paymar_kossd where tn between 97101 and 97199\n"
            "delete from paymar_kossd1 where prd in (971,972)\n"
            "delete from paymar_kossdyet where prd in (971,972)\n"
            "delete from paymar_trv_dol where tn between 97101 and 97199\n"
            "delete from paymar_sd_yet where tn between 97101 and 97199\n"
            "delete from paymar_nu where tn between 97101 and 97199\n"
            "delete from paymar_kty where tn between 97101 and 97199\n"
            "delete from paymar_kty1 where prd in (971,972)");
        // The position table holds salary 10000 and the rates 2, 3 and 5 (the later "2.000",
        // "3.000", "5.000" columns) for position 971 on all three sheets, and salary 0 for
        // position 972. Calendar 971 plans 20 days for this month, while 97104's calendar 972 gets
        // no row at all. 97114 is the only position in department 972.
        Run(FormatText(
            "insert into spr_prd (id,name,fil_id) values (971,'Терапия',1),(972,'Хирургия',1)\n"
            "insert into nv (id,name) values (971,'Основная'),(972,'Вторая'),(973,'Третья')\n"
            "insert into spr_paymar_dol (id,name,raz) values (971,'Врач','12'),(972,'Медсестра','9')\n"
            "insert into spr_paymar_dol1 (id,nv,okl,Rlech,Rdet,Rort) values (971,971,10000,2,3,5),"
            "(972,971,0,1.5,0,0),(971,972,10000,2,3,5),(972,972,0,1.5,0,0),(971,973,10000,2,3,5)\n"
            "insert into spr_kl1 (id,g,ms,dn) values (971,%d,%d,20)\n"
            "insert into tn (tn,f,i,o) values (97101,'Аксенова','Анна','Петровна'),(97102,'Борисов','Олег','Ильич'),"
            "(97103,'Волкова','Вера','Ивановна'),(97104,'Гусев','Петр','Олегович'),(97105,'Дронова','Елена','Павловна'),"
            "(97106,'Ершов','Иван','Ильич'),(97107,'Жукова','Ольга','Юрьевна'),(97108,'Зуев','Антон','Петрович'),"
            "(97109,'Ильина','Нина','Сергеевна'),(97110,'Козлов','Юрий','Ильич'),(97111,'Лебедева','Анна','Ивановна'),"
            "(97112,'Морозов','Илья','Петрович'),(97113,'Носова','Ирина','Олеговна'),(97114,'Орлов','Глеб','Ильич')\n"
            "insert into paymar_bux (tn,npp,osn,prd,dol,kat,kou,kl) values (97101,1,1,971,971,1,4,971),"
            "(97102,1,1,971,972,1,4,971),(97103,1,1,971,971,1,3,971),(97104,1,1,971,971,1,3,972),"
            "(97105,1,1,971,971,1,2,971),(97106,1,1,971,972,1,2,971),(97107,1,1,971,971,1,2,971),"
            "(97108,1,1,971,971,1,2,971),(97109,1,1,3,971,1,1,971),(97110,1,1,971,971,1,1,971),"
            "(97111,1,1,971,971,1,1,971),(97112,1,1,971,972,1,1,971),(97113,1,1,971,971,1,1,971),"
            "(97114,1,1,972,971,1,4,971)",
            y, m));
    }

    // Opens the sheet's form, ticks the departments and sheets and asks for
    // the report; the pages shown, oldest first.
    template <class View>
    std::vector<ShownReport> Pages(const char* name, std::initializer_list<const char*> departments,
                                   std::initializer_list<const char*> sheets)
    {
        // Settle lets the opened frame finish its messages before Active looks for the view.
        CHelpers::FN_OpenDocument0(name, 0, nullptr);
        Settle();
        auto* view = Active<View>();
        // A missing view gives a failure and an empty vector, so callers fail on their size checks
        // instead of dereferencing null.
        if (!view) {
            ADD_FAILURE() << name << " did not open";
            return {};
        }
        // Departments are ticked before sheets, the same order the form checks them in the first
        // test.
        paytest::Tick(view->m_gridDepartments, departments);
        paytest::Tick(view->m_gridSheets, sheets);
        afxtest::command(view, IDOK);
        Settle();
        EXPECT_TRUE(Open<View>().empty()) << "the form closes after the run";
        // Every open report view is collected, so a test that ran an earlier report must call
        // CloseReports first or it will see the old pages too.
        return paytest::ShownReports(Open<CReportView>());
    }

    // Expects exactly one page. When there is none it returns an empty ShownReport, so the
    // following Row checks compare against empty lists instead of reading past the end.
    ShownReport Page(std::vector<ShownReport> pages)
    {
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? ShownReport{} : pages.front();
    }

    // Each report's frame gets WM_CLOSE and is then settled, so the next Pages call returns only
    // its own reports.
    void CloseReports()
    {
        for (CReportView* report : Open<CReportView>())
            report->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
    }

    // A table replaced by a view whose column `column` cannot be read where
    // `when` holds (the server refuses a subquery of two rows where one value
    // is wanted); Restore puts the table back.
    void Break(const char* table, const char* column, const char* columns, const char* when)
    {
        // The column is rewritten wherever it occurs in the list, so `column` must not appear
        // inside another column's name. For example, Break("paymar_kossd1", "yet",
        // "prd,g,ms,nv,kou,yet", "prd=972") selects "prd,g,ms,nv,kou,case when prd=972 then
        // (select seq from seq_1_to_2) else yet end as yet".
        QString list = QString::fromUtf8(columns);
        list.replace(QString::fromUtf8(column),
                     QStringLiteral("case when %1 then (select seq from seq_1_to_2) else %2 end as %2")
                         .arg(QString::fromUtf8(when), QString::fromUtf8(column)));
        // The real table is renamed to <table>_whole and a view takes its name, so the program's
        // queries hit the view unchanged. Restore must follow before any other test runs, or later
        // tests would read through the view.
        Run(FormatText("rename table %s to %s_whole\ncreate view %s as select %s from %s_whole", table, table, table,
                       CString(list), table));
    }
    void Restore(const char* table)
    {
        // Drops the view before renaming back; the reverse order would clash on the name.
        Run(FormatText("drop view %s\nrename table %s_whole to %s", table, table, table));
    }

    // Set in SetUp and passed to every FormatText so inserted rows match the month.
    int y = 0;
    int m = 0;
};

TEST_F(PaySummary, PagesComePerDepartmentAndSheetInRowOrder)
{
    // Units for department 971 on sheet 971 and 972 on sheet 973, with one rate-day row each for
    // 97101 (department 971) and 97114 (department 972).
    Run(FormatText("insert into paymar_kossd1 (prd,g,ms,nv,kou,yet) values (971,%d,%d,971,4,100),(972,%d,%d,973,4,50)\n"
                   "insert into paymar_kossd (tn,npp,g,ms,st,dn) values (97101,1,%d,%d,1,20),(97114,1,%d,%d,1,10)",
                   y, m, y, m, y, m, y, m));
    CHelpers::FN_OpenDocument0("PrnSvedKsSt", 0, nullptr);
    Settle();
    auto* view = Active<CPrnSvedKsStView>();
    ASSERT_NE(view, nullptr);
    // The department list comes from the month's unit rows, which is why the demo's department 3
    // is absent here.
    const QStringList departments = paytest::Column(view->m_gridDepartments, 0);
    EXPECT_TRUE(departments.contains("971") && departments.contains("972")) << departments.join(',').toStdString();
    EXPECT_FALSE(departments.contains("3")) << "only the departments of the month's units";
    // The filter on "^97" drops the demo's own sheets so only the fixture's are compared.
    EXPECT_EQ(paytest::Column(view->m_gridSheets, 0).filter(QRegularExpression("^97")), QStringList({"971", "973"}));
    {
        // The script expects the department prompt and answers it with IDOK; verify fails if the
        // box never appeared. With nothing ticked, departments are checked first.
        afxtest::InteractionScript script;
        script.message("Выберите подразделение", IDOK);
        afxtest::command(view, IDOK);
        script.verify();
    }
    // Ticked out of row order on purpose, so the page order below shows the list order wins.
    paytest::Tick(view->m_gridDepartments, {"972", "971"});
    {
        afxtest::InteractionScript script;
        // With departments ticked but no sheet, the second prompt is the sheet one.
        script.message("Выберите ведомость", IDOK);
        afxtest::command(view, IDOK);
        script.verify();
    }
    // Neither refused run may produce a report.
    EXPECT_TRUE(Open<CReportView>().empty());
    ASSERT_EQ(Active<CPrnSvedKsStView>(), view) << "nothing ticked leaves the form open";
    // Sheets are also ticked in reverse, giving two departments times two sheets: four pages.
    paytest::Tick(view->m_gridSheets, {"973", "971"});
    afxtest::command(view, IDOK);
    Settle();
    EXPECT_TRUE(Open<CPrnSvedKsStView>().empty());
    QStringList titles;
    for (const ShownReport& page : paytest::ShownReports(Open<CReportView>()))
        titles << page.title;
    // Row order of the lists (by name: Терапия before Хирургия), not tick order.
    EXPECT_EQ(titles, QStringList({"Косвенно-сдельная от ставки Терапия, Основная",
                                   "Косвенно-сдельная от ставки Терапия, Третья",
                                   "Косвенно-сдельная от ставки Хирургия, Основная",
                                   "Косвенно-сдельная от ставки Хирургия, Третья"}));
}

// Each form reads its lists from its own table, so the same fixture gives different lists per
// form.
TEST_F(PaySummary, EachSheetListsTheDepartmentsAndSheetsOfItsTable)
{
    // paymar_trv_dol has neither department nor sheet, paymar_sd_yet no
    // department: theirs come through the position rows, every sheet listed.
    Run(FormatText("insert into paymar_kossdyet (g,ms,prd,nv,kou,yet1) values (%d,%d,972,972,3,1)\n"
                   "insert into paymar_trv_dol (tn,npp,g,ms,dn) values (97105,1,%d,%d,15)\n"
                   "insert into paymar_sd_yet (tn,npp,g,ms,nv,kou,yet1) values (97114,1,%d,%d,973,1,4)",
                   y, m, y, m, y, m));
    // The expected ticks per form name: the units table gives 972/972, the days table lists
    // department 971 with every sheet, and the own-units table gives 972 through 97114 with sheet
    // 973.
    const struct {
        const char* name;
        QStringList departments;
        QStringList sheets;
    } cases[] = {
        {"PrnSvedKsYetView", {"972"}, {"972"}},
        {"PrnSvedPovrView", {"971"}, {"971", "972", "973"}},
        {"PrnSvedSdView", {"972"}, {"973"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHelpers::FN_OpenDocument0(c.name, 0, nullptr);
        Settle();
        // All three forms share the CPaySummaryView grids, so one pointer type serves every case.
        auto* view = Active<CPaySummaryView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(paytest::Column(view->m_gridDepartments, 0).filter(QRegularExpression("^97")), c.departments);
        EXPECT_EQ(paytest::Column(view->m_gridSheets, 0).filter(QRegularExpression("^97")), c.sheets);
        // Closing each form keeps Active from finding the previous case's view.
        view->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
    }
}

// 100 units over rate-days 1×20 + 0.5×20 = 30 gives 3.333333 per rate-day. 97101 gets 20×3.333 =
// 66.667 units and ×2 = 133.33; 97102 gets 10 rate-days, 33.333 units and ×1.5 = 50.00; the total
// is 183.33.
TEST_F(PaySummary, IndirectPieceRateFromTheRateSharesTheUnitsOverRateDays)
{
    Run(FormatText("insert into paymar_kossd1 (prd,g,ms,nv,kou,yet) values (971,%d,%d,971,4,100),(972,%d,%d,971,4,50)\n"
                   "insert into paymar_kossd (tn,npp,g,ms,st,dn) values (97101,1,%d,%d,1,20),(97102,1,%d,%d,0.5,20)",
                   y, m, y, m, y, m, y, m));
    // Two departments and one sheet: two pages, 971 first.
    const std::vector<ShownReport> pages = Pages<CPrnSvedKsStView>("PrnSvedKsSt", {"971", "972"}, {"971"});
    ASSERT_EQ(pages.size(), 2u);
    const ShownReport& page = pages[0];
    EXPECT_TRUE(page.text.contains(QStringLiteral("Сводная ведомость на КОСВЕННО СДЕЛЬНУЮ зарплату от ставки за")));
    EXPECT_TRUE(page.text.contains(QStringLiteral("Структурное подразделение: Терапия, Основная")));
    EXPECT_TRUE(page.text.contains(QStringLiteral("Раздел (подраздел): 301")));
    // The printed per-rate-day figure keeps six decimals; the streamed text is shown on failure.
    EXPECT_TRUE(page.text.contains(QStringLiteral("УЕТ к распределению: 100 УЕТ: 3.333333"))) << page.text.toStdString();
    EXPECT_EQ(page.Row("97101.1"),
              QStringList({"97101.1", "Аксенова Анна Петровна", "Врач", "1", "20", "20", "66.667", "2.000", "133.33"}));
    EXPECT_EQ(page.Row("97102.1"),
              QStringList({"97102.1", "Борисов Олег Ильич", "Медсестра", "0.5", "20", "10", "33.333", "1.500", "50.00"}));
    EXPECT_EQ(page.Row("Итого:"), QStringList({"Итого:", "30", "", "183.33"}));
    // Department 972 has units but nobody with rate-days: nothing is shared
    // and the page says why.
    const ShownReport& empty = pages[1];
    // Department 972's 50 units with no rate-days must print a zero per rate-day rather than
    // divide by zero.
    EXPECT_TRUE(empty.text.contains(QStringLiteral("УЕТ: 0.000000")));
    EXPECT_TRUE(empty.text.contains(QStringLiteral("Нет дней в пересчете на ставки")));
    EXPECT_EQ(empty.Row("Итого:"), QStringList({"Итого:", "0", "", "0.00"}));
    // The raw HTML is checked as well, so a division by zero cannot slip through as "inf" or
    // "nan".
    EXPECT_FALSE(empty.html.contains("inf") || empty.html.contains("nan"));
}

TEST_F(PaySummary, IndirectPieceRateFromUnitsGivesEachWorkerTheShareOfHisPlannedDays)
{
    // Adult, child and orthopaedic units 40, 20 and 10 for department 971 on sheet 971. Both
    // workers have 10 days.
    Run(FormatText("insert into paymar_kossdyet (g,ms,prd,nv,kou,yet1,yet2,yet3) values (%d,%d,971,971,3,40,20,10)\n"
                   "insert into paymar_trv_dol (tn,npp,g,ms,dn) values (97103,1,%d,%d,10),(97104,1,%d,%d,10)",
                   y, m, y, m, y, m));
    const ShownReport page = Page(Pages<CPrnSvedKsYetView>("PrnSvedKsYetView", {"971"}, {"971"}));
    EXPECT_TRUE(page.text.contains(QStringLiteral("УЕТ к распределению взрослое: 40 детское: 20 ортопед-кое: 10")))
        << page.text.toStdString();
    // 10 of 20 days: half of each figure, 20 × 2 + 10 × 3 + 5 × 5.
    EXPECT_EQ(page.Row("97103.1"), QStringList({"97103.1", "Волкова В.И.", "Врач", "12", "20", "10", "20", "10", "5",
                                                "2.000", "3.000", "5.000", "95.00"}));
    // No calendar month for 97104's calendar: nothing is shared, the page names him.
    EXPECT_EQ(page.Row("97104.1").mid(4), QStringList({"0", "10", "0", "0", "0", "2.000", "3.000", "5.000", "0.00"}));
    EXPECT_TRUE(page.text.contains(QStringLiteral("Нет плановых дней месяца в календаре, сумма не рассчитана: 97104.1")));
    EXPECT_EQ(page.Row("Итого:"), QStringList({"Итого:", "95.00"}));
}

TEST_F(PaySummary, TimeBasedPayIsTheSalaryInProportionToDaysWorked)
{
    // 97105 works 15 of 20 days: 10000×15/20 = 7500. 97107's 21 and 97108's 20.5 days go above the
    // plan: 10500 and 10250. The total is 7500 + 10500 + 10250 = 28250.
    Run(FormatText("insert into paymar_trv_dol (tn,npp,g,ms,dn) values (97105,1,%d,%d,15),(97106,1,%d,%d,15),"
                   "(97107,1,%d,%d,21),(97108,1,%d,%d,20.5)",
                   y, m, y, m, y, m, y, m));
    const ShownReport page = Page(Pages<CPrnSvedPovrView>("PrnSvedPovrView", {"971"}, {"971"}));
    EXPECT_EQ(page.title, QStringLiteral("Повременная з/плата Терапия, Основная"));
    EXPECT_EQ(page.Row("97105.1"),
              QStringList({"97105.1", "Дронова Е.П.", "Врач", "12", "20", "15", "10000.00", "7500.00"}));
    // 97106's position 972 has salary 0 on sheet 971.
    EXPECT_TRUE(page.Row("97106.1").isEmpty()) << "a position without a salary on the sheet is not listed";
    EXPECT_EQ(page.Row("97107.1").mid(4), QStringList({"20", "21", "10000.00", "10500.00"}));
    EXPECT_EQ(page.Row("97108.1").mid(4), QStringList({"20", "20.5", "10000.00", "10250.00"}));
    EXPECT_EQ(page.Row("Итого:"), QStringList({"Итого:", "28250.00"}));
    // Calendar 971 has its month, so no page carries the missing-plan note.
    EXPECT_FALSE(page.text.contains(QStringLiteral("Нет плановых дней")));
}

TEST_F(PaySummary, PieceRateFromOwnUnitsPaysDepartment3sFirstUnitsAsOrthopaedic)
{
    // 97109 is in department 3, 97110 in 971, and 97111 has zero units of both kinds.
    Run(FormatText("insert into paymar_sd_yet (tn,npp,g,ms,nv,kou,yet1,yet2) values (97109,1,%d,%d,971,1,12,5),"
                   "(97110,1,%d,%d,971,1,12,5),(97111,1,%d,%d,971,1,0,0)",
                   y, m, y, m, y, m));
    // Department 3 is ticked first and its page comes first.
    const std::vector<ShownReport> pages = Pages<CPrnSvedSdView>("PrnSvedSdView", {"3", "971"}, {"971"});
    ASSERT_EQ(pages.size(), 2u);
    // Department 3's first units are paid at the orthopaedic rate: 12×5 = 60.00, with the 12 in
    // the third unit column.
    EXPECT_EQ(pages[0].Row("97109.1"), QStringList({"97109.1", "Ильина Н.С.", "Врач", "12", "0", "0", "12", "2.000",
                                                    "3.000", "5.000", "60.00"}));
    EXPECT_EQ(pages[1].Row("97110.1").mid(4, 3), QStringList({"12", "5", "0"}));
    // In department 971 the same figures are paid as adult and child: 12×2 + 5×3 = 39.00, cell 10
    // being the sum.
    EXPECT_EQ(pages[1].Row("97110.1").value(10), "39.00");
    EXPECT_TRUE(pages[1].Row("97111.1").isEmpty()) << "no units, no row";
    EXPECT_EQ(pages[1].Row("Итого:"), QStringList({"Итого:", "39.00"}));
}

TEST_F(PaySummary, AFigureOrRowsThatCannotBeReadMarkTheirPageAndTheOthersStayWhole)
{
    // The same units and rate-days as the first test, so department 971 alone is whole: 100 units
    // over 20 rate-days, ×2 = 200.00.
    Run(FormatText("insert into paymar_kossd1 (prd,g,ms,nv,kou,yet) values (971,%d,%d,971,4,100),(972,%d,%d,971,4,50)\n"
                   "insert into paymar_kossd (tn,npp,g,ms,st,dn) values (97101,1,%d,%d,1,20),(97114,1,%d,%d,1,10)",
                   y, m, y, m, y, m, y, m));
    // Only department 972's unit figure fails to read; 971's row in the same table stays readable.
    Break("paymar_kossd1", "yet", "prd,g,ms,nv,kou,yet", "prd=972");
    std::vector<ShownReport> pages = Pages<CPrnSvedKsStView>("PrnSvedKsSt", {"971", "972"}, {"971"});
    // Restored right after the run so a failing assertion below cannot leave the view in place.
    Restore("paymar_kossd1");
    dbReports.clear(1);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].Row("Итого:"), QStringList({"Итого:", "20", "", "200.00"}));
    // The whole page carries no incomplete mark.
    EXPECT_FALSE(pages[0].text.contains(QStringLiteral("Отчет неполный")));
    EXPECT_TRUE(pages[1].text.contains(QStringLiteral("Отчет неполный: не прочитаны УЕТ к распределению")))
        << pages[1].text.toStdString();
    // A page with an unread figure shows no total row at all.
    EXPECT_TRUE(pages[1].Row("Итого:").isEmpty());
    // Closed before the second part so its Pages call sees only the new reports.
    CloseReports();

    Run(FormatText("insert into paymar_trv_dol (tn,npp,g,ms,dn) values (97105,1,%d,%d,15),(97107,1,%d,%d,21)", y, m,
                   y, m));
    // Only 97107's day row fails to read. His position has a salary on both sheets 971 and 972,
    // and both pages are expected to be marked.
    Break("paymar_trv_dol", "dn", "tn,npp,g,ms,dn", "tn=97107");
    pages = Pages<CPrnSvedPovrView>("PrnSvedPovrView", {"971"}, {"971", "972"});
    Restore("paymar_trv_dol");
    dbReports.clear(2);
    ASSERT_EQ(pages.size(), 2u);
    for (const ShownReport& page : pages) {
        EXPECT_TRUE(page.text.contains(QStringLiteral("Отчет неполный: не прочитаны строки ведомости")));
        EXPECT_TRUE(page.Row("Итого:").isEmpty()) << "no totals as if complete";
    }
}

// The fund of department 971's category 1 on sheet 3 under group 27 is
// 1000; 97111 and 97112 earned 10000 and 5000 of the group on sheet 3 at
// coefficients 1.0 and 1.2; 97113's accrual and deduction cancel out.
class ParticipationSummary : public PaySummary {
protected:
    // Seeds group 27 (code 971 listed in it), the category funds, the accruals on sheets 3 and 1,
    // and the coefficients. Only 97111 has a deprivation percentage, 20.
    void SetUp() override
    {
        PaySummary::SetUp();
        Run(FormatText("insert into spr_tvx (kou,id) values (27,971)\n"
                       "insert into paymar_kty1 (prd,kat,g,ms,nv,kou,s) values (971,1,%d,%d,3,27,1000),"
                       "(971,2,%d,%d,1,27,500)\n"
                       "insert into paymar_nu (g,ms,tn,npp,nv,kou,s) values (%d,%d,97111,1,3,1,10000),"
                       "(%d,%d,97112,1,3,1,5000),(%d,%d,97113,1,3,1,300),(%d,%d,97113,1,3,971,300),"
                       "(%d,%d,97111,1,1,1,7000)\n"
                       "insert into paymar_kty (tn,npp,g,ms,nv,kou,kty,l) values (97111,1,%d,%d,3,27,1.0,20),"
                       "(97112,1,%d,%d,3,27,1.2,null),(97113,1,%d,%d,3,27,1.0,null)",
                       y, m, y, m, y, m, y, m, y, m, y, m, y, m, y, m, y, m, y, m));
    }

    // Always ticks department 971 and only the given categories, then runs with IDC_SELECT_PRINT,
    // the button this form answers to.
    std::vector<ShownReport> Pages(std::initializer_list<const char*> categories)
    {
        CHelpers::FN_OpenDocument0("PrnSvedKtyView", 0, nullptr);
        Settle();
        auto* view = Active<CPrnSvedKtyView>();
        if (!view) {
            ADD_FAILURE() << "PrnSvedKtyView did not open";
            return {};
        }
        paytest::Tick(view->m_gridDepartments, "971");
        paytest::Tick(view->m_gridCategories, categories);
        afxtest::command(view, IDC_SELECT_PRINT);
        Settle();
        EXPECT_TRUE(Open<CPrnSvedKtyView>().empty()) << "the form closes after the run";
        return paytest::ShownReports(Open<CReportView>());
    }
};

// Reduced pay is 10000×1.0 + 5000×1.2 = 16000, so the coefficient is 1000/16000 = 0.0625. 97111
// gets 625 less 20% (125), paid 500; 97112 gets 375. 97111's 7000 on sheet 1 is not counted.
TEST_F(ParticipationSummary, TheFundIsSharedByReducedPayLessDeprivation)
{
    const ShownReport page = Page(Pages({"1"}));
    EXPECT_EQ(page.title, QStringLiteral("КТУ Терапия, Педагогические работники"));
    EXPECT_TRUE(page.text.contains(QStringLiteral("Сводная ведомость на дополнительную зарплату за")));
    EXPECT_TRUE(page.text.contains(QStringLiteral("Структурное подразделение: Терапия, Педагогические работники")));
    EXPECT_TRUE(page.text.contains(QStringLiteral("Сумма к распределению: 1000.00 Коэффициент: 0.062500")))
        << page.text.toStdString();
    EXPECT_TRUE(page.text.contains(QStringLiteral("Лишения")));
    EXPECT_EQ(page.Row("97111.1"), QStringList({"97111.1", "Лебедева А.И.", "Врач", "12", "1.000", "10000.00",
                                                "10000.00", "625.00", "20.00", "125.00", "500.00"}));
    // An empty deprivation cell gives 0.00 deprived and the full 375.00 paid.
    EXPECT_EQ(page.Row("97112.1").mid(4), QStringList({"1.200", "5000.00", "6000.00", "375.00", "", "0.00", "375.00"}));
    EXPECT_EQ(page.Row("97113.1").mid(4), QStringList({"1.000", "0.00", "0.00", "0.00", "", "0.00", "0.00"}))
        << "a coefficient with a net of 0 is listed";
    // The totals row sums reduced pay 16000, fund 1000, deprived 125 and paid 875.
    EXPECT_EQ(page.Row("итого:"), QStringList({"итого:", "16000.00", "1000.00", "", "125.00", "875.00"}));
}

TEST_F(ParticipationSummary, AFundOnAnotherSheetGivesNoPage)
{
    // Category 2's fund stands on sheet 1: only sheet 3 and group 27 count.
    EXPECT_TRUE(Pages({"2"}).empty());
}

// The text is read as a percentage of the additional pay. 12.5% of 33.33 is 4.16625, which shows
// as 4.17, so the result is rounded to kopecks. Empty, non-numeric and zero texts deprive nothing.
TEST(ParticipationDeprivation, IsThePercentageOfTheAdditionalPayWhenItReadsAsANumber)
{
    const struct {
        const char* l;
        double additional;
        double deprivation;
    } cases[] = {
        {"20", 625, 125}, {"20.00", 625, 125}, {"", 625, 0}, {"нет", 625, 0}, {"0", 625, 0}, {"12.5", 33.33, 4.17},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Deprivation(c.l, c.additional), c.deprivation) << c.l;
}

// Whole day counts print with no decimal point; fractions keep only the digits they need, up to
// the thousandths shown.
TEST(SummaryDays, PrintAsCountedWholeDaysWithoutAPoint)
{
    const struct {
        double days;
        const char* text;
    } cases[] = {{21, "21"}, {20.5, "20.5"}, {0, "0"}, {10.25, "10.25"}, {1.005, "1.005"}, {100.003, "100.003"}};
    for (const auto& c : cases)
        EXPECT_EQ(DaysText(c.days), CString(c.text)) << c.days;
}

// RoundedAmount must agree with Rounded, Amount and ftoa for each value, so the number and both
// texts come from one rounding.
TEST(SummaryAmounts, OneRoundingGivesTheNumberAndBothTextsOfAnAmount)
{
    // Half a kopeck away from zero as written, a sign kept only on what is
    // not zero, whole amounts without a point in the short text.
    const struct {
        double value;
        const char* text;
        const char* shortest;
    } cases[] = {
        {7500, "7500.00", "7500"},     {62.5, "62.50", "62.5"},       {66.6666667, "66.67", "66.67"},
        {2.675, "2.68", "2.68"},       {-2.675, "-2.68", "-2.68"},    {0, "0.00", "0"},
        {-0.004, "0.00", "0"},         {0.005, "0.01", "0.01"},       {10.1, "10.10", "10.1"},
        {1234567.895, "1234567.90", "1234567.9"},
    };
    for (const auto& c : cases) {
        const RoundedAmount amount = RoundAmount(c.value);
        EXPECT_EQ(amount.value, Rounded(c.value)) << c.value;
        EXPECT_EQ(amount.text, c.text) << c.value;
        EXPECT_EQ(CString(amount.text), Amount(Rounded(c.value))) << c.value;
        EXPECT_EQ(amount.Shortest(), c.shortest) << c.value;
        EXPECT_EQ(CString(std::string(amount.Shortest())), ftoa(Rounded(c.value))) << c.value;
    }
}

// A row goes to the page as the file's UTF-8: each cell as the cell
// functions write it (a database text escaped, Cyrillic whole, a figure as it
// stands), and a row whose read failed leaves nothing behind.
TEST(SummaryRows, ARowIsItsCellsInThePagesUtf8AndARowNotEndedIsTakenBack)
{
    // Rows are appended to this plain byte string, which is what the page receives.
    std::string rows;
    {
        SummaryRow row(rows);
        row.Number("97101.1").Name("Иванов И.И.").Name("\"Рога & копыта\" <цех>").Centred("").Figure("1,234.500");
        // End commits the row. Without it the row's cells are dropped when the SummaryRow goes out
        // of scope, as `cut` shows.
        row.End();
    }
    {
        SummaryRow cut(rows);
        cut.Number("97102.1").Name("не дочитан");
    }
    const CString expected = "<tr>" + NumberCell("97101.1") + NameCell("Иванов И.И.") +
                             NameCell("\"Рога & копыта\" <цех>") + CentredCell("") + NumberCell("1,234.500") + "</tr>";
    EXPECT_EQ(QString::fromStdString(rows), expected.ToQString());
    // The escaped form of quotes, ampersand and angle brackets must appear in the bytes
    // themselves.
    EXPECT_NE(rows.find("&quot;Рога &amp; копыта&quot; &lt;цех&gt;"), std::string::npos);
}

// A column's figure is written again whenever it differs from the row above,
// down to its sign and its last decimal.
TEST(SummaryRows, ARepeatedFigureFollowsEveryChange)
{
    // The formatting function is handed in. Repeats, a sign change between 0.0 and -0.0, values
    // differing past the third decimal and a large repeat all check that Text never reuses a stale
    // text.
    RepeatedFigure rates([](double rate) { return FormatNumber(rate, "-", 3); });
    for (const double rate : {1.2, 1.2, 2.25, 1.2, 0.0, -0.0, -1.2, 0.0004, 0.0006, 1e6, 1e6})
        EXPECT_EQ(std::string(rates.Text(rate)), FormatNumber(rate, "-", 3).ToStdString()) << rate;
}

// The figures' bytes a RepeatedFigure writes are the texts the cell
// functions print: the shortest text, an amount, a rate with three decimals.
TEST(SummaryRows, AFiguresBytesAreItsPrintedText)
{
    // The list covers negative zero, half-kopeck cases, values near the third decimal, large and
    // tiny magnitudes, and 1e21.
    for (const double value : {0.0, -0.0, 21.0, 20.5, 1.005, 2.675, -2.675, 0.0005, 0.0004, 1234567.895, 1e6, 1e-7,
                               66.6666667, 1.2, 2.25, -1.2, 150000.0, 1e21}) {
        EXPECT_EQ(ShortestBytes(value), DaysText(value).ToStdString()) << value;
        EXPECT_EQ(ShortestBytes(value), ftoa(value).ToStdString()) << value;
        EXPECT_EQ(AmountBytes(value), Amount(value).ToStdString()) << value;
        EXPECT_EQ(RateBytes(value), FormatNumber(value, "-", 3).ToStdString()) << value;
        // A fresh RepeatedFigure per value, so each checks the first text written rather than a
        // repeat.
        RepeatedFigure rates(RateBytes);
        EXPECT_EQ(std::string(rates.Text(value)), FormatNumber(value, "-", 3).ToStdString()) << value;
    }
}

// A database text goes into the row's bytes as the cell functions write it:
// escaped, every character in UTF-8 (one to four bytes), a lone surrogate as
// the text's conversion writes it.
TEST(SummaryRows, ATextsCellIsItsEscapedUtf8)
{
    // Empty, ASCII, Cyrillic, markup, typographic symbols, a character outside the BMP, lone high
    // and low surrogates and a reversed pair.
    const QString texts[] = {
        QString(),
        QStringLiteral("Petrov"),
        QStringLiteral("Иванов Иван Иванович"),
        QStringLiteral("<b>\"Рога & копыта\"</b>"),
        QStringLiteral("Приказ № 5 — 10 € ’"),
        QString::fromUtf16(u"Зуб \U0001F9B7 мост"),
        QString::fromUtf16(u"хвост \xD83D"),
        QString::fromUtf16(u"\xDE00 голова"),
        QString::fromUtf16(u"a\xDC00\xD800" u"b"),
        QStringLiteral("'single' ü ß"),
    };
    for (const QString& text : texts) {
        std::string rows;
        {
            SummaryRow row(rows);
            row.Name(CString(text)).Centred(CString(text)).Number(CString(text));
            row.End();
        }
        const CString expected =
            "<tr>" + NameCell(CString(text)) + CentredCell(CString(text)) + NumberCell(CString(text)) + "</tr>";
        // The expected bytes go through CString and QString to UTF-8, so lone surrogates are
        // compared as that conversion writes them.
        EXPECT_EQ(QByteArray::fromStdString(rows), expected.ToQString().toUtf8()) << text.toStdString();
    }
}

TEST_F(PaySummary, EveryPageOfTheDemoIsShownPicturedAndPrintable)
{
    const struct {
        const char* name;
        const char* picture;
    } sheets[] = {
        {"PrnSvedKsSt", "paymar_sved_ks_st"},
        {"PrnSvedKsYetView", "paymar_sved_ks_yet"},
        {"PrnSvedPovrView", "paymar_sved_povr"},
        {"PrnSvedSdView", "paymar_sved_sd"},
    };
    // Pictures are saved and PDFs written next to the test executable.
    const QString dir = QCoreApplication::applicationDirPath() + "/";
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        CHelpers::FN_OpenDocument0(sheet.name, 0, nullptr);
        Settle();
        auto* view = Active<CPaySummaryView>();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(paytest::SavePicture(view->GetParentFrame(), QString(sheet.picture) + "_form"));
        // Everything is ticked, so the demo's own departments and sheets all produce pages.
        view->m_gridDepartments.SetBCheckAll(1);
        view->m_gridSheets.SetBCheckAll(1);
        afxtest::command(view, IDOK);
        Settle();
        const std::vector<CReportView*> reports = Open<CReportView>();
        EXPECT_FALSE(reports.empty());
        int n = 0;
        for (CReportView* report : reports) {
            const QString name = QStringLiteral("%1_%2").arg(sheet.picture).arg(++n);
            EXPECT_FALSE(report->GetPage()->Html().isEmpty());
            // More than eight distinct colours means the frame was actually painted, not left
            // blank.
            EXPECT_GT(afxtest::distinctColours(afxtest::grab(report->GetParentFrame())), 8);
            EXPECT_TRUE(paytest::SavePicture(report->GetParentFrame(), name));
            EXPECT_TRUE(appcore::WritePdf(*report->GetPage()->Browser()->document(), dir + name + ".pdf", false));
        }
        CloseReports();
    }
    // The demo's participation fund is shared by the month's run, as the clerk
    // gets it: its summary sheet has rows once the month is run.
    ASSERT_TRUE(RunTheMonth());
    CHelpers::FN_OpenDocument0("PrnSvedKtyView", 0, nullptr);
    Settle();
    auto* kty = Active<CPrnSvedKtyView>();
    ASSERT_NE(kty, nullptr);
    EXPECT_TRUE(paytest::SavePicture(kty->GetParentFrame(), "paymar_sved_kty_form"));
    naddviews::CheckAll(kty->m_gridDepartments, true);
    // Categories are filled after the departments are ticked and before they are ticked
    // themselves, so there is a list to tick.
    kty->FillCategories();
    naddviews::CheckAll(kty->m_gridCategories, true);
    afxtest::command(kty, IDC_SELECT_PRINT);
    Settle();
    int n = 0;
    for (CReportView* report : Open<CReportView>()) {
        const QString name = QStringLiteral("paymar_sved_kty_%1").arg(++n);
        EXPECT_TRUE(paytest::SavePicture(report->GetParentFrame(), name));
        EXPECT_TRUE(appcore::WritePdf(*report->GetPage()->Browser()->document(), dir + name + ".pdf", false));
    }
    // n counts the reports saved above; zero means the run gave no page.
    EXPECT_GT(n, 0) << "the demo's coefficient sheet";
}

} // namespace
