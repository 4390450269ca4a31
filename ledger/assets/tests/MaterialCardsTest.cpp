// The inventory list of materials and the accounting cards of material
// values as a bookkeeper prints them: the account condition of the ticked
// accounts, the items with movements under the branch, source and
// responsible-person filters, the call texts the report scripts receive and
// the pages they print from a small year of postings.
#include "CMatInventView.h"
#include "CMatKuView.h"
#include "MaterialCards.h"
#include "SettlementsProgram.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <tuple>

namespace {

using namespace nledmark;
using settlementstest::SettlementsProgram;

// Each ticked account adds one term: an account with an analytic part becomes a bracketed
// col1/col2 pair, and one without becomes a bare col1 test. The terms are joined by "or" inside
// one outer pair of brackets. An empty list gives the empty string, so no stray " and " reaches
// the query.
TEST(MaterialCardsText, AccountConditionOfTheTickedRows)
{
    const InventAccount stock{"105", "34", "Строительные материалы"};
    const InventAccount offBalance{"05", "", "Материальные ценности, полученные по централизованному снабжению"};
    const InventAccount food{"105", "32", "Продукты питания"};
    const struct {
        std::vector<InventAccount> accounts;
        const char* condition;
    } cases[] = {
        {{stock}, " and ((col1='105' and col2='34'))"},
        {{offBalance}, " and (col1='05')"},
        {{InventAccount{"101", "", ""}}, " and (col1='101')"},
        {{stock, offBalance, food}, " and ((col1='105' and col2='34') or col1='05' or (col1='105' and col2='32'))"},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InventAccountCondition(c.accounts), CString(c.condition));
    // The expected text frames an account with an analytic part as "0 105 34 000". An account
    // whose analytic part is empty prints only the account itself.
    EXPECT_EQ(InventAccountText(stock), CString("0 105 34 000"));
    EXPECT_EQ(InventAccountText(offBalance), CString("05"));
}

TEST(MaterialCardsText, TheAccountTextOfEachServer)
{
    // Each server gets its own concatenation: PostgreSQL uses || with coalesce, and SQL Server
    // uses + with isnull. On SQL Server sch0 is first converted to varchar(1).
    EXPECT_EQ(MatAccountTextSql(SqlDialect::PostgreSql), CString("coalesce(sch0,'')||' '||sch1||' '||coalesce(sch2,'')"));
    EXPECT_EQ(MatAccountTextSql(SqlDialect::SqlServer),
              CString("isnull(convert(varchar(1),sch0),'')+' '+sch1+' '+isnull(sch2,'')"));
    // Only the period end and tn are set. The PostgreSQL text must compare the responsible person
    // as a quoted value in deb_sb2 and cast the item id to varchar(30) before comparing it with
    // sb.
    MatCardFilter filter;
    filter.periodEnd = "31.12.2026";
    filter.tn = 3;
    const CString pg = MatCardItemsSql(filter, SqlDialect::PostgreSql);
    EXPECT_NE(pg.Find("deb_sb2='3'"), -1) << (LPCTSTR)pg;
    EXPECT_NE(pg.Find("cast(spr_stovan_mat.id as varchar(30))=sb"), -1) << (LPCTSTR)pg;
    // Each pair of item id and account text becomes "id:text 000", and the pairs are joined by
    // commas in the given order. The same shape is the first argument of prn in the card test.
    EXPECT_EQ(MatCardItemList({{"2", "1 105 36"}, {"5", "2 105 32"}}), CString("2:1 105 36 000,5:2 105 32 000"));
}

// Every test starts from an emptied posting table and the same four postings. The balances and
// item lists the tests expect are computed from these numbers.
class MaterialCards : public SettlementsProgram {
protected:
    void SetUp() override
    {
        SettlementsProgram::SetUp();
        // Clearing the postings first keeps rows from earlier tests out of the balances and item
        // lists expected here.
        Run("delete from ledmark_provodki");
        // The inventory test expects this -2 as the fourth argument of PrepareTheReport.
        AfxGetApp()->WriteProfileInt("constants", "select_fil_prn", -2);
        // Item 2 of the caretaker (3), source 1, branch 1: 10 at the year's
        // start, 5 received in March, 3 written off in June. Item 5 of the
        // cook (4), source 2, branch 2: 4 received in February.
        Posting(Received, 1, "makedate(year(curdate()) - 1, 300)", "1", "36", 2, 3, 10, 450, 1);
        Posting(Received, 2, "makedate(year(curdate()), 70)", "1", "36", 2, 3, 5, 250, 1);
        // Item 2 ends the year at 10 + 5 - 3 = 12 units worth 450 + 250 - 141 = 559. The card and
        // the inventory test both expect these figures.
        Posting(WrittenOff, 3, "makedate(year(curdate()), 160)", "1", "36", 2, 3, 3, 141, 1);
        Posting(Received, 4, "makedate(year(curdate()), 40)", "2", "32", 5, 4, 4, 120, 2);
    }
    // Stock account 105 of `source` with the analytic part `analytic`, item and
    // responsible person (in the stock side's deb_sb1/2 or kred_sb1/2),
    // debited from 302.34 (received) or credited to 401.01 (written off).
    enum Movement { Received, WrittenOff };
    // The stock side is deb for a receipt and kred for a write-off, and the other side takes the
    // remaining prefix. The stock side gets source, 105, the analytic part and 340 or 440, with
    // item and tn in its _sb1/_sb2. The other side gets source with 302.34.730 or 401.01.272. npp
    // is always 1.
    void Posting(Movement movement, int id, const char* day, const char* source, const char* analytic, int item,
                 int tn, int kol, int s, int branch)
    {
        const bool receipt = movement == Received;
        const char* stock = receipt ? "deb" : "kred";
        const char* other = receipt ? "kred" : "deb";
        Run(FormatText("insert into ledmark_provodki (id, npp, d, %s0, %s1, %s2, %s3, %s_sb1, %s_sb2, %s0, %s1, %s2, "
                       "%s3, kol, s, fil_id) values (%d, 1, %s, '%s', '105', '%s', '%s', '%d', '%d', '%s', '%s', "
                       "'%s', '%s', %d, %d, %d)",
                       stock, stock, stock, stock, stock, stock, other, other, other, other, id, day, source,
                       analytic, receipt ? "340" : "440", item, tn, source, receipt ? "302" : "401",
                       receipt ? "34" : "01", receipt ? "730" : "272", kol, s, branch));
    }
    // Joins grid columns 0, 1 and 3 of each row with spaces and the rows with "|", skipping column
    // 2. For the cook's item this gives "5 Лампа светодиодная 2 105 32". An empty grid gives the
    // empty string.
    static CString Items(CMatKuView* view)
    {
        CString text;
        for (long row = 0; row < view->m_grid.GetNRows(); ++row)
            text += (row ? "|" : "") + view->m_grid.GetCellValue(0, row) + " " + view->m_grid.GetCellValue(1, row) +
                    " " + view->m_grid.GetCellValue(3, row);
        return text;
    }
    // Keeps only the calls that start with prn( or PrepareTheReport(, in recorded order. Tests
    // clear scripts before a click so the count belongs to that click.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> texts;
        for (const auto& call : scripts.calls)
            if (call.call.find("prn(") == 0 || call.call.find("PrepareTheReport(") == 0)
                texts.push_back(call.call);
        return texts;
    }
    // Returns the first row whose cell in col equals text, or -1, so callers assert on it before
    // using the row.
    static long RowOf(CCellwork& grid, long col, const char* text)
    {
        for (long row = 0; row < grid.GetNRows(); ++row)
            if (grid.GetCellValue(col, row) == text)
                return row;
        return -1;
    }
};

