/*
 * Helpers for the closing runs: the closing mode of a form parameter, the handler name a failure
 * is reported under, the parsed list of accounts to close, the amount and side of an annual
 * closing posting, and the queries that find what to close. Every query reads ledmark_provodki up
 * to an SQL date literal for a single branch id. AnnualClosingQuery uses KosguFilter to narrow a
 * KOSGU code given as a group.
 */
#include "ClosingRules.h"

#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"

#include <cstdlib>

namespace nledmark {

ClosingMode ClosingModeOf(int param)
{
    // Any parameter outside CLOSE_10604 through CLOSE_206_302 gives the annual closing. That
    // includes 0, which CZakluchView passes when its document is not a CderivedDocument.
    return param >= CLOSE_10604 && param <= CLOSE_206_302 ? ClosingMode(param) : CLOSE_ANNUAL;
}

const char* ClosingHandlerName(ClosingMode mode)
{
    switch (mode) {
    // These texts are only labels for error reports. Modes without their own label fall back to
    // the class name.
    case CLOSE_500: return "CZakluchView::OnOk3()";
    case CLOSE_302_206: return "CZakluchView::OnOk4()";
    case CLOSE_206_302: return "CZakluchView::OnOk5()";
    default: return "CZakluchView";
    }
}

// Reads comma-separated "closed:target" pairs. A pair without a colon is skipped, and so is one
// where either trimmed side is not exactly nine characters. For example, " 123456789 : 987654321"
// gives one entry and "1234:5678" gives none.
std::vector<CClosingEntry> ClosingEntries(const CString& list)
{
    std::vector<CClosingEntry> entries;
    const QStringList parts = list.ToQString().split(QLatin1Char(','));
    for (const QString& part : parts) {
        const int colon = part.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString closed = part.left(colon).trimmed();
        const QString target = part.mid(colon + 1).trimmed();
        if (closed.size() != 9 || target.size() != 9)
            continue;
        entries.push_back({CString(closed), CString(target)});
    }
    return entries;
}

CString KosguFilter(const CString& c3, const char* side)
{
    // Only a three-character code ending in "00", other than "000", narrows the result by its
    // first digit. For example, "200" with side "deb" gives " and left(deb3,1)='2'", while "000",
    // "210" or "21" give no filter.
    if (c3.GetLength() != 3 || c3 == "000" || c3.Right(2) != "00")
        return CString();
    return FormatText(" and left(%s3,1)='%c'", side, c3[0]);
}

CAnnualPosting AnnualClosingPosting(const CString& account, double debit, double credit)
{
    // head is the five characters after the first one. For 240101211, head is 40101 and "211" is
    // 200 or more, so it is an expense: amount = debit - credit, and the account goes on the
    // credit side.
    const CString head = account.Mid(1, 5);
    double amount = 0;
    bool accountOnDebit = false;
    if (head == "40101") {
        const bool expense = std::atoi(account.Mid(6, 3)) >= 200;
        amount = expense ? debit - credit : credit - debit;
        accountOnDebit = !expense;
    } else if (head == "30405") {
        amount = credit - debit;
        accountOnDebit = true;
    } else if (std::atof(FormatNumber(debit, "", 2)) != 0) {
        amount = debit;
    } else {
        amount = credit;
        accountOnDebit = true;
    }
    CAnnualPosting posting;
    // The amount is rounded to two decimals before the test, so a remainder such as 0.004 gives no
    // posting.
    posting.amount = std::atof(FormatNumber(amount, "", 2));
    posting.post = posting.amount != 0;
    posting.accountOnDebit = accountOnDebit;
    return posting;
}

CString AnnualClosingQuery(const CString& sqlDate, int source, const CString& c1, const CString& c2,
                           const CString& c3, int branch)
{
    // Lists the distinct KBK, KOSGU and subaccount combinations of one source, synthetic and
    // analytic account on either side of the postings, and drops KOSGU '000'. The source and the
    // branch are formatted as numbers, and the account codes go through MakeSqlStr.
    const CString synthetic = MakeSqlStr(c1);
    const CString analytic = MakeSqlStr(c2);
    return FormatText(
        "select distinct kbk,col3,sb1,sb2,sb3 from ("
        "select distinct kbk_deb as kbk,deb3 as col3,deb_sb1 as sb1,deb_sb2 as sb2,deb_sb3 as sb3 "
        "from ledmark_provodki where d<=%s and deb0='%d' and deb1='%s' and deb2='%s'%s and fil_id=%d "
        "union "
        "select distinct kbk_kred as kbk,kred3 as col3,kred_sb1 as sb1,kred_sb2 as sb2,kred_sb3 as sb3 "
        "from ledmark_provodki where d<=%s and kred0='%d' and kred1='%s' and kred2='%s'%s and fil_id=%d"
        ") q where col3<>'000'",
        sqlDate, source, synthetic, analytic, KosguFilter(c3, "deb"), branch, sqlDate, source, synthetic, analytic,
        KosguFilter(c3, "kred"), branch);
}

// Mode 1 groups by the KOSGU it selects and keeps equal groups of both sides
// and of different KOSGU apart (union all) until the outer sum.
CString Closing10604Query(const CString& sqlDate, int branch)
{
    // Credit sums are negated, so the outer sum is the net balance of each group. A group with
    // debit 100 and credit 100 sums to 0, and having sum(s)<>0 drops it.
    return FormatText(
        "select kbk,col0,sb1,sb2,sb3,sum(s) as s from ("
        "select kbk_deb as kbk,deb0 as col0,deb3 as col3,deb_sb1 as sb1,deb_sb2 as sb2,deb_sb3 as sb3,sum(s) as s "
        "from ledmark_provodki where d<=%s and deb1='106' and deb2='04' and fil_id=%d "
        "group by kbk_deb,deb0,deb3,deb_sb1,deb_sb2,deb_sb3 "
        "union all "
        "select kbk_kred as kbk,kred0 as col0,kred3 as col3,kred_sb1 as sb1,kred_sb2 as sb2,kred_sb3 as sb3,"
        "-sum(s) as s from ledmark_provodki where d<=%s and kred1='106' and kred2='04' and fil_id=%d "
        "group by kbk_kred,kred0,kred3,kred_sb1,kred_sb2,kred_sb3"
        ") q group by kbk,col0,sb1,sb2,sb3 having sum(s)<>0 order by %s",
        sqlDate, branch, sqlDate, branch, (LPCTSTR)SqlNullsFirst("kbk,col0,sb1,sb2,sb3"));
}

// Mode 2 groups by every account column it selects, so the two directions
// between 304.04 and 304.05 stay apart.
CString Closing30404Query(const CString& sqlDate, int branch)
{
    // Takes only postings between 304.04 and 304.05, in either direction, and sums the count and
    // the amount for each full pair of debit and credit accounts.
    return FormatText(
        "select sum(kol) as kol,kbk_deb,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,deb_sb3,"
        "kbk_kred,kred0,kred1,kred2,kred3,kred_sb1,kred_sb2,kred_sb3,sum(s) as s from ledmark_provodki "
        "where d<=%s and ((deb1='304' and deb2='04' and kred1='304' and kred2='05') "
        "or (kred1='304' and kred2='04' and deb1='304' and deb2='05')) and fil_id=%d "
        "group by kbk_deb,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,deb_sb3,"
        "kbk_kred,kred0,kred1,kred2,kred3,kred_sb1,kred_sb2,kred_sb3 "
        "order by %s",
        sqlDate, branch,
        (LPCTSTR)SqlNullsFirst("deb0,deb1,deb2,deb3,kred0,kred1,kred2,kred3,kbk_deb,kbk_kred,deb_sb1,deb_sb2,deb_sb3,"
                               "kred_sb1,kred_sb2,kred_sb3"));
}

// Mode 3 orders the accounts by their kind in the chart (active, passive).
CString Closing500Query(const CString& sqlDate, int branch)
{
    // deb1>='500' compares texts, so it takes every synthetic from 500 up. The left join keeps
    // accounts that are missing from the chart, and those get a null akt.
    return FormatText(
        "select distinct spr_plan_sch.ap as akt,kbk,q.col0,q.col1,q.col2,q.col3,q.sb1,q.sb2,q.sb3 from ("
        "select distinct kbk_deb as kbk,deb0 as col0,deb1 as col1,deb2 as col2,deb3 as col3,"
        "deb_sb1 as sb1,deb_sb2 as sb2,deb_sb3 as sb3 from ledmark_provodki "
        "where d<=%s and deb1>='500' and fil_id=%d "
        "union "
        "select distinct kbk_kred as kbk,kred0 as col0,kred1 as col1,kred2 as col2,kred3 as col3,"
        "kred_sb1 as sb1,kred_sb2 as sb2,kred_sb3 as sb3 from ledmark_provodki "
        "where d<=%s and kred1>='500' and fil_id=%d"
        ") q left join spr_plan_sch on spr_plan_sch.col0=cast(q.col0 as integer) and q.col1=spr_plan_sch.col1 "
        "and q.col2=spr_plan_sch.col2 and q.col3=spr_plan_sch.col3 "
        "order by %s",
        sqlDate, branch, sqlDate, branch, (LPCTSTR)SqlNullsFirst("akt,kbk,q.col0,q.col1,q.col2,q.col3,q.sb1,q.sb2,q.sb3"));
}

CString ClosingBalancesQuery(const CString& sqlDate, const char* synthetic, int branch)
{
    // Lists the distinct KBK, source, analytic and subaccount combinations of one synthetic
    // account on either side, ordered by analytic first.
    return FormatText(
        "select distinct kbk,col0,col2,sb1,sb2,sb3 from ("
        "select distinct kbk_deb as kbk,deb0 as col0,deb2 as col2,deb_sb1 as sb1,deb_sb2 as sb2,deb_sb3 as sb3 "
        "from ledmark_provodki where d<=%s and deb1='%s' and fil_id=%d "
        "union "
        "select distinct kbk_kred as kbk,kred0 as col0,kred2 as col2,kred_sb1 as sb1,kred_sb2 as sb2,kred_sb3 as sb3 "
        "from ledmark_provodki where d<=%s and kred1='%s' and fil_id=%d"
        ") q order by %s",
        sqlDate, synthetic, branch, sqlDate, synthetic, branch, (LPCTSTR)SqlNullsFirst("col2,kbk,col0,sb1,sb2,sb3"));
}

CString Closing10604Kosgu(const CString& source, const CString& sb1)
{
    // A sb1 beginning "31" gives "271" and one beginning "34" gives "272". Any other sb1 asks
    // GL_GetTailFromEKR, using the source followed by "40101".
    if (sb1.Left(2) == "31")
        return "271";
    if (sb1.Left(2) == "34")
        return "272";
    return GL_GetTailFromEKR(source + "40101", sb1, 1);
}

} // namespace nledmark
