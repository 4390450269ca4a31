/*
 * Turns the rows of a bank statement (receipts, payments and financing) into postings. A
 * CBankRowPostings holds the chart and the header by reference, so both must outlive it. It caches
 * in maps the main side per code and side, the obligation books per debit, the transit accounts,
 * and the pair accounts. ReceiptPostings and PaymentPostings build a fresh object on each call, so
 * nothing cached survives between their calls. Receipt and Payment first build the row's own
 * posting; when the header's through flag is set, a receipt may be split through 201.03 and a
 * payment may gain an obligation pair.
 */
#include "BankRows.h"

#include "ledmark.h"

namespace nledmark {

CString MainAccountOnLeaving(const CString& text)
{
    // For example, "230405123" becomes "230405000", while "304.05.2" and "12345" stay as typed.
    if (text.Find('.') >= 0 || text.GetLength() < 6)
        return text;
    return text.Left(6) + "000";
}

CString MainAccountCode(const CString& text)
{
    CString code = text;
    code.Trim();
    return GetFullSch(code);
}

CString AccountForCode(CChartFacts& chart, const CString& account, const CString& ekr, int side)
{
    // Left(6) of a shorter text is the whole text, so the result can be shorter than 9 characters.
    const CString head = account.Left(6);
    return head + chart.Tail(head, ekr, side);
}

namespace {

// Whether a dimension's book is the table `name`: compared as the texts are,
// without making a text of `name` for every row.
bool IsBook(const CString& table, QLatin1StringView name)
{
    return table.ToQString() == name;
}

// A row's postings, moved into the list rather than copied.
std::vector<CPostingLine> PostingsOf(CPostingLine first)
{
    std::vector<CPostingLine> lines;
    lines.push_back(std::move(first));
    return lines;
}

std::vector<CPostingLine> PostingsOf(CPostingLine first, CPostingLine second)
{
    std::vector<CPostingLine> lines;
    lines.reserve(2);
    lines.push_back(std::move(first));
    lines.push_back(std::move(second));
    return lines;
}

} // namespace

CString DecimalPoint(const CString& text)
{
    CString number = text;
    number.Trim();
    // Only commas are replaced: " 1 234,50 " trims to "1 234,50" and becomes "1 234.50", keeping
    // the inner space.
    number.Replace(",", ".");
    return number;
}

CString TransitAccount(CChartFacts& chart, const CString& account, const CString& ekr, int side)
{
    // For example, an account of "230405000" gives the head "220103".
    const CString head = account.Left(1) + "20103";
    CString transit = head + chart.Tail(head, ekr, side);
    // A result that is not 9 characters long means the chart gave no usable tail.
    if (transit.GetLength() != 9)
        transit = head + "000";
    return transit;
}

bool ReceiptRowCounts(const CBankRow& row)
{
    // The analytic cells, the content and the KBK cells are not checked, so a row with only its
    // content filled does not count.
    for (int col : {POSTUP_EKR, POSTUP_CREDIT, POSTUP_SUM, POSTUP_KOL, POSTUP_VPD})
        if (!row[col].IsEmpty())
            return true;
    return false;
}

std::vector<CPostingLine> ReceiptPostings(CChartFacts& chart, const CBankHeader& header, const CBankRow& row)
{
    // A new object is built per call, so its caches are discarded after one row.
    return CBankRowPostings(chart, header).Receipt(row);
}

const CBankRowPostings::CMainSide& CBankRowPostings::Main(const CString& ekr, int side)
{
    // The key is the code as callers pass it; Receipt and Payment trim it first.
    auto found = m_main.find({ekr, side});
    if (found != m_main.end())
        return found->second;
    CMainSide main;
    main.account = AccountForCode(m_chart, m_header.main, ekr, side);
    for (int k = 1; k <= 3; ++k) {
        const CString table = m_chart.Dimension(main.account, k);
        int& takes = main.takes[k - 1];
        // A table that is not one of these four leaves takes at 0, so Values clears that field.
        if (IsBook(table, QLatin1StringView("spr_ekr")))
            takes = 1;
        else if (IsBook(table, QLatin1StringView("spr_ls")))
            takes = 2;
        else if (IsBook(table, QLatin1StringView("spr_contr")))
            takes = 3;
        else if (IsBook(table, QLatin1StringView("spr_vid_pred_deyat")))
            takes = 4;
    }
    // Only the receipts' passage through 201.03 reads the transit account.
    if (side == 1 && m_header.through)
        main.transit = TransitAccount(m_chart, m_header.main, ekr, 1);
    // The key was not found above, so this inserts. std::map references stay valid across later
    // inserts, so the returned reference lasts as long as the object.
    return m_main.emplace(std::make_pair(ekr, side), std::move(main)).first->second;
}

void CBankRowPostings::Values(const CMainSide& main, const CString& ekr, const CString& activity, CString& v1,
                              CString& v2, CString& v3) const
{
    CString* values[3] = {&v1, &v2, &v3};
    // Every field is assigned, including the cleared ones, so values already in the line are
    // overwritten.
    for (int k = 0; k < 3; ++k) {
        switch (main.takes[k]) {
        case 1: *values[k] = ekr; break;
        case 2: *values[k] = m_header.ls; break;
        case 3: *values[k] = m_header.contr; break;
        case 4: *values[k] = activity; break;
        default: values[k]->Empty(); break;
        }
    }
}

const CString& CBankRowPostings::Transit(const CString& account, const CString& ekr, int side)
{
    // Keyed by the account's first digit only, so all credit accounts sharing that digit share one
    // transit account.
    std::tuple<CString, CString, int> key{account.Left(1), ekr, side};
    auto found = m_transit.find(key);
    if (found == m_transit.end())
        found = m_transit.emplace(std::move(key), TransitAccount(m_chart, account, ekr, side)).first;
    return found->second;
}

std::vector<CPostingLine> CBankRowPostings::Receipt(const CBankRow& row)
{
    if (m_header.main.IsEmpty() || row[POSTUP_CREDIT].IsEmpty())
        return {};
    CString ekr = row[POSTUP_EKR];
    ekr.Trim();
    const CMainSide& main = Main(ekr, 1);
    CPostingLine line;
    line.debit = main.account;
    Values(main, ekr, row[POSTUP_VPD], line.debit1, line.debit2, line.debit3);
    line.credit = row[POSTUP_CREDIT];
    line.credit1 = row[POSTUP_SB1];
    line.credit2 = row[POSTUP_SB2];
    line.credit3 = row[POSTUP_SB3];
    line.amount = DecimalPoint(row[POSTUP_SUM]);
    line.quantity = DecimalPoint(row[POSTUP_KOL]);
    line.note = row[POSTUP_CONTENT];
    // The header's KBK is used only when the row's own cell is empty, and likewise for the credit
    // KBK below.
    line.kbkDebit = row[POSTUP_KBK_DEB].IsEmpty() ? m_header.kbkDebit : row[POSTUP_KBK_DEB];
    line.kbkCredit = row[POSTUP_KBK_KRED].IsEmpty() ? m_header.kbkCredit : row[POSTUP_KBK_KRED];
    if (!m_header.through)
        return PostingsOf(std::move(line));
    // A credit that already is the transit account needs no split.
    if (main.transit == line.credit)
        return PostingsOf(std::move(line));
    // The money passes through 201.03: first it arrives there from the
    // credit account, then it leaves for the main account.
    CPostingLine arrived = line;
    // First posting: the transit account (from the main account's first digit) is debited against
    // the row's credit, which keeps its analytics.
    arrived.debit = main.transit;
    arrived.debit1.Empty();
    arrived.debit2.Empty();
    arrived.debit3.Empty();
    arrived.quantity.Empty();
    CPostingLine passed = std::move(line);
    // Second posting: the main account with its values is debited against the transit account of
    // the credit's first digit on the credit side.
    passed.credit = Transit(passed.credit, ekr, 2);
    passed.credit1.Empty();
    passed.credit2.Empty();
    passed.credit3.Empty();
    passed.quantity.Empty();
    return PostingsOf(std::move(arrived), std::move(passed));
}

bool PaymentRowCounts(const CBankRow& row)
{
    // The analytic cells, the content, the activity and the KBK cells are not checked.
    for (int col : {SPIS_EKR, SPIS_DEBIT, SPIS_SUM, SPIS_KOL})
        if (!row[col].IsEmpty())
            return true;
    return false;
}

const CBankRowPostings::CObligationBooks& CBankRowPostings::ObligationBooks(const CString& debit)
{
    auto found = m_obligationBooks.find(debit);
    if (found != m_obligationBooks.end())
        return found->second;
    CObligationBooks books;
    for (int k = 1; k <= 3; ++k) {
        const CString table = m_chart.Dimension(debit, k);
        // A value of 0 means the book was not found. If a book appears in two dimensions, the
        // later dimension wins.
        if (IsBook(table, QLatin1StringView("spr_ekr")))
            books.ekr = k;
        else if (IsBook(table, QLatin1StringView("spr_dogovora")))
            books.contract = k;
        else if (IsBook(table, QLatin1StringView("spr_prd")))
            books.department = k;
    }
    return m_obligationBooks.emplace(debit, books).first->second;
}

const CBankRowPostings::CPairAccounts& CBankRowPostings::PairAccounts(const CString& debit, const CString& pairEkr,
                                                                      const CString& ekr)
{
    // The credit head depends only on the main account, which is fixed for the object, so it is
    // left out of the key.
    std::tuple<CString, CString, CString> key{debit.Left(1), pairEkr, ekr};
    auto found = m_pairs.find(key);
    if (found != m_pairs.end())
        return found->second;
    // For example, a debit of "120634000" gives "150103", and a main account of "230405000" gives
    // "250201".
    const CString debitHead = std::get<0>(key) + "50103";
    const CString creditHead = m_header.main.Left(1) + "50201";
    CPairAccounts pair;
    pair.debit = debitHead + m_chart.Tail(debitHead, pairEkr, 1);
    pair.credit = creditHead + m_chart.Tail(creditHead, ekr, 2);
    return m_pairs.emplace(std::move(key), std::move(pair)).first->second;
}

std::vector<CPostingLine> PaymentPostings(CChartFacts& chart, const CBankHeader& header, const CBankRow& row,
                                          CString& pairFault)
{
    return CBankRowPostings(chart, header).Payment(row, pairFault);
}

std::vector<CPostingLine> CBankRowPostings::Payment(const CBankRow& row, CString& pairFault)
{
    const CBankHeader& header = m_header;
    // Cleared first, so a row that yields no fault leaves it empty.
    pairFault.Empty();
    if (header.main.IsEmpty() || row[SPIS_DEBIT].IsEmpty())
        return {};
    CString ekr = row[SPIS_EKR];
    ekr.Trim();
    CPostingLine line;
    line.debit = row[SPIS_DEBIT];
    line.debit1 = row[SPIS_SB1];
    line.debit2 = row[SPIS_SB2];
    line.debit3 = row[SPIS_SB3];
    const CMainSide& main = Main(ekr, 2);
    line.credit = main.account;
    Values(main, ekr, row[SPIS_VPD], line.credit1, line.credit2, line.credit3);
    line.amount = DecimalPoint(row[SPIS_SUM]);
    line.quantity = DecimalPoint(row[SPIS_KOL]);
    line.note = row[SPIS_CONTENT];
    line.kbkDebit = row[SPIS_KBK_DEB].IsEmpty() ? header.kbkDebit : row[SPIS_KBK_DEB];
    line.kbkCredit = row[SPIS_KBK_KRED].IsEmpty() ? header.kbkCredit : row[SPIS_KBK_KRED];
    // The budget obligation the row pays, from its analytic values by its
    // debit's books: the economic code, the contract, the department.
    if (!header.through)
        return PostingsOf(std::move(line));
    const CObligationBooks& books = ObligationBooks(line.debit);
    // With SPIS_SB1..SPIS_SB3 directly after SPIS_DEBIT, k = 1..3 reads the row's analytic cells;
    // k = 0 (no such book) gives an empty text.
    const auto valueOf = [&row](int k) { return k ? row[SPIS_DEBIT + k] : CString(); };
    const CString contract = valueOf(books.contract);
    // A debit that keeps no contract yields only the row's own posting, with no fault.
    if (contract.IsEmpty())
        return PostingsOf(std::move(line));
    const CString department = valueOf(books.department);
    const CString obligationEkr = valueOf(books.ekr);
    // The debit tail uses the debit's own code when it has one; the credit tail below always uses
    // the row's code.
    const CString pairEkr = obligationEkr.IsEmpty() ? ekr : obligationEkr;
    if (pairEkr.IsEmpty()) {
        pairFault = "Не указан ЭКР у счетов " + line.debit + " и " + line.credit;
        return PostingsOf(std::move(line));
    }
    const CPairAccounts& accounts = PairAccounts(line.debit, pairEkr, ekr);
    // The pair is a copy of the line, so it carries the line's amount, note and KBKs.
    CPostingLine pair = line;
    pair.debit = accounts.debit;
    pair.credit = accounts.credit;
    if (pair.debit.GetLength() != 9) {
        pairFault = "Неизвестен дебетовый хвост для ЭКР " + pairEkr;
        return PostingsOf(std::move(line));
    }
    if (pair.credit.GetLength() != 9) {
        pairFault = "Неизвестен кредитовый хвост для ЭКР " + ekr;
        return PostingsOf(std::move(line));
    }
    pair.debit1 = pairEkr;
    pair.debit2 = department;
    // The debit's third dimension and the quantity are left empty for the pair.
    pair.debit3.Empty();
    pair.credit1 = ekr;
    pair.credit2 = contract;
    pair.credit3 = department;
    pair.quantity.Empty();
    return PostingsOf(std::move(line), std::move(pair));
}

CString FinancingAccount(CChartFacts& chart, int source, const CString& ekr, int side)
{
    // For example, source 1 on side 1 gives "130405", and source 2 on side 2 gives "220103".
    const char* const account = source == 1 ? (side == 1 ? "30405" : "30404") : (side == 1 ? "20101" : "20103");
    return AccountForCode(chart, FormatText("%d%s", source, account), ekr, side);
}

CPostingLine FinancingPosting(CChartFacts& chart, int source, const CString& contr, const CBankRow& row,
                              const CString& kbk)
{
    CString ekr = row[FINANS_EKR];
    ekr.Trim();
    CPostingLine line;
    line.debit = FinancingAccount(chart, source, ekr, 1);
    line.credit = FinancingAccount(chart, source, ekr, 2);
    // Only dimensions 1 and 2 are checked, against literal table names. Dimension 3 and the
    // quantity stay empty.
    if (chart.Dimension(line.debit, 1) == "spr_ekr")
        line.debit1 = ekr;
    if (chart.Dimension(line.debit, 2) == "spr_contr")
        line.debit2 = contr;
    if (chart.Dimension(line.credit, 1) == "spr_ekr")
        line.credit1 = ekr;
    if (chart.Dimension(line.credit, 2) == "spr_contr")
        line.credit2 = contr;
    line.amount = DecimalPoint(row[FINANS_SUM]);
    line.note = row[FINANS_CONTENT];
    line.kbkDebit = kbk;
    line.kbkCredit = kbk;
    return line;
}

} // namespace nledmark
