// Where the balance places the debts of settlement accounts: a debit balance
// among the assets, a credit balance among the liabilities, each debt read per
// source, account, analytic account and KBK; the two sides agree and agree
// with the statement of debts; the off-balance accounts printed under it.
#include "OfficialFormsFixture.h"

namespace {

using namespace officialtest;

// Figures rows given as "account:kbk:closing;..." (a debit balance positive),
// the balance's closing sums of the lines asked, as "code=sum ...".
const char* const kPlacement = R"(
function test_placement(rows_text, codes_text)
    local rows = {}
    for item in (rows_text .. ";"):gmatch("([^;]+);") do
        local account, kbk, closing = item:match("^(%d+):(%d*):(%-?[%d.]+)$")
        local source, synthetic, analytic, kosgu = Ledger.parts(account)
        rows[#rows + 1] = {source = tonumber(source), kbk = kbk, synthetic = synthetic, analytic = analytic,
            kosgu = kosgu, account = account, opening = 0, closing = tonumber(closing), debit = 0, credit = 0}
    end
    local _, b = Ledger.balance_figures(rows, {})
    local out = {}
    for code in codes_text:gmatch("%d+") do
        out[#out + 1] = code .. "=" .. Ledger.money(b[code].values[2].total)
    end
    return table.concat(out, " ")
end
function test_debts_agree(from, to)
    local c = Ledger.form_choice(from, to, "1::;2::", "")
    local _, b = Ledger.balance_figures(Ledger.form_figures(c), {})
    local _, t = Ledger.debt_figures(c)
    local assets, liabilities = 0, 0
    for _, code in ipairs({"230", "260", "280", "290", "310", "330"}) do assets = assets + b[code].values[2].total end
    for _, code in ipairs({"470", "490", "510", "530"}) do liabilities = liabilities + b[code].values[2].total end
    return table.concat({Ledger.money(b["350"].values[2].total), Ledger.money(b["900"].values[2].total),
        Ledger.money(assets), Ledger.money(t.debtors.closing), Ledger.money(liabilities),
        Ledger.money(t.creditors.closing)}, " ")
end
)";

class BalancePlacement : public OfficialForms {
protected:
    CString Call(const CString& call)
    {
        CString result;
        EXPECT_EQ(CHelpers::EXEC_GetFunctionValue(call, result, ""), 1) << call.GetString();
        return result;
    }
};

TEST_F(BalancePlacement, EachDebtStandsOnItsOwnSide)
{
    ASSERT_TRUE(scripts.Define(kPlacement));
    const char* const lines = "260 330 230 290 490 530 531 350 900";
    const struct {
        const char* name;
        const char* rows;
        const char* figures;
    } cases[] = {
        {"an obligation owed is a liability", "130234000:5:-3000",
         "260=0.00 330=0.00 230=0.00 290=0.00 490=3000.00 530=0.00 531=0.00 350=0.00 900=3000.00"},
        {"an obligation paid ahead is an advance", "130234000:5:3000",
         "260=3000.00 330=0.00 230=0.00 290=0.00 490=0.00 530=0.00 531=0.00 350=3000.00 900=0.00"},
        {"the KOSGU of one debt are netted", "130234730:5:-100;130234830:5:40",
         "260=0.00 330=0.00 230=0.00 290=0.00 490=60.00 530=0.00 531=0.00 350=0.00 900=60.00"},
        {"debts on two KBK stay apart", "130234000:5:-100;130234000:6:40",
         "260=40.00 330=0.00 230=0.00 290=0.00 490=100.00 530=0.00 531=0.00 350=40.00 900=100.00"},
        {"debts of two sources stay apart", "130234000:5:-100;230234000:5:40",
         "260=40.00 330=0.00 230=0.00 290=0.00 490=100.00 530=0.00 531=0.00 350=40.00 900=100.00"},
        {"an advance owed back is an obligation", "120626000:5:-70;120821000:5:-30",
         "260=0.00 330=0.00 230=0.00 290=0.00 490=100.00 530=0.00 531=0.00 350=0.00 900=100.00"},
        {"income received ahead is a creditor", "220531000:7:-400",
         "260=0.00 330=0.00 230=0.00 290=0.00 490=0.00 530=400.00 531=0.00 350=0.00 900=400.00"},
        {"a debtor of income and of an accountable person", "220531000:7:400;120821000:5:25",
         "260=0.00 330=0.00 230=400.00 290=25.00 490=0.00 530=0.00 531=0.00 350=425.00 900=0.00"},
        {"taxes paid ahead are a debtor", "130302000:5:12",
         "260=0.00 330=12.00 230=0.00 290=0.00 490=0.00 530=0.00 531=0.00 350=12.00 900=0.00"},
        {"the treasury account owed and owing", "130405000:5:-500;130405000:6:80",
         "260=0.00 330=80.00 230=0.00 290=0.00 490=0.00 530=500.00 531=500.00 350=80.00 900=500.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Call(FormatText("test_placement(\"%s\",\"%s\")", c.rows, lines)), CString(c.figures));
    }
}

TEST_F(BalancePlacement, ThePageAgreesWithTheStatementOfDebtsAndListsTheOffBalanceAccounts)
{
    ASSERT_TRUE(scripts.Define(kPlacement));
    // Beside the fixture's year: an obligation of 3000 paid ahead from the
    // treasury account, and 700 of forms of strict accountability received.
    const int y = Year();
    Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, kbk_deb, kred0, kred1, "
                   "kred2, kred3, kbk_kred, s, fil_id) values "
                   "(970, 1, '%d-05-01', '1', '302', '34', '830', 5, '1', '201', '11', '610', 5, 3000, 1), "
                   "(971, 1, '%d-05-02', '1', '003', '00', '000', 5, null, null, null, null, null, 700, 1)",
                   y, y));
    // Assets: 900 of fixed assets, -2700 on the treasury account, 50 in the
    // cash desk, 400 owed for income, 3000 paid ahead; the settlements owed:
    // 1500 to the treasury, 100 of salary, 150 for services.
    EXPECT_EQ(Call(FormatText("test_debts_agree(\"%s\",\"%s\")", MakeParam(ThisYear("01.01")),
                              MakeParam(ThisYear("31.12")))),
              CString("1650.00 1650.00 3400.00 3400.00 1750.00 1750.00"));

    BuiltReports folder;
    CPrnOfficialView* view = Open("prn_0503130", 0);
    ASSERT_NE(view, nullptr);
    afxtest::click(view, IDOK);
    Settle();
    ASSERT_NE(Active<CReportView>(), nullptr);
    const QString text = ledgertest::ShownReportText(*this);
    EXPECT_TRUE(text.contains("СПРАВКА о наличии имущества и обязательств на забалансовых счетах"));
    const QRegularExpression line("03 Бланки строгой отчетности\\s+030[\\s-]*700\\.00[\\s-]*700\\.00");
    EXPECT_TRUE(text.contains(line)) << text.toStdString();
    EXPECT_FALSE(text.contains("Поступления денежных средств")) << "the flows of money hold nothing";
}

} // namespace
