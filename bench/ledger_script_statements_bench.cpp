// The statements the scripts print and the consolidated reporting export.
// Over the registers' year of postings (BenchRegisterYear, 200,000 unless
// --rows says otherwise) with 3,000 food postings of the storekeeper in
// March, 100 surpluses and 100 shortages: the statement of food products of
// March as its form's OK makes it (the filter of the form, its call run in
// the form's script, the page built but not shown) and the collation sheet
// of branch 1, each against the statements it sent, read raw on a plain
// unixODBC connection of the round (SideBySide.h). And the export of
// 100 files of 100 KB through the form's command against plain copies of the
// same files. Side by side in one run; prints the times and the ratios
// (target <= 1.5 each).
//
//   build/bin/ledger_script_statements_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N] [--rows R]
//                                            [--only food|sheet|export]
//
// --only measures that one figure alone (a profile of one form);
// --save-pages DIR writes the last page of each statement into DIR.
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_script_statements_bench".
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "CPrnPPPrixView.h"
#include "CPrnSlichVedView.h"
#include "CSvodOtchView.h"
#include "LedgerBenchProgram.h"
#include "RawOdbcRead.h"
#include "ScriptHooks.h"
#include "SideBySide.h"

#include <appcore.h>
#include <gridbase.h>
#include <ndbcore.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <clocale>
#include <cstdio>

