// The materials receipt of 50 lines over a year of 200,000 postings, two
// figures side by side in one run:
//  - a change of the receipt's date, which reads every line's stock balance
//    again (GL_GetOst0 and its reader per line), against the 50 aggregates
//    it sent, heard and read again on a plain unixODBC connection of the
//    round's own (MeasureSideBySide, target <= 1.5);
//  - its save through 106.01 and with the pair 501.03/502.01 (what the lines'
//    tests read read at once, each line tested, its postings and pair formed
//    and tested, then header, lines and 150 postings as one transaction)
//    against its own statements, captured and replayed raw on one plain
//    connection (target <= 1.5), with the number of statements the save of 10
//    lines and of 100 sends (they must not grow with the lines); and, for
//    information, against the same header, lines and posting inserts sent
//    through plain unixODBC in one transaction.
//
//   build/bin/assets_receipt_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_assets_receipt_bench" with the schema of
// db/mysql.
#include "BenchProcess.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "CMatPrixView.h"
#include "LedgerBenchProgram.h"
#include "PostingBench.h"
#include "RawOdbcInsert.h"
#include "RawOdbcRead.h"
#include "SaveYardsticks.h"
#include "SideBySide.h"
#include "StatementCapture.h"
#include "StockYearProgram.h"

#include <appcore.h>
#include <gridbase.h>
#include <ndbcore.h>

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

using namespace nledmark;

constexpr int kYear = 2024;

// The aggregate the balance script runs for item `item` of person 1 up to the end of `day`.
std::string Aggregate(int item, const char* nextDay)
{
    char sql[1024];
    std::snprintf(sql, sizeof sql,
                  "select coalesce(sum(ds),0) as ds,coalesce(sum(ks),0) as ks,coalesce(sum(dq),0) as dq,"
                  "coalesce(sum(kq),0) as kq from ("
                  "select sum(s) as ds,0 as ks,sum(kol) as dq,0 as kq from ledmark_provodki "
                  "where deb1='105' and deb2='36' and deb0='1' and deb_sb1='%d' and deb_sb2='1' and fil_id in (1) "
                  "and d<'%s' union all select 0,sum(s),0,sum(kol) from ledmark_provodki "
                  "where kred1='105' and kred2='36' and kred0='1' and kred_sb1='%d' and kred_sb2='1' and fil_id in (1) "
                  "and d<'%s') q",
                  item, nextDay, item, nextDay);
    return sql;
}

void FillReceipt(CMatPrixView* view, int lines = 50)
{
    view->SetDlgItemText(IDC_SET_TN, "1");
    view->SetDlgItemText(IDC_MP_DEBIT, "110536340");
    view->SetDlgItemText(IDC_MP_CREDIT, "130234730");
    view->SetDlgItemText(IDC_MP_SB1, "1");
    view->SetDlgItemText(IDC_MP_SB2, "340000");
    view->SetDlgItemText(IDC_MP_SB3, "2");
    view->CheckDlgButton(IDC_MP_B106, BST_CHECKED);
    view->CheckDlgButton(IDC_MP_B501, BST_CHECKED);
    view->m_grid.SetNRows(lines + 1);
    for (int n = 0; n < lines; ++n) {
        view->m_grid.SetCellValue(MP_ITEM, n, utoa(1001 + n % 50));
        view->m_grid.SetCellValue(MP_KOL, n, utoa(1 + n % 7));
        view->m_grid.SetCellValue(MP_SUM, n, FormatText("%d.%02d", 100 + n, n));
    }
}

// The header, the lines and the postings of the saved receipt as statements.
std::vector<std::string> RawStatements(long realId)
{
    std::vector<std::string> statements;
    AppendStatementLines(
        FormatText("insert into ledmark_mat_prix (b106,sfp_id,id,number,d,sch_deb,sch_kred,tn,prim,s,sb1,sb2,sb3,"
                   "bnds,nds,nds_st,kbk_deb,kbk_kred,fil_id,m0,d0,b501) select b106,sfp_id,900000,number,d,sch_deb,"
                   "sch_kred,tn,prim,s,sb1,sb2,sb3,bnds,nds,nds_st,kbk_deb,kbk_kred,fil_id,m0,d0,b501 from "
                   "ledmark_mat_prix where real_id=%d",
                   realId),
        statements);
    AppendStatementLines(
        ExecuteString(FormatText(
            "select concat('insert into ledmark_mat_prix1 (real_id,id,kol1,sum1,kol,price,s,kol2,sum2,ekr) "
            "values ',%s) as str from ledmark_mat_prix1 where real_id=%d",
            BenchJoined("concat('(0,',id,',',kol1,',',sum1,',',kol,',',price,',',s,',',kol2,',',sum2,',',ekr,')')", ',')
                .c_str(),
            realId)),
        statements);
    AppendStatementLines(StoredPostingInserts(100000, 900000), statements);
    return statements;
}

const char* const kClear =
    "delete from ledmark_mat_prix\ndelete from ledmark_mat_prix1\ndelete from ledmark_provodki where id>100000";

// The date of the receipt changed to `day`: every line's balance read again.
void ChangeDate(CMatPrixView* view, const COleDateTime& day)
{
    view->m_dateCtrl.SetTime(day);
    NMHDR header{view->m_dateCtrl.GetSafeHwnd(), UINT_PTR(IDC_MP_DATE), UINT(DTN_DATETIMECHANGE)};
    view->SendMessage(WM_NOTIFY, IDC_MP_DATE, LPARAM(&header));
}

