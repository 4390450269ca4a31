// The hours form ("Часы", paymar_chas) of a department of 300 positions paid
// by the hour over the bench payroll (bench/PayrollData.h), side by side in
// one run:
//   - the load (the sheet's code typed, to the grid filled and painted)
//     against the statements it sends (both codes checked with the typed
//     one's name, the month's first day, the rows) read to the end through
//     plain unixODBC on a connection of its own (target <= 2);
//   - the save of every row (half of them stored already, half new; the
//     form's save without the question) against the same 300 updates and
//     inserts through plain unixODBC in one transaction (target <= 2).
// Prints the ratios.
//
//   build/bin/paymar_chas_bench [--dir D] [--port P] [--rounds N]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_paymar_chas_bench".
#include "BenchProcess.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "CChasView.h"
#include "PayrollBenchForm.h"
#include "PayrollData.h"
#include "RawOdbcInsert.h"
#include "RawOdbcRead.h"
#include "StaffData.h"
#include "StatementCapture.h"
#include "ThreadClock.h"

#include "../payroll/input/res/resource.h"

#include <appcore.h>
#include <ndbcore.h>

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>

namespace {

constexpr int kPositions = 300;
constexpr int kDepartment = 99;

// Department 99: one position row paid by the hour for each of the first 300
// employees in service, on a position with a salary on sheet 1.
bool FillDepartment()
{
    return ExecuteSql(FormatText(
        "insert into spr_prd (id, name) values (%d, 'Бассейн');\n"
        "insert into paymar_bux (tn, npp, osn, prd, dol, kat, kou, d1, d2, staj) select tn, 100, 0, %d, "
        "(select min(id) from spr_paymar_dol1 where nv=1 and okl>0), 1, 3, '2020-01-01', NULL, 1 from tn "
        "where du is null and kat is not null order by tn limit %d",
        kDepartment, kDepartment, kPositions));
}

// The month's hours of the department as every round starts: every other
// position holds a record.
bool ResetMonth(long year, long month)
{
    return ExecuteSql(FormatText("delete from paymar_trv_chas where g=%ld and ms=%ld and npp=100;\n"
                                 "insert into paymar_trv_chas (tn,npp,g,ms,nv,ch,pl) select tn,100,%ld,%ld,1,30,40 "
                                 "from paymar_bux where npp=100 and tn %% 2=0",
                                 year, month, year, month));
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 5, BenchServers::Both);
    const QDate today = QDate::currentDate();
    if (!StartBenchDatabase(options, QStringLiteral("vornal_paymar_chas_bench"))
        || !FillBenchStaff(today.year(), today.month()) || !FillBenchPayroll(today.year(), today.month())
        || !FillDepartment() || !AnalyzeBenchPayroll())
        return 1;
    auto* view =
        dynamic_cast<npaymar::CChasView*>(OpenPayrollBenchForm("paymar_chas", today.year(), today.month()));
    if (!view)
        return 1;
    const std::string connection = BenchConnectionString();
    const long y = g_lYear, m = g_lMonth;
    const std::string query = npaymar::ChasLoadSql(FormatText("%d", kDepartment), "1").ToStdString();
    view->SetDlgItemText(IDC_PAY_PRD, FormatText("%d", kDepartment));
    // The load's yardstick is every statement the form sends for it, heard
    // once, untimed: the rows' query alone left out the two round trips
    // every load makes before it.
    std::vector<std::string> loadSent;
    {
        view->SetDlgItemText(IDC_NV, "");
        StatementCapture capture;
        view->SetDlgItemText(IDC_NV, "1");
        loadSent = capture.statements();
    }
    if (std::find(loadSent.begin(), loadSent.end(), query) == loadSent.end()) {
        std::fprintf(stderr, "the load did not send the rows' query\n");
        return 1;
    }

