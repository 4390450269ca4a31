// The contributions to transfer ("Сколько отстегнуть") and the choice of the
// contributions by age group: the table of the kinds over a small fixture
// checked by hand (the two sets kept per person, kinds charged on accruals
// less deductions, 100 % and 2.9 %, kinds left out, the subtotals and the
// grand total), a read that fails, a page per sheet or one summed; the age
// group form's lists, its refusals and the script call it makes.
#include "CPrnOtstegView.h"
#include "CPrnSoshNalogView.h"
#include "CReportView.h"
#include "CheckLists.h"
#include "ContributionTable.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "PayrollProgram.h"
#include "ScriptHooks.h"
#include "ndbcore.h"
#include "tests/ReportShown.h"
#include "../res/resource.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

using namespace npaymar;

class Contributions : public paytest::PayrollProgram {
protected:
    void SetUp() override
    {
        PayrollProgram::SetUp();
        // The scripts' pages go to the report window, as in the program.
        appcore::GetScriptHooks().showReport = [](const std::string& html, const std::string& title) {
            CHelpers::DisplayMessage(html.c_str(), title.c_str(), 0, 9, "#f5f5FF", -1, -1);
        };
        // Purposes 1 to 4; the pension's two kinds kept per person, social
        // insurance's 100 % and 2.9 % kinds, a medical kind without sums and
        // one whose deductions exceed its accruals, the accident insurance's
        // single kind and a kind without a purpose.
        Run(FormatText(
            "delete from spr_paymar_otchis1\n"
            "delete from spr_paymar_otchis\n"
            "delete from spr_paymar_kcn\n"
            "delete from paymar_per where g=%ld\n"
            "delete from paymar_nuz where g=%ld\n"
            "delete from paymar_m where g=%ld\n"
            "insert into spr_paymar_kcn (id,name) values (1,'Пенсионное'),(2,'Социальное'),(3,'Медицинское'),"
            "(4,'От несчастных случаев')\n"
            "insert into spr_paymar_otchis (id,name,kcn,pr,poits) values (1,'Пенсия',1,22,2),"
            "(16,'Страховая часть',1,14,2),(9,'Пособия',2,100,2),(2,'Соцстрах',2,2.9,2),(3,'Медстрах',3,5.1,2),"
            "(10,'По договорам',3,2,2),(4,'Травматизм',4,0.2,2),(11,'Без назначения',null,10,2)\n"
            "insert into spr_paymar_otchis1 (id,kou) values (9,5),(2,1),(10,4),(10,204),(4,1),(11,1)\n"
            "insert into paymar_per (g,ms,tn,nv,npp,s1,s2,tp,sov_tp) values (%ld,1,1,1,1,220,1000,1,0),"
            "(%ld,1,1,1,16,1000,140,2,1)\n"
            "insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) values (%ld,1,1,1,1,5,333.33),(%ld,1,1,1,1,1,1000),"
            "(%ld,1,2,1,2,1,234.57),(%ld,1,2,1,2,4,100),(%ld,1,2,1,2,204,500)\n"
            "insert into paymar_m (g,ms,tn) values (%ld,1,1),(%ld,1,2),(%ld,2,1),(%ld,3,1)",
            g_lYear, g_lYear, g_lYear, g_lYear, g_lYear, g_lYear, g_lYear, g_lYear, g_lYear, g_lYear, g_lYear,
            g_lYear, g_lYear, g_lYear));
    }

    // Opens the form with the months and sheets ticked.
    template <class T>
    T* OpenTicked(const char* name, std::initializer_list<long> months, std::initializer_list<long> sheets)
    {
        CHelpers::FN_OpenDocument0(name, 0, nullptr);
        auto* view = Active<T>();
        if (!view)
            return nullptr;
        Tick(view->m_gridMonths, months);
        view->FillSheets();
        Tick(view->m_gridSheets, sheets);
        return view;
    }

    static void Tick(CCellwork& grid, std::initializer_list<long> keys)
    {
        for (long key : keys)
            for (long row = 0; row < grid.GetNRows(); ++row)
                if (atol(grid.GetCellValue(0, row)) == key)
                    grid.SetBCheck(row, 1);
    }

