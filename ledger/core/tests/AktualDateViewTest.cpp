// The actuality date form: the stored date shown, an empty or impossible
// date and the answer "No" writing nothing, a date set through the question,
// and a manual operation dated on or before it refused by the ledger's date
// check.
#include "CAktualDateView.h"
#include "COperByHandView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "LedgerProgram.h"
#include "OperByHandLines.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace {

using namespace nledmark;
using ledgertest::LedgerProgram;

// Fixture: each test opens the actuality date form through the program's document opener and reads
// the stored date back from the constants table.
class AktualDate : public LedgerProgram {
protected:
    // EXPECT rather than ASSERT lets a failed open still return the active view, possibly null,
    // which every caller asserts on before use.
    CAktualDateView* Open()
    {
        EXPECT_EQ(CHelpers::FN_OpenDocument0("actual_date", 0, nullptr), 1);
        return Active<CAktualDateView>();
    }
    // Empty whenever no actuality date row has been written, which the first test relies on after
    // each refused case.
    static CString Stored() { return GetConstant("system_actual_date", 0); }
};

TEST_F(AktualDate, RefusedDatesAndNoWriteNothing)
{
    CAktualDateView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(afxtest::text(view, IDC_ACTUAL_DATE), QString()) << "no date stored yet";
    struct Case {
        const char* typed;
        const char* message;  // "" none
        int answer;
    } cases[] = {
        {"", "Укажите дату", IDOK},
        {"31.02.2024", "", 0},
        {"1.1", "", 0},
        {"31.12.2024", "Установить дату актуальности 31.12.2024 ?", IDNO},
    };
    // All cases share one open form, so each refused or declined date must leave it open for the
    // next case to type into.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        view->m_editDate.SetWindowText(c.typed);
        afxtest::InteractionScript script;
        // An empty message marks a date refused with no box shown, so the script then expects no
        // message at all.
        if (*c.message)
            script.message(QString::fromUtf8(c.message), c.answer);
        afxtest::click(view, IDOK);
        script.verify();
        EXPECT_EQ(Stored(), CString());
        // Lets pending window messages run before counting the forms, since closing a form happens
        // through them.
        Settle();
        EXPECT_EQ(ChildCount(), 1) << "the form stays open";
    }
}

TEST_F(AktualDate, SetDateRefusesAManualOperationDatedBeforeIt)
{
    // The date is inserted directly, so the form opens showing an existing value and the question
    // replaces it.
    Run(FormatText("insert into system_const (name,val) values ('system_actual_date','%s')", ThisYear("10.01")));
    CAktualDateView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(afxtest::text(view, IDC_ACTUAL_DATE), ThisYear("10.01").ToQString());
    view->m_editDate.SetWindowText(ThisYear("31.01"));
    afxtest::InteractionScript script;
    script.message(QString("Установить дату актуальности %1 ?").arg(ThisYear("31.01").ToQString()), IDYES);
    afxtest::click(view, IDOK);
    script.verify();
    EXPECT_EQ(Stored(), ThisYear("31.01"));
    Settle();
    EXPECT_EQ(ChildCount(), 0) << "the form closes once the date is set";

    // Emptied so the final count shows only whether the operation typed here was saved.
    Run("delete from ledmark_oper_by_hand");
    ASSERT_EQ(CHelpers::FN_OpenDocument0("<вручную>", 0, nullptr), 1);
    auto* operation = Active<COperByHandView>();
    ASSERT_NE(operation, nullptr);
    // Dated on the new actuality date itself, the boundary the ledger's date check treats as
    // closed.
    operation->m_date = qwDMG(ThisYear("31.01"), 1);
    operation->UpdateData(FALSE);
    const std::pair<int, const char*> line[] = {
        {OPER_DEBIT, "120104510"}, {OPER_CREDIT, "120111610"}, {OPER_KRED_SB1, "1"}, {OPER_SUM, "10"}};
    for (const auto& [column, text] : line)
        operation->m_grid.SetCellValue(column, 0, text);
    // No message box is scripted here; the refusal is read from the scripts' message list just
    // below.
    afxtest::InteractionScript refused;
    afxtest::click(operation, IDOK);
    refused.verify();
    ASSERT_EQ(scripts.messages.size(), 1u);
    EXPECT_NE(scripts.messages[0].find("закрыт"), std::string::npos) << scripts.messages[0];
    // Cleared so this refusal is not counted by checks in later tests.
    scripts.Clear();
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_oper_by_hand"), 0);
}

} // namespace
