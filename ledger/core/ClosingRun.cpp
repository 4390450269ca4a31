/*
 * Works out and writes one closing operation for every branch inside a single database
 * transaction. Run reads the branch ids, and for each branch Produce resets the postings and hands
 * the branch to the Produce method of the mode. That method reads its rows through a query of
 * ClosingRules, asks the balance or turnover script per row and appends posting lines with a
 * running total. Run saves those lines as a CClosingRecord and adds the branch to m_written; on
 * any failure it rolls everything back and empties m_written, which Report describes. The annual
 * closing works from m_entries, so ReadClosingList must come first or it finds nothing to close.
 */
#include "ClosingRun.h"

#include "COperByHandRecord.h"
#include "ScriptReadCache.h"
#include "appcore.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace nledmark {

namespace {

using Row = std::vector<CString>;

// The rows of a query with the named columns, read whole before anything else
// asks the database.
BOOL ReadRows(const CString& sql, std::initializer_list<const char*> columns, std::vector<Row>& rows)
{
    rows.clear();
    const long count = ForEachRow(sql, [&](_RecordsetPtr& rs) {
        Row row;
        for (const char* column : columns)
            row.push_back(SafeArayToString(rs->GetCollect(column)));
        rows.push_back(std::move(row));
    });
    // A negative count is taken as a failed query; a query with no rows still succeeds, with rows
    // empty.
    return count >= 0;
}

// The n-th number (1-based) of an answer "debit@credit@...".
double AnswerNumber(const CString& answer, int n)
{
    const QStringList parts = answer.ToQString().split(QLatin1Char('@'));
    // Parts past the end of the answer give 0: for "12.5@3" the first number is 12.5, the second 3
    // and a third 0.
    return n <= parts.size() ? parts.at(n - 1).trimmed().toDouble() : 0;
}

// Two-decimal text; std::atof(Amount(x)) is used below to round a value to cents, so a balance of
// 0.004 becomes 0 and its row is passed over.
CString Amount(double value)
{
    return FormatNumber(value, "", 2);
}

// The KBK of a row as the balance scripts take it: the postings without a KBK
// are a group of their own ("null"); an empty KBK would read all KBKs at once
// and close the KBK groups of the same account a second time.
CString KbkOfRow(const CString& kbk)
{
    return kbk.IsEmpty() ? CString("null") : kbk;
}

// The reference-book table of the account's analytic dimension k (1 to 3); the callers take an
// empty name as the account keeping no such dimension.
CString BookTable(const CString& account, short k)
{
    return I_GetSprTableName(GL_Get_SB(account, k));
}

// A manual operation of the run: its postings are made into statements one by
// one, and the first the posting script refuses is remembered for the report.
class CClosingRecord : public COperByHandRecord {
public:
    std::vector<CPostingLine> postings;
    // The index into postings of the refused posting, -1 while none was refused.
    int refused = -1;

    // Each posting gets the order number i + 1 within the document. An empty statement from
    // GL_InsertProvodka0 counts as a refusal and stops the loop before anything is executed.
    // Otherwise the statements run as one batch, and an empty list runs none.
    BOOL WritePostings(long documentId) override
    {
        CString batch;
        for (size_t i = 0; i < postings.size(); ++i) {
            const CPostingLine& l = postings[i];
            const CString sql = GL_InsertProvodka0((unsigned)documentId, unsigned(i + 1), date, l.debit, l.debit1,
                                                   l.debit2, l.debit3, l.credit, l.credit1, l.credit2, l.credit3,
                                                   l.amount, l.quantity, l.note, l.kbkDebit, l.kbkCredit, branch, 0);
            if (sql.IsEmpty()) {
                refused = int(i);
                return FALSE;
            }
            batch += sql + "\n";
        }
        return batch.IsEmpty() || ExecuteSql(batch);
    }
};

// The number after `number`: "17" gives "18", and text std::atol cannot read counts as 0 and gives
// "1".
CString NextNumber(const CString& number)
{
    return FormatText("%ld", std::atol(number) + 1);
}

} // namespace

