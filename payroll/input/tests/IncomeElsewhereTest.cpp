// The year's income of employees with other employers: the lines read with
// their names, the employee chooser in the cell, the checks of a save in
// order (a blank line ignored, an empty benefit, a hostile figure, a second
// line of one employee), the year replaced in one transaction, and the form
// closed after a save.
#include "CDoxodView.h"
#include "ChooserForm.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "PayrollProgram.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "res/AppcoreResource.h"
#include "../res/resource.h"

namespace {

using npaymar::CDoxodView;
using Col = CDoxodView::Column;

// Each test starts from the rows SetUp writes and drives the form through its grid, the fixture's
// helpers and scripted dialogs.
class IncomeElsewhere : public paytest::PayrollProgram {
protected:
    void SetUp() override
    {
        PayrollProgram::SetUp();
        // The whole table is emptied, then one line of the working year (employee 2) and one of
        // the year before (employee 5) are written. The second line is what the save test counts
        // to show that only g_lYear is replaced.
        Run(FormatText("delete from paymar_doxod\n"
                       "insert into paymar_doxod (g,tn,sov,lg,ud) values (%ld,2,48000,1400,6058),(%ld,5,100,0,13)",
                       g_lYear, g_lYear - 1));
    }
    CDoxodView* OpenForm()
    {
        return OpenDocument<CDoxodView>("DoxodView");
    }
    static void Line(CDoxodView* form, long row, const char* tn, const char* income, const char* benefit,
                     const char* withheld)
    {
        // The grid is grown to row + 1 lines only when it is shorter, so typing into row 2 of a
        // two-line grid adds a third line.
        if (form->m_grid.GetNRows() <= row)
            form->m_grid.SetNRows(row + 1);
        // Array index is the grid column. Index 1 is always null, so that column is never typed
        // into and stays as the form fills it.
        const char* cells[] = {tn, nullptr, income, benefit, withheld};
        for (long col = 0; col < 5; ++col)
            if (cells[col])
                form->m_grid.SetCellValue(col, row, cells[col]);
    }
    CString Year()
    {
        // Joins tn:sov:lg:ud of the working year, ordered by tn and separated by spaces, so the
        // seeded year reads "2:48000.00:1400.00:6058.00"; the figures come back with two decimals.
        return Text(FormatText("select group_concat(concat_ws(':',tn,sov,lg,ud) order by tn separator ' ') as str "
                               "from paymar_doxod where g=%ld",
                               g_lYear));
    }
};

TEST_F(IncomeElsewhere, TheYearsLinesWithNamesAndAnEntryLine)
{
    CDoxodView* form = OpenForm();
    ASSERT_NE(form, nullptr);
    // The stored line plus one empty entry line.
    ASSERT_EQ(form->m_grid.GetNRows(), 2);
    EXPECT_EQ(form->m_grid.GetCellValue(Col::NAME, 0), GetFio("2"));
    EXPECT_EQ(form->m_grid.GetCellValue(Col::INCOME, 0), CString("48000.00"));
    EXPECT_EQ(form->m_grid.GetCellValue(Col::TN, 1), CString(""));
    // The chooser of the entry line's number.
    afxtest::InteractionScript script;
    // The script answers the picker dialog by clicking the row shown as "13   ", and verify then
    // checks that the dialog was met.
    script.dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) { pickertest::ClickRows(d, {"13   "}); });
    form->OnGridButton(Col::TN, 1);
    script.verify();
    EXPECT_EQ(form->m_grid.GetCellValue(Col::TN, 1), CString("13"));
    EXPECT_EQ(form->m_grid.GetCellValue(Col::NAME, 1), GetFio("13"));
}

