// One plain unixODBC connection with one statement: what the benchmarks'
// yardsticks (the same work without the suite's layers) stand on. Only the
// RawOdbc*.cpp files include it: the ODBC headers and the MFC subset's do not mix.
#pragma once
#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

class RawOdbcConnection {
public:
    explicit RawOdbcConnection(const std::string& connectionString);
    ~RawOdbcConnection();
    RawOdbcConnection(const RawOdbcConnection&) = delete;
    RawOdbcConnection& operator=(const RawOdbcConnection&) = delete;

    bool connected() const { return m_stmt != SQL_NULL_HSTMT; }
    SQLHDBC dbc() const { return m_dbc; }
    SQLHSTMT stmt() const { return m_stmt; }
    // Why connecting failed, or the driver's message of the statement's last failure.
    std::string error() const;

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    SQLHSTMT m_stmt = SQL_NULL_HSTMT;
    std::string m_connectError;
};

// Whether the connection is to a PostgreSQL server.
bool OnPostgres(const RawOdbcConnection& odbc);

// On PostgreSQL, the reads (selects) among `sqls` sent once untimed on the
// connection, each read to its end: a new connection there is a server process
// that builds its tables' descriptions at its first statement on them, which
// the session a form works through did long before (RawOdbcRead.cpp). Nothing
// on other servers; a statement that changes data is never sent.
void WarmOnPostgres(RawOdbcConnection& odbc, const std::vector<std::string>& sqls);