TEST_F(MaterialCards, TheItemListFollowsBranchSourceAndResponsiblePerson)
{
    CMatKuView* view = Open<CMatKuView>("mat_ku");
    ASSERT_NE(view, nullptr);
    const struct {
        const char* what;
        int source;
        int branchIndex;  // 0: "Все"
        const char* tn;
        const char* items;
    } cases[] = {
        {"everything, item 2 on both sides once", 0, 0, "",
         "5 Лампа светодиодная 2 105 32|2 Моющее средство 1 105 36"},
        {"source 2", 2, 0, "", "5 Лампа светодиодная 2 105 32"},
        {"the caretaker", 0, 0, "3", "2 Моющее средство 1 105 36"},
        {"branch 2", 0, 2, "", "5 Лампа светодиодная 2 105 32"},
        {"a responsible person that is no number", 0, 0, "3 or 1=1", ""},
    };
    // Each case sets all three filters before Settle, so no filter carries over from the previous
    // case. The last case expects a non-numeric responsible person to match nothing rather than
    // widen the list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        afxtest::chooseEntry(view, IDC_MK_SOURCE, c.source);
        afxtest::chooseEntry(view, IDC_FIL, c.branchIndex);
        view->SetDlgItemText(IDC_SET_TN, c.tn);
        Settle();
        EXPECT_EQ(Items(view), CString(c.items));
    }
    // At its default size the list's columns fit beside the vertical scroll
    // bar a longer list brings: no sideways scroll bar cuts the account.
    auto* table = qobject_cast<QTableView*>(view->m_grid.GetQWidget());
    ASSERT_NE(table, nullptr);
    // The used width is the visible vertical header plus every visible column. The room is the
    // table width less both frame sides and one vertical scroll bar's extent.
    int columns = table->verticalHeader()->isVisible() ? table->verticalHeader()->width() : 0;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        columns += table->isColumnHidden(c) ? 0 : table->columnWidth(c);
    const int room = table->width() - 2 * table->frameWidth() -
                     table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    EXPECT_LE(columns, room);
}

