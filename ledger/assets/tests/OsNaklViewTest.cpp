// The waybill of fixed assets and materials as a bookkeeper enters it, for
// both kinds: kept without postings (the box on for a new one) or posted,
// each line then taking the items on the recipient's account and off the
// sender's; the line checks; a refused posting and a closed stored date that
// write nothing; the item picker and its filters; the price from the
// sender's balance; the printed page and its picture.
#include "COsNaklView.h"
#include "CFormGridView.h"
#include "ChooserForm.h"
#include "SettlementsProgram.h"
#include "CHelpers.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "res/AppcoreResource.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace nledmark;
using settlementstest::SettlementsProgram;

// One kind of waybill with the accounts and items its cases use.
struct Kind {
    // Passed as the mode to both document openers, and compared with the view's Mode() after
    // reopening: 0 for fixed assets, 1 for materials.
    int mode;
    const char* document;
    // The table the waybill rows are stored in. LastRow, Stored and Postings all query it by
    // real_id.
    const char* table;
    const char* debit;             // the recipient's account
    // Fill writes these into the three debit analytic fields in order. The first is empty in both
    // kinds because each posting puts the line's item in that place.
    const char* debitValues[3];    // its analytic values (the item's own left empty)
    const char* credit;            // the sender's account
    const char* creditValues[3];
    // SetUp posts 10 of this item with a sum of 450 on the sender's account, so a posted waybill
    // takes its price as 450 / 10 = 45.00.
    const char* itemA;             // with a balance of the sender: 10 at 45.00
    const char* itemB;
    const char* itemC;
    // The refusal expected when a line names item 999999.
    const char* unknownMessage;
    // The sender's side is written into the debit columns of the posting with a negative sum and
    // quantity. An empty analytic value shows as an empty place because Postings coalesces nulls
    // to ''.
    const char* sideA;             // the sender's side of item A as the postings write it: "account|v1|v2|v3"
    const char* recipientA;        // the recipient's side of item A
    const char* department;        // the recipient's department, printed
};

// The sender's account and its values match the assets balance row SetUp inserts with npp 2, so
// item A has a sender balance to price from.
const Kind kAssets{0,
                   "Накладная по ОС",
                   "ledmark_os_nakl",
                   "110136310",
                   {"", "3", "3"},
                   "110134310",
                   {"", "4", "1"},
                   "2",
                   "3",
                   "6",
                   "Строка 1: Нет такого основного средства",
                   "110134310|2|4|1",
                   "110136310|2|3|3",
                   "Группы"};
// The sender's account and its values match the balance row SetUp inserts with npp 1. Its third
// value is null there and empty here.
const Kind kMaterials{1,
                      "Накладная по МЗ",
                      "ledmark_mat_nakl",
                      "110535340",
                      {"", "4", "2"},
                      "110536340",
                      {"", "3", ""},
                      "2",
                      "5",
                      "1",
                      "Строка 1: Нет такого материала",
                      "110536340|2|3|",
                      "110535340|2|4|2",
                      "Пищеблок"};

