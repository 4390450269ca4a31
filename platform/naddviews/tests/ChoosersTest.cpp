// The shared choosers on the real chart of accounts and tables: the account
// list limited by side and by a list of accounts (a source digit 0 for every
// source, 6-digit prefixes), the account answered as text by message or into
// a control, the employee chooser into a control, ShowSpr's text and integer
// answers, the issued-invoice list answering a record number.
#include "CDataArchive.h"
#include "ChooserForm.h"
#include "ConfigGlobals.h"
#include "FreshDatabase.h"
#include "InteractionScript.h"
#include "AccountList.h"
#include "naddviews.h"
#include "ndbcore.h"
#include "res/AppcoreResource.h"
#include "res/TestResource.h"

#include <QListWidget>
#include <QDate>
#include <gtest/gtest.h>

namespace {

using pickertest::ClickRows;
using pickertest::Rows;

// Cuts each picker row at its first three-space gap, so "1   Петрова Анна Сергеевна   Заведующий
// " compares as "1"; a row without the gap stays whole.
QStringList Keys(const QStringList& rows)
{
    QStringList keys;
    for (const QString& row : rows)
        keys << row.section(QStringLiteral("   "), 0, 0);
    return keys;
}

// Each test starts on a fresh database and loads vornal.cfa from the directory in VORNAL_BIN; a
// failed assertion in SetUp ends the test before its body runs.
class Choosers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vornal::testing::UseFreshDatabase());
        std::string archive = qEnvironmentVariable("VORNAL_BIN").toStdString() + "/vornal.cfa";
        ASSERT_TRUE(GetDataArchive()->LoadFile(archive.c_str()));
    }
};

// Each case compares the offered accounts and cancels, so the control is never written. Side 1
// keeps only KOSGU 510 of 220104 and side 2 only 610. Source digit 0 expands to sources 1 to 4,
// with every 510 row ahead of every 610 row. A prefix and a full account may be mixed, and an
// entry that is no account adds nothing while "220104" still limits the list.
TEST_F(Choosers, AccountListBySideAndList)
{
    struct Case {
        int side;
        const char* accounts;
        QStringList keys;
    } cases[] = {
        {1, "220104", {"220104510"}},
        {2, "220104", {"220104610"}},
        {0, "020104000", {"120104510", "220104510", "320104510", "420104510",
                          "120104610", "220104610", "320104610", "420104610"}},
        {0, "220104,230405000", {"220104510", "220104610", "230405000"}},
        {0, "x'; drop table tn; --,220104", {"220104510", "220104610"}},
    };
    for (const Case& c : cases) {
        CChooserForm form;
        afxtest::InteractionScript script;
        script.dialog(IDD_SPR_PICKER, [&](afxtest::DialogStep& d) {
            EXPECT_EQ(Keys(Rows(d)), c.keys) << c.accounts << " side " << c.side;
            d.click(IDCANCEL);
        });
        CExtFuncs::OnSprPlanSch0(&form, IDC_TEST_CODE, -1, nullptr, c.side, nullptr, c.accounts);
        script.verify();
    }
}

// A register's account chooser offers the account at each level the form
// reads: the synthetic and the analytic account before their KOSGU codes.
TEST_F(Choosers, AccountLevelsForARegister)
{
    using namespace naddviews;
    // All three level bits on "120104" give 120100000, 120104000, then KOSGU 510 and 610.
    // Synthetic and analytic give each prefix's pair in turn, analytic alone with source digit 0
    // gives sources 1 to 4 of each account, and "1003" yields only its synthetic account.
    struct Case {
        const char* accounts;
        int levels;
        QStringList keys;
    } cases[] = {
        {"120104", AccountLevelSynthetic | AccountLevelAnalytic | AccountLevelKosgu,
         {"120100000", "120104000", "120104510", "120104610"}},
        {"130234,130405", AccountLevelSynthetic | AccountLevelAnalytic,
         {"130200000", "130234000", "130400000", "130405000"}},
        {"020111000,030405000", AccountLevelAnalytic, {"120111000", "220111000", "320111000", "420111000", "130405000",
                                                        "230405000", "330405000", "430405000"}},
        {"1003", AccountLevelSynthetic | AccountLevelAnalytic | AccountLevelKosgu, {"100300000"}},
    };
    for (const Case& c : cases) {
        CChooserForm form;
        afxtest::InteractionScript script;
        script.dialog(IDD_SPR_PICKER, [&](afxtest::DialogStep& d) {
            EXPECT_EQ(Keys(Rows(d)), c.keys) << c.accounts << " levels " << c.levels;
            // Clicks the second offered account, or the only one for "1003"; the control is then
            // expected to hold that same text.
            ClickRows(d, {c.keys.value(1, c.keys.value(0))});
        });
        CExtFuncs::OnSprPlanSchLevels(&form, IDC_TEST_CODE, -1, nullptr, c.accounts, c.levels);
        script.verify();
        EXPECT_EQ(form.Text(IDC_TEST_CODE), c.keys.value(1, c.keys.value(0)));
    }
}