// m_sqlDate is the date in SQL form for the queries; m_balanceDate is the following day, at which
// the balance script is asked.
CClosingRun::CClosingRun(ClosingMode mode, const CString& date)
    : m_mode(mode), m_date(date), m_sqlDate(ChangeDateUS0(date, 0)), m_balanceDate(AddDate(date, 0, 0, 1))
{
}

// The default covers the annual closing and any mode outside 1-5.
CString CClosingRun::Question() const
{
    switch (m_mode) {
    case CLOSE_10604: return "Закрыть счет 106.04? ";
    case CLOSE_30404: return "Закрыть счет 304 04? ";
    case CLOSE_500: return "Закрыть 500-е счета ? ";
    case CLOSE_302_206: return "Закрыть счет 302? ";
    case CLOSE_206_302: return "Закрыть счет 206? ";
    default: return "Закрыть счета ? ";
    }
}

CString CClosingRun::Note() const
{
    switch (m_mode) {
    case CLOSE_10604: return "Закрытие счета 106.04";
    case CLOSE_30404: return "Закрытие счета 304.04";
    case CLOSE_500: return "Закрытие 500-х счетов";
    case CLOSE_302_206: return "Закрытие счета 302 на 206";
    case CLOSE_206_302: return "Закрытие счета 206 на 302";
    default: return "Заключение счетов текущего отчетного года";
    }
}

// ProduceAnnual walks m_entries only, so until this is called the annual closing closes nothing.
void CClosingRun::ReadClosingList()
{
    m_entries = ClosingEntries(GetZaklSch());
}

BOOL CClosingRun::Produce(int branch, CClosingPostings& out)
{
    // Cleared first, so a struct reused for another branch carries none of the last branch's lines
    // or total.
    out = CClosingPostings();
    switch (m_mode) {
    case CLOSE_10604: return Produce10604(branch, out);
    case CLOSE_30404: return Produce30404(branch, out);
    case CLOSE_500: return Produce500(branch, out);
    case CLOSE_302_206: return Produce302(branch, out);
    case CLOSE_206_302: return Produce206(branch, out);
    default: return ProduceAnnual(branch, out);
    }
}

BOOL CClosingRun::ProduceAnnual(int branch, CClosingPostings& out)
{
    // Each entry is split by position: for a closed code "140120211" c1 is "401", c2 "20" and c3
    // "211". Character 0 is replaced by each source digit 1 to 4 in turn, with one query per
    // source.
    for (const CClosingEntry& entry : m_entries) {
        const CString c1 = entry.closed.Mid(1, 3), c2 = entry.closed.Mid(4, 2), c3 = entry.closed.Mid(6, 3);
        for (int source = 1; source <= 4; ++source) {
            std::vector<Row> rows;
            if (!ReadRows(AnnualClosingQuery(m_sqlDate, source, c1, c2, c3, branch),
                          {"kbk", "col3", "sb1", "sb2", "sb3"}, rows))
                return FALSE;
            const CString digit = FormatText("%d", source);
            for (const Row& r : rows) {
                // The closed account takes the row's KOSGU (col3); when GL_Valid_Sch0 does not
                // accept that code, it falls back to the entry's own account with the source digit
                // in front.
                CString account = digit + c1 + c2 + r[1];
                if (!GL_Valid_Sch0(account, 0, -1))
                    account = digit + entry.closed.Mid(1, 8);
                const CString correspondent = digit + entry.target.Mid(1, 8);
                // The balance of the row's account with its three analytic values and KBK; field 1
                // of the answer is the debit, field 2 the credit.
                const CString balance = GL_GetOst0(m_balanceDate, account, r[2], r[3], r[4], branch, KbkOfRow(r[0]), nullptr);
                const CAnnualPosting rule = AnnualClosingPosting(account, AnswerNumber(balance, 1), AnswerNumber(balance, 2));
                // AnnualClosingPosting decides whether the balance is posted, on which side the
                // closed account stands and the amount.
                if (!rule.post)
                    continue;
                CPostingLine l;
                // Only the closed account's side carries the row's analytic values; the
                // correspondent has none.
                if (rule.accountOnDebit) {
                    l.debit = account;
                    l.debit1 = r[2], l.debit2 = r[3], l.debit3 = r[4];
                    l.credit = correspondent;
                } else {
                    l.debit = correspondent;
                    l.credit = account;
                    l.credit1 = r[2], l.credit2 = r[3], l.credit3 = r[4];
                }
                l.amount = Amount(rule.amount);
                // Both sides keep the row's KBK as read, empty included; the "null" form is only
                // for the balance script.
                l.kbkDebit = l.kbkCredit = r[0];
                out.lines.push_back(l);
            }
        }
    }
    return TRUE;
}

