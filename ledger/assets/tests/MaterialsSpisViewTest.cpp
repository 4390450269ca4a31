// The materials write-off as a bookkeeper enters it: each row's balance,
// average price, sum and remainder from the responsible person's balance;
// the save posting each row from stock to the expense account with the row's
// economic code, and to the off-balance account when one is given; a stored
// write-off adding its own rows back, so a re-save posts what the first save
// did; a write-off kept only by its lines; the prints; a picture.
#include "CMaterialsSpisView.h"
#include "SettlementsProgram.h"
#include "res/resource.h"

#include <QCoreApplication>

namespace {

using namespace nledmark;
using settlementstest::SettlementsProgram;

// Credit account of every write-off posting: SetUp stores it as the credit constant, and each
// posting in Postings shows it between the debit subaccounts and the item and person subaccounts.
const char* const kStock = "110536440";    // 105.36 of source 1: item, responsible person
const char* const kExpense = "140101272";  // 401.01.272: economic code (hidden), department
// Second question of a successful save; SaveNoNew answers No so the view stays on the saved
// document and GetRealId can be read from it.
const char* const kOffer = "Документ успешно записан.\nЖелаете внести новый документ ? ";

class MaterialsSpisView : public SettlementsProgram {
protected:
    // Each test starts with no write-off headers, lines or postings, and with the debit and credit
    // accounts the view reads from the profile set to kExpense and kStock.
    void SetUp() override
    {
        SettlementsProgram::SetUp();
        Run("delete from ledmark_mat_spis");
        Run("delete from ledmark_mat_spis1");
        Run("delete from ledmark_provodki");
        // The profile values must be written before a view is opened, since every case opens its
        // view after SetUp.
        CWinApp* app = AfxGetApp();
        app->WriteProfileString("constants", "mat_spis_deb", kExpense);
        app->WriteProfileString("constants", "mat_spis_kred", kStock);
    }
    // A stock balance of `item` of employee 1 on the first day of the year.
    void Balance(const char* quantity, const char* sum, const char* item = "2")
    {
        // The balance is a debit posting with id 900 and npp 1 whose deb_sb1 is the item and
        // deb_sb2 the person; tests that count postings made by a save leave out id 900 for this
        // reason.
        Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, deb_sb1, deb_sb2, kred0, kred1, "
                       "kred2, kred3, kol, s, fil_id) values (900, 1, makedate(year(curdate()), 1), '1', '105', '36', "
                       "'340', %s, '1', '1', '000', '00', '000', %s, %s, 1)",
                       item, quantity, sum));
    }
    CMaterialsSpisView* OpenNew()
    {
        // Employee 1 and SB2 3 are what the stored header is later expected to hold as tn and sb2;
        // a null view is handed back for the caller to assert on.
        CMaterialsSpisView* view = Open<CMaterialsSpisView>("спис.мат.");
        if (view) {
            view->SetDlgItemText(IDC_SET_TN, "1");
            view->SetDlgItemText(IDC_MS_SB2, "3");
        }
        return view;
    }
    // Item goes in before quantity, so the quantity change recounts a row whose balance is already
    // known; Figures is checked right after with no explicit recount.
    static void Line(CMaterialsSpisView* view, long row, const char* item, const char* kol)
    {
        view->m_grid.SetCellValue(MS_ITEM, row, item);
        view->m_grid.SetCellValue(MS_KOL, row, kol);
    }
    // "available|sum|price|written off|remaining|sum" of a row.
    static CString Figures(CMaterialsSpisView* view, long row)
    {
        // The first column has no leading separator, so a row left blank reads as five bars,
        // "|||||".
        CString text;
        for (int col : {MS_KOL1, MS_SUM1, MS_PRICE, MS_SUM, MS_KOL2, MS_SUM2})
            text += (col == MS_KOL1 ? "" : "|") + view->m_grid.GetCellValue(col, row);
        return text;
    }
    static void SaveNoNew(CWnd* view)
    {
        // The script fails on verify if the two questions do not come in this order with these
        // texts.
        afxtest::InteractionScript script;
        script.message(QStringLiteral("Записать изменения ? "), IDYES).message(QString::fromUtf8(kOffer), IDNO);
        afxtest::click(view, IDOK);
        script.verify();
    }
    // "npp|debit|values|credit|values|s|kol" of the postings of a write-off.
    CString Postings(long realId)
    {
        // Postings are tied to the write-off through its id and picked by real_id, in npp order;
        // nulls become empty fields. In "1|140101272|340000|3||110536440|2|1|300.00|3.000" the
        // debit subaccounts are 340000, 3 and empty, the credit ones item 2 and person 1.
        return Text(FormatText(
            "select group_concat(concat_ws('|',p.npp,concat(p.deb0,p.deb1,p.deb2,p.deb3),coalesce(p.deb_sb1,''),"
            "coalesce(p.deb_sb2,''),coalesce(p.deb_sb3,''),coalesce(concat(p.kred0,p.kred1,p.kred2,p.kred3),''),"
            "coalesce(p.kred_sb1,''),coalesce(p.kred_sb2,''),p.s,coalesce(p.kol,'')) order by p.npp separator ' / ') "
            "as str from ledmark_provodki p join ledmark_mat_spis a on a.id=p.id where a.real_id=%d",
            realId));
    }
    void Close(CMaterialsSpisView* view)
    {
        // Settle lets the close finish before the next case deletes the tables and opens a new
        // view.
        view->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
    }
};

