// Opening the postings journal over a year of postings: the journal form
// opened by its document name as the menu does, its first refresh run, and
// its first screen drawn (the last records on the last rows); then the time
// until its scroll bar has the count, and the first screen again with a debit
// filter of an account that has 1 % of the postings. Beside them, in the same
// run, the same queries of the configuration's journal script read to the end
// through plain unixODBC (SQLGetData row by row, and columns bound and fetched
// in blocks). Prints the times and the ratios (target: the first screen at
// most 0.1 of the block read; the filtered one's ratio is shown beside it,
// its target being the growth below). The statements the filtered
// first screen itself sends (its count, which comes later on a connection of
// its own, left out) are read raw too: what the screen cannot go below.
//
//   build/bin/ledger_journal_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N] [--rows R]
//
// With --rows above 200,000 (2,000,000 for a year of a large institution) the
// journal is measured over 200,000 postings and then over R, and the ratios of
// the two first screens, with and without the filter, are printed (target at
// most 1.5), and the time the scroll bar's count takes after the first screen
// over R (target at most one second); the plain reads are run at 200,000 only. Over 2,000,000 postings the server needs a larger
// buffer pool: pass --buffer-pool 2G on a server of its own (--dir): the
// postings take 1.07 GB with their indexes.
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_ledger_journal_bench": manual operations
// of 100 postings each.
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "CLedmark.h"
#include "CProvodkiView.h"
#include "JournalRules.h"
#include "LedgerBenchProgram.h"
#include "RawOdbcRead.h"
#include "RowsheetView.h"
#include "StatementCapture.h"
#include "ThreadClock.h"

#include <appcore.h>
#include <ledmark.h>
#include <ndbcore.h>

#include <QApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <functional>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VORNAL_CALLGRIND
#endif

