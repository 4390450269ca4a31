// Saving a posted materials waybill of 100 lines (200 postings: each line on
// the recipient's account and off the sender's) through its form (the form's
// own save, its lines typed and painted as on the screen: the header's and
// the accounts' checks, the line checks, then the header and the postings'
// statements as one transaction, each statement made by the configuration's
// posting script; a saved waybill closes its form) against its own statements,
// captured and replayed raw on one plain connection (target <= 1.5), and
// against those plus the posting script making the same postings' statements
// alone (target <= 1.5), with the
// number of statements a save of 10 lines and of 100 lines sends (they must
// not grow with the lines); and, for information, against the same header row
// and 200 posting inserts sent through plain unixODBC in one transaction, side
// by side in one run. Each round saves three waybills, each save followed by
// its statements replayed (MeasureAlternatingSaves); beside each save and
// replay their processor time, waits and what the server heard are printed.
//
//   build/bin/ledger_nakl_save_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_ledger_bench" with the schema of db/mysql.
#include "BenchProcess.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "COsNaklView.h"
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

// The cells of the waybill's line `n`: the caretaker's household goods over
// the five stock items, quantities and prices varying.
std::array<CString, 6> LineCellsOf(int n)
{
    std::array<CString, 6> cells;
    cells[ON_ITEM].Format("%d", 1 + n % 5);
    cells[ON_NAME].Format("Материал %d", 1 + n % 5);
    cells[ON_ASKED].Format("%d", 1 + n % 7);
    cells[ON_RELEASED] = cells[ON_ASKED];
    cells[ON_PRICE].Format("%d.%02d", 10 + n, n % 100);
    cells[ON_SUM] = FormatNumber(atof(cells[ON_RELEASED]) * atof(cells[ON_PRICE]), "", 2);
    return cells;
}

// The same waybill as a record, for the raw yardstick's statements: the goods
// handed to the storekeeper of the kitchen.
COsNaklRecord Waybill(int lines = kLines)
{
    COsNaklRecord r(1);
    r.number = "1";
    r.date = "15.03.2024";
    r.icn = "Выписка накладной";
    r.debit = "110536340";
    r.debitSb[1] = "4";
    r.credit = "110536340";
    r.creditSb[1] = "3";
    r.kbkDebit = "2";
    r.kbkCredit = "2";
    r.posted = true;
    for (int n = 0; n < lines; ++n) {
        const std::array<CString, 6> cells = LineCellsOf(n);
        OsNaklLine line;
        line.item = cells[ON_ITEM];
        line.name = cells[ON_NAME];
        line.asked = cells[ON_ASKED];
        line.released = cells[ON_RELEASED];
        line.price = cells[ON_PRICE];
        line.sum = cells[ON_SUM];
        r.lines.push_back(line);
    }
    return r;
}

const char* const kClear = "delete from ledmark_mat_nakl\ndelete from ledmark_provodki";

// A new waybill of `lines` lines in a form of its own, its header filled and
// posted, its lines typed and painted as on the screen before the user
// saves; null when it did not open.
COsNaklView* FilledWaybill(CMDIFrameWnd* frame, int lines)
{
    auto* view = dynamic_cast<COsNaklView*>(OpenLedgerForm(frame, "Накладная по МЗ", 1));
    if (!view)
        return nullptr;
    const COsNaklRecord w = Waybill(0);
    view->m_dateCtrl.SetTime(COleDateTime(2024, 3, 15, 0, 0, 0));
    view->SetDlgItemText(IDC_NUMBER, w.number);
    view->SetDlgItemText(IDC_ON_ICN, w.icn);
    view->CheckDlgButton(IDC_ON_NO_POSTING, BST_UNCHECKED);
    view->SetDlgItemText(IDC_ON_DEBIT, w.debit);
    view->SetDlgItemText(IDC_ON_CREDIT, w.credit);
    view->SetDlgItemText(IDC_ON_DEBIT_SB2, w.debitSb[1]);
    view->SetDlgItemText(IDC_ON_CREDIT_SB2, w.creditSb[1]);
    view->SetDlgItemText(IDC_ON_KBK_DEBIT, w.kbkDebit);
    view->SetDlgItemText(IDC_ON_KBK_CREDIT, w.kbkCredit);
    TypeGridRows(view->m_grid, lines, LineCellsOf);
    SettleScreen(view->m_grid);
    return view;
}

// The statements a save of `lines` lines through the form sends.
std::vector<std::string> SentBySave(CMDIFrameWnd* frame, int lines)
{
    ExecuteSql(kClear);
    return SentByFormSave([&] { return FilledWaybill(frame, lines); }, TimedFormWriteClosing<COsNaklView>);
}

// Saves timed in a round, each followed by its own statements replayed
// (MeasureAlternatingSaves), as the other forms' saves are timed: the replay
// waits on the server for most of its time, and one replay a round let a
// single stall of the server decide the round's figure.
constexpr int kSavesPerRound = 3;

bool MeasureRound(CMDIFrameWnd* frame, SaveRounds& r, const std::vector<std::string>& statements,
                  const std::string& raw)
{
    const bool saved = MeasureAlternatingSaves(r, kSavesPerRound, raw, kClear,
                                               [frame](std::vector<std::string>& sent, bool& ok) {
        return TimedFilledSave(kClear, [frame] { return FilledWaybill(frame, kLines); },
                               TimedFormWriteClosing<COsNaklView>, 2 * kLines, sent, ok);
    });
    return saved && MeasureRawInserts(r, raw, statements, kClear);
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

    COsNaklRecord prototype = Waybill();
    prototype.MakePostings();
    const std::vector<std::string> statements = RawDocumentStatements(
        prototype.HeaderInsertSql(900000), 900000, prototype.date, prototype.branch, prototype.postings);
    SetPostingsMadeWithoutTest(prototype.date, prototype.branch, prototype.postings);
    const std::string raw = BenchConnectionString();
    SaveRounds r;
    const std::size_t sentForTen = SentBySave(frame, 10).size();
    bool ok = statements.size() == 2 * kLines + 1 && sentForTen > 0;
    for (int round = 0; round < options.rounds && ok; ++round)
        ok = MeasureRound(frame, r, statements, raw);
    ExecuteSql(kClear);
    const long long postings = SentBySave(frame, kLines).empty() ? -1
                                                                 : ExecuteCount("select count(*) from ledmark_provodki");
    if (!ok || postings != 2 * kLines) {
        std::fprintf(stderr, "the save failed (%lld postings)\n", postings);
        return 1;
    }
    std::printf("posted materials waybill of %d lines (%d postings), median of %d rounds of %d saves each\n", kLines,
                2 * kLines, options.rounds, kSavesPerRound);
    PrintSaveRoundTimes(r);
    PrintSaveRoundCosts(r);
    const bool met = PrintSaveRounds(r, "the form's save:", "header + 200 inserts:", sentForTen, 10, kLines);
    EndLedgerProgram(frame);
    return met ? 0 : 2;
}
