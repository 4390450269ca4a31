// The same inserts as the layer's batch, through the plain unixODBC calls in
// one transaction: the yardstick of the batch benchmark. Kept in a file of its
// own because the ODBC headers and the MFC subset's headers do not mix.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Where the connection of a save began or ended its own transaction (the
// driver's switch of autocommit and its commit, which send no text the
// statement listener hears) among the statements it sent: before the
// statement numbered `before`.
enum class ReplayStep { Begins, Commits, RollsBack };
struct TransactionMark {
    std::size_t before = 0;
    ReplayStep step = ReplayStep::Begins;
    bool operator==(const TransactionMark&) const = default;
};

// Runs the statements on a fresh connection inside one transaction; the
// seconds the statements and the commit took, or a negative value on failure
// (the message in `error`).
double RunRawOdbcInserts(const std::string& connectionString, const std::vector<std::string>& statements,
                         std::string& error);

// The statements a save sent (StatementCapture), replayed on a fresh
// connection inside one transaction, each read to the end (every row of every
// result): the yardstick of everything a save does between its statements.
// Statements that open and commit their own transaction are replayed as sent,
// outside one of the replay's. The seconds the statements and the commit took,
// or a negative value on failure.
double RunRawOdbcReplay(const std::string& connectionString, const std::vector<std::string>& statements,
                        std::string& error);

// A save's statements as it sent them and where its connection's own
// transactions began and ended among them (StatementCapture).
struct CapturedStatements {
    std::vector<std::string> statements;
    std::vector<TransactionMark> marks;
};

// Several saves replayed one after another on one fresh connection, each as
// RunRawOdbcReplay with its marks replays one: what a client that keeps its
// connection sends for its saves without the program between them. The
// reads among them are sent once untimed first on PostgreSQL (WarmOnPostgres),
// as the client's session learnt its tables before its first save. `started`
// is called once the connection is ready, before the first statement; the
// seconds from then to the last save's end, or a negative value on failure.
// A save undone by another client's rows in its way is sent again.
double RunRawOdbcReplays(const std::string& connectionString, const std::vector<CapturedStatements>& saves,
                         const std::function<void()>& started, std::string& error);

// RunRawOdbcReplay on a warmed session: on PostgreSQL the reads among the
// statements are sent once untimed on the replay's connection first
// (WarmOnPostgres), as the session of a piece of work that reads its tables
// (a run over the year's postings, not a save of a few rows) has read them
// long before.
double RunRawOdbcWarmedReplay(const std::string& connectionString, const std::vector<std::string>& statements,
                              std::string& error);

// RunRawOdbcReplay as a save's yardstick: on PostgreSQL the statements are
// sent once untimed on the replay's connection, the database is emptied again
// by `clear` (on the caller's own connection), and the statements are sent
// again, timed. A new connection there is a server process that builds the
// description of every table, index and procedure at its first statement on
// it; the form's session did that at its first save long before, and a replay
// paying it in its time would make the form's save look cheap beside it
// (replays of 80-230 ms beside saves of 20-60 ms, the same statements). The
// statements change data, so the reads alone (RunRawOdbcWarmedReplay) would
// leave the inserts' tables and the procedures unlearnt. On MariaDB the
// statements are sent once: its open tables serve every connection.
//
// With `marks` (the save's own transaction, StatementCapture::marks) the
// statements are replayed in the transactions the save made, begun and ended
// where it began and ended them, through the same driver calls: the save's
// round trips to switch autocommit and to commit are then the replay's too.
// Without them, as RunRawOdbcReplay.
double RunRawOdbcSettledReplay(const std::string& connectionString, const std::vector<std::string>& statements,
                               const std::function<void()>& clear, std::string& error,
                               const std::vector<TransactionMark>& marks = {});

// The thread's processor seconds (of them in the kernel), its waits
// (voluntary switches: each answer of the server not there yet) and the times
// it was put aside for another and its page faults of the last run above,
// between its first statement and its commit.
struct RawRunCost {
    double cpu = 0, system = 0;
    long waits = 0, preempted = 0, faults = 0;
};
RawRunCost LastRawRunCost();
