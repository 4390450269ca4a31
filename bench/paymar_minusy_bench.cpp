// The negative-pay report ("Минусы") as its command builds it
// (WriteNegativePay into a payroll page, the report window left out): a
// month of the 500 bench employees in which every twentieth one (25) has a
// lump-sum deduction above his pay, to the finished page, against the very
// reads it sent (the selection and the 25 employees' sheets) sent again
// through plain unixODBC on one connection. Side by side in one run; prints
// the times and the ratio (target: at most 2 times the yardstick).
//
//   build/bin/paymar_minusy_bench [--dir D] [--port P] [--rounds N]
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "NegativePay.h"
#include "PayrollData.h"
#include "PayrollPage.h"
#include "SideBySide.h"
#include "StaffData.h"

#include <ndbcore.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>

namespace {

constexpr long kYear = 2024;
constexpr long kMonth = 3;

// The side-by-side figure with what the page came to.
struct Figure : SideBySideFigure {
    int sheets = 0;
    qint64 page = 0;
};

bool Measure(const BenchOptions& options, Figure& figure)
{
    const QString folder = QDir::tempPath();
    std::string error;
    const bool done = MeasureSideBySide(options.rounds, [&] {
        npaymar::PayrollPage page;
        bool complete = false;
        const bool started = page.Start(CString(folder));
        figure.sheets = started ? npaymar::WriteNegativePay(page, kYear, kMonth, complete) : -1;
        const bool ended = page.Write("</body></html>");
        figure.page = QFileInfo(page.FileName().ToQString()).size();
        QFile::remove(page.FileName().ToQString());
        return started && complete && ended && figure.sheets > 0;
    }, figure, error);
    if (!done) {
        std::fprintf(stderr, "the report failed: %s\n", error.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options = ParseBenchOptions(app.arguments(), 5, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_paymar_minusy_bench")))
        return 1;
    g_lYear = kYear;
    g_lMonth = kMonth;
    g_lTN = 1;
    if (!FillBenchStaff(kYear, kMonth) || !FillBenchPayroll(kYear, kMonth) || !FillBenchPayrollYear(kYear)
        || !AnalyzeBenchPayroll()) {
        std::fprintf(stderr, "filling the bench payroll failed\n");
        return 1;
    }
    // Every twentieth employee of the month owes more than he earned.
    if (!ExecuteSql(FormatText("insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) select g,ms,tn,npp,nv,202,"
                               "sum(s)+1000 from paymar_nuz where g=%ld and ms=%ld and tn%%20=0 and kou<=200 "
                               "group by g,ms,tn,npp,nv",
                               kYear, kMonth))) {
        std::fprintf(stderr, "adding the deductions failed\n");
        return 1;
    }
    const long employees =
        (long)ExecuteCount(FormatText("select count(distinct tn) from paymar_nuz where g=%ld and ms=%ld", kYear, kMonth));
    const long negative = (long)ExecuteCount(FormatText("select count(*) from (%s) n", npaymar::NegativeNetSql(kYear, kMonth)));
    // A first report warms the server's pages.
    {
        npaymar::PayrollPage page;
        bool complete = false;
        if (page.Start(CString(QDir::tempPath())))
            npaymar::WriteNegativePay(page, kYear, kMonth, complete);
        page.Write("</body></html>");
        QFile::remove(page.FileName().ToQString());
    }
    Figure report;
    if (!Measure(options, report))
        return 1;
    std::printf("\"Минусы\" of %ld employees, %ld negative, median of %d rounds\n", employees, negative,
                options.rounds);
    std::printf("  the page of %d sheets:   %9.2f ms   raw %9.2f ms   %4zu statements, page %lld bytes\n",
                report.sheets, report.seconds * 1000, report.raw * 1000, report.statements,
                static_cast<long long>(report.page));
    PrintFigure("report / raw", report.seconds / report.raw, 2);
    UnInitDll();
    return report.seconds / report.raw <= 2 ? 0 : 2;
}
