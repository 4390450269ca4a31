// The official reporting forms over the registers' year of postings
// (BenchRegisterYear, 200,000 unless --rows says otherwise): the balance
// 0503130 (the balances of every account at the year's start and end), the
// financial results 0503121 (the income and expense turnovers by KOSGU, the
// closing entries apart), the budget execution 0503127 by KBK and KOSGU, the
// bank report 0503126 of ten rows and the account card 0504051 of an
// accountable person with 2,000 postings in the year (at 200,000), each
// against the statements its page sent, heard through the layer's listener
// and read raw; and the opening of the financial results' parameter form
// against the statements it sent (its list of the sources posted and the
// count of the branches), read raw. Each is made as the
// form's OK makes it (its call evaluated by its report or its report file,
// the page built but not shown); the yardsticks run directly on one plain
// unixODBC connection. Side by side in one run; prints the times and the
// ratios (target <= 2, the card and the opening <= 1.5, and every one <= 1.5
// from 2,000,000 postings).
//
//   build/bin/ledger_official_forms_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N] [--rows R]
//                                         [--only TEXT]
//
// --only measures only the forms whose figure's name holds TEXT ("0504051":
// the card alone, as a profile of one form wants it). --save-pages DIR writes
// each form's last page into DIR (to compare a page before and after a change).
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_official_forms_bench".
#include "BenchProcess.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "CPrn0504051View.h"
#include "CReglMesBankView.h"
#include "LedgerBenchProgram.h"
#include "OfficialFormViews.h"
#include "OfficialRoutes.h"
#include "RawOdbcRead.h"
#include "StatementCapture.h"
#include "ThreadClock.h"

#include <appcore.h>
#include <gridbase.h>
#include <ndbcore.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <clocale>
#include <cstdio>