// A fixture that opens, fills, saves and reopens waybills of either Kind, and reads back what was
// stored and posted.
class OsNaklView : public SettlementsProgram {
protected:
    void SetUp() override
    {
        SettlementsProgram::SetUp();
        // Both waybill tables are emptied so that LastRow starts at 0. The refusal tests depend on
        // this to show that nothing was written.
        Run("delete from ledmark_os_nakl\ndelete from ledmark_mat_nakl\ndelete from ledmark_provodki");
        // The sender's stock of item A of either kind: 10 at 45.00, posted by another document.
        Run("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, deb_sb1, deb_sb2, deb_sb3, kbk_deb, kred0, "
            "kred1, kred2, kred3, kol, s, fil_id) values "
            "(900, 1, makedate(year(curdate()), 1), '1', '105', '36', '340', '2', '3', null, 2, '1', '000', '00', "
            "'000', 10, 450, 1), "
            "(900, 2, makedate(year(curdate()), 1), '1', '101', '34', '310', '2', '4', '1', 2, '1', '000', '00', "
            "'000', 10, 450, 1)");
    }
    // Opens a blank waybill of the kind. The opener must return 1, and the active view then gets
    // the kind's accounts through Fill.
    COsNaklView* OpenNew(const Kind& k)
    {
        EXPECT_EQ(CHelpers::FN_OpenDocument0(k.document, k.mode, nullptr), 1);
        COsNaklView* view = Active<COsNaklView>();
        if (view)
            Fill(view, k);
        return view;
    }
    // Opens the stored waybill with this real_id in the kind's mode. Returns null if no view
    // became active.
    COsNaklView* Reopen(const Kind& k, long realId)
    {
        EXPECT_EQ(CHelpers::I_OpenDocument(realId, nullptr, k.document, k.mode), 1);
        return Active<COsNaklView>();
    }
    // Puts the kind's accounts into the form, each followed by its three analytic values, and sets
    // both KBK fields to "2". The assets item filter later shows that KBK as kbk_deb=2.
    static void Fill(COsNaklView* view, const Kind& k)
    {
        view->SetDlgItemText(IDC_ON_DEBIT, k.debit);
        view->SetDlgItemText(IDC_ON_CREDIT, k.credit);
        static const UINT debit[3] = {IDC_ON_DEBIT_SB1, IDC_ON_DEBIT_SB2, IDC_ON_DEBIT_SB3};
        static const UINT credit[3] = {IDC_ON_CREDIT_SB1, IDC_ON_CREDIT_SB2, IDC_ON_CREDIT_SB3};
        for (int i = 0; i < 3; ++i) {
            view->SetDlgItemText(debit[i], k.debitValues[i]);
            view->SetDlgItemText(credit[i], k.creditValues[i]);
        }
        view->SetDlgItemText(IDC_ON_KBK_DEBIT, "2");
        view->SetDlgItemText(IDC_ON_KBK_CREDIT, "2");
    }
    // Sets the four typed cells of a line. The row count is first grown to row + 1 when needed, so
    // a caller may write past the last row.
    static void Line(COsNaklView* view, long row, const char* item, const char* asked, const char* released,
                     const char* price)
    {
        if (view->m_grid.GetNRows() <= row)
            view->m_grid.SetNRows(row + 1);
        view->m_grid.SetCellValue(ON_ITEM, row, item);
        view->m_grid.SetCellValue(ON_ASKED, row, asked);
        view->m_grid.SetCellValue(ON_RELEASED, row, released);
        view->m_grid.SetCellValue(ON_PRICE, row, price);
    }
    // The form's box means "no postings", so it is set to the opposite of `posted`. The read-back
    // check catches a box that did not follow.
    static void Posted(COsNaklView* view, bool posted)
    {
        afxtest::setChecked(view, IDC_ON_NO_POSTING, !posted);
        EXPECT_EQ(view->IsDlgButtonChecked(IDC_ON_NO_POSTING) == 0, posted);
    }
    // Saves with "Yes". Any script message or database report raised by the save then fails the
    // test, so this is only for saves expected to pass silently.
    void SaveAndClose(COsNaklView* view)
    {
        SaveYes(view);
        Settle();
        for (const auto& message : scripts.messages)
            ADD_FAILURE() << message;
        for (const auto& report : dbReports.reports())
            ADD_FAILURE() << report.headline.ToStdString() << report.details.ToStdString();
    }
    long LastRow(const Kind& k)
    {
        // coalesce turns an empty table's null max into 0. The tests rely on that 0 to mean that
        // no waybill was written.
        return (long)Count(FormatText("select coalesce(max(real_id),0) as cnt from %s", k.table));
    }
    // "npp|account|v1|v2|v3|counter|s|kol|kbk_deb|kbk_kred" of the waybill's postings.
    CString Postings(const Kind& k, long realId)
    {
        // concat_ws skips nulls, so each analytic value and KBK is coalesced to '' to keep every
        // field in its place. The join takes only the postings whose id is the waybill's posting
        // id.
        return Text(FormatText(
            "select group_concat(concat_ws('|',p.npp,concat(p.deb0,p.deb1,p.deb2,p.deb3),coalesce(p.deb_sb1,''),"
            "coalesce(p.deb_sb2,''),coalesce(p.deb_sb3,''),concat(p.kred0,p.kred1,p.kred2,p.kred3),p.s,p.kol,"
            "coalesce(p.kbk_deb,''),coalesce(p.kbk_kred,'')) order by p.npp separator ' / ') as str "
            "from ledmark_provodki p join %s a on a.id=p.id where a.real_id=%d",
            k.table, realId));
    }
};

