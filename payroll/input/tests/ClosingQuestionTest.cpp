// The question on closing comes only after a change: a payroll form on which
// the clerk only looked a record up (a book's code, an employee's number, the
// codes above a month's grid), or deleted the record he looked up, closes
// without "Записать изменения ? "; after an edit of what the form would save
// it asks, and an edit taken back to what was loaded asks nothing.
#include "CderivedFormview.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "PayrollProgram.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QApplication>
#include <QListWidget>

namespace {

const QString kQuestion = QStringLiteral("Записать изменения ? ");

class ClosingQuestion : public paytest::PayrollProgram {
public:
    // Types into a field and leaves it, as the clerk does.
    void Type(CWnd* form, int id, const QString& text)
    {
        afxtest::typeInto(form, id, text);
        afxtest::pressKey(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
    }
    void TypeCell(CWnd* form, long col, long row, const QString& text)
    {
        auto* grid = dynamic_cast<CCellwork*>(form->GetDlgItem(IDC_PAY_GRID));
        ASSERT_NE(grid, nullptr);
        ASSERT_GT(grid->GetNRows(), row) << "the grid's rows";
        grid->SetFocus0();
        grid->SetCurCell(col, row);
        afxtest::typeKeys(grid->GetQWidget(), text);
        afxtest::pressKey(grid->GetQWidget(), Qt::Key_Return);
        Settle();
    }
    // Ticks the first code of the form's check list with the space key.
    void TickFirst(CWnd* form)
    {
        auto* list = qobject_cast<QListWidget*>(form->GetDlgItem(IDC_PAY_CODES)->GetQWidget());
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->count(), 0);
        list->setFocus();
        list->setCurrentRow(0);
        afxtest::pressKey(list, Qt::Key_Space);
        Settle();
    }
    // Closes the form's window as the clerk does, the question expected
    // (answered No) or not: an unexpected question fails the test.
    void Close(CWnd* form, bool asks)
    {
        {
            afxtest::InteractionScript script;
            if (asks)
                script.message(kQuestion, IDNO);
            form->GetParentFrame()->SendMessage(WM_CLOSE);
            Settle();
        }
        CHelpers::CloseAllOpenedWindows();
        Settle();
    }
};

TEST_F(ClosingQuestion, AskedOnlyAfterAChange)
{
    struct Case {
        const char* what;
        const char* document;
        std::function<void(ClosingQuestion&, CWnd*)> lookUp;  // what the clerk looks up
        std::function<void(ClosingQuestion&, CWnd*)> edit;    // then changes, or nothing
        bool asks;
    };
    const auto pay = [](const char* code) {
        return [code](ClosingQuestion& t, CWnd* f) { t.Type(f, IDC_VOU, code); };
    };
    const auto position = [](ClosingQuestion& t, CWnd* f) { t.Type(f, IDC_DOL, "3"); };
    const auto writ = [](ClosingQuestion& t, CWnd* f) { t.Type(f, IDC_TN, "7"); };
    const auto kitchen = [](ClosingQuestion& t, CWnd* f) {
        t.Type(f, IDC_NV, "1");
        t.Type(f, IDC_PAY_PRD, "2");
    };
    const Case cases[] = {
        {"a group looked up", "TvxView", pay("5"), {}, false},
        {"a group's code ticked", "TvxView", pay("5"), [](ClosingQuestion& t, CWnd* f) { t.TickFirst(f); }, true},
        {"a position looked up", "SprDolView", position, {}, false},
        {"a position's grade typed", "SprDolView", position,
         [](ClosingQuestion& t, CWnd* f) { t.Type(f, IDC_PAY_DOL_RAZ, "7"); }, true},
        {"a position's grade typed and taken back", "SprDolView", position,
         [](ClosingQuestion& t, CWnd* f) {
             const QString was = afxtest::text(f, IDC_PAY_DOL_RAZ);
             t.Type(f, IDC_PAY_DOL_RAZ, "7");
             t.Type(f, IDC_PAY_DOL_RAZ, was);
         },
         false},
        {"an employee's writs looked up", "IspView", writ, {}, false},
        {"his only writ deleted", "IspView", writ,
         [](ClosingQuestion&, CWnd* f) {
             afxtest::InteractionScript script;
             script.message(QStringLiteral("Удалить эту запись ? "), IDYES);
             afxtest::click(f, IDC_REC_DELETE);
             script.verify();
         },
         false},
        {"a writ's monthly sum typed", "IspView", writ,
         [](ClosingQuestion& t, CWnd* f) { t.Type(f, IDC_ISP_S, "2000"); }, true},
        {"the kitchen's rates looked up", "KosSdDnView", kitchen, {}, false},
        {"a kitchen rate's days typed", "KosSdDnView", kitchen,
         [](ClosingQuestion& t, CWnd* f) { t.TypeCell(f, 4, 0, "15"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHelpers::FN_OpenDocument0(c.document, 0, nullptr);
        Settle();
        auto* form = Active<CderivedFormview>();
        ASSERT_NE(form, nullptr);
        c.lookUp(*this, form);
        if (c.edit)
            c.edit(*this, form);
        Close(form, c.asks);
    }
}

} // namespace
