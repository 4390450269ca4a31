/*
 * Serves a keyed list's rows by position from a sparse map, reading pages by key on demand instead
 * of the whole query. open() reads the last rows first and places them at the end of a provisional
 * count, while a thread counts the rows on its own connection. takeShift adopts that count and
 * moves every stored position to match. After that, find() reads forward or backward from the
 * nearest stored row by a keyset condition, or jumps by offset, and trim() bounds the map. With a
 * lookup, fetch() fills each page's columns from other tables by a second query.
 */
#include "KeyedRows.h"

#include "OdbcCheck.h"
#include "RowSource.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vornal::ado {

// The count of a keyed list, made on a thread and a connection of its own so
// that the first page is shown without waiting for it.
struct KeyedCount {
    // mutex guards done, failed, value, serverThread and listener, which the counting thread and
    // the list both touch; finished is signalled once done is set.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool failed = false;
    long long value = 0;
    long long serverThread = 0;  // the counting connection's id on the server, to stop its query
    std::function<void()> listener;
    std::thread thread;
};

namespace {

// Opens its own connection and publishes that connection's server id before running the count, so
// that close() can cancel it. It then records the outcome under the mutex and calls the listener,
// on this thread.
void CountRows(const std::shared_ptr<KeyedCount>& job, const QString& connectionText, const QString& sql)
{
    long long value = 0;
    bool ok = false;
    try {
        auto connection = std::make_shared<ConnectionState>();
        connection->open(connectionText, 15);
        const long long id = FirstNumber(*connection, connection->postgres() ? QStringLiteral("select pg_backend_pid()")
                                                                             : QStringLiteral("select connection_id()"));
        {
            std::lock_guard lock(job->mutex);
            job->serverThread = id;
        }
        value = FirstNumber(*connection, sql);
        ok = true;
    } catch (const std::exception&) {
        // The list counts on its own connection once it needs the count.
    }
    std::function<void()> listener;
    {
        std::lock_guard lock(job->mutex);
        job->done = true;
        job->failed = !ok;
        job->value = value;
        // The listener is copied under the lock and called after releasing it, so a listener that
        // reaches back into the job does not deadlock on the mutex.
        listener = job->listener;
    }
    job->finished.notify_all();
    if (listener)
        listener();
}

}  // namespace

// A page holds at least two rows. The opening read is clamped between two and a page, or is a full
// page when openRows is not positive. countHint seeds the provisional count.
KeyedRows::KeyedRows(std::shared_ptr<ConnectionState> connection, KeyedQuery query, int pageRows, long long countHint,
                     int openRows, std::shared_ptr<const KeyedLookup> lookup)
    : connection_(std::move(connection)),
      query_(std::move(query)),
      page_(std::max(pageRows, 2)),
      open_(openRows > 0 ? std::clamp(openRows, 2, page_) : page_),
      count_(countHint),
      lookup_(std::move(lookup))
{
}

KeyedRows::~KeyedRows()
{
    close();
}

// Every page read passes through here: it refuses on a closed list, learns the column layout from
// each result, adds to the count of rows read, and completes the lookup's columns before
// returning.
std::vector<RecordRows::Row> KeyedRows::fetch(const QString& sql)
{
    if (closed_)
        throw _com_error(adErrObjectClosed, QStringLiteral("Набор записей закрыт"));
    std::shared_ptr<RowSource> source = RunQuery(*connection_, sql, nullptr);
    if (!source)
        throw _com_error(adErrObjectClosed, QStringLiteral("Запрос списка не вернул записей"), ReadingDoing(sql));
    learnColumns(*source);
    std::vector<Row> rows;
    for (long long i = 0; source->has(i); ++i)
        rows.push_back(source->row(i));
    source->close();
    read_ += static_cast<long long>(rows.size());
    if (lookup_)
        complete(rows);
    return rows;
}