// Every waybill of the period is listed, one kept without postings too, and
// reopens from the list of its kind with its box on.
TEST_F(OsNaklView, AnUnpostedWaybillReopensFromTheListOfThePeriod)
{
    // Each kind is paired with the list document that shows waybills of that kind.
    for (const auto& [k, list] : {std::pair{&kAssets, "СписокНакладныхОС"}, {&kMaterials, "СписокНакладныхМЗ"}}) {
        SCOPED_TRACE(k->document);
        COsNaklView* view = OpenNew(*k);
        ASSERT_NE(view, nullptr);
        Line(view, 0, k->itemA, "2", "2", "45");
        Settle();
        SaveAndClose(view);
        const long realId = LastRow(*k);
        ASSERT_GT(realId, 0);
        // An unposted waybill is stored with id -1, which is the posting id it would otherwise
        // carry.
        EXPECT_EQ(Stored(k->table, realId, "id"), CString("-1"));
        // A save with "Yes" closes the form, so no child window remains.
        EXPECT_EQ(ChildCount(), 0);

        ASSERT_EQ(CHelpers::FN_OpenDocument0(list, 0, nullptr), 1);
        Settle();
        auto* listed = Active<CFormGridView>();
        ASSERT_NE(listed, nullptr);
        long row = -1;
        // The list is searched by its first column, the real id. If several rows match, the last
        // one wins.
        for (long r = 0; r < listed->m_grid.GetNRows(); ++r)
            if (listed->m_grid.GetCellValue(0, r) == FormatText("%ld", realId))
                row = r;
        ASSERT_GE(row, 0) << "the unposted waybill is listed";
        // Column 5 of the list marks a waybill that was kept without postings.
        EXPECT_EQ(listed->m_grid.GetCellValue(5, row), CString("без проводок"));
        listed->m_grid.SetCurRow(row);
        ASSERT_TRUE(listed->Choose());
        Settle();
        view = Active<COsNaklView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetRealId(), realId);
        EXPECT_EQ(view->Mode(), k->mode);
        EXPECT_TRUE(view->IsDlgButtonChecked(IDC_ON_NO_POSTING));
        EXPECT_EQ(view->m_grid.GetCellValue(ON_ITEM, 0), CString(k->itemA));
        // Closes the list and the reopened waybill, at most four windows, stopping once none is
        // active.
        for (int i = 0; i < 4 && frame->MDIGetActive(); ++i) {
            frame->MDIGetActive()->SendMessage(WM_CLOSE);
            Settle();
        }
        EXPECT_EQ(ChildCount(), 0);
    }
}