namespace {

using namespace nledmark;

constexpr int kYear = 2025;
constexpr int kLinesPerOperation = 100;

// Under callgrind, the instructions of a scope alone, dumped as one part
// named `what` (nothing when not under callgrind or without its header).
struct CountedUnderCallgrind {
    explicit CountedUnderCallgrind(const char* what) : m_what(what)
    {
#ifdef VORNAL_CALLGRIND
        CALLGRIND_START_INSTRUMENTATION;
#endif
    }
    ~CountedUnderCallgrind()
    {
#ifdef VORNAL_CALLGRIND
        CALLGRIND_DUMP_STATS_AT(m_what);
        CALLGRIND_STOP_INSTRUMENTATION;
#endif
    }
    const char* m_what;
};

double Seconds(const std::function<bool()>& work, bool& ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = work() && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The account of 1 % of the postings (the others are debited to 230211000).
const char* const kRareDebit = "220611000";

// The operations are numbered above the demo documents' ids: the journal joins
// each kind's table to the postings by id, so a demo cash order or assignment
// with the id of a bench operation would show its postings twice.
constexpr int kFirstId = 1000000;

bool FillYear(int postings)
{
    const int operations = (postings + kLinesPerOperation - 1) / kLinesPerOperation;
    const std::string day = BenchDayOfYear(kYear, "seq % 365");
    const std::string headers = "insert into ledmark_oper_by_hand (id,d,number,s,prim,fil_id,m0,d0) select seq + "
                                + std::to_string(kFirstId) + ", " + day + ", seq, 0, 'Справка', 1, 1, " + day
                                + " from " + BenchSeries(1, operations);
    const std::string operation = BenchWholeDiv("seq-1", std::to_string(kLinesPerOperation)) + " + 1";
    const std::string lines =
        "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,kbk_deb,kred0,kred1,kred2,"
        "kred3,kbk_kred,kol,s,prim,fil_id) select " + operation + " + " + std::to_string(kFirstId) + ", (seq-1) % "
        + std::to_string(kLinesPerOperation) + " + 1, " + BenchDayOfYear(kYear, "(" + operation + ") % 365")
        + ", '2', case when seq % 100 = 0 then '206' else '302' end, '11','000', seq % 97, 17, "
          "'2','201','11','000', 17, case when seq % 50 = 0 then -1 else 1 end, (seq % 10000) + 0.25, "
          "concat('Оплата по договору № ', seq, ' поставщику «Ромашка»'), 1 from " + BenchSeries(1, postings);
    // Settled as every bench's fill is: unsettled, PostgreSQL planned the first
    // screen over 2,000,000 postings from the 200,000 before them (7 s, where the
    // settled table answers in a millisecond), until autovacuum came to them in
    // the middle of the rounds.
    return ExecuteSql("delete from ledmark_oper_by_hand\ndelete from ledmark_provodki") && ExecuteSql(headers.c_str())
           && ExecuteSql(lines.c_str()) && BenchSettle("ledmark_oper_by_hand, ledmark_provodki");
}

// After the fill the server writes its pages out in the background for
// minutes (over 2,000,000 postings a gigabyte, with the 200,000 before them
// removed), and a screen measured meanwhile shares the disk and the
// processors with that writing: the rounds wait until MariaDB has written the
// fill (its buffer pool's changed pages, asked to be written at once, down to
// a few hundred), at most five minutes. PostgreSQL's fill ends with its vacuum
// (BenchSettle, in FillYear).
void AwaitFillWritten(bool postgres)
{
    if (postgres)
        return;
    const long long kept = ExecuteCount("select @@global.innodb_max_dirty_pages_pct as cnt");
    ExecuteSql("set global innodb_max_dirty_pages_pct=0");
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (ExecuteCount("select variable_value as cnt from information_schema.global_status "
                        "where variable_name='INNODB_BUFFER_POOL_PAGES_DIRTY'") > 500
           && std::chrono::steady_clock::now() < until)
        QThread::msleep(200);
    ExecuteSql(FormatText("set global innodb_max_dirty_pages_pct=%lld", kept > 0 ? kept : 90));
    // A server reused from an earlier run keeps the buffer pool it started with.
    const long long pool = ExecuteCount("select @@global.innodb_buffer_pool_size as cnt") >> 20;
    const long long table = ExecuteCount("select data_length+index_length as cnt from information_schema.tables "
                                         "where table_schema=database() and table_name='ledmark_provodki'") >> 20;
    if (table > pool * 9 / 10)
        std::printf("  (the buffer pool, %lld MB, does not hold the postings with their indexes, %lld MB: "
                    "the screens read the disk)\n", pool, table);
}

// Opens the journal and lets its first refresh run and draw the screen; null
// when it failed.
CProvodkiView* OpenJournal(CMDIFrameWnd* frame)
{
    if (CHelpers::FN_OpenDocument0("ProvodkiView", 0, nullptr) != 1)
        return nullptr;
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    CMDIChildWnd* child = frame->MDIGetActive();
    auto* view = child ? dynamic_cast<CProvodkiView*>(child->GetActiveView()) : nullptr;
    if (view)
        view->m_grid.View()->viewport()->repaint();
    return view;
}

// Lets the events run until the grid shows `records` records (its count).
bool AwaitCount(CProvodkiView* view, long records)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (view->m_grid.View()->model()->rowCount() != records) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The debit filter's list takes the account and the form reloads as when the
// list closes; the screen is drawn. Run under callgrind with
// --instr-atstart=no, the screen alone is counted, one dump a screen.
void FilterByDebit(CProvodkiView* view, const char* account)
{
    CountedUnderCallgrind counted("filtered screen");
    view->m_comboDeb.ResetContent();
    view->m_comboDeb.AddString("");
    view->m_comboDeb.SetCurSel(view->m_comboDeb.AddString(account));
    view->SetSql(0);
    view->m_grid.View()->viewport()->repaint();
}

long Records(const char* where)
{
    return (long)ExecuteCount(FormatText("select count(*) as cnt from ledmark_provodki %s", where));
}

struct Rounds {
    std::vector<double> screen, counted, filtered, filteredCounted;
    std::vector<double> filteredCpu; // the form's thread's processor time of the filtered screen (not the first round's)
    std::vector<std::string> filterStatements; // what the filtered screen sent, heard in the first round
};

// The statements of a screen, without the scroll bar's count and the
// question of its connection's number (to stop it).
std::vector<std::string> ScreenStatements(const std::vector<std::string>& sent)
{
    std::vector<std::string> screen;
    for (const std::string& sql : DistinctStatements(sent))
        if (sql.rfind("select count(", 0) != 0 && sql != "select connection_id()" && sql != "select pg_backend_pid()")
            screen.push_back(sql);
    return screen;
}

bool MeasureJournal(Rounds& r, CMDIFrameWnd* frame, long rows, long rare)
{
    bool ok = true;
    CProvodkiView* view = nullptr;
    const auto start = std::chrono::steady_clock::now();
    r.screen.push_back(Seconds([&] { return (view = OpenJournal(frame)) != nullptr; }, ok));
    ok = ok && AwaitCount(view, rows);
    r.counted.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (ok) {
        const auto filterStart = std::chrono::steady_clock::now();
        r.filtered.push_back(Seconds(
            [&] {
                if (!r.filterStatements.empty()) {
                    const double cpu = ThreadProcessorSeconds();
                    FilterByDebit(view, kRareDebit);
                    r.filteredCpu.push_back(ThreadProcessorSeconds() - cpu);
                    return true;
                }
                StatementCapture capture;
                FilterByDebit(view, kRareDebit);
                r.filterStatements = ScreenStatements(capture.statements());
                return !r.filterStatements.empty();
            },
            ok));
        ok = AwaitCount(view, rare);
        r.filteredCounted.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - filterStart).count());
    }
    if (!ok)
        std::fprintf(stderr, "the journal did not show %ld records (%ld with the filter)\n", rows, rare);
    AfxGetApp()->CloseAllDocuments(TRUE);
    QApplication::processEvents();
    return ok;
}