// Worked figures: a balance of 10 for 1000 gives a price of 100.00, so 3 units take 300.00 and
// leave 7 worth 700.00; a second row of the same item starts from those 7 and 700.00.
TEST_F(MaterialsSpisView, EachRowShowsItsBalancePriceSumAndRemainder)
{
    struct Row {
        const char* item;
        const char* kol;
        const char* figures;
    };
    struct Case {
        const char* name;
        const char* quantity;  // the balance; null: none stored
        const char* sum;
        std::vector<Row> rows;
    };
    // In the second case 3 units at 33.33 would be 99.99, yet writing off all 3 takes the whole
    // 100.00 and leaves 0.00.
    const Case cases[] = {
        {"part of the balance", "10", "1000", {{"2", "3", "10|1000.00|100.00|300.00|7|700.00"}}},
        {"the last units take the whole sum", "3", "100", {{"2", "3", "3|100.00|33.33|100.00|0|0.00"}}},
        {"a typed decimal comma", "1", "10", {{"2", "0,25", "1|10.00|10.00|2.50|0.75|7.50"}}},
        {"a decimal point", "1", "10", {{"2", "0.25", "1|10.00|10.00|2.50|0.75|7.50"}}},
        {"two rows of one item", "10", "1000",
         {{"2", "3", "10|1000.00|100.00|300.00|7|700.00"}, {"2", "2", "7|700.00|100.00|200.00|5|500.00"}}},
        {"three rows of one item around another's", "10", "1000",
         {{"2", "3", "10|1000.00|100.00|300.00|7|700.00"}, {"3", "1", "0|0.00|0.00|0.00|-1|0.00"},
          {"2", "2", "7|700.00|100.00|200.00|5|500.00"}, {"2", "5", "5|500.00|100.00|500.00|0|0.00"}}},
        {"no quantity", "10", "1000", {{"2", "", "10|1000.00|100.00|0.00|10|1000.00"}}},
        {"an empty item", "10", "1000", {{"", "3", "|||||"}}},
        {"a balance below zero", "-2", "-200", {{"2", "1", "-2|-200.00|100.00|100.00|-3|-300.00"}}},
        {"no balance", nullptr, nullptr, {{"2", "1", "0|0.00|0.00|0.00|-1|0.00"}}},
    };
    // Each case deletes the postings first so balances from earlier cases do not add up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run("delete from ledmark_provodki");
        if (c.quantity)
            Balance(c.quantity, c.sum);
        CMaterialsSpisView* view = OpenNew();
        ASSERT_NE(view, nullptr);
        // All rows are typed before any is checked, so a later row's typing must not change an
        // earlier row's figures.
        for (size_t r = 0; r < c.rows.size(); ++r)
            Line(view, long(r), c.rows[r].item, c.rows[r].kol);
        for (size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(Figures(view, long(r)), CString(c.rows[r].figures)) << r;
        // Every row counted again at once (a header field changed) shows the
        // same figures as the rows counted one by one as they were typed.
        view->RecalcAll();
        for (size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(Figures(view, long(r)), CString(c.rows[r].figures)) << "all rows again, " << r;
        Close(view);
    }

    // A negative balance is set up for the checks on name, unit, norm, economic code and colour
    // that follow.
    Balance("-2", "-200");
    CMaterialsSpisView* view = OpenNew();
    ASSERT_NE(view, nullptr);
    Line(view, 0, "2", "1");
    EXPECT_EQ(view->m_grid.GetCellValue(MS_NAME, 0), CString("Моющее средство"));
    EXPECT_EQ(view->m_grid.GetCellValue(MS_UNIT, 0), CString("л"));
    EXPECT_EQ(view->m_grid.GetCellValue(MS_NORM, 0), CString("2"));
    EXPECT_EQ(view->m_grid.GetCellValue(MS_EKR, 0), CString("340000"));
    // The available quantity of a row whose balance is below zero is drawn in red.
    EXPECT_EQ(view->m_grid.GetCellFgClr(MS_KOL1, 0), RGB(255, 0, 0));
    EXPECT_EQ(view->m_grid.GetNRows(), 2) << "one empty row at the end";

    // "Не пересчитывать остатки" keeps the figures as they are.
    view->CheckDlgButton(IDC_MS_NO_RECALC, BST_CHECKED);
    // CheckDlgButton alone sends no notification, so the click is sent by hand for the view to
    // pick up the new state.
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MS_NO_RECALC, BN_CLICKED),
                      (LPARAM)view->GetDlgItem(IDC_MS_NO_RECALC)->GetSafeHwnd());
    view->m_grid.SetCellValue(MS_KOL, 0, "2");
    // Quantity 2 at price 100.00 would give 200.00; the sum stays at the 100.00 counted for
    // quantity 1.
    EXPECT_EQ(view->m_grid.GetCellValue(MS_SUM, 0), CString("100.00"));
    view->CheckDlgButton(IDC_MS_NO_RECALC, BST_UNCHECKED);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MS_NO_RECALC, BN_CLICKED),
                      (LPARAM)view->GetDlgItem(IDC_MS_NO_RECALC)->GetSafeHwnd());

    // Every row counted again reads the rows' balances in one call: when it
    // cannot read them, each row shows none, never a zero balance.
    ASSERT_TRUE(scripts.Define("function GL_GetOst0Each() return {} end"));
    // The replacement script gives back an empty table, so no row finds its balance.
    view->RecalcAll();
    EXPECT_EQ(Figures(view, 0), CString("|||||"));

    // A balance that cannot be read shows none, and the save says why.
    ASSERT_TRUE(scripts.Define("function GL_GetOst0() return '' end"));
    // Changing the quantity recounts only this row, which now reads its balance through the
    // replaced single-row script.
    view->m_grid.SetCellValue(MS_KOL, 0, "1");
    EXPECT_EQ(Figures(view, 0), CString("|||||"));
    // The save is refused with the row number, account and item named, and nothing is written.
    Refused(view, "Строка 1: Не удалось прочитать остаток по счету 110536440 (2): документ не может быть записан", 0);
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_mat_spis"), 0);
}

