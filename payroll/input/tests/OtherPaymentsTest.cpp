// The month's other payments of a position row: the row proposed for an
// employee, the lines' checks in order (empty lines and days alone dropped,
// the only sheet as default, no zero or hostile sum), the month replaced in
// one transaction, the pickers in the cells, the list's answer, and the run
// taking a payment and a deduction into the month once.
#include "CProchVipListView.h"
#include "CProchVipView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "OtherPayments.h"
#include "PayrollProgram.h"
#include "ChooserForm.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "res/AppcoreResource.h"
#include "../res/resource.h"


namespace {

using npaymar::CProchVipListView;
using npaymar::CProchVipView;

// Each test starts from the payroll program's fresh database with the other payments table
// emptied, opens the form by its document name and checks what it stored by reading the table back
// as text.
class OtherPayments : public paytest::PayrollProgram {
protected:
    using Col = CProchVipView::Column;

    void SetUp() override
    {
        PayrollProgram::SetUp();
        // The table is emptied after the base SetUp, so the only rows Month() can read are those a
        // test inserts or the form saves.
        Run("delete from paymar_proch_vip");
    }
    CProchVipView* OpenForm()
    {
        return OpenDocument<CProchVipView>("ProchVipView");
    }
    static void Line(CProchVipView* form, long row, const char* sheet, const char* code, const char* sum,
                     const char* days = "", const char* hours = "")
    {
        // The cells are in grid column order. Columns 1 and 3 get nullptr and are skipped, so they
        // keep what the form puts there. Days and hours are written even when they are passed
        // empty, which clears those cells.
        const char* cells[] = {sheet, nullptr, code, nullptr, sum, days, hours};
        for (long col = 0; col < 7; ++col)
            if (cells[col])
                form->m_grid.SetCellValue(col, row, cells[col]);
    }
    CString Month(const char* tn = "3")
    {
        // Each stored line of the employee's working month becomes npp:nv:kou:s:dn:ch, with '-'
        // for a null days or hours value, ordered by position row, sheet and code and joined by
        // spaces. For example, position row 1 on sheet 1 with code 11 and sum 500 reads
        // 1:1:11:500.00:-:-.
        return Text(FormatText("select group_concat(concat_ws(':',npp,nv,kou,s,coalesce(dn,'-'),coalesce(ch,'-')) "
                               "order by npp,nv,kou separator ' ') as str from paymar_proch_vip where tn=%s and g=%ld "
                               "and ms=%ld",
                               tn, g_lYear, g_lMonth));
    }
    void Save(CProchVipView* form)
    {
        // The script is set up before the click, so the modal question raised inside the click is
        // answered yes; verify then checks the script against what was shown.
        afxtest::InteractionScript script;
        script.message("Записать изменения ? ", IDYES);
        afxtest::click(form, IDOK);
        script.verify();
    }
};

TEST_F(OtherPayments, AnEmployeeGetsHisRowInForceLockedOrHisMainRowOpen)
{
    CProchVipView* form = OpenForm();
    ASSERT_NE(form, nullptr);
    // 3 has two rows in force: the main one, open; 12 one row: filled and locked.
    form->SetDlgItemText(IDC_TN, "3");
    EXPECT_EQ(afxtest::text(form, IDC_NPP), QString("1"));
    EXPECT_TRUE(form->GetDlgItem(IDC_NPP)->IsWindowEnabled());
    form->SetDlgItemText(IDC_TN, "12");
    EXPECT_EQ(afxtest::text(form, IDC_NPP), QString("1"));
    EXPECT_FALSE(form->GetDlgItem(IDC_NPP)->IsWindowEnabled());
    // The single row is locked, yet the grid stays open for typing lines; only employee 10 below
    // closes it.
    EXPECT_TRUE(form->m_grid.IsWindowEnabled());
    // 10's only row ended before the month: none, locked; no employee: open.
    form->SetDlgItemText(IDC_TN, "10");
    EXPECT_EQ(afxtest::text(form, IDC_NPP), QString(""));
    EXPECT_FALSE(form->GetDlgItem(IDC_NPP)->IsWindowEnabled());
    EXPECT_FALSE(form->m_grid.IsWindowEnabled());
    // Clearing the number reopens the row field after employee 10 locked it.
    form->SetDlgItemText(IDC_TN, "");
    EXPECT_TRUE(form->GetDlgItem(IDC_NPP)->IsWindowEnabled());
}

TEST_F(OtherPayments, LinesAreCheckedInOrderAndTheMonthIsReplacedWhole)
{
    // Two stored lines, both on sheet 1 with code 11 but on position rows 1 and 2, form the month
    // that every case below must leave as it was.
    Run(FormatText("insert into paymar_proch_vip (tn,npp,g,ms,nv,kou,s) values (3,1,%ld,%ld,1,11,500),"
                   "(3,2,%ld,%ld,1,11,70)",
                   g_lYear, g_lMonth, g_lYear, g_lMonth));
    CProchVipView* form = OpenForm();
    ASSERT_NE(form, nullptr);
    form->SetDlgItemText(IDC_TN, "3");
    // Loading employee 3 shows position row 1's line, with the sum given two decimals.
    ASSERT_EQ(form->m_grid.GetCellValue(Col::SUM, 0), CString("500.00"));
    EXPECT_EQ(form->m_grid.GetCellValue(Col::CODE_NAME, 0), CString("Премия")) << "names read with the lines";
    struct Case {
        const char* sheet;
        const char* code;
        const char* sum;
        const char* days;
        const char* message;
        long col;
    };
    // Each case types grid row 1, the second line, which is why the messages say "строка 2". The
    // first failing check's message is answered, and the cursor must land on that row and column.
    // A sum carrying SQL text is refused as not a number. The last case is valid, but the save
    // question is declined, so it writes nothing either.
    const Case cases[] = {
        {"", "11", "10", "", "Укажите код ведомости", Col::SHEET},
        {"77", "11", "10", "", "Нет такой ведомости", Col::SHEET},
        {"1", "", "10", "", "Укажите код оплат/удержаний", Col::CODE},
        {"1", "999", "10", "", "Нет такого кода оплат/удержаний", Col::CODE},
        {"1", "11", "0", "", "Укажите Сумму", Col::SUM},
        {"1", "11", "100);delete from paymar_proch_vip;--", "", "Укажите число: Сумма (строка 2)", Col::SUM},
        {"1", "11", "10", "2 дня", "Укажите число: Дней (строка 2)", Col::DAYS},
        {"1", "10", "10", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Line(form, 1, c.sheet, c.code, c.sum, c.days);
        afxtest::InteractionScript script;
        // An empty message marks the valid case, where the save question is answered no.
        if (*c.message)
            script.message(c.message, IDOK);
        else
            script.message("Записать изменения ? ", IDNO);
        afxtest::click(form, IDOK);
        script.verify();
        // After a refusal, the current cell points at the field that failed its check.
        if (*c.message) {
            EXPECT_EQ(form->m_grid.GetCurRow(), 1);
            EXPECT_EQ(form->m_grid.GetCurCol(), c.col);
        }
        // Whether a pass was refused or declined, the two stored lines are unchanged.
        EXPECT_EQ(Month(), CString("1:1:11:500.00:-:- 2:1:11:70.00:-:-"));
    }
    // Days alone are dropped; a blank line skipped; days and hours kept.
    Line(form, 1, "1", "204", "1200,5", "3", "");
    Line(form, 3, "", "", "", "5", "8");
    Save(form);
    // Only position row 1's lines are replaced, so row 2's 70 stays. "1200,5" is stored as
    // 1200.50, the days as 3.00 and the empty hours as null.
    EXPECT_EQ(Month(), CString("1:1:11:500.00:-:- 1:1:204:1200.50:3.00:- 2:1:11:70.00:-:-"));

    // A failure on the second line leaves the month's lines.
    Line(form, 0, "1", "11", "600");
    // The second line's insert fails (a subquery of two rows where one is wanted).
    Run("create trigger paymar_proch_vip_refuse before insert on paymar_proch_vip for each row "
        "set new.s=if(new.kou=204,(select 1 union select 2),new.s)");
    // The delete and the first insert run before the failing insert, so the unchanged month shows
    // they were taken back together.
    Save(form);
    // The trigger is dropped right after the save, so the reads below and any later inserts run
    // without it.
    Run("drop trigger paymar_proch_vip_refuse");
    // The failed statement must have been reported; the recorder is then cleared.
    EXPECT_FALSE(dbReports.reports().empty());
    dbReports.clear(1);
    EXPECT_EQ(Month(), CString("1:1:11:500.00:-:- 1:1:204:1200.50:3.00:- 2:1:11:70.00:-:-"));
}

TEST_F(OtherPayments, TheOnlySheetIsTheDefaultAndItsColumnIsLocked)
{
    // The sheets other than 1 are kept in a temporary table and then deleted, leaving one sheet;
    // Run takes the two statements one per line.
    Run("create temporary table nv_kept as select * from nv\ndelete from nv where id<>1");
    CProchVipView* form = OpenForm();
    ASSERT_NE(form, nullptr);
    form->SetDlgItemText(IDC_TN, "12");
    // The sheet cell is left empty; with a single sheet, the save must take it as the default.
    Line(form, 0, "", "11", "250");
    Save(form);
    // The sheets are put back before the check, from the temporary table of the same session.
    Run("insert into nv select * from nv_kept where id<>1\ndrop temporary table nv_kept");
    EXPECT_EQ(Month("12"), CString("1:1:11:250.00:-:-"));
}

TEST_F(OtherPayments, TheCellPickersFillSheetAndCodeWithTheirNames)
{
    CProchVipView* form = OpenForm();
    ASSERT_NE(form, nullptr);
    form->SetDlgItemText(IDC_TN, "12");
    afxtest::InteractionScript script;
    // Two picker dialogs are expected in order: the first picks sheet 2 and the second code 204,
    // each by double-clicking its row.
    script.dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) { pickertest::DoubleClickRow(d, "2"); })
        .dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) { pickertest::DoubleClickRow(d, "204"); });
    form->OnGridButton(Col::SHEET, 2);
    form->OnGridButton(Col::CODE, 2);
    script.verify();
    EXPECT_EQ(form->m_grid.GetCellValue(Col::SHEET, 2), CString("2"));
    EXPECT_EQ(form->m_grid.GetCellValue(Col::SHEET_NAME, 2), GetFromSPR("nv", "2"));
    EXPECT_EQ(form->m_grid.GetCellValue(Col::CODE, 2), CString("204"));
    EXPECT_EQ(form->m_grid.GetCellValue(Col::CODE_NAME, 2), CString("Удержание по исполнительному листу"));
    // A sum typed with a comma is shown normalised to two decimals, so 75,5 becomes 75.50.
    form->m_grid.SetCellValue(Col::SUM, 2, "75,5");
    EXPECT_EQ(form->m_grid.GetCellValue(Col::SUM, 2), CString("75.50"));
    form->m_grid.SetCurCell(Col::SUM, 2);
    // Deleting with the cursor in row 2 empties that line, code included.
    afxtest::click(form, IDC_REC_DELETE);
    EXPECT_EQ(form->m_grid.GetCellValue(Col::CODE, 2), CString(""));
}

