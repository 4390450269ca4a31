// Opening the parameter form of the journal of operations as the menu opens
// journal №2 (the bank journal: its definition and accounts read, the
// breakdown list built from the books of the accounts' dimensions, the
// journal's own breakdown found), over a year of postings, against the same
// form opened with no reads (no journal chosen and no accounts kept from the
// last time: its window, controls and grid alone), side by side in one run,
// each round 20 openings of each in turn (target <= 1.5: a miss is the
// form's reads and what it makes of them, not the toolkit's window making). The same journal and chart reads
// run on one plain unixODBC connection are printed beside them. The form
// reads no postings, so the ratio over 2,000,000 postings should agree with
// the one over 200,000.
//
// Then the journal printed as OK prints it (BuildJournalHtml): the bank
// journal of June broken down by personal account, plain and by KBK,
// against every statement the print sent (the postings query of
// GL_SqlProvodki, the codes with a balance before the period, the aggregates
// of the balance calls, the names), captured and each read once again on one
// plain unixODBC connection (target <= 2 over 200,000 postings, <= 1.5 over
// 2,000,000).
//
// Then the journal of the busy cash account (journal №1, 1 201 04) of June
// for one branch (about 6,700 postings) as the user gets it: the form's OK
// until the report window shows its first sheet (target: within a second)
// and until its page is shown whole, its totals at the end (the pieces of the
// page laid out on worker threads): within twice the statements the print
// sent read raw and a second (target <= 1), and against those statements read
// raw plus the layout of the same finished page as one document at the
// window's width (its long table cut into parts, on one thread, as the window
// laid it out before), measured apart on a page of its own (target <= 1.5);
// beside it the page's build alone and its layout as one table; and the same
// page saved as PDF through the report window, with its time per sheet.
//
//   build/bin/ledger_journal_ops_bench [--dir D] [--port P] [--rounds N] [--rows 200000|2000000] [--no-cash-month]
//
// Over 2,000,000 postings the cash account keeps the busy month of the year of
// 200,000 (the postings beyond go to the other accounts, 1 201 35 in place of
// the cash account): its journal shows whether the build reads the month only
// or the year. --no-cash-month leaves the cash account's month out.
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_journal_ops_bench" with the schema of
// db/mysql.
#include "BenchProcess.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "CPrnJrnKassaView.h"
#include "JournalOpsPage.h"
#include "PageParts.h"
#include "SheetLayout.h"
#include "LedgerBenchProgram.h"
#include "RawOdbcRead.h"
#include "ReportPage.h"
#include "SaveInto.h"
#include "StatementCapture.h"
#include "res/resource.h"
#include "ledmark.h"

#include <appcore.h>
#include <ndbcore.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>

namespace {

using namespace nledmark;

constexpr int kYear = 2024;

long RowsOption(const QStringList& arguments)
{
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i)
        if (arguments[i] == QLatin1String("--rows"))
            return std::max(1L, arguments[i + 1].toLong());
    return 200000;
}

// The registers' year of `rows` postings; over more than 200,000 the cash
// account keeps the months of a year of 200,000 (about 6,700 postings a month
// and branch), the rest going to the other accounts.
constexpr long kBusyCashYear = 200000;
bool FillPostings(long rows)
{
    return FillBenchRegisterYearOfBusyCash(rows, kYear, kBusyCashYear);
}

// The bank journal (201 11, 201 21) of June by personal account (book 21).
JournalChoice BankJournal(bool kbkLayout)
{
    JournalChoice c;
    c.name = "Журнал операций с безналичными денежными средствами";
    c.number = "2";
    c.from = COleDateTime(kYear, 6, 1, 0, 0, 0);
    c.to = COleDateTime(kYear, 6, 30, 0, 0, 0);
    c.accounts = {{0, "201", "11", ""}, {1, "201", "21", ""}};
    c.breakdown = {21, 1, "Лицевые счета"};
    c.kbkLayout = kbkLayout;
    return c;
}

struct Printed {
    std::vector<double> print, raw;
    size_t statements = 0, distinct = 0;
    long postings = 0;
    std::vector<std::string> last; // the statements of the last print, each once
};

