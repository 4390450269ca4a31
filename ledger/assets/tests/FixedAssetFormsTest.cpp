// The opening balances of fixed assets and their inventory list as a
// bookkeeper uses them: the call of the database's procedure on each server,
// the balances it posts per card and a second load that replaces the first,
// the refusals of the date; the account rows of the inventory, the call text
// its report receives and the page it prints, a hostile personnel number.
#include "AccountBalance.h"
#include "AssetOpeningBalances.h"
#include "COSInventView.h"
#include "COSNachOstView.h"
#include "FreshDatabase.h"
#include "ReportShown.h"
#include "SettlementsProgram.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <QDate>

namespace {

using namespace nledmark;
using settlementstest::SettlementsProgram;

// Each case names a driver number, which DialectOfDriver must turn into a dialect. The text
// OpeningBalancesCall then builds for the quoted date and branch 2 is compared with the expected
// call. Drivers 0 and 3 expect the bare procedure name with its arguments after a space. Drivers
// 1, 4 and 2 expect the "call name(...)" form.
TEST(AssetOpeningBalances, TheCallOfEachServer)
{
    const struct {
        long driver;
        const char* call;
    } cases[] = {
        {0, "sproc_ledmark_vvod_noos '20260101',2"},
        {3, "sproc_ledmark_vvod_noos '20260101',2"},
        {1, "call sproc_ledmark_vvod_noos('20260101',2)"},
        {4, "call sproc_ledmark_vvod_noos('20260101',2)"},
        {2, "call sproc_ledmark_vvod_noos('20260101',2)"},
    };
    // The driver number is streamed with a failed expectation so that the failing case is named.
    for (const auto& c : cases) {
        SqlDialect dialect;
        ASSERT_TRUE(DialectOfDriver(c.driver, dialect));
        EXPECT_EQ(OpeningBalancesCall(dialect, "'20260101'", 2), CString(c.call)) << c.driver;
    }
}

// SetUp leaves six cards and no postings or opening documents, so every test starts from the same
// ledger.
class FixedAssetForms : public SettlementsProgram {
protected:
    void SetUp() override
    {
        SettlementsProgram::SetUp();
        // Taken from the clock, so the opening date and the disposal date of card 4 move with the
        // current year.
        year = QDate::currentDate().year();
        // The postings, the opening documents and the cards are emptied before the inserts, so ids
        // 1 to 6 are free.
        Run("delete from ledmark_provodki\ndelete from ledmark_os_nach_ost\ndelete from spr_osn_sr\n"
            // Cards of branch 1: one of value 5 x 1200 with 1500 depreciated before,
            // one of 56000 of employee 4 in department 2, one moved off balance,
            // one disposed of last year, one without a value; one of branch 2.
            "insert into spr_osn_sr (id, name, code, fil_id, kol, first_price, sch, sch_iz, kbk_deb, kbk_kred, "
            "iznos_all, mol, prd, nach_izn, d_post) values "
            "(1, 'Стулья', 'И-1', 1, 5, 6000, '110136310', '110436410', 2, 2, 1500, 3, 1, 1, '2020-01-10'), "
            "(2, 'Ноутбук', 'И-2', 1, 1, 56000, '110134310', '110434410', 2, 2, 0, 4, 2, 1, '2020-01-10'), "
            "(3, 'Стенд', 'И-3', 1, 1, 9000, '102100000', '110436410', 2, 2, 0, 3, 1, 0, '2020-01-10'), "
            "(4, 'Принтер', 'И-4', 1, 1, 14900, '110134310', '110434410', 2, 2, 0, 3, 1, 1, '2020-01-10'), "
            "(5, 'Без стоимости', 'И-5', 1, 1, null, '110134310', '110434410', 2, 2, 0, 3, 1, 1, '2020-01-10'), "
            "(6, 'Холодильник', 'И-6', 2, 1, 72900, '210134310', '210434410', 5, 5, 0, 2, 4, 1, '2020-01-10')");
        // Card 4 is disposed of on 1 November of the year before the opening date, which keeps it
        // out of the load. For a year of 2026 the date is 2025-11-01.
        Run(FormatText("update spr_osn_sr set d_vybit='%d-11-01' where id=4", year - 1));
    }
    // For a year of 2026 this gives "01.01.2026": the text typed into the date box and expected in
    // both messages.
    CString Opening() const { return FormatText("01.01.%d", year); }
    // The postings of branch 1: "debit card/person/department > credit card quantity amount".
    CString Postings()
    {
        // Rows are ordered by id, then npp, so two loads that write the same postings give the
        // same text.
        CString text;
        ForEachRow("select deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,deb_sb3,kred0,kred1,kred2,kred3,kred_sb1,kol,s "
                   "from ledmark_provodki where fil_id=1 order by id,npp",
                   [&](_RecordsetPtr& rs) {
                       // Reads one column of the current row as text.
                       auto f = [&](const char* name) { return SafeArayToString(rs->GetCollect(name)); };
                       // The separator is added only before the second and later rows. Empty
                       // fields keep their blanks, which is why an empty kred_sb1 leaves two
                       // spaces before the quantity.
                       text += (text.IsEmpty() ? "" : " | ") + f("deb0") + f("deb1") + f("deb2") + f("deb3") + " " +
                               f("deb_sb1") + "/" + f("deb_sb2") + "/" + f("deb_sb3") + " > " + f("kred0") +
                               f("kred1") + f("kred2") + f("kred3") + " " + f("kred_sb1") + " " + f("kol") + " " +
                               f("s");
                   });
        return text;
    }
    // Zero until SetUp sets it.
    int year = 0;
};

// Card 1 gives its value (account 110136310, card 1, person 3, department 1, quantity 5, 6000). It
// also gives its 1500 of depreciation, credited to 110436410 for card 1 against the technical
// account 100000000. Card 2 gives 56000 with person 4 and department 2. Cards 3 to 6 post nothing
// in branch 1.
const char* const kBranchOneOpening =
    "110136310 1/3/1 > 100000000  5.000 6000.00 | 100000000 // > 110436410 1  1500.00 | "
    "110134310 2/4/2 > 100000000  1.000 56000.00";

TEST_F(FixedAssetForms, OpeningBalancesPostEachCardOnceAndSaySo)
{
    auto* view = Open<COSNachOstView>("OSNachOstView");
    ASSERT_NE(view, nullptr);
    // The date box opens with GetDPV2(), before the test types its own date.
    EXPECT_EQ(afxtest::text(view, IDC_DATE_AFTER), GetDPV2().ToQString());
    // The form is settled before it is grabbed, so the picture shows it drawn. The file is written
    // beside the executable.
    Settle();
    QImage picture = afxtest::grab(view->GetParentFrame());
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/os_nach_ost.png"));

    const QString question = QString::fromUtf8("Ввести остатки на ") + Opening().ToQString() + " ? ";
    view->SetDlgItemText(IDC_DATE_AFTER, Opening());
    {
        // Answering No to the question must leave the postings empty, which the count below
        // checks.
        afxtest::InteractionScript script;
        script.message(question, IDNO);
        afxtest::click(view, IDOK);
        script.verify();
    }
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_provodki"), 0);

    const QString done = QString::fromUtf8("Остатки на ") + Opening().ToQString() +
                         QString::fromUtf8(" введены: карточек основных средств 2");
    // The second pass loads the same date again and must replace the first load, not add to it.
    // Both passes therefore expect the same three postings and the same count of two cards.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        afxtest::InteractionScript script;
        script.message(question, IDYES);
        script.message(done, IDOK);
        afxtest::click(view, IDOK);
        script.verify();
        EXPECT_EQ(Postings(), CString(kBranchOneOpening));
    }
    // Committed when the form says so: another bookkeeper sees the postings,
    // and this program's next refused save does not take them back.
    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    const auto seenByOther = [&] {
        _RecordsetPtr rows = other->Execute("select count(*) from ledmark_provodki where fil_id=1", nullptr, adCmdText);
        return rows->GetCollect(0L).toInt64();
    };
    // Three postings: card 1's value and depreciation, and card 2's value.
    EXPECT_EQ(seenByOther(), 3);
    {
        // This transaction deletes every posting and is then rolled back. The committed load must
        // survive it, both for the other connection and for this one.
        CDbTransaction refused;
        ASSERT_TRUE(refused.IsUsable());
        Run("delete from ledmark_provodki");
        refused.Rollback();
    }
    EXPECT_EQ(seenByOther(), 3);
    EXPECT_EQ(Postings(), CString(kBranchOneOpening));
    // Count reads the doc_id of branch 1's opening document dated 1 January. Every posting in the
    // table, of any branch, must carry that id.
    const long long document = Count(
        FormatText("select doc_id as cnt from ledmark_os_nach_ost where d='%d-01-01' and fil_id=1", year));
    EXPECT_GT(document, 0);
    EXPECT_EQ(Count(FormatText("select count(*) as cnt from ledmark_provodki where id<>%lld", document)), 0);
    // The balances the asset documents read: value and quantity, and the
    // depreciation the card came with.
    LedgerBalance asset, depreciation;
    // Both balances are read on the opening date for card "1". The value side carries 6000 and
    // quantity 5.
    ASSERT_TRUE(ReadAccountBalance(Opening(), "110136310", "1", nullptr, nullptr, -2, nullptr, nullptr, asset));
    ASSERT_TRUE(ReadAccountBalance(Opening(), "110436410", "1", nullptr, nullptr, -2, nullptr, nullptr, depreciation));
    EXPECT_DOUBLE_EQ(asset.Sum(), 6000);
    EXPECT_DOUBLE_EQ(asset.Quantity(), 5);
    // Negative because the depreciation was posted to the credit of its account.
    EXPECT_DOUBLE_EQ(depreciation.Sum(), -1500);
    // The load leaves the form open.
    EXPECT_EQ(Active<COSNachOstView>(), view) << "the form stays open";
}

