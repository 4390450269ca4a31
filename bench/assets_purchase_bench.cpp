// The purchase of 50 fixed assets over a year of 200,000 postings: its save
// through 106.01, with the pair 501.03/502.01 and each card's initial
// depreciation (every row's card read, its postings formed and tested, then
// the header and 200 postings as one transaction), against its own
// statements, captured and replayed raw on one plain connection (target
// <= 1.5), with the number of statements the save of 10 assets and of 100
// sends (they must not grow with the assets); and, for information, against
// the same header and posting inserts sent through plain unixODBC in one
// transaction, side by side in one run.
//
//   build/bin/assets_purchase_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_assets_purchase_bench" with the schema
// and demo rows of db/mysql.
#include "BenchProcess.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "COsPokupView.h"
#include "LedgerBenchProgram.h"
#include "PostingBench.h"
#include "RawOdbcInsert.h"
#include "SaveYardsticks.h"
#include "StatementCapture.h"
#include "StockYearProgram.h"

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
constexpr int kAssets = 50;
constexpr int kCards = 100;  // the most a purchase whose statements are counted lists
constexpr int kFirstCard = 3001;

// The 50 cards bought, each with the depreciation it came with.
bool AddCards()
{
    CString values;
    for (int n = 0; n < kCards; ++n)
        values += FormatText("%s(%d,'Объект %d',1,1,%d.00,310000,'%s','%s',2,2,%d.00,4,1)", n ? "," : "",
                             kFirstCard + n, n + 1, 10000 + 100 * n, n % 2 ? "110134310" : "110136310",
                             n % 2 ? "110434410" : "110436410", 100 + n);
    return ExecuteSql(FormatText("delete from spr_osn_sr where id>=%d", kFirstCard))
        && ExecuteSql("insert into spr_osn_sr (id,name,fil_id,kol,first_price,ekr,sch,sch_iz,kbk_deb,kbk_kred,"
                      "iznos_all,mol,prd) values "
                      + values);
}

void FillPurchase(COsPokupView* view, int assets = kAssets)
{
    view->m_dateCtrl.SetTime(COleDateTime(kYear, 12, 20, 0, 0, 0));
    view->SetDlgItemText(IDC_OP_CREDIT, "130219730");
    view->SetDlgItemText(IDC_OP_SB1, "4");
    view->SetDlgItemText(IDC_OP_SB3, "5");
    view->SetDlgItemText(IDC_OP_KBK, "2");
    view->CheckDlgButton(IDC_OP_B106, BST_CHECKED);
    view->CheckDlgButton(IDC_OP_B501, BST_CHECKED);
    view->m_grid.SetNRows(assets + 1);
    for (int n = 0; n < assets; ++n) {
        view->m_grid.SetCellValue(OP_ASSET, n, utoa(kFirstCard + n));
        view->FillRow(n, TRUE);
        view->m_grid.SetCellValue(OP_IZNOS_SCH, n, "140101180");
    }
}

// The header and the postings of the saved purchase as statements.
std::vector<std::string> RawStatements(long realId)
{
    std::vector<std::string> statements;
    AppendStatementLines(
        FormatText("insert into ledmark_os_pokup (sfp_id,id,number,d,kred,prim,s,sb1,sb2,sb3,icn,grid,b106,bnds,nds,"
                   "nds_st,fil_id,kbk_kred,m0,d0,b501) select sfp_id,900000,number,d,kred,prim,s,sb1,sb2,sb3,icn,grid,"
                   "b106,bnds,nds,nds_st,fil_id,kbk_kred,m0,d0,b501 from ledmark_os_pokup where real_id=%d",
                   realId),
        statements);
    AppendStatementLines(StoredPostingInserts(100000, 900000), statements);
    return statements;
}

const char* const kClear = "delete from ledmark_os_pokup\ndelete from ledmark_provodki where id>100000";

