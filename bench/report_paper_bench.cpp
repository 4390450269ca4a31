// A page of about a thousand rows saved to PDF through the report window, as
// the bookkeeper's "Сохранить в PDF" saves it (the page laid out on its
// sheets, scaled where it is wider than them, and drawn), against the build
// of the same page (target <= 1.5): the cash journal of operations (№1, the
// cash account 201 34 with its twenty correspondents) over the first days of
// June, as many days as give about 1,000 postings.
//
//   build/bin/report_paper_bench [--dir D] [--port P] [--rounds N] [--rows 20000]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_report_paper_bench" with the schema of
// db/mysql.
#include "BenchFigure.h"
#include "BenchProcess.h"
#include "BenchSupport.h"
#include "JournalOpsPage.h"
#include "LedgerBenchProgram.h"
#include "ReportPage.h"
#include "ledmark.h"

#include <appcore.h>
#include <ndbcore.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

namespace {

using namespace nledmark;

constexpr int kYear = 2024;

// Answers the "savefile" chooser with one path, as the user's file dialog does.
class SaveInto : public AfxModalDriver {
public:
    explicit SaveInto(const QString& path) : m_path(path), m_previous(AfxGetModalDriver()) { AfxSetModalDriver(this); }
    ~SaveInto() override { AfxSetModalDriver(m_previous); }
    void run(AfxModalRequest& req) override
    {
        req.answer = CString(m_path);
        req.result = 1;
    }
    void leftOpen(AfxModalRequest&) override {}

private:
    QString m_path;
    AfxModalDriver* m_previous;
};

JournalChoice CashJournal(int lastDay)
{
    JournalChoice c;
    c.name = "Журнал операций по счету \"Касса\"";
    c.number = "1";
    c.from = COleDateTime(kYear, 6, 1, 0, 0, 0);
    c.to = COleDateTime(kYear, 6, lastDay, 0, 0, 0);
    c.accounts = {{0, "201", "34", ""}};
    return c;
}

long long CashPostings(int lastDay)
{
    return ExecuteCount(FormatText("select count(*) from ledmark_provodki where d>='%d-06-01' and d<='%d-06-%02d' and "
                                   "((deb1='201' and deb2='34') or (kred1='201' and kred2='34'))",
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
    const JournalChoice choice = CashJournal(lastDay);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("журнал.pdf"));
    std::vector<double> builds, saves;
    int rows = 0, sheets = 0;
    for (int round = -1; round < options.rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        const LimitPage page = BuildJournalHtml(choice);
        const double build = SecondsSince(start);
        if (!page.complete) {
            std::fprintf(stderr, "the journal is not complete\n");
            return 1;
        }
        const QString html = page.html.ToQString();
        rows = int(html.count(QStringLiteral("<tr"), Qt::CaseInsensitive));
        appcore::ReportPage* shown =
            appcore::OpenReportWindow(html, QStringLiteral("Журнал операций"), appcore::ReportLook{appcore::PageAsksLandscape(html), 0, {}});
        if (!shown)
            return 1;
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
        QFile pdf(path);
        pdf.open(QIODevice::ReadOnly);
        sheets = int(QString::fromLatin1(pdf.readAll()).count(QStringLiteral("/Type /Page\n")));
        emit shown->closeRequested();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (round >= 0) {
            builds.push_back(build);
            saves.push_back(save);
        }
    }
    const double build = Median(builds), save = Median(saves);
    std::printf("cash journal of June 1-%d: %lld postings, %d rows, %d sheets; median of %d rounds\n", lastDay,
                CashPostings(lastDay), rows, sheets, options.rounds);
    std::printf("  the page built:            %8.2f ms\n", build * 1000);
    std::printf("  the page saved to PDF:     %8.2f ms\n", save * 1000);
    const bool held = PrintFigure("report page of 1,000 rows: PDF save / build", save / build, 1.5);
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return held ? 0 : 2;
}
