// The stock card of a busy material and "Отчет по кабинетам" in its
// three-cabinet layout over a year of 100,000 receipt and issue lines
// (bench/StockData.h), for a month of that year, every department and
// statement ticked for the card: each page built by its form against the
// same statements read to the end on one plain unixODBC connection (the
// card's opening balance and movements; the report's three cabinet columns
// and its materials; sent once untimed on it before the forms' pages, timed
// after each page), side by side in one run. Prints both ratios (target <= 1.5),
// and each round's cost of both pages beside their wall clock (the form's
// processor time, its waits for the server, page faults; the yardstick's
// processor time), so that a round slowed by the machine or by the server
// tells itself apart from the form's own work.
//
//   build/bin/stovan_balance_bench [--dir D] [--port P] [--rounds N]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_stovan_balance_bench".
#include "BenchProcess.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "CPrnOkView.h"
#include "CPrnPrixRasxView.h"
#include "CStovan.h"
#include "CheckList.h"
#include "RawOdbcRead.h"
#include "RoundCost.h"
#include "StockData.h"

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

template <class T>
T* OpenForm(CMDIFrameWnd* frame, const char* name)
{
    if (!CHelpers::FN_OpenDocument0(name, 0, nullptr))
        return nullptr;
    QApplication::processEvents();
    return dynamic_cast<T*>(frame->MDIGetActive()->GetActiveView());
}

void Tick(CCellwork& list, const char* code)
{
    for (long r = 0; r < list.GetNRows(); ++r)
        if (list.GetCellValue(0, r) == CString(code))
            list.SetBCheck(r, 1);
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 7, BenchServers::Both);
    const int year = QDate::currentDate().year() - 1;
    if (!StartBenchDatabase(options, QStringLiteral("vornal_stovan_balance_bench")) || !FillStockData(year))
        return 1;
    g_lYear = year;
    g_lMonth = 6;
    g_lTN = 1;
    new CWinApp("Склад");
    auto* frame = new CMDIFrameWnd;
    if (!frame->LoadFrame(1, WS_OVERLAPPEDWINDOW))
        return 1;
    AfxGetApp()->m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    QApplication::processEvents();
    if (nstovan::CStovan::Init() != 1)
        return 1;
    const std::string connection = BenchConnectionString();
    const CString from = ChangeDateUS0(GetOtpD1(g_lYear, g_lMonth), 0), to = ChangeDateUS0(GetOtpD2(g_lYear, g_lMonth), 0);

    auto* card = OpenForm<nstovan::CPrnPrixRasxView>(frame, "prnPrixRasx");
    auto* cabinets = OpenForm<nstovan::CPrnOkView>(frame, "prn_ok");
    if (!card || !cabinets)
        return 1;
    nstovan::CheckAll(card->m_departments, true);
    card->FillStatementList();
    nstovan::CheckAll(card->m_statements, true);
    card->FillMaterialBalanceList();
    long row = 0;
    while (row < card->m_materials.GetNRows() && card->m_materials.GetCellValue(0, row) != CString("1001"))
        ++row;
    Tick(cabinets->m_departments, "1");
    cabinets->FillStatementList();
    Tick(cabinets->m_statements, "3");
    cabinets->FillGroupList();
    nstovan::CheckAll(cabinets->m_groups, true);
    if (row >= card->m_materials.GetNRows() || cabinets->Cabinets().size() != 3) {
        std::fprintf(stderr, "the bench stock has no material 1001 or no three-cabinet setting\n");
        return 1;
    }

    // The statements of each page, the report's in the order its form sends them (its cabinet columns, then
    // its materials).
    const std::vector<std::string> cardStatements{card->OpeningSql("1001", from).ToStdString(),
                                                  card->MovementSql("1001", from, to).ToStdString()};
    std::vector<std::string> reportStatements;
    for (const nstovan::CabinetColumn& column : cabinets->Cabinets())
        reportStatements.push_back(cabinets->CabinetSql(column, from, to).ToStdString());
    reportStatements.push_back(cabinets->ReportSql(from, to).ToStdString());
    std::vector<std::string> both = cardStatements;
    both.insert(both.end(), reportStatements.begin(), reportStatements.end());

    std::vector<double> cards, rawCards, reports, rawReports;
    for (int round = 0; round < options.rounds; ++round) {
        // The yardstick reads as RawOdbcReader says: both pages' reads
        // untimed before the forms build them, each page's timed after its
        // form's page.
        RawOdbcReader yardstick(connection);
        if (!yardstick.connected() || !yardstick.readUntimed(both)) {
            std::fprintf(stderr, "plain ODBC failed: %s\n", yardstick.error().c_str());
            return 1;
        }
        RoundCostProbe probe;
        auto start = std::chrono::steady_clock::now();
        card->BuildCard(row, "1001", from, to);
        cards.push_back(SecondsSince(start));
        const RoundCost cardCost = probe.stop();
        const RawReadResult rawCard = yardstick.reads(cardStatements);
        probe.start();
        start = std::chrono::steady_clock::now();
        cabinets->BuildReport(from, to);
        reports.push_back(SecondsSince(start));
        const RoundCost reportCost = probe.stop();
        const RawReadResult rawReport = yardstick.reads(reportStatements);
        if (rawCard.seconds < 0 || rawReport.seconds < 0) {
            std::fprintf(stderr, "plain ODBC failed: %s%s\n", rawCard.error.c_str(), rawReport.error.c_str());
            return 1;
        }
        rawCards.push_back(rawCard.seconds);
        rawReports.push_back(rawReport.seconds);
        std::printf("  round %d: card %s; raw %.2f ms, cpu %.2f ms\n", round + 1, RoundCostText(cardCost).c_str(),
                    rawCard.seconds * 1000, rawCard.processor * 1000);
        std::printf("           cabinets %s; raw %.2f ms, cpu %.2f ms\n", RoundCostText(reportCost).c_str(),
                    rawReport.seconds * 1000, rawReport.processor * 1000);
    }
    const double c = Median(cards), rc = Median(rawCards), r = Median(reports), rr = Median(rawReports);
    std::printf("stock card of material 1001 and \"Отчет по кабинетам\" (three cabinets) for %02d.%d, median of %d rounds\n",
                int(g_lMonth), year, options.rounds);
    std::printf("  page              form, ms   raw ODBC, ms   ratio\n");
    std::printf("  stock card        %8.2f   %12.2f   %5.2f\n", c * 1000, rc * 1000, c / rc);
    std::printf("  by cabinets       %8.2f   %12.2f   %5.2f\n", r * 1000, rr * 1000, r / rr);
    const double worst = std::max(c / rc, r / rr);
    PrintFigure("stock card and cabinets report / their statements (worst)", worst, 1.5);
    AfxGetApp()->CloseAllDocuments(TRUE);
    UnInitDll();
    return worst <= 1.5 ? 0 : 2;
}