TEST_F(OsNaklView, KeptUnpostedThenPostedThenSwitchedBackForBothKinds)
{
    for (const Kind* k : {&kAssets, &kMaterials}) {
        SCOPED_TRACE(k->document);
        // A new waybill: the box on, its basis, saved without postings.
        COsNaklView* view = OpenNew(*k);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Mode(), k->mode);
        // A new waybill comes with this basis already filled in.
        EXPECT_EQ(afxtest::text(view, IDC_ON_ICN), QStringLiteral("Выписка накладной"));
        EXPECT_TRUE(view->IsDlgButtonChecked(IDC_ON_NO_POSTING));
        Line(view, 0, k->itemA, "2", "2", "45");
        Settle();
        EXPECT_FALSE(view->m_grid.GetCellValue(ON_NAME, 0).IsEmpty()) << "the name from the book";
        // 2 released at 45 gives 90.00.
        EXPECT_EQ(view->m_grid.GetCellValue(ON_SUM, 0), CString("90.00"));
        // The count is taken before the save so that the save can be shown to add no postings.
        const long before = (long)Count("select count(*) as cnt from ledmark_provodki");
        // The grid is stored as it was on the screen, every row and column.
        const CString shown = GetGridInOneString(view->m_grid, 0);
        SaveAndClose(view);
        const long realId = LastRow(*k);
        ASSERT_GT(realId, 0);
        EXPECT_EQ(Stored(k->table, realId, "grid"), shown);
        EXPECT_EQ(Stored(k->table, realId, "id"), CString("-1"));
        EXPECT_EQ(Stored(k->table, realId, "s"), CString("90.00"));
        EXPECT_EQ(Count("select count(*) as cnt from ledmark_provodki"), before);

        // Reopened: the box on; cleared, two lines posted and one only requested.
        view = Reopen(*k, realId);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->IsDlgButtonChecked(IDC_ON_NO_POSTING));
        EXPECT_EQ(view->m_grid.GetCellValue(ON_ITEM, 0), CString(k->itemA));
        // Clears the box on the reopened waybill, so this save posts.
        Posted(view, true);
        Line(view, 1, k->itemB, "4", "4", "30");
        // A line with a requested quantity but no released quantity or price. No posting comes
        // from it: the expected list has two postings for each of the first two lines only.
        Line(view, 2, k->itemC, "3", "", "");
        Settle();
        const CString shownPosted = GetGridInOneString(view->m_grid, 0);
        SaveAndClose(view);
        EXPECT_EQ(Stored(k->table, realId, "grid"), shownPosted);
        const CString id = Stored(k->table, realId, "id");
        // Once posted, the stored id is the postings' id, and it is used below to check that they
        // go away.
        EXPECT_GT(atol(id), 0);
        // 90.00 + 4 x 30 = 210.00. The third line adds nothing.
        EXPECT_EQ(Stored(k->table, realId, "s"), CString("210.00")) << "the total of the sums";
        // Item A is replaced by item B in the recipient's side: the text up to the first '|', then
        // item B, then everything from the second '|'. For assets this turns "110136310|2|3|3"
        // into "110136310|3|3|3".
        const CString recipientB = CString(k->recipientA).Left(CString(k->recipientA).Find('|') + 1) + k->itemB
            + CString(k->recipientA).Mid(CString(k->recipientA).Find('|', CString(k->recipientA).Find('|') + 1));
        const CString senderB = CString(k->sideA).Left(CString(k->sideA).Find('|') + 1) + k->itemB
            + CString(k->sideA).Mid(CString(k->sideA).Find('|', CString(k->sideA).Find('|') + 1));
        // Each posted line gives a pair in order: the recipient's debit with plus the sum and
        // quantity, then the sender's with minus. Both are against 100000000 with KBK 2 on each
        // side.
        EXPECT_EQ(Postings(*k, realId),
                  FormatText("1|%s|100000000|90.00|2.000|2|2 / 2|%s|100000000|-90.00|-2.000|2|2 / "
                             "3|%s|100000000|120.00|4.000|2|2 / 4|%s|100000000|-120.00|-4.000|2|2",
                             k->recipientA, k->sideA, recipientB, senderB));

        // Switched to unposted: its postings go, the other document's stay.
        view = Reopen(*k, realId);
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->IsDlgButtonChecked(IDC_ON_NO_POSTING));
        Posted(view, false);
        SaveAndClose(view);
        EXPECT_EQ(Stored(k->table, realId, "id"), CString("-1"));
        // `id` is the posting id stored by the posted save. None of its postings may survive the
        // switch back.
        EXPECT_EQ(Count(FormatText("select count(*) as cnt from ledmark_provodki where id=%s", id)), 0);
        // The two stock postings from SetUp share id 900 and must be untouched.
        EXPECT_EQ(Count("select count(*) as cnt from ledmark_provodki where id=900"), 2);
    }
}

