// Saving a new receipt cash order of 100 lines (100 postings: the cash
// account against each line's account) through its form (the form's own
// save, its lines typed and painted as on the screen: the header's checks,
// each line's posting formed and tested, then the header and the postings in
// the one call of a new document) against its own statements, captured and
// replayed raw on one plain connection (target <= 1.5), with the number of
// statements a save of 10 lines and of 100 lines sends (they must not grow
// with the lines); and, for information, against the same header row and
// 100 posting inserts sent through plain unixODBC in one transaction, side by
// side in one run. Each round saves three orders, each save followed by its
// statements replayed (MeasureAlternatingSaves); beside each save and replay
// their processor time, waits and what the server heard are printed.
//
//   build/bin/ledger_cash_save_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_cash_bench" with the schema of db/mysql.
#include "BenchProcess.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "CCashOrderRecord.h"
#include "CPrnPkoView.h"
#include "LedgerBenchProgram.h"
#include "PostingBench.h"
#include "RawOdbcInsert.h"
#include "SaveYardsticks.h"
#include "StatementCapture.h"
#include "res/resource.h"

#include <appcore.h>
#include <gridbase.h>
#include <ndbcore.h>

#include <QApplication>
#include <array>
#include <cstdio>

namespace {

using namespace nledmark;

constexpr int kLines = 100;
// Documents of the run take ids above this one; the raw run's header takes 900000.
constexpr long kIdsAbove = 500000;

// The cells of line `n`: paid services of the circles, under KBK 4.
std::array<CString, CO_COLUMNS> LineCellsOf(int n)
{
    std::array<CString, CO_COLUMNS> cells;
    cells[CO_KBK] = "4";
    cells[CO_ACCOUNT] = "240101130";
    cells[CO_SUM].Format("%d.%02d", 100 + n * 3, n % 100);
    return cells;
}

const char* const kClear = "delete from ledmark_pko\ndelete from ledmark_provodki";

// A new receipt order of `lines` lines in a form of its own, its header
// filled, its lines typed and painted as on the screen before the user saves;
// null when it did not open.
CPrnPkoView* FilledOrder(CMDIFrameWnd* frame, int lines)
{
    auto* view = dynamic_cast<CPrnPkoView*>(OpenLedgerForm(frame, "Прих.орд."));
    if (!view)
        return nullptr;
    view->m_dateCtrl.SetTime(COleDateTime(2024, 3, 15, 0, 0, 0));
    view->SetDlgItemText(IDC_CO_KBK_DEBIT, "3");
    view->SetDlgItemText(IDC_SET_SOURCE, "1");
    view->SetDlgItemText(IDC_CO_PRIM, "Кружки");
    TypeGridRows(view->m_grid, lines, LineCellsOf);
    SettleScreen(view->m_grid);
    return view;
}

// The statements a save of `lines` lines through the form sends.
std::vector<std::string> SentBySave(CMDIFrameWnd* frame, int lines)
{
    ExecuteSql(kClear);
    return SentByFormSave([&] { return FilledOrder(frame, lines); }, TimedFormWriteClosing<CPrnPkoView>);
}

// The raw run's statements: the saved order's header row and its postings
// read back, under document id 900000.
std::vector<std::string> RawStatements()
{
    CCashOrderRecord saved;
    const long realId = (long)ExecuteCount("select max(real_id) from ledmark_pko");
    if (realId <= 0 || !saved.Load(realId))
        return {};
    std::vector<std::string> statements{saved.HeaderInsertSql(900000).ToStdString()};
    AppendStatementLines(StoredPostingInserts(kIdsAbove, 900000), statements);
    return statements;
}

// Saves timed in a round, each followed by its own statements replayed.
constexpr int kSavesPerRound = 3;

bool MeasureRound(CMDIFrameWnd* frame, SaveRounds& r, const std::string& raw)
{
    std::vector<std::string> statements;
    const bool saved = MeasureAlternatingSaves(r, kSavesPerRound, raw, kClear,
                                               [&](std::vector<std::string>& sent, bool& ok) {
        const double seconds = TimedFilledSave(kClear, [&] { return FilledOrder(frame, kLines); },
                                               TimedFormWriteClosing<CPrnPkoView>, kLines, sent, ok);
        statements = RawStatements();
        if (ok && statements.size() != kLines + 1) {
            std::fprintf(stderr, "the form's save sent %zu statements\n", statements.size());
            ok = false;
        }
        return seconds;
    });
    return saved && MeasureRawInserts(r, raw, statements, kClear);
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 9, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_cash_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")))
        return 1;
    CMDIFrameWnd* frame = StartLedgerProgram(2024);
    if (!frame)
        return 1;
    AfxGetApp()->WriteProfileInt("constants", "select_fil", 1);
    AfxGetApp()->WriteProfileString("constants", "pko_sch0", "220104510");
    ExecuteSql(FormatText("delete from system_const where name='system_actual_date'\n"
                          "update system_doc_counter set last_id=%ld where id=1",
                          kIdsAbove));
    AnswerNo answers;
    AfxSetModalDriver(&answers);

    const std::string raw = BenchConnectionString();
    SaveRounds r;
    const std::size_t sentForTen = SentBySave(frame, 10).size();
    bool ok = sentForTen > 0;
    for (int round = 0; round < options.rounds && ok; ++round)
        ok = MeasureRound(frame, r, raw);
    ExecuteSql(kClear);
    if (!ok)
        return 1;
    std::printf("receipt cash order of %d lines (%d postings), median of %d rounds of %d saves each\n", kLines,
                kLines, options.rounds, kSavesPerRound);
    PrintSaveRoundTimes(r);
    PrintSaveRoundCosts(r);
    const bool met = PrintSaveRounds(r, "the form's save:", "header + 100 inserts:", sentForTen, 10, kLines);
    EndLedgerProgram(frame);
    return met ? 0 : 2;
}
