// The materials write-off of 50 lines over a year of 200,000 postings: a
// change of its responsible person on the stored write-off, which reads every
// row's stock balance again and adds back what the write-off itself took (50
// balances through GL_GetOst0Each and one read of what the write-off took),
// against the statements the change sent, read raw on a plain unixODBC
// connection of the round (target <= 1.5).
//
//   build/bin/assets_writeoff_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_assets_writeoff_bench" with the schema of
// db/mysql.
#include "BenchProcess.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "CMaterialsSpisView.h"
#include "LedgerBenchProgram.h"
#include "PostingBench.h"
#include "RawOdbcRead.h"
#include "SideBySide.h"
#include "StockYearProgram.h"

#include <appcore.h>
#include <gridbase.h>
#include <ndbcore.h>

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cmath>
#include <cstdio>

namespace {

using namespace nledmark;

constexpr int kYear = 2024;

// What the write-off `realId` took of item `item`: the sums it adds back.
std::string AddBack(long realId, int item)
{
    char sql[256];
    std::snprintf(sql, sizeof sql,
                  "select concat(coalesce(sum(s),0),'@',coalesce(sum(kol),0)) as str from ledmark_mat_spis1 "
                  "where real_id=%ld and id=%d",
                  realId, item);
    return sql;
}

void FillWriteOff(CMaterialsSpisView* view)
{
    view->SetDlgItemText(IDC_SET_TN, "1");
    view->SetDlgItemText(IDC_MS_DEBIT, "140101272");
    view->SetDlgItemText(IDC_MS_SB2, "1");
    view->SetDlgItemText(IDC_MS_CREDIT, "110536440");
    view->m_grid.SetNRows(51);
    for (int n = 0; n < 50; ++n) {
        view->m_grid.SetCellValue(MS_ITEM, n, utoa(1001 + n));
        view->m_grid.SetCellValue(MS_KOL, n, utoa(1 + n % 3));
    }
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 9, BenchServers::Both);
    CMDIFrameWnd* frame = StartStockYearProgram(options, QStringLiteral("vornal_assets_writeoff_bench"), kYear);
    if (!frame)
        return 1;
    const std::string connection = BenchConnectionString();

    auto* view = dynamic_cast<CMaterialsSpisView*>(OpenLedgerForm(frame, "спис.мат."));
    if (!view)
        return 1;
    view->m_dateCtrl.SetTime(COleDateTime(kYear, 12, 30, 0, 0, 0));
    FillWriteOff(view);
    AnswerNo answers;
    AfxSetModalDriver(&answers);
    const bool saved = view->Write(0) == 1;
    AfxSetModalDriver(nullptr);
    const long realId = view->GetRealId();
    if (!saved || realId <= 0) {
        std::fprintf(stderr, "the write-off was not saved\n");
        return 1;
    }

    // The yardstick reads the statements the change sent, as the other
    // pages' yardsticks read theirs (SideBySide.h): on a reader of the round,
    // untimed before the change and timed after it.
    int run = 0;
    int person = 1;
    SideBySideFigure changes;
    std::string unread;
    bool ok = MeasureSideBySide(options.rounds, [&] {
        person = 1 + (run++ + 1) % 2;
        view->SetDlgItemText(IDC_SET_TN, utoa(person));
        return !view->m_grid.GetCellValue(MS_KOL1, 49).IsEmpty();
    }, changes, unread);
    if (ok) {
        // The last line's balance as the grid shows it and as its aggregate
        // and what the write-off took of it read it.
        char sql[1024];
        std::snprintf(sql, sizeof sql,
                      "select concat(coalesce(sum(ds),0),'@',coalesce(sum(ks),0)) as str from ("
                      "select sum(s) as ds,0 as ks from ledmark_provodki "
                      "where deb1='105' and deb2='36' and deb0='1' and deb_sb1='%d' and deb_sb2='%d' "
                      "and fil_id in (1) and d<'2024-12-31' union all select 0,sum(s) from "
                      "ledmark_provodki where kred1='105' and kred2='36' and kred0='1' and kred_sb1='%d' and "
                      "kred_sb2='%d' and fil_id in (1) and d<'2024-12-31') q",
                      1001 + 49, person, 1001 + 49, person);
        std::vector<std::string> rows;
        const RawReadResult raw = RunRawOdbcReads(connection, {sql, AddBack(realId, 1001 + 49)}, &rows);
        double ds = 0, ks = 0;
        ok = raw.seconds >= 0 && rows.size() == 2 && std::sscanf(rows[0].c_str(), "%lf@%lf", &ds, &ks) == 2
             && std::abs(atof(view->m_grid.GetCellValue(MS_SUM1, 49)) - (ds - ks + atof(rows[1].c_str()))) < 0.005;
    }
    if (!ok) {
        std::fprintf(stderr, "the balances differ or could not be read: %s (%zu statements)\n", unread.c_str(),
                     changes.statements);
        return 1;
    }
    std::printf("materials write-off of 50 lines over 200,000 postings, median of %d rounds\n", options.rounds);
    std::printf("  responsible person changed, 50 balances and what the write-off took: %8.2f ms\n",
                changes.seconds * 1000);
    std::printf("  its %zu statements read raw on a reader of the round:            %8.2f ms\n",
                changes.statements, changes.raw * 1000);
    std::printf("    processor: the change %.2f ms, the statements read %.2f ms\n", changes.cpu * 1000,
                changes.rawCpu * 1000);
    PrintFigure("change / its statements raw", changes.seconds / changes.raw, 1.5);
    AfxGetApp()->CloseAllDocuments(TRUE);
    frame->DestroyWindow();
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return changes.seconds / changes.raw <= 1.5 ? 0 : 2;
}