TEST_F(OsNaklView, TheChecksStopTheSaveAndWriteNothing)
{
    for (const Kind* k : {&kAssets, &kMaterials}) {
        SCOPED_TRACE(k->document);
        COsNaklView* view = OpenNew(*k);
        ASSERT_NE(view, nullptr);
        // One refusal: the text expected, the single change that causes it, and the control the
        // focus must land on, where 0 is used for the line cases.
        struct Case {
            const char* message;
            std::function<void()> change;
            UINT focus;
        } cases[] = {
            {"Укажите № документа", [&] { view->SetDlgItemText(IDC_NUMBER, ""); }, IDC_NUMBER},
            {"Укажите основание", [&] { view->SetDlgItemText(IDC_ON_ICN, ""); }, IDC_ON_ICN},
            {"Нет такого КБК", [&] { view->SetDlgItemText(IDC_ON_KBK_CREDIT, "2 or 1=1"); }, IDC_ON_KBK_CREDIT},
            {"Укажите дебетовый счет", [&] {
                 // The account cases turn posting on before breaking the account. The loop's reset
                 // turns it off again for the next case.
                 Posted(view, true);
                 view->SetDlgItemText(IDC_ON_DEBIT, "");
             }, IDC_ON_DEBIT},
            {"Нет такого счета", [&] {
                 Posted(view, true);
                 view->SetDlgItemText(IDC_ON_CREDIT, "199999999");
             }, IDC_ON_CREDIT},
            {"Строка 1: Укажите количество", [&] { Line(view, 0, k->itemA, "0", "", "45"); }, 0},
            {k->unknownMessage, [&] { Line(view, 0, "999999", "1", "1", "45"); }, 0},
            {"Укажите что выдали-то", [&] { Line(view, 0, "", "", "", ""); }, 0},
        };
        // Each case starts from a valid unposted waybill, so only the one change can cause the
        // refusal.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            view->SetDlgItemText(IDC_NUMBER, "7");
            view->SetDlgItemText(IDC_ON_ICN, "Выписка накладной");
            Fill(view, *k);
            Posted(view, false);
            Line(view, 0, k->itemA, "1", "1", "45");
            c.change();
            Settle();
            Refused(view, c.message, c.focus);
        }
        // No refused save wrote a waybill of this kind.
        EXPECT_EQ(LastRow(*k), 0);
        // The clerk types a number into the refused waybill and closes it: the
        // typed input is not lost unasked, and "Нет" drops it with nothing
        // written.
        auto* number = view->GetDlgItem(IDC_NUMBER)->GetQWidget()->findChild<QLineEdit*>();
        if (!number)
            number = qobject_cast<QLineEdit*>(view->GetDlgItem(IDC_NUMBER)->GetQWidget());
        ASSERT_NE(number, nullptr);
        number->setFocus();
        number->selectAll();
        // selectAll makes the typed "8" replace the number. The form then counts as changed, which
        // brings up the save prompt on closing.
        QTest::keyClicks(number, "8");
        afxtest::InteractionScript drop;
        drop.message(QStringLiteral("Записать изменения ? "), IDNO);
        view->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
        drop.verify();
        EXPECT_EQ(LastRow(*k), 0);
    }
}

