#include "RawOdbcRead.h"

#include "RawOdbcConnection.h"
#include "ThreadClock.h"

#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

bool IsRead(const std::string& sql)
{
    const std::size_t start = sql.find_first_not_of(" \t\r\n(");
    if (start == std::string::npos)
        return false;
    std::string word = sql.substr(start, 6);
    for (char& c : word)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return word == "select";
}


} // namespace

// On PostgreSQL each connection is a server process of its own that builds
// its caches of a table's description at its first statement on that table:
// on a loaded machine a new connection's first read of three joined tables
// took 30 ms, the same read next 1.3 ms. The connection a form reads through
// has long read its tables, so on that server a yardstick's reads are sent
// once untimed on its own connection first (WarmOnPostgres; a save's
// statements, which change data, RunRawOdbcSettledReplay). MariaDB keeps its
// open tables for every connection.
bool OnPostgres(const RawOdbcConnection& odbc)
{
    SQLCHAR name[64] = {};
    SQLSMALLINT length = 0;
    return SQL_SUCCEEDED(SQLGetInfo(odbc.dbc(), SQL_DBMS_NAME, name, sizeof name, &length))
           && std::string(reinterpret_cast<char*>(name)) == "PostgreSQL";
}

namespace {

// The query sent untimed and its rows fetched to the end; false when the
// server refused it.
bool ReadToTheEnd(RawOdbcConnection& odbc, const std::string& sql)
{
    if (!SQL_SUCCEEDED(SQLExecDirect(odbc.stmt(), (SQLCHAR*)sql.c_str(), SQL_NTS)))
        return false;
    while (SQL_SUCCEEDED(SQLFetch(odbc.stmt()))) {
    }
    SQLFreeStmt(odbc.stmt(), SQL_CLOSE);
    return true;
}

} // namespace

void WarmOnPostgres(RawOdbcConnection& odbc, const std::vector<std::string>& sqls)
{
    if (!OnPostgres(odbc))
        return;
    for (const std::string& sql : sqls)
        if (IsRead(sql))
            ReadToTheEnd(odbc, sql);
}

namespace {

// A reader of a result: the rows it read; the first row's texts, columns
// joined by "@", into the string when given.
using ResultReader = std::function<long(SQLHSTMT, SQLSMALLINT, std::string*)>;

// Runs `read` on a statement of the query on the connection and times it.
RawReadResult TimedOn(RawOdbcConnection& odbc, const std::string& sql, const ResultReader& read)
{
    RawReadResult result;
    // The processor clock read outside the wall clock's span, which it does not lengthen.
    const double processor = ThreadProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    if (!SQL_SUCCEEDED(SQLExecDirect(odbc.stmt(), (SQLCHAR*)sql.c_str(), SQL_NTS))) {
        result.error = odbc.error();
        return result;
    }
    SQLSMALLINT columns = 0;
    SQLNumResultCols(odbc.stmt(), &columns);
    result.rows = read(odbc.stmt(), columns, &result.firstRow);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.processor = ThreadProcessorSeconds() - processor;
    SQLFreeStmt(odbc.stmt(), SQL_CLOSE);
    return result;
}

// Connects, runs `read` on a statement of the query and times it.
RawReadResult Timed(const std::string& connectionString, const std::string& sql, const ResultReader& read)
{
    RawOdbcConnection odbc(connectionString);
    if (!odbc.connected()) {
        RawReadResult result;
        result.error = odbc.error();
        return result;
    }
    WarmOnPostgres(odbc, {sql});
    return TimedOn(odbc, sql, read);
}

// Columns bound to text buffers and fetched 256 rows at a time.
long InBlocks(SQLHSTMT stmt, SQLSMALLINT columns, std::string*)
{
    const SQLULEN block = 256;
    const SQLLEN width = 256;
    SQLULEN fetched = 0;
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block), 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    std::vector<char> buffers(static_cast<std::size_t>(columns) * block * width);
    std::vector<SQLLEN> lengths(static_cast<std::size_t>(columns) * block);
    for (SQLUSMALLINT c = 0; c < columns; ++c)
        SQLBindCol(stmt, c + 1, SQL_C_CHAR, &buffers[c * block * width], width, &lengths[c * block]);
    long rows = 0;
    while (SQL_SUCCEEDED(SQLFetch(stmt)))
        rows += static_cast<long>(fetched);
    return rows;
}

