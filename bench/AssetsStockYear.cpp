#include "AssetsStockYear.h"

#include "BenchSupport.h"

#include <ndbcore.h>

std::string StockYearPostings(int firstItem, int items)
{
    return "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,kred0,kred1,kred2,kred3,"
           "kred_sb1,kred_sb2,kol,s,prim,fil_id) select " + BenchWholeDiv("seq", "4") + " + 1, seq % 4 + 1, "
           + BenchDayOfYear(2024, "seq % 366") + ", '1', "
           + BenchPick("k", {"'105'", "'105'", "'105'", "'105'", "'105'", "'105'", "'401'", "'401'", "'401'", "'201'"}) + ", "
           + BenchPick("k", {"'36'", "'36'", "'36'", "'36'", "'36'", "'36'", "'01'", "'01'", "'01'", "'34'"}) + ", "
           + BenchPick("k", {"'340'", "'340'", "'340'", "'340'", "'340'", "'340'", "'272'", "'272'", "'272'", "'510'"})
           + ", case when k<=6 then mat end, case when k<=6 then tn end, '1', "
           + BenchPick("k", {"'302'", "'302'", "'302'", "'302'", "'302'", "'302'", "'105'", "'105'", "'105'", "'201'"}) + ", "
           + BenchPick("k", {"'34'", "'34'", "'34'", "'34'", "'34'", "'34'", "'36'", "'36'", "'36'", "'11'"}) + ", "
           + BenchPick("k", {"'730'", "'730'", "'730'", "'730'", "'730'", "'730'", "'440'", "'440'", "'440'", "'610'"})
           + ", case when k<=6 then '1' when k<=9 then mat end, case when k between 7 and 9 then tn end, "
             "case when k<=9 then 1 + seq % 7 end, 10 + (seq * 37) % 10000 / 100.0, 'Движение запасов', 1 "
             "from (select seq, 1 + seq % 10 as k, " + SqlAsText(("1 + (" + BenchWholeDiv("seq", "10") + ") % 5").c_str()).ToStdString()
           + " as tn, "
           + SqlAsText(FormatText("%d + (%s) %% %d", firstItem, BenchWholeDiv("seq", "50").c_str(), items)).ToStdString()
           + " as mat from " + BenchSeries(0, 199999) + ") q";
}

bool FillStockYear()
{
    CString sql = "insert into spr_stovan_mat (id,name,ei,ekr,sch) values ";
    for (int n = 1; n <= 50; ++n)
        sql += FormatText("%s(%d,'Материал %d',1,340000,'110536000')", n > 1 ? "," : "", 1000 + n, n);
    return ExecuteSql("delete from ledmark_provodki") && ExecuteSql(StockYearPostings(1001, 50).c_str())
           && ExecuteSql("delete from spr_stovan_mat where id>1000") && ExecuteSql(sql);
}
