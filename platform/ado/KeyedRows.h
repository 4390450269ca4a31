// The rows of an ordered query read a page at a time by its key, so a list
// over a year of postings costs the same to open at any size: the last page is
// read with "order by <key> desc limit n", the pages around a row by the key
// of the row beside them (KeyedQuery), and a page far from every row read so
// far at an offset from the nearer end.
//
// Positions count from the first row of the query. The list opens on its last
// page before the rows are counted: until the count (made on a connection of
// its own, beside the first page) is taken, the rows of that page stand at the
// end of a provisional count, and any other row waits for the count. When the
// count is taken, or when paging finds that another user removed rows, the
// rows read keep their place from the end and their positions move
// (takeShift); rows another user added are shown after the next opening (one
// added before the rows read may keep the first row out of reach until then).
//
// With a lookup (KeyedLookup.h) every page read is completed at once by one
// read of the lookup for the page's keys.
#pragma once
#include "ConnectionState.h"
#include "KeyedLookup.h"
#include "KeyedQuery.h"
#include "PagedRows.h"

#include <functional>
#include <map>
#include <memory>

namespace vornal::ado {

struct KeyedCount;

class KeyedRows : public PagedRows {
public:
    // `pageRows`: rows read at a time; `countHint`: the provisional count
    // (the last count of the same list, or 0); `openRows`: the rows of the
    // last page read on opening, when fewer than a page (0: a page).
    KeyedRows(std::shared_ptr<ConnectionState> connection, KeyedQuery query, int pageRows, long long countHint,
              int openRows = 0, std::shared_ptr<const KeyedLookup> lookup = nullptr);
    ~KeyedRows() override;
    KeyedRows(const KeyedRows&) = delete;
    KeyedRows& operator=(const KeyedRows&) = delete;

    // Reads the last page and starts the count; false when the result does
    // not carry each key column once (then it is read whole). Throws _com_error.
    bool open();

    bool has(long long index) override;
    const Row& row(long long index) override;
    long long count() override { return count_; }
    void close() override;

    bool counted() const override { return exact_; }
    // Called on the counting thread once the count is there.
    void setCountListener(std::function<void()> listener) override;
    // Takes the count when it is there (waiting for it with `wait`) and gives
    // how far the positions moved since the last call; the count may have
    // changed too.
    long long takeShift(bool wait) override;

private:
    std::vector<Row> fetch(const QString& sql);
    void complete(std::vector<Row>& rows);
    QStringList keyOf(const Row& row) const;
    void place(long long position, Row row);
    void moveAll(long long by);
    void adoptCount(long long found);
    void forward(long long index);
    void backward(long long index);
    void jump(long long index);
    void trim(bool keepHigh);
    void startCount();
    // Reads the pages that hold the row; false when it is not there.
    bool find(long long index);

    std::shared_ptr<ConnectionState> connection_;
    KeyedQuery query_;
    int page_;
    int open_;
    std::vector<int> keyColumns_;
    std::map<long long, Row> rows_;   // position -> row; one run of positions
    long long count_ = 0;
    bool exact_ = false;
    long long shift_ = 0;
    std::shared_ptr<KeyedCount> counting_;
    std::shared_ptr<const KeyedLookup> lookup_;
};

}  // namespace vornal::ado
