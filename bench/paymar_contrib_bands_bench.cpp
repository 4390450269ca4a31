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
#include "SideBySide.h"
#include "StaffData.h"

#include <gridbase.h>
#include <ndbcore.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

constexpr long kYear = 2024;
constexpr long kMonth = 3;

struct Figure : SideBySideFigure {
    qint64 bytes = 0;
};

// One page written into its temporary file as the form writes it, the file
// removed after.
bool WritePage(npaymar::BandPage which, const CString& months, qint64* bytes)
{
    npaymar::PayrollPage page(11, npaymar::BandPageTitle(which));
    const BOOL written = npaymar::WriteBandPage(page, which, kYear, months, "январь, ..., декабрь");
    if (bytes)
        *bytes = QFile(page.FileName().ToQString()).size();
    QFile::remove(page.FileName().ToQString());
    return written && !page.IsCut();
}

bool Measure(const BenchOptions& options, npaymar::BandPage which, const CString& months, Figure& figure)
{
    WritePage(which, months, nullptr); // a first page warms the server's pages
    std::string error;
    if (!MeasureSideBySide(options.rounds, [&] { return WritePage(which, months, &figure.bytes); }, figure, error)) {
        std::fprintf(stderr, "the page failed: %s\n", error.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options = ParseBenchOptions(app.arguments(), 5, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_paymar_contrib_bands_bench")))
        return 1;
    g_lYear = kYear;
    g_lMonth = kMonth;
    g_lTN = 1;
    if (!FillBenchStaff(kYear, kMonth) || !FillBenchPayroll(kYear, kMonth) || !FillBenchPayrollYear(kYear) ||
        !FillBenchContributionBands(kYear) || !AnalyzeBenchPayroll()) {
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
        std::printf("  processor:   %9.2f ms   raw %9.2f ms\n", figure.cpu * 1000, figure.rawCpu * 1000);
        PrintFigure(which == npaymar::BandPage::InsuranceParts ? "insurance parts / raw" : "band lines / raw",
                    figure.seconds / figure.raw, 1.5);
        held = held && figure.seconds / figure.raw <= 1.5;
    }
    UnInitDll();
    return held ? 0 : 2;
}