struct Yardsticks {
    std::vector<double> plain, block, firstRow, filteredBlock, filteredScreen;
};

bool MeasureYardsticks(Yardsticks& y, long rows, const std::string& connection, const std::string& sql,
                       const std::string& filteredSql, const std::vector<std::string>& filteredScreenSql)
{
    const RawReadResult raw = RunRawOdbcRead(connection, sql);
    const RawReadResult bound = RunRawOdbcBlockRead(connection, sql);
    const RawReadResult one = RunRawOdbcFirstRow(connection, sql);
    const RawReadResult filtered = RunRawOdbcBlockRead(connection, filteredSql);
    const RawReadResult screen = RunRawOdbcReads(connection, filteredScreenSql);
    if (raw.seconds < 0 || bound.seconds < 0 || one.seconds < 0 || filtered.seconds < 0 || screen.seconds < 0
        || raw.rows != rows) {
        std::fprintf(stderr, "plain ODBC failed: %s%s%s%s%s\n", raw.error.c_str(), bound.error.c_str(),
                     one.error.c_str(), filtered.error.c_str(), screen.error.c_str());
        return false;
    }
    y.filteredScreen.push_back(screen.seconds);
    y.plain.push_back(raw.seconds);
    y.block.push_back(bound.seconds);
    y.firstRow.push_back(one.seconds);
    y.filteredBlock.push_back(filtered.seconds);
    return true;
}

CString JournalSql(const CJournalFilter& filter)
{
    return GL_SqlProvodki(ChangeDateUS0(GetDPV1(), 0), ChangeDateUS0(GetDPV2(), 0),
                          JournalWhere(filter, JournalDebit(), JournalCredit()), 1);
}