// In the first case the row with no quantity gets no posting, so rows 1 and 3 become postings 1
// and 2; row 3 sees 7 left after row 1 and takes 1 at 100.00, and the header sum is 300.00 +
// 100.00 = 400.00.
TEST_F(MaterialsSpisView, SaveCases)
{
    struct Case {
        const char* name;
        const char* zab;
        std::vector<std::array<const char*, 3>> rows;  // item, quantity, economic code
        const char* refusal;
        const char* postings;
        const char* whom = "";        // the recipient of the document
        const char* rowWhom = "";     // the recipient of the first row
    };
    const Case cases[] = {
        {"two rows with their own codes", "",
         {{"2", "3", "340000"}, {"5", "", "340000"}, {"2", "1", "226000"}},
         nullptr,
         "1|140101272|340000|3||110536440|2|1|300.00|3.000 / 2|140101272|226000|3||110536440|2|1|100.00|1.000"},
        {"off balance by source", "102700000", {{"2", "3", "340000"}}, nullptr,
         "1|140101272|340000|3||110536440|2|1|300.00|3.000 / 2|102700000|2|1|1||||300.00|3.000"},
        {"off balance without a source", "100300000", {{"2", "3", "340000"}}, nullptr,
         "1|140101272|340000|3||110536440|2|1|300.00|3.000 / 2|100300000|||||||300.00|3.000"},
        {"no row with a quantity", "", {{"2", "", "340000"}}, "Укажите Материалы для списания", ""},
        {"an unknown off-balance account", "99", {{"2", "3", "340000"}}, "Нет такого счета", ""},
        {"a recipient who is no employee", "", {{"2", "3", "340000"}}, "Нет такого работника", "", "2x"},
        {"a row's recipient who is no employee", "", {{"2", "3", "340000"}}, "Строка 1: Нет такого работника: 77", "", "", "77"},
    };
    // Each case starts from empty tables and the same balance of 10 for 1000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run("delete from ledmark_provodki");
        Run("delete from ledmark_mat_spis");
        Run("delete from ledmark_mat_spis1");
        Balance("10", "1000");
        CMaterialsSpisView* view = OpenNew();
        ASSERT_NE(view, nullptr);
        view->SetDlgItemText(IDC_MS_ZAB, c.zab);
        view->SetDlgItemText(IDC_MS_WHOM, c.whom);
        for (size_t r = 0; r < c.rows.size(); ++r) {
            Line(view, long(r), c.rows[r][0], c.rows[r][1]);
            view->m_grid.SetCellValue(MS_EKR, long(r), c.rows[r][2]);
        }
        // The first row's recipient is set in every case; only one case makes it a value that is
        // not an employee.
        view->m_grid.SetCellValue(MS_WHOM, 0, c.rowWhom);
        if (c.refusal) {
            Refused(view, c.refusal, 0);
            EXPECT_EQ(Count("select count(*) as cnt from ledmark_mat_spis"), 0);
            // Postings other than the seeded balance with id 900 would mean a refused save still
            // wrote something.
            EXPECT_EQ(Count("select count(*) as cnt from ledmark_provodki where id<>900"), 0);
        } else {
            SaveNoNew(view);
            const long realId = view->GetRealId();
            ASSERT_GT(realId, 0);
            EXPECT_EQ(Postings(realId), CString(c.postings));
            // The header keeps the codes typed; the rows keep their figures.
            EXPECT_EQ(Stored("ledmark_mat_spis", realId, "concat_ws('|',coalesce(cast(sb1 as char),'-'),sb2,s,tn,sch_deb,sch_kred)"),
                      CString("-|3|") + (c.rows.size() == 3 ? "400.00" : "300.00") + "|1|140101272|110536440");
            EXPECT_EQ(Text(FormatText("select concat_ws('|',id,kol1,sum1,kol,price,s,kol2,sum2,ekr) as str from "
                                      "ledmark_mat_spis1 where real_id=%d order by npp limit 1",
                                      realId)),
                      CString("2|10.000|1000.00|3.000|100.00|300.00|7.000|700.00|340000"));
        }
        Close(view);
    }
}

