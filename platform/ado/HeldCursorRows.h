// The rows of a query kept by PostgreSQL in a cursor of the session and read
// a page at a time by position, so that a list shows any screen, its last one
// too, without the driver taking the whole result first (psqlODBC takes a
// result whole, as the layer's connections ask: UseDeclareFetch=0).
//
// The cursor ("scroll ... with hold") is declared in a transaction of its
// own: the server runs the query to its end once, to count its rows ("move
// forward all"), and the list's first screens are read from it at once (its
// last page first, while the count leaves the cursor at its end: until the
// commit the server reaches a row by walking the query from where the cursor
// stands or from its start). Then
// the list lets the transaction end (finish): the commit, on a thread of its
// own, has the server keep the whole result for the cursor, after which the
// cursor holds no lock and no transaction. Until then the transaction holds
// only the query's read locks and nothing in it waits for the user; rows asked
// for while it commits wait for the commit. Closing the rows (the grid's
// window goes, or another list replaces this one) ends it: a transaction not
// committing yet is rolled back, a commit still running is cancelled on the
// server, and a kept cursor is closed.
//
// Each page is one "move absolute" and one "fetch forward" sent together, a
// result of its own that the driver takes whole, so its declared text widths
// hold for its rows (BlockReader.h) and a long text is never cut. The rows are
// those of the query as it ran: another user's later changes show after the
// next opening, as with MariaDB's static cursor.
#pragma once
#include "ConnectionState.h"
#include "PagedRows.h"

#include <map>
#include <memory>

namespace vornal::ado {

struct HeldCursorCommit;

class HeldCursorRows : public PagedRows {
public:
    // `pageRows`: the rows read at a time.
    HeldCursorRows(std::shared_ptr<ConnectionState> connection, const QString& sql, int pageRows);
    ~HeldCursorRows() override;
    HeldCursorRows(const HeldCursorRows&) = delete;
    HeldCursorRows& operator=(const HeldCursorRows&) = delete;

    // Whether a query is read so on the connection: PostgreSQL's, outside a
    // transaction (waiting for another list's commit), a single query that a
    // cursor takes.
    static bool Suits(ConnectionState& connection, const QString& sql);
    // Declares the cursor in a transaction, counts its rows and learns its
    // columns. Throws _com_error when the query fails (nothing is left open).
    void open();
    // Ends the transaction on a thread of its own, the server keeping the
    // rows for the cursor (once only); with `wait`, returns when it is over.
    void finish(bool wait);

    bool has(long long index) override;
    const Row& row(long long index) override;
    long long count() override { return count_; }
    void close() override;

private:
    // Reads `rows` rows from position `start` into the kept rows (or the
    // rows of `text`, a fetch standing for them); the first read learns the columns.
    void read(long long start, long long rows, const QString& text = QString());
    // Forgets the rows farthest from `near` beyond 40 pages.
    void trim(long long near);
    void startCommit();

    std::shared_ptr<ConnectionState> connection_;
    QString sql_;
    QString name_;
    int page_;
    std::map<long long, Row> rows_;  // position -> row
    long long count_ = 0;
    long long serverProcess_ = 0;  // the session on the server, to stop its commit
    bool inTransaction_ = false;   // begun and neither committing nor ended
    std::shared_ptr<HeldCursorCommit> commit_;
};

}  // namespace vornal::ado