namespace {

// A balance row of 302 or 206 (or a row of 106.04) with the analytic values
// its account keeps.
struct CBalanceRow {
    // col0 is the account's first character and col2 its two-character number after the synthetic;
    // source is the nine-character account they form.
    CString kbk, source, col0, col2;
    // A value is kept only where tables names a book for that dimension of source.
    CString sb[3];
    CString tables[3];
};

// Builds source as col0 + synthetic + col2 + "000": col0 "2", synthetic "302" and col2 "11" give
// "230211000". Values of dimensions the account does not keep are emptied, and the balance is then
// asked with them empty.
CBalanceRow BalanceRowOf(const Row& r, const char* synthetic)
{
    CBalanceRow b;
    b.kbk = r[0];
    b.col0 = r[1];
    b.col2 = r[2];
    b.source = r[1] + synthetic + r[2] + "000";
    for (short k = 0; k < 3; ++k) {
        b.tables[k] = BookTable(b.source, short(k + 1));
        b.sb[k] = b.tables[k].IsEmpty() ? CString() : r[3 + k];
    }
    return b;
}

// The full account of the other side with the row's analytic number.
CString OtherAccount(const CBalanceRow& b, const char* synthetic)
{
    // The other synthetic with the same first character and the number as two digits: col0 "2",
    // "206" and col2 "5" give "220605" for GL_GetFullSchDeb.
    return GL_GetFullSchDeb(b.col0 + synthetic + FormatText("%02d", std::atoi(b.col2)));
}

// The debit values: each value of the row goes to the first dimension of the
// debit account that keeps the same reference book.
void MapValues(const CBalanceRow& b, const CString (&debitTables)[3], CString (&values)[3])
{
    // A dimension the row's account does not keep is skipped. Only the first debit dimension with
    // the same book takes the value, overwriting what the caller put there. For row books
    // {spr_ekr, spr_contr, none} and debit books {spr_contr, spr_ekr, none}, values[0] gets sb[1]
    // and values[1] gets sb[0].
    for (int j = 0; j < 3; ++j) {
        if (b.tables[j].IsEmpty())
            continue;
        for (int k = 0; k < 3; ++k)
            if (debitTables[k] == b.tables[j]) {
                values[k] = b.sb[j];
                break;
            }
    }
}

} // namespace

BOOL CClosingRun::Produce10604(int branch, CClosingPostings& out)
{
    std::vector<Row> rows;
    if (!ReadRows(Closing10604Query(m_sqlDate, branch), {"kbk", "col0", "sb1", "sb2", "sb3", "s"}, rows))
        return FALSE;
    for (const Row& r : rows) {
        // Rounded to cents before the zero test, so sums that leave only fractions of a cent are
        // not posted; the total adds the rounded amount.
        const double amount = std::atof(Amount(std::atof(r[5])));
        if (amount == 0)
            continue;
        out.total += amount;
        CPostingLine l;
        // The expense account is the row's first character, "40101" and the KOSGU that
        // Closing10604Kosgu derives from the row's first analytic value.
        l.debit = r[1] + "40101" + Closing10604Kosgu(r[1], r[2]);
        l.debit1 = r[2];
        // The economic code goes first as always; a further dimension the
        // expense account keeps (a department) takes the row's value kept in
        // the same reference book, else the posting could not be written.
        CBalanceRow b;
        CString tables[3], values[3];
        for (short k = 0; k < 3; ++k) {
            b.tables[k] = BookTable(r[1] + "10604440", short(k + 1));
            b.sb[k] = b.tables[k].IsEmpty() ? CString() : r[2 + k];
            // tables[0] stays empty, so MapValues never fills the first dimension, which takes sb1
            // directly; only dimensions 2 and 3 are mapped.
            tables[k] = k == 0 ? CString() : BookTable(l.debit, short(k + 1));
        }
        MapValues(b, tables, values);
        l.debit2 = values[1], l.debit3 = values[2];
        // The credit side is the 106.04 account with the row's three values as read.
        l.credit = r[1] + "10604440";
        l.credit1 = r[2], l.credit2 = r[3], l.credit3 = r[4];
        l.amount = Amount(amount);
        l.kbkDebit = l.kbkCredit = r[0];
        out.lines.push_back(l);
    }
    return TRUE;
}