// A posting the posting script refuses (the sender's account is a credit
// account, which the sender's decrease cannot be written on) writes neither
// the waybill nor any posting; a stored waybill of a closed period stays.
TEST_F(OsNaklView, ARefusedPostingAndAClosedDateWriteNothing)
{
    COsNaklView* view = OpenNew(kMaterials);
    ASSERT_NE(view, nullptr);
    // Per the note above the test, this credit account makes the posting script refuse the
    // posting.
    view->SetDlgItemText(IDC_ON_CREDIT, "110536440");
    view->SetDlgItemText(IDC_ON_CREDIT_SB2, "3");
    Posted(view, true);
    Line(view, 0, "2", "1", "1", "45");
    Settle();
    // Earlier messages are dropped so that only this save's messages are searched.
    scripts.Clear();
    SaveYes(view);
    Settle();
    bool refused = false;
    for (const auto& message : scripts.messages)
        refused = refused || QString::fromStdString(message).contains(QStringLiteral("Проводка не записана"));
    EXPECT_TRUE(refused);
    EXPECT_EQ(LastRow(kMaterials), 0);
    // Only SetUp's two stock postings remain; the refused save left none behind.
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_provodki"), 2);
    // The refused save leaves this view active with what was typed.
    EXPECT_EQ(Active<COsNaklView>(), view) << "the form stays open with its data";
    {
        afxtest::InteractionScript drop;
        drop.message(QStringLiteral("Записать изменения ? "), IDNO);
        view->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
        drop.verify();
    }

    // An unposted (id -1) waybill dated the 100th day of last year. Its grid is one line with
    // fields joined by char(2), and its note is "старая".
    Run("insert into ledmark_mat_nakl (id, number, d, icn, prim, deb, sb2_deb, kred, sb2_kred, s, grid, fil_id) values "
        "(-1, '5', makedate(year(curdate()) - 1, 100), 'Выписка накладной', 'старая', '110536340', '4', "
        "'110536340', '3', 45, concat_ws(char(2), '2', 'Моющее средство', '1', '1', '45', '45.00'), 1)");
    const long realId = LastRow(kMaterials);
    // Sets the actual date to 31 December of last year, which puts the stored waybill's date on or
    // before it.
    Run(FormatText("insert into system_const (name, val) values ('system_actual_date', '31.12.%d')",
                   COleDateTime::GetCurrentTime().GetYear() - 1));
    view = Reopen(kMaterials, realId);
    ASSERT_NE(view, nullptr);
    view->SetDlgItemText(IDC_ON_NOTE, "Изменено");
    scripts.Clear();
    afxtest::click(view, IDOK);
    Settle();
    // The changed note was not saved, so the stored note is still the old one.
    EXPECT_EQ(Stored("ledmark_mat_nakl", realId, "prim"), CString("старая"));
    EXPECT_FALSE(scripts.messages.empty()) << "the script says the period is closed";
    // The date constant is removed again so that only this case runs with it.
    Run("delete from system_const where name='system_actual_date'");
}