TEST_F(MaterialsSpisView, AReSaveOfAWholeRemainderPostsTheSameSums)
{
    // A balance of 3 for 100 is written off whole, taking 100.00 rather than 3 × 33.33.
    Balance("3", "100");
    CMaterialsSpisView* view = OpenNew();
    ASSERT_NE(view, nullptr);
    view->SetDlgItemText(IDC_MS_WHOM, "2");
    Line(view, 0, "2", "3");
    view->m_grid.SetCellValue(MS_WHOM, 0, "4");
    SaveNoNew(view);
    const long realId = view->GetRealId();
    ASSERT_GT(realId, 0);
    const CString first = Postings(realId);
    EXPECT_EQ(first, CString("1|140101272|340000|3||110536440|2|1|100.00|3.000"));
    // The stored id is kept so the re-save can be checked to reuse it rather than take a fresh
    // one.
    const long id = Count(FormatText("select id as cnt from ledmark_mat_spis where real_id=%d", realId));
    Close(view);

    // After the first save the stock balance is 0; the reopened view must add back its own 3 units
    // and 100.00 to show 3|100 again.
    view = OpenStored<CMaterialsSpisView>("спис.мат.", realId);
    ASSERT_NE(view, nullptr);
    // The option to keep figures as they are is visible on a stored write-off.
    EXPECT_TRUE(view->GetDlgItem(IDC_MS_NO_RECALC)->IsWindowVisible());
    EXPECT_EQ(afxtest::text(view, IDC_MS_WHOM_NAME), QStringLiteral("Иванова Мария Петровна"));
    EXPECT_EQ(view->m_grid.GetCellValue(MS_WHOM, 0), CString("4"));
    view->RecalcAll();
    EXPECT_EQ(Figures(view, 0), CString("3|100.00|33.33|100.00|0|0.00")) << "its own write-off is added back";
    SaveNoNew(view);
    // The re-save must keep the same real_id, the same postings and id, and a single line.
    EXPECT_EQ(view->GetRealId(), realId);
    EXPECT_EQ(Postings(realId), first);
    EXPECT_EQ(Count(FormatText("select id as cnt from ledmark_mat_spis where real_id=%d", realId)), id);
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_mat_spis1"), 1);

    // A refused posting on the second row leaves the stored write-off as it was.
    Line(view, 1, "999", "1");
    // Earlier messages are cleared so the check below sees only what this save said.
    scripts.Clear();
    // Item 999 on the second row makes the save fail with a message; the first row's postings and
    // the single line must survive it.
    afxtest::click(view, IDOK);
    EXPECT_FALSE(scripts.messages.empty());
    EXPECT_EQ(Postings(realId), first);
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_mat_spis1"), 1);
}

