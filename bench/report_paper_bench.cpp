// A page of about a thousand rows saved to PDF through the report window, as
// the bookkeeper's "Сохранить в PDF" saves it (the page laid out on its
// sheets, scaled where it is wider than them, and drawn), against the build
// of the same page as the bookkeeper waits for it: from the form's OK until
// the report window shows the page laid out whole (target <= 1.5). The page
// is the cash journal of operations (№1, the cash account 201 04 with its
// twenty correspondents, every branch) over the first days of June, as many
// days as give about 1,000 postings.
//
// Beside it: the page's build alone (its reads and its HTML, the figure the
// target was first set against), and the save's steps measured apart on a
// copy of the window's page: the copy, its layout on the sheets, the drawing
// of the sheets into a file.
//
//   build/bin/report_paper_bench [--dir D] [--port P] [--rounds N] [--rows 20000]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_report_paper_bench" with the schema of
// db/mysql.
#include "BenchFigure.h"
#include "BenchProcess.h"
#include "BenchSupport.h"
#include "CPrnJrnKassaView.h"
#include "CReportView.h"
#include "JournalOpsPage.h"
#include "PageParts.h"
#include "LedgerBenchProgram.h"
#include "ReportPage.h"
#include "SaveInto.h"
#include "SheetLayout.h"
#include "ledmark.h"
#include "res/resource.h"

#include <appcore.h>
#include <ndbcore.h>

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <chrono>
#include <cstdio>

namespace {

using namespace nledmark;

constexpr int kYear = 2024;

long long CashPostings(int lastDay)
{
    return ExecuteCount(FormatText("select count(*) from ledmark_provodki where d>='%d-06-01' and d<='%d-06-%02d' and "
                                   "((deb1='201' and deb2='04') or (kred1='201' and kred2='04'))",
                                   kYear, kYear, lastDay)
                            .GetString());
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    BenchOptions options = ParseBenchOptions(qt.arguments(), 5, BenchServers::Both);
    if (!qt.arguments().contains(QStringLiteral("--rows")))
        options.rows = 20000;
    if (!StartBenchDatabase(options, QStringLiteral("vornal_report_paper_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")) || !FillBenchRegisterYear(options.rows, kYear))
        return 1;
    CMDIFrameWnd* frame = StartLedgerProgram(kYear);
    if (!frame)
        return 1;
    g_lTN = 1;
    int lastDay = 1;
    while (lastDay < 30 && CashPostings(lastDay) < 1000)
        ++lastDay;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("журнал.pdf"));
    const QString apart = dir.filePath(QStringLiteral("apart.pdf"));
    std::vector<double> shownWhole, builds, saves, copies, layouts, draws;
    int rows = 0, sheets = 0;
    for (int round = -1; round < options.rounds; ++round) {
        // The form's OK, as the bookkeeper presses it, until the page is laid
        // out whole in the report window.
        auto* view = dynamic_cast<CPrnJrnKassaView*>(OpenLedgerForm(frame, "PrnJrnKassaView", 1));
        if (!view)
            return 1;
        view->m_dateFrom = COleDateTime(kYear, 6, 1, 0, 0, 0);
        view->m_dateTo = COleDateTime(kYear, 6, lastDay, 0, 0, 0);
        view->UpdateData(FALSE);
        view->SetDlgItemText(IDC_FILS, "");
        const auto okStart = std::chrono::steady_clock::now();
        view->SendMessage(WM_COMMAND, IDOK, 0);
        auto* report = dynamic_cast<CReportView*>(frame->MDIGetActive() ? frame->MDIGetActive()->GetActiveView() : nullptr);
        if (!report) {
            std::fprintf(stderr, "the journal was not shown\n");
            return 1;
        }
        appcore::ReportPage* shown = report->GetPage();
        while (!appcore::LaidOutWhole(*shown))
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        const double whole = SecondsSince(okStart);

        // The page's build alone: its reads and its HTML.
        JournalChoice choice;
        view->ReadChoice(choice);
        const auto start = std::chrono::steady_clock::now();
        const LimitPage page = BuildJournalHtml(choice);
        const double build = SecondsSince(start);
        if (!page.complete) {
            std::fprintf(stderr, "the journal is not complete\n");
            return 1;
        }
        rows = int(page.html.ToQString().count(QStringLiteral("<tr"), Qt::CaseInsensitive));

        // The save through the report window's action.
        QFile::remove(path);
        const auto saveStart = std::chrono::steady_clock::now();
        bool saved;
        {
            SaveInto answer(path);
            saved = shown->SaveAsPdf();
        }
        const double save = SecondsSince(saveStart);
        if (!saved) {
            std::fprintf(stderr, "the page was not saved\n");
            return 1;
        }
        // VORNAL_PAPER_KEEP names a folder to keep the saved page in, to read it or look at it.
        if (const QString keep = qEnvironmentVariable("VORNAL_PAPER_KEEP"); !keep.isEmpty()) {
            QFile::remove(keep + QStringLiteral("/journal.pdf"));
            QFile::copy(path, keep + QStringLiteral("/journal.pdf"));
        }
        QFile pdf(path);
        pdf.open(QIODevice::ReadOnly);
        sheets = int(QString::fromLatin1(pdf.readAll()).count(QStringLiteral("/Type /Page\n")));

        // The save's steps apart, on this thread: the copy of the window's
        // page, its layout on the sheets, the sheets drawn into a file.
        const auto copyStart = std::chrono::steady_clock::now();
        std::unique_ptr<QTextDocument> copy(shown->Browser()->document()->clone());
        const double copied = SecondsSince(copyStart);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(apart);
        const auto layStart = std::chrono::steady_clock::now();
        const appcore::SheetLayout laid = appcore::LayOutOnSheet(std::move(copy), printer, shown->property("landscape").toBool());
        const double layout = SecondsSince(layStart);
        const auto drawStart = std::chrono::steady_clock::now();
        appcore::PrintSheets(laid, printer);
        const double drawn = SecondsSince(drawStart);

        report->GetParentFrame()->DestroyWindow();
        view->GetParentFrame()->DestroyWindow();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (round >= 0) {
            shownWhole.push_back(whole);
            builds.push_back(build);
            saves.push_back(save);
            copies.push_back(copied);
            layouts.push_back(layout);
            draws.push_back(drawn);
        }
    }
    const double whole = Median(shownWhole), build = Median(builds), save = Median(saves);
    std::printf("cash journal of June 1-%d: %lld postings, %d rows, %d sheets; median of %d rounds\n", lastDay,
                CashPostings(lastDay), rows, sheets, options.rounds);
    std::printf("  from the form's OK to the page laid out whole in the window: %8.2f ms\n", whole * 1000);
    std::printf("  the page built alone (reads and HTML):                       %8.2f ms\n", build * 1000);
    std::printf("  the page saved to PDF through the window:                    %8.2f ms (%.2f ms a sheet)\n",
                save * 1000, sheets ? save * 1000 / sheets : 0.0);
    std::printf("    apart: the copy %.2f ms, its layout on the sheets %.2f ms, the sheets drawn %.2f ms "
                "(%.2f ms a sheet)\n", Median(copies) * 1000, Median(layouts) * 1000, Median(draws) * 1000,
                sheets ? Median(draws) * 1000 / sheets : 0.0);
    std::printf("  PDF save / the page built alone: %.2f (the figure before the build was measured to the page shown)\n",
                save / build);
    const bool held = PrintFigure("report page of 1,000 rows: PDF save / build to the page shown", save / whole, 1.5);
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return held ? 0 : 2;
}