// The page's distinct key literals fill the lookup's "{keys}" condition. Each lookup column after
// the first whose name the page also has, other than the key, is copied into the page's rows.
void KeyedRows::complete(std::vector<Row>& rows)
{
    const int keyColumn = columnIndex(lookup_->keyField);
    if (keyColumn < 0)
        throw _com_error(adErrFeatureNotAvailable,
                         QStringLiteral("В записях списка нет поля «%1»").arg(lookup_->keyField));
    QStringList keys;
    for (const Row& row : rows) {
        QString literal;
        if (KeyLiteral(row[static_cast<std::size_t>(keyColumn)], literal) && !keys.contains(literal))
            keys << literal;
    }
    // A page whose keys are all null needs no lookup.
    if (keys.isEmpty())
        return;
    QString sql = lookup_->statement;
    sql.replace(QStringLiteral("{keys}"), KeysCondition(lookup_->keyColumn, keys));
    std::shared_ptr<RowSource> source = RunQuery(*connection_, sql, nullptr);
    if (!source)
        throw _com_error(adErrObjectClosed, QStringLiteral("Запрос списка не вернул записей"), ReadingDoing(sql));
    // The lookup's columns that the page has, by the page's column.
    std::vector<std::pair<int, int>> filled;
    for (int c = 1; c < source->columnCount(); ++c) {
        const int column = columnIndex(source->column(c).name);
        if (column >= 0 && column != keyColumn)
            filled.emplace_back(c, column);
    }
    // The rows of a key come in no set order: the lowest rank counts.
    QHash<QString, Row> found;
    // For each key, the row with the lowest second column wins, and of equal ranks the first read
    // stays. For example, ranks 2 then 1 for key 7: the rank-1 row replaces the first. A lookup of
    // one column keeps the first row.
    for (long long i = 0; source->has(i); ++i) {
        const Row& row = source->row(i);
        QString literal;
        if (!KeyLiteral(row[0], literal))
            continue;
        auto kept = found.find(literal);
        if (kept == found.end())
            found.insert(literal, row);
        else if (row.size() > 1 && row[1].toDouble() < (*kept)[1].toDouble())
            *kept = row;
    }
    source->close();
    // Rows whose key the lookup did not return keep their nulls.
    for (Row& row : rows) {
        QString literal;
        if (!KeyLiteral(row[static_cast<std::size_t>(keyColumn)], literal))
            continue;
        const auto match = found.constFind(literal);
        if (match == found.constEnd())
            continue;
        for (const auto& [from, to] : filled)
            row[static_cast<std::size_t>(to)] = (*match)[static_cast<std::size_t>(from)];
    }
}

bool KeyedRows::open()
{
    // Reads the last open_ rows, in descending key order, before any count is known.
    std::vector<Row> last = fetch(query_.page(true, QString(), open_));
    // Each key field must match exactly one result column by name, ignoring case; otherwise open()
    // returns false and the list cannot be paged by key.
    for (const QString& field : query_.keyFields()) {
        int found = -1;
        for (int c = 0; c < columnCount(); ++c) {
            if (columns_[static_cast<std::size_t>(c)].name.compare(field, Qt::CaseInsensitive) != 0)
                continue;
            if (found >= 0)
                return false;
            found = c;
        }
        if (found < 0)
            return false;
        keyColumns_.push_back(found);
    }
    const long long got = static_cast<long long>(last.size());
    // Fewer rows than asked for means this is the whole list, so its count is exact.
    exact_ = got < open_;
    // A longer list is counted beside the first page; until then its last
    // rows stand at the end of a provisional count
    // (one row before it at least, so the first place is never one of them).
    count_ = exact_ ? got : std::max(count_, got + 1);
    // For example, 50 rows read with no hint give a count of 51: the last row goes to 50, the
    // fiftieth from the end to 1, and position 0 stays unread until the count arrives.
    long long position = count_;
    for (Row& row : last)
        place(--position, std::move(row));
    if (!exact_)
        startCount();
    return true;
}

// The thread gets the connection string, not the connection, and shares ownership of the job with
// the list through the shared pointer.
void KeyedRows::startCount()
{
    counting_ = std::make_shared<KeyedCount>();
    counting_->thread = std::thread(CountRows, counting_, connection_->connectionString(), query_.count());
}