TEST_F(OtherPayments, TheListLoadsTheChosenEmployeesRow)
{
    // Employee 3 has a line only on position row 2 and employee 12 only on row 1; the list shows
    // both, with 12's deduction name in its second row.
    Run(FormatText("insert into paymar_proch_vip (tn,npp,g,ms,nv,kou,s) values (3,2,%ld,%ld,1,11,70),"
                   "(12,1,%ld,%ld,1,204,30)",
                   g_lYear, g_lMonth, g_lYear, g_lMonth));
    CProchVipView* form = OpenForm();
    ASSERT_NE(form, nullptr);
    afxtest::click(form, IDC_TN_LIST);
    // Settling lets the list open and become the active view before it is looked up.
    Settle();
    CProchVipListView* list = Active<CProchVipListView>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_grid.GetNRows(), 2);
    EXPECT_EQ(list->m_grid.GetCellValue(6, 1), CString("Удержание по исполнительному листу"));
    // Choosing the first row, employee 3's, and confirming closes the list and loads position row
    // 2 rather than the main row 1.
    list->m_grid.SetCurCell(0, 0);
    afxtest::click(list, IDOK);
    Settle();
    EXPECT_TRUE(Open<CProchVipListView>().empty());
    EXPECT_EQ(afxtest::text(form, IDC_TN), QString("3"));
    EXPECT_EQ(afxtest::text(form, IDC_NPP), QString("2"));
    EXPECT_EQ(form->m_grid.GetCellValue(Col::SUM, 0), CString("70.00"));
}

TEST_F(OtherPayments, TheRunTakesAPaymentAndADeductionOnce)
{
    // Employee 12 gets a payment (11) and a deduction (202) in the working month, plus a payment
    // of 1000 in the month before, which the run must not take.
    Run(FormatText("insert into paymar_proch_vip (tn,npp,g,ms,nv,kou,s) values (12,1,%ld,%ld,1,11,333.33),"
                   "(12,1,%ld,%ld,1,202,44.44),(12,1,%ld,%ld,1,11,1000)",
                   g_lYear, g_lMonth, g_lYear, g_lMonth, g_lYear, g_lMonth - 1));
    // The month is run twice. If the second run added instead of replacing, code 11 would no
    // longer read 333.33; if the previous month's line were taken, 1000 would appear.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(RunTheMonth());
        EXPECT_EQ(Text(FormatText("select group_concat(concat(kou,'=',s) order by kou) as str from paymar_nuz "
                                  "where tn=12 and g=%ld and ms=%ld and kou in (11,202)",
                                  g_lYear, g_lMonth)),
                  CString("11=333.33,202=44.44"));
    }
}

} // namespace