// The statements the save of a new purchase of `assets` assets sends, in a
// form of its own, filled and painted first; none when it failed.
std::vector<std::string> SentBySave(CMDIFrameWnd* frame, int assets)
{
    ExecuteSql(kClear);
    auto* view = dynamic_cast<COsPokupView*>(OpenLedgerForm(frame, "Поступл.ОС"));
    if (!view)
        return {};
    FillPurchase(view, assets);
    SettleScreen(view->m_grid);
    return StatementsSentBy([&] {
        const bool saved = view->Write(0) == 1;
        AfxReturnToEventLoop();
        return saved;
    });
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 9, BenchServers::Both);
    CMDIFrameWnd* frame = StartStockYearProgram(options, QStringLiteral("vornal_assets_purchase_bench"), kYear);
    if (!frame)
        return 1;
    if (!AddCards())
        return 1;
    const std::string connection = BenchConnectionString();

    auto* view = dynamic_cast<COsPokupView*>(OpenLedgerForm(frame, "Поступл.ОС"));
    if (!view)
        return 1;

    AnswerNo answers;
    AfxSetModalDriver(&answers);
    // Each save's and its replay's processor time, waits and the server's counters.
    SaveRounds costs;
    std::vector<double> saves, raws, replays;
    long long postings = 0;
    bool ok = true;
    std::size_t sent = 0;
    for (int round = 0; round < options.rounds && ok; ++round) {
        ExecuteSql(kClear);
        // Each round saves a new purchase in a form of its own: a save closes its form.
        if (round > 0) {
            view = dynamic_cast<COsPokupView*>(OpenLedgerForm(frame, "Поступл.ОС"));
            if (!view)
                return 1;
        }
        FillPurchase(view);
        // The question's event loop would otherwise paint the fifty rows
        // inside the save's time.
        SettleScreen(view->m_grid);
        std::vector<std::string> captured;
        saves.push_back(TimedFormWrite(view, captured, ok));
        sent = captured.size();
        const long realId = (long)ExecuteCount("select max(real_id) from ledmark_os_pokup");
        postings = ExecuteCount("select count(*) from ledmark_provodki where id in (select id from ledmark_os_pokup)");
        const std::vector<std::string> statements = RawStatements(realId);
        costs.saveCost.push_back(LastSaveCost());
        replays.push_back(MeasureSaveReplay(costs, connection, captured, kClear));
        ok = ok && replays.back() >= 0;
        ExecuteSql(kClear);
        std::string error;
        raws.push_back(RunRawOdbcInserts(connection, statements, error));
        if (raws.back() < 0 || postings != 4 * kAssets) {
            std::fprintf(stderr, "the save failed: %s (%lld postings)\n", error.c_str(), postings);
            ok = false;
        }
    }
    const std::size_t sentForTen = ok ? SentBySave(frame, 10).size() : 0;
    const std::size_t sentForHundred = ok ? SentBySave(frame, 100).size() : 0;
    AfxSetModalDriver(nullptr);
    if (!ok || sentForTen == 0 || sentForHundred == 0)
        return 1;
    const double save = Median(saves), plain = Median(raws);
    std::printf("fixed-asset purchase of 50 assets over 200,000 postings, median of %d rounds\n", options.rounds);
    std::printf("  save through 106.01, 501 and depreciation (%lld postings): %8.2f ms\n", postings, save * 1000);
    std::printf("  raw unixODBC, header + %lld inserts:                    %8.2f ms\n", postings, plain * 1000);
    std::printf("  ratio save / raw (header and inserts):                      %8.3f\n", save / plain);
    std::printf("  the save of 50 assets sent %zu statements\n", sent);
    PrintSaveRoundCosts(costs);
    const bool met = PrintSaveYardsticks(save, Median(replays), sentForTen, 10, sentForHundred, 100,
                                         costs.rules.empty() ? -1 : Median(costs.rules));
    AfxGetApp()->CloseAllDocuments(TRUE);
    frame->DestroyWindow();
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return met ? 0 : 2;
}
