// "Перечислить СТР,НАК" and "Расчет строк 0300-0400" as their forms write
// them (WriteBandPage over the twelve months of the year for the 500 bench
// employees in every income band and age group, into the page's temporary
// file; the report window left out), against the very reads each sent, sent
// again through plain unixODBC on one connection. Side by side in one run;
// prints the times and the ratios (target: at most 1.5 times the yardstick).
//
//   build/bin/paymar_contrib_bands_bench [--dir D] [--port P] [--rounds N]
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "ContributionBands.h"
#include "PayrollData.h"
#include "PayrollPage.h"
#include "RawOdbcRead.h"
#include "StaffData.h"
#include "StatementCapture.h"

#include <gridbase.h>
#include <ndbcore.h>

#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <cstdio>

namespace {

constexpr long kYear = 2024;
constexpr long kMonth = 3;

struct Figure {
    double seconds = 0;
    double raw = 0;
    size_t statements = 0;
    qint64 bytes = 0;
};

bool Measure(const BenchOptions& options, npaymar::BandPage which, const CString& months, Figure& figure)
{
    const std::string raw = BenchConnectionString();
    std::vector<double> layer, plain;
    {
        // A first page warms the server's pages.
        npaymar::PayrollPage warm(11, npaymar::BandPageTitle(which));
        npaymar::WriteBandPage(warm, which, kYear, months, "");
        QFile::remove(warm.FileName().ToQString());
    }
    for (int round = 0; round < options.rounds; ++round) {
        StatementCapture capture;
        npaymar::PayrollPage page(11, npaymar::BandPageTitle(which));
        const auto start = std::chrono::steady_clock::now();
        const BOOL written = npaymar::WriteBandPage(page, which, kYear, months, "январь, ..., декабрь");
        layer.push_back(SecondsSince(start));
        const std::vector<std::string> statements = capture.statements();
        const RawReadResult read = RunRawOdbcReads(raw, statements);
        if (!written || page.IsCut() || read.seconds < 0) {
            std::fprintf(stderr, "the page failed: %s\n", read.error.c_str());
            return false;
        }
        plain.push_back(read.seconds);
        figure.statements = statements.size();
        figure.bytes = QFile(page.FileName().ToQString()).size();
        QFile::remove(page.FileName().ToQString());
    }
    figure.seconds = Median(layer);
    figure.raw = Median(plain);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options = ParseBenchOptions(app.arguments(), 5);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_paymar_contrib_bands_bench")))
        return 1;
    g_lYear = kYear;
    g_lMonth = kMonth;
    g_lTN = 1;
    if (!FillBenchStaff(kYear, kMonth) || !FillBenchPayroll(kYear, kMonth) || !FillBenchPayrollYear(kYear) ||
        !FillBenchContributionBands(kYear)) {
        std::fprintf(stderr, "filling the bench payroll failed\n");
        return 1;
    }
    CString months = "and (";
    for (int m = 1; m <= 12; ++m)
        months += FormatText("%spaymar_NUz.ms=%d", m > 1 ? " or " : "", m);
    months += ")";
    bool held = true;
    for (npaymar::BandPage which : {npaymar::BandPage::InsuranceParts, npaymar::BandPage::Lines0300}) {
        Figure figure;
        if (!Measure(options, which, months, figure))
            return 1;
        std::printf("\"%s\" of twelve months, median of %d rounds\n", npaymar::BandPageTitle(which), options.rounds);
        std::printf("  the page:    %9.2f ms   raw %9.2f ms   %4zu statements, %lld bytes\n", figure.seconds * 1000,
                    figure.raw * 1000, figure.statements, static_cast<long long>(figure.bytes));
        PrintFigure(which == npaymar::BandPage::InsuranceParts ? "insurance parts / raw" : "band lines / raw",
                    figure.seconds / figure.raw, 1.5);
        held = held && figure.seconds / figure.raw <= 1.5;
    }
    UnInitDll();
    return held ? 0 : 2;
}