    // The pages shown, in the order they were opened, then closed.
    std::vector<CString> Pages()
    {
        std::vector<CString> pages;
        for (CReportView* report : Open<CReportView>()) {
            pages.push_back(CString(report->GetPage()->Html()));
            EXPECT_EQ(report->GetPage()->Title(), QStringLiteral("Сколько отстегнуть"));
        }
        return pages;
    }
};

TEST_F(Contributions, TheTableChargesEachKindAndTotalsThePurposes)
{
    const CString html = ContributionTable(g_lYear, "", "");
    EXPECT_GE(html.Find("<th style=\"border-bottom:2px solid black\">Целевое назначение</th>"), 0);
    // The head's cells are no data cells: its row reads empty.
    const std::vector<QStringList> rows = ledgertest::PageRows(html);
    // 2.9 % of 1234.57 is 35.80253: 35.80; 0.2 % is 2.47; the 100 % kind
    // takes its base unrounded; the medical kinds and the kind without a
    // purpose leave no trace.
    const std::vector<QStringList> expected = {
        {},
        {"Пенсионное", "Пенсия", "1000.00", "22", "220"},
        {"Страховая часть", "1000.00", "14", "140"},
        {"итого", "360"},
        {"Социальное", "Соцстрах", "1234.57", "2.9", "35.8"},
        {"Пособия", "333.33", "100", "333.33"},
        {"итого", "369.13"},
        {"От несчастных случаев", "Травматизм", "1234.57", "0.2", "2.47"},
        {"Всего перечислить", "731.6"},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], expected[i]) << i;
}

TEST_F(Contributions, AReadThatFailsMarksThePageIncompleteWithoutTheTotal)
{
    Run("rename table paymar_per to paymar_per_away");
    const CString html = ContributionTable(g_lYear, "", "");
    Run("rename table paymar_per_away to paymar_per");
    dbReports.clear(1);
    EXPECT_GE(html.Find("Отчет неполный"), 0);
    EXPECT_LT(html.Find("Всего перечислить"), 0);
    EXPECT_LT(html.Find("Пенсионное"), 0) << "the purpose read in part is left out";
    EXPECT_TRUE(html.Right(22) == "</table></body></html>");
}

TEST_F(Contributions, EachSheetHasItsPageOrOnePageSumsThem)
{
    for (int summed : {0, 1}) {
        SCOPED_TRACE(summed);
        auto* view = OpenTicked<CPrnOtstegView>("PrnOtstegView", {1}, {1, 2});
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->GetDlgItem(IDC_ONE_REPORT)->IsWindowVisible());
        view->m_bOneReport = summed;
        view->UpdateData(FALSE);
        afxtest::command(view, IDC_SELECT_PRINT);
        Settle();
        EXPECT_TRUE(Open<CPrnOtstegView>().empty()) << "the form closes after its pages";
        const std::vector<CString> pages = Pages();
        const CString first = GetFromSPR("nv", "1"), second = GetFromSPR("nv", "2");
        if (summed) {
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_GE(pages[0].Find(first + ", " + second), 0);
            EXPECT_EQ(ledgertest::PageRowPair(pages[0], "Всего перечислить").first,
                      (QStringList{"Всего перечислить", "731.6"}));
        } else {
            // Sheet 1: the pension, the benefits, 2.9 % and 0.2 % of 1000;
            // sheet 2: 2.9 % and 0.2 % of 234.57.
            ASSERT_EQ(pages.size(), 2u);
            EXPECT_GE(pages[0].Find(first), 0);
            EXPECT_GE(pages[1].Find(second), 0);
            EXPECT_EQ(ledgertest::PageRowPair(pages[0], "Всего перечислить").first,
                      (QStringList{"Всего перечислить", "724.33"}));
            EXPECT_EQ(ledgertest::PageRowPair(pages[1], "Всего перечислить").first,
                      (QStringList{"Всего перечислить", "7.27"}));
        }
        QCoreApplication::processEvents();
        afxtest::grab(Active<CReportView>()->GetParentFrame())
            .save(QCoreApplication::applicationDirPath() + "/contributions.png");
        CHelpers::CloseAllOpenedWindows();
        Settle();
    }
}