// If the count has already finished, the listener runs at once on the caller's thread; otherwise
// it runs later on the counting thread.
void KeyedRows::setCountListener(std::function<void()> listener)
{
    if (!counting_)
        return;
    bool done = false;
    {
        std::lock_guard lock(counting_->mutex);
        counting_->listener = listener;
        done = counting_->done;
    }
    if (done && listener)
        listener();
}

// Returns the row's key values as literals, in key order; a null key value throws, since no range
// can name it.
QStringList KeyedRows::keyOf(const Row& row) const
{
    QStringList literals;
    for (int column : keyColumns_) {
        QString literal;
        if (!KeyLiteral(row[static_cast<std::size_t>(column)], literal))
            throw _com_error(adErrFeatureNotAvailable,
                             QStringLiteral("В записи списка нет значения ключа «%1»")
                                 .arg(columns_[static_cast<std::size_t>(column)].name));
        literals << literal;
    }
    return literals;
}

void KeyedRows::place(long long position, Row row)
{
    rows_[position] = std::move(row);
}

// Rebuilds the map with every position moved by `by`. Order is kept, so inserting with a hint at
// the end is cheap. shift_ adds up the total for takeShift's caller.
void KeyedRows::moveAll(long long by)
{
    if (by == 0)
        return;
    std::map<long long, Row> moved;
    for (auto& [position, row] : rows_)
        moved.emplace_hint(moved.end(), position + by, std::move(row));
    rows_.swap(moved);
    shift_ += by;
}

// For example, with a provisional count of 51, rows at 1..50 and 120 found: by is 69, the rows
// move to 70..119, and the count becomes 120. With 30 found, by -21 would put row 1 at -20, so by
// is capped at -1, the rows move to 0..49, and the count becomes max(30, 50) = 50.
void KeyedRows::adoptCount(long long found)
{
    exact_ = true;
    long long by = found - count_;
    // Rows another user removed meanwhile cannot push the first row read before the first position.
    if (!rows_.empty() && rows_.begin()->first + by < 0)
        by = -rows_.begin()->first;
    moveAll(by);
    count_ = rows_.empty() ? found : std::max(found, rows_.rbegin()->first + 1);
}

// Without waiting, an unfinished count leaves everything as it is; a failed count is redone here
// on the list's own connection. Returns and clears the total shift, so the caller moves its own
// positions once.
long long KeyedRows::takeShift(bool wait)
{
    if (!exact_ && counting_) {
        std::unique_lock lock(counting_->mutex);
        if (wait)
            counting_->finished.wait(lock, [this] { return counting_->done; });
        if (counting_->done) {
            const bool failed = counting_->failed;
            const long long value = counting_->value;
            lock.unlock();
            adoptCount(failed ? FirstNumber(*connection_, query_.count()) : value);
        }
    }
    const long long shift = shift_;
    shift_ = 0;
    return shift;
}

bool KeyedRows::has(long long index)
{
    if (closed_ || index < 0 || index >= count_)
        return false;
    // A row not read yet is read (rows another user removed end the list
    // sooner); before the count, a place of the list is taken as it stands.
    return rows_.count(index) || !exact_ || find(index);
}

// has() may already have read the row; otherwise find() is tried once more, and an index still
// left unread throws.
const RecordRows::Row& KeyedRows::row(long long index)
{
    if (!has(index) || (!rows_.count(index) && !find(index)))
        throw _com_error(adErrNoCurrentRecord);
    return rows_.find(index)->second;
}

bool KeyedRows::find(long long index)
{
    // Until the count is taken only the last rows read have a place.
    if (!exact_) {
        takeShift(true);
        return has(index);
    }
    // Within four pages of the stored rows, reading on by keyset extends the run; farther away,
    // jump() rereads by offset.
    const long long reach = 4LL * page_;
    if (!rows_.empty() && index > rows_.rbegin()->first && index - rows_.rbegin()->first <= reach)
        forward(index);
    else if (!rows_.empty() && index < rows_.begin()->first && rows_.begin()->first - index <= reach)
        backward(index);
    else
        jump(index);
    return index < count_ && rows_.count(index);
}

