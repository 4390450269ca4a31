// The payroll's smaller reference books on the demo data: the calendar's
// month (its checks in order, whole figures only, hours that may stay empty,
// one row per month), the pay-code groups, contributions and posting lines
// with their check lists of pay codes (code order, ticks saved and shown
// again, an empty group removed), their checks and messages in order, numbers
// with a decimal comma, names kept exactly, and a failed save that leaves
// the entry as it was.
#include "../res/resource.h"
#include "CSpr5prView.h"
#include "CSprKalView.h"
#include "CSprOtchisView.h"
#include "CSprTvxView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "PayrollProgram.h"
#include "ndbcore.h"
#include "res/AppcoreResource.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

using npaymar::CSpr5prView;
using npaymar::CSprKalView;
using npaymar::CSprOtchisView;
using npaymar::CSprTvxView;

// Fixture for the reference-book tests: it opens a book's form, reads and ticks the pay-code check
// lists, and saves through the confirmation message. The tests run on the demo data and read what
// was stored back through Text, Count and Run.
class PayBooks : public paytest::PayrollProgram {
protected:
    // Opens the document by name and returns the active view as View. Callers assert that it is
    // not null before using it.
    template <class View>
    View* OpenBook(const char* document)
    {
        CHelpers::FN_OpenDocument0(document, 0, nullptr);
        return Active<View>();
    }
    // The list's lines, each ticked one marked "+".
    static QStringList Lines(CderivedCheckListBox& list)
    {
        QStringList lines;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            // A ticked line gets a "+" in front and an unticked one gets nothing. So "+   1
            // Оклад" is code 1 ticked and " 221   …" is code 221 unticked, the code padded to four
            // characters.
            lines << (list.GetCheck(i) ? "+" : "") + text.ToQString();
        }
        return lines;
    }
    // The "+" is escaped because it is a regex quantifier. Only lines that start with it, the
    // ticked ones, are kept.
    static QStringList Ticked(CderivedCheckListBox& list) { return Lines(list).filter(QRegularExpression("^\\+")); }
    // Matches items by their item data, the pay code, not by position or text. A code that is not
    // in the list changes nothing, and every item carrying the code is set.
    static void Tick(CderivedCheckListBox& list, long code, bool on)
    {
        for (int i = 0; i < list.GetCount(); ++i)
            if (long(list.GetItemData(i)) == code)
                list.SetCheck(i, on ? 1 : 0);
    }
    // By default the save must raise the confirmation question, and it is answered Yes. Refusal
    // tests pass their own expected message and IDOK.
    static void Save(CWnd* view, const char* message = "Записать изменения ? ", int answer = IDYES)
    {
        // The expected message and its answer are scripted before the click that raises it, and
        // checked after.
        afxtest::InteractionScript script;
        script.message(message, answer);
        afxtest::click(view, IDOK);
        script.verify();
    }
    // The stored month rows of a calendar for the current year and month, as "dn:bol:ch" with
    // empty hours shown as "-", for example "26:30:182". group_concat would join a second row with
    // a comma, so one string means one row. The tests expect an empty string when there is no row.
    CString Month(const char* code)
    {
        return Text(FormatText("select group_concat(concat_ws(':',dn,bol,coalesce(ch,'-'))) as str from spr_kl1 where "
                               "id=%s and g=%d and ms=%d",
                               code, int(g_lYear), int(g_lMonth)));
    }
};

