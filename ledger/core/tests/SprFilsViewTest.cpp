// The branches form: a code shows its branch and a code that is none (or no
// number) empties the fields without asking the database; a new branch
// without a code gets the next one and shows it, one with a code is written
// under it, a stored one is updated, empty optional fields are NULL; an empty
// name, a code that is no number and the answer No write nothing.
#include "CSprFilsView.h"
#include "ChooserForm.h"
#include "GuiDriver.h"
#include "FreshDatabase.h"
#include "InteractionScript.h"
#include "LedgerProgram.h"
#include "res/AppcoreResource.h"
#include "res/resource.h"

namespace {

using namespace nledmark;
using ledgertest::LedgerProgram;

// The confirmation text exactly as the save shows it, trailing space included, so scripted answers
// match it.
const QString kSaveQuestion = QStringLiteral("Записать изменения ? ");

class SprFils : public LedgerProgram {
protected:
    // Opens the "Филиалы" document and returns the active branches view; the result may be null,
    // so each test asserts on it before use.
    CSprFilsView* Open()
    {
        EXPECT_EQ(CHelpers::FN_OpenDocument0("Филиалы", 0, nullptr), 1);
        return Active<CSprFilsView>();
    }
    // Scripts the answer to the save question before clicking OK; verify() then fails the test if
    // that question was not shown.
    static void Save(CSprFilsView* view, int answer)
    {
        afxtest::InteractionScript script;
        script.message(kSaveQuestion, answer);
        afxtest::click(view, IDOK);
        script.verify();
    }
    long Branches() { return (long)Count("select count(*) as cnt from spr_fil"); }
    // One branch's fields joined by '|', with each optional column printed as NULL when unset, so
    // a stored NULL differs from an empty string; the id goes into the SQL unquoted, so callers
    // pass numeric literals.
    CString Row(const char* id)
    {
        return Text(FormatText("select concat_ws('|',name,coalesce(ruk,'NULL'),coalesce(ruk_s,'NULL'),"
                               "coalesce(rukdol,'NULL'),coalesce(adres,'NULL'),coalesce(KOD_BP_PAY,'NULL')) as str "
                               "from spr_fil where id=%s",
                               id));
    }
};

// Typing a code reloads the form at once: codes 1 and 2 show their branches, while 9 (no such
// row), a non-numeric text and an empty code leave the name and head blank.
TEST_F(SprFils, CodeShowsItsBranchAndOtherCodesEmptyTheFields)
{
    CSprFilsView* view = Open();
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* code;
        const char* name;
        const char* head;
    } cases[] = {
        {"1", "Корпус на ул. Садовой", "Смирнова Елена Викторовна"},
        {"9", "", ""},
        {"2", "Корпус на ул. Лесной", "Морозова Анна Викторовна"},
        {"1 or 1=1", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        view->SetDlgItemText(IDC_FIL_CODE, c.code);
        EXPECT_EQ(afxtest::text(view, IDC_FIL_NAME), QString::fromUtf8(c.name));
        EXPECT_EQ(afxtest::text(view, IDC_FIL_RUK), QString::fromUtf8(c.head));
    }
    // An empty report list shows that none of the typed codes caused a failed statement.
    EXPECT_TRUE(dbReports.reports().empty()) << "no text that is no number reached SQL";

    afxtest::InteractionScript chooser;
    // The picker row text is matched as the picker shows it, padding included; picking branch 2
    // fills the form with its name.
    chooser.dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) { pickertest::ClickRows(d, {"2   "}); });
    afxtest::click(view, IDC_FIL_CHOOSE);
    chooser.verify();
    EXPECT_EQ(afxtest::text(view, IDC_FIL_NAME), QStringLiteral("Корпус на ул. Лесной"));
}

TEST_F(SprFils, NewBranchesWithAndWithoutACodeAndAnUpdate)
{
    // Keeps only the two seeded branches and restarts the id counter, so a branch saved without a
    // code receives 3.
    Run("delete from spr_fil where id>2");
    Run(vornal::testing::TestDriverId() == 2 ? "alter table spr_fil alter column id restart with 3"
                                             : "alter table spr_fil auto_increment=3");
    CSprFilsView* view = Open();
    ASSERT_NE(view, nullptr);
    // The apostrophe in the name checks that the text is stored exactly as typed.
    view->SetDlgItemText(IDC_FIL_NAME, "Корпус на ул. О'Нила");
    view->SetDlgItemText(IDC_FIL_RUK, "Иванова Ольга Петровна");
    Save(view, IDYES);
    EXPECT_EQ(afxtest::text(view, IDC_FIL_CODE), QStringLiteral("3")) << "the new code is shown";
    EXPECT_EQ(Row("3"), CString("Корпус на ул. О'Нила|Иванова Ольга Петровна|NULL|NULL|NULL|NULL"));
    EXPECT_EQ(afxtest::text(view, IDC_FIL_RUK), QStringLiteral("Иванова Ольга Петровна"));

    // Code 12 has no row, so the form blanks and the next save inserts under 12 with only the name
    // and budget code set.
    view->SetDlgItemText(IDC_FIL_CODE, "12");
    EXPECT_EQ(afxtest::text(view, IDC_FIL_NAME), QString()) << "a new code starts from a blank form";
    view->SetDlgItemText(IDC_FIL_NAME, "Филиал двенадцать");
    view->SetDlgItemText(IDC_FIL_KOD_BP, "02301299");
    Save(view, IDYES);
    EXPECT_EQ(Row("12"), CString("Филиал двенадцать|NULL|NULL|NULL|NULL|02301299"));

    // Code 1 loads the stored branch; changing one field updates that row and keeps the rest.
    view->SetDlgItemText(IDC_FIL_CODE, "1");
    view->SetDlgItemText(IDC_FIL_RUKDOL, "Заведующая");
    Save(view, IDYES);
    EXPECT_EQ(Row("1"), CString("Корпус на ул. Садовой|Смирнова Елена Викторовна|Е.В. Смирнова|Заведующая|"
                                "г. Ольмарск, ул. Садовая, д. 7|02301234"));
    // Four rows: the seeded 1 and 2 plus the new 3 and 12.
    EXPECT_EQ(Branches(), 4);
}

// An empty name and a non-numeric code are refused with a message answered OK, and the third case
// answers No; the branch count must stay unchanged after each.
TEST_F(SprFils, RefusedSavesWriteNothing)
{
    CSprFilsView* view = Open();
    ASSERT_NE(view, nullptr);
    const long before = Branches();
    struct Case {
        const char* code;
        const char* name;
        const char* message;
        int answer;
    } cases[] = {
        {"", "", "Укажите Наименование", IDOK},
        {"5; delete from spr_fil", "Филиал", "Код филиала должен быть числом", IDOK},
        {"", "Филиал", "Записать изменения ? ", IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        view->SetDlgItemText(IDC_FIL_CODE, c.code);
        view->SetDlgItemText(IDC_FIL_NAME, c.name);
        afxtest::InteractionScript script;
        script.message(QString::fromUtf8(c.message), c.answer);
        afxtest::click(view, IDOK);
        script.verify();
        EXPECT_EQ(Branches(), before);
    }
}

} // namespace
