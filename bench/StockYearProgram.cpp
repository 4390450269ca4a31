/*
 * Opens the bench database and scripts and the ledger program for the year, clears the actual-date
 * constant and raises the document counter to at least 100000. It then fills the stock year,
 * settles and counts the postings, and answers nullptr on any failure.
 */
#include "StockYearProgram.h"

#include "AssetsStockYear.h"
#include "LedgerBenchProgram.h"

#include <appcore.h>
#include <ndbcore.h>

#include <cstdio>

CMDIFrameWnd* StartStockYearProgram(const BenchOptions& options, const QString& database, int year)
{
    if (!StartBenchDatabase(options, database) || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")))
        return nullptr;
    CMDIFrameWnd* frame = StartLedgerProgram(year);
    if (!frame)
        return nullptr;
    ExecuteSql("delete from system_const where name='system_actual_date'");
    ExecuteSql("update system_doc_counter set last_id=greatest(last_id,100000) where id=1");
    if (!FillStockYear())
        return nullptr;
    BenchSettle("ledmark_provodki");
    std::printf("%lld postings\n", ExecuteCount("select count(*) from ledmark_provodki"));
    return frame;
}
