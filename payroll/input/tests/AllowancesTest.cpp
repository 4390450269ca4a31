// Standing allowances: the checks of a save in their order, the amounts
// compared as numbers with the fields each kind and project type shows (a
// hidden field is not read), the replacement in one transaction, the delete,
// the reload on a key, the answer of the module's list and of the
// configuration's list, an answer to a form that closed, and a kind without a
// table.
#include "AllowanceList.h"
#include "CDoplSpisView.h"
#include "CDoplView.h"
#include "CFormGridView.h"
#include "CPaymar.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "PayrollProgram.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "../res/resource.h"

namespace {

using npaymar::CDoplSpisView;
using npaymar::CDoplView;

class Allowances : public paytest::PayrollProgram {
protected:
    void SetUp() override
    {
        PayrollProgram::SetUp();
        // The project type is a process-wide global that the tests overwrite, so it is saved here
        // and put back in TearDown; without this, later tests would inherit whatever type the last
        // case set.
        m_projectType = g_lProjectType;
        // Both allowance tables are emptied, so every test starts with no allowance and Stored or
        // Count sees only what the test itself wrote.
        Run("delete from paymar_dopl\ndelete from paymar_doplz");
    }
    void TearDown() override
    {
        // The global is restored before the base TearDown runs.
        g_lProjectType = m_projectType;
        PayrollProgram::TearDown();
    }
    // The kind is passed to the form as its document argument; in these tests kind 0 writes
    // paymar_dopl, kind 1 writes paymar_doplz, and kind 2 has no table.
    CDoplView* OpenDopl(int kind)
    {
        return OpenDocument<CDoplView>("DoplView", kind);
    }
    // Fills the four key fields of an allowance. The kou argument goes into IDC_VOU, and the
    // employee number is typed last.
    static void Keys(CDoplView* form, const char* tn, const char* npp, const char* nv, const char* kou)
    {
        form->SetDlgItemText(IDC_NPP, npp);
        form->SetDlgItemText(IDC_NV, nv);
        form->SetDlgItemText(IDC_VOU, kou);
        form->SetDlgItemText(IDC_TN, tn);
    }
    // An empty string leaves a field blank, and the form treats a blank field as not given.
    static void Amounts(CDoplView* form, const char* pr, const char* okl, const char* s)
    {
        form->SetDlgItemText(IDC_DOPL_PR, pr);
        form->SetDlgItemText(IDC_DOPL_PR_OKL, okl);
        form->SetDlgItemText(IDC_DOPL_S, s);
    }
    // Gives the one row joined by '|' in the order pr, s, d1, d2, pr_okl, with '-' for NULL. If
    // there is no row, the result is an empty string. The default filter is the key that
    // Keys(form,"3","1","1","10") types. For example, a percentage of 10 alone reads back as
    // "10.000|-|-|-|-".
    CString Stored(const char* table, const char* where = "tn=3 and npp=1 and nv=1 and kou=10")
    {
        return Text(FormatText("select concat_ws('|',coalesce(pr,'-'),coalesce(s,'-'),coalesce(d1,'-'),coalesce(d2,'-'),"
                               "coalesce(pr_okl,'-')) as str from %s where %s",
                               table, where));
    }
    long m_projectType = 0;
};

TEST_F(Allowances, AmountsAreComparedAsNumbersWithTheFieldsTheFormShows)
{
    struct Case {
        int kind;
        long projectType;
        const char* pr;
        const char* okl;
        const char* s;
        const char* message;  // "" when saved
        const char* stored;
    };
    // An empty message means the save goes through after the confirmation. A comma is read as the
    // decimal point ("0,5" is stored as 0.500). A percentage given together with a sum is refused,
    // and so are all-zero amounts. A sum that is not a number is refused by the number check even
    // when it carries SQL text, and no row appears.
    const Case cases[] = {
        {0, 1, "10", "", "", "", "10.000|-|-|-|-"},
        {0, 1, "0,5", "", "", "", "0.500|-|-|-|-"},
        {0, 1, "", "5", "100", "", "-|100.00|-|-|5"},
        {0, 1, "", "", "", "Укажите процент или сумму доплат", nullptr},
        {0, 1, "10", "", "100", "Укажите процент или сумму доплат", nullptr},
        {0, 1, "0", "0,00", "0", "Укажите процент или сумму доплат", nullptr},
        {0, 1, "", "", "100);drop table tn;--", "Укажите число: Сумма", nullptr},
        {0, 1, "1.2.3", "", "", "Укажите число: % доплат", nullptr},
        {0, 1, "", "5x", "100", "Укажите число: % от оклада", nullptr},
        // Project type 0 hides the percentage of the salary: not read.
        {0, 0, "", "5", "", "Укажите процент или сумму доплат", nullptr},
        {0, 0, "", "5", "200", "", "-|200.00|-|-|-"},
        // The second kind keeps sums only: a percentage typed before is not read.
        {1, 1, "10", "5", "300", "", "-|300.00|-|-|-"},
        {1, 1, "10", "", "", "Укажите процент или сумму доплат", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " project " << c.projectType << " pr " << c.pr
                                        << " okl " << c.okl << " s " << c.s);
        // Each case starts from empty tables and a new form, so a row or field left by the
        // previous case cannot satisfy this one.
        Run("delete from paymar_dopl\ndelete from paymar_doplz");
        g_lProjectType = c.projectType;
        CDoplView* form = OpenDopl(c.kind);
        ASSERT_NE(form, nullptr);
        Keys(form, "3", "1", "1", "10");
        Amounts(form, c.pr, c.okl, c.s);
        // The script expects its messages in order, each answered with the given button; verify
        // fails if one was not shown.
        afxtest::InteractionScript script;
        if (*c.message)
            script.message(c.message, IDOK);
        else
            script.message("Записать изменения ? ", IDYES);
        afxtest::click(form, IDOK);
        script.verify();
        const char* table = c.kind == 0 ? "paymar_dopl" : "paymar_doplz";
        // A null stored value means no row is expected, which Stored reports as an empty string.
        EXPECT_EQ(Stored(table), CString(c.stored ? c.stored : "")) << table;
        // Closing every window and settling lets the next case open its own form under its own
        // project type.
        CHelpers::CloseAllOpenedWindows();
        Settle();
    }
}

TEST_F(Allowances, EachKindAndProjectShowsItsFields)
{
    struct Case {
        int kind;
        long projectType;
        bool pr, okl;
    };
    // Kind 0 with project 1 shows both percentages; project 0 hides the percentage of the salary.
    // Kind 1 shows neither percentage under either project type.
    for (const Case& c : {Case{0, 1, true, true}, Case{0, 0, true, false}, Case{1, 1, false, false},
                          Case{1, 0, false, false}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " project " << c.projectType);
        g_lProjectType = c.projectType;
        CDoplView* form = OpenDopl(c.kind);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->GetDlgItem(IDC_DOPL_PR)->IsWindowVisible() != 0, c.pr);
        EXPECT_EQ(form->GetDlgItem(IDC_DOPL_PR_LABEL)->IsWindowVisible() != 0, c.pr);
        EXPECT_EQ(form->GetDlgItem(IDC_DOPL_PR_OKL)->IsWindowVisible() != 0, c.okl);
        EXPECT_EQ(form->GetDlgItem(IDC_DOPL_PR_OKL_LABEL)->IsWindowVisible() != 0, c.okl);
        // The sum field is visible in all four cases.
        EXPECT_TRUE(form->GetDlgItem(IDC_DOPL_S)->IsWindowVisible());
        CHelpers::CloseAllOpenedWindows();
        Settle();
    }
}