TEST_F(OsNaklView, TheItemPickerItsFiltersThePriceAndTheSum)
{
    // The filters of each kind.
    COsNaklView* assets = OpenNew(kAssets);
    ASSERT_NE(assets, nullptr);
    // The assets filter takes the first six characters of the credit account "110134310", also
    // lets through items without an account, and adds kbk_deb from the credit KBK field.
    EXPECT_EQ(assets->ItemFilter(),
              CString("where fil_id=1 and (substring(sch,1,6)='110134' or sch is null or sch='') and kbk_deb=2"));
    assets->SetDlgItemText(IDC_ON_KBK_CREDIT, "2 or 1=1");
    // With non-numeric KBK text in the field, the KBK clause is dropped from the filter instead of
    // taking the text.
    EXPECT_EQ(assets->ItemFilter(), CString("where fil_id=1 and (substring(sch,1,6)='110134' or sch is null or sch='')"));
    assets->GetParentFrame()->SendMessage(WM_CLOSE);
    Settle();

    COsNaklView* view = OpenNew(kMaterials);
    ASSERT_NE(view, nullptr);
    // For materials, characters 2 to 6 of "110536340" give '10536'. This filter has no fil_id or
    // KBK clause.
    EXPECT_EQ(view->ItemFilter(), CString("where (substring(sch,2,5)='10536' or sch is null or sch='')"));

    // Three items chosen on row 1 fill it and the two below, one empty row stays.
    Line(view, 0, "4", "1", "", "");
    Settle();
    QStringList listed;
    afxtest::InteractionScript script;
    // Collects the code of each listed row, the text before the first three spaces, then picks
    // items 2, 5 and 1.
    script.dialog(IDD_SPR_PICKER_MULTI, [&](afxtest::DialogStep& d) {
        for (const QString& row : pickertest::Rows(d))
            listed << row.section(QStringLiteral("   "), 0, 0);
        pickertest::ClickRows(d, {"2   ", "5   ", "1   "});
    });
    // Fires the grid event with the item column and row index 1, the row just below item 4.
    AfxFireEvent(&view->m_grid, 5, {AfxEventArg(short(ON_ITEM)), AfxEventArg(short(1))});
    script.verify();
    Settle();
    EXPECT_TRUE(listed.contains(QStringLiteral("2")) && listed.contains(QStringLiteral("5"))
                && !listed.contains(QStringLiteral("4")))
        << listed.join(",").toStdString() << ": items of 105.36 and those without an account";
    // Row 0, the three picked rows and one spare empty row make 5.
    ASSERT_EQ(view->m_grid.GetNRows(), 5);
    EXPECT_EQ(view->m_grid.GetCellValue(ON_ITEM, 0), CString("4"));
    for (long row = 1; row <= 3; ++row)
        EXPECT_FALSE(view->m_grid.GetCellValue(ON_ITEM, row).IsEmpty()) << row;
    EXPECT_EQ(view->m_grid.GetCellValue(ON_ITEM, 4), CString());
    // After the pick, the cursor waits on the first filled row's requested quantity.
    EXPECT_EQ(view->m_grid.GetCurRow(), 1);
    EXPECT_EQ(view->m_grid.GetCurCol(), ON_ASKED);

    // The price comes from the sender's balance only in a posted waybill; the
    // sum follows the released quantity and the price in both.
    const long row = view->m_grid.GetCellValue(ON_ITEM, 1) == "2" ? 1 : view->m_grid.GetCellValue(ON_ITEM, 2) == "2" ? 2 : 3;
    ASSERT_EQ(view->m_grid.GetCellValue(ON_ITEM, row), CString("2"));
    view->m_grid.SetCellValue(ON_RELEASED, row, "3");
    // The waybill is still unposted, so no price is taken from the balance.
    EXPECT_EQ(view->m_grid.GetCellValue(ON_PRICE, row), CString());
    view->m_grid.SetCellValue(ON_PRICE, row, "10");
    // 3 x 10 = 30.00.
    EXPECT_EQ(view->m_grid.GetCellValue(ON_SUM, row), CString("30.00"));
    Posted(view, true);
    view->m_grid.SetCellValue(ON_RELEASED, row, "4");
    // Posted, the price is the sender's 450 / 10 = 45.00, replacing the typed 10, and 4 x 45.00 =
    // 180.00.
    EXPECT_EQ(view->m_grid.GetCellValue(ON_PRICE, row), CString("45.00"));
    EXPECT_EQ(view->m_grid.GetCellValue(ON_SUM, row), CString("180.00"));

    // "Уд-ть строку" empties the row; the row stays.
    view->m_grid.SetCurCell(ON_ITEM, row);
    afxtest::InteractionScript clear;
    clear.message(QStringLiteral("Удалить эту строку ? "), IDYES);
    // Answering "Yes" empties every column of the current row. The row count stays 5.
    view->SendMessage(WM_COMMAND, ID_DELETE_LINE);
    clear.verify();
    EXPECT_EQ(view->m_grid.GetNRows(), 5);
    for (int col = 0; col < kOsNaklColumns; ++col)
        EXPECT_EQ(view->m_grid.GetCellValue(col, row), CString()) << col;
}

