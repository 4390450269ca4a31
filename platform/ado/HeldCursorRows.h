// The rows of a query kept by PostgreSQL in a cursor of the session and read
// a page at a time by position, so that a list shows any screen, its last one
// too, without the driver taking the whole result first (psqlODBC takes a
// result whole, as the layer's connections ask: UseDeclareFetch=0).
//
// The cursor ("scroll ... with hold") is declared in a transaction of its
// own. A query that ends with an ordering the server can turn round
// (ReversedOrdering, KeyedQuery.h) is declared turned round: its first rows
// are the list's last ones, which the server gives at once (from an index on
// the ordering, without running the query to its end), so the list opens on
// its last page before its rows are counted. Until then those rows stand at
// the end of a provisional count (the last count of the same list, or one
// row more than those read), as a keyed list's do (KeyedRows.h); a row
// asked for before the count waits for it, and the list's positions then
// count from its first row (takeShift tells the view how far they moved).
// Any other query is counted as it opens: the server runs it to its end once
// ("move forward all") and the last page is read while the cursor stands
// there.
//
// Then the list lets the transaction end (finish): on a thread of its own
// the commit has the server keep the whole result for the cursor, after
// which the cursor holds no lock and no transaction, and a list not counted
// yet counts the kept rows ("move forward all" in the kept result). Until
// then the transaction holds only the query's read locks and nothing in it
// waits for the user; rows asked for meanwhile wait for it (a row not read
// asked for before the list ends its transaction counts the list on the spot,
// the query run to its end once, and is read in the transaction). Closing the rows (the grid's
// window goes, or another list replaces this one) ends it: a transaction not
// committing yet is rolled back, a commit or count still running is
// cancelled on the server, and a kept cursor is closed.
//
// MariaDB's driver also takes a result whole, into one copy read by position
// (a static cursor), so there only a query that ends with an ordering and
// reads one table with a primary key is read so (any other keeps the static
// cursor, taken whole as it opens). The key is added at the end of the
// ordering: MariaDB sorts rows the ordering leaves equal in no defined order,
// and the page read with "limit" and the rest read whole would each sort them
// their own way; with the key they come in the table's order on every read
// below, turned round or not. A list shorter than a page is read again at
// once as the form gave the query, so it shows as the static cursor showed
// it (the same query over the same rows sorts them alike). Its last
// page is the turned query's first rows ("limit" a page), read in a
// transaction whose snapshot (repeatable read) the rest is read in too; then,
// on the thread that ends the transaction, the driver takes the whole turned
// query, which counts the list, and the transaction ends. The later pages
// are read from that copy; a read the window no longer waits for is stopped
// on the server ("kill query" from a connection beside). What the list reads
// and when it ends its transaction is otherwise as on PostgreSQL, below.
//
// Each page is one "move absolute" and one "fetch forward" sent together, a
// result of its own that the driver takes whole, so its declared text widths
// hold for its rows (BlockReader.h) and a long text is never cut. The rows are
// those of the query as it ran: another user's later changes show after the
// next opening, as with MariaDB's static cursor. Rows the ordering leaves
// equal come in the order the turned query gives them, read backwards.
#pragma once
#include "ConnectionState.h"
#include "PagedRows.h"

#include <functional>
#include <map>
#include <memory>

namespace vornal::ado {

struct HeldCursorCommit;
class RowSource;

class HeldCursorRows : public PagedRows {
public:
    // `sql`: the text ReadText gave; `pageRows`: the rows read at a time;
    // `countHint`: the provisional count of a list opened before it is
    // counted (the last count of the same list, or 0); `asItStands`: the
    // query as the form gave it (MariaDB's list shorter than a page is read
    // whole by it).
    HeldCursorRows(std::shared_ptr<ConnectionState> connection, const QString& sql, int pageRows,
                   long long countHint = 0, const QString& asItStands = QString());
    ~HeldCursorRows() override;
    HeldCursorRows(const HeldCursorRows&) = delete;
    HeldCursorRows& operator=(const HeldCursorRows&) = delete;

    // The text a query is read so by on the connection, empty when it is not
    // read so: PostgreSQL's any single query a cursor takes; MariaDB's one
    // that ends with an ordering and reads one table with a primary key, that
    // key added at the end of its ordering; outside a transaction (waiting
    // for another list's commit).
    static QString ReadText(ConnectionState& connection, const QString& sql);
    // Declares the cursor in a transaction, reads the list's last page and
    // learns its columns (counting its rows where the query cannot be turned
    // round). Throws _com_error when the query fails (nothing is left open).
    void open();
    // Ends the transaction on a thread of its own, the server keeping the
    // rows for the cursor, and counts them when they are not counted yet
    // (once only); with `wait`, returns when it is over.
    void finish(bool wait);

    bool has(long long index) override;
    const Row& row(long long index) override;
    long long count() override { return count_; }
    void close() override;
    bool counted() const override { return counted_; }
    void setCountListener(std::function<void()> listener) override;
    long long takeShift(bool wait) override;

private:
    // The row's place in the cursor (the list's last row is the turned
    // query's first).
    long long cursorIndex(long long index) const { return reversed_ ? count_ - 1 - index : index; }
    // Reads `rows` rows from the cursor's place `start` into the kept rows
    // (or the rows of `text`, a fetch standing for them); the first read
    // learns the columns. Gives the rows read.
    long long read(long long start, long long rows, const QString& text = QString());
    // Forgets the rows farthest from the cursor's place `near` beyond 40 pages.
    void trim(long long near);
    void startCommit();
    // Counts the rows of a list not counted yet at once, in its transaction
    // (the turned query run to its end).
    void countNow();
    // Takes the count the commit's thread made (waiting for it with `wait`).
    void adoptCount(bool wait);

    std::shared_ptr<ConnectionState> connection_;
    bool postgres_ = true;         // else MariaDB's: no cursor, the driver's copy
    QString sql_;
    QString turned_;               // MariaDB's: the query turned round, whole
    QString asItStands_;           // MariaDB's: the query as the form gave it
    QString name_;
    int page_;
    std::map<long long, Row> rows_;  // position -> row
    long long count_ = 0;
    long long shift_ = 0;          // how far the positions moved, not told yet
    bool reversed_ = false;        // the cursor gives the list's rows from its end
    bool counted_ = true;
    std::function<void()> countListener_;
    long long serverProcess_ = 0;  // the session on the server, to stop its commit
    bool inTransaction_ = false;   // begun and neither committing nor ended
    std::shared_ptr<HeldCursorCommit> commit_;
    std::shared_ptr<RowSource> whole_;  // MariaDB's: the driver's copy of the turned query
};

}  // namespace vornal::ado
