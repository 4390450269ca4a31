// The selection forms of synthetic accounts, analytic accounts and KOSGU
// codes in the program: the arguments refused in the order of their checks
// with nothing opened, and a chosen row answered by message as a text or
// into the caller's control, after which the form closes.
#include "AnswerWindow.h"
#include "CFormGridView.h"
#include "CLedmark.h"
#include "InteractionScript.h"
#include "LedgerProgram.h"

#include <functional>

namespace {

using namespace nledmark;
using ledgertest::LedgerProgram;

// Each test opens a picker through CLedmark and reads the form the program then holds active;
// answers come back to a caller window.
class PickerForms : public LedgerProgram {
protected:
    // Null when no form is active; tests assert non-null before using it.
    CFormGridView* Form() const { return Active<CFormGridView>(); }
    // Codes come from column 0 of every grid row in grid order, so a code's index in the list is
    // its row number.
    static QStringList Codes(CFormGridView* form)
    {
        QStringList codes;
        for (long r = 0; r < form->m_grid.GetNRows(); ++r)
            codes << form->m_grid.GetCellValue(0, r).ToQString();
        return codes;
    }
    // The user stands on the row of `code` and chooses it.
    static bool ChooseCode(CFormGridView* form, const QString& code)
    {
        const long row = Codes(form).indexOf(code);
        // An unlisted code returns false without moving the cell, so the callers' ASSERT_TRUE
        // fails rather than choosing some other row.
        if (row < 0)
            return false;
        form->m_grid.SetCurCell(0, short(row));
        // Choose runs after the current cell is set, as the user would stand on the row first.
        return form->Choose() != FALSE;
    }
};

// Each call lacks an account part; the expected message is scripted before the call and answered
// with IDOK.
TEST_F(PickerForms, MissingAccountPartsAreAskedForAndNothingOpens)
{
    struct Case {
        const char* message;
        std::function<void(CWnd*)> call;
    } cases[] = {
        {"Укажите код синтетического счета", [](CWnd* w) { CLedmark::GetAnalit(w, UINT(-1), 0x464, nullptr); }},
        {"Укажите код синтетического счета", [](CWnd* w) { CLedmark::GetAnalit(w, UINT(-1), 0x464, ""); }},
        {"Укажите код синтетического счета", [](CWnd* w) { CLedmark::GetKOSGU(w, UINT(-1), 0x464, "", nullptr); }},
        {"Укажите код аналитического счета", [](CWnd* w) { CLedmark::GetKOSGU(w, UINT(-1), 0x464, "201", nullptr); }},
        {"Укажите кода аналитического счета", [](CWnd* w) { CLedmark::GetKOSGU(w, UINT(-1), 0x464, "201", ""); }},
    };
    for (const Case& c : cases) {
        CAnswerWindow caller(true);
        afxtest::InteractionScript script;
        script.message(QString::fromUtf8(c.message), IDOK);
        c.call(&caller);
        script.verify();
        // No child window and no answer prove the refusal came before any form opened.
        EXPECT_EQ(ChildCount(), 0) << c.message;
        EXPECT_TRUE(caller.answers.empty());
    }
}

TEST_F(PickerForms, AChosenRowAnswersByMessageAsTextAndTheFormCloses)
{
    CAnswerWindow caller(true);
    // Synthetic account 201 with analytic 04 should list exactly the KOSGU codes 510 and 610.
    CLedmark::GetKOSGU(&caller, UINT(-1), 0x465, "201", "04");
    CFormGridView* form = Form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Codes(form), QStringList({"510", "610"}));
    EXPECT_EQ(form->m_grid.GetColCaption(1), CString("Наименование"));
    ASSERT_TRUE(ChooseCode(form, "610"));
    // The answer comes by message, so pending messages are settled before it is checked.
    Settle();
    ASSERT_EQ(caller.answers.size(), 1u);
    // The answer carries the message id the caller passed in.
    EXPECT_EQ(caller.answers[0].msg, 0x465u);
    EXPECT_EQ(caller.answers[0].text, QStringLiteral("610"));
    EXPECT_EQ(ChildCount(), 0);

    // The analytic form of the synthetic account, answered the same way.
    CLedmark::GetAnalit(&caller, UINT(-1), 0x466, "201");
    // The same caller is reused, so this second answer is expected at index 1.
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Codes(Form()), QStringList({"01", "03", "04", "11", "21", "35"}));
    ASSERT_TRUE(ChooseCode(Form(), "04"));
    Settle();
    ASSERT_EQ(caller.answers.size(), 2u);
    EXPECT_EQ(caller.answers[1].text, QStringLiteral("04"));
}

TEST_F(PickerForms, AChosenSyntheticAccountIsWrittenIntoTheCallersControl)
{
    CWnd caller;
    ASSERT_TRUE(caller.CreateEx(0, nullptr, "Форма", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    CEdit edit;
    // The edit's id 1001 is passed to GetSint as the control the chosen code is written into.
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 100, 25), &caller, 1001));
    CLedmark::GetSint(&caller, 1001, UINT(-1));
    ASSERT_NE(Form(), nullptr);
    EXPECT_TRUE(Codes(Form()).contains("201"));
    EXPECT_FALSE(Codes(Form()).contains("000")) << "only synthetic rows of the chart";
    ASSERT_TRUE(ChooseCode(Form(), "201"));
    Settle();
    CString text;
    edit.GetWindowText(text);
    // The chosen code reaches the edit's text rather than an answer list.
    EXPECT_EQ(text, CString("201"));
    caller.DestroyWindow();
}

} // namespace
