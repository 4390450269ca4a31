// "Сколько отстегнуть" as its form builds the page summed over the sheets
// (ContributionTable over the twelve months of the year and every pay sheet
// of the 500 bench employees, the report window left out), against the very
// reads it sent sent again through plain unixODBC on one connection. Side by
// side in one run; prints the times and the ratio (target: at most 1.5 times
// the yardstick). Then the pension contributions by age group as their form
// runs them (the form's script call prn() for the twelve months, every sheet,
// every age group and band, the page handed to the report hook), against its
// reads sent again the same way.
//
//   build/bin/paymar_contrib_bench [--dir D] [--port P] [--rounds N]
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "ContributionTable.h"
#include "PayrollData.h"
#include "SideBySide.h"
#include "StaffData.h"

#include <FormScript.h>
#include <appcore.h>
#include <gridbase.h>
#include <ndbcore.h>

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr long kYear = 2024;
constexpr long kMonth = 3;

struct Figure : SideBySideFigure {
    int bytes = 0;
};

bool Measure(const BenchOptions& options, const CString& months, const CString& sheets, Figure& figure)
{
    std::string error;
    const bool done = MeasureSideBySide(
        options.rounds,
        [&] {
            const CString html = npaymar::ContributionTable(kYear, months, sheets);
            figure.bytes = html.GetLength();
            return html.Find("Всего перечислить") >= 0;
        },
        figure, error);
    if (!done)
        std::fprintf(stderr, "the table failed: %s\n", error.c_str());
    return done;
}

// The age groups' page as the form runs it: its script call in the form's
// context, the page handed to the report hook instead of a window.
bool MeasureAgeGroups(const BenchOptions& options, const CString& call, Figure& figure)
{
    std::string page;
    appcore::GetScriptHooks().showReport = [&](const std::string& html, const std::string&) { page = html; };
    const CString form = appcore::FormContext("PrnSoshNalogView", 0);
    CHelpers::EXEC_Execute(call, form); // warms the script and the server's pages
    std::string error;
    const bool done = MeasureSideBySide(
        options.rounds,
        [&] {
            page.clear();
            const int ran = CHelpers::EXEC_Execute(call, form);
            figure.bytes = int(page.size());
            return ran != 0 && page.find("Итого") != std::string::npos;
        },
        figure, error);
    if (!done)
        std::fprintf(stderr, "the age groups' page failed: %s\n", error.c_str());
    return done;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options = ParseBenchOptions(app.arguments(), 5, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_paymar_contrib_bench")) ||
        !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")))
        return 1;
    // The form's script lives in the payroll workplace.
    for (int i = 0; i < GetDataArchive()->GetArmCount(); ++i)
        if (GetDataArchive()->GetArm(i)->m_strId == "ПАЙМАР")
            g_lARM = i;
    g_lYear = kYear;
    g_lMonth = kMonth;
    g_lTN = 1;
    // The pension kept per person (1, and its insurance part 16) and three
    // kinds charged on the earnings less the deductions.
    if (!FillBenchStaff(kYear, kMonth) || !FillBenchPayroll(kYear, kMonth) || !FillBenchPayrollYear(kYear) ||
        !ExecuteSql(FormatText(
            "delete from spr_paymar_otchis1\n"
            "delete from spr_paymar_otchis\n"
            "delete from spr_paymar_kcn\n"
            "insert into spr_paymar_kcn (id,name) values (1,'Пенсионное'),(2,'Социальное'),(3,'Медицинское')\n"
            "insert into spr_paymar_otchis (id,name,kcn,pr,poits) values (1,'Пенсия',1,22,2),"
            "(16,'Страховая часть',1,14,2),(2,'Соцстрах',2,2.9,2),(3,'Медстрах',3,5.1,2),(4,'Травматизм',3,0.2,2)\n"
            "insert into spr_paymar_otchis1 (id,kou) values (2,1),(2,3),(2,201),(4,1),(4,3)\n"
            "insert into paymar_per (g,ms,tn,nv,npp,s1,s2,tp,sov_tp) select g,ms,tn,nv,16,s1,round(s1*0.14,2),1,0 "
            "from paymar_per where g=%ld and npp=1",
            kYear)) ||
        !AnalyzeBenchPayroll()) {
        std::fprintf(stderr, "filling the bench payroll failed\n");
        return 1;
    }
    CString months = "and (";
    for (int m = 1; m <= 12; ++m)
        months += FormatText("%spaymar_NUz.ms=%d", m > 1 ? " or " : "", m);
    months += ")";
    CString sheets = "and (";
    bool first = true;
    ForEachRow(FormatText("select distinct nv from paymar_nuz where g=%ld order by nv", kYear), [&](_RecordsetPtr& row) {
        sheets += FormatText("%spaymar_NUz.nv=%s", first ? "" : " or ", (LPCTSTR)SafeArayToString(row->GetCollect("nv")));
        first = false;
    });
    sheets += ")";
    // A first table warms the server's pages.
    npaymar::ContributionTable(kYear, months, sheets);
    Figure table;
    if (!Measure(options, months, sheets, table))
        return 1;
    std::printf("\"Сколько отстегнуть\" of twelve months summed over the sheets, median of %d rounds\n",
                options.rounds);
    std::printf("  the table:   %9.2f ms   raw %9.2f ms   %4zu statements, %d bytes\n", table.seconds * 1000,
                table.raw * 1000, table.statements, table.bytes);
    std::printf("  processor:   %9.2f ms   raw %9.2f ms\n", table.cpu * 1000, table.rawCpu * 1000);
    PrintFigure("table / raw", table.seconds / table.raw, 1.5);

    // Every employee in an age group and income band of his own.
    CString sheetList;
    ForEachRow(FormatText("select distinct nv from paymar_nuz where g=%ld order by nv", kYear), [&](_RecordsetPtr& row) {
        sheetList += (sheetList.IsEmpty() ? "" : ",") + SafeArayToString(row->GetCollect("nv"));
    });
    Figure groups;
    if (!FillBenchContributionBands(kYear) || !AnalyzeBenchPayroll() ||
        !MeasureAgeGroups(options,
                          FormatText("prn(\"1,2,3,4,5,6,7,8,9,10,11,12\", \"%s\",\"\",-1)", (LPCTSTR)sheetList),
                          groups))
        return 1;
    std::printf("the pension contributions by age group of twelve months, every sheet, group and band, median of %d "
                "rounds\n",
                options.rounds);
    std::printf("  the page:    %9.2f ms   raw %9.2f ms   %4zu statements, %d bytes\n", groups.seconds * 1000,
                groups.raw * 1000, groups.statements, groups.bytes);
    std::printf("  processor:   %9.2f ms   raw %9.2f ms\n", groups.cpu * 1000, groups.rawCpu * 1000);
    PrintFigure("age groups / raw", groups.seconds / groups.raw, 1.5);
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return table.seconds / table.raw <= 1.5 && groups.seconds / groups.raw <= 1.5 ? 0 : 2;
}