// A stored write-off of two items adds back to each row what it took of that
// row's item, whether every row is counted again or one row alone.
TEST_F(MaterialsSpisView, AStoredWriteOffAddsBackToEachRowItsItemsOwnTake)
{
    // Item 2 has 3 for 100 and item 3 has 4 for 80, so their prices are 33.33 and 20.00.
    Balance("3", "100", "2");
    Balance("4", "80", "3");
    CMaterialsSpisView* view = OpenNew();
    ASSERT_NE(view, nullptr);
    // One unit of item 2 and two of item 3 are written off; after the save the balances are 2 and
    // 2.
    Line(view, 0, "2", "1");
    Line(view, 1, "3", "2");
    SaveNoNew(view);
    const long realId = view->GetRealId();
    ASSERT_GT(realId, 0);
    Close(view);

    view = OpenStored<CMaterialsSpisView>("спис.мат.", realId);
    ASSERT_NE(view, nullptr);
    view->RecalcAll();
    // Row 0 adds back 1 unit and 33.33 of item 2 only: 3|100.00, leaving 2|66.67 after taking
    // 33.33.
    EXPECT_EQ(Figures(view, 0), CString("3|100.00|33.33|33.33|2|66.67"));
    EXPECT_EQ(Figures(view, 1), CString("4|80.00|20.00|40.00|2|40.00"));
    // Recounting row 1 alone adds back its own 2 units of item 3, not item 2's: 1 unit at 20.00
    // leaves 3|60.00.
    view->m_grid.SetCellValue(MS_KOL, 1, "1");
    EXPECT_EQ(Figures(view, 1), CString("4|80.00|20.00|20.00|3|60.00"));
}

