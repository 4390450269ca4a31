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
//                                      [--save-page FILE]
//
// --save-page FILE writes the first round's page of the balances by contract
// into FILE and the statements it sent, in the order sent, one a line, into
// FILE.sql (to compare the page and what it asks before and after a change,
// on either server).
#include "BenchProcess.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "ContractBalancePage.h"
#include "LboMonthPages.h"
#include "LboPeriodPages.h"
#include "LboReportsData.h"
#include "LedgerBenchProgram.h"
#include "ObligationsExecutionPage.h"
#include "PostingBench.h"
#include "RawOdbcRead.h"
#include "StatementCapture.h"
#include "ThreadClock.h"

#include <appcore.h>
#include <ndbcore.h>

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

namespace {

using namespace nledmark;

constexpr int kYear = 2024;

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

// The seconds of a page's making, in `processor` its thread's processor time
// over them (what of the wall clock is the page's own work), and, in `sent`,
// each statement it sent once (DistinctStatements: asking the server again
// is the page's own cost), in `heard` (when given) every one in the order sent.
template <class Page>
double PageSending(Page&& page, std::vector<std::string>& sent, std::vector<double>& processor, bool& ok,
                   std::vector<std::string>* heard = nullptr)
{
    StatementCapture capture;
    const double before = ThreadProcessorSeconds();
    const double seconds = TimedSeconds(page, ok);
    processor.push_back(ThreadProcessorSeconds() - before);
    sent = DistinctStatements(capture.statements());
    if (heard)
        *heard = capture.statements();
    return seconds;
}

// The statements a page sent read to the end on one plain connection, on
// PostgreSQL sent once untimed on it first (RawOdbcRead.h): the page's own
// session has long read those tables. The reads' processor time into `processor`.
double Replayed(const std::string& connection, const std::vector<std::string>& sent, std::vector<double>& processor,
                bool& ok)
{
    const RawReadResult raw = sent.empty() ? RawReadResult{-1, 0, "the page sent no statement"}
                                           : RunRawOdbcReads(connection, sent);
    if (raw.seconds < 0) {
        std::fprintf(stderr, "plain ODBC read failed: %s\n", raw.error.c_str());
        ok = false;
        return 0;
    }
    processor.push_back(raw.processor);
    return raw.seconds;
}

// The page's HTML into `path` as UTF-8, and the statements it sent, one a line, into `path`.sql.
bool SavePage(const QString& path, const CString& html, const std::vector<std::string>& statements)
{
    QByteArray lines;
    for (const std::string& statement : statements)
        lines += QByteArray::fromStdString(statement) + '\n';
    return SaveBenchPage(path, html.ToQString().toUtf8()) && SaveBenchPage(path + QStringLiteral(".sql"), lines);
}

// The medians of a page's and its yardstick's processor times, printed under their wall clocks.
void PrintProcessor(const std::vector<double>& page, const std::vector<double>& raw)
{
    std::printf("  processor: page %.2f ms, its statements' reads %.2f ms\n", Median(page) * 1000, Median(raw) * 1000);
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    QApplication& qt = process.qt();
    const BenchOptions options = ParseBenchOptions(qt.arguments(), 5, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_lbo_reports_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")) || !FillLboReportsYear())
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
    // The processor times of each page's thread and of its yardstick's reads.
    std::vector<double> planCpus, planRawCpus, factCpus, factRawCpus, ispCpus, ispRawCpus, balanceCpus, balanceRawCpus;
    int suppliers = 0;
    bool ok = true;
    int pairs = 0;
    std::size_t planStatements = 0, factStatements = 0, ispStatements = 0, balanceStatements = 0;
    for (int round = 0; round < options.rounds && ok; ++round) {
        std::vector<std::string> sent;
        plans.push_back(PageSending([&] { return PlannedLimitsPage(month).complete; }, sent, planCpus, ok));
        planStatements = sent.size();
        planRaws.push_back(Replayed(connection, sent, planRawCpus, ok));
        facts.push_back(PageSending([&] { return LimitsExecutionPage(month).complete; }, sent, factCpus, ok));
        factStatements = sent.size();
        factRaws.push_back(Replayed(connection, sent, factRawCpus, ok));
        LimitPage isp;
        isps.push_back(PageSending([&] {
            isp = LimitsExecutionReportPage(period);
            return isp.complete;
        }, sent, ispCpus, ok));
        ispStatements = sent.size();
        pairs = isp.html.ToQString().count("<tr><td align=center>&nbsp;");
        ispRaws.push_back(Replayed(connection, sent, ispRawCpus, ok));
        LimitPage balancePage;
        std::vector<std::string> heard;
        balances.push_back(PageSending([&] {
            balancePage = ContractBalancePage(contracts);
            return balancePage.complete;
        }, sent, balanceCpus, ok, &heard));
        balanceStatements = sent.size();
        if (ok && !options.savePage.isEmpty() && round == 0 && !SavePage(options.savePage, balancePage.html, heard)) {
            std::fprintf(stderr, "the page could not be saved\n");
            return 1;
        }
        balanceRaws.push_back(Replayed(connection, sent, balanceRawCpus, ok));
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
    PrintProcessor(planCpus, planRawCpus);
    PrintFigure("planned limits by month / its statements", plan / planRaw, 1.5);
    PrintRounds("the page / its statements", plans, planRaws);
    std::printf("  execution of limits by month, page:           %8.2f ms\n", fact * 1000);
    std::printf("  its %3zu statements read to the end (ODBC):    %8.2f ms\n", factStatements, factRaw * 1000);
    PrintProcessor(factCpus, factRawCpus);
    PrintFigure("execution of limits by month / its statements", fact / factRaw, 1.5);
    PrintRounds("the page / its statements", facts, factRaws);
    std::printf("  execution of limits, 100 pairs, page:         %8.2f ms\n", isp * 1000);
    std::printf("  its %3zu statements read to the end (ODBC):    %8.2f ms\n", ispStatements, ispRaw * 1000);
    PrintProcessor(ispCpus, ispRawCpus);
    PrintFigure("execution of limits, 100 pairs / its statements", isp / ispRaw, 1.5);
    PrintRounds("the page / its statements", isps, ispRaws);
    std::printf("  balances by contract, 10 codes x 3, page:     %8.2f ms\n", balance * 1000);
    std::printf("  its %3zu statements read to the end (ODBC):    %8.2f ms\n", balanceStatements,
                balanceRaw * 1000);
    PrintProcessor(balanceCpus, balanceRawCpus);
    PrintFigure("balances by contract / its statements", balance / balanceRaw, 1.5);
    PrintRounds("the page / its statements", balances, balanceRaws);
    std::printf("  execution of monetary obligations, page:      %8.2f ms\n", execution * 1000);
    std::printf("  its tables read once each (ODBC):             %8.2f ms\n", executionRaw * 1000);
    PrintFigure("execution of monetary obligations / its tables", execution / executionRaw, 3);
    PrintRounds("the page / its tables", executions, executionRaws);
    AfxGetApp()->CloseAllDocuments(TRUE);
    frame->DestroyWindow();
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return plan / planRaw <= 1.5 && fact / factRaw <= 1.5 && isp / ispRaw <= 1.5 && balance / balanceRaw <= 1.5
                   && execution / executionRaw <= 3
               ? 0
               : 2;
}