// Every column of every row asked for as text in the connection's UTF-8
// (SQL_C_CHAR), as the program's database layer asks for its texts on both
// servers. Asked for as UTF-16, MariaDB's driver converts every cell through
// a conversion it opens for it, which no form pays: the payment-order
// chooser's query of 20,000 orders read so in 140-150 ms against 42-44 ms.
long RowByRow(SQLHSTMT stmt, SQLSMALLINT columns, std::string* firstRow)
{
    long rows = 0;
    char text[512];
    SQLLEN length = 0;
    while (SQL_SUCCEEDED(SQLFetch(stmt))) {
        for (SQLUSMALLINT c = 1; c <= columns; ++c) {
            SQLGetData(stmt, c, SQL_C_CHAR, text, sizeof text, &length);
            if (rows == 0 && firstRow)
                *firstRow += (c > 1 ? "@" : "") + std::string(length > 0 ? text : "");
        }
        ++rows;
    }
    return rows;
}

} // namespace

RawReadResult RunRawOdbcRead(const std::string& connectionString, const std::string& sql)
{
    return Timed(connectionString, sql, RowByRow);
}

RawOdbcReader::RawOdbcReader(const std::string& connectionString)
    : m_odbc(std::make_unique<RawOdbcConnection>(connectionString))
{
}

RawOdbcReader::~RawOdbcReader() = default;

bool RawOdbcReader::connected() const
{
    return m_odbc->connected();
}

std::string RawOdbcReader::error() const
{
    return m_odbc->error();
}

bool RawOdbcReader::readUntimed(const std::vector<std::string>& sqls)
{
    for (const std::string& sql : sqls)
        if (!ReadToTheEnd(*m_odbc, sql))
            return false;
    return true;
}

RawReadResult RawOdbcReader::read(const std::string& sql)
{
    return TimedOn(*m_odbc, sql, RowByRow);
}

namespace {

// The queries one after another on the connection, each read to the end, timed from the first.
RawReadResult ReadsOn(RawOdbcConnection& odbc, const std::vector<std::string>& sqls,
                      std::vector<std::string>* firstRows)
{
    RawReadResult result;
    // The processor clock read outside the wall clock's span, which it does not lengthen.
    const double processor = ThreadProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& sql : sqls) {
        if (!SQL_SUCCEEDED(SQLExecDirect(odbc.stmt(), (SQLCHAR*)sql.c_str(), SQL_NTS))) {
            result.error = odbc.error();
            return result;
        }
        SQLSMALLINT columns = 0;
        SQLNumResultCols(odbc.stmt(), &columns);
        std::string first;
        const long rows = RowByRow(odbc.stmt(), columns, firstRows ? &first : nullptr);
        if (firstRows && rows > 0)
            firstRows->push_back(first);
        result.rows += rows;
        SQLCloseCursor(odbc.stmt());
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.processor = ThreadProcessorSeconds() - processor;
    return result;
}

} // namespace

RawReadResult RawOdbcReader::reads(const std::vector<std::string>& sqls)
{
    return ReadsOn(*m_odbc, sqls, nullptr);
}

RawReadResult RawOdbcReader::readsInBlocks(const std::vector<std::string>& sqls)
{
    RawReadResult all;
    all.seconds = 0;
    for (const std::string& sql : sqls) {
        const RawReadResult one = TimedOn(*m_odbc, sql, InBlocks);
        // The statement handle goes on to other reads (untimed or row by
        // row): one row at a time again, nothing bound to the freed buffers.
        SQLFreeStmt(m_odbc->stmt(), SQL_UNBIND);
        SQLSetStmtAttr(m_odbc->stmt(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
        SQLSetStmtAttr(m_odbc->stmt(), SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
        if (one.seconds < 0)
            return one;
        all.seconds += one.seconds;
        all.processor += one.processor;
        all.rows += one.rows;
    }
    return all;
}

RawReadResult RunRawOdbcReads(const std::string& connectionString, const std::vector<std::string>& sqls,
                              std::vector<std::string>* firstRows)
{
    RawOdbcConnection odbc(connectionString);
    if (!odbc.connected()) {
        RawReadResult result;
        result.error = odbc.error();
        return result;
    }
    WarmOnPostgres(odbc, sqls);
    return ReadsOn(odbc, sqls, firstRows);
}

RawReadResult RunRawOdbcFirstRow(const std::string& connectionString, const std::string& sql)
{
    return Timed(connectionString, sql, [](SQLHSTMT stmt, SQLSMALLINT, std::string*) {
        return SQL_SUCCEEDED(SQLFetch(stmt)) ? 1L : 0L;
    });
}

RawReadResult RunRawOdbcBlockRead(const std::string& connectionString, const std::string& sql)
{
    return Timed(connectionString, sql, InBlocks);
}
