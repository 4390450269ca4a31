// The pay slips of the bench employees as the pay-slip form writes them
// ("Расчетный лист": one temporary-file page, each employee's piece from the
// calculation library written in turn) and the accrual listing "Лапша" as its
// form writes it (each settlement sheet a strip, the page broken by the
// strips' rows), each against the very reads the pieces sent, sent again
// through plain unixODBC on one connection. Prints the times and the ratios
// (target: at most 1.5 times each: the page adds no query of its own).
//
//   build/bin/paymar_slips_bench [--dir D] [--port P] [--rounds N]
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "PayrollData.h"
#include "EmployeePages.h"
#include "PayrollPage.h"
#include "StaffData.h"
#include "SideBySide.h"

#include <gridbase.h>
#include <ncalcset.h>
#include <ndbcore.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <functional>
#include <cstdio>

namespace {

constexpr long kYear = 2024;
constexpr long kMonth = 3;

// The side-by-side figure with what the page came to.
struct Figure : SideBySideFigure {
    long long bytes = 0;
};

// The month's employees, as the selection form lists them ticked.
std::vector<long> Employees()
{
    std::vector<long> employees;
    ForEachRow(FormatText("select tn from paymar_m where g=%ld and ms=%ld order by tn", kYear, kMonth),
               [&](_RecordsetPtr& row) { employees.push_back(atol(SafeArayToString(row->GetCollect("tn")))); });
    return employees;
}

// One employee's piece; `ok` false when it was cut short.
using Piece = std::function<CString(long tn, bool& ok)>;

struct Report {
    const char* title;
    unsigned styleSize;
    Piece piece;
    bool strips; // written through the strips' pager
};

const Report kSlips = {"Расчетный лист", 10,
                       [](long tn, bool& ok) { return GetRaschList(FormatText("%ld", tn), kMonth, ok); }, false};
const Report kLapsha = {"Лапша", 8, [](long tn, bool& ok) { return GetLapsha(tn, kYear, kMonth, ok); }, true};

bool Measure(const BenchOptions& options, const std::vector<long>& employees, const Report& report, Figure& figure)
{
    std::string error;
    const bool done = MeasureSideBySide(options.rounds, [&] {
        npaymar::PayrollPage page(report.styleSize, report.title);
        npaymar::StripPager pager(npaymar::kStripRowsUpright);
        bool written = page.Start();
        for (long tn : employees) {
            bool ok = true;
            const CString piece = report.piece(tn, ok);
            written = written && page.WritePiece(report.strips ? pager.Next(piece) : piece) && ok;
        }
        written = written && page.Write("</body></html>");
        figure.bytes = QFileInfo(page.FileName().ToQString()).size();
        QFile::remove(page.FileName().ToQString());
        return written;
    }, figure, error);
    if (!done) {
        std::fprintf(stderr, "%s failed: %s\n", report.title, error.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options = ParseBenchOptions(app.arguments(), 5, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_paymar_slips_bench")))
        return 1;
    g_lYear = kYear;
    g_lMonth = kMonth;
    g_lTN = 1;
    if (!FillBenchStaff(kYear, kMonth) || !FillBenchPayroll(kYear, kMonth) || !FillBenchPayrollYear(kYear)
        || !AnalyzeBenchPayroll()) {
        std::fprintf(stderr, "filling the bench payroll failed\n");
        return 1;
    }
    const std::vector<long> employees = Employees();
    // A first round warms the server's pages.
    Figure warm, slips, lapsha;
    BenchOptions once = options;
    once.rounds = 1;
    if (!Measure(once, employees, kSlips, warm) || !Measure(options, employees, kSlips, slips) ||
        !Measure(options, employees, kLapsha, lapsha))
        return 1;
    std::printf("pay slips and \"Лапша\" of %zu employees, median of %d rounds\n", employees.size(), options.rounds);
    std::printf("  the page of pay slips:   %9.2f ms   raw %9.2f ms   %4zu statements, page %lld bytes\n",
                slips.seconds * 1000, slips.raw * 1000, slips.statements, slips.bytes);
    std::printf("  the page of \"Лапша\":     %9.2f ms   raw %9.2f ms   %4zu statements, page %lld bytes\n",
                lapsha.seconds * 1000, lapsha.raw * 1000, lapsha.statements, lapsha.bytes);
    PrintFigure("pay slips / raw", slips.seconds / slips.raw, 1.5);
    PrintFigure("\"Лапша\" / raw", lapsha.seconds / lapsha.raw, 1.5);
    UnInitDll();
    return slips.seconds / slips.raw <= 1.5 && lapsha.seconds / lapsha.raw <= 1.5 ? 0 : 2;
}