TEST_F(MaterialCards, TheCardsPrintTheTickedItemsOrTheCurrentOne)
{
    CMatKuView* view = Open<CMatKuView>("mat_ku");
    ASSERT_NE(view, nullptr);
    // The row is found by item id in column 0 rather than by a fixed index.
    const long soap = RowOf(view->m_grid, 0, "2");
    ASSERT_GE(soap, 0);
    // The year is the last four characters, for example "31.12.2026" gives "2026".
    const CString year = ThisYear("31.12").Right(4);

    // No tick: the current row is printed and stays ticked; "Все" sends no branch.
    view->m_grid.SetCurRow(soap);
    scripts.Clear();
    afxtest::click(view, IDC_MK_PRINT_041);
    EXPECT_EQ(view->m_grid.GetBCheck(soap), 1);
    ASSERT_EQ(Calls().size(), 1u);
    // The arguments are the item list, period start, period end and then two empty strings.
    EXPECT_EQ(Calls()[0], std::string("prn(\"2:1 105 36 000\",\"01.01." + std::string(year) + "\",\"31.12." +
                                      std::string(year) + "\",\"\",\"\")"));
    QString page = ReportPage();
    // The card shows the opening 450.00, the March receipt 250.00, the June write-off 141.00 and
    // the closing 450 + 250 - 141 = 559.00.
    for (const char* part : {"0504041", "Моющее средство", "Остаток на начало", "450.00", "250.00", "141.00",
                             "Остаток на конец", "559.00"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part << "\n" << page.toStdString();

    // The working period changed after the view opened is the one printed;
    // both ticked items go in grid order; the other two forms.
    SetDPV1(ThisYear("01.04"));
    SetDPV2(ThisYear("30.06"));
    view->m_grid.SetBCheckAll(1);
    afxtest::chooseEntry(view, IDC_FIL, 1);
    const struct {
        UINT button;
        const char* function;
        const char* title;
    } forms[] = {{IDC_MK_PRINT_042, "PrepareTheReport", "КАРТОЧКА КОЛИЧЕСТВЕННОГО УЧЕТА"},
                 {IDC_MK_PRINT_043, "PrepareTheReport", "КНИГА УЧЕТА МАТЕРИАЛЬНЫХ ЦЕННОСТЕЙ"}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.title);
        // Ticking all rows again in each pass makes each form start with both items ticked.
        view->m_grid.SetBCheckAll(1);
        scripts.Clear();
        afxtest::click(view, form.button);
        ASSERT_EQ(Calls().size(), 1u);
        const std::string call = Calls()[0];
        // rfind with position 0 checks only that the call begins with the function name and an
        // opening quote.
        EXPECT_EQ(call.rfind(std::string(form.function) + "(\"", 0), 0u) << call;
        EXPECT_NE(call.find("\"01.01." + std::string(year) + "\",\"30.06." + std::string(year) + "\""),
                  std::string::npos)
            << call;
        page = ReportPage();
        EXPECT_TRUE(page.contains(QString::fromUtf8(form.title))) << page.toStdString();
    }
}

TEST_F(MaterialCards, TheCardNamesTheDocumentOfEachMovement)
{
    // The caretaker's item 2 moved this year by documents of several kinds;
    // a posting whose document no kind holds keeps its bare id.
    const struct {
        int id;
        // The header row's number is what the card shows. A posting with no header row in any of
        // the three tables is expected to show as "Операция" followed by its id.
        const char* table;  // nullptr: no header row
        const char* number;
        const char* shown;
    } cases[] = {
        {910001, "ledmark_mat_nakl", "7", "Накладная по МЗ № 7"},
        {910002, "ledmark_mat_mol_to_mol", "8", "Внутреннее перемещение МЗ № 8"},
        {910003, "ledmark_mat_spis", "9", "Списание материалов № 9"},
        {910004, nullptr, "", "Операция 910004"},
    };
    for (const auto& c : cases) {
        // Deleting the id from all three header tables first leaves only the case's own table
        // holding it. A leftover row therefore cannot give the posting another document kind.
        for (const char* table : {"ledmark_mat_nakl", "ledmark_mat_mol_to_mol", "ledmark_mat_spis"})
            Run(FormatText("delete from %s where id=%d", table, c.id));
        if (c.table)
            Run(FormatText("insert into %s (id, number, d, fil_id) values (%d, '%s', makedate(year(curdate()), 100), 1)",
                           c.table, c.id, c.number));
        // Each case writes off 1 unit of item 2, worth 47, on day 100 under its own id.
        Posting(WrittenOff, c.id, "makedate(year(curdate()), 100)", "1", "36", 2, 3, 1, 47, 1);
    }
    CMatKuView* view = Open<CMatKuView>("mat_ku");
    ASSERT_NE(view, nullptr);
    view->m_grid.SetCurRow(RowOf(view->m_grid, 0, "2"));
    afxtest::click(view, IDC_MK_PRINT_041);
    const QString page = ReportPage();
    for (const auto& c : cases)
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.shown))) << c.shown << "\n" << page.toStdString();
}