namespace {

using namespace nledmark;

constexpr int kYear = 2024;

// The card's account: 208 34 of source 1, accountable person 1.
const char* const kCardAccount = "120834000";

// The ten rows of the bank report: accounts of the year's fill, no KBK.
CString BankTable()
{
    const char* const accounts[] = {"120111000", "120121000", "120104000", "220111000", "130405000",
                                    "120531000", "120621000", "120812000", "130211000", "130301000"};
    CString table;
    for (const char* account : accounts)
        table += CString(table.IsEmpty() ? "" : GetDelimiter()) + account + GetDelimiter0();
    return table;
}

struct Form {
    const char* document;
    const char* what;
    const char* file = nullptr; // the report file; none: the form's own report
    double target = 2.0;
    std::vector<double> report, raw;
    size_t statements = 0; // the distinct statements of the last page
    bool opening = false; // its parameter form's opening measured too
    std::vector<double> opened{}, sources{};
    std::vector<double> openedCpu{}, sourcesCpu{};
    std::vector<std::string> openingSent{}; // the distinct statements the opening sent
    // The processor time of the page's thread and of its yardstick's reads.
    std::vector<double> reportCpu{}, rawCpu{};
};

// The call of the form in front, as its OK makes it.
CString FormCall(CView* active)
{
    if (auto* official = dynamic_cast<CPrnOfficialView*>(active))
        return official->ReportCall();
    if (auto* card = dynamic_cast<CPrn0504051View*>(active))
        return card->ReportCall();
    if (auto* bank = dynamic_cast<CReglMesBankView*>(active))
        return bank->ReportCall();
    return CString();
}

// The page of a report file for a call, the file read and loaded as the
// report window's engine loads it.
bool FilePage(const char* file, const CString& call, CString& page)
{
    QFile script(AfxNativePath(OfficialReportPath(file).ToQString()));
    if (!script.open(QIODevice::ReadOnly))
        return false;
    const CString context = CString("Ext.") + file;
    return CInterpriter::GetCurrent()->LoadScript(context, file, script.readAll().toStdString())
        && CHelpers::EXEC_GetFunctionValue(call, page, context);
}

// One round: the form opened as the menu opens it, its call evaluated by its
// report as OK does (the page not shown), the statements the page sent heard
// through the layer's listener, then those statements, each once, read to the
// end on one plain connection (on PostgreSQL sent once untimed on it first, as
// the program's session has long read those tables: RawOdbcRead.h).
QString g_pages; // --save-pages

// The opening's yardstick reads as RawOdbcReader says: a reader made before
// the opening sends the opening's statements (heard in the warming round)
// untimed, and reads them timed right after the form has opened.
bool Round(Form& form, const std::string& connection, CMDIFrameWnd* frame)
{
    std::unique_ptr<RawOdbcReader> openingReads;
    if (form.opening && !form.openingSent.empty()) {
        openingReads = std::make_unique<RawOdbcReader>(connection);
        if (!openingReads->connected() || !openingReads->readUntimed(form.openingSent)) {
            std::fprintf(stderr, "plain ODBC read of the opening's statements failed: %s\n",
                         openingReads->error().c_str());
            return false;
        }
    }
    {
        StatementCapture openingCapture;
        const double processor = ThreadProcessorSeconds();
        const auto opening = std::chrono::steady_clock::now();
        if (CHelpers::FN_OpenDocument0(form.document, 0, nullptr) != 1)
            return false;
        if (form.opening) {
            form.opened.push_back(SecondsSince(opening));
            form.openedCpu.push_back(ThreadProcessorSeconds() - processor);
            form.openingSent = DistinctStatements(openingCapture.statements());
            if (form.openingSent.empty()) {
                std::fprintf(stderr, "%s: its parameter form sent no statement\n", form.what);
                return false;
            }
        }
    }
    if (openingReads) {
        const RawReadResult list = openingReads->reads(form.openingSent);
        if (list.seconds < 0 || list.rows < 1) {
            std::fprintf(stderr, "plain ODBC read of the opening's statements failed: %s\n", list.error.c_str());
            return false;
        }
        form.sources.push_back(list.seconds);
        form.sourcesCpu.push_back(list.processor);
    }
    CMDIChildWnd* child = frame->MDIGetActive();
    auto* view = child ? dynamic_cast<CderivedFormview*>(child->GetActiveView()) : nullptr;
    if (!view)
        return false;
    view->UpdateData(TRUE);
    const CString call = FormCall(view);
    CString page;
    std::vector<std::string> sent;
    bool done = false;
    {
        StatementCapture capture;
        // The processor clock read outside the wall clock's span, which it does not lengthen.
        const double processor = ThreadProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        done = (form.file ? FilePage(form.file, call, page) : view->EXEC_GetFunctionValue(call, page, 0) != 0)
            && page.Find("Главный бухгалтер") > 0;
        form.report.push_back(SecondsSince(start));
        form.reportCpu.push_back(ThreadProcessorSeconds() - processor);
        sent = capture.statements();
    }
    AfxGetApp()->CloseAllDocuments(TRUE);
    QApplication::processEvents();
    if (!done) {
        std::fprintf(stderr, "%s: no page from %s\n", form.what, call.GetString());
        return false;
    }
    if (!g_pages.isEmpty()) {
        QFile saved(g_pages + "/" + QString(form.what).replace(' ', '_') + ".html");
        if (saved.open(QIODevice::WriteOnly))
            saved.write(page.GetString());
    }
    const std::vector<std::string> once = DistinctStatements(sent);
    form.statements = once.size();
    const RawReadResult raw = once.empty() ? RawReadResult{-1, 0, "the page sent no statement"}
                                           : RunRawOdbcReads(connection, once);
    if (raw.seconds < 0) {
        std::fprintf(stderr, "plain ODBC read failed: %s\n", raw.error.c_str());
        return false;
    }
    form.raw.push_back(raw.seconds);
    form.rawCpu.push_back(raw.processor);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 5, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_official_forms_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")))
        return 1;
    if (!FillBenchRegisterYear(options.rows, kYear))
        return 1;
    CMDIFrameWnd* frame = StartLedgerProgram(kYear);
    if (!frame)
        return 1;
    AfxGetApp()->WriteProfileString("constants", "select_if", "");
    const std::string connection = BenchConnectionString();
    CWinApp* app = AfxGetApp();
    app->WriteProfileString(CPrn0504051View::kSection, "sch", kCardAccount);
    app->WriteProfileInt(CPrn0504051View::kSection, "sb_type", 1);
    app->WriteProfileString(CPrn0504051View::kSection, "sb", "1");
    app->WriteProfileString("constants", CReglMesBankView::kTableKey, BankTable());
    Form forms[] = {
        {"prn_0503130", "balance 0503130"},
        {"prn_0503121", "financial results 0503121"},
        {"prn_0503127", "execution 0503127"},
        {"regl_mes_bank", "bank report 0503126", "0503126.extr"},
        {"prn_0504051", "account card 0504051", "0504051.extr", 1.5},
    };
    // The parameter form of the financial results opens on the sources
    // posted up to the working period's end, which it reads from the postings,
    // and on the branches.
    forms[1].opening = true;
    const qsizetype onlyAt = qt.arguments().indexOf(QStringLiteral("--only"));
    const QString only = onlyAt > 0 ? qt.arguments().value(onlyAt + 1) : QString();
    const qsizetype pagesAt = qt.arguments().indexOf(QStringLiteral("--save-pages"));
    g_pages = pagesAt > 0 ? qt.arguments().value(pagesAt + 1) : QString();
    const auto measured = [&](const Form& form) { return only.isEmpty() || QString(form.what).contains(only); };
    // Each form's rounds follow each other, after a first round that warms
    // the server's pages of its postings and the scripts: the balance reads
    // every posting, and would push the other form's pages out between its
    // report and its yardstick.
    for (Form& form : forms) {
        if (!measured(form))
            continue;
        if (!Round(form, connection, frame))
            return 1;
        form.report.clear();
        form.raw.clear();
        form.reportCpu.clear();
        form.rawCpu.clear();
        form.opened.clear();
        form.sources.clear();
        form.openedCpu.clear();
        form.sourcesCpu.clear();
        for (int round = 0; round < options.rounds; ++round)
            if (!Round(form, connection, frame))
                return 1;
    }
    std::printf("official reporting forms over %ld postings of %d, median of %d rounds\n", options.rows, kYear,
                options.rounds);
    bool held = true;
    for (const Form& form : forms) {
        if (!measured(form))
            continue;
        const double report = Median(form.report), raw = Median(form.raw);
        std::printf("  %-28s report %8.3f s   its %zu statements raw %8.3f s\n", form.what, report,
                    form.statements, raw);
        std::printf("  %-28s processor: report %8.4f s, its statements' reads %8.4f s\n", "", Median(form.reportCpu),
                    Median(form.rawCpu));
        const double target = options.rows >= 2000000 ? 1.5 : form.target;
        held = PrintFigure(FormatText("%s: report / raw", form.what).GetString(), raw > 0 ? report / raw : 0.0,
                           target)
            && held;
        if (form.opening) {
            const double opened = Median(form.opened), sources = Median(form.sources);
            std::printf("  %-28s opening %7.3f s   its %zu statements raw %8.3f s\n", form.what, opened,
                        form.openingSent.size(), sources);
            std::printf("  %-28s processor: opening %8.4f s, its statements' reads %8.4f s\n", "",
                        Median(form.openedCpu), Median(form.sourcesCpu));
            held = PrintFigure(FormatText("%s: parameter form opened / its sources list raw", form.what).GetString(),
                               sources > 0 ? opened / sources : 0.0, 1.5)
                && held;
        }
    }
    frame->DestroyWindow();
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return held ? 0 : 2;
}
