// The report base by sources of financing and the "hlam0" report in the
// program: the source conditions and lists as a table, the sources found in
// the postings with their checks kept in the profile, the budget
// classification codes chosen for a source, and one call text run as
// report 0 and then as report 1.
#include "CHlam0View.h"
#include "CReportView.h"
#include "DocumentOpener.h"
#include "ChooserForm.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "LedgerProgram.h"
#include "ReportPage.h"
#include "ndbcore.h"
#include "res/AppcoreResource.h"
#include "res/resource.h"

#include <QTextBrowser>

namespace {

using namespace nledmark;
using ledgertest::LedgerProgram;

// Each test starts with the postings below inserted and the shared "select_if" entry emptied.
class SelectIF : public LedgerProgram {
protected:
    void SetUp() override
    {
        LedgerProgram::SetUp();
        // This shared entry is cleared so that only the final test of
        // SourcesOfThePostingsWithTheirChecksKeptInTheProfile sets it, to see a form without its
        // own entry start from it.
        AfxGetApp()->WriteProfileString("constants", "select_if", "");
        // Sources 1 and 2 on the debit side, 3 only on the credit side; source 3
        // appears in March only.
        Run(FormatText(
            "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,kbk_deb,kred0,kred1,kred2,kred3,kbk_kred,s,fil_id) "
            "values (701,1,%s,'1','201','11','510',1,'1','401','01','130',1,500,1),"
            "(702,1,%s,'2','201','04','510',3,'2','401','01','130',3,200,2),"
            "(703,1,%s,null,null,null,null,null,'3','401','01','180',null,70,1)",
            Date("10.01"), Date("15.01"), Date("20.03")));
    }
    // Turns a day and month of the current year into the date text the inserts take.
    static CString Date(const char* dayAndMonth) { return ChangeDateUS0(ThisYear(dayAndMonth), 0); }

    // Opening must report 1. The result is the active CHlam0View, or null when none came forward.
    CHlam0View* Open()
    {
        EXPECT_EQ(CHelpers::FN_OpenDocument0("hlam0", 0, nullptr), 1);
        return Active<CHlam0View>();
    }
    // Each row reads as "code name", with " +" when checked, for example "1 Бюджет +".
    static QStringList Sources(CHlam0View* view)
    {
        QStringList rows;
        for (long r = 0; r < view->m_grid.GetNRows(); ++r)
            rows << QStringLiteral("%1 %2%3")
                        .arg(view->m_grid.GetCellValue(0, r).ToQString(), view->m_grid.GetCellValue(1, r).ToQString(),
                             view->m_grid.GetBCheck(r) ? QString(" +") : QString());
        return rows;
    }
    // The user ticks or clears a row's check mark.
    static void Tick(CHlam0View* view, long row, bool on)
    {
        view->m_grid.SetBCheck(row, on ? 1 : 0);
        AfxFireEvent(&view->m_grid, 17, {});
    }
    // The form's own saved selection, under its template's id.
    static CString SavedSelection(CHlam0View* view)
    {
        // The key is "select_if_" followed by the template's resource id. The default "?" tells a
        // missing entry apart from an empty one.
        const UINT id = view->GetDocument()->GetDocTemplate()->GetResourceID();
        return AfxGetApp()->GetProfileString("constants", FormatText("select_if_%u", id), "?");
    }
};

TEST_F(SelectIF, SourceConditionsAndListsOfTheCheckedRows)
{
    CHlam0View* view = Open();
    ASSERT_NE(view, nullptr);
    // code goes into column 0, kbk into column 2, extra into column 3, and checked sets the row's
    // check mark.
    struct Row {
        const char* code;
        const char* kbk;
        const char* extra;
        bool checked;
    };
    // Example from the first case: row 1 with codes 11,12 becomes "(deb0='1' and (kbk_deb=11 or
    // kbk_deb=12))" and row 2 becomes "deb0='2'", joined by " or ". The list joins
    // "code:kbk:extra" per row with ";", and column 3 fills the third field only when the grid has
    // four columns.
    struct Case {
        const char* name;
        std::vector<Row> rows;
        long columns;
        const char* sql;
        const char* list;
    } cases[] = {
        {"two codes and none", {{"1", "11,12", "", true}, {"2", "", "", true}}, 3,
         " and ((deb0='1' and (kbk_deb=11 or kbk_deb=12)) or deb0='2')", "1:11,12:;2::"},
        {"an unchecked row is left out", {{"1", "", "", false}, {"3", "5", "", true}}, 3,
         " and ((deb0='3' and (kbk_deb=5)))", "3:5:"},
        {"none checked: no posting", {{"1", "", "", false}, {"2", "", "", false}}, 3, " and (1=0)", ""},
        {"a fourth column joins the list", {{"1", "11", "x", true}}, 4, " and ((deb0='1' and (kbk_deb=11)))",
         "1:11:x"},
        {"codes that are no numbers never reach SQL", {{"1", "11,1 or 1=1,", "", true}, {"2;drop", "", "", true}}, 3,
         " and ((deb0='1' and (kbk_deb=11)))", "1:11,1 or 1=1,:;2;drop::"},
    };
    // Unchecked rows are left out, and none checked gives " and (1=0)" with an empty list. Codes
    // that are not numbers, such as "1 or 1=1" or an empty piece, and a source like "2;drop" are
    // dropped from the SQL, while the list keeps them as typed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same view serves every case; each case reshapes the grid and overwrites columns 0, 2
        // and 3 of its rows.
        view->m_grid.SetNCols(c.columns);
        view->m_grid.SetNRows(long(c.rows.size()));
        for (long r = 0; r < long(c.rows.size()); ++r) {
            view->m_grid.SetCellValue(0, r, c.rows[r].code);
            view->m_grid.SetCellValue(2, r, c.rows[r].kbk);
            view->m_grid.SetCellValue(3, r, c.rows[r].extra);
            view->m_grid.SetBCheck(r, c.rows[r].checked ? 1 : 0);
        }
        EXPECT_EQ(view->GetIfSql(), CString(c.sql));
        EXPECT_EQ(view->GetIfList(), CString(c.list));
    }
}