// The posting rules take no more stock than the responsible person holds: on
// the document's date, after the later write-offs, and counting the earlier
// rows of the same document; a refused write-off writes nothing.
TEST_F(MaterialsSpisView, NoWriteOffBeyondTheStockBalance)
{
    // A balance of 10.5 for 472.50 gives a price of 45.00; two rows of 6 and 5 leave 4.5 for the
    // second row, which is refused.
    struct Case {
        const char* name;
        std::vector<const char*> quantities;  // of item 2, one row each
        const char* later;                     // written off on the last day of the year before
        const char* refusal;                   // null: saved
        const char* line;                      // the line refused
    } cases[] = {
        {"the whole balance", {"10.5"}, nullptr, nullptr, nullptr},
        {"beyond it", {"11"}, nullptr, "на балансе осталось 10.5, списывается 11", "1"},
        {"two rows beyond it together", {"6", "5"}, nullptr, "на балансе осталось 4.5, списывается 5", "2"},
        {"what a later write-off took", {"1"}, "10", "на балансе осталось 0.5, списывается 1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run("delete from ledmark_provodki");
        Run("delete from ledmark_mat_spis");
        Run("delete from ledmark_mat_spis1");
        Balance("10.5", "472.50");
        // The later write-off is dated the last day of the current year and credits stock
        // subaccounts 2 and 1, so 10 of the 10.5 is gone and 0.5 remains.
        if (c.later)
            Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, deb_sb1, kred0, kred1, "
                           "kred2, kred3, kred_sb1, kred_sb2, kol, s, fil_id) values (901, 1, "
                           "makedate(year(curdate()) + 1, 1) - interval 1 day, '1', '401', '01', '272', '340000', '1', "
                           "'105', '36', '440', '2', '1', %s, 450, 1)",
                           c.later));
        CMaterialsSpisView* view = OpenNew();
        ASSERT_NE(view, nullptr);
        for (size_t r = 0; r < c.quantities.size(); ++r)
            Line(view, long(r), "2", c.quantities[r]);
        // Rows are recounted together before the save so each sees the earlier rows of the same
        // document.
        view->RecalcAll();
        scripts.Clear();
        if (!c.refusal) {
            SaveNoNew(view);
            EXPECT_GT(view->GetRealId(), 0);
            EXPECT_TRUE(scripts.messages.empty()) << scripts.messages.front();
        } else {
            // The cursor was left on another line than the one refused.
            const long refused = atol(c.line) - 1;
            // The cursor is put on a row other than the refused one so the checks can show the
            // save moves it there, to the quantity column.
            view->m_grid.SetCurCell(MS_ITEM, refused == 0 ? 1 : 0);
            afxtest::InteractionScript script;
            script.message(QStringLiteral("Записать изменения ? "), IDYES);
            afxtest::click(view, IDOK);
            script.verify();
            EXPECT_EQ(view->m_grid.GetCurRow(), refused) << "the cursor on the refused line";
            EXPECT_EQ(view->m_grid.GetCurCol(), MS_KOL);
            ASSERT_EQ(scripts.messages.size(), 1u);
            // The refusal names the line, the account, the item and the person,
            // and the balance.
            const std::string& told = scripts.messages[0];
            // rfind from position 0 is a prefix test: the message must start with the line and
            // account.
            EXPECT_EQ(told.rfind("Проводка не записана (строка " + std::string(c.line) + "): по счету 110536440 (", 0),
                      0u)
                << told;
            // The balance and the quantity come after the closing bracket of the item and person,
            // on a new line.
            EXPECT_NE(told.find(")\n" + std::string(c.refusal)), std::string::npos) << told;
            EXPECT_EQ(Count("select count(*) as cnt from ledmark_mat_spis"), 0);
            // Both seeded postings, 900 and 901, are left out; any other would be one the refused
            // save wrote.
            EXPECT_EQ(Count("select count(*) as cnt from ledmark_provodki where id not in (900,901)"), 0);
            scripts.Clear();
        }
        Close(view);
    }
}