TEST_F(IncomeElsewhere, ASaveChecksEveryLineReplacesTheYearAndCloses)
{
    CDoxodView* form = OpenForm();
    ASSERT_NE(form, nullptr);
    struct Case {
        const char* tn;
        const char* income;
        const char* benefit;
        const char* withheld;
        const char* message;
        long col;
    };
    // The cases follow the order of the save's checks. Each must stop the save with its message,
    // leave the cursor on row 1 at the column named, and write nothing. The hostile income's
    // message names "строка 2", the 1-based number of grid row 1, and the last case repeats
    // employee 2 of row 0.
    const Case cases[] = {
        {"", "100", "0", "13", "Укажите Табельный №", Col::TN},
        {"998", "100", "0", "13", "Нет такого Табельного номера", Col::TN},
        {"13", "", "0", "13", "Укажите совокупный доход", Col::INCOME},
        {"13", "100", "", "13", "Укажите льготу", Col::BENEFIT},
        {"13", "100", "0", "", "Укажите сколько удержано", Col::WITHHELD},
        {"13", "100);delete from paymar_doxod;--", "0", "13", "Укажите число: Доход (строка 2)", Col::INCOME},
        {"2", "100", "0", "13", "Табельный № 2 уже указан в строке 1", Col::TN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // All four figures of each case are given, so each pass overwrites row 1's entry cells
        // whole.
        Line(form, 1, c.tn, c.income, c.benefit, c.withheld);
        afxtest::InteractionScript script;
        script.message(c.message, IDOK);
        afxtest::click(form, IDOK);
        script.verify();
        EXPECT_EQ(form->m_grid.GetCurRow(), 1);
        EXPECT_EQ(form->m_grid.GetCurCol(), c.col);
        EXPECT_EQ(Year(), CString("2:48000.00:1400.00:6058.00"));
    }
    // A failed insert leaves the year's lines.
    Line(form, 1, "13", "30500,5", "0", "3965");
    // A third line left blank, which the save skips.
    Line(form, 2, "", "", "", "");
    // The second line's insert fails (a subquery of two rows where one is wanted).
    Run("create trigger paymar_doxod_refuse before insert on paymar_doxod for each row "
        "set new.sov=if(new.tn=13,(select 1 union select 2),new.sov)");
    {
        afxtest::InteractionScript script;
        script.message("Записать изменения ? ", IDYES);
        afxtest::click(form, IDOK);
        script.verify();
    }
    Run("drop trigger paymar_doxod_refuse");
    // The failure is recorded in dbReports, which is cleared before the next save.
    EXPECT_FALSE(dbReports.reports().empty());
    dbReports.clear(1);
    EXPECT_EQ(Year(), CString("2:48000.00:1400.00:6058.00"));
    // After the failed save the form stays open and active.
    ASSERT_EQ(Active<CDoxodView>(), form);

    afxtest::InteractionScript script;
    script.message("Записать изменения ? ", IDYES);
    afxtest::click(form, IDOK);
    script.verify();
    // Settle lets the form's close take effect before the open forms are looked for.
    Settle();
    EXPECT_EQ(Year(), CString("2:48000.00:1400.00:6058.00 13:30500.50:0.00:3965.00"));
    // The previous year's line is untouched.
    EXPECT_EQ(Count(FormatText("select count(*) from paymar_doxod where g=%ld", g_lYear - 1)), 1);
    EXPECT_TRUE(Open<CDoxodView>().empty()) << "the form closes after a save";
}

TEST_F(IncomeElsewhere, ARemovedLineGoesAndTheLastIsOnlyEmptied)
{
    CDoxodView* form = OpenForm();
    ASSERT_NE(form, nullptr);
    Line(form, 1, "13", "1", "0", "0");
    Line(form, 2, "", "", "", "");
    // Rows are employee 2, employee 13 and an empty line. Deleting row 0 removes it and moves 13
    // up, leaving two lines. Deleting the last line, even with a number typed, only empties it.
    form->m_grid.SetCurCell(Col::TN, 0);
    afxtest::click(form, IDC_REC_DELETE);
    ASSERT_EQ(form->m_grid.GetNRows(), 2);
    EXPECT_EQ(form->m_grid.GetCellValue(Col::TN, 0), CString("13"));
    form->m_grid.SetCurCell(Col::TN, 1);
    form->m_grid.SetCellValue(Col::TN, 1, "5");
    afxtest::click(form, IDC_REC_DELETE);
    ASSERT_EQ(form->m_grid.GetNRows(), 2);
    EXPECT_EQ(form->m_grid.GetCellValue(Col::TN, 1), CString(""));
    EXPECT_EQ(Year(), CString("2:48000.00:1400.00:6058.00")) << "nothing written before a save";
}

} // namespace
