// Saving a new statement of bank receipts of 100 rows through its form (the
// form's own save: the header's checks, the rows' postings formed, what their
// tests read read for all rows at once, each row tested, then the header and
// the postings as one transaction), with the box of the passage through
// 201.03 ticked, so every row writes two postings, against its own
// statements, captured and replayed raw on one plain connection (target
// <= 1.5), with the number of statements it sends for 10 rows and for 100
// (they must not grow with the rows); and, for information, against the same
// header row and the same 200 posting inserts sent through plain unixODBC in
// one transaction, side by side in one run.
//
//   build/bin/ledger_bank_save_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_bank_bench" with the schema of db/mysql.
#include "BenchProcess.h"
#include "BankRows.h"
#include "BankStatementBench.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "CBankPostupView.h"
#include "CBankStatementRecord.h"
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
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

namespace {

using namespace nledmark;

constexpr int kYear = 2024;
constexpr int kRows = 100;

// Paid services of a customer (by counterparty) and other income, in turn.
CBankRow RowOf(int n)
{
    CBankRow row(POSTUP_COLUMNS);
    row[POSTUP_SUM].Format("%d.%02d", 100 + n * 7, n % 100);
    row[POSTUP_CONTENT].Format("Поступление %d", n + 1);
    if (n % 2 == 0) {
        row[POSTUP_EKR] = "130000";
        row[POSTUP_CREDIT] = "220531660";
        row[POSTUP_SB1].Format("%d", 1 + n % 4);
    } else {
        row[POSTUP_EKR] = "180000";
        row[POSTUP_CREDIT] = "240101180";
    }
    return row;
}

// The header of a new statement as the form starts it (main account
// 230405000, its personal account 2, the box ticked), dated in March.
CBankHeader Header()
{
    CBankHeader header;
    header.date = "15.03.2024";
    header.main = "230405000";
    header.ls = "2";
    header.through = TRUE;
    return header;
}

// A new statement of `rows` rows in a form of its own, filled and painted, as
// it is on the screen before the user asks to save; null when it did not open.
CBankPostupView* FilledStatement(CMDIFrameWnd* frame, int rows)
{
    return FilledBankStatement<CBankPostupView>(frame, "Банк поступ.", COleDateTime(kYear, 3, 15, 0, 0, 0), rows, RowOf);
}

const char* const kClear = "delete from ledmark_bank_postup\ndelete from ledmark_provodki";

// The statements a save of `rows` rows sends; none when it failed.
std::vector<std::string> SentBySave(CMDIFrameWnd* frame, int rows)
{
    ExecuteSql(kClear);
    return SentByFormSave([&] { return FilledStatement(frame, rows); }, TimedFormWriteClosing<CBankPostupView>);
}

// The raw run's statements: the same header row and the statements the
// posting script makes for the same postings.
std::vector<std::string> RawStatements()
{
    CBankPostupRecord record(0);
    record.date = "15.03.2024";
    record.number = "1";
    record.icn = "Выписка банка";
    record.main = "230405000";
    record.box = TRUE;
    record.ls = "2";
    record.total = "100";
    const CBankHeader header = Header();
    CChartFacts chart;
    std::vector<CPostingLine> postings;
    for (int n = 0; n < kRows; ++n) {
        const std::vector<CPostingLine> lines = ReceiptPostings(chart, header, RowOf(n));
        postings.insert(postings.end(), lines.begin(), lines.end());
    }
    return RawDocumentStatements(record.HeaderInsertSql(900000), 900000, header.date, header.branch, postings);
}

// Saves timed in a round, each followed by its own statements replayed
// (MeasureAlternatingSaves), as the other forms' saves are timed.
constexpr int kSavesPerRound = 3;

bool MeasureRound(CMDIFrameWnd* frame, SaveRounds& r, const std::string& raw,
                  const std::vector<std::string>& statements)
{
    const bool saved = MeasureAlternatingSaves(r, kSavesPerRound, raw, kClear,
                                               [frame](std::vector<std::string>& sent, bool& ok) {
        return TimedFilledSave(kClear, [frame] { return FilledStatement(frame, kRows); },
                               TimedFormWriteClosing<CBankPostupView>, 2 * kRows, sent, ok);
    });
    return saved && MeasureRawInserts(r, raw, statements, kClear);
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 9, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_bank_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")))
        return 1;
    CMDIFrameWnd* frame = StartLedgerProgram(kYear);
    if (!frame)
        return 1;
    ExecuteSql("delete from system_const where name='system_actual_date'");

    const std::vector<std::string> statements = RawStatements();
    if (statements.size() != 2 * kRows + 1) {
        std::fprintf(stderr, "the posting script made %zu statements, not %d\n", statements.size(), 2 * kRows + 1);
        return 1;
    }
    const std::string raw = BenchConnectionString();
    SaveRounds r;
    const std::size_t sentForTen = SentBySave(frame, 10).size();
    bool ok = sentForTen > 0;
    for (int round = 0; round < options.rounds && ok; ++round)
        ok = MeasureRound(frame, r, raw, statements);
    if (!ok)
        return 1;
    std::printf("bank receipts of 100 rows through 201.03 (200 postings), median of %d rounds of %d saves each\n",
                options.rounds, kSavesPerRound);
    PrintSaveRoundTimes(r);
    PrintSaveRoundCosts(r);
    const bool met =
        PrintSaveRounds(r, "the form's save, postings tested:", "header + 200 inserts:", sentForTen, 10, kRows);
    EndLedgerProgram(frame);
    return met ? 0 : 2;
}
