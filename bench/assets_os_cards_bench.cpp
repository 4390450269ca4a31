// The asset list of the inventory cards of fixed assets: the assets posted to
// or from 101 up to the end of a year of 200,000 postings (50 cards of 5
// responsible persons among the postings of other accounts), read as the
// cards form reads it (OsCardItemsSql through ForEachRow, every column taken
// as the grid takes it), against the same union query read to the end on one
// plain unixODBC connection, side by side in one run. Prints both times and
// the ratio (target <= 1.5).
//
//   build/bin/assets_os_cards_bench [--dir D] [--port P] [--rounds N]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_os_cards_bench" with the schema of db/mysql.
#include "AssetCards.h"
#include "AssetsStockYear.h"
#include "BenchSupport.h"
#include "CardListBench.h"

#include <appcore.h>
#include <gridbase.h>
#include <ndbcore.h>

#include <QCoreApplication>
#include <cstdio>

namespace {

// A year of postings: of every ten four receipts of cards 1001-1050 of
// persons 1-5 on 101.36, one disposal of them, one depreciation on 104.36
// and four postings of other accounts.
std::string AssetYear()
{
    static const StockYearKind kinds[10] = {
        {"10136310", "30219730"}, {"10136310", "30219730"}, {"10136310", "30219730"}, {"10136310", "30219730"},
        {"40101172", "10136410"}, {"40101271", "10436410"}, {"10536340", "30234730"}, {"20104510", "20111610"},
        {"30211830", "20104610"}, {"40101272", "10536440"}};
    return StockYearInsert(
        {kinds,
         {"deb_sb1,deb_sb2,deb_sb3", "case when k<=4 then card end, case when k<=4 then tn end, case when k<=4 then 1 end"},
         {"kred_sb1,kred_sb2,kred_sb3",
          "case when k=5 or k=6 then card end, case when k=5 then tn end, case when k=5 then 1 end"},
         {"kol,s,prim,fil_id",
          "case when k<=5 then 1 end, 100 + (seq * 37) % 100000 / 100.0, 'Движение основных средств', 1"},
         "1 + (" + BenchWholeDiv("seq", "10") + ") % 5 as tn, 1001 + (" + BenchWholeDiv("seq", "50")
             + ") % 50 as card"});
}

bool FillAssetYear()
{
    CString cards = "insert into spr_osn_sr (id,name,code,fil_id,kol,sch,sch_iz,mol,prd) values ";
    for (int n = 1; n <= 50; ++n)
        cards += FormatText("%s(%d,'Основное средство %d','1013610%02d',1,1,'110136310','110436410',%d,1)",
                            n > 1 ? "," : "", 1000 + n, n, n, 1 + n % 5);
    return ExecuteSql("delete from ledmark_provodki") && ExecuteSql("delete from spr_osn_sr where id>1000")
           && ExecuteSql(cards) && ExecuteSql(AssetYear().c_str());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options = ParseBenchOptions(app.arguments(), 9, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_os_cards_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")))
        return 1;
    g_lYear = 2024;
    if (!FillAssetYear()) {
        std::fprintf(stderr, "the year of postings could not be written\n");
        return 1;
    }
    BenchSettle("ledmark_provodki");
    std::printf("%lld postings\n", ExecuteCount("select count(*) from ledmark_provodki"));
    nledmark::OsCardFilter filter;
    filter.periodEnd = "31.12.2024";
    const CString sql = nledmark::OsCardItemsSql(filter, CurrentDialect());
    const int result = CompareListReads(options, sql, {"sb", "imat", "code", "sch"}, "assets",
                                        "The inventory cards' asset list over a year of postings");
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return result;
}