TEST_F(MaterialsSpisView, AStoredRowWithoutADocumentIdGetsAFreshOne)
{
    Balance("10", "1000");
    // The header is stored with id 0 and no lines.
    Run("insert into ledmark_mat_spis (id, number, d, sch_deb, sch_kred, sb2, tn, prim, s, fil_id) values (0, '5', "
        "curdate(), '140101272', '110536440', 3, 1, 'МЦ в производство', 0, 1)");
    // real_id is not given in the insert, so it is read back as the largest one present.
    const long realId = Count("select max(real_id) as cnt from ledmark_mat_spis");
    CMaterialsSpisView* view = OpenStored<CMaterialsSpisView>("спис.мат.", realId);
    ASSERT_NE(view, nullptr);
    Line(view, 0, "2", "1");
    SaveNoNew(view);
    // The save gives the header an id above 0 and posts under it.
    EXPECT_GT(Count(FormatText("select id as cnt from ledmark_mat_spis where real_id=%d", realId)), 0);
    EXPECT_EQ(Postings(realId), CString("1|140101272|340000|3||110536440|2|1|100.00|1.000"));
}

TEST_F(MaterialsSpisView, AWriteOffKeptByItsLinesIsShownAndPrinted)
{
    Run("insert into ledmark_mat_spis (id, number, d, sch_deb, sch_kred, sb2, tn, prim, s, fil_id) values (951, '8', "
        "curdate(), '140101272', '110536440', 3, 1, 'Хозяйственные нужды', 42, 1)");
    const long realId = Count("select max(real_id) as cnt from ledmark_mat_spis");
    // The lines are stored with item 5 first and item 2 second; the header sum is 42 and the
    // items' own sums are 30 and 12.
    Run(FormatText("insert into ledmark_mat_spis1 (real_id, id, kol1, sum1, kol, price, s, kol2, sum2) values "
                   "(%d, 5, 20, 600, 1, 30, 30, 19, 570), (%d, 2, 4, 48, 1, 12, 12, 3, 36)",
                   realId, realId));
    CMaterialsSpisView* view = OpenStored<CMaterialsSpisView>("спис.мат.", realId);
    ASSERT_NE(view, nullptr);
    // Settle lets the stored lines load before the grid is read.
    Settle();
    EXPECT_EQ(view->m_grid.GetCellValue(MS_ITEM, 0), CString("2")) << "in item order";
    EXPECT_EQ(view->m_grid.GetCellValue(MS_NAME, 0), CString("Моющее средство"));
    EXPECT_EQ(view->m_grid.GetCellValue(MS_UNIT, 0), CString("л"));
    EXPECT_EQ(atof(view->m_grid.GetCellValue(MS_SUM, 1)), 30.0);
    // Two stored lines plus one empty row at the end.
    EXPECT_EQ(view->m_grid.GetNRows(), 3);

    struct Print {
        UINT button;
        std::string call;
        std::string context;
        const char* title;
    };
    // The key passed to each print is the real_id as text.
    const std::string key = std::to_string(realId);
    settlementstest::ScriptReportsShown shown;
    const Print prints[] = {
        {IDC_MS_PRINT_230, "PrepareTheReport(\"" + key + "\")", "Form.спис.мат.", "АКТ О СПИСАНИИ МАТЕРИАЛЬНЫХ ЗАПАСОВ"},
        {IDC_MS_PRINT_210, "PrepareTheReport(\"" + key + "\")", "Form.спис.мат.:1", "ВЕДОМОСТЬ ВЫДАЧИ"},
        {IDC_MS_PRINT_143, "Prn_mat(" + key + ")", "", "МЯГКОГО И ХОЗЯЙСТВЕННОГО ИНВЕНТАРЯ"},
    };
    for (const Print& p : prints) {
        SCOPED_TRACE(p.title);
        scripts.calls.clear();
        afxtest::click(view, p.button);
        bool called = false;
        for (const auto& call : scripts.calls)
            called = called || (call.call == p.call && (p.context.empty() || call.context == p.context));
        EXPECT_TRUE(called);
        const QString page = ReportPage();
        // Each printed page must show the title, both item names and the header sum 42 as 42.00.
        for (const char* part : {p.title, "Моющее средство", "Лампа светодиодная", "42.00"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part << "\n" << page.toStdString();
    }
}

TEST_F(MaterialsSpisView, AWriteOffOfAClosedPeriodIsNeitherChangedNorDeleted)
{
    // The write-off is dated day 100 of last year, inside the period closed by the constant set
    // below.
    Run("insert into ledmark_mat_spis (id, number, d, sch_deb, sch_kred, sb2, tn, prim, s, fil_id) values (950, '1', "
        "makedate(year(curdate()) - 1, 100), '140101272', '110536440', 3, 1, 'МЦ в производство', 10, 1)");
    const long realId = Count("select max(real_id) as cnt from ledmark_mat_spis");
    Run(FormatText("insert into ledmark_mat_spis1 (real_id, id, kol, s) values (%d, 2, 1, 10)", realId));
    // The closing date is the year's end of last year, in day.month.year form.
    Run(FormatText("insert into system_const (name, val) values ('system_actual_date', '31.12.%d')",
                   COleDateTime::GetCurrentTime().GetYear() - 1));
    CMaterialsSpisView* view = OpenStored<CMaterialsSpisView>("спис.мат.", realId);
    ASSERT_NE(view, nullptr);
    view->SetDlgItemText(IDC_MS_NOTE, "Изменено");
    scripts.Clear();
    // The save is tried with a changed note; the stored note must stay as it was.
    afxtest::click(view, IDOK);
    EXPECT_EQ(Stored("ledmark_mat_spis", realId, "prim"), CString("МЦ в производство"));
    {
        afxtest::InteractionScript script;
        script.message(QStringLiteral("Удалить этот документ ? "), IDYES);
        view->SendMessage(WM_COMMAND, IDC_MS_DELETE);
        script.verify();
    }
    // The delete was answered Yes yet the line is still there.
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_mat_spis1"), 1);
    // Removing the constant opens the period again.
    Run("delete from system_const where name='system_actual_date'");

    // Once the period is open the delete takes postings, header and lines.
    view->SetDlgItemText(IDC_MS_NOTE, "МЦ в производство");
    {
        afxtest::InteractionScript script;
        script.message(QStringLiteral("Удалить этот документ ? "), IDYES);
        view->SendMessage(WM_COMMAND, IDC_MS_DELETE);
        script.verify();
    }
    Settle();
    // Header and lines are gone after the delete in the open period.
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_mat_spis"), 0);
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_mat_spis1"), 0);
}

TEST_F(MaterialsSpisView, PictureOfAWriteOff)
{
    // Item 2 has 10 for 1000 and item 5 has 20 for 600; the third row takes more of item 2 than
    // the first row left.
    Balance("10", "1000");
    Balance("20", "600", "5");
    CMaterialsSpisView* view = OpenNew();
    ASSERT_NE(view, nullptr);
    view->SetDlgItemText(IDC_MS_WHOM, "2");
    Line(view, 0, "2", "3");
    Line(view, 1, "5", "4");
    Line(view, 2, "2", "7");
    Settle();
    // Pending paint events are run so the grab shows the filled grid.
    QCoreApplication::processEvents();
    const QImage picture = afxtest::grab(view->GetParentFrame());
    ASSERT_FALSE(picture.isNull());
    // More than 8 distinct colours is taken as the picture not being blank.
    EXPECT_GT(afxtest::distinctColours(picture), 8);
    // The picture is saved next to the test program.
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/mat_spis.png"));
}

} // namespace
