// The reports on limits of budget obligations over a year of 200,000
// postings (limits, obligations, financing and cash expenses on 50 KOSGU
// codes and two KBKs), each against the database work it stands on read
// through plain unixODBC: the monthly limits and their execution, the
// execution of the limits (100 pairs) and the balances by contract (10 codes,
// 3 contracts) against the statements each page sent, heard through the
// layer's listener and read to the end on one connection; the execution of
// monetary obligations (30 groups, 20 suppliers, 2,000 bank payment
// documents) against reading each table it draws on once.
//
//   build/bin/ledger_lbo_reports_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N]
#include "BenchProcess.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "ContractBalancePage.h"
#include "LboMonthPages.h"
#include "LboPeriodPages.h"
#include "LedgerBenchProgram.h"
#include "ObligationsExecutionPage.h"
#include "PostingBench.h"
#include "RawOdbcRead.h"
#include "StatementCapture.h"

#include <appcore.h>
#include <ndbcore.h>

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

namespace {

using namespace nledmark;

constexpr int kYear = 2024;

// Five kinds of posting in turn: limits 501.05/501.03, obligations
// 501.03/502.01, financing 201.01/304.04, cash expenses 304.05/201.01, and
// limits of source 2; KOSGU 200-249 and their economic codes, KBK 1 and 2.
std::string Postings()
{
    const std::string fifth = "(" + BenchWholeDiv("seq", "5") + ")";
    return "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,kbk_deb,kred0,kred1,kred2,kred3,"
           "kred_sb1,kred_sb2,kbk_kred,s,prim,fil_id) select " + BenchWholeDiv("seq", "4") + " + 1, seq % 4 + 1, "
           + BenchDayOfYear(2024, "seq % 366") + ", case when k=5 then '2' else '1' end, "
           + BenchPick("k", {"'501'", "'501'", "'201'", "'304'", "'501'"}) + ", "
           + BenchPick("k", {"'05'", "'03'", "'01'", "'05'", "'05'"})
           + ", kosgu, code, '1', kbk, case when k=5 then '2' else '1' end, "
           + BenchPick("k", {"'501'", "'502'", "'304'", "'201'", "'501'"}) + ", "
           + BenchPick("k", {"'03'", "'01'", "'04'", "'01'", "'03'"})
           + ", case when k=3 then '000' else kosgu end, code, case when k=2 then "
           + SqlAsText(("1 + " + fifth + " % 3").c_str()).ToStdString() + " else '1' end, kbk, "
             "1 + (seq * 37) % 100000 / 100.0, 'Операция', 1 from (select seq, 1 + seq % 5 as k, "
           + SqlAsText(("200 + " + fifth + " % 50").c_str()).ToStdString() + " as kosgu, (200 + " + fifth
           + " % 50) * 1000 as code, 1 + (" + BenchWholeDiv("seq", "250") + ") % 2 as kbk from " + BenchSeries(0, 199999)
           + ") q";
}

bool FillYear()
{
    CString codes = "insert into spr_ekr (id,name) values ";
    for (int k = 0; k < 50; ++k)
        codes += FormatText("%s(%d,'Код %d')", k ? "," : "", (200 + k) * 1000, (200 + k) * 1000);
    codes = BenchInsertIgnoring(codes.ToStdString()).c_str();
    // Assignments for the year and each quarter, 50 codes each.
    CString grid;
    for (int k = 0; k < 50; ++k)
        grid += FormatText("%s%d%s%d%s", k ? (LPCTSTR)GetDelimiter() : "", (200 + k) * 1000, (LPCTSTR)GetDelimiter0(),
                           1000 + k, (LPCTSTR)GetDelimiter0());
    CString assignments = "insert into ledmark_budg_assig (id,number,d,tiplim,ifin,kbk_deb,kbk_kred,grid,fil_id) values ";
    const char* const dates[] = {"2024-01-01", "2024-01-15", "2024-04-01", "2024-07-10", "2024-10-01"};
    for (int n = 0; n < 5; ++n)
        assignments += FormatText("%s(%d,'%d','%s',%d,1,1,1,%s,1)", n ? "," : "", n + 1, n + 1, dates[n], n ? 1 : 2,
                                  (LPCTSTR)NullStr(grid));
    // Breakdowns of contracts 1-3 for codes 200000-209000, source 1.
    CString breakdowns = "insert into ledmark_budg_rassh (number,d,dogovor,grid,fil_id) values ";
    for (int contract = 1; contract <= 3; ++contract) {
        CString rows;
        for (int k = 0; k < 10; ++k) {
            CString row = FormatText("%d", (200 + k) * 1000);
            for (int m = 0; m < 12; ++m)
                row += GetDelimiter0() + FormatText("%d", 100 + k);
            rows += (k ? GetDelimiter() : CString()) + row + GetDelimiter0() + "1" + GetDelimiter0() + "1";
        }
        breakdowns += FormatText("%s('%d','2024-01-20',%d,%s,1)", contract > 1 ? "," : "", contract, contract,
                                 (LPCTSTR)NullStr(rows));
    }
    return ExecuteSql("delete from ledmark_provodki\ndelete from ledmark_budg_assig\ndelete from ledmark_budg_rassh")
        && ExecuteSql(codes) && ExecuteSql(assignments) && ExecuteSql(Postings().c_str()) && ExecuteSql(breakdowns);
}

// The obligations of 20 suppliers: assignments of 15 codes on KBK 1 and 2 (30
// groups); each supplier a contract with a breakdown for three of the groups,
// an invoice a month for each of them (720 manual operations) and, among
// them, 2,000 bank payment documents with their payment orders and postings.
bool FillObligations()
{
    const CString group = ("((" + BenchWholeDiv("seq", "20") + ") % 3 + (seq % 20) * 3) % 30").c_str();
    // The group's KBK, and a whole quotient of seq.
    const CString kbk = ("1 + " + BenchWholeDiv("g", "15")).c_str();
    auto div = [](const char* divisor) { return CString(BenchWholeDiv("seq", divisor).c_str()); };
    auto series = [](long last) { return CString(BenchSeries(0, last).c_str()); };
    const CString day = BenchDayOfYear(2024, "seq % 365").c_str();
    const CString month = BenchMonthsAfter("'2024-01-05'", BenchWholeDiv("seq", "60")).c_str();
    const CString c = GetDelimiter0(), r = GetDelimiter();
    CString sql =
        "delete from ledmark_bank_spis\ndelete from plpor\ndelete from ledmark_oper_by_hand\n"
        "delete from spr_contr where id>1000\ndelete from spr_org where id>1000\ndelete from spr_dogovora where id>1000\n"
        "insert into spr_org (id,name) select 1001+seq, concat('Поставщик ',seq) from " + series(19) + "\n"
        "insert into spr_contr (id,name,tip,id_tip) select 1001+seq, concat('Поставщик ',seq), 0, 1001+seq "
        "from " + series(19) + "\n"
        "insert into spr_dogovora (id,name,org,number,d,sd) select 1001+seq, concat('Договор ',seq), 1001+seq, "
        "concat('Д-',seq), '2024-01-10', '2024-12-31' from " + series(19) + "\n"
        // Assignments: group g is code 200000 + (g mod 15) * 1000 on KBK 1 + g div 15.
        "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,kbk_deb,kred0,kred1,kred2,kred3,kred_sb1,"
        "kbk_kred,s,fil_id) select 700000, seq+1, '2024-01-01', '1','503','01', 200 + seq % 15, "
        "(200 + seq % 15) * 1000, 1 + " + div("15") + ", '1','501','01', 200 + seq % 15, (200 + seq % 15) * 1000, "
        "1 + " + div("15") + ", 100000, 1 from " + series(29) + "\n";
    // Invoices: supplier s, its group j (0-2), month m.
    sql += "insert into ledmark_oper_by_hand (id,d,number,s,fil_id) select 710000+seq, " + month
           + ", concat('СФ-',seq), 1000, 1 from " + series(719) + "\n"
           "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,kbk_deb,kred0,kred1,kred2,kred3,kred_sb1,"
           "kred_sb2,kbk_kred,s,fil_id) select 710000+seq, 1, " + month + ", "
           "'1','401','20', 200 + g % 15, (200 + g % 15) * 1000, " + kbk + ", '1','302','34','730', 1001 + seq % 20, "
           "(200 + g % 15) * 1000, " + kbk + ", 1000 + seq % 7, 1 from (select seq, "
           + group + " as g from " + series(719) + ") q\n";
    // Payment orders and bank payment documents of one row each, with their postings.
    sql += "insert into plpor (npp,d,number,s,org) select 1+seq, " + day + ", " + SqlAsText("1000+seq")
           + ", 500, 1001 + seq % 20 from " + series(1999) + "\n"
           "insert into ledmark_bank_spis (id,number,d,grid,s,kred,fil_id) select 720000+seq, " + SqlAsText("seq")
           + ", " + day + ", concat((200 + g % 15) * 1000, '"
           + c + "130234830" + c + "', 1001 + seq % 20, '" + c + "', (200 + g % 15) * 1000, '" + c + "', 1001 + seq % 20, '"
           + c + "', 500 + seq % 3, '" + c + "Оплата" + c + "', 1+seq, '" + c + "', " + kbk + ", '" + c
           + "', " + kbk + ", '" + c + c + "1" + r + "'), 500, '130405000', 1 from (select seq, " + group
           + " as g from " + series(1999) + ") q\n"
             "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,kbk_deb,kred0,kred1,kred2,kred3,"
             "kred_sb1,kbk_kred,s,fil_id) select 720000+seq, 1, " + day + ", '1','302','34',"
             "'830', 1001 + seq % 20, (200 + g % 15) * 1000, " + kbk + ", '1','304','05', 200 + g % 15, "
             "(200 + g % 15) * 1000, " + kbk + ", 500 + seq % 3, 1 from (select seq, "
           + group + " as g from " + series(1999) + ") q";
    // Each supplier's breakdown: its three groups, 1,000 a month, source 1.
    CString breakdowns = "insert into ledmark_budg_rassh (number,d,dogovor,grid,fil_id) values ";
    for (int supplier = 0; supplier < 20; ++supplier) {
        CString rows;
        for (int j = 0; j < 3; ++j) {
            const int g = (j + supplier * 3) % 30;
            CString row = FormatText("%d", (200 + g % 15) * 1000);
            for (int m = 0; m < 12; ++m)
                row += c + "1000";
            rows += (j ? r : CString()) + row + c + "1" + c + FormatText("%d", 1 + g / 15);
        }
        breakdowns += FormatText("%s('%d','2024-01-20',%d,%s,1)", supplier ? "," : "", supplier + 1, 1001 + supplier,
                                 (LPCTSTR)NullStr(rows));
    }
    return ExecuteSql(sql) && ExecuteSql(breakdowns) && BenchSettle("ledmark_provodki");
}

// Each table the execution of monetary obligations draws on, read once over the year.
std::vector<std::string> ObligationTables()
{
    return {"select id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,kbk_deb,kred0,kred1,kred2,kred3,kred_sb1,kred_sb2,"
            "kbk_kred,s,fil_id from ledmark_provodki where d>='2024-01-01' and d<='2024-12-31'",
            "select id,number,d from ledmark_oper_by_hand where d>='2024-01-01' and d<='2024-12-31'",
            "select id,number,d,grid,s,fil_id from ledmark_bank_spis where d>='2024-01-01' and d<='2024-12-31'",
            "select dogovor,d,grid,fil_id from ledmark_budg_rassh where d>='2024-01-01' and d<='2024-12-31'",
            "select npp,d,number from plpor", "select id,org,number,d,sd from spr_dogovora",
            "select id,name,tip,id_tip from spr_contr", "select id,rasx from spr_kbk"};
}

double RawReads(const std::string& connection, const std::vector<std::string>& queries, bool& ok)
{
    // A fresh session where sessions start cold (BenchSessionsStartCold) pays
    // for each table and index its first statements touch, which the
    // report's own session paid long before: there the queries run one after
    // another on one warmed session, as the report runs them. MariaDB's
    // yardstick keeps its session per query.
    if (BenchSessionsStartCold()) {
        const RawReadResult raw = RunRawOdbcReads(connection, queries);
        if (raw.seconds < 0) {
            std::fprintf(stderr, "plain ODBC read failed: %s\n", raw.error.c_str());
            ok = false;
            return 0;
        }
        return raw.seconds;
    }
    double seconds = 0;
    for (const std::string& sql : queries) {
        const RawReadResult raw = RunRawOdbcRead(connection, sql);
        if (raw.seconds < 0) {
            std::fprintf(stderr, "plain ODBC read failed: %s\n%s\n", raw.error.c_str(), sql.c_str());
            ok = false;
            return 0;
        }
        seconds += raw.seconds;
    }
    return seconds;
}

// The seconds of a page's making and, in `sent`, each statement it sent once
// (DistinctStatements: asking the server again is the page's own cost).
template <class Page>
double PageSending(Page&& page, std::vector<std::string>& sent, bool& ok)
{
    StatementCapture capture;
    const double seconds = TimedSeconds(page, ok);
    sent = DistinctStatements(capture.statements());
    return seconds;
}

// The statements a page sent read to the end on one plain connection, on
// PostgreSQL sent once untimed on it first (RawOdbcRead.h): the page's own
// session has long read those tables.
double Replayed(const std::string& connection, const std::vector<std::string>& sent, bool& ok)
{
    const RawReadResult raw = sent.empty() ? RawReadResult{-1, 0, "the page sent no statement"}
                                           : RunRawOdbcReads(connection, sent);
    if (raw.seconds < 0) {
        std::fprintf(stderr, "plain ODBC read failed: %s\n", raw.error.c_str());
        ok = false;
        return 0;
    }
    return raw.seconds;
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 5, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_lbo_reports_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")) || !FillYear() || !FillObligations())
        return 1;
    CMDIFrameWnd* frame = StartLedgerProgram(kYear);
    if (!frame)
        return 1;
    const std::string connection = BenchConnectionString();

    LboMonthFilter month;
    month.year = kYear;
    month.source = 1;
    LboPeriodFilter period;
    period.from = COleDateTime(kYear, 1, 1, 0, 0, 0);
    period.to = COleDateTime(kYear, 12, 31, 0, 0, 0);
    period.source = 1;
    ContractBalanceFilter contracts;
    contracts.year = kYear;
    contracts.source = 1;
    contracts.contracts = {1, 2, 3};

    ObligationsFilter obligations;
    obligations.from = period.from;
    obligations.to = period.to;
    obligations.sources = {"1"};
    obligations.sourceSql = " and (deb0='1')";
    const std::vector<std::string> obligationTables = ObligationTables();

    std::vector<double> plans, planRaws, facts, factRaws, isps, ispRaws, balances, balanceRaws, executions,
        executionRaws;
    int suppliers = 0;
    bool ok = true;
    int pairs = 0;
    std::size_t planStatements = 0, factStatements = 0, ispStatements = 0, balanceStatements = 0;
    for (int round = 0; round < options.rounds && ok; ++round) {
        std::vector<std::string> sent;
        plans.push_back(PageSending([&] { return PlannedLimitsPage(month).complete; }, sent, ok));
        planStatements = sent.size();
        planRaws.push_back(Replayed(connection, sent, ok));
        facts.push_back(PageSending([&] { return LimitsExecutionPage(month).complete; }, sent, ok));
        factStatements = sent.size();
        factRaws.push_back(Replayed(connection, sent, ok));
        LimitPage isp;
        isps.push_back(PageSending([&] {
            isp = LimitsExecutionReportPage(period);
            return isp.complete;
        }, sent, ok));
        ispStatements = sent.size();
        pairs = isp.html.ToQString().count("<tr><td align=center>&nbsp;");
        ispRaws.push_back(Replayed(connection, sent, ok));
        balances.push_back(PageSending([&] { return ContractBalancePage(contracts).complete; }, sent, ok));
        balanceStatements = sent.size();
        balanceRaws.push_back(Replayed(connection, sent, ok));
        LimitPage execution;
        executions.push_back(TimedSeconds([&] {
            execution = ObligationsExecutionPage(obligations);
            return execution.complete;
        }, ok));
        suppliers = execution.html.ToQString().count("Поставщик ");
        executionRaws.push_back(RawReads(connection, obligationTables, ok));
    }
    // 60 supplier rows by postings and breakdowns, and as many again by the bank payment documents,
    // which show in every group of their economic code whatever its KBK.
    if (!ok || pairs != 100 || suppliers != 120) {
        std::fprintf(stderr, "a report failed (%d pairs, %d supplier rows)\n", pairs, suppliers);
        return 1;
    }
    const double plan = Median(plans), planRaw = Median(planRaws), fact = Median(facts), factRaw = Median(factRaws);
    const double isp = Median(isps), ispRaw = Median(ispRaws);
    const double balance = Median(balances), balanceRaw = Median(balanceRaws);
    const double execution = Median(executions), executionRaw = Median(executionRaws);
    std::printf("reports on limits over 200,000 postings, median of %d rounds\n", options.rounds);
    std::printf("  planned limits by month, page:                %8.2f ms\n", plan * 1000);
    std::printf("  its %3zu statements read to the end (ODBC):    %8.2f ms\n", planStatements, planRaw * 1000);
    PrintFigure("planned limits by month / its statements", plan / planRaw, 1.5);
    std::printf("  execution of limits by month, page:           %8.2f ms\n", fact * 1000);
    std::printf("  its %3zu statements read to the end (ODBC):    %8.2f ms\n", factStatements, factRaw * 1000);
    PrintFigure("execution of limits by month / its statements", fact / factRaw, 1.5);
    std::printf("  execution of limits, 100 pairs, page:         %8.2f ms\n", isp * 1000);
    std::printf("  its %3zu statements read to the end (ODBC):    %8.2f ms\n", ispStatements, ispRaw * 1000);
    PrintFigure("execution of limits, 100 pairs / its statements", isp / ispRaw, 1.5);
    std::printf("  balances by contract, 10 codes x 3, page:     %8.2f ms\n", balance * 1000);
    std::printf("  its %3zu statements read to the end (ODBC):    %8.2f ms\n", balanceStatements,
                balanceRaw * 1000);
    PrintFigure("balances by contract / its statements", balance / balanceRaw, 1.5);
    std::printf("  execution of monetary obligations, page:      %8.2f ms\n", execution * 1000);
    std::printf("  its tables read once each (ODBC):             %8.2f ms\n", executionRaw * 1000);
    PrintFigure("execution of monetary obligations / its tables", execution / executionRaw, 3);
    AfxGetApp()->CloseAllDocuments(TRUE);
    frame->DestroyWindow();
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return plan / planRaw <= 1.5 && fact / factRaw <= 1.5 && isp / ispRaw <= 1.5 && balance / balanceRaw <= 1.5
                   && execution / executionRaw <= 3
               ? 0
               : 2;
}
