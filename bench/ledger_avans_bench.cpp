// The advance report over a year of 500,000 postings, side by side in one run:
//
// 1. The person refresh (the person's latest earlier report and previous
//    advance: the person's number looked up, one query of the report's number
//    and date and the balance on 208 through the balance script) against the
//    statements it sent, heard through the layer's listener and read to the
//    end through plain unixODBC (target <= 1.5).
// 2. Saving a report of 50 lines with their pairs through 501.03 and 502.01
//    through its form (the form's own save: the header's checks, what the
//    tests of all lines' postings read read at once, each line's postings
//    settled and tested by the posting script, then the header and the 100
//    postings as one transaction) against its own statements, captured and replayed raw on one plain
//    connection (target <= 1.5), with the number of statements a save of 10
//    lines and of 100 lines sends (they must not grow with the lines); and,
//    for information, against the same header and 100 posting inserts through
//    plain unixODBC in one transaction; beside each save and its replay their
//    processor time, waits and what the server heard (RoundCost.h).
//
//   build/bin/ledger_avans_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_avans_bench" with the schema of db/mysql.
#include "BenchProcess.h"
#include "AvansLookups.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "CAvansOtchView.h"
#include "LedgerBenchProgram.h"
#include "PostingBench.h"
#include "RawOdbcInsert.h"
#include "RawOdbcRead.h"
#include "SaveYardsticks.h"
#include "StatementCapture.h"
#include "ledmark.h"

#include <appcore.h>
#include <gridbase.h>
#include <ndbcore.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>