BOOL CClosingRun::Produce30404(int branch, CClosingPostings& out)
{
    std::vector<Row> rows;
    if (!ReadRows(Closing30404Query(m_sqlDate, branch),
                  {"kol", "kbk_deb", "deb0", "deb1", "deb2", "deb3", "deb_sb1", "deb_sb2", "deb_sb3", "kbk_kred", "kred0",
                   "kred1", "kred2", "kred3", "kred_sb1", "kred_sb2", "kred_sb3", "s"},
                  rows))
        return FALSE;
    for (const Row& r : rows) {
        // Each row carries both sides of the postings it reverses, each side split into four code
        // parts; s at index 17 is the amount and kol the quantity.
        const double amount = std::atof(Amount(std::atof(r[17])));
        if (amount == 0)
            continue;
        out.total += amount;
        CPostingLine l;
        l.debit = r[2] + r[3] + r[4] + r[5];
        l.debit1 = r[6], l.debit2 = r[7], l.debit3 = r[8];
        l.credit = r[10] + r[11] + r[12] + r[13];
        l.credit1 = r[14], l.credit2 = r[15], l.credit3 = r[16];
        // The same debit and credit with the opposite sign reverse the sum, while the total adds
        // the amount with its read sign.
        l.amount = Amount(-amount);
        l.quantity = r[0];
        l.kbkDebit = r[1];
        l.kbkCredit = r[9];
        out.lines.push_back(l);
    }
    return TRUE;
}

// The year's turnovers up to the operation date: turnovers dated after it are
// not the year's closing (the query reads the postings up to the date too).
// The operation's sum is what it reversed, the debit and the credit turnovers
// closed together: the accounts from 500 correspond with one another, so
// their debit turnovers less their credit ones come to nothing however much
// was closed.
BOOL CClosingRun::Produce500(int branch, CClosingPostings& out)
{
    std::vector<Row> rows;
    if (!ReadRows(Closing500Query(m_sqlDate, branch), {"kbk", "col0", "col1", "col2", "col3", "sb1", "sb2", "sb3"},
                  rows))
        return FALSE;
    // The turnover runs from 1 January of the operation date's year, taken from the date's last
    // four characters.
    const CString from = "01.01." + m_date.Right(4);
    for (const Row& r : rows) {
        const CString account = r[1] + r[2] + r[3] + r[4];
        const CString turnover = GL_GetOborot(from, m_date, account, r[5], r[6], r[7], nullptr, branch, KbkOfRow(r[0]), nullptr);
        const double debit = std::atof(Amount(AnswerNumber(turnover, 1)));
        const double credit = std::atof(Amount(AnswerNumber(turnover, 2)));
        // The correspondent is the source character followed by eight zeros.
        const CString zero = r[1] + "00000000";
        // A debit turnover is reversed by a negative posting with the account on the debit, and a
        // credit turnover by one with it on the credit; a row with both gives two postings.
        if (debit != 0) {
            CPostingLine l;
            l.debit = account;
            l.debit1 = r[5], l.debit2 = r[6], l.debit3 = r[7];
            l.credit = zero;
            l.amount = Amount(-debit);
            l.kbkDebit = l.kbkCredit = r[0];
            out.lines.push_back(l);
            out.total += debit;
        }
        if (credit != 0) {
            CPostingLine l;
            l.debit = zero;
            l.credit = account;
            l.credit1 = r[5], l.credit2 = r[6], l.credit3 = r[7];
            l.amount = Amount(-credit);
            l.kbkDebit = l.kbkCredit = r[0];
            out.lines.push_back(l);
            out.total += credit;
        }
    }
    return TRUE;
}