TEST_F(SelectIF, SourcesOfThePostingsWithTheirChecksKeptInTheProfile)
{
    CHlam0View* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->GetDlgItem(IDC_DATE1)->IsWindowVisible()) << "hlam0 asks for the end only";
    EXPECT_EQ(DMGtoStr(view->m_date2), ThisYear("31.12")) << "the working period's end";
    EXPECT_EQ(Sources(view), QStringList({"1 Бюджет +", "2 Платный +", "3 ЦС и БП +"}));
    EXPECT_EQ(SavedSelection(view), CString("")) << "all checked is saved as \"\"";

    // Clearing row 1 (source 2) stores the checked codes "1,3"; ticking it again brings back all
    // checked, stored as "".
    Tick(view, 1, false);
    EXPECT_EQ(SavedSelection(view), CString("1,3"));
    Tick(view, 1, true);
    EXPECT_EQ(SavedSelection(view), CString(""));
    Tick(view, 1, false);
    EXPECT_EQ(AfxGetApp()->GetProfileString("constants", "select_if", "?"), CString(""))
        << "the form keeps its ticks to itself";

    // An earlier end (as a date typed passes through one): source 3 has no
    // posting yet, but no row goes away under the cursor and the checks stay.
    view->m_grid.SetCurCell(0, 2);
    // The cursor is put on row 2 first, to show it stays there after the refresh. Source 2 stays
    // unchecked from the tick cleared just above.
    afxtest::pickDate(view, IDC_DATE2, QDate(QDate::currentDate().year(), 2, 28));
    EXPECT_EQ(Sources(view), QStringList({"1 Бюджет +", "2 Платный", "3 ЦС и БП +"}));
    EXPECT_EQ(view->m_grid.GetCurRow(), 2);

    // "Очистить" checks none, and none stays none when the form opens again.
    afxtest::click(view, IDC_CLEAR_ALL);
    // After "Очистить" no row is checked, so the condition matches no posting.
    EXPECT_EQ(view->GetIfSql(), CString(" and (1=0)"));
    view->OnCancel();
    Settle();
    // Reopening reads the form's own entry, so no row is checked.
    view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Sources(view), QStringList({"1 Бюджет", "2 Платный", "3 ЦС и БП"}));
    afxtest::click(view, IDC_SELECT_ALL);
    EXPECT_EQ(SavedSelection(view), CString(""));
    // The key is taken while the view still exists, because after OnCancel and Settle it is gone.
    const CString own = FormatText("select_if_%u", view->GetDocument()->GetDocTemplate()->GetResourceID());
    view->OnCancel();
    Settle();

    // A form with no ticks of its own yet starts from the ones the forms
    // once shared.
    AfxGetApp()->WriteProfileString("constants", own, nullptr);
    // The form's own entry was removed by passing nullptr, so the shared "2" decides which row is
    // checked.
    AfxGetApp()->WriteProfileString("constants", "select_if", "2");
    view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Sources(view), QStringList({"1 Бюджет", "2 Платный +", "3 ЦС и БП"}));
}

TEST_F(SelectIF, CodesChosenForASourceLandInItsRow)
{
    CHlam0View* view = Open();
    ASSERT_NE(view, nullptr);
    afxtest::InteractionScript script;
    // The multi-choice picker lists the three codes of source 2; the first two rows are clicked.
    script.dialog(IDD_SPR_PICKER_MULTI, [](afxtest::DialogStep& d) {
        const QStringList rows = pickertest::Rows(d);
        EXPECT_EQ(rows.size(), 3) << rows.join("\n").toStdString() << " (the codes of source 2)";
        pickertest::ClickRows(d, {rows.value(0), rows.value(1)});
    });
    view->m_grid.SetCurCell(0, 0);
    // The cursor is on row 0, yet the answer lands in row 1, so the event's arguments (2 and 1),
    // not the cursor, choose the row. Row 1 then becomes current.
    AfxFireEvent(&view->m_grid, 5, {AfxEventArg(short(2)), AfxEventArg(short(1))});
    script.verify();
    EXPECT_EQ(view->m_grid.GetCellValue(2, 1), CString("3,4"));
    EXPECT_EQ(view->m_grid.GetCurRow(), 1);
    // Only row 1 is narrowed by the chosen codes; the other checked rows keep their plain deb0
    // conditions.
    EXPECT_EQ(view->GetIfSql(), CString(" and (deb0='1' or (deb0='2' and (kbk_deb=3 or kbk_deb=4)) or deb0='3')"));
}

