// The purchase book over a year of 20,000 entries: the page of the book
// through its script (the entries with their suppliers, the amounts by rate
// and the totals) against the same query read to the end through plain
// unixODBC, side by side in one run. Prints both times and the ratio
// (target <= 2).
//
//   build/bin/ledger_purchase_book_bench [--dir D] [--port P] [--rounds N] [--save-page FILE]
//
// Beside the wall times it prints the page's processor time (the thread's)
// and the page faults it took: a page of megabytes of text spends time in
// memory that no count of instructions shows.
//
// --save-page FILE writes the page's HTML into FILE (to compare pages made
// before and after a change, on either server).
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_purchase_bench" with the schema of db/mysql.
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "RawOdbcRead.h"
#include "ThreadClock.h"

#include <appcore.h>
#include <ndbcore.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

namespace {

// 20,000 entries of 2024 from the demo suppliers at the three rates.
std::string Entries()
{
    const std::string day = BenchDayOfYear(2024, "seq % 366");
    return "insert into ledmark_kniga_pokupok (iff,d,number,s,d_sf," + SqlReservedName("do").ToStdString()
           + ",d_uch,org,gtd,nos20,s20,nos10,s10,s0,icn,fil_id) select 1 + seq % 4, " + day + ", "
           + SqlAsText("seq + 1").ToStdString() + ", 120 + seq % 1000, " + day + ", null, " + day
           + ", 1 + seq % 4, '', case when seq % 3=0 then 100 + seq % 1000 end, "
             "case when seq % 3=0 then 20 end, case when seq % 3=1 then 100 + seq % 1000 end, "
             "case when seq % 3=1 then 10 end, case when seq % 3=2 then 120 + seq % 1000 end, 'Поставщик', "
             "1 + seq % 2 from " + BenchSeries(0, 19999);
}

const char* const kPage = "Ledger.purchase_book_page(\"01.01.2024\",\"31.12.2024\",\"\")";
const char* const kRowsOnly = "(function() local n = 0 for row in db.rows(Ledger.purchase_book_sql("
                              "\"'2024-01-01'\",\"'2024-12-31'\",\"\")) do n = n + 1 end return n end)()";
const char* const kQuery = "Ledger.purchase_book_sql(\"'2024-01-01'\",\"'2024-12-31'\",\"\")";

double Seconds(const std::function<bool()>& body, bool& ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = body() && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The calling thread's processor time and its page faults so far.
struct ThreadCost {
    double cpu = 0, faults = 0;

    static ThreadCost Now()
    {
        return {ThreadProcessorSeconds(), double(ThreadPageFaults())};
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options = ParseBenchOptions(app.arguments(), 9, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_purchase_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")))
        return 1;
    ExecuteSql("delete from ledmark_kniga_pokupok");
    ExecuteSql(Entries().c_str());
    BenchSettle("ledmark_kniga_pokupok");
    CString sql, page;
    if (!CHelpers::EXEC_GetFunctionValue(kQuery, sql, nullptr) || !CHelpers::EXEC_GetFunctionValue(kPage, page, nullptr))
        return 1;
    const std::string raw = BenchConnectionString();
    const RawReadResult check = RunRawOdbcRead(raw, sql.ToStdString());
    std::printf("%ld entries read; the page is %d characters\n", check.rows, page.GetLength());
    if (!options.savePage.isEmpty() && !SaveBenchPage(options.savePage, QByteArray::fromStdString(page.ToStdString())))
        return 1;
    if (check.rows != 20000)
        return 1;
    std::vector<double> script, plain, rows, cpu, faults;
    bool ok = true;
    for (int round = 0; round < options.rounds && ok; ++round) {
        const ThreadCost before = ThreadCost::Now();
        script.push_back(Seconds([] {
            CString text;
            return CHelpers::EXEC_GetFunctionValue(kPage, text, nullptr) != 0;
        }, ok));
        const ThreadCost after = ThreadCost::Now();
        cpu.push_back(after.cpu - before.cpu);
        faults.push_back(after.faults - before.faults);
        rows.push_back(Seconds([] {
            CString count;
            return CHelpers::EXEC_GetFunctionValue(kRowsOnly, count, nullptr) != 0;
        }, ok));
        plain.push_back(RunRawOdbcRead(raw, sql.ToStdString()).seconds);
        ok = ok && plain.back() >= 0;
    }
    if (!ok)
        return 1;
    const double a = Median(script), b = Median(plain);
    std::printf("purchase book of 20,000 entries, median of %d rounds\n", options.rounds);
    std::printf("  the page through the script:   %8.2f ms\n", a * 1000);
    std::printf("    its processor time:          %8.2f ms, %.0f page faults\n", Median(cpu) * 1000,
                Median(faults));
    std::printf("    its rows read by the script:  %8.2f ms\n", Median(rows) * 1000);
    std::printf("  its query read to the end:     %8.2f ms\n", b * 1000);
    PrintFigure("page / query", a / b, 2);
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return a / b <= 2 ? 0 : 2;
}
