/*
 * Forms the postings of a purchase from a supplier. CPurchaseSupplier reads the chart facts once
 * per supplier: which dimensions keep economic codes and contracts, the source accounts per stock
 * digit, and the 501.03/502.01 pair per obligations account and code. Each line then gets its own
 * copies through AppendOwnPostings and Pair. PurchaseVat and CounterpartyDimension are stateless
 * helpers. WritePurchaseInvoice calls WriteReceivedInvoice and then links the header row to the
 * written key.
 */
#include "PurchasePostings.h"

#include "ndbcore.h"

namespace nledmark {

namespace {

// Dimension book names as the chart returns them from Dimension.
const char* const kEconomicCodes = "spr_ekr";
const char* const kContracts = "spr_dogovora";
const char* const kCounterparties = "spr_contr";
const char* const kDepartments = "spr_prd";

} // namespace

// The chart is held by reference and must outlive the supplier; the side is held as a copy.
CPurchaseSupplier::CPurchaseSupplier(CChartFacts& chart, const CSupplierSide& side)
    : m_chart(chart), m_side(side)
{
}

// Asked when a line first needs them, as each line asked them before: a
// purchase without lines asks nothing of the chart.
void CPurchaseSupplier::ReadDimensions()
{
    // The result is read once, so chart changes made later in the purchase are not seen.
    if (m_dimensionsRead)
        return;
    // Dimensions are numbered 1..3 and stored 0-based. m_keepsEkr marks every dimension with
    // economic codes, while the two indices keep only the first match.
    for (int k = 1; k <= 3; ++k) {
        const CString book = m_chart.Dimension(m_side.account, k);
        m_keepsEkr[k - 1] = book == kEconomicCodes;
        if (m_keepsEkr[k - 1] && m_ekrDimension == 0)
            m_ekrDimension = k;
        if (book == kContracts && m_contractDimension == 0)
            m_contractDimension = k;
    }
    m_dimensionsRead = true;
}

void CPurchaseSupplier::Values(const CString& ekr, CString values[3])
{
    ReadDimensions();
    for (int k = 1; k <= 3; ++k)
        values[k - 1] = m_keepsEkr[k - 1] && !ekr.IsEmpty() ? ekr : m_side.values[k - 1];
}

void CPurchaseSupplier::AppendOwnPostings(const CPostingLine& line, const CString& ekr, bool through106,
                                          std::vector<CPostingLine>& out)
{
    CString credit[3];
    Values(ekr, credit);
    // Without 106 the line is copied whole and only its credit side is replaced by the supplier.
    if (!through106) {
        CPostingLine p = line;
        p.credit = m_side.account;
        p.credit1 = credit[0];
        p.credit2 = credit[1];
        p.credit3 = credit[2];
        out.push_back(p);
        return;
    }
    const BySource& source = OfSource(line.debit);
    // The investment posting starts empty and takes only the accounts, amount and KBKs, not the
    // line's quantity or note.
    CPostingLine in;
    in.debit = source.investmentsIn;
    in.credit = m_side.account;
    in.credit1 = credit[0];
    in.credit2 = credit[1];
    in.credit3 = credit[2];
    in.amount = line.amount;
    in.kbkDebit = line.kbkDebit;
    in.kbkCredit = line.kbkCredit;
    out.push_back(in);
    // The stock posting keeps the line's debit and quantity, but its credit on 106.01 carries no
    // analytic values.
    CPostingLine stock = line;
    stock.credit = source.investmentsOut;
    stock.credit1 = stock.credit2 = stock.credit3 = CString();
    out.push_back(stock);
}

const CPurchaseSupplier::BySource& CPurchaseSupplier::OfSource(const CString& stock)
{
    // The first character is the source digit. Stock "110534340" gives "110601310", "110601410"
    // and "150201"; an empty stock gives an empty digit.
    const CString digit = stock.Left(1);
    auto found = m_bySource.find(digit);
    if (found == m_bySource.end()) {
        const CString investments = digit + "10601";
        // std::map keeps references stable across later emplaces, so the returned reference stays
        // valid.
        found = m_bySource.emplace(digit, BySource{investments + "310", investments + "410", digit + "50201"}).first;
    }
    return found->second;
}

const CPurchaseSupplier::Formed& CPurchaseSupplier::FormedPair(const CString& obligations, const CString& ekr,
                                                                const CString& contract)
{
    // The contract is not part of the key because it always comes from this supplier's fixed side.
    const auto key = std::make_pair(obligations, ekr);
    auto found = m_pairs.find(key);
    if (found != m_pairs.end())
        return found->second;
    Formed formed;
    CBudgetPair501& pair = formed.pair;
    // The 501.03 account takes the supplier account's source digit.
    const CString limits = m_side.account.Left(1) + "50103";
    CPostingLine& p = pair.posting;
    p.debit = limits + m_chart.Tail(limits, ekr, 1);
    // A tail that leaves the account under nine characters counts as unknown. The credit is only
    // looked up once the debit is complete, so the debit failure is the one reported.
    if (p.debit.GetLength() >= 9)
        p.credit = obligations + m_chart.Tail(obligations, ekr, 2);
    if (p.debit.GetLength() < 9) {
        pair.outcome = PairOutcome501::UnknownDebitTail;
        pair.message = "Неизвестен дебетовый хвост для ЭКР " + ekr;
    } else if (p.credit.GetLength() < 9) {
        pair.outcome = PairOutcome501::UnknownCreditTail;
        pair.message = "Неизвестен кредитовый хвост для ЭКР " + ekr;
    } else {
        pair.outcome = PairOutcome501::Made;
        p.debit1 = ekr;
        p.credit1 = ekr;
        p.credit2 = contract;
        // Index i maps to dimension 2 + i % 2, that is 2, 3, 2, 3. credit2 already holds the
        // contract, so it takes a department only when the contract is empty.
        const CString* departments[] = {&p.debit2, &p.debit3, &p.credit2, &p.credit3};
        const CString* accounts[] = {&p.debit, &p.debit, &p.credit, &p.credit};
        // Their chart rows, read at once, answer the dimensions here and the
        // posting test of the pair later.
        m_chart.LookUpAccounts({p.debit, p.credit});
        for (int i = 0; i < 4; ++i)
            formed.takesDepartment[i] =
                m_chart.Dimension(*accounts[i], 2 + i % 2) == kDepartments && departments[i]->IsEmpty();
    }
    // Failures are cached too, so later lines with the same code get the same outcome without
    // asking the chart again.
    return m_pairs.emplace(key, formed).first->second;
}

CBudgetPair501 CPurchaseSupplier::Pair(const CString& stock, const CString& lineEkr, const CString& amount,
                                       const CString& kbkDebit, const CString& kbkCredit,
                                       const CString& department)
{
    CBudgetPair501 pair;
    ReadDimensions();
    const CString contract = m_contractDimension ? m_side.values[m_contractDimension - 1] : CString();
    // An empty contract in the contract dimension gives EmptyContract with no message and no
    // posting.
    if (m_contractDimension && contract.IsEmpty()) {
        pair.outcome = PairOutcome501::EmptyContract;
        return pair;
    }
    // The supplier's own code wins over the line's.
    CString ekr = m_ekrDimension ? m_side.values[m_ekrDimension - 1] : CString();
    if (ekr.IsEmpty())
        ekr = lineEkr;
    if (ekr.IsEmpty()) {
        pair.outcome = PairOutcome501::NoEkr;
        pair.message = "Не указан ЭКР у " + m_side.account;
        return pair;
    }
    const Formed& formed = FormedPair(OfSource(stock).obligations, ekr, contract);
    // A failed pair is returned as cached, without the line's amount or KBKs.
    if (formed.pair.outcome != PairOutcome501::Made)
        return formed.pair;
    // The cached pair is copied so that the line's department, amount and KBKs never alter it.
    pair = formed.pair;
    CPostingLine& p = pair.posting;
    CString* departments[] = {&p.debit2, &p.debit3, &p.credit2, &p.credit3};
    for (int i = 0; i < 4; ++i)
        if (formed.takesDepartment[i])
            *departments[i] = department;
    p.amount = amount;
    p.kbkDebit = kbkDebit;
    p.kbkCredit = kbkCredit;
    return pair;
}

CPostingLine PurchaseVat(const CSupplierSide& supplier, const CString& amount, const char* note,
                         const CString& kbkDebit, const CString& kbkCredit)
{
    CPostingLine p;
    // The VAT debit takes the supplier account's source digit. Only the supplier's first value
    // goes to the debit, while all three go to the credit.
    p.debit = supplier.account.Left(1) + "21001560";
    p.debit1 = supplier.values[0];
    p.credit = supplier.account;
    p.credit1 = supplier.values[0];
    p.credit2 = supplier.values[1];
    p.credit3 = supplier.values[2];
    p.amount = amount;
    p.note = note;
    p.kbkDebit = kbkDebit;
    p.kbkCredit = kbkCredit;
    return p;
}

int CounterpartyDimension(CChartFacts& chart, const CString& account)
{
    // Returns the first dimension with the counterparty book, else 0.
    for (int k = 1; k <= 3; ++k)
        if (chart.Dimension(account, k) == kCounterparties)
            return k;
    return 0;
}

CString NoCounterpartyMessage(const CString& account)
{
    return "У счета " + account + " отсутствует субконто контрагентов ";
}

long WriteReceivedInvoice(const CReceivedInvoiceRow& row)
{
    const int k = row.counterpartyDimension;
    // k becomes part of the column name sb%d, so anything outside 1..3 writes nothing and returns
    // 0 before any statement runs.
    if (k < 1 || k > 3)
        return 0;
    const CString counterparty = NullInt0(row.counterparty);
    // The stored row is updated only while it still exists; a vanished row is inserted anew. The
    // date fills both date_sf and d. m0 and d0 take the current user and the current date.
    if (row.realId > 0
        && ExecuteCount(FormatText("select count(*) as cnt from ledmark_sch_fak_poluch where real_id=%d", row.realId))
               > 0) {
        const CString update = FormatText(
            "update ledmark_sch_fak_poluch set txt=%s,date_sf=%s,sb%d=%s,sch_kred='%s',d=%s,number='%s',s=%s,"
            "icn='%s',fil_id=%d,m0=%d,d0=%s where real_id=%d",
            NullStr(row.note), ChangeDateUS0(row.date, 0), k, counterparty, MakeSqlStr(row.account),
            ChangeDateUS0(row.date, 0), MakeSqlStr(row.number), DB_Digit(row.sum), MakeSqlStr(row.counterpartyName),
            row.branch, g_lTN, GetCurDateUS0(1), row.realId);
        // An update keeps the row's own key as the result.
        return ExecuteSql(update) ? row.realId : 0;
    }
    const CString insert = FormatText(
        "insert into ledmark_sch_fak_poluch (txt,date_sf,sb%d,sch_kred,d,number,s,icn,fil_id,m0,d0) values "
        "\t\t\t\t\t(%s,%s,%s,'%s',%s,'%s',%s,'%s',%d,%d,%s)",
        k, NullStr(row.note), ChangeDateUS0(row.date, 0), counterparty, MakeSqlStr(row.account),
        ChangeDateUS0(row.date, 0), MakeSqlStr(row.number), DB_Digit(row.sum), MakeSqlStr(row.counterpartyName),
        row.branch, g_lTN, GetCurDateUS0(1));
    if (!ExecuteSql(insert))
        return 0;
    const long key = LastInsertId();
    return key > 0 ? key : 0;
}

BOOL WritePurchaseInvoice(const CString& table, long realId, bool write, CReceivedInvoiceRow& invoice,
                          long& invoiceId, bool& unwritten)
{
    if (!write)
        return TRUE;
    // The id remembered from an earlier write lets a repeated save update its row instead of
    // inserting another.
    invoice.realId = invoiceId;
    // Without a header row nothing is written, and that counts as an unwritten book row.
    const long key = realId > 0 ? WriteReceivedInvoice(invoice) : 0;
    if (key <= 0) {
        unwritten = true;
        return FALSE;
    }
    // If linking the header fails, FALSE is returned without setting `unwritten`, and `invoiceId`
    // keeps its earlier value.
    if (!ExecuteSql(FormatText("update %s set sfp_id=%d where real_id=%d", table, key, realId)))
        return FALSE;
    invoiceId = key;
    return TRUE;
}

} // namespace nledmark
