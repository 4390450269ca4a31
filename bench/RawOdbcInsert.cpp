#include "RawOdbcInsert.h"

#include "RawOdbcConnection.h"
#include "ThreadClock.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <functional>
#include <sys/resource.h>

namespace {

RawRunCost g_lastRun;

// Whether the statements open and end a transaction of their own (a save sent
// as one call that commits itself): they are then replayed as they were sent,
// outside any transaction of the replay's, which would refuse their
// "set transaction" and take their commit for its own.
bool CarryTheirOwnTransaction(const std::vector<std::string>& statements)
{
    return std::any_of(statements.begin(), statements.end(), [](const std::string& sql) {
        const auto first = std::find_if(sql.begin(), sql.end(), [](unsigned char c) { return !std::isspace(c); });
        std::string head(first, first + std::min<std::ptrdiff_t>(sql.end() - first, 17));
        std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
        return head == "start transaction" || head.rfind("set transaction", 0) == 0;
    });
}

// The driver's own transaction step `mark` on the connection, as the
// database layer takes it (autocommit off to begin; the end, then autocommit
// on again); false when the driver refused it.
bool TakeStep(RawOdbcConnection& odbc, const TransactionMark& mark)
{
    if (mark.step == ReplayStep::Begins)
        return SQL_SUCCEEDED(SQLSetConnectAttr(odbc.dbc(), SQL_ATTR_AUTOCOMMIT,
                                               reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
    const bool ended =
        SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, odbc.dbc(), mark.step == ReplayStep::Commits ? SQL_COMMIT : SQL_ROLLBACK));
    return SQL_SUCCEEDED(SQLSetConnectAttr(odbc.dbc(), SQL_ATTR_AUTOCOMMIT,
                                           reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0))
           && ended;
}

// Whether the driver's message `error` (its state first) tells that the
// server undid the statement for another session's rows: a deadlock or a
// serialization failure (40001, PostgreSQL's 40P01), a lock not had in time
// (PostgreSQL's 55P03, MariaDB's 1205).
bool AnotherSessionsRowsInTheWay(const std::string& error)
{
    for (const char* state : {"40001", "40P01", "55P03"})
        if (error.rfind(state, 0) == 0)
            return true;
    return error.find("Lock wait timeout exceeded") != std::string::npos;
}

// The statements on the connection inside one transaction, each result read
// to the end when `readResults`; or, with `marks`, in the transactions they
// name (the statements then decide nothing of it).
double TimedOn(RawOdbcConnection& odbc, const std::vector<std::string>& statements, bool readResults,
               std::string& error, const std::vector<TransactionMark>& marks = {})
{
    const bool marked = readResults && !marks.empty();
    const bool own = marked || (readResults && CarryTheirOwnTransaction(statements));
    const double cpu = ThreadProcessorSeconds();
    const rusage usage = ThreadUsage();
    const auto start = std::chrono::steady_clock::now();
    if (!own)
        SQLSetConnectAttr(odbc.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    // Texts read back as the program's layer reads them (RawOdbcRead.cpp says why).
    char text[512];
    SQLLEN length = 0;
    auto mark = marks.begin();
    // The marks before statement `n`; false when the driver refused one.
    const auto stepsBefore = [&](std::size_t n) {
        for (; marked && mark != marks.end() && mark->before <= n; ++mark)
            if (!TakeStep(odbc, *mark)) {
                error = odbc.error();
                return false;
            }
        return true;
    };
    for (std::size_t n = 0; n < statements.size(); ++n) {
        if (!stepsBefore(n))
            break;
        const std::string& statement = statements[n];
        SQLRETURN rc = SQLExecDirect(odbc.stmt(), (SQLCHAR*)statement.c_str(), static_cast<SQLINTEGER>(statement.size()));
        // An update or delete that met no row answers "no data".
        if (!SQL_SUCCEEDED(rc) && !(readResults && rc == SQL_NO_DATA)) {
            error = odbc.error();
            break;
        }
        if (!readResults) {
            // A query among the inserts (the next number read first) is read
            // to its end and its result closed: psqlODBC refuses the next
            // statement on a statement whose result is still open.
            SQLSMALLINT columns = 0;
            SQLNumResultCols(odbc.stmt(), &columns);
            if (columns > 0) {
                while (SQL_SUCCEEDED(SQLFetch(odbc.stmt())))
                    for (SQLUSMALLINT c = 1; c <= columns; ++c)
                        SQLGetData(odbc.stmt(), c, SQL_C_CHAR, text, sizeof text, &length);
                SQLFreeStmt(odbc.stmt(), SQL_CLOSE);
            }
            continue;
        }
        do {
            SQLSMALLINT columns = 0;
            SQLNumResultCols(odbc.stmt(), &columns);
            while (columns > 0 && SQL_SUCCEEDED(SQLFetch(odbc.stmt())))
                for (SQLUSMALLINT c = 1; c <= columns; ++c)
                    SQLGetData(odbc.stmt(), c, SQL_C_CHAR, text, sizeof text, &length);
            rc = SQLMoreResults(odbc.stmt());
        } while (SQL_SUCCEEDED(rc));
        SQLFreeStmt(odbc.stmt(), SQL_CLOSE);
    }
    if (error.empty())
        stepsBefore(statements.size());
    const bool ok = error.empty();
    if (!own) {
        SQLEndTran(SQL_HANDLE_DBC, odbc.dbc(), ok ? SQL_COMMIT : SQL_ROLLBACK);
        SQLSetConnectAttr(odbc.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    } else if (!ok) {
        SQLExecDirect(odbc.stmt(), (SQLCHAR*)"rollback", SQL_NTS);
        if (marked)
            SQLSetConnectAttr(odbc.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const rusage after = ThreadUsage();
    g_lastRun = {ThreadProcessorSeconds() - cpu, SystemSeconds(after) - SystemSeconds(usage),
                 after.ru_nvcsw - usage.ru_nvcsw, after.ru_nivcsw - usage.ru_nivcsw,
                 PageFaults(after) - PageFaults(usage)};
    return ok ? seconds : -1;
}

// The statements on a fresh connection inside one transaction (TimedOn).
double InOneTransaction(const std::string& connectionString, const std::vector<std::string>& statements,
                        bool readResults, std::string& error, bool warm = false)
{
    // What the caller put there (a default for its own message) is no failure.
    error.clear();
    RawOdbcConnection odbc(connectionString);
    if (!odbc.connected()) {
        error = odbc.error();
        return -1;
    }
    if (warm)
        WarmOnPostgres(odbc, statements);
    return TimedOn(odbc, statements, readResults, error);
}

} // namespace

RawRunCost LastRawRunCost()
{
    return g_lastRun;
}

double RunRawOdbcInserts(const std::string& connectionString, const std::vector<std::string>& statements,
                         std::string& error)
{
    return InOneTransaction(connectionString, statements, false, error);
}

double RunRawOdbcReplay(const std::string& connectionString, const std::vector<std::string>& statements,
                        std::string& error)
{
    return InOneTransaction(connectionString, statements, true, error);
}

double RunRawOdbcReplays(const std::string& connectionString, const std::vector<CapturedStatements>& saves,
                         const std::function<void()>& started, std::string& error)
{
    error.clear();
    RawOdbcConnection odbc(connectionString);
    if (!odbc.connected()) {
        error = odbc.error();
        return -1;
    }
    for (const CapturedStatements& save : saves)
        WarmOnPostgres(odbc, save.statements);
    if (started)
        started();
    const auto start = std::chrono::steady_clock::now();
    for (const CapturedStatements& save : saves)
        // A save undone by another client's rows in its way (a deadlock, a
        // lock not had in time) is rolled back and sent again, as a user
        // saves again; its lost time stays in the figure.
        for (int attempt = 1; TimedOn(odbc, save.statements, true, error, save.marks) < 0; ++attempt) {
            if (attempt == 20 || !AnotherSessionsRowsInTheWay(error))
                return -1;
            error.clear();
        }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double RunRawOdbcWarmedReplay(const std::string& connectionString, const std::vector<std::string>& statements,
                              std::string& error)
{
    return InOneTransaction(connectionString, statements, true, error, true);
}

double RunRawOdbcSettledReplay(const std::string& connectionString, const std::vector<std::string>& statements,
                               const std::function<void()>& clear, std::string& error,
                               const std::vector<TransactionMark>& marks)
{
    error.clear();
    RawOdbcConnection odbc(connectionString);
    if (!odbc.connected()) {
        error = odbc.error();
        return -1;
    }
    if (OnPostgres(odbc)) {
        if (TimedOn(odbc, statements, true, error, marks) < 0)
            return -1;
        clear();
    }
    return TimedOn(odbc, statements, true, error, marks);
}
