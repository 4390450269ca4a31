// The annual closing of the accounts over a year of 200,000 postings in two
// branches (the income and expense accounts 401.01 and 401.02 by source of
// financing, KOSGU and KBK): the closing run as the form starts it (its
// queries, a balance per row through the configuration's balance script, one
// manual operation per branch written in one transaction), against the
// statements the run sent, heard through the layer's listener and replayed
// through plain unixODBC on one connection in one transaction, each result
// read to the end (on PostgreSQL its reads sent once untimed on that
// connection first, as the run's session has long read the postings), side by
// side in one run. Prints the times and the ratio (target at most 2).
//
//   build/bin/ledger_closing_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_ledger_closing_bench".
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "COperByHandRecord.h"
#include "ClosingRun.h"
#include "RawOdbcInsert.h"
#include "StatementCapture.h"

#include <appcore.h>
#include <ledmark.h>
#include <ndbcore.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

namespace {

using namespace nledmark;

constexpr int kPostings = 200000;
const char* const kDate = "31.12.2024";

bool FillYear()
{
    const std::string even = "case when seq % 2 = 0 then ";
    const std::string lines =
        "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,kbk_deb,kred0,kred1,kred2,kred3,kbk_kred,s,prim,"
        "fil_id) select " + BenchWholeDiv("seq", "100") + " + 1, seq % 100 + 1, " + BenchDayOfYear(2024, "seq % 365")
        + ", seq % 4 + 1, " + even + "'201' else '401' end, " + even + "'11' else '02' end, " + even + "'510' else "
        + BenchPick("seq % 3 + 1", {"'211'", "'221'", "'226'"}) + " end, seq % 6 + 1, seq % 4 + 1, " + even
        + "'401' else '201' end, " + even + "'01' else '11' end, " + even
        + BenchPick("(" + BenchWholeDiv("seq", "2") + ") % 2 + 1", {"'130'", "'180'"})
        + " else '610' end, seq % 6 + 1, (seq % 1000) + 0.5, 'Проводка года', seq % 2 + 1 from "
        + BenchSeries(0, kPostings - 1);
    return ExecuteSql("delete from ledmark_oper_by_hand\ndelete from ledmark_provodki") && ExecuteSql(lines.c_str())
        && BenchSettle("ledmark_provodki");
}

const char* const kClearRun = "delete from ledmark_provodki where id in (select id from ledmark_oper_by_hand)\n"
                              "delete from ledmark_oper_by_hand";

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options = ParseBenchOptions(app.arguments(), 5, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_ledger_closing_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")))
        return 1;
    g_lYear = 2024;
    g_lTN = 1;
    ExecuteSql("delete from system_const where name='system_actual_date'");
    if (!FillYear()) {
        std::fprintf(stderr, "filling the year failed\n");
        return 1;
    }
    const std::string raw = BenchConnectionString();
    std::vector<double> layer, plain;
    long operations = 0, closing = 0;
    std::size_t statements = 0;
    for (int round = 0; round < options.rounds; ++round) {
        ExecuteSql(kClearRun);
        CClosingRun run(CLOSE_ANNUAL, kDate);
        std::vector<std::string> sent;
        BOOL written = FALSE;
        {
            StatementCapture capture;
            const auto start = std::chrono::steady_clock::now();
            run.ReadClosingList();
            written = run.Run(GL_NextNumber(COperByHandRecord::kTable, 0));
            layer.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            sent = capture.statements();
        }
        operations = (long)ExecuteCount("select count(*) from ledmark_oper_by_hand");
        closing = (long)ExecuteCount("select count(*) from ledmark_provodki where id in (select id from ledmark_oper_by_hand)");
        statements = sent.size();
        ExecuteSql(kClearRun);
        std::string error = "the run sent no statement";
        const double replayed = sent.empty() ? -1 : RunRawOdbcWarmedReplay(raw, sent, error);
        const long replayedOperations = (long)ExecuteCount("select count(*) from ledmark_oper_by_hand");
        ExecuteSql(kClearRun);
        if (!written || replayed < 0 || replayedOperations != operations) {
            std::fprintf(stderr, "the closing failed: %s (%ld operations replayed of %ld)\n", error.c_str(),
                         replayedOperations, operations);
            return 1;
        }
        plain.push_back(replayed);
    }
    const double closed = Median(layer), yardstick = Median(plain);
    std::printf("annual closing over %d postings in two branches, median of %d rounds\n", kPostings, options.rounds);
    std::printf("  the run: %ld operations, %ld closing postings:  %8.2f ms\n", operations, closing, closed * 1000);
    std::printf("  its %zu statements replayed raw (unixODBC):    %8.2f ms\n", statements, yardstick * 1000);
    PrintFigure("run / raw", closed / yardstick, 2);
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return closed / yardstick <= 2 ? 0 : 2;
}