TEST_F(MaterialCards, ATransferBetweenResponsiblePersonsPrintsInTheOrderOfItsLines)
{
    // On day 100 the caretaker (3) hands 2 of item 2 to the cook (4): the
    // document's line 1 takes them off her, line 2 puts them on him. Line 2
    // is stored first. The card of all responsible persons reads 700.00 before
    // the day, 606.00 after the first line and 700.00 again after the second,
    // at every print (the other order would show 794.00 between).
    for (const auto& [npp, tn, kol, s] : {std::tuple{2, 4, 2, 94}, std::tuple{1, 3, -2, -94}})
        Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, deb_sb1, deb_sb2, kred0, "
                       "kred1, kred2, kred3, kol, s, fil_id) values (910010, %d, makedate(year(curdate()), 100), '1', "
                       "'105', '36', '340', '2', '%d', '1', '000', '00', '000', %d, %d, 1)",
                       npp, tn, kol, s));
    CMatKuView* view = Open<CMatKuView>("mat_ku");
    ASSERT_NE(view, nullptr);
    view->m_grid.SetCurRow(RowOf(view->m_grid, 0, "2"));
    afxtest::click(view, IDC_MK_PRINT_041);
    const QString page = ReportPage();
    EXPECT_TRUE(page.contains("606.00")) << page.toStdString();
    EXPECT_FALSE(page.contains("794.00")) << page.toStdString();
}