TEST_F(Allowances, TheChecksComeInTheirOrderAndADateIsKeptInItsForm)
{
    g_lProjectType = 1;
    // One form is reused for every case below, so each case types all of its fields again.
    CDoplView* form = OpenDopl(0);
    ASSERT_NE(form, nullptr);
    struct Case {
        const char* tn;
        const char* npp;
        const char* nv;
        const char* kou;
        const char* d1;
        const char* message;
        int focus;
    };
    // Each case keeps the earlier fields valid, so it stops at its own step: employee, ledger
    // line, sheet, code, then the start date. Focus goes to the field that failed. "31.02.2025" is
    // an impossible date.
    const Case cases[] = {
        {"", "1", "1", "10", "", "Укажите табельный №", IDC_TN},
        {"998", "1", "1", "10", "", "Нет такого работника", IDC_TN},
        {"3", "", "1", "10", "", "Укажите н/п в бухгалтерской книге", IDC_NPP},
        {"3", "9", "1", "10", "", "Нет такого н/п в бухгалтерской книге", IDC_NPP},
        {"3", "1", "", "10", "", "Укажите № ведомости", IDC_NV},
        {"3", "1", "77", "10", "", "Нет такого № ведомости", IDC_NV},
        {"3", "1", "1", "", "", "Укажите код доплат", IDC_VOU},
        {"3", "1", "1", "999", "", "Нет такого кода оплат", IDC_VOU},
        {"3", "1", "1", "10", "31.02.2025", "Неверная дата: Срок действия с", IDC_PAY_D1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Keys(form, c.tn, c.npp, c.nv, c.kou);
        // A valid percentage, so only the key or date check can refuse.
        Amounts(form, "10", "", "");
        form->SetDlgItemText(IDC_PAY_D1, c.d1);
        afxtest::InteractionScript script;
        script.message(c.message, IDOK);
        afxtest::click(form, IDOK);
        script.verify();
        EXPECT_EQ(CWnd::GetFocus(), form->GetDlgItem(c.focus));
        // A refused save writes nothing.
        EXPECT_EQ(Count("select count(*) from paymar_dopl"), 0);
    }
    Keys(form, "3", "1", "1", "10");
    Amounts(form, "12,5", "", "");
    // A short date such as "1.2.2025" is accepted. It is shown back as 01.02.2025 and stored as
    // 2025-02-01.
    form->SetDlgItemText(IDC_PAY_D1, "1.2.2025");
    form->SetDlgItemText(IDC_PAY_D2, "");
    {
        afxtest::InteractionScript script;
        // Answering No leaves the table empty; the second click, answered Yes, saves. Both
        // questions sit in one script, in this order.
        script.message("Записать изменения ? ", IDNO).message("Записать изменения ? ", IDYES);
        afxtest::click(form, IDOK);
        EXPECT_EQ(Count("select count(*) from paymar_dopl"), 0) << "No writes nothing";
        afxtest::click(form, IDOK);
        script.verify();
    }
    EXPECT_EQ(afxtest::text(form, IDC_PAY_D1), QString("01.02.2025"));
    EXPECT_EQ(Stored("paymar_dopl"), CString("12.500|-|2025-02-01|-|-"));
    // After a save, focus returns to the employee number, ready for the next record.
    EXPECT_EQ(CWnd::GetFocus(), form->GetDlgItem(IDC_TN));

    // A failed insert leaves the stored allowance.
    Amounts(form, "20", "", "");
    // This trigger makes every insert fail. The check at the end shows the earlier row survives,
    // so the replacement does not leave the allowance half written.
    Run("create trigger paymar_dopl_refuse before insert on paymar_dopl for each row "
        "signal sqlstate '45000' set message_text='refused'");
    {
        afxtest::InteractionScript script;
        script.message("Записать изменения ? ", IDYES);
        afxtest::click(form, IDOK);
        script.verify();
    }
    Run("drop trigger paymar_dopl_refuse");
    // The failed insert shows up as a database report, which is then cleared.
    EXPECT_FALSE(dbReports.reports().empty());
    dbReports.clear(1);
    EXPECT_EQ(Stored("paymar_dopl"), CString("12.500|-|2025-02-01|-|-"));
}

TEST_F(Allowances, AKeyShowsTheStoredAllowanceAndADeleteAsksFirst)
{
    g_lProjectType = 1;
    // The stored row has pr 15, no sum, a one-year period and pr_okl '7'.
    Run("insert into paymar_dopl (tn,npp,nv,kou,pr,s,d1,d2,pr_okl) values (3,1,1,10,15,null,'2025-01-01',"
        "'2025-12-31','7')");
    CDoplView* form = OpenDopl(0);
    ASSERT_NE(form, nullptr);
    Keys(form, "3", "1", "1", "10");
    // Typing the full key loads the stored row: the percentage with three decimals, and the dates
    // in dd.mm.yyyy form.
    EXPECT_EQ(afxtest::text(form, IDC_DOPL_PR), QString("15.000"));
    EXPECT_EQ(afxtest::text(form, IDC_DOPL_PR_OKL), QString("7"));
    EXPECT_EQ(afxtest::text(form, IDC_PAY_D2), QString("31.12.2025"));
    form->SetDlgItemText(IDC_VOU, "11");
    // Changing the code to one without a row clears the loaded amounts.
    EXPECT_EQ(afxtest::text(form, IDC_DOPL_PR), QString(""));
    {
        afxtest::InteractionScript script;
        script.message("Нет такой записи", IDOK);
        // Deleting a key with no row only tells the user so; no confirmation is asked.
        afxtest::click(form, IDC_REC_DELETE);
        script.verify();
    }
    form->SetDlgItemText(IDC_VOU, "10");
    afxtest::InteractionScript script;
    // No keeps the row and Yes removes it; both questions are answered from one script.
    script.message("Удалить эту запись ? ", IDNO).message("Удалить эту запись ? ", IDYES);
    afxtest::click(form, IDC_REC_DELETE);
    EXPECT_EQ(Count("select count(*) from paymar_dopl"), 1);
    afxtest::click(form, IDC_REC_DELETE);
    script.verify();
    EXPECT_EQ(Count("select count(*) from paymar_dopl"), 0);
}

TEST_F(Allowances, AListRowLoadsTheFormThatAskedAndNoneThatClosed)
{
    // Two kind-1 rows and one kind-0 row; a kind-1 list must show just the two.
    Run("insert into paymar_doplz (tn,npp,nv,kou,pr,s) values (3,2,1,11,null,450),(5,1,1,11,null,700)\n"
        "insert into paymar_dopl (tn,npp,nv,kou,pr,s) values (7,1,1,10,12,null)");
    CDoplView* form = OpenDopl(1);
    ASSERT_NE(form, nullptr);

    // The module's list of the kind.
    CDoplSpisView* list = OpenDocument<CDoplSpisView>("DoplSpisView", 1, utoa(form));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_grid.GetNRows(), 2);
    // Row 0 is employee 3; column 7 holds its sum with two decimals.
    EXPECT_EQ(list->m_grid.GetCellValue(7, 0), CString("450.00"));
    list->m_grid.SetCurCell(0, 0);
    // Picking loads the row's key and amounts into the form and closes the list.
    list->Pick();
    Settle();
    EXPECT_TRUE(Open<CDoplSpisView>().empty());
    EXPECT_EQ(afxtest::text(form, IDC_TN), QString("3"));
    EXPECT_EQ(afxtest::text(form, IDC_NPP), QString("2"));
    EXPECT_EQ(afxtest::text(form, IDC_VOU), QString("11"));
    EXPECT_EQ(afxtest::text(form, IDC_DOPL_S), QString("450.00"));

    // The configuration's list that the list button opens.
    afxtest::click(form, IDC_TN_LIST);
    Settle();
    CFormGridView* grid = Active<CFormGridView>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->m_grid.GetNRows(), 2);
    grid->m_grid.SetCurCell(0, 1);
    EXPECT_TRUE(grid->Choose());
    Settle();
    EXPECT_EQ(afxtest::text(form, IDC_TN), QString("5"));
    EXPECT_EQ(afxtest::text(form, IDC_NPP), QString("1"));
    EXPECT_EQ(afxtest::text(form, IDC_DOPL_S), QString("700.00"));

    // A list whose form closed answers nobody.
    list = OpenDocument<CDoplSpisView>("DoplSpisView", 1, utoa(form));
    ASSERT_NE(list, nullptr);
    {
        // The record the list loaded counts as chosen on the form: closing asks.
        afxtest::InteractionScript drop;
        // Because the loaded record counts as chosen, closing the form asks to save. No closes it
        // without writing.
        drop.message(QStringLiteral("Записать изменения ? "), IDNO);
        form->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
        drop.verify();
    }
    list->m_grid.SetCurCell(0, 1);
    // Picking after the form is gone must not reopen or touch any allowance form.
    list->Pick();
    Settle();
    EXPECT_TRUE(Open<CDoplView>().empty());
}

