// The statements the scripts print and the consolidated reporting export.
// Over the registers' year of postings (BenchRegisterYear, 200,000 unless
// --rows says otherwise) with 3,000 food postings of the storekeeper in
// March, 100 surpluses and 100 shortages: the statement of food products of
// March as its form's OK makes it (the filter of the form, its call run in
// the form's script, the page built but not shown) against the statement's
// grouped query, and the collation sheet of branch 1 against its grouped
// query, read directly on one plain unixODBC connection. And the export of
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

// The statement's grouped query with the products' names, as the script runs
// it for the form's choice.
const char* const kFoodQuery =
    "select q.item, q.d, q.kol, q.s, (select n.name from spr_stovan_mat n where concat(n.id,'')=q.item) as name "
    "from (select deb_sb1 as item, d, sum(kol) as kol, sum(s) as s from ledmark_provodki where deb1='105' and "
    "deb2='32' and d>='2024-03-01' and d<='2024-03-31' and fil_id in (1) and ((deb0='1')) and deb_sb2='4' "
    "group by deb_sb1, d) q order by q.item, q.d";

const char* const kCollationQuery =
    "select person, item, sum(k) as k, sum(v) as v, sum(ks) as ks, sum(vs) as vs, sum(kn) as kn, sum(vn) as vn from ("
    "select deb_sb1 as item, deb_sb2 as person, kol as k, s as v, case when d>='2024-03-01' and "
    "((kred1='401' and kred2='01' and kred3='180')) then kol else 0 end as ks, case when d>='2024-03-01' and "
    "((kred1='401' and kred2='01' and kred3='180')) then s else 0 end as vs, 0 as kn, 0 as vn from ledmark_provodki "
    "where deb1='105' and d<='2024-03-31' and fil_id=1 union all select kred_sb1, kred_sb2, -kol, -s, 0, 0, "
    "case when d>='2024-03-01' and ((deb1='401' and deb2='02' and deb3='273') or (deb1='209' and deb2='74' and "
    "deb3='560')) then kol else 0 end, case when d>='2024-03-01' and ((deb1='401' and deb2='02' and deb3='273') or "
    "(deb1='209' and deb2='74' and deb3='560')) then s else 0 end from ledmark_provodki where kred1='105' and "
    "d<='2024-03-31' and fil_id=1) q group by person, item order by person, item";

struct Figure {
    const char* what;
    std::vector<double> form, yardstick;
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

bool StatementRound(CMDIFrameWnd* frame, const std::string& connection, Figure& figure)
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
    g_page.Empty();
    const auto start = std::chrono::steady_clock::now();
    CString filter;
    const bool made = view->PostingFilter(filter) && view->EXEC_Execute(view->StatementCall(filter), 0)
        && g_page.Find("Всего:") > 0;
    figure.form.push_back(SecondsSince(start));
    SavePage("food_statement");
    AfxGetApp()->CloseAllDocuments(TRUE);
    QApplication::processEvents();
    if (!made) {
        std::fprintf(stderr, "no food statement: %s\n", filter.GetString());
        return false;
    }
    const RawReadResult raw = RunRawOdbcReads(connection, {kFoodQuery});
    figure.yardstick.push_back(raw.seconds);
    return raw.seconds >= 0;
}

bool SheetRound(CMDIFrameWnd* frame, const std::string& connection, Figure& figure)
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
    g_page.Empty();
    const auto start = std::chrono::steady_clock::now();
    const bool made = view->EXEC_Execute(view->SheetCall(), 0) && g_page.Find("Итого:") > 0;
    figure.form.push_back(SecondsSince(start));
    SavePage("collation_sheet");
    AfxGetApp()->CloseAllDocuments(TRUE);
    QApplication::processEvents();
    if (!made) {
        std::fprintf(stderr, "no collation sheet: %s\n", view ? "" : "");
        return false;
    }
    const RawReadResult raw = RunRawOdbcReads(connection, {kCollationQuery});
    figure.yardstick.push_back(raw.seconds);
    return raw.seconds >= 0;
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
    const std::string connection = BenchConnectionString();
    Figure statement{"food statement of March"}, sheet{"collation sheet of branch 1"}, exported{"export of 100 files"};
    const qsizetype pagesAt = qt.arguments().indexOf(QStringLiteral("--save-pages"));
    g_pages = pagesAt > 0 ? qt.arguments().value(pagesAt + 1) : QString();
    const qsizetype onlyAt = qt.arguments().indexOf(QStringLiteral("--only"));
    const QString only = onlyAt > 0 ? qt.arguments().value(onlyAt + 1) : QString();
    const bool food = only.isEmpty() || only == "food", sheets = only.isEmpty() || only == "sheet",
               export_ = only.isEmpty() || only == "export";
    // A first round of each warms the server's pages and the scripts.
    for (int round = 0; round <= options.rounds; ++round) {
        if ((food && !StatementRound(frame, connection, statement)) || (sheets && !SheetRound(frame, connection, sheet))
            || (export_ && !ExportRound(frame, source, work.path(), exported)))
            return 1;
        if (round == 0)
            for (Figure* f : {&statement, &sheet, &exported})
                f->form.clear(), f->yardstick.clear();
    }
    std::printf("script statements over %ld postings of %d, median of %d rounds\n", options.rows, kYear,
                options.rounds);
    bool held = true;
    for (const Figure* f : {&statement, &sheet, &exported}) {
        if (f->form.empty())
            continue;
        const double form = Median(f->form), yardstick = Median(f->yardstick);
        std::printf("  %-30s form %8.3f s   yardstick %8.3f s\n", f->what, form, yardstick);
        held = PrintFigure(FormatText("%s: form / yardstick", f->what).GetString(),
                           yardstick > 0 ? form / yardstick : 0.0, 1.5)
            && held;
    }
    frame->DestroyWindow();
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return held ? 0 : 2;
}
