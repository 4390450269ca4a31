// What the benchmark programs share: their options (--server, --dir, --port,
// --rounds, --buffer-pool),
// a fresh database on the local server of tools/localdb with the database
// layer connected to it, the application's interpreter with the built
// configuration, the words of the bench data's fill that differ between the
// servers, and the median of the rounds.
#pragma once
#include <QString>
#include <QStringList>
#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

// The servers a program measures on: each program says which it has been
// made to fill and read on; one asked for another server says so and exits
// with kBenchNotOnThisServer, which bench/run-all lists apart from failures.
enum class BenchServers { MariaDbOnly, Both };
constexpr int kBenchNotOnThisServer = 3;

struct BenchOptions {
    // --server postgresql (or VORNAL_DB=postgresql, as tools/localdb takes it):
    // the private PostgreSQL bench server instead of MariaDB's.
    bool postgres = false;
    // The server's folder and port: bench-localdb on 33390 for MariaDB,
    // bench-localdb-pg on 35490 for PostgreSQL unless given.
    QString dir;
    QString port;
    int rounds = 9;
    QString bufferPool;  // --buffer-pool: the server's buffer pool when it starts ("" the default)
    long rows = 200000;  // --rows: the postings of a benchmark that fills a year of them
    // --save-page: the file a program that makes a page writes its first round's page into ("" none).
    QString savePage;
};

BenchOptions ParseBenchOptions(const QStringList& arguments, int rounds,
                               BenchServers servers = BenchServers::MariaDbOnly);
// Starts (or reuses) the server, makes `database` afresh with the schema of
// db/mysql and connects the database layer to it. On PostgreSQL the database
// is a copy of the bench server's template, made from db/mysql/ as the tests'
// template is (tools/pg-schema through a MariaDB server of its own that runs
// only while the template is loaded) and loaded again when those files change.
bool StartBenchDatabase(const BenchOptions& options, const QString& database);
// Loads the configuration archive and starts the interpreter with its
// scripts alone (a benchmark links the module code it measures; no module is loaded).
bool StartBenchScripts(const QString& archive);
double Median(std::vector<double> values);
// Writes `bytes` into the file `path` (a page saved to compare it before and
// after a change, on either server); false when it could not be written.
bool SaveBenchPage(const QString& path, const QByteArray& bytes);
// Seconds from `start` to now.
double SecondsSince(std::chrono::steady_clock::time_point start);
// The connection string of the database the database layer is connected to,
// for a yardstick that reads it through plain unixODBC.
std::string BenchConnectionString();

// The words of a fill that differ between the servers, for the connected
// one; the rest of a fill's text is written once, in words both servers take
// (case for MariaDB's elt() and if(), % for mod).
// The numbers first..last as a table of one column `seq`: MariaDB's sequence
// table, PostgreSQL's generate_series, under the sequence table's name or `alias`.
std::string BenchSeries(long first, long last, const std::string& alias = std::string());
// The day `days` (a whole-number expression) days after the day `date` (a
// quoted 'yyyy-mm-dd'), and after 1 January of `year`.
std::string BenchDaysAfter(const std::string& date, const std::string& days);
std::string BenchDayOfYear(int year, const std::string& days);
// The day of the week of a date expression, 0 Monday to 6 Sunday, and its day of the month.
std::string BenchWeekday(const std::string& date);
std::string BenchDayOfMonth(const std::string& date);
// An insert of rows (`insert`) that sets `columns` of a row whose key
// (`key`, its columns) is there already.
std::string BenchUpsert(const std::string& insert, const char* key, std::initializer_list<const char*> columns);
// The whole quotient of two whole-number expressions.
std::string BenchWholeDiv(const std::string& dividend, const std::string& divisor);
// The value of 1-based place `index` among `values` (SQL texts), null beyond them.
std::string BenchPick(const std::string& index, std::initializer_list<const char*> values);
// The day `months` (a whole-number expression) months after the day `date` (a quoted 'yyyy-mm-dd').
std::string BenchMonthsAfter(const std::string& date, const std::string& months);
// An insert ("insert into ...") that leaves out the rows whose key is there already.
std::string BenchInsertIgnoring(const std::string& insert);

// 500,000 postings of ten kinds of operation spread over 2024 (cash, bank,
// advances to employees 1-5 on 208.12, suppliers, stock), for an empty
// ledmark_provodki; each posting's day, amount and analytic values vary.
std::string BenchYearOfPostings();

// A year of `rows` postings for the ledger registers, spread over `year` in
// both branches, for an empty ledmark_provodki, in 25 kinds. Twenty are of
// the cash account 1 201 04: receipts from ten correspondents and payments to
// ten others, so the cash account has twenty correspondents; the five others
// are the bank against the financial body, food from a supplier (with
// quantities), the off-balance account 17 (one side only), parents' fees on
// source 2 and services on source 2. Source 1 postings carry KBK 1 or 2,
// source 2 KBK 3 or 4; each posting's day, amount and counterparty vary.
std::string BenchRegisterYear(long rows, int year);
// Empties ledmark_provodki and fills it with BenchRegisterYear(rows, year).
// The secondary indexes are dropped for the insert and built again after it:
// two million postings inserted into six covering indexes took longer than a
// quarter of an hour, while the server builds each index from a sort in a
// minute or two. The table's statistics are taken afresh at the end.
bool FillBenchRegisterYear(long rows, int year);

// Whether a fresh session of the connected server pays for what it first
// learns of a table (PostgreSQL's catalog rows of the table and its indexes):
// the raw readers then warm each session first (RawOdbcRead.cpp), and a
// yardstick of many queries reads them on one session, as the program does.
bool BenchSessionsStartCold();

// The texts `text` of a group's rows joined into one, `separator` between
// them (MariaDB's group_concat, PostgreSQL's string_agg).
std::string BenchJoined(const std::string& text, char separator);

// BenchRegisterYear(rows, year) whose cash account 1 201 04 keeps the postings
// of a year of `cashRows` (about 6,700 a month and branch over 200,000): the
// postings after the first `cashRows` put their cash side on 1 201 35, so a
// larger year makes the other accounts busier, not the cash account's month.
// Empty when the year's text has changed under it.
std::string BenchRegisterYearOfBusyCash(long rows, int year, long cashRows);
// FillBenchRegisterYear with BenchRegisterYearOfBusyCash.
bool FillBenchRegisterYearOfBusyCash(long rows, int year, long cashRows);
// BenchPick over values made at run time.
std::string BenchPick(const std::string& index, const std::vector<std::string>& values);
// The end of every bench fill: the statistics of `table` (a table, or several
// separated by commas) taken afresh, so the plans timed are those of the
// filled tables and the server's own statistics do not change them between one
// round and the next. On MariaDB "analyze table". On PostgreSQL a checkpoint
// and then "vacuum analyze" (each sent alone: a vacuum runs outside a
// transaction): the vacuum does what the server's autovacuum would soon after
// a fill, marking the pages whose rows every session sees, so a read the
// index answers alone need not visit the table for every row; and the bench
// server commits without waiting for its log, so until the log of the fill is
// written (the checkpoint) the vacuum can mark none of the new rows' pages.
// Before the vacuum, the filling session hands the server its own counts of the
// rows it wrote (pg_stat_force_next_flush): a session keeps them to itself
// and sends them at most once a second, so a fill's last counts used to reach
// the server after the vacuum had zeroed them, and autovacuum then took the
// filled tables (vacuum and analyze) again a few seconds into the rounds, as
// if nothing had been settled.
// False when a statement failed (reported by the database layer).
bool BenchSettle(const char* table);