TEST_F(Contributions, TheAgeGroupFormNarrowsItsListsAndCallsTheScript)
{
    Run(FormatText("insert into paymar_per (g,ms,tn,nv,npp,s1,s2,tp,sov_tp) values (%ld,3,1,2,16,500,70,3,1),"
                   "(%ld,3,2,2,17,500,30,1,1),(%ld,2,1,1,16,400,56,2,0)",
                   g_lYear, g_lYear, g_lYear));
    auto* view = OpenTicked<CPrnSoshNalogView>("PrnSoshNalogView", {1, 3}, {2});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetMonthCondition(), CString("and (paymar_per.ms=1 or paymar_per.ms=3)"));
    view->FillTypes();
    ASSERT_EQ(view->m_gridTypes.GetNRows(), 2);
    EXPECT_EQ(view->m_gridTypes.GetCellValue(0, 0), CString("1"));
    EXPECT_EQ(view->m_gridTypes.GetCellValue(1, 0), CPrnSoshNalogView::AgeGroupText(1, g_lYear));

    struct Case {
        int band;
        bool allGroups;
        const char* call;
    } cases[] = {{2, true, "prn(\"1,3\", \"2\",\"\",1)"}, {0, false, "prn(\"1,3\", \"2\",\"3\",-1)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        naddviews::CheckAll(view->m_gridTypes, false);
        if (c.allGroups)
            naddviews::CheckAll(view->m_gridTypes, true);
        else
            Tick(view->m_gridTypes, {3});
        view->m_nIncome = c.band;
        view->UpdateData(FALSE);
        view->UpdateData(TRUE);
        EXPECT_EQ(view->ScriptCall(), CString(c.call));
    }
    // F3 in the age groups' list opens no book: its id is the organisation's
    // code field of other forms, and a picker there would be unexpected.
    {
        afxtest::InteractionScript script;
        view->GetDlgItem(IDC_SELECT_TYPES)->SetFocus();
        afxtest::pressKey(view, IDC_SELECT_TYPES, Qt::Key_F3);
        Settle();
        script.verify();
        EXPECT_EQ(Active<CPrnSoshNalogView>(), view);
    }
    // Every month listed ticked is not the year: the condition names them.
    naddviews::CheckAll(view->m_gridMonths, true);
    EXPECT_EQ(view->GetMonthCondition(), CString("and (paymar_per.ms=1 or paymar_per.ms=2 or paymar_per.ms=3)"));

    // OK runs the form's script, whose page names the age group.
    afxtest::command(view, IDC_SELECT_PRINT);
    Settle();
    auto* report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->GetPage()->Html().contains(QStringLiteral("Накопительная часть")));
    QCoreApplication::processEvents();
    afxtest::grab(report->GetParentFrame()).save(QCoreApplication::applicationDirPath() + "/contributions_age.png");
    report->GetParentFrame()->SendMessage(WM_CLOSE);
    Settle();
    EXPECT_EQ(Active<CPrnSoshNalogView>(), view) << "the form stays open";
    afxtest::grab(view->GetParentFrame()).save(QCoreApplication::applicationDirPath() + "/contributions_age_form.png");
}

TEST_F(Contributions, TheAgeGroupFormRefusesAnEmptyChoiceInOrder)
{
    auto* view = OpenTicked<CPrnSoshNalogView>("PrnSoshNalogView", {}, {});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_gridSheets.GetNRows(), 0);
    const struct {
        std::initializer_list<long> months;
        std::initializer_list<long> sheets;
        const char* message;
    } steps[] = {{{}, {}, "Выберите месяц"}, {{1}, {}, "Выберите ведомость"}, {{}, {1}, "Выберите тип возраста"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.message);
        Tick(view->m_gridMonths, step.months);
        if (step.months.size())
            view->FillSheets();
        Tick(view->m_gridSheets, step.sheets);
        if (step.sheets.size())
            view->FillTypes();
        afxtest::InteractionScript script;
        script.message(QString::fromUtf8(step.message), IDOK);
        afxtest::command(view, IDC_SELECT_PRINT);
        script.verify();
    }
    // "&Очистить" under the months empties the sheets and with them the groups.
    ASSERT_GT(view->m_gridTypes.GetNRows(), 0);
    afxtest::command(view, IDC_MONTHS_CLEAR);
    EXPECT_EQ(view->m_gridSheets.GetNRows(), 0);
    EXPECT_EQ(view->m_gridTypes.GetNRows(), 0);
    EXPECT_EQ(Active<CReportView>(), nullptr);
}

} // namespace