namespace {

using namespace nledmark;

constexpr int kYear = 2024;

// The storekeeper's March: 3,000 receipts of ten products on 105 32 of
// source 1 in branch 1, 100 surpluses against 401 01 180 and 100 shortages
// charged to 209 74, all of person 4.
std::string StorekeeperMonth()
{
    // March 1st is day 60 of 2024.
    return "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,kbk_deb,kred0,kred1,kred2,kred3,"
           "kred_sb1,kred_sb2,kbk_kred,kol,s,prim,fil_id) select 900000 + seq, 1, "
           + BenchDayOfYear(2024, "60 + seq % 31") + ", '1', "
             "case when seq < 3100 then '105' else '209' end, case when seq < 3100 then '32' else '74' end, "
             "case when seq < 3100 then '340' else '560' end, case when seq < 3100 then 1 + seq % 10 else 4 end, "
             "case when seq < 3100 then '4' end, 1, '1', "
             "case when seq < 3000 then '302' when seq < 3100 then '401' else '105' end, "
             "case when seq < 3000 then '34' when seq < 3100 then '01' else '32' end, "
             "case when seq < 3000 then '730' when seq < 3100 then '180' else '440' end, "
             "case when seq < 3000 then '1' when seq < 3100 then null else 1 + seq % 10 end, "
             "case when seq < 3100 then null else '4' end, 1, 1 + seq % 7, 10 + seq % 90, 'Продукты', 1 from "
           + BenchSeries(0, 3199);
}

struct Figure {
    explicit Figure(const char* what) : what(what) {}
    const char* what;
    std::vector<double> form, yardstick;
    size_t statements = 0; // read by the yardstick, when it reads the form's
    // The processor time of the form's thread and of the yardstick's reads,
    // medians, when measured side by side: what of each wall clock is the
    // program's own work, the rest being the server's and the waits for it.
    double cpu = 0, rawCpu = 0;
};

// The page the script built, caught instead of shown.
CString g_page;
QString g_pages; // --save-pages

void SavePage(const char* name)
{
    if (g_pages.isEmpty())
        return;
    QFile saved(g_pages + "/" + name + ".html");
    if (saved.open(QIODevice::WriteOnly))
        saved.write(g_page.GetString());
}

// The figure of `work` beside the statements it sent, read raw on a reader
// of the round (SideBySide.h).
bool SideBySide(int rounds, const std::function<bool()>& work, Figure& figure)
{
    SideBySideFigure measured;
    std::string error;
    if (!MeasureSideBySide(rounds, work, measured, error)) {
        std::fprintf(stderr, "%s: %s\n", figure.what, error.c_str());
        return false;
    }
    for (const SideBySideRound& round : measured.rounds) {
        figure.form.push_back(round.seconds);
        figure.yardstick.push_back(round.raw);
    }
    figure.statements = measured.statements;
    figure.cpu = measured.cpu;
    figure.rawCpu = measured.rawCpu;
    return true;
}

// The form stays open over the rounds, its OK pressed again each round.
bool StatementRounds(CMDIFrameWnd* frame, int rounds, Figure& figure)
{
    auto* view = dynamic_cast<CPrnPPPrixView*>(OpenLedgerForm(frame, "prn_pp_prix", 0));
    if (!view)
        return false;
    view->m_date1 = COleDateTime(kYear, 3, 1, 0, 0, 0);
    view->m_date2 = COleDateTime(kYear, 3, 31, 0, 0, 0);
    view->UpdateData(FALSE);
    view->FillIfGrid();
    view->m_grid.SetBCheckAll(0);
    for (long row = 0; row < view->m_grid.GetNRows(); ++row)
        view->m_grid.SetBCheck(row, view->m_grid.GetCellValue(0, row) == "1" ? 1 : 0);
    view->m_editFil.SetWindowText("1");
    view->m_editTn.SetWindowText("4");
    const bool made = SideBySide(rounds, [view] {
        g_page.Empty();
        CString filter;
        return view->PostingFilter(filter) && view->EXEC_Execute(view->StatementCall(filter), 0)
            && g_page.Find("Всего:") > 0;
    }, figure);
    SavePage("food_statement");
    AfxGetApp()->CloseAllDocuments(TRUE);
    QApplication::processEvents();
    return made;
}

bool SheetRounds(CMDIFrameWnd* frame, int rounds, Figure& figure)
{
    auto* view = dynamic_cast<CPrnSlichVedView*>(OpenLedgerForm(frame, "ПечатьСличВедом", 0));
    if (!view)
        return false;
    view->m_dateFrom = COleDateTime(kYear, 3, 1, 0, 0, 0);
    view->m_dateTo = COleDateTime(kYear, 3, 31, 0, 0, 0);
    view->UpdateData(FALSE);
    for (int i = 0; i < view->m_comboFil.GetCount(); ++i)
        if (view->m_comboFil.GetItemData(i) == 1)
            view->m_comboFil.SetCurSel(i);
    const bool made = SideBySide(rounds, [view] {
        g_page.Empty();
        return view->EXEC_Execute(view->SheetCall(), 0) && g_page.Find("Итого:") > 0;
    }, figure);
    SavePage("collation_sheet");
    AfxGetApp()->CloseAllDocuments(TRUE);
    QApplication::processEvents();
    return made;
}

bool ExportRound(CMDIFrameWnd* frame, const QString& source, const QString& work, Figure& figure)
{
    const QString target = work + "/export", copies = work + "/copies";
    QDir(target).removeRecursively();
    QDir(copies).removeRecursively();
    QDir().mkpath(target);
    QDir().mkpath(copies);
    auto* view = dynamic_cast<CSvodOtchView*>(OpenLedgerForm(frame, "svod_otch", 0));
    if (!view)
        return false;
    view->m_editSource.SetWindowText(CString(source));
    view->ListFiles();
    view->m_grid.SetBCheckAll(1);
    view->m_editTarget.SetWindowText(CString(target));
    const auto start = std::chrono::steady_clock::now();
    view->Export();
    figure.form.push_back(SecondsSince(start));
    AfxGetApp()->CloseAllDocuments(TRUE);
    QApplication::processEvents();
    if (QDir(target).entryList(QDir::Files).size() != 101) {
        std::fprintf(stderr, "the export wrote %d files\n", int(QDir(target).entryList(QDir::Files).size()));
        return false;
    }
    const auto plain = std::chrono::steady_clock::now();
    for (const QString& name : QDir(source).entryList(QDir::Files))
        if (!QFile::copy(source + "/" + name, copies + "/" + name))
            return false;
    figure.yardstick.push_back(SecondsSince(plain));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir profile;
    qputenv("VORNAL_PROFILE_DIR", profile.path().toUtf8());
    qputenv("VORNAL_PROGRAM_DIR", VORNAL_BIN_DIR);
    QApplication qt(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 5, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_script_statements_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")))
        return 1;
    if (!FillBenchRegisterYear(options.rows, kYear) || !ExecuteSql(StorekeeperMonth().c_str())
        || !BenchSettle("ledmark_provodki"))
        return 1;
    CMDIFrameWnd* frame = StartLedgerProgram(kYear);
    if (!frame)
        return 1;
    appcore::GetScriptHooks().showReport = [](const std::string& html, const std::string&) {
        g_page = CString(html.c_str());
    };
    AfxGetApp()->WriteProfileString("constants", "select_if", "");
    // 100 prepared form files of 100 KB.
    QTemporaryDir work;
    const QString source = work.path() + "/forms";
    QDir().mkpath(source);
    const QByteArray body(100 * 1024, 'x');
    for (int i = 0; i < 100; ++i) {
        QFile file(QString("%1/%2.tbl").arg(source).arg(i, 3, 10, QChar('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size())
            return 1;
    }
    Figure statement{"food statement of March"}, sheet{"collation sheet of branch 1"}, exported{"export of 100 files"};
    const qsizetype pagesAt = qt.arguments().indexOf(QStringLiteral("--save-pages"));
    g_pages = pagesAt > 0 ? qt.arguments().value(pagesAt + 1) : QString();
    const qsizetype onlyAt = qt.arguments().indexOf(QStringLiteral("--only"));
    const QString only = onlyAt > 0 ? qt.arguments().value(onlyAt + 1) : QString();
    const bool food = only.isEmpty() || only == "food", sheets = only.isEmpty() || only == "sheet",
               export_ = only.isEmpty() || only == "export";
    // The statements' pages side by side with the statements they sent; the
    // export against copies of its files, a first round of it warming the disk.
    if ((food && !StatementRounds(frame, options.rounds, statement))
        || (sheets && !SheetRounds(frame, options.rounds, sheet)))
        return 1;
    for (int round = 0; export_ && round <= options.rounds; ++round) {
        if (!ExportRound(frame, source, work.path(), exported))
            return 1;
        if (round == 0)
            exported.form.clear(), exported.yardstick.clear();
    }
    std::printf("script statements over %ld postings of %d, median of %d rounds\n", options.rows, kYear,
                options.rounds);
    bool held = true;
    for (const Figure* f : {&statement, &sheet, &exported}) {
        if (f->form.empty())
            continue;
        const double form = Median(f->form), yardstick = Median(f->yardstick);
        std::printf("  %-30s form %8.3f s   yardstick %8.3f s", f->what, form, yardstick);
        if (f->statements)
            std::printf(" (its %zu statements)", f->statements);
        std::printf("\n");
        if (f->statements)
            std::printf("    processor: the form %.2f ms, the statements read %.2f ms\n", f->cpu * 1000,
                        f->rawCpu * 1000);
        held = PrintFigure(FormatText("%s: form / yardstick", f->what).GetString(),
                           yardstick > 0 ? form / yardstick : 0.0, 1.5)
            && held;
    }
    frame->DestroyWindow();
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return held ? 0 : 2;
}