// One print with the statements it sent captured, then each of them once
// read to the end on one plain connection: the postings query, the codes
// with a balance before the period, the balance aggregates of its script
// calls and the names it looked up. A statement the print sent twice counts
// once: asking the server again is the print's own cost.
// Over two million postings the pages these statements touch outgrow the
// server's buffer pool: the raw reads right after the print find them read,
// so the print, too, comes right after the same statements read raw (untimed).
bool PrintRound(bool kbkLayout, const std::string& connection, Printed& p)
{
    if (!p.last.empty() && RunRawOdbcReads(connection, p.last).seconds < 0)
        return false;
    StatementCapture capture;
    const auto start = std::chrono::steady_clock::now();
    const LimitPage page = BuildJournalHtml(BankJournal(kbkLayout));
    p.print.push_back(SecondsSince(start));
    const std::vector<std::string> sent = capture.statements();
    if (!page.complete) {
        std::fprintf(stderr, "the journal is not complete\n");
        return false;
    }
    p.statements = sent.size();
    const std::vector<std::string> once = DistinctStatements(sent);
    p.distinct = once.size();
    const RawReadResult raw = RunRawOdbcReads(connection, once);
    if (raw.seconds < 0) {
        std::fprintf(stderr, "plain ODBC read failed: %s\n", raw.error.c_str());
        return false;
    }
    p.raw.push_back(raw.seconds);
    p.last = once;
    return true;
}

