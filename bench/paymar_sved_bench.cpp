// The month's pay summary sheets as their forms write them, for the bench
// department paid by indirect piece rate (PayrollData.h: 100 positions with
// two rates each) and every sheet its form lists (the participation sheet:
// its one category): each page written into its temporary file (the report
// window left out), against the very reads it sent, sent again through
// plain unixODBC on one connection. Side by side in one run; prints the
// times and the ratios (target: at most 1.5 times the yardstick).
//
// The department's positions carry every sheet's inputs of the month: days
// worked (paymar_trv_dol), the three kinds of units to share and their own
// units, coefficients with their earnings on sheet 3 and the fund; its pay
// code is set to each sheet's own before that sheet is measured.
//
//   build/bin/paymar_sved_bench [--dir D] [--port P] [--rounds N]
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "CPrnSvedKtyView.h"
#include "PayrollData.h"
#include "PayrollPage.h"
#include "PaySummary.h"
#include "PaySummaryForms.h"
#include "StaffData.h"
#include "SideBySide.h"

#include <gridbase.h>
#include <ndbcore.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

constexpr long kYear = 2024;
constexpr long kMonth = 3;

bool FillSheetsInputs()
{
    const int first = kBenchPieceRateFirstTn;
    const int last = first + kBenchPieceRatePositions - 1;
    const int prd = kBenchPieceRateDepartment;
    const CString sql = FormatText(
        "update spr_paymar_dol1 set Rlech=1.2, Rdet=1.5, Rort=2.25\n"
        "delete from spr_kl1 where id=1 and g=%ld and ms=%ld\n"
        "insert into spr_kl1 (id,g,ms,dn) values (1,%ld,%ld,21)\n"
        "delete from paymar_trv_dol where tn between %d and %d\n"
        "insert into paymar_trv_dol (tn,npp,g,ms,dn) select tn,npp,%ld,%ld,18+tn%%4 from paymar_bux where tn between "
        "%d and %d\n"
        "delete from paymar_kossdyet where prd=%d\n"
        "insert into paymar_kossdyet (g,ms,prd,nv,kou,yet1,yet2,yet3) select %ld,%ld,%d,id,3,900,450,120 from nv\n"
        "delete from paymar_sd_yet where tn between %d and %d\n"
        "insert into paymar_sd_yet (tn,npp,g,ms,nv,kou,yet1,yet2) select tn,npp,%ld,%ld,1,1,10+tn%%7,tn%%5 from "
        "paymar_bux where tn between %d and %d\n"
        "delete from spr_tvx where kou=27\n"
        "insert into spr_tvx (kou,id) values (27,1),(27,11),(27,201)\n"
        "delete from paymar_nu where tn between %d and %d\n"
        "insert into paymar_nu (g,ms,tn,npp,nv,kou,s) select %ld,%ld,tn,npp,3,1,9000+tn%%50*10 from paymar_bux where "
        "tn between %d and %d\n"
        "insert into paymar_nu (g,ms,tn,npp,nv,kou,s) select %ld,%ld,tn,npp,3,201,1170 from paymar_bux where tn "
        "between %d and %d\n"
        "delete from paymar_kty where tn between %d and %d\n"
        "insert into paymar_kty (tn,npp,g,ms,nv,kou,kty,l) select tn,npp,%ld,%ld,3,27,0.8+tn%%5*0.1,case when tn%%10=0 "
        "then 15 else null end from paymar_bux where tn between %d and %d\n"
        "delete from paymar_kty1 where prd=%d\n"
        "insert into paymar_kty1 (prd,kat,g,ms,nv,kou,s) values (%d,1,%ld,%ld,3,27,150000)",
        kYear, kMonth, kYear, kMonth, first, last, kYear, kMonth, first, last, prd, kYear, kMonth, prd, first, last,
        kYear, kMonth, first, last, first, last, kYear, kMonth, first, last, kYear, kMonth, first, last, first, last,
        kYear, kMonth, first, last, prd, prd, kYear, kMonth);
    return ExecuteSql(sql) != 0;
}

struct Sheet {
    const char* title;
    const char* sheets; // the sheets its form lists for the month ("" for the participation sheet)
    const char* code;  // the department's pay code while it is measured
    BOOL (*write)(npaymar::SummaryWalk&, npaymar::PayrollPage&, const npaymar::SummaryKey&,
                  const npaymar::SummaryKey&);
};

