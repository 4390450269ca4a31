// Saving a manual operation of 100 lines through its form (the form's own
// save, its lines typed and painted as on the screen: the line checks, then
// the header and the postings as one transaction, each posting's statement
// made by the configuration's posting script, and the offer of a new
// operation answered No) against the same header row and 100 posting inserts
// sent through plain unixODBC in one transaction, side by side in one run;
// and the save against its own statements, captured and replayed raw on one
// plain connection (target <= 1.5), with the number of statements it sends
// for 10 lines and for 100 (they must not grow with the lines). Each round
// saves three operations, each save followed by its statements replayed
// (MeasureAlternatingSaves). Prints the times and the ratios, beside each
// save and replay their processor time, waits and what the server heard,
// and, for information, the parts of the save apart through the operation's
// record.
//
//   build/bin/ledger_oper_save_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_ledger_bench" with the schema of db/mysql.
#include "BenchProcess.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "COperByHandView.h"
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
#include <cstdio>

namespace {

using namespace nledmark;

// Four kinds of line: cash from the personal account, an advance to an
// employee, a supplier's bill paid, stock received in quantities.
COperLine LineOf(int n)
{
    COperLine l;
    CString amount;
    amount.Format("%d.%02d", 100 + n * 13, n % 100);
    l[OPER_SUM] = amount;
    l[OPER_PRIM].Format("Строка %d операции", n + 1);
    switch (n % 4) {
    case 0:
        l[OPER_DEBIT] = "120104510";
        l[OPER_CREDIT] = "120111610";
        l[OPER_KRED_SB1] = "1";
        break;
    case 1:
        l[OPER_DEBIT] = "120812560";
        l[OPER_DEB_SB1] = "1";
        l[OPER_DEB_SB1 + 1] = "226000";
        l[OPER_CREDIT] = "120104610";
        break;
    case 2:
        l[OPER_DEBIT] = "130221830";
        l[OPER_DEB_SB1] = "2";
        l[OPER_DEB_SB1 + 1] = "223000";
        l[OPER_DEB_SB1 + 2] = "3";
        l[OPER_CREDIT] = "120111610";
        l[OPER_KRED_SB1] = "1";
        break;
    default:
        l[OPER_DEBIT] = "110536340";
        l[OPER_DEB_SB1] = "2";
        l[OPER_DEB_SB1 + 1] = "1";
        l[OPER_KOL] = "5";
        l[OPER_CREDIT] = "130234730";
        l[OPER_KRED_SB1] = "1";
        l[OPER_KRED_SB1 + 1] = "340000";
        l[OPER_KRED_SB1 + 2] = "2";
        break;
    }
    return l;
}

COperByHandRecord Operation(int lines = 100)
{
    COperByHandRecord op;
    op.date = "15.03.2024";
    op.number = "1";
    op.sum = "100";
    op.prim = "Справка";
    for (int n = 0; n < lines; ++n)
        op.lines.push_back(LineOf(n));
    return op;
}

// The statements the raw run sends: the same header row and the statements
// the posting script makes for the lines, one per call.
std::vector<std::string> RawStatements(COperByHandRecord& op)
{
    return RawDocumentStatements(op.HeaderInsertSql(900000), 900000, op.date, op.branch, PostingsOfOperLines(op.lines));
}

const char* const kClear = "delete from ledmark_oper_by_hand\ndelete from ledmark_provodki";

// The times of the rounds: the save, the header and postings without the
// checks, the parts of the save apart, and the raw yardstick.
// Beside the yardsticks, the save's parts timed apart.
struct Rounds : SaveRounds {
    std::vector<double> store, checks, statements, batch;
};

// A new operation of `lines` lines in a form of its own, dated, its sum given
// and its lines typed and painted as on the screen before the user saves;
// null when it did not open.
COperByHandView* FilledOperation(CMDIFrameWnd* frame, int lines)
{
    auto* view = dynamic_cast<COperByHandView*>(OpenLedgerForm(frame, "<вручную>"));
    if (!view)
        return nullptr;
    view->m_dateCtrl.SetTime(COleDateTime(2024, 3, 15, 0, 0, 0));
    view->SetDlgItemText(IDC_SUM, "100");
    TypeGridRows(view->m_grid, lines, LineOf);
    SettleScreen(view->m_grid);
    return view;
}

// The statements a save of `lines` lines through the form sends.
std::vector<std::string> SentBySave(CMDIFrameWnd* frame, int lines)
{
    ExecuteSql(kClear);
    return SentByFormSave([&] { return FilledOperation(frame, lines); }, TimedFormWriteClosing<COperByHandView>);
}

// Saves timed in a round, each followed by its own statements replayed.
constexpr int kSavesPerRound = 3;

bool MeasureRound(CMDIFrameWnd* frame, Rounds& r, const std::vector<std::string>& statements,
                  const std::string& raw)
{
    const bool saved = MeasureAlternatingSaves(r, kSavesPerRound, raw, kClear,
                                               [frame](std::vector<std::string>& sent, bool& ok) {
        return TimedFilledSave(kClear, [frame] { return FilledOperation(frame, 100); },
                               TimedFormWriteClosing<COperByHandView>, 100, sent, ok);
    });
    if (!saved)
        return false;
    bool ok = true;
    ExecuteSql(kClear);
    r.store.push_back(TimedSeconds([] {
        COperByHandRecord op = Operation();
        long realId = -1;
        return SaveStoredDocument(op, realId);
    }, ok));
    r.checks.push_back(TimedSeconds([] {
        COperByHandRecord op = Operation();
        COperLineFault fault;
        return CheckOperLines(op.lines, op.date, op.branch, fault);
    }, ok));
    CString batch;
    r.statements.push_back(TimedSeconds([&batch] {
        COperByHandRecord op = Operation();
        return AppendPostingStatements(900000, op.date, op.branch, PostingsOfOperLines(op.lines), batch) != 0;
    }, ok));
    ExecuteSql(kClear);
    r.batch.push_back(TimedSeconds([&] {
        CDbTransaction t;
        return ExecuteSql(CString(statements[0].c_str()) + "\n" + batch) && t.Commit();
    }, ok));
    return ok && MeasureRawInserts(r, raw, statements, kClear);
}

bool Print(const Rounds& r, int rounds, std::size_t sentForTen)
{
    const double store = Median(r.store);
    std::printf("manual operation of 100 lines, median of %d rounds of %d saves each\n", rounds, kSavesPerRound);
    std::printf("  header and postings alone:               %8.2f ms\n", store * 1000);
    std::printf("  parts of the save, apart:\n");
    std::printf("    the line checks:                       %8.2f ms\n", Median(r.checks) * 1000);
    std::printf("    the posting script's statements:       %8.2f ms\n", Median(r.statements) * 1000);
    std::printf("    header and statements as one batch:    %8.2f ms\n", Median(r.batch) * 1000);
    std::printf("  ratio header and postings / raw:         %8.3f\n", store / Median(r.raw));
    PrintSaveRoundTimes(r);
    PrintSaveRoundCosts(r);
    return PrintSaveRounds(r, "the form's save: checks, header, postings:", "header + 100 inserts:", sentForTen,
                           10, 100);
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 9, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_ledger_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")))
        return 1;
    CMDIFrameWnd* frame = StartLedgerProgram(2024);
    if (!frame)
        return 1;
    ExecuteSql("delete from system_const where name='system_actual_date'");
    AnswerNo answers;
    AfxSetModalDriver(&answers);

    COperByHandRecord prototype = Operation();
    const std::vector<std::string> statements = RawStatements(prototype);
    const std::string raw = BenchConnectionString();
    Rounds r;
    const std::size_t sentForTen = SentBySave(frame, 10).size();
    bool ok = sentForTen > 0;
    for (int round = 0; round < options.rounds && ok; ++round)
        ok = MeasureRound(frame, r, statements, raw);
    const long long postings = ExecuteCount("select count(*) from ledmark_provodki");
    if (!ok || postings != 100) {
        std::fprintf(stderr, "the save failed (%lld postings)\n", postings);
        return 1;
    }
    const bool met = Print(r, options.rounds, sentForTen);
    EndLedgerProgram(frame);
    return met ? 0 : 2;
}