TEST_F(PayBooks, TheCalendarChecksItsFiguresInOrderAndKeepsOneRowAMonth)
{
    auto* view = OpenBook<CSprKalView>("SprKalView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(afxtest::text(view, IDC_KL), QString("1")) << "the first calendar";
    EXPECT_EQ(afxtest::text(view, IDC_KL_NAME), QString("Пятидневная рабочая неделя"));
    // The three fields joined the same way must equal calendar 1's stored row, so the form shows
    // the current month's row.
    EXPECT_EQ(afxtest::text(view, IDC_KL_DN) + ":" + afxtest::text(view, IDC_KL_BOL) + ":" +
                  afxtest::text(view, IDC_KL_CH),
              Month("1").ToQString());
    struct Case {
        const char* what;
        const char* code;
        const char* dn;
        const char* bol;
        const char* ch;
        const char* message;
        int answer;
        const char* stored;   // calendar 2's month then
    };
    // The cases run in order against one form. Each refusal is answered OK and leaves no row.
    // "Declined" answers No and stores nothing. The last two save twice, and the second save must
    // replace the first rather than add a row. In the fifth case 31 pay days pass and 32 sick days
    // are refused.
    const Case cases[] = {
        {"no calendar", "", "20", "30", "160", "Укажите № календаря", IDOK, ""},
        {"an unknown calendar", "9", "20", "30", "160", "Нет в справочнике", IDOK, ""},
        {"no days for pay", "2", "", "30", "160", "Укажите количество дней по з/пл.", IDOK, ""},
        {"days that are no whole number", "2", "2x", "30", "160", "Укажите количество дней по з/пл.", IDOK, ""},
        {"31 days pass, 32 sick days do not", "2", "31", "32", "160", "Слишком много", IDOK, ""},
        {"no days for sick pay", "2", "26", "", "160", "Укажите количество дней по больничным листам", IDOK, ""},
        {"sick days with a decimal", "2", "26", "30,5", "160", "Укажите количество дней по больничным листам", IDOK,
         ""},
        {"hours with a decimal", "2", "26", "30", "7,5", "Укажите количество часов целым числом", IDOK, ""},
        {"declined", "2", "26", "30", "160", "Записать изменения ? ", IDNO, ""},
        {"saved without hours", "2", "31", "31", "", "Записать изменения ? ", IDYES, "31:31:-"},
        {"saved again", "2", "26", "30", "182", "Записать изменения ? ", IDYES, "26:30:182"},
    };
    // Removes calendar 2's row for this month, so the refusals start from an empty result.
    Run(FormatText("delete from spr_kl1 where id=2 and g=%d and ms=%d", int(g_lYear), int(g_lMonth)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->SetDlgItemText(IDC_KL, c.code);
        view->SetDlgItemText(IDC_KL_DN, c.dn);
        view->SetDlgItemText(IDC_KL_BOL, c.bol);
        view->SetDlgItemText(IDC_KL_CH, c.ch);
        Save(view, c.message, c.answer);
        // Read after every case. A refused or declined save must leave the expected value
        // unchanged.
        EXPECT_EQ(Month("2"), CString(c.stored));
    }
    // Another month has no row: three empty fields.
    g_lYear = 1999;
    // Emptying the code first makes the following "2" a new entry, so the form looks calendar 2 up
    // again for year 1999, where it has no row.
    view->SetDlgItemText(IDC_KL, "");
    view->SetDlgItemText(IDC_KL, "2");
    EXPECT_EQ(afxtest::text(view, IDC_KL_DN) + afxtest::text(view, IDC_KL_BOL) + afxtest::text(view, IDC_KL_CH),
              QString());
}

TEST_F(PayBooks, AGroupListsEveryPayCodeInCodeOrderAndKeepsItsTicks)
{
    auto* view = OpenBook<CSprTvxView>("TvxView");
    ASSERT_NE(view, nullptr);
    // The check list is filled only once a group code is entered.
    EXPECT_EQ(view->m_codes.GetCount(), 0) << "empty until a code is given";
    view->SetDlgItemText(IDC_VOU, "5");
    EXPECT_EQ(afxtest::text(view, IDC_VOU_NAME), QString("Оплата больничного листа"));
    const QStringList lines = Lines(view->m_codes);
    // Group 5 lists 27 pay codes in code order, from 1 to 221.
    ASSERT_EQ(lines.size(), 27);
    EXPECT_EQ(lines.front(), QString("+   1   Оклад"));
    EXPECT_EQ(lines.back(), QString(" 221   Перечисление на зарплатную карту"));
    EXPECT_EQ(Ticked(view->m_codes).size(), 6);

    // Six codes start ticked. Unticking 27 and ticking 5 and 201 gives 6 − 1 + 2 = 7, stored as
    // 1,2,3,5,10,11,201.
    Tick(view->m_codes, 27, false);
    Tick(view->m_codes, 5, true);   // the owner among its members
    Tick(view->m_codes, 201, true);
    Save(view);
    EXPECT_EQ(Text("select group_concat(id order by id) as str from spr_tvx where kou=5"),
              CString("1,2,3,5,10,11,201"));
    // After the save the form reloads the ticks from the stored rows.
    EXPECT_EQ(Ticked(view->m_codes).size(), 7) << "shown again";

    // Unticking every code and saving removes all of group 5's rows rather than keeping an empty
    // group.
    for (int i = 0; i < view->m_codes.GetCount(); ++i)
        view->m_codes.SetCheck(i, 0);
    Save(view);
    EXPECT_EQ(Count("select count(*) as cnt from spr_tvx where kou=5"), 0) << "no member: the group goes";

    // An unknown group empties both the list and the name. Saving it is refused with "Нет в
    // справочнике".
    view->SetDlgItemText(IDC_VOU, "99");
    EXPECT_EQ(view->m_codes.GetCount(), 0);
    EXPECT_EQ(afxtest::text(view, IDC_VOU_NAME), QString());
    Save(view, "Нет в справочнике", IDOK);
    // A code of only a space counts as no code at all.
    view->SetDlgItemText(IDC_VOU, " ");
    Save(view, "Укажите код оплат удержаний", IDOK);
}

TEST_F(PayBooks, AContributionWithACommaPercentageAndItsBase)
{
    auto* view = OpenBook<CSprOtchisView>("spr_otchis");
    ASSERT_NE(view, nullptr);
    view->SetDlgItemText(IDC_OTCHIS, "2");
    EXPECT_EQ(afxtest::text(view, IDC_OTCHIS_NAME), QString("Взносы на обязательное социальное страхование"));
    EXPECT_EQ(afxtest::text(view, IDC_KCN_NAME), QString("Обязательное социальное страхование"));
    // The stored percentage is shown with two decimal places.
    EXPECT_EQ(afxtest::text(view, IDC_BOOK_PR), QString("2.90"));
    EXPECT_EQ(view->m_poits.GetCurSel(), 2);
    EXPECT_EQ(Ticked(view->m_codes).size(), 14);

    // A new contribution: the fields stay as typed under an unknown code.
    const char* const hostile = "Взнос 'ОМС'\\\nдоп.";
    // Code 9 is not stored yet, so there is no base to tick until it has been saved.
    view->SetDlgItemText(IDC_OTCHIS, "9");
    EXPECT_EQ(view->m_codes.GetCount(), 0);
    struct Case {
        const char* what;
        const char* code;
        const char* name;
        const char* kcn;
        const char* pr;
        const char* message;
    };
    // Each refusal is answered OK, and the check after it confirms that no row for code 9 was
    // written. "13%" is refused like an empty percentage.
    const Case refusals[] = {
        {"no code", "", "x", "1", "1", "Укажите н/п"},
        {"no name", "9", "", "1", "1", "Укажите наименование"},
        {"no purpose", "9", "x", "", "1", "Укажите код целевого назначения"},
        {"an unknown purpose", "9", "x", "8", "1", "Нет в справочнике"},
        {"no percentage", "9", "x", "1", "", "Укажите процент отчислений"},
        {"a percentage that is no number", "9", "x", "1", "13%", "Укажите процент отчислений"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.what);
        view->SetDlgItemText(IDC_OTCHIS, c.code);
        view->SetDlgItemText(IDC_OTCHIS_NAME, c.name);
        view->SetDlgItemText(IDC_KCN, c.kcn);
        view->SetDlgItemText(IDC_BOOK_PR, c.pr);
        Save(view, c.message, IDOK);
        EXPECT_EQ(Count("select count(*) as cnt from spr_paymar_otchis where id=9"), 0);
    }
    view->SetDlgItemText(IDC_OTCHIS, "9");
    // The name holds a quote, a backslash and a line break, and it must be stored and shown back
    // character for character.
    view->SetDlgItemText(IDC_OTCHIS_NAME, hostile);
    view->SetDlgItemText(IDC_KCN, "3");
    // The decimal comma is accepted: "13,5" is stored as 13.500 and shown as 13.50.
    view->SetDlgItemText(IDC_BOOK_PR, "13,5");
    afxtest::chooseEntry(view, IDC_BOOK_POITS, 1);
    Save(view);
    EXPECT_EQ(Text("select concat_ws(':',name,kcn,pr,poits) as str from spr_paymar_otchis where id=9"),
              CString(hostile) + ":3:13.500:1");
    EXPECT_EQ(afxtest::text(view, IDC_BOOK_PR), QString("13.50"));
    EXPECT_EQ(afxtest::text(view, IDC_OTCHIS_NAME), QString(hostile));
    // After the first save the form lists all 27 pay codes as candidates for the base.
    EXPECT_EQ(view->m_codes.GetCount(), 27) << "the base may be ticked now";
    Tick(view->m_codes, 1, true);
    Tick(view->m_codes, 30, true);
    Save(view);
    // The base is kept as one row per ticked pay code in spr_paymar_otchis1.
    EXPECT_EQ(Text("select group_concat(kou order by kou) as str from spr_paymar_otchis1 where id=9"), CString("1,30"));

    // A base code the server refuses: the contribution stays as it was.
    Run("create trigger pay_otchis_refuse before insert on spr_paymar_otchis1 for each row "
        "signal sqlstate '45000' set message_text = 'refused'");
    // The trigger makes inserting a base row fail. Neither the new percentage of 20 nor the tick
    // on 31 may then be kept.
    view->SetDlgItemText(IDC_BOOK_PR, "20");
    Tick(view->m_codes, 31, true);
    Save(view);
    Run("drop trigger pay_otchis_refuse");
    // The failed save reports the database error, and the report is then cleared.
    EXPECT_FALSE(dbReports.reports().empty());
    dbReports.clear(1);
    // Both the percentage and the base still hold what the earlier save stored.
    EXPECT_EQ(Text("select pr as str from spr_paymar_otchis where id=9"), CString("13.500"));
    EXPECT_EQ(Text("select group_concat(kou order by kou) as str from spr_paymar_otchis1 where id=9"), CString("1,30"));
}

TEST_F(PayBooks, APostingLineChecksItsAccountsAndPercentage)
{
    auto* view = OpenBook<CSpr5prView>("Spr5prView");
    ASSERT_NE(view, nullptr);
    view->SetDlgItemText(IDC_5PR, "2");
    EXPECT_EQ(afxtest::text(view, IDC_5PR_NAME), QString("Удержание налога на доходы"));
    EXPECT_EQ(afxtest::text(view, IDC_BOOK_PR), QString("100"));
    EXPECT_EQ(afxtest::text(view, IDC_5PR_D), QString("130211830"));
    EXPECT_EQ(view->m_bman, 1);
    EXPECT_EQ(Ticked(view->m_codes), QStringList({"+ 201   Налог на доходы физических лиц"}));

    // Code 7 is unknown: the accounts and name are empty, the percentage reads "0" and no pay
    // codes are listed.
    view->SetDlgItemText(IDC_5PR, "7");
    EXPECT_EQ(afxtest::text(view, IDC_5PR_D) + afxtest::text(view, IDC_5PR_NAME), QString()) << "an unknown code";
    EXPECT_EQ(afxtest::text(view, IDC_BOOK_PR), QString("0"));
    EXPECT_EQ(view->m_codes.GetCount(), 0);
    EXPECT_EQ(static_cast<CButton*>(view->GetDlgItem(IDC_5PR_BMAN))->GetCheck(), 0)
        << "a new line starts clean, not with line 2's tick";

    struct Case {
        const char* what;
        const char* pr;
        const char* d;
        const char* k;
        const char* ekr;
        const char* message;
        int answer;
    };
    // Every case retypes the whole line for code 7 with precision entry 2. A zero percentage
    // counts as missing, and a credit of only a space counts as none. An economic code may be left
    // empty, but one that is typed must exist. Only the last case saves.
    const Case cases[] = {
        {"no percentage", "", "140102211", "130226730", "", "Укажите процент", IDOK},
        {"a zero percentage", "0,0", "140102211", "130226730", "", "Укажите процент", IDOK},
        {"no debit", "0,5", "", "130226730", "", "Укажите Дебет", IDOK},
        {"no credit", "0,5", "140102211", " ", "", "Укажите Кредит", IDOK},
        {"an unknown debit", "0,5", "999999999", "130226730", "", "Нет такого счета по дебету", IDOK},
        {"an unknown credit", "0,5", "140102211", "13021173x", "", "Нет такого счета по кредиту", IDOK},
        {"an unknown economic code", "0,5", "140102211", "130226730", "999", "Нет в справочнике ЭКР", IDOK},
        {"half a percent", "0,5", "140102211", "130226730", "", "Записать изменения ? ", IDYES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->SetDlgItemText(IDC_5PR, "7");
        view->SetDlgItemText(IDC_5PR_NAME, "Начисление 'премии'");
        view->SetDlgItemText(IDC_BOOK_PR, c.pr);
        view->SetDlgItemText(IDC_5PR_D, c.d);
        view->SetDlgItemText(IDC_5PR_K, c.k);
        view->SetDlgItemText(IDC_EKR, c.ekr);
        afxtest::chooseEntry(view, IDC_BOOK_POITS, 2);
        Save(view, c.message, c.answer);
    }
    // The empty economic code is stored as NULL, shown here as "-", and the percentage 0,5 as
    // 0.500.
    EXPECT_EQ(Text("select concat_ws(':',name,pr,d,k,coalesce(ekr,'-'),bman,poits) as str from spr_paymar_5pr where "
                   "id=7"),
              CString("Начисление 'премии':0.500:140102211:130226730:-:0:2"))
        << "the new line keeps nothing of line 2";
    EXPECT_EQ(view->m_poits.GetCurSel(), 2) << "the precision shown again";
    // The stored 0.500 is shown as "0.5" on this form, unlike the contribution's two decimal
    // places.
    EXPECT_EQ(afxtest::text(view, IDC_BOOK_PR), QString("0.5"));

    // One posting for all, an economic code and the pay codes covered.
    afxtest::setChecked(view, IDC_5PR_BMAN, false);
    view->SetDlgItemText(IDC_EKR, "211000");
    EXPECT_EQ(afxtest::text(view, IDC_EKR_NAME), QString("Заработная плата"));
    // Only the first debit analytic is set. The second credit analytic stays NULL in the stored
    // row below.
    view->SetDlgItemText(IDC_5PR_SB_DEB, "1");
    Tick(view->m_codes, 11, true);
    Save(view);
    EXPECT_EQ(Text("select concat_ws(':',ekr,sb_deb,coalesce(sb_kred,'-'),bman) as str from spr_paymar_5pr where id=7"),
              CString("211000:1:-:0"));
    // The covered pay codes are stored as rows in spr_paymar_5pr1, one per ticked code.
    EXPECT_EQ(Text("select group_concat(kou) as str from spr_paymar_5pr1 where id=7"), CString("11"));

    // A credit account kept by three analytics: the books are named above the
    // fields, each value is a whole number, and all three are stored and shown again.
    view->SetDlgItemText(IDC_5PR_K, "130226730");
    // Account 130226730 keeps three analytics, so their book titles appear above the credit
    // fields. The debit account keeps none, so its title is empty.
    EXPECT_EQ(QStringList({afxtest::text(view, IDC_5PR_KRED_BOOK1), afxtest::text(view, IDC_5PR_KRED_BOOK2),
                           afxtest::text(view, IDC_5PR_KRED_BOOK3), afxtest::text(view, IDC_5PR_DEB_BOOK1)}),
              QStringList({"Контрагенты", "ЭКР", "Договоры", ""}));
    view->SetDlgItemText(IDC_5PR_SB_KRED, "1");
    view->SetDlgItemText(IDC_5PR_SB_KRED2, "211000");
    // "2;drop" is not a whole number, so the save is refused and nothing is written.
    view->SetDlgItemText(IDC_5PR_SB_KRED3, "2;drop");
    Save(view, "Укажите субконто кредита целым числом", IDOK);
    view->SetDlgItemText(IDC_5PR_SB_KRED3, "2");
    view->SetDlgItemText(IDC_5PR_SB_DEB3, "5");
    Save(view);
    EXPECT_EQ(Text("select concat_ws(':',k,sb_deb,coalesce(sb_deb2,'-'),sb_deb3,sb_kred,sb_kred2,sb_kred3) as str "
                   "from spr_paymar_5pr where id=7"),
              CString("130226730:1:-:5:1:211000:2"));
    view->SetDlgItemText(IDC_5PR, "2");
    EXPECT_EQ(afxtest::text(view, IDC_5PR_SB_KRED3), QString()) << "line 2 gives none";
    view->SetDlgItemText(IDC_5PR, "7");
    EXPECT_EQ(QStringList({afxtest::text(view, IDC_5PR_SB_KRED), afxtest::text(view, IDC_5PR_SB_KRED2),
                           afxtest::text(view, IDC_5PR_SB_KRED3), afxtest::text(view, IDC_5PR_SB_DEB3),
                           afxtest::text(view, IDC_5PR_KRED_BOOK3)}),
              QStringList({"1", "211000", "2", "5", "Договоры"}));

    // Each analytic's "..." chooses in the book the account keeps it in; a
    // side whose account keeps none beeps.
    for (const auto& [button, title] :
         {std::pair{IDC_5PR_SB_KRED_BTN, "Контрагенты"}, std::pair{IDC_5PR_SB_KRED3_BTN, "Договоры"}}) {
        // The picker must open with the title of the book that the account keeps this analytic in.
        // Cancelling it changes no field.
        afxtest::InteractionScript script;
        script.dialog(IDD_SPR_PICKER, [&](afxtest::DialogStep& d) {
            EXPECT_EQ(d.window()->GetQWidget()->windowTitle(), QString::fromUtf8(title));
            d.click(IDCANCEL);
        });
        afxtest::click(view, button);
        script.verify();
    }
    afxtest::InteractionScript script;
    afxtest::click(view, IDC_5PR_SB_DEB2_BTN);
    // The debit account 140102211 keeps no analytic, so its button gives exactly one beep and
    // opens no picker.
    EXPECT_EQ(script.beeps().size(), 1) << "140102211 keeps no analytic";
}

TEST_F(PayBooks, TheBooksAsTheClerkSeesThem)
{
    // One entry per book: the document to open, the code field and a code to show.
    const struct {
        const char* document;
        int field;
        const char* code;
    } books[] = {{"SprKalView", IDC_KL, "1"}, {"TvxView", IDC_VOU, "30"}, {"spr_otchis", IDC_OTCHIS, "1"},
                 {"Spr5prView", IDC_5PR, "1"}};
    for (const auto& book : books) {
        // Opened as the base CView, because only the frame is needed for the picture.
        auto* view = OpenBook<CView>(book.document);
        ASSERT_NE(view, nullptr);
        view->SetDlgItemText(book.field, book.code);
        // Pending work and events are run first, so the picture shows the painted form.
        Settle();
        QCoreApplication::processEvents();
        const QImage picture = afxtest::grab(view->GetParentFrame());
        // More than 20 distinct colours shows that the form was actually drawn.
        EXPECT_GT(afxtest::distinctColours(picture), 20) << book.document;
        // The picture is saved beside the executable under the document's name.
        EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/" + book.document + ".png"));
    }
}

} // namespace