BOOL CClosingRun::Produce302(int branch, CClosingPostings& out)
{
    std::vector<Row> rows;
    if (!ReadRows(ClosingBalancesQuery(m_sqlDate, "302", branch), {"kbk", "col0", "col2", "sb1", "sb2", "sb3"}, rows))
        return FALSE;
    for (const Row& r : rows) {
        const CBalanceRow b = BalanceRowOf(r, "302");
        const CString balance = GL_GetOst0(m_balanceDate, b.source, b.sb[0], b.sb[1], b.sb[2], branch, KbkOfRow(b.kbk), nullptr);
        const double debit = AnswerNumber(balance, 1), credit = AnswerNumber(balance, 2);
        // Rows with no balance on either side are passed over before any account is looked up.
        if (debit == 0 && credit == 0)
            continue;
        CPostingLine l;
        // The 302 account closed on the credit is found from the first six characters of source,
        // and the 206 account on the debit from the same character and number.
        l.credit = GL_GetFullSchKred(b.source.Left(6));
        l.debit = OtherAccount(b, "206");
        CString tables[3], values[3];
        for (short k = 0; k < 3; ++k)
            tables[k] = BookTable(l.debit, short(k + 1));
        MapValues(b, tables, values);
        // The quantity of the balance: debit quantity less credit quantity.
        if (GL_Should_Have_Kol(l.debit) || GL_Should_Have_Kol(l.credit))
            l.quantity = Number(AnswerNumber(balance, 3) - AnswerNumber(balance, 4), 1);
        // Passed over when the rounded debit balance and the quantity are both zero, so a credit
        // balance alone is never posted; the amount is the debit balance.
        if (std::atof(Amount(debit)) == 0 && std::atof(l.quantity) == 0)
            continue;
        l.debit1 = values[0], l.debit2 = values[1], l.debit3 = values[2];
        l.credit1 = b.sb[0], l.credit2 = b.sb[1], l.credit3 = b.sb[2];
        l.amount = Amount(debit);
        l.kbkDebit = l.kbkCredit = b.kbk;
        out.lines.push_back(l);
        // The total adds the amount as written, rounded to cents.
        out.total += std::atof(l.amount);
    }
    return TRUE;
}

BOOL CClosingRun::Produce206(int branch, CClosingPostings& out)
{
    std::vector<Row> rows;
    if (!ReadRows(ClosingBalancesQuery(m_sqlDate, "206", branch), {"kbk", "col0", "col2", "sb1", "sb2", "sb3"}, rows))
        return FALSE;
    for (const Row& r : rows) {
        const CBalanceRow b = BalanceRowOf(r, "206");
        const CString balance = GL_GetOst0(m_balanceDate, b.source, b.sb[0], b.sb[1], b.sb[2], branch, KbkOfRow(b.kbk), nullptr);
        // Only the debit balance of 206 is moved; it is rounded to cents, and a zero skips the
        // row.
        const double amount = std::atof(Amount(AnswerNumber(balance, 1)));
        if (amount == 0)
            continue;
        CPostingLine l;
        l.credit = GL_GetFullSchKred(b.source.Left(6));
        l.debit = OtherAccount(b, "302");
        CString tables[3], values[3], contractor;
        // contractor is the row's value at the position where the 302 debit account keeps the
        // contractor book.
        for (short k = 0; k < 3; ++k) {
            tables[k] = BookTable(l.debit, short(k + 1));
            if (tables[k] == "spr_contr")
                contractor = b.sb[k];
        }
        // The contractor's organisation gives the default contract; with no contractor the
        // contract stays empty.
        const CString contract = contractor.IsEmpty() ? CString() : GetDefDogovor(GetOrgFromContr(contractor), nullptr);
        // The contract and economic-code dimensions of the 302 account are filled first; MapValues
        // below overwrites any of them the row keeps in the same book.
        for (int k = 0; k < 3; ++k) {
            if (tables[k] == "spr_dogovora")
                values[k] = contract;
            if (tables[k] == "spr_ekr")
                values[k] = "226000";
        }
        MapValues(b, tables, values);
        l.debit1 = values[0], l.debit2 = values[1], l.debit3 = values[2];
        l.credit1 = b.sb[0], l.credit2 = b.sb[1], l.credit3 = b.sb[2];
        l.amount = Amount(amount);
        l.kbkDebit = l.kbkCredit = b.kbk;
        out.lines.push_back(l);
        out.total += amount;
    }
    return TRUE;
}

