// The main book over a year of postings (BenchRegisterYear, 200,000 unless
// --rows says otherwise): the cash account 1 201 04 000, which has twenty
// correspondents, for the whole year, and every account at once, each against
// the two grouped aggregates it reads its figures from (the period's
// turnovers by account, KBK, month and correspondent, the balances before the
// period; for one account those of its synthetic account), which the
// configuration's grouped calls (GL_GetOborotGroups, GL_GetOstGroups) send,
// each read directly through plain unixODBC on one connection. Each book is
// built as the form builds it (BuildMainBook), its rows through the scripts.
// Side by side in one run; prints the times and the ratios (target <= 1.5).
//
//   build/bin/ledger_main_book_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N] [--rows R] [--buffer-pool S]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_main_book_bench".
#include "BenchProcess.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "LedgerAggregates.h"
#include "MainBookPage.h"
#include "RawOdbcRead.h"
#include "StatementCapture.h"
#include "ThreadClock.h"

#include <appcore.h>
#include <ndbcore.h>

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <clocale>
#include <cstdio>

namespace {

using namespace nledmark;

constexpr int kYear = 2024;

CMainBookRequest Request(bool allAccounts)
{
    CMainBookRequest request;
    request.from = COleDateTime(kYear, 1, 1, 0, 0, 0);
    request.to = COleDateTime(kYear, 12, 31, 0, 0, 0);
    request.account = "120104000";
    request.allAccounts = allAccounts;
    return request;
}

struct Measured {
    std::vector<double> book, raw;
    std::vector<double> bookCpu, rawCpu; // the thread's processor time over each
    int pages = 0;
    size_t aggregates = 0;
    std::vector<std::string> last; // the aggregates of the last round
};

// One round: the book built with the script calls it makes recorded, then
// the aggregates of those calls run directly. Over two million postings the
// pages these aggregates touch outgrow the server's buffer pool: the raw run
// right after the book finds them read, so the book, too, comes right after
// the same aggregates run raw (untimed).
bool Round(const CMainBookRequest& request, const std::string& connection, Measured& m)
{
    if (!m.last.empty() && RunRawOdbcReads(connection, m.last).seconds < 0)
        return false;
    std::vector<std::string> calls, grouped;
    appcore::GetScriptHooks().evaluating = [&](const std::string& call, const std::string&) { calls.push_back(call); };
    LimitPage book;
    {
        StatementCapture capture;
        const double processor = ThreadProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        book = BuildMainBook(request);
        m.book.push_back(SecondsSince(start));
        m.bookCpu.push_back(ThreadProcessorSeconds() - processor);
        for (const std::string& sql : capture.statements())
            if (sql.rfind("select deb0 as a0,deb1 as a1,deb2 as a2,", 0) == 0)
                grouped.push_back(sql);
    }
    appcore::GetScriptHooks().evaluating = nullptr;
    if (!book.complete) {
        std::fprintf(stderr, "the main book is not complete\n");
        return false;
    }
    m.pages = int(book.html.ToQString().count(QStringLiteral("<h3>Главная книга</h3>")));
    // Should a book go back to asking the scripts, it is measured against the
    // aggregates those calls ran.
    const std::vector<std::string> aggregates = grouped.empty() ? AggregatesOfCalls(calls) : grouped;
    m.aggregates = aggregates.size();
    const RawReadResult raw = RunRawOdbcReads(connection, aggregates);
    if (raw.seconds < 0) {
        std::fprintf(stderr, "plain ODBC read failed: %s\n", raw.error.c_str());
        return false;
    }
    m.raw.push_back(raw.seconds);
    m.rawCpu.push_back(raw.processor);
    m.last = aggregates;
    return true;
}

// Prints the times and gives whether the ratio holds its target.
bool Print(const char* what, const Measured& m)
{
    const double book = Median(m.book), raw = Median(m.raw);
    std::printf("  %-44s %8.3f s  (%d pages, %zu aggregates)  aggregates raw %8.3f s\n", what, book, m.pages,
                m.aggregates, raw);
    const bool held =
        PrintFigure(FormatText("main book, %s: book / raw", what).GetString(), raw > 0 ? book / raw : 0.0, 1.5);
    std::printf("  processor: book %.2f ms, its aggregates' reads %.2f ms\n", Median(m.bookCpu) * 1000,
                Median(m.rawCpu) * 1000);
    PrintRounds("the book / its aggregates", m.book, m.raw);
    return held;
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 5, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_main_book_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")))
        return 1;
    g_lYear = kYear;
    g_lTN = 1;
    SetDPV1(FormatText("01.01.%d", kYear));
    SetDPV2(FormatText("31.12.%d", kYear));
    if (!FillBenchRegisterYear(options.rows, kYear))
        return 1;
    const std::string connection = BenchConnectionString();
    Measured one, all;
    // A first round of each warms the server's pages and the scripts.
    for (int round = -1; round < options.rounds; ++round) {
        if (!Round(Request(false), connection, one) || !Round(Request(true), connection, all))
            return 1;
        if (round < 0)
            for (Measured* m : {&one, &all})
                m->book.clear(), m->raw.clear(), m->bookCpu.clear(), m->rawCpu.clear();
    }
    if (one.pages != 1 || all.pages < 20) {
        std::fprintf(stderr, "unexpected pages: %d of the cash account, %d of all accounts\n", one.pages, all.pages);
        return 1;
    }
    std::printf("main book over %ld postings of %d, median of %d rounds\n", options.rows, kYear, options.rounds);
    const bool oneHeld = Print("cash account 1 201 04 000 (20 correspondents)", one);
    const bool allHeld = Print("every account", all);
    return oneHeld && allHeld ? 0 : 2;
}
