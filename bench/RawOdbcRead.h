// Queries read to the end through the plain unixODBC calls: the yardsticks of
// the benchmarks that read. Kept apart because the ODBC headers and the
// MFC subset's headers do not mix. On PostgreSQL each reader sends its reads
// once untimed on its new connection first, as the connection a form reads
// through has read its tables before (RawOdbcRead.cpp says why).
#pragma once
#include <memory>
#include <string>
#include <vector>

struct RawReadResult {
    double seconds = -1;  // from running the query to the last row read; < 0 on failure
    long rows = 0;
    std::string error;
    double processor = 0; // the calling thread's processor time over that span (the reads of one query)
    std::string firstRow; // read row by row: the first row's texts, columns joined by "@"
};

// Row by row, every column fetched as text (UTF-8) with SQLGetData, as a
// plain program reads a result it shows.
RawReadResult RunRawOdbcRead(const std::string& connectionString, const std::string& sql);

class RawOdbcConnection;

// A yardstick's own connection kept over several reads, as a form reads its
// document's header and lines on one connection: reads sent once untimed
// (readUntimed, on either server), then timed later (read, row by row as
// RunRawOdbcRead reads), so that the timed reads find the connection as the
// form's load finds its own, idle since its last work, not just used.
//
// How a yardstick beside a form's work reads through it, and why: a reader
// made for the round sends the round's reads untimed before the form's work
// and times them after it, so each side reads on a connection idle since its
// last work that has read these tables before.
// - The untimed reads let the new connection learn its tables: on
//   PostgreSQL each connection is a server process that builds its tables'
//   descriptions at its first statement on them (a first read of the
//   postings 90-180 ms of a new process over 500,000 of them), which the
//   form's long-used connection has done before.
// - The timed reads come after the form's work, not right after the untimed
//   ones: timed at once, they found their server process just working on
//   the same rows, which the form's work never does (the server's log: three
//   grouped reads 3-4 ms each in such a repeated pass, 6-7 ms in the form's;
//   0.5-1 ms of a 2-3 ms read of a document's lines).
// - A new reader each round, not one kept for the run: on this shared
//   machine a server process mostly keeps one speed over its reads (the same
//   aggregate 17 ms in one, 26 ms in another side by side), so a median over
//   five readers takes five of them where one reader made the figure one
//   draw of each side (0.67 to 0.99 in five runs).
// The reader is made (connected) before the form's work, so neither its
// opening nor its first reads fall between the work and its timed reads.
// MeasureSideBySide (bench/SideBySide.h) reads so for every page it measures.
class RawOdbcReader {
public:
    explicit RawOdbcReader(const std::string& connectionString);
    ~RawOdbcReader();
    RawOdbcReader(const RawOdbcReader&) = delete;
    RawOdbcReader& operator=(const RawOdbcReader&) = delete;

    bool connected() const;
    std::string error() const;
    bool readUntimed(const std::vector<std::string>& sqls);
    RawReadResult read(const std::string& sql);
    // The queries one after another, each read to the end as RunRawOdbcReads
    // reads them, timed from the first query to the last row of the last.
    RawReadResult reads(const std::vector<std::string>& sqls);
    // The same, each query's columns bound to text buffers and fetched 256
    // rows at a time as RunRawOdbcBlockRead fetches them.
    RawReadResult readsInBlocks(const std::vector<std::string>& sqls);

private:
    std::unique_ptr<RawOdbcConnection> m_odbc;
};
// Several queries one after another on one connection, each read to the end
// as RunRawOdbcRead reads it: the time from the first query to the last row
// of the last (connecting not counted) and the thread's processor time over
// it, the rows of all of them; the texts of
// the first row of each query in `firstRows` (columns joined by "@").
RawReadResult RunRawOdbcReads(const std::string& connectionString, const std::vector<std::string>& sqls,
                              std::vector<std::string>* firstRows = nullptr);
// Only the first row: how long the driver takes before it hands over any row.
RawReadResult RunRawOdbcFirstRow(const std::string& connectionString, const std::string& sql);
// Columns bound to text buffers and fetched 256 rows at a time: the quickest
// way ODBC hands over a result.
RawReadResult RunRawOdbcBlockRead(const std::string& connectionString, const std::string& sql);
