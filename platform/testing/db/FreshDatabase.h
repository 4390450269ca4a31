// The database of one test binary on the test run's local server
// (VORNAL_TEST_DB_DIR, VORNAL_TEST_DB_PORT): created fresh with the schema of
// db/mysql/ once per process, named after the binary. The server is MariaDB,
// or PostgreSQL when VORNAL_TEST_SERVER is "postgresql" (the binary's run
// labelled postgresql); the database layer then takes driver 2. A missing server is a
// test failure, never a skip. A database report that no DbReportRecorder
// takes fails the running test.
#pragma once
#include "ado.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace vornal::testing {

struct TestServer {
    QString host = QStringLiteral("127.0.0.1");
    int port = 0;
    QString database;
};

// The driver id of the test run's server: 1 MariaDB, 2 PostgreSQL.
long TestDriverId();

// Creates the database on the first call of the process; later calls answer the same.
::testing::AssertionResult CreateFreshDatabase(TestServer* server = nullptr);

// A connection string for the test database (the server's driver, root, no password).
QString TestConnectionString(const TestServer& server);

// Connects the database layer (nDbcore) to this binary's fresh database:
// the server's driver, 127.0.0.1:port, user root, empty password. Call it in every test's
// SetUp: the database is made once; the layer is connected again when a test
// closed it.
::testing::AssertionResult UseFreshDatabase();

// A connection of its own to the test database, beside the layer's one
// (for a second user in concurrency tests). Throws _com_error.
_ConnectionPtr OpenRawConnection();

// Asks `count` (a select of one number, e.g. of the server's process list) on
// `connection` every 10 ms until `holds` takes its answer, for at most
// `milliseconds` of the clock (the questions' own time counted); whether it
// did. For a test that must wait until another connection has reached a
// statement or has gone.
bool WaitForCount(_ConnectionPtr connection, const QString& count, const std::function<bool(long long)>& holds,
                  int milliseconds = 5000);
// The same for a number that is not one select's answer.
bool WaitFor(const std::function<long long()>& count, const std::function<bool(long long)>& holds,
             int milliseconds = 5000);

// The server's statement that ends session `id` as an administrator does
// (KILL on MariaDB, pg_terminate_backend on PostgreSQL), and a query of the
// number of sessions of that id still there (0 once it is gone).
QString EndSessionSql(long id);
QString SessionCountSql(long id);
// A statement that sleeps on the server for `seconds`, and a count of session
// `id`'s statements sleeping so (1 while it does): for a test that acts while
// a call of the program is inside the server.
QString SleepSql(double seconds);
QString SleepingCountSql(long id);
// A count of the test database's sessions sleeping so (any of them).
QString SleepingInTheDatabaseCountSql();
// Whether session `id` waits for a row of the test database's `table` that
// another session holds: 1 while it does, else 0, asked on `connection`.
// Read where the server keeps its locks as they are at the moment: MariaDB's
// lock tables of information_schema (innodb_trx, innodb_lock_waits) are a
// copy made again only once nobody has read it for 0.1 s, so a look-out
// asking every 10 ms (or any other reader of the server as often) keeps
// reading the locks as they were before the wait began.
long long RowLockWaitCount(_ConnectionPtr connection, long id, const QString& table);
// Waits, as WaitFor does, until session `id` waits for a row of `table` or
// `over` says there is nothing left to wait for; whether the session was seen
// waiting.
bool WaitForRowLockWait(_ConnectionPtr connection, long id, const QString& table, const std::function<bool()>& over,
                        int milliseconds = 5000);
// The highest id of the test database's idle sessions other than the asking
// one (none: null): a connection the program keeps beside the layer's
// between its reads.
QString IdleSessionBesideSql();

// A test's own table or query text, written for MariaDB, as the test run's
// server takes it: on PostgreSQL datetime is timestamp(0), double is double
// precision, bit boolean, an auto_increment key an identity that follows keys
// written explicitly (a table's first column), "engine=..." and "from dual" are
// dropped, an index in a table's text ("key (...)") created beside it, a sequence table seq_1_to_N is generate_series(1, N) under its name
// and connection_id() is pg_backend_pid(), database() (the schema of information_schema)
// current_schema(), curdate() current_date, backquotes double quotes, a test's one-line
// trigger that refuses, sleeps or updates a PL/pgSQL one (dropped by "drop trigger N"), "as
// unsigned" bigint, "as char" varchar, "alter table ... modify|change", a session's
// sql_mode nothing and its innodb_lock_wait_timeout its lock_timeout, "interval N day"
// (month, year) a quoted interval, "rename table a to b" an alter table, a line's
// "insert ignore" one that does nothing on a conflict; then group_concat is string_agg,
// if() a case, coalesce(column, 'text') takes the column as text, date_format to_char,
// year() and month() extract, makedate make_date (TestSqlCalls.h). Only for the
// few words the tests' fixtures use; the program's own texts branch on the dialect.
QString ForTestServer(const QString& mariaDbSql);

// Ends the layer's connection as the server does at a restart (an
// administrator's KILL) and waits until it is gone, so the layer's next call
// finds it dropped rather than half alive. Whether it went.
bool DropTheLayersConnection();
// Ends session `id` of the server so and waits until it is gone; whether it went.
bool DropSession(long id);

// The last statement session `id` sent, as the server keeps it for an idle
// session (PostgreSQL's pg_stat_activity); empty on MariaDB, whose process
// list shows a statement only while it runs.
QString LastStatementOfSessionSql(long id);

// The number of the test database's sessions other than `connection`'s that
// are inside a transaction, asked on `connection`: 0 when no connection of the
// program holds one open. Read as the server has them at the moment
// (PostgreSQL's pg_stat_activity; MariaDB's engine report, as for the row
// locks above: its innodb_trx is a copy that a look-out asking every 10 ms
// never lets be made again, and went on showing a transaction committed
// seconds before, its statement and tables in use as they were then).
long long TransactionsBesideCount(_ConnectionPtr connection);

}  // namespace vornal::testing