BOOL CClosingRun::Run(const CString& firstNumber)
{
    std::vector<int> branches;
    // Branches come in id order; a failed read returns FALSE before any transaction is opened and
    // shows nothing.
    if (ForEachRow("select id from spr_fil order by id",
                   [&](_RecordsetPtr& rs) { branches.push_back(std::atoi(SafeArayToString(rs->GetCollect("id")))); })
        < 0)
        return FALSE;
    CString number = firstNumber;
    CString failure;
    // Emptied before the run, so Written and Report describe only this run.
    m_written.clear();
    {
        CDbTransaction run;
        // An unusable transaction ends the run with nothing written and no message.
        if (!run.IsUsable())
            return FALSE;
        BOOL written = TRUE;
        for (int branch : branches) {
            CClosingPostings postings;
            {
                // The balances of one branch only read: each is read once.
                appcore::CScriptReadCache reads;
                written = Produce(branch, postings);
            }
            if (!written)
                break;
            // A branch with nothing to close writes nothing but still calls I_GetNextDoc_Ptr and,
            // below, advances the number.
            if (postings.lines.empty()) {
                I_GetNextDoc_Ptr();
            } else {
                CClosingRecord record;
                record.date = m_date;
                record.number = number;
                // The annual closing's operation carries an empty sum; every other mode carries
                // the branch total in two decimals.
                record.sum = m_mode == CLOSE_ANNUAL ? CString() : Amount(postings.total);
                record.prim = Note();
                record.branch = branch;
                record.postings = postings.lines;
                long realId = -1;
                // A refused posting or a failed statement makes this FALSE; record.refused then
                // tells which posting.
                written = SaveStoredDocument(record, realId);
                if (written) {
                    // The annual closing's operation carries no sum: the
                    // amounts its postings moved are told instead, a
                    // difference posted with its sign counting as moved.
                    double amounts = 0;
                    for (const CPostingLine& l : postings.lines)
                        amounts += std::fabs(std::atof(l.amount));
                    m_written.push_back(
                        {branch, number, postings.lines.size(), record.sum.IsEmpty() ? Amount(amounts) : record.sum});
                }
                if (!written) {
                    failure = FormatText("Филиал %d: операция не записана", branch);
                    // The message names the refused posting's accounts, with "-" for an empty one;
                    // a statement failure without a refusal names only the branch.
                    if (record.refused >= 0) {
                        const CPostingLine& l = postings.lines[size_t(record.refused)];
                        failure = FormatText("Филиал %d: проводка Дт %s Кт %s на сумму %s не записана", branch,
                                             l.debit.IsEmpty() ? CString("-") : l.debit,
                                             l.credit.IsEmpty() ? CString("-") : l.credit, l.amount);
                    }
                    break;
                }
            }
            // The number advances for each branch that got this far, written or empty.
            number = NextNumber(number);
        }
        // A failed Produce, save or commit falls through to the rollback and empties m_written.
        if (written && run.Commit())
            return TRUE;
        run.Rollback();
        m_written.clear();
    }
    // Only a save failure sets failure; a failed query or commit shows nothing here.
    if (!failure.IsEmpty())
        AfxMessageBox(failure + ".\nЗакрытие не выполнено: ничего не записано.", MB_OK | MB_ICONSTOP);
    return FALSE;
}

CString CClosingRun::Report() const
{
    // Empty both when no branch had anything to close and after a failed run.
    if (m_written.empty())
        return Note() + ": закрывать нечего, ничего не записано.";
    CString text = Note() + ": записано.";
    for (const CClosingWritten& w : m_written)
        text += FormatText("\nФилиал %d: операция № %s, проводок %d, сумма %s.", w.branch, w.number,
                           int(w.postings), w.total);
    return text;
}

} // namespace nledmark
