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
};

// Row by row, every column fetched as text with SQLGetData, as a plain
// program reads a result it shows.
RawReadResult RunRawOdbcRead(const std::string& connectionString, const std::string& sql);

class RawOdbcConnection;

// A yardstick's own connection kept over several reads, as a form reads its
// document's header and lines on one connection: reads sent once untimed
// (readUntimed, on either server), then timed later (read, row by row as
// RunRawOdbcRead reads), so that the timed reads find the connection as the
// form's load finds its own, idle since its last work, not just used.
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
