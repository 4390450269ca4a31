// The cash book's insert sheet of a day with 300 cash lines (100 receipt
// orders of three lines) in a year of 200,000 postings: the whole page made
// (opening balances, lines with their documents and printed accounts,
// totals, signatures) against the lines query it sent read to the end through
// plain unixODBC on a reader of the round (RawOdbcRead.h), row by row as a
// plain program reads a result it shows, as every read's yardstick reads; the
// same query read a block at a time (as the program's layer reads it where
// the names come bounded, MariaDB) printed beside; and the three
// sheet counts against the statements they sent, heard through the layer's listener and read on one plain unixODBC
// connection (on PostgreSQL sent once untimed on it first: RawOdbcRead.h). Side by side in one run; prints the times and the
// ratios (targets <= 2 and <= 1.5).
//
//   build/bin/ledger_cash_book_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N] [--rows R]
//                                    [--save-page FILE]
//
// --save-page FILE writes the first round's page into FILE. Each round's
// times are printed as well.
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_cash_book_bench".
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "CashBookSheet.h"
#include "RawOdbcRead.h"
#include "StatementCapture.h"

#include <appcore.h>
#include <ndbcore.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>

namespace {

using namespace nledmark;

constexpr int kYear = 2025;
constexpr const char* kDay = "16.06.2025";
constexpr int kOrders = 100;

// The year's postings: one in ten on the cash account on either side on
// every day but the sheet's, the rest between the bank and the suppliers;
// then the day's 100 receipt orders, each of three lines on 201.04.
bool FillYear(int postings)
{
    // Which of ten: the cash account's side of the day's postings.
    const std::string tenth = "(" + BenchWholeDiv("seq", "365") + ") % 10";
    const std::string year =
        "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,kbk_deb,kred0,kred1,kred2,kred3,kbk_kred,"
        "s,prim,fil_id) select " + BenchWholeDiv("seq", "100") + " + 1, seq % 100 + 1, "
        + BenchDayOfYear(kYear, "seq % 365 + case when seq % 365 = 166 then 1 else 0 end")
        + ", 1 + seq % 4, case when " + tenth + " = 0 then '201' else '302' end, "
          "case when " + tenth + " = 0 then '04' else '11' end, case when " + tenth + " = 0 then '510' else '730' end, "
          "1 + seq % 6, 1 + (seq + 1) % 4, '201', case when " + tenth + " = 5 then '04' else '11' end, '610', "
          "1 + seq % 6, (seq % 10000) + 0.25, concat('Операция № ', seq), 1 + seq % 2 from "
        + BenchSeries(0, postings - 3 * kOrders - 1);
    const std::string orders = "insert into ledmark_pko (id,number,d,sch0,fio,s,fil_id) select 900001 + seq, seq + 1, '"
                               + std::to_string(kYear) + "-06-16', '220104510', concat('Плательщик ', seq), 300, "
                               "1 + seq % 2 from " + BenchSeries(0, kOrders - 1);
    const std::string lines =
        "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,kbk_deb,kred0,kred1,kred2,kred3,kbk_kred,"
        "s,prim,fil_id) select 900001 + " + BenchWholeDiv("seq", "3") + ", seq % 3 + 1, '" + std::to_string(kYear)
        + "-06-16', '2', '201', '04', '510', 3, "
          "'2', case seq % 3 when 0 then '205' when 1 then '401' else '208' end, "
          "case seq % 3 when 0 then '31' when 1 then '01' else '26' end, "
          "case seq % 3 when 0 then '660' when 1 then '130' else '660' end, 4, 100, 'Прием наличных', "
          "1 + (" + BenchWholeDiv("seq", "3") + ") % 2 from " + BenchSeries(0, 3 * kOrders - 1);
    return ExecuteSql("delete from ledmark_provodki") && ExecuteSql("delete from ledmark_pko")
           && ExecuteSql(year.c_str()) && ExecuteSql(orders.c_str()) && ExecuteSql(lines.c_str())
           && BenchSettle("ledmark_provodki") && BenchSettle("ledmark_pko");
}

template <class F>
double Seconds(F run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qt(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 9, BenchServers::Both);
    const qsizetype rowsAt = qt.arguments().indexOf(QStringLiteral("--rows"));
    const int rows = rowsAt < 0 ? 200000 : std::max(10000, qt.arguments().value(rowsAt + 1).toInt());
    if (!StartBenchDatabase(options, QStringLiteral("vornal_cash_book_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")) || !FillYear(rows))
        return 1;
    g_lYear = kYear;
    CCashBookSheet sheet;
    sheet.date = qwDMG(kDay, 1);
    sheet.number = 1;
    const std::string linesSql = CashBookLinesSql(sheet.date, sheet.filter).ToStdString();
    const std::string connection = BenchConnectionString();
    // The figure's yardstick reads row by row, as the other reads' yardsticks
    // do; the layer reads the lines a block at a time where their names come
    // of a bounded width (CashBookLinesSql, MariaDB/MySQL), so that way is
    // timed beside it: what the page would be held to against the quickest
    // plain read.

    std::vector<double> pages, reads, otherReads, counts, rawCounts;
    std::vector<double> readProcessors, otherProcessors;  // the yardstick's own processor time
    std::vector<std::string> sent;  // the counts' statements, as heard
    std::size_t countStatements = 0;
    for (int round = 0; round < options.rounds; ++round) {
        CCashBookPage page;
        CCashBookCounts counted;
        // The lines query's yardstick reads on a reader of the round (RawOdbcRead.h says
        // why): made and the query sent untimed before the page, timed right after
        // it; the other way of reading, for information, on a reader of its own
        // after that (so its wall clock comes after a read of the same rows: its
        // processor time is what tells the two ways apart).
        RawOdbcReader lines(connection), other(connection);
        if (!lines.connected() || !lines.readUntimed({linesSql}) || !other.connected()
            || !other.readUntimed({linesSql})) {
            std::fprintf(stderr, "the lines query's readers failed: %s%s\n", lines.error().c_str(),
                         other.error().c_str());
            return 1;
        }
        std::vector<std::string> pageSent;
        {
            StatementCapture capture;
            pages.push_back(Seconds([&] { page = BuildCashBookPage(sheet); }));
            pageSent = capture.statements();
        }
        // The yardstick reads what the page sent.
        if (std::find(pageSent.begin(), pageSent.end(), linesSql) == pageSent.end()) {
            std::fprintf(stderr, "the page did not send the lines query its yardstick reads\n");
            return 1;
        }
        const RawReadResult raw = lines.read(linesSql);
        const RawReadResult otherWay = other.readsInBlocks({linesSql});
        if (!page.complete || raw.seconds < 0 || raw.rows != 3 * kOrders || otherWay.seconds < 0
            || otherWay.rows != 3 * kOrders) {
            std::fprintf(stderr, "the page %s, plain ODBC read %ld and %ld lines %s%s\n",
                         page.complete ? "was made" : "is not complete", raw.rows, otherWay.rows, raw.error.c_str(),
                         otherWay.error.c_str());
            return 1;
        }
        reads.push_back(raw.seconds);
        otherReads.push_back(otherWay.seconds);
        readProcessors.push_back(raw.processor);
        otherProcessors.push_back(otherWay.processor);
        // The counts and their statements raw take turns at going first, so
        // that what the server still does after the reads before them (and its
        // own background work) does not fall on the same side every round.
        const auto countOnPage = [&] {
            StatementCapture capture;
            counts.push_back(Seconds([&] { counted = CountCashSheets(sheet.date, sheet.filter); }));
            return capture.statements();
        };
        const auto countRaw = [&] {
            const RawReadResult plain = sent.empty() ? RawReadResult{-1, 0, "the counts sent no statement"}
                                                     : RunRawOdbcReads(connection, sent);
            if (plain.seconds < 0 || plain.rows != long(sent.size())) {
                std::fprintf(stderr, "the counts' statements read raw failed (%ld rows of %zu): %s\n", plain.rows,
                             sent.size(), plain.error.c_str());
                return false;
            }
            rawCounts.push_back(plain.seconds);
            return true;
        };
        if (round % 2 == 0 || sent.empty()) {
            sent = countOnPage();
            if (!countRaw())
                return 1;
        } else {
            if (!countRaw())
                return 1;
            if (countOnPage() != sent) {
                std::fprintf(stderr, "the counts sent other statements than in the round before\n");
                return 1;
            }
        }
        countStatements = sent.size();
        if (!options.savePage.isEmpty() && round == 0 && !SaveBenchPage(options.savePage, page.html.ToQString().toUtf8()))
            return 1;
        std::printf("  round %d: page %.1f / lines %.1f ms (in blocks %.1f ms), counts %.1f / raw %.1f ms (%s first)\n",
                    round + 1, pages.back() * 1000, reads.back() * 1000, otherReads.back() * 1000, counts.back() * 1000, rawCounts.back() * 1000,
                    round % 2 == 0 ? "the page's" : "raw");
        if (counted.sheet != 167 || counted.year != 365) {
            std::fprintf(stderr, "sheet %ld of %ld days\n", counted.sheet, counted.year);
            return 1;
        }
    }
    const double page = Median(pages), read = Median(reads), count = Median(counts), rawCount = Median(rawCounts);
    std::printf("cash book sheet of a day with %d cash lines over %d postings of a year, median of %d rounds\n",
                3 * kOrders, rows, options.rounds);
    std::printf("  sheet page made:                         %8.1f ms\n", page * 1000);
    std::printf("  plain ODBC, its lines query to the end:  %8.1f ms (row by row)\n", read * 1000);
    std::printf("  the same read, in blocks:                %8.1f ms\n",
                Median(otherReads) * 1000);
    std::printf("  the reads' own processor time:           %8.2f ms (in blocks %.2f ms)\n", Median(readProcessors) * 1000,
                Median(otherProcessors) * 1000);
    PrintFigure("page / query", page / read, 2);
    std::printf("  sheet counts (number, month, year):      %8.1f ms\n", count * 1000);
    std::printf("  plain ODBC, the %zu statements they sent: %8.1f ms\n", countStatements, rawCount * 1000);
    PrintFigure("counts / raw counts", count / rawCount, 1.5);
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return page / read <= 2 && count / rawCount <= 1.5 ? 0 : 2;
}
