#include "HeldCursorRows.h"

#include "KeyedQuery.h"
#include "OdbcCheck.h"
#include "RowSource.h"

#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vornal::ado {

namespace {

// The rows a cursor holds, counted from before its first one; the cursor then
// stands after its last.
long long CountCursorRows(ConnectionState& connection, const QString& name)
{
    connection.executeNoRecords(QStringLiteral("move absolute 0 in %1").arg(name));
    return connection.executeNoRecords(QStringLiteral("move forward all in %1").arg(name));
}

// The query as a cursor takes it: without the closing semicolon.
QString CursorQuery(const QString& sql)
{
    QString text = sql.trimmed();
    while (text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    return text;
}

// A name no other cursor of the program's sessions has.
QString NewCursorName()
{
    static std::atomic<unsigned long long> next{ 0 };
    return QStringLiteral("vornal_rows_%1").arg(++next);
}

}  // namespace

// The commit that ends a list's transaction, and the count of a list not
// counted yet, on a thread of their own.
struct HeldCursorCommit {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool failed = false;       // the commit failed: no cursor was kept
    bool counting = false;     // the kept rows are counted after the commit
    bool counted = false;      // ... and the count is there
    long long count = 0;
    std::function<void()> listener;
    std::thread thread;
};

HeldCursorRows::HeldCursorRows(std::shared_ptr<ConnectionState> connection, const QString& sql, int pageRows,
                               long long countHint)
    : connection_(std::move(connection)), sql_(CursorQuery(sql)), name_(NewCursorName()), page_(std::max(pageRows, 2)),
      count_(std::max(0LL, countHint))
{
}

HeldCursorRows::~HeldCursorRows()
{
    close();
}

bool HeldCursorRows::Suits(ConnectionState& connection, const QString& sql)
{
    static const QRegularExpression query(QStringLiteral("^\\s*\\(*\\s*(select|with)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!query.match(sql).hasMatch() || CursorQuery(sql).contains(QLatin1Char(';')))
        return false;
    // Another list's commit on the connection ends first.
    std::lock_guard lock(connection.mutex());
    return connection.isOpen() && connection.postgres() && connection.transactionDepth() == 0;
}

void HeldCursorRows::open()
{
    std::lock_guard lock(connection_->mutex());
    serverProcess_ = FirstNumber(*connection_, QStringLiteral("select pg_backend_pid()"));
    connection_->beginTransaction();
    inTransaction_ = true;
    try {
        const QString reversed = ReversedOrdering(sql_);
        reversed_ = !reversed.isEmpty();
        connection_->executeNoRecords(
            QStringLiteral("declare %1 scroll cursor with hold for %2").arg(name_, reversed_ ? reversed : sql_));
        if (reversed_) {
            // The last page, the turned query's first rows; a list shorter
            // than a page is counted by it.
            const long long got = read(0, page_, QStringLiteral("fetch forward %1 from %2").arg(page_).arg(name_));
            counted_ = got < page_;
            count_ = counted_ ? got : std::max(count_, got + 1);
        } else {
            count_ = connection_->executeNoRecords(QStringLiteral("move forward all in %1").arg(name_));
            // The last page while the cursor stands at its end (until the
            // commit the server reaches a row by walking the query's rows
            // from where the cursor stands, or from the start: a list that
            // shows its top first would walk the whole query again to reach
            // its end); the columns come with it, or, for no rows, from the
            // place before the first one.
            read(std::max(0LL, count_ - page_), std::min<long long>(page_, count_),
                 count_ > 0 ? QString() : QStringLiteral("fetch absolute 0 from %1").arg(name_));
        }
    } catch (const _com_error&) {
        inTransaction_ = false;
        closed_ = true;
        try {
            connection_->rollbackTransaction();
        } catch (const std::exception&) {
        }
        throw;
    }
}

void HeldCursorRows::finish(bool wait)
{
    if (inTransaction_ && !closed_)
        startCommit();
    if (wait && commit_) {
        std::unique_lock lock(commit_->mutex);
        commit_->ended.wait(lock, [this] { return commit_->done; });
    }
}

void HeldCursorRows::startCommit()
{
    inTransaction_ = false;
    commit_ = std::make_shared<HeldCursorCommit>();
    commit_->counting = !counted_;
    commit_->listener = countListener_;
    commit_->thread = std::thread([job = commit_, connection = connection_, name = name_] {
        bool kept = false, counted = false;
        long long count = 0;
        {
            // The commit and the count follow each other on the connection,
            // no other statement between.
            std::lock_guard lock(connection->mutex());
            try {
                connection->commitTransaction();
                kept = true;
                if (job->counting) {
                    count = CountCursorRows(*connection, name);
                    counted = true;
                }
            } catch (const std::exception&) {
                // The cursor went with the transaction (its rows are reported
                // unread), or the count was stopped.
            }
        }
        std::function<void()> listener;
        {
            std::lock_guard lock(job->mutex);
            job->done = true;
            job->failed = !kept;
            job->counted = counted;
            job->count = count;
            if (job->counting)
                listener = job->listener;
        }
        job->ended.notify_all();
        if (listener)
            listener();
    });
}

void HeldCursorRows::countNow()
{
    {
        std::lock_guard lock(connection_->mutex());
        // The server runs the turned query to its end once, and the cursor
        // then stands on the list's top.
        const long long found = CountCursorRows(*connection_, name_);
        shift_ += found - count_;
        count_ = found;
        counted_ = true;
    }
    // The rows asked for are read in the transaction still (the cursor stands
    // on them); it ends as the list finishes its opening.
}

void HeldCursorRows::adoptCount(bool wait)
{
    if (counted_ || closed_)
        return;
    if (inTransaction_) {
        if (!wait)
            return;
        try {
            countNow();
        } catch (const _com_error&) {
            // The list's transaction failed: nothing more can be read.
            counted_ = true;
            close();
            throw;
        }
        return;
    }
    if (!commit_)
        return;
    std::unique_lock lock(commit_->mutex);
    if (wait)
        commit_->ended.wait(lock, [this] { return commit_->done; });
    if (!commit_->done)
        return;
    if (commit_->counted) {
        shift_ += commit_->count - count_;
        count_ = commit_->count;
    }
    // A failed count leaves the provisional one: the rows not read are reported unread.
    counted_ = true;
}

void HeldCursorRows::setCountListener(std::function<void()> listener)
{
    if (counted_)
        return;
    countListener_ = listener;
    if (!commit_)
        return;
    bool done = false;
    {
        std::lock_guard lock(commit_->mutex);
        commit_->listener = listener;
        done = commit_->done;
    }
    if (done && listener)
        listener();
}

long long HeldCursorRows::takeShift(bool wait)
{
    adoptCount(wait);
    const long long shift = shift_;
    shift_ = 0;
    return shift;
}

bool HeldCursorRows::has(long long index)
{
    return !closed_ && index >= 0 && index < count_;
}

const RecordRows::Row& HeldCursorRows::row(long long index)
{
    if (!has(index))
        throw _com_error(adErrNoCurrentRecord);
    auto found = rows_.find(cursorIndex(index));
    if (found != rows_.end())
        return found->second;
    // Until the count only the last rows read have a place: the row is the
    // one at its position once the list is counted.
    if (!counted_) {
        takeShift(true);
        if (!has(index))
            throw _com_error(adErrNoCurrentRecord);
        found = rows_.find(cursorIndex(index));
        if (found != rows_.end())
            return found->second;
    }
    const long long at = cursorIndex(index);
    // The page after the row read before it in the cursor, the page before
    // the row read after it, else a page around it.
    long long from = at - page_ / 2;
    if (rows_.count(at - 1))
        from = at;
    else if (rows_.count(at + 1))
        from = at - page_ + 1;
    from = std::clamp(from, 0LL, std::max(0LL, count_ - page_));
    read(from, std::min<long long>(page_, count_ - from));
    trim(at);
    found = rows_.find(at);
    if (found == rows_.end())
        throw _com_error(adErrNoCurrentRecord);
    return found->second;
}

long long HeldCursorRows::read(long long start, long long rows, const QString& text)
{
    if (closed_)
        throw _com_error(adErrObjectClosed, QStringLiteral("Набор записей закрыт"), ReadingDoing(sql_));
    if (rows <= 0 && text.isEmpty())
        return 0;
    // "move absolute n" stands on row n (from 1), so the fetch begins after it.
    const QString sql = !text.isEmpty()
        ? text
        : QStringLiteral("move absolute %1 in %2; fetch forward %3 from %2").arg(start).arg(name_).arg(rows);
    std::shared_ptr<RowSource> source = RunQuery(*connection_, sql, nullptr);
    if (!source)
        throw _com_error(adErrObjectClosed, QStringLiteral("Запрос списка не вернул записей"), ReadingDoing(sql_));
    learnColumns(*source);
    long long position = start;
    for (long long i = 0; source->has(i); ++i)
        rows_[position++] = source->row(i);
    source->close();
    read_ += position - start;
    return position - start;
}

void HeldCursorRows::trim(long long near)
{
    const std::size_t kept = static_cast<std::size_t>(page_) * 40;
    while (rows_.size() > kept) {
        if (near - rows_.begin()->first > rows_.rbegin()->first - near)
            rows_.erase(rows_.begin());
        else
            rows_.erase(std::prev(rows_.end()));
    }
}

void HeldCursorRows::close()
{
    if (closed_ && !inTransaction_ && !commit_)
        return;
    closed_ = true;
    rows_.clear();
    if (inTransaction_) {
        // Not committing yet: the cursor goes with the transaction.
        inTransaction_ = false;
        try {
            connection_->rollbackTransaction();
        } catch (const std::exception&) {
        }
        return;
    }
    if (!commit_)
        return;
    bool kept = false;
    {
        std::unique_lock lock(commit_->mutex);
        commit_->listener = nullptr;
        if (!commit_->done) {
            lock.unlock();
            // A commit or count nobody waits for any more is stopped on the
            // server, from a connection beside (the list's own is busy with it).
            try {
                auto beside = std::make_shared<ConnectionState>();
                beside->open(connection_->connectionString(), 15);
                beside->executeNoRecords(QStringLiteral("select pg_cancel_backend(%1)").arg(serverProcess_));
            } catch (const std::exception&) {
            }
        }
    }
    commit_->thread.join();
    {
        std::lock_guard lock(commit_->mutex);
        kept = !commit_->failed;
    }
    commit_.reset();
    if (!kept)
        return;
    std::lock_guard lock(connection_->mutex());
    // A stop that came after the commit ended may stop the close once.
    for (int attempt = 0; attempt < 2 && connection_->isOpen(); ++attempt) {
        try {
            connection_->executeNoRecords(QStringLiteral("close %1").arg(name_));
            return;
        } catch (const std::exception&) {
        }
    }
}

}  // namespace vornal::ado