// The printed page of each kind, parsed.
TEST_F(OsNaklView, ThePrintedWaybill)
{
    struct Case {
        const Kind* kind;
        // `unit` says whether the item's unit appears in the printed table: only for materials.
        bool unit;
    } cases[] = {{&kAssets, false}, {&kMaterials, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->document);
        COsNaklView* view = OpenNew(*c.kind);
        ASSERT_NE(view, nullptr);
        view->SetDlgItemText(IDC_NUMBER, "12");
        // The date is set through the member and UpdateData(FALSE) so the form shows it before
        // printing.
        view->m_date = COleDateTime(COleDateTime::GetCurrentTime().GetYear(), 3, 5, 0, 0, 0);
        view->UpdateData(FALSE);
        Line(view, 0, c.kind->itemA, "2", "2", "45");
        // 1 released at 1000.5 is 1000.50. With the 90.00 of the first line, that makes the total
        // of 1090.50 checked below.
        Line(view, 1, c.kind->itemB, "3", "1", "1000.5");
        Settle();
        // The HTML is kept so the unit cell can be looked for in it.
        const CString html = view->PrintedPage();
        afxtest::click(view, IDC_ON_PRINT);
        Settle();
        const QString page = ReportPage();
        EXPECT_TRUE(page.contains(QStringLiteral("НАКЛАДНАЯ (ТРЕБОВАНИЕ) № 12"))) << page.toStdString();
        EXPECT_TRUE(page.contains(FormatText("за 5 марта %d г.", COleDateTime::GetCurrentTime().GetYear()).ToQString()));
        EXPECT_FALSE(page.contains(QStringLiteral(" 200_")));
        EXPECT_TRUE(page.contains(GetFilRuk(1, 1).ToQString()));
        EXPECT_TRUE(page.contains(QStringLiteral("Итого")));
        EXPECT_TRUE(page.contains(QStringLiteral("1090.50")));
        EXPECT_TRUE(page.contains(CHelpers::GetWrittenRubles(1090.5, 0).ToQString()));
        EXPECT_TRUE(page.contains(QStringLiteral("Отпустил")) && page.contains(QStringLiteral("Получил")));
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.kind->department)));
        // Both responsible persons by name.
        for (const char* tn : {"3", "4"})
            EXPECT_TRUE(page.contains(GetFio(tn).ToQString())) << tn;
        // Both kinds use "2" as item A, so the same unit text must be missing from the assets
        // page.
        const CString unit = GL_GetMatEI(kMaterials.itemA);
        ASSERT_FALSE(unit.IsEmpty());
        EXPECT_EQ(html.Find("<td align=left>" + unit + "&nbsp;</td>") >= 0, c.unit);
        view->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
    }
}

// Beside each analytic value the name of its book's row (a responsible
// person's beside his number); none for an empty field or an unknown value.
TEST_F(OsNaklView, EachAnalyticValueShowsItsNameBesideIt)
{
    // fields[i] and names[i] are paired by index: each name control shows the name for the value
    // in its field.
    static const UINT fields[6] = {IDC_ON_DEBIT_SB1,  IDC_ON_DEBIT_SB2,  IDC_ON_DEBIT_SB3,
                                   IDC_ON_CREDIT_SB1, IDC_ON_CREDIT_SB2, IDC_ON_CREDIT_SB3};
    static const UINT names[6] = {1301, 1302, 1303, 1304, 1305, 1306};
    for (const Kind* k : {&kAssets, &kMaterials}) {
        SCOPED_TRACE(k->document);
        COsNaklView* view = OpenNew(*k);
        ASSERT_NE(view, nullptr);
        int named = 0;
        for (int i = 0; i < 6; ++i) {
            const QString code = afxtest::text(view, fields[i]).trimmed();
            const QString name = afxtest::text(view, names[i]);
            // A name appears exactly where a value was filled in.
            EXPECT_EQ(name.isEmpty(), code.isEmpty()) << i << " " << code.toStdString();
            named += name.isEmpty() ? 0 : 1;
        }
        EXPECT_GE(named, 2);
        view->SetDlgItemText(IDC_ON_CREDIT_SB2, "3");
        EXPECT_EQ(afxtest::text(view, 1305), QStringLiteral("Смирнова"));
        // An unknown value clears the name instead of keeping the previous one.
        view->SetDlgItemText(IDC_ON_CREDIT_SB2, "99999");
        EXPECT_TRUE(afxtest::text(view, 1305).isEmpty());
        view->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
    }
}

TEST_F(OsNaklView, PictureOfTheFormAndOfThePrintedMaterialsWaybill)
{
    COsNaklView* view = OpenNew(kMaterials);
    ASSERT_NE(view, nullptr);
    Line(view, 0, "2", "2", "2", "45");
    Line(view, 1, "5", "4", "4", "30");
    Settle();
    // Pending events are processed so the grid is drawn with its lines before the picture is
    // taken.
    QCoreApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath();
    EXPECT_TRUE(afxtest::grab(view->GetParentFrame()).save(folder + "/os_nakl_form.png"));
    afxtest::click(view, IDC_ON_PRINT);
    Settle();
    auto* report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    const QImage picture = afxtest::grab(report->GetParentFrame());
    // More than two colours shows that the report picture holds drawn content and is not blank.
    EXPECT_GT(afxtest::distinctColours(picture), 2);
    EXPECT_TRUE(picture.save(folder + "/os_nakl_print.png"));
}

} // namespace
