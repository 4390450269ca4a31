/*
 * Builds and runs the SQL that fills ledmark_provodki with a year of stock movements and
 * spr_stovan_mat with the 50 items those movements name. StockYearPostings fixes the ten kinds'
 * accounts and the analytic, quantity and sum expressions, then hands them to StockYearInsert.
 * StockYearInsert splits each kind's account codes into the deb/kred columns as case expressions
 * on k, with the server-dependent pieces taken from BenchSupport. FillStockYear runs the four
 * statements in order.
 */
#include "AssetsStockYear.h"

#include "BenchSupport.h"

#include <ndbcore.h>

#include <vector>

namespace {

// One part (the synthetic account: from 0, 3 long) of each kind's account on
// one side, as the kind picks it: quoted, or null.
std::string Part(const StockYearKind (&kinds)[10], bool debit, int from, int length)
{
    std::vector<std::string> parts;
    for (const StockYearKind& kind : kinds) {
        const char* code = debit ? kind.debit : kind.credit;
        // Each kind gives one branch of the pick: a quoted slice of its code, or SQL null when it
        // has no such side. For example, "10536340" taken from 3 for 2 characters gives '36'.
        parts.push_back(code ? "'" + std::string(code).substr(from, length) + "'" : std::string("null"));
    }
    // Place 1 is the first kind, which matches k = 1 + seq % 10 in the insert's inner select.
    return BenchPick("k", parts);
}

} // namespace

std::string StockYearInsert(const StockYearRows& rows)
{
    bool everyCredit = true;
    std::vector<std::string> creditSource;
    for (const StockYearKind& kind : rows.kinds) {
        // Stays true only if every kind has a credit code; then kred0 is the plain constant '1'
        // instead of a ten-way case. All ten kinds in StockYearPostings have one.
        everyCredit = everyCredit && kind.credit;
        creditSource.push_back(kind.credit ? "'1'" : "null");
    }
    // Row seq 5 gets id 5 div 4 + 1 = 2 and npp 2, so each four consecutive rows share a document.
    // Its day is seq % 366 days after 1 January 2024 (0..365, a leap year). The inner select names
    // k and the derived columns so that the outer expressions can use them.
    return std::string("insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,") + rows.debit.names
           + ",kred0,kred1,kred2,kred3," + rows.credit.names + "," + rows.rest.names + ") select "
           + BenchWholeDiv("seq", "4") + " + 1, seq % 4 + 1, " + BenchDayOfYear(2024, "seq % 366") + ", '1', "
           + Part(rows.kinds, true, 0, 3) + ", " + Part(rows.kinds, true, 3, 2) + ", " + Part(rows.kinds, true, 5, 3)
           + ", " + rows.debit.values + ", " + (everyCredit ? std::string("'1'") : BenchPick("k", creditSource))
           + ", " + Part(rows.kinds, false, 0, 3) + ", " + Part(rows.kinds, false, 3, 2) + ", "
           + Part(rows.kinds, false, 5, 3) + ", " + rows.credit.values + ", " + rows.rest.values
           + " from (select seq, 1 + seq % 10 as k, " + rows.derived + " from " + BenchSeries(0, 199999) + ") q";
}

std::string StockYearPostings(int firstItem, int items)
{
    // Kinds 1-6, 7-9 and 10 line up with the k<=6 and k between 7 and 9 tests in the expressions
    // below.
    static const StockYearKind kinds[10] = {
        {"10536340", "30234730"}, {"10536340", "30234730"}, {"10536340", "30234730"}, {"10536340", "30234730"},
        {"10536340", "30234730"}, {"10536340", "30234730"}, {"40101272", "10536440"}, {"40101272", "10536440"},
        {"40101272", "10536440"}, {"20104510", "20111610"}};
    // For seq 120: tn = 1 + (120 div 10) % 5 = 3, and with firstItem 1001 and 50 items mat = 1001
    // + (120 div 50) % 50 = 1003. The %% becomes a literal % in the SQL.
    return StockYearInsert(
        {kinds,
         {"deb_sb1,deb_sb2", "case when k<=6 then mat end, case when k<=6 then tn end"},
         {"kred_sb1,kred_sb2", "case when k<=6 then '1' when k<=9 then mat end, case when k between 7 and 9 then tn end"},
         {"kol,s,prim,fil_id", "case when k<=9 then 1 + seq % 7 end, 10 + (seq * 37) % 10000 / 100.0, 'Движение запасов', 1"},
         SqlAsText(("1 + (" + BenchWholeDiv("seq", "10") + ") % 5").c_str()).ToStdString() + " as tn, "
             + SqlAsText(FormatText("%d + (%s) %% %d", firstItem, BenchWholeDiv("seq", "50").c_str(), items))
                   .ToStdString()
             + " as mat"});
}

bool FillStockYear()
{
    CString sql = "insert into spr_stovan_mat (id,name,ei,ekr,sch) values ";
    // Ids run 1001..1050; the comma goes in front of every row after the first.
    for (int n = 1; n <= 50; ++n)
        sql += FormatText("%s(%d,'Материал %d',1,340000,'110536000')", n > 1 ? "," : "", 1000 + n, n);
    // The chain stops at the first failure and leaves earlier statements applied. Deleting ids
    // above 1000 before the insert lets a second run add 1001..1050 again.
    return ExecuteSql("delete from ledmark_provodki") && ExecuteSql(StockYearPostings(1001, 50).c_str())
           && ExecuteSql("delete from spr_stovan_mat where id>1000") && ExecuteSql(sql);
}