double Ms(const std::vector<double>& v)
{
    return Median(v) * 1000;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 5, BenchServers::Both);
    const qsizetype rowsAt = qt.arguments().indexOf(QStringLiteral("--rows"));
    const int largest = rowsAt < 0 ? 200000 : std::max(1000, qt.arguments().value(rowsAt + 1).toInt());
    std::vector<int> sizes{std::min(largest, 200000)};
    if (largest > sizes.front())
        sizes.push_back(largest);
    const QString database = QStringLiteral("vornal_ledger_journal_bench");
    if (!StartBenchDatabase(options, database)
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")))
        return 1;
    CMDIFrameWnd* frame = StartLedgerProgram(kYear);
    if (!frame)
        return 1;
    const std::string connection = BenchConnectionString();
    CJournalFilter rareFilter;
    rareFilter.debit = kRareDebit;

    std::vector<double> firstScreens, filteredScreens, filteredCpu;
    double count = 0;
    bool met = true;
    for (int rows : sizes) {
        if (!FillYear(rows))
            return 1;
        AwaitFillWritten(options.postgres);
        const long rare = Records("where deb1='206'");
        Rounds r;
        Yardsticks y;
        const bool yardsticks = rows == sizes.front();
        for (int round = 0; round < options.rounds; ++round)
            if (!MeasureJournal(r, frame, rows, rare)
                || (yardsticks && !MeasureYardsticks(y, rows, connection, JournalSql(CJournalFilter()).ToStdString(),
                                                     JournalSql(rareFilter).ToStdString(), r.filterStatements)))
                return 1;
        firstScreens.push_back(Median(r.screen));
        filteredScreens.push_back(Median(r.filtered));
        filteredCpu.push_back(Median(r.filteredCpu));
        count = Median(r.counted) - Median(r.screen);
        std::printf("postings journal over %d postings of a year, median of %d rounds\n", rows, options.rounds);
        std::printf("  journal opened, first screen shown:             %8.1f ms\n", Ms(r.screen));
        std::printf("  ... and its scroll bar counted:                 %8.1f ms\n", Ms(r.counted));
        std::printf("  debit filter of %ld postings, first screen:   %8.1f ms\n", rare, Ms(r.filtered));
        std::printf("  ... and its scroll bar counted:                 %8.1f ms\n", Ms(r.filteredCounted));
        std::printf("  ... its first screen's processor time (form):   %8.1f ms\n", Ms(r.filteredCpu));
        if (!yardsticks)
            continue;
        const double ratio = Median(r.screen) / Median(y.block);
        const double filtered = Median(r.filtered) / Median(y.filteredBlock);
        std::printf("  plain ODBC, read to the end (SQLGetData):      %8.1f ms\n", Ms(y.plain));
        std::printf("  plain ODBC, read to the end (bound, blocks):   %8.1f ms\n", Ms(y.block));
        std::printf("  plain ODBC, the query to its first row:        %8.1f ms\n", Ms(y.firstRow));
        std::printf("  plain ODBC, the filtered query (bound, blocks):%8.1f ms\n", Ms(y.filteredBlock));
        std::printf("  plain ODBC, the filtered screen's %zu statements:%7.1f ms\n", r.filterStatements.size(),
                    Ms(y.filteredScreen));
        std::printf("  ratio first screen / full read:                %8.3f\n", Median(r.screen) / Median(y.plain));
        std::printf("  ratio the filtered screen's statements alone / filtered block read: %.3f\n",
                    Median(y.filteredScreen) / Median(y.filteredBlock));
        met = PrintFigure("first screen / block read", ratio, 0.1) && met;
        // The filtered screen is held to its time over 200,000 postings (below);
        // against its block read it is bound by the window's making and painting.
        std::printf("  ratio filtered screen / filtered block read:   %8.3f\n", filtered);
    }
    if (firstScreens.size() == 2) {
        met = PrintFigure(FormatText("first screen over %d / over %d postings", sizes[1], sizes[0]),
                          firstScreens[1] / firstScreens[0], 1.5) && met;
        met = PrintFigure(FormatText("filtered first screen over %d / over %d postings", sizes[1], sizes[0]),
                          filteredScreens[1] / filteredScreens[0], 1.5) && met;
        // What the form's thread itself spends: the growth above that this does
        // not share is the server's or the machine's.
        std::printf("  the filtered first screen's processor time over %d / over %d postings: %.2f\n", sizes[1],
                    sizes[0], filteredCpu[0] > 0 ? filteredCpu[1] / filteredCpu[0] : 0.0);
        // The count comes after the first screen, on a connection of its own.
        met = PrintFigure(FormatText("scroll bar counted after the first screen over %d postings, s", sizes[1]),
                          count, 1) && met;
    }
    frame->DestroyWindow();
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return met ? 0 : 2;
}