// What the form reads to show journal №2: its definition, its accounts, the
// chart row of each account (the three dimensions), the journal's book among
// the first account's dimensions, and the number of branches.
std::vector<std::string> JournalReads()
{
    return {
        "select num,name,sb from spr_jrn_oper where id=2",
        "select col1,col2,col3 from spr_jrn_oper1 where id=2 order by col1,coalesce(col2,''),coalesce(col3,''),real_id",
        "select sb1,sb2,sb3,tp,kol,zab,ap,name from spr_plan_sch where col0=0 and col1='201' and col2='11' and "
        "col3='000'",
        "select sb1,sb2,sb3,tp,kol,zab,ap,name from spr_plan_sch where col0=0 and col1='201' and col2='21' and "
        "col3='000'",
        "select sb1 as cnt from spr_plan_sch where col0=0 and col1='201' and col2='11' and (col3 is null or col3='' "
        "or col3='000')",
        "select count(*) as cnt from spr_fil",
    };
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The cash journal's month through the form and the report window.
struct CashMonth {
    std::vector<double> first, whole, raw, layout, oneTable, build, pdf;
    int sheets = 0;
    size_t statements = 0;
    std::vector<std::string> last;
};

// The page laid out as one table with Qt's own layout (its type of 8
// points), alone: how the report window laid it out before it cut long tables.
double OneTableLayoutAlone(const QString& html)
{
    const auto start = std::chrono::steady_clock::now();
    QTextDocument page;
    QFont font = page.defaultFont();
    font.setPointSize(8);
    page.setDefaultFont(font);
    page.setHtml(html);
    page.documentLayout()->documentSize();
    return Seconds(start);
}

// The page laid out as the report window lays it, alone: prepared for paper,
// its long table cut into parts of one set of column widths, read and laid
// out whole at the window's width (its type of 8 points).
double WindowLayoutAlone(const QString& html, int width)
{
    const auto start = std::chrono::steady_clock::now();
    QTextDocument page;
    QFont font = page.defaultFont();
    font.setPointSize(8);
    page.setDefaultFont(font);
    QTextOption option = page.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    page.setDefaultTextOption(option);
    const appcore::CutPage cut = appcore::CutLongTables(appcore::PageHtmlForPaper(html));
    page.setHtml(cut.html);
    if (appcore::MarkCutTables(page, cut))
        appcore::EvenCutTables(page, width);
    page.setTextWidth(width);
    page.documentLayout()->documentSize();
    return Seconds(start);
}

int PdfSheets(const QString& path)
{
    QFile pdf(path);
    if (!pdf.open(QIODevice::ReadOnly))
        return 0;
    return int(QString::fromLatin1(pdf.readAll()).count(QStringLiteral("/Type /Page\n")));
}

bool CashRound(CMDIFrameWnd* frame, const std::string& connection, CashMonth& m, const QString& pdfDir)
{
    if (!m.last.empty() && RunRawOdbcReads(connection, m.last).seconds < 0)
        return false;
    auto* view = dynamic_cast<CPrnJrnKassaView*>(OpenLedgerForm(frame, "PrnJrnKassaView", 1));
    if (!view)
        return false;
    view->m_dateFrom = COleDateTime(kYear, 6, 1, 0, 0, 0);
    view->m_dateTo = COleDateTime(kYear, 6, 30, 0, 0, 0);
    view->UpdateData(FALSE);
    view->SetDlgItemText(IDC_FILS, "1");
    std::vector<std::string> sent;
    CReportView* report = nullptr;
    {
        StatementCapture capture;
        const auto start = std::chrono::steady_clock::now();
        view->SendMessage(WM_COMMAND, IDOK, 0);
        report = dynamic_cast<CReportView*>(frame->MDIGetActive() ? frame->MDIGetActive()->GetActiveView() : nullptr);
        if (!report) {
            std::fprintf(stderr, "the journal of the cash account was not shown\n");
            return false;
        }
        // Its first sheet painted, then its page laid out whole as the
        // window does it, in slices of its event loop.
        appcore::ReportPage* page = report->GetPage();
        appcore::PageViewport(*page)->repaint();
        m.first.push_back(Seconds(start));
        while (!appcore::LaidOutWhole(*page))
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        m.whole.push_back(Seconds(start));
        sent = capture.statements();
        // The whole page read for printing on a worker meanwhile, untimed:
        // the raw reads below do not share the machine with it.
        while (!appcore::WholePageIn(*page))
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    const std::vector<std::string> once = DistinctStatements(sent);
    m.statements = once.size();
    const RawReadResult raw = RunRawOdbcReads(connection, once);
    if (raw.seconds < 0)
        return false;
    m.raw.push_back(raw.seconds);
    m.last = once;
    JournalChoice choice;
    view->ReadChoice(choice);
    const auto buildStart = std::chrono::steady_clock::now();
    const QString html = BuildJournalHtml(choice).html.ToQString();
    m.build.push_back(Seconds(buildStart));
    m.layout.push_back(WindowLayoutAlone(html, appcore::PageViewport(*report->GetPage())->width()));
    m.oneTable.push_back(OneTableLayoutAlone(html));
    // The PDF save as the report window's button does it.
    const QString path = QDir(pdfDir).filePath(QStringLiteral("journal.pdf"));
    QFile::remove(path);
    bool saved = false;
    {
        SaveInto answer(path);
        const auto start = std::chrono::steady_clock::now();
        saved = report->GetPage()->SaveAsPdf();
        m.pdf.push_back(Seconds(start));
    }
    m.sheets = PdfSheets(path);
    report->GetParentFrame()->DestroyWindow();
    view->GetParentFrame()->DestroyWindow();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!saved)
        std::fprintf(stderr, "the journal's PDF was not saved\n");
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 9, BenchServers::Both);
    const long rows = RowsOption(qt.arguments());
    if (!StartBenchDatabase(options, QStringLiteral("vornal_journal_ops_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")))
        return 1;
    if (!FillPostings(rows))
        return 1;
    std::printf("%lld postings\n", ExecuteCount("select count(*) from ledmark_provodki"));
    CMDIFrameWnd* frame = StartLedgerProgram(kYear);
    if (!frame)
        return 1;
    const std::string connection = BenchConnectionString();
    const std::vector<std::string> reads = JournalReads();

    // A form opens in a few milliseconds, where one opening against the
    // next differs by a third on a quiet machine: each round times
    // kOpenings openings of each form, the empty one and journal №2 in turn,
    // and the figure is the ratio of their sums.
    constexpr int kOpenings = 20;
    std::vector<double> opens, raws, blanks;
    size_t blankStatements = 0;
    bool ok = true;
    for (int round = 0; round < options.rounds && ok; ++round) {
        double blankSum = 0, openSum = 0;
        for (int k = 0; k < kOpenings && ok; ++k) {
            // The same form with nothing to read: no journal, no accounts kept.
            AfxGetApp()->WriteProfileString("constants", "jrn_kass_grid-2", "");
            {
                StatementCapture capture;
                const auto blankStart = std::chrono::steady_clock::now();
                CView* blank = OpenLedgerForm(frame, "PrnJrnKassaView", 0);
                blankSum += Seconds(blankStart);
                blankStatements = capture.statements().size();
                ok = blank != nullptr;
                if (!ok) {
                    std::fprintf(stderr, "the form did not open without a journal\n");
                    break;
                }
                blank->GetParentFrame()->DestroyWindow();
                QApplication::processEvents();
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            const auto start = std::chrono::steady_clock::now();
            auto* view = dynamic_cast<CPrnJrnKassaView*>(OpenLedgerForm(frame, "PrnJrnKassaView", 2));
            openSum += Seconds(start);
            ok = view && view->m_grid.GetNRows() >= 2 && view->m_comboExpand.GetCount() == 2
                 && view->Breakdown().book == 21;
            if (!ok) {
                std::fprintf(stderr, "the journal did not open with its accounts and breakdown\n");
                break;
            }
            view->GetParentFrame()->DestroyWindow();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (!ok)
            break;
        blanks.push_back(blankSum / kOpenings);
        opens.push_back(openSum / kOpenings);
        const RawReadResult raw = RunRawOdbcReads(connection, reads);
        ok = raw.seconds >= 0;
        if (!ok)
            std::fprintf(stderr, "raw ODBC failed: %s\n", raw.error.c_str());
        raws.push_back(raw.seconds);
        std::printf("  round %d: the form %.2f ms, with no reads %.2f ms an opening (%d of each)\n", round + 1,
                    opens.back() * 1000, blanks.back() * 1000, kOpenings);
    }
    if (!ok)
        return 1;

    // The print, after one round of each that warms the server's pages and the scripts.
    g_lTN = 1;
    Printed plain, byKbk;
    for (int round = -1; round < options.rounds && ok; ++round) {
        ok = PrintRound(false, connection, plain) && PrintRound(true, connection, byKbk);
        if (round < 0)
            for (Printed* p : {&plain, &byKbk})
                p->print.clear(), p->raw.clear();
    }
    if (!ok)
        return 1;
    const long long month = ExecuteCount("select count(*) from ledmark_provodki where d>='2024-06-01' and d<='2024-06-30' and "
                                         "((deb1='201' and deb2 in ('11','21')) or (kred1='201' and kred2 in ('11','21')))");

    const double open = Median(opens), raw = Median(raws), blank = Median(blanks);
    std::printf("journal of operations №2 opened over %ld postings, median of %d rounds of %d openings each\n", rows,
                options.rounds, kOpenings);
    std::printf("  the form opened with its accounts and breakdown list:  %8.2f ms\n", open * 1000);
    std::printf("  the same form opened with no reads (%zu statements):     %8.2f ms\n", blankStatements,
                blank * 1000);
    std::printf("  raw unixODBC: the same journal and chart reads:        %8.2f ms (form / raw %.2f)\n",
                raw * 1000, raw > 0 ? open / raw : 0.0);
    bool held = PrintFigure("journal of operations, opening: form / form with no reads", open / blank, 1.5);
    const double target = rows >= 2000000 ? 1.5 : 2.0;
    std::printf("journal №2 of June printed by personal account (%lld postings of the month), median of %d rounds\n",
                month, options.rounds);
    for (const auto& [what, p] : {std::pair<const char*, const Printed*>{"plain", &plain}, {"by KBK", &byKbk}}) {
        const double print = Median(p->print), read = Median(p->raw);
        std::printf("  %-7s printed %8.2f ms; its %zu statements (%zu different) read raw %8.2f ms\n", what,
                    print * 1000, p->statements, p->distinct, read * 1000);
        held = PrintFigure(FormatText("journal of operations, print %s: print / raw", what).GetString(),
                           read > 0 ? print / read : 0.0, target) && held;
    }

    if (qt.arguments().contains(QStringLiteral("--no-cash-month"))) {
        CInterpriter::mcc_dll_Global_uninit();
        UnInitDll();
        return held ? 0 : 2;
    }
    // The busy cash account's month through the form and the report window.
    CashMonth cash;
    QTemporaryDir pdfDir;
    for (int round = -1; round < options.rounds && ok; ++round) {
        ok = CashRound(frame, connection, cash, pdfDir.path());
        if (round < 0)
            cash.first.clear(), cash.whole.clear(), cash.raw.clear(), cash.layout.clear(), cash.oneTable.clear(),
                cash.build.clear(), cash.pdf.clear();
    }
    if (!ok)
        return 1;
    const long long cashMonth = ExecuteCount("select count(*) from ledmark_provodki where d>='2024-06-01' and "
                                             "d<='2024-06-30' and fil_id=1 and ((deb1='201' and deb2='04') or "
                                             "(kred1='201' and kred2='04'))");
    const double first = Median(cash.first), whole = Median(cash.whole), cashRaw = Median(cash.raw),
                 layout = Median(cash.layout), oneTable = Median(cash.oneTable), build = Median(cash.build),
                 pdf = Median(cash.pdf);
    std::printf("journal №1 (1 201 04) of June, branch 1 (%lld postings, %d sheets), through the form's OK, "
                "median of %d rounds\n", cashMonth, cash.sheets, options.rounds);
    std::printf("  first sheet shown %8.2f ms; page laid out whole %8.2f ms\n", first * 1000, whole * 1000);
    std::printf("  the page built alone %8.2f ms\n", build * 1000);
    std::printf("  its %zu statements read raw %8.2f ms; the report window's layout of the page alone %8.2f ms "
                "(%.2f ms a sheet); the page laid out as one table %8.2f ms (%.2f ms a sheet)\n", cash.statements,
                cashRaw * 1000, layout * 1000, cash.sheets ? layout * 1000 / cash.sheets : 0.0, oneTable * 1000,
                cash.sheets ? oneTable * 1000 / cash.sheets : 0.0);
    std::printf("  saved as PDF through the report window %8.2f ms (%.2f ms a sheet)\n", pdf * 1000,
                cash.sheets ? pdf * 1000 / cash.sheets : 0.0);
    std::printf("  first sheet within a second: %s\n", first <= 1.0 ? "yes" : "NO");
    held = PrintFigure("journal of the cash account's month: shown / (raw + layout alone)",
                       whole / (cashRaw + layout), 1.5) && held && first <= 1.0;
    held = PrintFigure("journal of the cash account's month: whole page / (2 x raw + 1 s)", whole / (2 * cashRaw + 1),
                       1) && held;
    PrintRounds("journal of the cash account's month, whole page / raw", cash.whole, cash.raw);
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return held ? 0 : 2;
}