void KeyedRows::forward(long long index)
{
    const long long last = rows_.rbegin()->first;
    // wanted is the gap to index plus a page, capped at the rows left. For example, last 99, index
    // 110, page 20 and count 500 give min(31, 400) = 31 rows after row 99's key.
    const long long wanted = std::min(index - last + page_, count_ - 1 - last);
    if (wanted <= 0)
        return;
    std::vector<Row> next = fetch(query_.page(false, KeysetCondition(query_.key(), keyOf(rows_.rbegin()->second), true), wanted));
    long long position = last;
    for (Row& row : next)
        place(++position, std::move(row));
    // Another user removed rows: the list ends here.
    if (static_cast<long long>(next.size()) < wanted)
        count_ = position + 1;
    trim(true);
}

void KeyedRows::backward(long long index)
{
    const long long first = rows_.begin()->first;
    // wanted is capped at first, the number of places before it. For example, first 30, index 25
    // and page 20 give min(25, 30) = 25 rows before row 30's key, read descending and placed from
    // 29 down.
    const long long wanted = std::min(first - index + page_, first);
    if (wanted <= 0)
        return;
    std::vector<Row> previous = fetch(query_.page(true, KeysetCondition(query_.key(), keyOf(rows_.begin()->second), false), wanted));
    long long position = first;
    for (Row& row : previous)
        place(--position, std::move(row));
    // The list starts here (another user removed rows): the first row goes
    // to the first position.
    if (static_cast<long long>(previous.size()) < wanted) {
        // position is where the earliest row landed; subtracting it moves that row to 0 and
        // shrinks the count by as many places.
        count_ -= position;
        moveAll(-position);
    }
    trim(false);
}

void KeyedRows::jump(long long index)
{
    rows_.clear();
    // start centres a page on index, kept within 0 and count minus a page. For example, index
    // 1000, page 20 and count 5000 give rows 990 to 1009.
    long long start = std::max(0LL, std::min(index - page_ / 2, count_ - page_));
    const long long end = std::min(count_, start + page_);
    // Reads from whichever end needs fewer rows skipped: offset start from the top, or offset
    // count-end from the bottom in descending order.
    if (start <= count_ - end) {
        std::vector<Row> rows = fetch(query_.page(false, QString(), end - start, start));
        long long position = start;
        for (Row& row : rows)
            place(position++, std::move(row));
        if (position < end)
            count_ = position;  // rows removed meanwhile
        return;
    }
    std::vector<Row> rows = fetch(query_.page(true, QString(), end - start, count_ - end));
    long long position = end;
    for (Row& row : rows)
        place(--position, std::move(row));
    // A short read from the bottom means the list starts at the lowest row read, so that row is
    // moved to 0 and the count shrinks to match.
    if (position > start && !rows_.empty()) {
        count_ -= position;
        moveAll(-position);
    }
}

void KeyedRows::trim(bool keepHigh)
{
    // At most forty pages stay: after reading forward, the lowest positions are dropped, otherwise
    // the highest.
    const std::size_t kept = static_cast<std::size_t>(page_) * 40;
    while (rows_.size() > kept)
        rows_.erase(keepHigh ? rows_.begin() : std::prev(rows_.end()));
}

void KeyedRows::close()
{
    // A second close does nothing. The listener is cleared under the lock so it is never called
    // after closing, and a count still running is cancelled on the server by its connection id
    // before the thread is joined, so closing need not wait for a full count.
    if (closed_)
        return;
    closed_ = true;
    rows_.clear();
    if (counting_ && counting_->thread.joinable()) {
        long long thread = 0;
        {
            std::lock_guard lock(counting_->mutex);
            counting_->listener = nullptr;
            if (!counting_->done)
                thread = counting_->serverThread;
        }
        // A count nobody waits for any more is stopped on the server.
        if (thread > 0) {
            try {
                connection_->executeNoRecords((connection_->postgres() ? QStringLiteral("select pg_cancel_backend(%1)")
                                                                       : QStringLiteral("kill query %1"))
                                                  .arg(thread));
            } catch (const std::exception&) {
            }
        }
        counting_->thread.join();
    }
}

}  // namespace vornal::ado
