// "Косвенно-сдельная (ставки)" (KosSdDnView) of the bench department paid by
// indirect piece rate (bench/PayrollData.h: 100 positions with two rates
// each), side by side in one run:
//   - the load (the department typed, to the grid filled and painted) against
//     the statements it sends read to the end through plain unixODBC on a
//     connection of its own, ten loads a round, each followed by its
//     statements' read (target <= 2);
//   - the save of every rate (the form's save without the question, ending
//     with the stored rates shown again) against the same statements through
//     plain unixODBC in one transaction and the rates' query read to the end
//     (target <= 2).
// Prints the ratios.
//
//   build/bin/paymar_kossd_bench [--dir D] [--port P] [--rounds N]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_paymar_kossd_bench".
#include "BenchProcess.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "CKosSdView.h"
#include "PayrollBenchForm.h"
#include "PayrollData.h"
#include "PieceRate.h"
#include "RawOdbcInsert.h"
#include "RawOdbcRead.h"
#include "StaffData.h"
#include "StatementCapture.h"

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

// The loads timed in a round (their mean is the round's figure).
constexpr int kLoadsARound = 10;

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 5, BenchServers::Both);
    const QDate today = QDate::currentDate();
    if (!StartBenchDatabase(options, QStringLiteral("vornal_paymar_kossd_bench"))
        || !FillBenchStaff(today.year(), today.month()) || !FillBenchPayroll(today.year(), today.month())
        || !AnalyzeBenchPayroll())
        return 1;
    auto* view =
        dynamic_cast<npaymar::CKosSdDnView*>(OpenPayrollBenchForm("KosSdDnView", today.year(), today.month()));
    if (!view)
        return 1;
    const std::string connection = BenchConnectionString();
    const long y = g_lYear, m = g_lMonth;
    const CString prd = FormatText("%d", kBenchPieceRateDepartment);
    const std::string query = npaymar::RatesLoadSql(prd, "4").ToStdString();
    view->SetDlgItemText(IDC_NV, "1");
    // The load's yardstick is every statement the form sends for it (the
    // checks of the codes and the sheet's volume beside the rates' query),
    // heard once, untimed, and read raw each round.
    std::vector<std::string> loadSent;
    {
        if (!FillBenchPieceRate(y, m))
            return 1;
        view->SetDlgItemText(IDC_PAY_PRD, "");
        StatementCapture capture;
        view->SetDlgItemText(IDC_PAY_PRD, prd);
        loadSent = capture.statements();
    }
    if (std::find(loadSent.begin(), loadSent.end(), query) == loadSent.end()) {
        std::fprintf(stderr, "the load did not send the rates' query\n");
        return 1;
    }

    std::vector<double> loads, raws, saves, rawSaves;
    long rows = 0;
    size_t statementsSent = 0;
    for (int round = 0; round < options.rounds; ++round) {
        if (!FillBenchPieceRate(y, m))
            return 1;
        // The yardstick reads as RawOdbcReader says: untimed before the
        // loads, timed after each.
        RawOdbcReader yardstick(connection);
        if (!yardstick.connected() || !yardstick.readUntimed(loadSent)) {
            std::fprintf(stderr, "plain ODBC read failed: %s\n", yardstick.error().c_str());
            return 1;
        }
        // A load takes a few ms, less than the machine's own swing from one
        // moment to the next: a round times kLoadsARound loads, each followed
        // by its statements' read, so each side reads on a connection idle
        // since its last work (the form's since the yardstick's read and the
        // department cleared, the yardstick's since the form's load). Read
        // back to back ten times, the yardstick found its connection and
        // server process just used, which no load of the form does.
        double load = 0;
        RawReadResult raw;
        raw.seconds = 0;
        for (int again = 0; again < kLoadsARound && raw.seconds >= 0; ++again) {
            view->SetDlgItemText(IDC_PAY_PRD, "");
            QApplication::processEvents();
            const auto start = std::chrono::steady_clock::now();
            view->SetDlgItemText(IDC_PAY_PRD, prd);
            view->m_grid.UpdateWindow();
            QApplication::processEvents();
            load += SecondsSince(start);
            const RawReadResult read = yardstick.reads(loadSent);
            raw.seconds = read.seconds < 0 ? -1 : raw.seconds + read.seconds;
            raw.rows = read.rows;
            raw.error = read.error;
        }
        loads.push_back(load / kLoadsARound);
        rows = view->m_grid.GetNRows();
        raw.seconds = raw.seconds < 0 ? -1 : raw.seconds / kLoadsARound;
        if (raw.seconds < 0 || raw.rows < rows) {
            std::fprintf(stderr, "plain ODBC read failed or read %ld rows for %ld: %s\n", raw.rows, rows,
                         raw.error.c_str());
            return 1;
        }
        raws.push_back(raw.seconds);
        // Every stored rate's days typed anew with a decimal comma, then saved.
        for (long row = 0; row < rows; ++row)
            if (!view->m_grid.GetCellValue(3, row).IsEmpty())
                view->m_grid.SetCellValue(4, row, "15,5");
        QApplication::processEvents();
        std::vector<CString> shown;
        std::vector<npaymar::RateRow> rates;
        for (long row = 0; row < view->m_grid.GetNRows(); ++row) {
            const CString key = view->m_grid.GetCellValue(0, row);
            shown.push_back(GetPart(key, ".", 1));
            const CString st = view->m_grid.GetCellValue(3, row);
            if (!st.IsEmpty())
                rates.push_back({GetPart(key, ".", 1), GetPart(key, ".", 2), st, "15.5"});
        }
        auto start = std::chrono::steady_clock::now();
        if (!view->Save(false)) {
            std::fprintf(stderr, "the save failed\n");
            return 1;
        }
        saves.push_back(SecondsSince(start));
        const CString count = FormatText("select count(*) from paymar_kossd where g=%ld and ms=%ld and tn between %d and %d",
                                         y, m, kBenchPieceRateFirstTn,
                                         kBenchPieceRateFirstTn + kBenchPieceRatePositions - 1);
        const long long stored = ExecuteCount(count);
        if (!FillBenchPieceRate(y, m))
            return 1;
        std::vector<std::string> same;
        const CString statements = npaymar::RatesSaveSql(prd, "1", "4", "25000.00", shown, rates);
        for (int part = 1;; ++part) {
            CString statement = GetPart(statements, ";\n", part);
            if (statement.Trim().IsEmpty())
                break;
            same.push_back(statement.ToStdString());
        }
        statementsSent = same.size();
        std::string error;
        // The save shows the stored rates again: their query read is part of it.
        double rawSave = RunRawOdbcInserts(connection, same, error);
        const RawReadResult reread = RunRawOdbcRead(connection, query);
        rawSave = reread.seconds < 0 ? -1 : rawSave + reread.seconds;
        if (rawSave < 0 || ExecuteCount(count) != stored || stored != 2 * kBenchPieceRatePositions) {
            std::fprintf(stderr, "plain ODBC save failed or stored another count (%lld): %s\n", stored, error.c_str());
            return 1;
        }
        rawSaves.push_back(rawSave);
    }
    const size_t loadStatements = loadSent.size();
    const double l = Median(loads), r = Median(raws), s = Median(saves), rs = Median(rawSaves);
    std::printf("rates of indirect piece rate of a department of %d positions with two rates each, %ld rows, "
                "median of %d rounds\n",
                kBenchPieceRatePositions, rows, options.rounds);
    std::printf("  load, ms   raw ODBC, ms   ratio   statements\n");
    std::printf("  %8.2f   %12.2f   %5.2f   %10zu\n", l * 1000, r * 1000, l / r, loadStatements);
    std::printf("  save, ms   raw ODBC, ms   ratio   statements\n");
    std::printf("  %8.2f   %12.2f   %5.2f   %10zu\n", s * 1000, rs * 1000, s / rs, statementsSent);
    const bool loadHeld = PrintFigure("load / its query read", l / r, 2);
    const bool saveHeld = PrintFigure("save / raw", s / rs, 2);
    AfxGetApp()->CloseAllDocuments(TRUE);
    UnInitDll();
    return loadHeld && saveHeld ? 0 : 2;
}