const Sheet kSheets[] = {
    {"Косвенно-сдельная от ставки", "select id,name from nv where id in (select nv from paymar_kossd1 where g=%ld and ms=%ld)",
     "4", npaymar::WriteKsStPage},
    {"Косвенно-сдельная от УЕТ",
     "select id,name from nv where id in (select nv from paymar_kossdyet where g=%ld and ms=%ld)", "3",
     npaymar::WriteKsYetPage},
    {"Повременная з/плата", "select id,name from nv where %ld>0 and %ld>0", "2", npaymar::WritePovrPage},
    {"Сдельная от УЕТ", "select id,name from nv where id in (select nv from paymar_sd_yet where g=%ld and ms=%ld)",
     "1", npaymar::WriteSdPage},
    {"КТУ", "", "1", npaymar::WriteKtyPage},
};

// The side-by-side figure with what the page came to.
struct Figure : SideBySideFigure {
    size_t pages = 0;
    qint64 bytes = 0;
};

// The pages of the department and the sheets (categories) the form lists.
bool Measure(const BenchOptions& options, const Sheet& sheet, Figure& figure)
{
    const npaymar::SummaryKey department{utoa(kBenchPieceRateDepartment), "Участок сдельной оплаты"};
    std::vector<npaymar::SummaryKey> inner;
    if (*sheet.sheets) {
        if (ForEachRow(FormatText(sheet.sheets, kYear, kMonth), [&](_RecordsetPtr& row) {
                inner.push_back({SafeArayToString(row->GetCollect("id")), SafeArayToString(row->GetCollect("name"))});
            }) < 0)
            return false;
    } else {
        inner.push_back({"1", "Категория 1"});
    }
    // The department's pay code is a fill of its own, settled as the first
    // fill is: the server's statistics then know the department's positions
    // by the code the sheet reads before it is measured, as a month's
    // positions are known by the time their sheets are printed. Unsettled,
    // the plans of the first sheets took a handful of rows for the hundred
    // read (nested loops), and the server's own analyze of the changed table
    // came at a moment of its own, in one run before a sheet and in another
    // in the middle of it, so a sheet was read by one plan or the other.
    if (!ExecuteSql(FormatText("update paymar_bux set kou=%s where prd=%d", sheet.code, kBenchPieceRateDepartment))
        || !BenchSettle("paymar_bux"))
        return false;
    auto writeAll = [&] {
        bool whole = true;
        figure.bytes = 0;
        // One printing, as the form's OK makes it.
        npaymar::SummaryWalk walk;
        for (const npaymar::SummaryKey& key : inner) {
            npaymar::PayrollPage page(11, sheet.title);
            whole = sheet.write(walk, page, department, key) && !page.IsCut() && whole;
            figure.bytes += QFile(page.FileName().ToQString()).size();
            QFile::remove(page.FileName().ToQString());
        }
        return whole;
    };
    std::string error;
    // The first run warms the server's pages.
    if (!writeAll() || !MeasureSideBySide(options.rounds, writeAll, figure, error)) {
        std::fprintf(stderr, "\"%s\" failed: %s\n", sheet.title, error.c_str());
        return false;
    }
    figure.pages = inner.size();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options = ParseBenchOptions(app.arguments(), 5, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_paymar_sved_bench")))
        return 1;
    g_lYear = kYear;
    g_lMonth = kMonth;
    g_lTN = 1;
    if (!FillBenchStaff(kYear, kMonth) || !FillBenchPayroll(kYear, kMonth) || !FillBenchPieceRate(kYear, kMonth) ||
        !FillSheetsInputs() || !AnalyzeBenchPayroll()) {
        std::fprintf(stderr, "filling the bench payroll failed\n");
        return 1;
    }
    bool held = true;
    for (const Sheet& sheet : kSheets) {
        Figure figure;
        if (!Measure(options, sheet, figure))
            return 1;
        std::printf("\"%s\" of %d positions, median of %d rounds\n", sheet.title, kBenchPieceRatePositions,
                    options.rounds);
        for (size_t r = 0; r < figure.rounds.size(); ++r) {
            const SideBySideRound& round = figure.rounds[r];
            std::printf("  round %zu: %8.2f ms (processor %6.2f ms, kernel %5.2f ms, %4ld faults)   raw %8.2f ms "
                        "(processor %6.2f ms)\n",
                        r + 1, round.seconds * 1000, round.cpu * 1000, round.system * 1000, round.faults,
                        round.raw * 1000, round.rawCpu * 1000);
        }
        std::printf("  %zu pages: %9.2f ms   raw %9.2f ms   %4zu statements, %lld bytes\n", figure.pages,
                    figure.seconds * 1000, figure.raw * 1000, figure.statements, static_cast<long long>(figure.bytes));
        std::printf("  processor: %7.2f ms   raw %9.2f ms (medians)\n", figure.cpu * 1000, figure.rawCpu * 1000);
        PrintFigure((CString(sheet.title) + " / raw").GetString(), figure.seconds / figure.raw, 1.5);
        held = held && figure.seconds / figure.raw <= 1.5;
    }
    UnInitDll();
    return held ? 0 : 2;
}