// Each case is an empty box, an impossible date (31 February) or a word. Refused is given the
// expected message and the date box's id.
TEST_F(FixedAssetForms, OpeningBalancesRefuseAMissingOrWrongDate)
{
    auto* view = Open<COSNachOstView>("OSNachOstView");
    ASSERT_NE(view, nullptr);
    const struct {
        const char* input;
        const char* message;
    } cases[] = {
        {"", "Укажите дату"},
        {"31.02.2026", "Неверная дата: 31.02.2026"},
        {"завтра", "Неверная дата: завтра"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        view->SetDlgItemText(IDC_DATE_AFTER, c.input);
        Refused(view, c.message, IDC_DATE_AFTER);
    }
    // None of the refusals may write a posting.
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_provodki"), 0);
}

TEST_F(FixedAssetForms, TheInventoryListOfTheTickedAccounts)
{
    // The procedure is called directly for branches 1 and 2, so both have opening postings dated 1
    // January. Each call must report 1.
    ASSERT_EQ(ExecuteSql(FormatText("call sproc_ledmark_vvod_noos('%d-01-01',1)", year)), 1);
    ASSERT_EQ(ExecuteSql(FormatText("call sproc_ledmark_vvod_noos('%d-01-01',2)", year)), 1);
    auto* view = Open<COSInventView>("os_invent");
    ASSERT_NE(view, nullptr);
    // Column 0 of each grid row is joined with "|". Only the two value accounts are expected, so
    // the off-balance 102 of card 3 is not offered either.
    CString rows;
    for (long row = 0; row < view->m_grid.GetNRows(); ++row)
        rows += (row ? "|" : "") + view->m_grid.GetCellValue(0, row);
    EXPECT_EQ(rows, CString("0 101 34 000|0 101 36 000")) << "no depreciation account";
    // While "all" is checked, the band option stays hidden. Clearing it shows the option, already
    // checked.
    EXPECT_TRUE(view->IsDlgButtonChecked(IDC_OI_ALL));
    EXPECT_FALSE(afxtest::control(view, IDC_OI_BAND_HIGH)->IsWindowVisible());
    afxtest::setChecked(view, IDC_OI_ALL, false);
    EXPECT_TRUE(afxtest::control(view, IDC_OI_BAND_HIGH)->IsWindowVisible());
    EXPECT_TRUE(view->IsDlgButtonChecked(IDC_OI_BAND_HIGH));
    Settle();
    QImage picture = afxtest::grab(view->GetParentFrame());
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/os_invent.png"));

    // Keeps only the recorded script calls whose text begins with "PrepareTheReport(": rfind at
    // position 0 is a prefix test.
    auto calls = [this] {
        std::vector<std::string> texts;
        for (const auto& call : scripts.calls)
            if (call.call.rfind("PrepareTheReport(", 0) == 0)
                texts.push_back(call.call);
        return texts;
    };
    scripts.Clear();
    Refused(view, "Укажите какие счета", 0);
    // Ticks row 0, account 101 34.
    view->m_grid.SetBCheck(0, 1);
    for (const char* hostile : {"3\" or 1=1", "3'", "999"}) {
        SCOPED_TRACE(hostile);
        view->SetDlgItemText(IDC_SET_TN, hostile);
        Refused(view, "Нет такого работника", IDC_SET_TN);
    }
    view->SetDlgItemText(IDC_SET_TN, "");
    view->SetDlgItemText(IDC_OI_PRD, "1 or 1=1");
    Refused(view, "Нет такого подразделения", IDC_OI_PRD);
    EXPECT_TRUE(calls().empty());

    // One account, the employee of the notebook, every branch.
    view->SetDlgItemText(IDC_OI_PRD, "");
    // The leading blank is dropped: the call below receives "4".
    view->SetDlgItemText(IDC_SET_TN, " 4");
    afxtest::chooseEntry(view, IDC_FIL, 0);
    afxtest::click(view, IDOK);
    // The date box was never changed, so the report's end date is its default.
    const std::string end = std::string(GetDPV2());
    ASSERT_EQ(calls().size(), 1u) << "the report runs once";
    // The arguments are the end date, the personnel number, the condition built from the ticked
    // account, -2 for the first branch entry, 0, and an empty department.
    EXPECT_EQ(calls()[0], "PrepareTheReport(\"" + end + "\",\"4\",\" and ((col1='101' and col2='34'))\",-2,0,\"\")");
    QString page = ReportPage();
    for (const char* part : {"ОСНОВНЫХ СРЕДСТВ", "Ноутбук", "56000.00", "Фактически"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part << "\n" << page.toStdString();
    // Card 6 belongs to person 2 in branch 2, so a list for person 4 must not show it.
    EXPECT_FALSE(page.contains(QString::fromUtf8("Холодильник"))) << "another person's";

    // Both accounts, every person, the first branch, department 1.
    view->m_grid.SetBCheck(1, 1);
    view->SetDlgItemText(IDC_SET_TN, "");
    view->SetDlgItemText(IDC_OI_PRD, "1");
    afxtest::chooseEntry(view, IDC_FIL, 1);
    // Clears the calls of the first report, so that exactly one new call is counted.
    scripts.Clear();
    afxtest::click(view, IDOK);
    ASSERT_EQ(calls().size(), 1u);
    // Choosing the second branch entry passes 1 where the first passed -2. The department box's
    // "1" arrives as the last argument.
    EXPECT_EQ(calls()[0], "PrepareTheReport(\"" + end +
                              "\",\"\",\" and ((col1='101' and col2='34') or (col1='101' and col2='36'))\",1,0,\"1\")");
    page = ReportPage();
    // Card 1 is in branch 1, department 1, on 101 36.
    for (const char* part : {"Стулья", "6000.00", "Итого"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part << "\n" << page.toStdString();
    // Every row of the list as wide as its head: no cell more under "Примечание".
    for (const std::vector<int>& widths : ledgertest::TableRowWidths(page))
        for (int width : widths)
            EXPECT_EQ(width, widths.front()) << page.toStdString();
    // Card 2 is in department 2, card 3 is off balance and card 6 is in branch 2, so none belongs
    // on this page.
    for (const char* part : {"Ноутбук", "Стенд", "Холодильник"})
        EXPECT_FALSE(page.contains(QString::fromUtf8(part))) << part;
    // The chosen branch entry is kept in the profile. The default of -5 makes a missing value fail
    // the check.
    EXPECT_EQ(AfxGetApp()->GetProfileInt("constants", "select_fil_prn", -5), 1);
}

// Two cards of one name on one account: the list gives them in the order of
// their inventory numbers, whatever order the cards were entered in.
TEST_F(FixedAssetForms, CardsOfOneNameAreListedByTheirInventoryNumbers)
{
    // Id 7 carries code И-9 and id 8 carries И-7, so entry order and inventory-number order
    // disagree.
    Run("insert into spr_osn_sr (id, name, code, fil_id, kol, first_price, sch, sch_iz, kbk_deb, kbk_kred, "
        "iznos_all, mol, prd, nach_izn, d_post) values "
        "(7, 'Шкаф', 'И-9', 1, 1, 9400, '110136310', '110436410', 2, 2, 0, 3, 1, 1, '2020-01-10'), "
        "(8, 'Шкаф', 'И-7', 1, 1, 24000, '110136310', '110436410', 2, 2, 0, 3, 1, 1, '2020-01-10')");
    // Only branch 1 is loaded, which is where both new cards are.
    ASSERT_EQ(ExecuteSql(FormatText("call sproc_ledmark_vvod_noos('%d-01-01',1)", year)), 1);
    auto* view = Open<COSInventView>("os_invent");
    ASSERT_NE(view, nullptr);
    // Ticks every account row the grid offers.
    for (long row = 0; row < view->m_grid.GetNRows(); ++row)
        view->m_grid.SetBCheck(row, 1);
    afxtest::chooseEntry(view, IDC_FIL, 1);
    afxtest::click(view, IDOK);
    const QString page = ReportPage();
    // Both codes must be found before their positions in the page text are compared.
    const qsizetype seventh = page.indexOf(QString::fromUtf8("И-7")), ninth = page.indexOf(QString::fromUtf8("И-9"));
    ASSERT_GE(seventh, 0) << page.toStdString();
    ASSERT_GE(ninth, 0) << page.toStdString();
    EXPECT_LT(seventh, ninth) << "the card И-7 before И-9";
}

} // namespace