TEST_F(Allowances, AKindWithoutATableIsToldAndNothingIsWritten)
{
    // Kind 2 and kind -1 get empty table and list texts.
    EXPECT_EQ(npaymar::AllowanceTable(2), CString(""));
    EXPECT_EQ(npaymar::AllowanceListSql(-1), CString(""));
    CDoplView* form = nullptr;
    {
        afxtest::InteractionScript script;
        // Opening kind 2 warns that the kind does not exist, yet the form still opens.
        script.message("Нет такого вида доплат: 2", IDOK);
        form = OpenDopl(2);
        script.verify();
    }
    ASSERT_NE(form, nullptr);
    Keys(form, "3", "1", "1", "10");
    Amounts(form, "10", "", "");
    {
        afxtest::InteractionScript script;
        script.message("Нет такого вида доплат: 2", IDOK);
        // Saving repeats the warning without asking to save, and neither table gets a row.
        afxtest::click(form, IDOK);
        script.verify();
    }
    EXPECT_EQ(Count("select count(*) from paymar_dopl") + Count("select count(*) from paymar_doplz"), 0);
    CHelpers::CloseAllOpenedWindows();
    Settle();
    // The list button of such a form opens nothing.
    npaymar::CPaymar::ShowDoplSpis(nullptr, 2);
    Settle();
    EXPECT_EQ(Active<CFormGridView>(), nullptr);
}

} // namespace