// The statements the save of the receipt with `lines` lines sends as a new
// document, its balances read before (by the date's change); none when it
// failed.
std::vector<std::string> SentBySave(CMatPrixView* view, int lines, const COleDateTime& day)
{
    ExecuteSql(kClear);
    FillReceipt(view, lines);
    ChangeDate(view, day);
    view->SetRealId(-1);
    view->SetLoadedDate(CString());
    return StatementsSentBy([&] { return view->Write(0) == 1; });
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 9, BenchServers::Both);
    CMDIFrameWnd* frame = StartStockYearProgram(options, QStringLiteral("vornal_assets_receipt_bench"), kYear);
    if (!frame)
        return 1;
    const std::string connection = BenchConnectionString();

    auto* view = dynamic_cast<CMatPrixView*>(OpenLedgerForm(frame, "пост.мат."));
    if (!view)
        return 1;
    FillReceipt(view);

    // The date change: every line's balance read again, the date going back
    // and forth between two days. Its yardstick reads the aggregates the
    // change sent as the other pages' yardsticks read theirs (SideBySide.h):
    // on a reader of the round, sent untimed before the change and timed
    // after it, so that both sides read on a connection idle since its last
    // work that has read these rows before.
    const COleDateTime days[2] = {COleDateTime(kYear, 12, 30, 0, 0, 0), COleDateTime(kYear, 12, 15, 0, 0, 0)};
    const char* const nextDays[2] = {"2024-12-31", "2024-12-16"};
    int run = 0;
    SideBySideFigure changes;
    std::string unread;
    bool ok = MeasureSideBySide(options.rounds, [&] {
        ChangeDate(view, days[run++ % 2]);
        return !view->m_grid.GetCellValue(MP_KOL1, 49).IsEmpty();
    }, changes, unread);
    if (ok) {
        // The last line's balance as the grid shows it and as its aggregate reads it.
        std::vector<std::string> rows;
        const RawReadResult raw = RunRawOdbcReads(connection, {Aggregate(1001 + 49, nextDays[(run - 1) % 2])}, &rows);
        double ds = 0, ks = 0;
        ok = raw.seconds >= 0 && rows.size() == 1 && std::sscanf(rows[0].c_str(), "%lf@%lf", &ds, &ks) == 2
             && std::abs(atof(view->m_grid.GetCellValue(MP_SUM1, 49)) - (ds - ks)) < 0.005
             && changes.statements == 50;
    }
    if (!ok) {
        std::fprintf(stderr, "the balances differ or could not be read: %s (%zu statements)\n", unread.c_str(),
                     changes.statements);
        return 1;
    }

    AnswerNo answers;
    AfxSetModalDriver(&answers);
    // Each save's and its replay's processor time, waits and the server's counters.
    SaveRounds costs;
    std::vector<double> saves, wholes, raws, replays;
    std::size_t sent = 0;
    for (int round = 0; round < options.rounds && ok; ++round) {
        ExecuteSql(kClear);
        view->SetRealId(-1);
        view->SetLoadedDate(CString());
        // The save, of the filled form as it is on the screen.
        SettleScreen(view->m_grid);
        std::vector<std::string> captured;
        saves.push_back(TimedFormWrite(view, captured, ok));
        wholes.push_back(LastSaveWithItsAnswer());
        sent = captured.size();
        const long realId = (long)ExecuteCount("select max(real_id) from ledmark_mat_prix");
        const long long postings =
            ExecuteCount("select count(*) from ledmark_provodki where id in (select id from ledmark_mat_prix)");
        const std::vector<std::string> statements = RawStatements(realId);
        costs.saveCost.push_back(LastSaveCost());
        replays.push_back(MeasureSaveReplay(costs, connection, captured, kClear));
        ok = ok && replays.back() >= 0;
        ExecuteSql(kClear);
        std::string error;
        raws.push_back(RunRawOdbcInserts(connection, statements, error));
        if (raws.back() < 0 || postings != 150) {
            std::fprintf(stderr, "the save failed: %s (%lld postings)\n", error.c_str(), postings);
            ok = false;
        }
    }
    const std::size_t sentForTen = ok ? SentBySave(view, 10, days[0]).size() : 0;
    const std::size_t sentForHundred = ok ? SentBySave(view, 100, days[0]).size() : 0;
    ExecuteSql(kClear);
    AfxSetModalDriver(nullptr);
    if (!ok || sentForTen == 0 || sentForHundred == 0)
        return 1;
    const double change = changes.seconds, read = changes.raw, save = Median(saves), plain = Median(raws);
    std::printf("materials receipt of 50 lines over 200,000 postings, median of %d rounds\n", options.rounds);
    std::printf("  date change, 50 balances read again:                 %8.2f ms\n", change * 1000);
    std::printf("  the 50 aggregates it sent, plain ODBC:               %8.2f ms\n", read * 1000);
    std::printf("    processor: the change %.2f ms, the aggregates read %.2f ms\n", changes.cpu * 1000,
                changes.rawCpu * 1000);
    PrintFigure("change / aggregates", change / read, 1.5);
    std::printf("  save through 106.01 and 501 (150 postings):          %8.2f ms\n", save * 1000);
    std::printf("    with its question answered and the form given back: %8.2f ms\n", Median(wholes) * 1000);
    std::printf("  raw unixODBC, header + lines + 150 inserts:          %8.2f ms\n", plain * 1000);
    std::printf("  ratio save / raw (header, lines and inserts):        %8.3f\n", save / plain);
    std::printf("  the save of 50 lines sent %zu statements\n", sent);
    PrintSaveRoundCosts(costs);
    const bool near = PrintSaveYardsticks(save, Median(replays), sentForTen, 10, sentForHundred, 100,
                                          costs.rules.empty() ? -1 : Median(costs.rules));
    AfxGetApp()->CloseAllDocuments(TRUE);
    frame->DestroyWindow();
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return change / read <= 1.5 && near ? 0 : 2;
}
