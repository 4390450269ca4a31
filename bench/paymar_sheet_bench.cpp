// The cash payment sheet and the two income-tax reports of the bench
// employees as their forms write their pages, each against the very reads
// it sent, sent again through plain unixODBC on one connection: the payment
// sheet over every department, sheet and category ticked ("Всех одной
// платежкой"), the income-tax summary of one department of all the bench
// employees, and the annual sheet of twelve months. Prints the times and the
// ratios (target: at most 1.5 times each: the pages add no query of their
// own).
//
//   build/bin/paymar_sheet_bench [--dir D] [--port P] [--rounds N]
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "PaySheet.h"
#include "PayrollData.h"
#include "PayrollPage.h"
#include "StaffData.h"
#include "SideBySide.h"
#include "TaxReports.h"

#include <gridbase.h>
#include <ndbcore.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <functional>

namespace {

constexpr long kYear = 2024;
constexpr long kMonth = 3;

// The side-by-side figure with what the page came to.
struct Figure : SideBySideFigure {
    long long bytes = 0;
};

// "and (prd=1 or prd=2)": every key of a list statement's field.
CString EveryKey(const CString& sql, const char* field, const char* term)
{
    CString terms;
    ForEachRow(sql, [&](_RecordsetPtr& row) {
        const CString key = SafeArayToString(row->GetCollect(field));
        if (!key.IsEmpty())
            terms += (terms.IsEmpty() ? "" : " or ") + FormatText(term, key);
    });
    return terms.IsEmpty() ? terms : "and (" + terms + ")";
}

// Each round writes the page anew and replays its reads raw.
bool Measure(const BenchOptions& options, const std::function<BOOL(npaymar::PayrollPage&)>& write, Figure& figure)
{
    std::string error;
    const bool done = MeasureSideBySide(options.rounds, [&] {
        npaymar::PayrollPage page(10, "bench");
        const bool written = write(page) && !page.IsCut() && page.Write("</body></html>");
        figure.bytes = QFileInfo(page.FileName().ToQString()).size();
        QFile::remove(page.FileName().ToQString());
        return written;
    }, figure, error);
    if (!done) {
        std::fprintf(stderr, "the page failed: %s\n", error.c_str());
        return false;
    }
    return true;
}

void Print(const char* what, const Figure& f)
{
    std::printf("  %-28s %9.2f ms   raw %9.2f ms   %5zu statements, page %lld bytes\n", what, f.seconds * 1000,
                f.raw * 1000, f.statements, f.bytes);
    std::printf("  %-28s %9.2f ms   raw %9.2f ms\n", "processor:", f.cpu * 1000, f.rawCpu * 1000);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options = ParseBenchOptions(app.arguments(), 5, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_paymar_sheet_bench")))
        return 1;
    g_lYear = kYear;
    g_lMonth = kMonth;
    g_lTN = 1;
    // The income tax charged on the salary and the hourly pay; every
    // employee of the year in department 1 for the summary.
    if (!FillBenchStaff(kYear, kMonth) || !FillBenchPayroll(kYear, kMonth) || !FillBenchPayrollYear(kYear)
        || !ExecuteSql(FormatText("%s\n"
                                  "update spr_vou set alg = 30 where id = 201\n"
                                  "%s\n"
                                  "update paymar_m set prd = 1 where g = %ld",
                                  BenchInsertIgnoring("insert into spr_vou (id, name, alg) values (201, 'НДФЛ', 30)").c_str(),
                                  BenchInsertIgnoring("insert into spr_tvx (kou, id) values (201, 1), (201, 3)").c_str(),
                                  kYear))
        || !AnalyzeBenchPayroll()) {
        std::fprintf(stderr, "filling the bench payroll failed\n");
        return 1;
    }
    npaymar::PaySheetQuery lists{kYear, kMonth, "", ""};
    const CString departments = EveryKey(npaymar::PaySheetDepartmentsSql(lists), "prd", "prd=%s");
    lists.filter = departments;
    const CString sheets = EveryKey(npaymar::PaySheetSheetsSql(lists), "nv", "paymar_NUz.nv=%s");
    lists.filter = departments + " " + sheets;
    const CString categories = EveryKey(npaymar::PaySheetCategoriesSql(lists), "kat", "tn.kat=%s");
    const npaymar::PaySheetQuery sheet{kYear, kMonth, "", departments + " " + sheets + " " + categories};
    const long employees = long(ExecuteCount(
        FormatText("select count(distinct tn) from paymar_m where g=%ld and ms=%ld", kYear, kMonth)));

    const struct {
        const char* what;
        std::function<BOOL(npaymar::PayrollPage&)> write;
    } pages[] = {
        {"payment sheet",
         [&](npaymar::PayrollPage& page) {
             return npaymar::WritePaySheet(page, sheet, {"все", "все", "все"}) == 1;
         }},
        {"income-tax summary",
         [&](npaymar::PayrollPage& page) {
             return npaymar::WriteTaxSummary(page, kYear, kMonth, 1, "Подразделение");
         }},
        {"annual sheet, twelve months",
         [&](npaymar::PayrollPage& page) { return npaymar::WriteYearSheet(page, kYear, "", "", false); }},
    };
    std::printf("the cash payment sheet and the income-tax reports of %ld employees, median of %d rounds\n",
                employees, options.rounds);
    bool held = true;
    for (const auto& p : pages) {
        // A first round warms the server's pages.
        Figure warm, figure;
        BenchOptions once = options;
        once.rounds = 1;
        if (!Measure(once, p.write, warm) || !Measure(options, p.write, figure))
            return 1;
        Print(p.what, figure);
        held = PrintFigure((std::string(p.what) + " / raw").c_str(), figure.seconds / figure.raw, 1.5) && held;
    }
    UnInitDll();
    return held ? 0 : 2;
}