TEST_F(Choosers, AccountAnsweredAsText)
{
    CChooserForm form;
    // The form keeps each message's answer as text, since this chooser answers an account by
    // message as a text.
    form.textAnswers = true;
    afxtest::InteractionScript script;
    script.dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) {
        EXPECT_NE(d.window()->GetQWidget()->windowTitle().indexOf(QStringLiteral("230405000")), -1);
        // Side 0 with "220104" lists 220104510 then 220104610, so the current account "220104610"
        // puts the picker on row 1.
        EXPECT_EQ(pickertest::PickerList(d)->currentRow(), 1) << "the current account";
        ClickRows(d, {QStringLiteral("220104610")});
    });
    script.dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) {
        EXPECT_EQ(pickertest::PickerList(d)->currentRow(), 0) << "a one-account list opens on it";
        d.click(IDOK);
    });
    // No control and message 0x464, so the clicked account comes as the message's text.
    CExtFuncs::OnSprPlanSch0(&form, -1, 0x464, "220104610", 0, "230405000", "220104");
    // The test control and no message: the single account of side 1 is chosen by OK alone.
    CExtFuncs::OnSprPlanSch0(&form, IDC_TEST_CODE, -1, nullptr, 1, nullptr, "220104510");
    script.verify();
    // Only the first call sent a message; the second wrote the control, and its change
    // notification shows as "code:220104510".
    ASSERT_EQ(form.answers.size(), 1u);
    EXPECT_EQ(form.answers[0].msg, 0x464u);
    EXPECT_EQ(form.answers[0].text, QStringLiteral("220104610"));
    EXPECT_EQ(form.Text(IDC_TEST_CODE), QStringLiteral("220104510"));
    EXPECT_EQ(form.changes, QStringList({"code:220104510"}));
}

TEST_F(Choosers, EmployeeIntoAControl)
{
    CChooserForm form;
    afxtest::InteractionScript script;
    script.dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) {
        // Each employee with the main position and, once dismissed, the date.
        const QString dismissed = QDate::currentDate().toString("01.MM.yyyy");
        EXPECT_TRUE(Rows(d).contains(QStringLiteral("1   Петрова Анна Сергеевна   Заведующий   ")));
        EXPECT_TRUE(Rows(d).contains(QStringLiteral("19   Степанова Людмила Павловна   Воспитатель   ") + dismissed));
        ClickRows(d, {QStringLiteral("1   Петрова")});
    });
    // No query, so the full employee list; the chosen personnel number 1 goes into the control.
    CExtFuncs::OnTNcmd(&form, IDC_TEST_CODE, nullptr, nullptr, UINT(-1), 0, 1);
    script.verify();
    EXPECT_EQ(form.Text(IDC_TEST_CODE), QStringLiteral("1"));
}

TEST_F(Choosers, ShowSprAnswersTextOrInteger)
{
    // The same one-row list answered both ways: asText 1 gives the text "3", and 0 gives the
    // integer 3 in lParam.
    for (int asText : {0, 1}) {
        CChooserForm form;
        form.textAnswers = asText == 1;
        afxtest::InteractionScript script;
        script.dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) {
            EXPECT_EQ(Rows(d).size(), 1);
            ClickRows(d, {QStringLiteral("3")});
        });
        CExtFuncs::ShowSpr("spr_ei", &form, 1, 0, "where id=3", nullptr, 0x479, asText);
        script.verify();
        ASSERT_EQ(form.answers.size(), 1u);
        if (asText)
            EXPECT_EQ(form.answers[0].text, QStringLiteral("3"));
        else
            EXPECT_EQ(form.answers[0].lParam, 3);
    }
}

TEST_F(Choosers, IssuedInvoiceRecordNumberIntoAControl)
{
    // The table is made if absent and refilled with two rows; real_id is auto-numbered, so the
    // expected key is read back by invoice number at the end.
    ASSERT_TRUE(ExecuteSql(CString(vornal::testing::ForTestServer(
        "create table if not exists paymar_sch_fak (real_id int auto_increment primary key, "
        "number varchar(20), d date, s decimal(12,2), icn varchar(200))"))));
    ASSERT_TRUE(ExecuteSql("delete from paymar_sch_fak\n"
                           "insert into paymar_sch_fak (number,d,s,icn) values ('1','2024-01-10',100,'ООО Ромашка'),"
                           "('2','2024-01-11',250.5,'ИП Васильев')"));
    CChooserForm form;
    afxtest::InteractionScript script;
    script.dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) {
        EXPECT_EQ(Rows(d).size(), 2);
        // The lower-case "васил" keeps the row of "ИП Васильев", so the search ignores letter
        // case; OK then answers the one row left.
        d.type(IDC_PICKER_SEARCH, QStringLiteral("васил"));
        EXPECT_EQ(Rows(d).size(), 1);
        d.click(IDOK);
    });
    // Empty current text and filter: every invoice, with no search fragment.
    CExtFuncs::ShowPrnSchFakList("", &form, IDC_TEST_CODE, "");
    script.verify();
    EXPECT_EQ(form.Text(IDC_TEST_CODE),
              QString::number(ExecuteCount("select real_id as cnt from paymar_sch_fak where number='2'")));
}

} // namespace