TEST_F(MaterialCards, AResponsiblePersonWithAQuoteIsRefusedBeforeAnyCall)
{
    CMatKuView* view = Open<CMatKuView>("mat_ku");
    ASSERT_NE(view, nullptr);
    // A double quote in the responsible person must be refused with a message, and no script call
    // is recorded.
    view->SetDlgItemText(IDC_SET_TN, "3\"");
    Settle();
    scripts.Clear();
    afxtest::InteractionScript script;
    script.message(QStringLiteral("Нет такого работника"), IDOK);
    afxtest::click(view, IDC_MK_PRINT_041);
    script.verify();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(MaterialCards, TheInventoryListOfTheTickedAccounts)
{
    CMatInventView* view = Open<CMatInventView>("mat_invent");
    ASSERT_NE(view, nullptr);
    // The rows are found by the account text in the same "0 105 36 000" shape that
    // InventAccountText produces.
    const long stock = RowOf(view->m_grid, 0, "0 105 36 000");
    const long food = RowOf(view->m_grid, 0, "0 105 32 000");
    ASSERT_GE(stock, 0);
    ASSERT_GE(food, 0);
    scripts.Clear();
    {
        afxtest::InteractionScript script;
        script.message(QStringLiteral("Укажите какие счета"), IDOK);
        afxtest::click(view, IDOK);
        script.verify();
    }
    view->m_grid.SetBCheck(stock, 1);
    view->m_grid.SetBCheck(food, 1);
    // With accounts ticked, an unknown responsible person is still refused before any call.
    view->SetDlgItemText(IDC_SET_TN, "999");
    {
        afxtest::InteractionScript script;
        script.message(QStringLiteral("Нет такого работника"), IDOK);
        afxtest::click(view, IDOK);
        script.verify();
    }
    EXPECT_TRUE(Calls().empty());

    view->SetDlgItemText(IDC_SET_TN, "3");
    afxtest::click(view, IDOK);
    const CString end = ThisYear("31.12");
    const std::vector<std::string> calls = Calls();
    ASSERT_EQ(calls.size(), 1u) << "the report runs once";
    // The terms follow the grid order of the ticked rows, so the expected condition depends on
    // which row is higher.
    const std::string first = stock < food ? "(col1='105' and col2='36') or (col1='105' and col2='32')"
                                           : "(col1='105' and col2='32') or (col1='105' and col2='36')";
    // The arguments are the year end, tn, the account condition, the -2 written in SetUp, and 0.
    EXPECT_EQ(calls[0], "PrepareTheReport(\"" + std::string(end) + "\",\"3\",\" and (" + first + ")\",-2,0)");
    const QString page = ReportPage();
    // Under tn 3 only the caretaker's item 2 appears, with 12 units and 559.00. The cook's item
    // stays out.
    for (const char* part : {"ИНВЕНТАРИЗАЦИОННАЯ ОПИСЬ", "Моющее средство", "12", "559.00"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains(QString::fromUtf8("Лампа светодиодная"))) << "the cook's item";
}

TEST_F(MaterialCards, PictureOfACard)
{
    CMatKuView* view = Open<CMatKuView>("mat_ku");
    ASSERT_NE(view, nullptr);
    Settle();
    // Pending events are processed before grabbing, so the captured frame shows the laid-out list.
    QCoreApplication::processEvents();
    // The picture of the view is saved next to the executable.
    QImage picture = afxtest::grab(view->GetParentFrame());
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/mat_ku.png"));
    view->m_grid.SetCurRow(RowOf(view->m_grid, 0, "2"));
    afxtest::click(view, IDC_MK_PRINT_041);
    Settle();
    CWnd* report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    picture = afxtest::grab(report->GetParentFrame());
    ASSERT_FALSE(picture.isNull());
    // More than two distinct colours shows the grabbed report page is not blank.
    EXPECT_GT(afxtest::distinctColours(picture), 2);
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/mat_card_0504041.png"));
}

} // namespace