namespace {

using namespace nledmark;

const char* const kDate = "15.12.2024";
const char* const kAccount = "120812660";

// 2,000 reports of employees 1-5 through the year.
std::string Reports()
{
    return "insert into ledmark_avans_otch (id,number,d,tn,sch,s,fil_id) select 0, " + SqlAsText("seq + 1").ToStdString()
           + ", " + BenchDayOfYear(2024, "seq % 366") + ", 1 + seq % 5, '120812660', 100, 1 from " + BenchSeries(0, 1999);
}

// The 14 cells of line n: a supplier's bill paid by the person, with its contract.
void LineCells(int n, CString* cells)
{
    const char* fixed[] = {"01.03.2024", "02.03.2024", "", "", "", "", "226000", "130226830", "1", "226000", "2",
                           "", "", ""};
    for (int col = 0; col < AV_COLUMNS; ++col)
        cells[col] = fixed[col];
    cells[AV_DOC].Format("%d", n + 1);
    cells[AV_NOTE].Format("Оплата по счету %d", n + 1);
    cells[AV_CLAIMED].Format("%d.%02d", 100 + n, n % 100);
    cells[AV_ACCEPTED] = cells[AV_CLAIMED];
}

// A new report of employee 1 of `lines` lines in a form of its own, with the
// pair through 501.03, filled and painted, as it is on the screen before the
// user asks to save; null when it did not open.
CAvansOtchView* FilledReport(CMDIFrameWnd* frame, int lines)
{
    auto* view = dynamic_cast<CAvansOtchView*>(OpenLedgerForm(frame, "Аванс.отчет"));
    if (!view)
        return nullptr;
    view->m_dateCtrl.SetTime(COleDateTime(2024, 3, 15, 0, 0, 0));
    view->SetDlgItemText(IDC_AV_ACCOUNT, kAccount);
    view->SetDlgItemText(IDC_SET_TN, "1");
    view->SetDlgItemText(IDC_AV_PRD, "1");
    view->SetDlgItemText(IDC_AV_ICN, "Хозяйственные нужды");
    view->SetDlgItemText(IDC_AV_SUM, "5000");
    view->CheckDlgButton(IDC_AV_B501, BST_CHECKED);
    view->m_grid.SetNRows(std::max<long>(lines, view->m_grid.GetNRows()));
    for (int n = 0; n < lines; ++n) {
        CString cells[AV_COLUMNS];
        LineCells(n, cells);
        for (int col = 0; col < AV_COLUMNS; ++col)
            view->m_grid.SetCellValue(col, n, cells[col]);
    }
    SettleScreen(view->m_grid);
    return view;
}

const char* const kClear = "delete from ledmark_provodki where id in (select id from ledmark_avans_otch where id>0)\n"
                           "delete from ledmark_avans_otch where id>0";

// The statements a save of `lines` lines sends; none when it failed.
std::vector<std::string> SentBySave(CMDIFrameWnd* frame, int lines)
{
    ExecuteSql(kClear);
    return SentByFormSave([&] { return FilledReport(frame, lines); }, TimedFormWriteClosing<CAvansOtchView>);
}

// The raw run's statements: the saved report's header row and its postings
// read back, under document id 900000.
std::vector<std::string> RawStatements()
{
    CAvansOtchRecord saved;
    const long realId = (long)ExecuteCount("select max(real_id) from ledmark_avans_otch");
    if (realId <= 0 || !saved.Load(realId))
        return {};
    std::vector<std::string> statements{saved.HeaderInsertSql(900000).ToStdString()};
    AppendStatementLines(StoredPostingInserts(500000, 900000), statements);
    return statements;
}

void PrintRefresh(const std::vector<double>& refresh, const std::vector<double>& raw, int rounds)
{
    const double a = Median(refresh), b = Median(raw);
    std::printf("person refresh over 500,000 postings, median of %d rounds\n", rounds);
    std::printf("  earlier report and previous advance:     %8.2f ms\n", a * 1000);
    std::printf("  its statements, raw:%21s%8.2f ms\n", "", b * 1000);
    std::printf("  each round, refresh / raw (ms):");
    for (std::size_t i = 0; i < refresh.size() && i < raw.size(); ++i)
        std::printf(" %.2f/%.2f", refresh[i] * 1000, raw[i] * 1000);
    std::printf("\n");
    PrintFigure("refresh / raw", a / b, 1.5);
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 9, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_avans_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")))
        return 1;
    CMDIFrameWnd* frame = StartLedgerProgram(2024);
    if (!frame)
        return 1;
    ExecuteSql("delete from system_const where name='system_actual_date'\ndelete from ledmark_provodki\n"
               "delete from ledmark_avans_otch\nupdate system_doc_counter set last_id=500000 where id=1");
    ExecuteSql(BenchYearOfPostings().c_str());
    ExecuteSql(Reports().c_str());
    BenchSettle("ledmark_provodki, ledmark_avans_otch");
    const std::string raw = BenchConnectionString();

    // The refresh's answer, and the statements it sends: the yardstick reads
    // those, each once, as the form's layer sent them.
    CEarlierReport earlier;
    std::vector<std::string> refreshSent;
    {
        StatementCapture capture;
        earlier = FindEarlierReport("3", kDate, -1, 1, 0);
        refreshSent = DistinctStatements(capture.statements());
    }
    std::printf("earlier report %s of %s, previous advance %s; %zu statements\n", (const char*)earlier.number,
                (const char*)earlier.date, (const char*)earlier.advance, refreshSent.size());
    if (earlier.number.IsEmpty() || earlier.advance.IsEmpty() || refreshSent.empty())
        return 1;

    // Each round's yardstick reads as RawOdbcReader says: the refresh's
    // statements sent untimed before the refresh and timed after it.
    std::vector<double> refresh, rawRefresh;
    SaveRounds r;
    bool ok = true;
    for (int round = 0; round < options.rounds && ok; ++round) {
        RawOdbcReader yardstick(raw);
        if (!yardstick.connected() || !yardstick.readUntimed(refreshSent)) {
            std::fprintf(stderr, "raw read failed: %s\n", yardstick.error().c_str());
            return 1;
        }
        refresh.push_back(TimedSeconds([] { return !FindEarlierReport("3", kDate, -1, 1, 0).number.IsEmpty(); }, ok));
        double plain = 0;
        for (const std::string& sql : refreshSent) {
            const RawReadResult read = yardstick.read(sql);
            ok = ok && read.seconds >= 0 && read.rows > 0;
            plain += read.seconds;
        }
        rawRefresh.push_back(plain);
    }
    const std::size_t sentForTen = SentBySave(frame, 10).size();
    const std::size_t sentForHundred = SentBySave(frame, 100).size();
    ok = ok && sentForTen > 0 && sentForHundred > 0;
    for (int round = 0; round < options.rounds && ok; ++round) {
        ExecuteSql(kClear);
        CAvansOtchView* view = FilledReport(frame, 50);
        if (!view)
            return 1;
        std::vector<std::string> captured;
        r.save.push_back(TimedFormWriteClosing(view, captured, ok));
        r.whole.push_back(LastSaveWithItsAnswer());
        r.saveCost.push_back(LastSaveCost());
        const long long postings = ExecuteCount(
            "select count(*) from ledmark_provodki where id in (select id from ledmark_avans_otch where id>0)");
        const std::vector<std::string> statements = RawStatements();
        if (!ok || statements.empty() || postings != 100) {
            std::fprintf(stderr, "the form's save failed (%lld postings)\n", postings);
            ok = false;
        }
        ok = ok && MeasureSaveYardsticks(r, raw, captured, statements, kClear);
    }
    r.sent = sentForHundred;
    ExecuteSql(kClear);
    if (!ok) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    PrintRefresh(refresh, rawRefresh, options.rounds);
    std::printf("advance report of 50 lines with their pairs, median of %d rounds\n", options.rounds);
    PrintSaveRoundTimes(r);
    PrintSaveRoundCosts(r);
    const bool near =
        PrintSaveRounds(r, "the form's save, settled and written:", "header + 100 inserts:", sentForTen, 10, 100);
    EndLedgerProgram(frame);
    return Median(refresh) / Median(rawRefresh) <= 1.5 && near ? 0 : 2;
}