TEST_F(SelectIF, BranchesChosenTogetherGoIntoTheBranchField)
{
    CHlam0View* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetDlgItem(IDC_FILS)->IsWindowVisible()) << "two branches: the field is shown";
    afxtest::InteractionScript script;
    script.dialog(IDD_SPR_PICKER_MULTI, [](afxtest::DialogStep& d) {
        const QStringList rows = pickertest::Rows(d);
        // Both branches are listed and both are clicked, so the field reads "1,2".
        ASSERT_EQ(rows.size(), 2) << rows.join("\n").toStdString();
        pickertest::ClickRows(d, rows);
    });
    afxtest::click(view, IDC_FILS_BUTTON);
    script.verify();
    EXPECT_EQ(afxtest::text(view, IDC_FILS), QStringLiteral("1,2"));
}

TEST_F(SelectIF, Hlam0RunsOneCallTextAsReportZeroThenOne)
{
    CHlam0View* view = Open();
    ASSERT_NE(view, nullptr);
    // Source 3 (row 2) is unchecked, row 0 is narrowed to code 1, and branch 1 is typed. The calls
    // are cleared so that only those made by OK are counted.
    Tick(view, 2, false);
    view->m_grid.SetCellValue(2, 0, "1");
    view->m_editFil.SetWindowText("1");
    scripts.calls.clear();
    afxtest::click(view, IDOK);
    std::vector<ledmark_test::Evaluation> reports;
    for (const auto& call : scripts.calls)
        if (call.call.rfind("prn(", 0) == 0)
            reports.push_back(call);
    // One text carries the period's end, the list "1:1:;2::" and the branch "1". It runs twice,
    // under the contexts "Form.hlam0" and "Form.hlam0:1".
    const std::string text = FormatText("prn(\"%s\",\"1:1:;2::\",\"1\")", ThisYear("31.12")).ToStdString();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].call, text);
    EXPECT_EQ(reports[0].context, "Form.hlam0");
    EXPECT_EQ(reports[1].call, text);
    EXPECT_EQ(reports[1].context, "Form.hlam0:1");
    // The branch text is kept in the profile under BranchSection with the key "select_fil_prn0".
    EXPECT_EQ(AfxGetApp()->GetProfileString(CSelectIFView::BranchSection(), "select_fil_prn0", ""), CString("1"));

    // Both pages: the balances of branch 1, source 1 narrowed to its code 1
    // and source 2 (none in branch 1); the second by analytic values.
    QStringList pages;
    // Walks every document of every template and collects the pages of the report views; exactly
    // two must be found.
    POSITION templates = app->GetFirstDocTemplatePosition();
    while (templates) {
        CDocTemplate* t = app->GetNextDocTemplate(templates);
        for (POSITION docs = t->GetFirstDocPosition(); docs;)
            if (auto* report = dynamic_cast<CReportView*>(appcore::FirstView(t->GetNextDoc(docs))))
                pages << report->GetPage()->Browser()->toPlainText();
    }
    ASSERT_EQ(pages.size(), 2) << pages.join("\n----\n").toStdString();
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains("1 Бюджет")) << page.toStdString();
        EXPECT_TRUE(page.contains("120111510")) << page.toStdString();
        EXPECT_TRUE(page.contains("500.00")) << page.toStdString();
        EXPECT_FALSE(page.contains("2 Платный")) << page.toStdString();
    }
    // At least one of the two pages must mention "аналитике".
    EXPECT_TRUE(pages[0].contains("аналитике") || pages[1].contains("аналитике"));
}

TEST_F(SelectIF, BranchTextReachesTheReportAsTextOnly)
{
    CHlam0View* view = Open();
    ASSERT_NE(view, nullptr);
    view->m_editFil.SetWindowText("1\"),os.exit(),(\"");
    const CString call = view->ReportCall();
    EXPECT_TRUE(call.Find("\"1\\\"),os.exit(),(\\\"\")") > 0) << call;
    CString page;
    EXPECT_EQ(view->EXEC_GetFunctionValue(call, page, 0), 0);
    ASSERT_EQ(scripts.errors.size(), 1u);
    EXPECT_NE(scripts.errors[0].find("Неверный список филиалов"), std::string::npos) << scripts.errors[0];
    scripts.errors.clear();
}

} // namespace