    std::vector<double> loads, raws, saves, rawSaves, loadProcessor, rawProcessor;
    long rows = 0;
    for (int round = 0; round < options.rounds; ++round) {
        if (!ResetMonth(y, m))
            return 1;
        // The yardstick reads as RawOdbcReader says: untimed before the load,
        // timed after it.
        RawOdbcReader yardstick(connection);
        if (!yardstick.connected() || !yardstick.readUntimed(loadSent)) {
            std::fprintf(stderr, "plain ODBC read failed: %s\n", yardstick.error().c_str());
            return 1;
        }
        // The sheet cleared and its events handled untimed, as the user's
        // clearing of the code is handled before the next code is typed (the
        // piece rates' bench does the same).
        view->SetDlgItemText(IDC_NV, "");
        QApplication::processEvents();
        // The processor clock read outside the wall clock's span, which it does not lengthen.
        const double processor = ThreadProcessorSeconds();
        auto start = std::chrono::steady_clock::now();
        view->SetDlgItemText(IDC_NV, "1");
        view->m_grid.UpdateWindow();
        QApplication::processEvents();
        loads.push_back(SecondsSince(start));
        loadProcessor.push_back(ThreadProcessorSeconds() - processor);
        rows = view->m_grid.GetNRows();
        const RawReadResult raw = yardstick.reads(loadSent);
        // The rows, and one row of each statement before them.
        if (raw.seconds < 0 || raw.rows != rows + long(loadSent.size()) - 1) {
            std::fprintf(stderr, "plain ODBC read failed or read %ld rows for %ld: %s\n", raw.rows, rows,
                         raw.error.c_str());
            return 1;
        }
        raws.push_back(raw.seconds);
        rawProcessor.push_back(raw.processor);
        // Every row typed, with a decimal comma, then saved.
        std::vector<std::string> same;
        for (long row = 0; row < rows; ++row) {
            const CString key = view->m_grid.GetCellValue(0, row);
            const long tn = atol(key);
            view->m_grid.SetCellValue(3, row, "40");
            view->m_grid.SetCellValue(4, row, "36,5");
            same.push_back((tn % 2 == 0 ? FormatText("update paymar_trv_chas set pl=40,ch=36.5 where g=%ld and "
                                                     "ms=%ld and nv=1 and tn=%ld and npp=100",
                                                     y, m, tn)
                                        : FormatText("insert into paymar_trv_chas (tn,npp,g,ms,nv,pl,ch) values "
                                                     "(%ld,100,%ld,%ld,1,40,36.5)",
                                                     tn, y, m))
                               .ToStdString());
        }
        start = std::chrono::steady_clock::now();
        if (!view->Write(0)) {
            std::fprintf(stderr, "the save failed\n");
            return 1;
        }
        saves.push_back(SecondsSince(start));
        const long long stored =
            ExecuteCount(FormatText("select count(*) from paymar_trv_chas where g=%ld and ms=%ld and npp=100", y, m));
        if (!ResetMonth(y, m))
            return 1;
        std::string error;
        const double rawSave = RunRawOdbcInserts(connection, same, error);
        if (rawSave < 0
            || ExecuteCount(FormatText("select count(*) from paymar_trv_chas where g=%ld and ms=%ld and npp=100", y, m))
                   != stored) {
            std::fprintf(stderr, "plain ODBC save failed or stored another count: %s\n", error.c_str());
            return 1;
        }
        rawSaves.push_back(rawSave);
    }
    const double l = Median(loads), r = Median(raws), s = Median(saves), rs = Median(rawSaves);
    std::printf("hours form of a department of %d positions paid by the hour, %ld rows, median of %d rounds\n",
                kPositions, rows, options.rounds);
    std::printf("  load, ms   raw ODBC, ms   ratio   statements\n");
    std::printf("  %8.2f   %12.2f   %5.2f   %10zu\n", l * 1000, r * 1000, l / r, loadSent.size());
    std::printf("  the thread's processor, ms: load %.2f, its statements' read %.2f\n", Median(loadProcessor) * 1000,
                Median(rawProcessor) * 1000);
    std::printf("  save, ms   raw ODBC, ms   ratio   statements\n");
    std::printf("  %8.2f   %12.2f   %5.2f   %10ld\n", s * 1000, rs * 1000, s / rs, rows);
    const bool loadHeld = PrintFigure("load / its query read", l / r, 2);
    const bool saveHeld = PrintFigure("save / raw", s / rs, 2);
    AfxGetApp()->CloseAllDocuments(TRUE);
    UnInitDll();
    return loadHeld && saveHeld ? 0 : 2;
}
