/*
 * Builds the postings of one expense line of an advance report: MainPosting gives the line's own
 * posting and PairPosting its pair. Both ask the chart through a CAvansChart that the caller
 * passes in and keeps. The chart stores every dimension table and tail it has looked up, so one
 * chart kept across a report's lines asks the chart only once per account, side and code.
 * PairPosting reports a pair it cannot make through its outcome and message, and leaves the
 * posting empty.
 */
#include "AvansPostings.h"

#include "AccountDimensions.h"
#include "CAvansOtchRecord.h"
#include "ledmark.h"

namespace nledmark {

namespace {

// The books of the dimensions the postings fill, compared with a dimension's
// table as they are: a line's postings compare them a dozen times.
const QLatin1String kEmployees("tn");
const QLatin1String kEconomicCodes("spr_ekr");
const QLatin1String kContracts("spr_dogovora");
const QLatin1String kDepartments("spr_prd");

bool IsBook(const CString& table, QLatin1String book)
{
    return table.ToQString() == book;
}

} // namespace

CString CAvansChart::Dimension(const CString& account, int k)
{
    // Linear scan of the kept answers. On a miss, DimensionTable is asked once and its answer is
    // stored even when it is empty, so an account without a book is not asked again.
    for (const KeptDimension& kept : m_dimensions)
        if (kept.k == k && kept.account == account)
            return kept.table;
    m_dimensions.push_back({account, k, DimensionTable(account, k)});
    return m_dimensions.back().table;
}

CString CAvansChart::Tail(const CString& head, const CString& ekr, int side)
{
    for (const KeptTail& kept : m_tails)
        if (kept.side == side && kept.head == head && kept.ekr == ekr)
            return kept.account;
    // The stored account is the head followed by the tail. PairPosting treats any result that is
    // not 9 characters long as having no KOSGU code.
    m_tails.push_back({head, ekr, side, head + GL_GetTailFromEKR(head, ekr, side)});
    return m_tails.back().account;
}

CString LineCredit(const CString& lineCredit, const CAvansHeader& header)
{
    return lineCredit.IsEmpty() ? header.account : lineCredit;
}

CPostingLine MainPosting(const CString* cells, const CAvansHeader& header, CAvansChart& chart)
{
    CPostingLine p;
    p.debit = cells[AV_DEBIT];
    p.debit1 = cells[AV_DEBIT1];
    p.debit2 = cells[AV_DEBIT2];
    p.debit3 = cells[AV_DEBIT3];
    p.credit = LineCredit(cells[AV_CREDIT], header);
    // The pointers let k pick credit1..credit3. A dimension whose book is neither employees nor
    // economic codes leaves its field as default-constructed.
    CString* credit[3] = {&p.credit1, &p.credit2, &p.credit3};
    for (int k = 1; k <= 3; ++k) {
        const CString table = chart.Dimension(p.credit, k);
        if (IsBook(table, kEmployees))
            *credit[k - 1] = header.tn;
        else if (IsBook(table, kEconomicCodes))
            *credit[k - 1] = cells[AV_EKR];
    }
    p.amount = cells[AV_ACCEPTED];
    p.quantity = cells[AV_QUANTITY];
    p.note = cells[AV_NOTE];
    p.kbkDebit = header.kbkDebit;
    p.kbkCredit = header.kbkCredit;
    return p;
}

CAvansPair PairPosting(const CString* cells, const CAvansHeader& header, CAvansChart& chart)
{
    CAvansPair pair;
    const CString debit = cells[AV_DEBIT];
    const CString credit = LineCredit(cells[AV_CREDIT], header);
    CString ekr, contract;
    // Debit dimension k reads cells[AV_DEBIT1 + k - 1], so AV_DEBIT1..AV_DEBIT3 must be adjacent.
    // If a book appears in two dimensions, the later one wins.
    for (int k = 1; k <= 3; ++k) {
        const CString table = chart.Dimension(debit, k);
        if (IsBook(table, kEconomicCodes))
            ekr = cells[AV_DEBIT1 + k - 1];
        else if (IsBook(table, kContracts))
            contract = cells[AV_DEBIT1 + k - 1];
    }
    if (ekr.IsEmpty())
        ekr = cells[AV_EKR];
    // The contract is checked before the economic code, so a line lacking both gets NoContract and
    // no message.
    if (contract.IsEmpty()) {
        pair.outcome = PairOutcome::NoContract;
        return pair;
    }
    if (ekr.IsEmpty()) {
        pair.outcome = PairOutcome::NoEkr;
        pair.message = "Не указан ЭКР у счетов " + debit + " и " + credit;
        return pair;
    }
    // For example, a credit of "020800000" gives "050103", and a debit starting with "1" gives
    // "150201".
    const CString limits = credit.Left(1) + "50103";
    const CString obligations = debit.Left(1) + "50201";
    CPostingLine& p = pair.posting;
    p.debit = chart.Tail(limits, ekr, 1);
    if (p.debit.GetLength() != 9) {
        pair.outcome = PairOutcome::UnknownDebitTail;
        pair.message = "Неизвестен дебетовый хвост для ЭКР " + ekr;
        return pair;
    }
    // The credit tail always uses the line's own economic code, even when the debit tail used one
    // taken from the debit's analytics.
    p.credit = chart.Tail(obligations, cells[AV_EKR], 2);
    if (p.credit.GetLength() != 9) {
        pair.outcome = PairOutcome::UnknownCreditTail;
        pair.message = "Неизвестен кредитовый хвост для ЭКР " + cells[AV_EKR];
        return pair;
    }
    p.debit1 = ekr;
    // Debit dimension 1 always carries the economic code; the department goes only where dimension
    // 2 or 3 keeps spr_prd.
    p.debit2 = IsBook(chart.Dimension(p.debit, 2), kDepartments) ? header.department : CString();
    p.debit3 = IsBook(chart.Dimension(p.debit, 3), kDepartments) ? header.department : CString();
    p.credit1 = ekr;
    p.credit2 = contract;
    p.credit3 = IsBook(chart.Dimension(p.credit, 3), kDepartments) ? header.department : CString();
    p.amount = cells[AV_ACCEPTED];
    p.kbkDebit = header.kbkDebit;
    p.kbkCredit = header.kbkCredit;
    // Made is set only here, since the default outcome is NoContract.
    pair.outcome = PairOutcome::Made;
    return pair;
}

} // namespace nledmark
