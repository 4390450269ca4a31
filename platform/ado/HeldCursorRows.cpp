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
    std::shared_ptr<RowSource> whole;  // MariaDB's: the turned query taken whole
    std::function<void()> listener;
    std::thread thread;
};

namespace {

// MariaDB's read of the whole turned query, in the list's transaction: the
// driver takes it whole, which counts it.
std::shared_ptr<RowSource> ReadWhole(ConnectionState& connection, const QString& turned, long long& count)
{
    std::shared_ptr<RowSource> whole = RunQuery(connection, turned, nullptr, true);
    if (!whole)
        throw _com_error(adErrObjectClosed, QStringLiteral("Запрос списка не вернул записей"), ReadingDoing(turned));
    count = whole->count();
    return whole;
}

// The text of an SQL literal.
QString TextLiteral(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// A name as the server keeps it: without its quotes.
QString Unquoted(const QString& name)
{
    if (name.size() >= 2 && name.startsWith(QLatin1Char('`')) && name.endsWith(QLatin1Char('`')))
        return name.mid(1, name.size() - 2).replace(QStringLiteral("``"), QStringLiteral("`"));
    return name;
}

// MariaDB's query ending with an ordering, with the primary key of the one
// table it reads added at the end of that ordering, so that rows the
// ordering leaves equal come in one order however the query is read (turned
// round, with "limit" or not, from an index or sorted): the table's. MariaDB
// sorts equal rows in no defined order, each read its own way. An index on
// the ordering still serves the turned page: its entries end with the key.
// Empty for a query of several tables, a derived table, or a table or view
// without a primary key: such a query is read whole.
QString WithTheTablesOrder(ConnectionState& connection, const QString& sql)
{
    QString table, qualifier;
    if (!SingleTable(sql, table, qualifier))
        return QString();
    static const QRegularExpression dotted(QStringLiteral("^(`[^`]+`|[^`.]+)\\.(.+)$"));
    const QRegularExpressionMatch inDatabase = dotted.match(table);
    const QString schema = inDatabase.hasMatch() ? TextLiteral(Unquoted(inDatabase.captured(1))) : QStringLiteral("database()");
    const QString name = Unquoted(inDatabase.hasMatch() ? inDatabase.captured(2) : table);
    std::shared_ptr<RowSource> key = RunQuery(
        connection,
        QStringLiteral("select column_name from information_schema.statistics where table_schema=%1 and "
                       "table_name=%2 and index_name='PRIMARY' order by seq_in_index")
            .arg(schema, TextLiteral(name)),
        nullptr);
    QStringList items;
    for (long long i = 0; key && key->has(i); ++i)
        items << qualifier + QStringLiteral(".`") + key->row(i)[0].text().replace(QStringLiteral("`"), QStringLiteral("``"))
                + QLatin1Char('`');
    if (key)
        key->close();
    return items.isEmpty() ? QString() : sql + QStringLiteral(", ") + items.join(QStringLiteral(", "));
}

}  // namespace

HeldCursorRows::HeldCursorRows(std::shared_ptr<ConnectionState> connection, const QString& sql, int pageRows,
                               long long countHint, const QString& asItStands)
    : connection_(std::move(connection)), postgres_(connection_->postgres()), sql_(CursorQuery(sql)),
      asItStands_(CursorQuery(asItStands.isEmpty() ? sql : asItStands)), name_(NewCursorName()),
      page_(std::max(pageRows, 2)), count_(std::max(0LL, countHint))
{
}

HeldCursorRows::~HeldCursorRows()
{
    close();
}

QString HeldCursorRows::ReadText(ConnectionState& connection, const QString& sql)
{
    static const QRegularExpression query(QStringLiteral("^\\s*\\(*\\s*(select|with)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString text = CursorQuery(sql);
    if (!query.match(sql).hasMatch() || text.contains(QLatin1Char(';')))
        return QString();
    // Another list's commit on the connection ends first.
    std::lock_guard lock(connection.mutex());
    if (!connection.isOpen() || connection.transactionDepth() != 0)
        return QString();
    if (connection.postgres())
        return text;
    // MariaDB's driver reads any other query from its copy as fast as it takes it.
    if (!connection.mariaDb() || ReversedOrdering(text, false).isEmpty())
        return QString();
    return WithTheTablesOrder(connection, text);
}

void HeldCursorRows::open()
{
    std::lock_guard lock(connection_->mutex());
    serverProcess_ = FirstNumber(*connection_, postgres_ ? QStringLiteral("select pg_backend_pid()")
                                                         : QStringLiteral("select connection_id()"));
    connection_->beginTransaction();
    inTransaction_ = true;
    try {
        const QString reversed = ReversedOrdering(sql_, postgres_);
        reversed_ = !reversed.isEmpty();
        if (postgres_) {
            connection_->executeNoRecords(
                QStringLiteral("declare %1 scroll cursor with hold for %2").arg(name_, reversed_ ? reversed : sql_));
        } else {
            // Sent alone: MariaDB's driver keeps the connection to a batch
            // whose results are not all read, from any other thread too.
            connection_->executeNoRecords(QStringLiteral("set transaction isolation level repeatable read"));
            turned_ = reversed;
        }
        if (reversed_) {
            // The last page, the turned query's first rows; a list shorter
            // than a page is counted by it. On MariaDB the page's read takes
            // the snapshot the whole query is read in later.
            const long long got = read(
                0, page_,
                postgres_ ? QStringLiteral("fetch forward %1 from %2").arg(page_).arg(name_)
                          : QStringLiteral("%1 limit %2").arg(reversed).arg(page_));
            counted_ = got < page_;
            count_ = counted_ ? got : std::max(count_, got + 1);
            // MariaDB's list shorter than a page is read again as the form
            // gave it (a page at most, in the same snapshot), so its rows come
            // as the static cursor gave them.
            if (counted_ && !postgres_) {
                whole_ = ReadWhole(*connection_, asItStands_, count_);
                rows_.clear();
                reversed_ = false;
            }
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
    commit_->thread = std::thread([job = commit_, connection = connection_, name = name_, turned = turned_,
                                   postgres = postgres_] {
        bool kept = false, counted = false;
        long long count = 0;
        std::shared_ptr<RowSource> whole;
        {
            // The commit and the count follow each other on the connection,
            // no other statement between.
            std::lock_guard lock(connection->mutex());
            try {
                if (!postgres && job->counting) {
                    // MariaDB's: the whole query in the page's snapshot, then the end.
                    whole = ReadWhole(*connection, turned, count);
                    counted = true;
                }
                connection->commitTransaction();
                kept = true;
                if (postgres && job->counting) {
                    count = CountCursorRows(*connection, name);
                    counted = true;
                }
            } catch (const std::exception&) {
                // The cursor went with the transaction (its rows are reported
                // unread), or the count was stopped; MariaDB's read stopped
                // leaves its transaction to end here.
                if (!postgres && !kept) {
                    counted = false;
                    whole.reset();
                    try {
                        connection->rollbackTransaction();
                    } catch (const std::exception&) {
                    }
                }
            }
        }
        std::function<void()> listener;
        {
            std::lock_guard lock(job->mutex);
            job->done = true;
            job->failed = !kept;
            job->counted = counted;
            job->count = count;
            job->whole = std::move(whole);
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
        // then stands on the list's top (on MariaDB the driver takes it whole).
        long long found = 0;
        if (postgres_)
            found = CountCursorRows(*connection_, name_);
        else
            whole_ = ReadWhole(*connection_, turned_, found);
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
        whole_ = std::move(commit_->whole);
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
    if (!postgres_ && text.isEmpty()) {
        // MariaDB's later pages, from the driver's copy of the whole query.
        if (!whole_)
            throw _com_error(adErrNoCurrentRecord, QStringLiteral("Записи списка не прочитаны"), ReadingDoing(sql_));
        long long position = start;
        for (; position < start + rows && whole_->has(position); ++position)
            rows_[position] = whole_->row(position);
        read_ += position - start;
        return position - start;
    }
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
    if (whole_) {
        whole_->close();
        whole_.reset();
    }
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
                beside->executeNoRecords(postgres_ ? QStringLiteral("select pg_cancel_backend(%1)").arg(serverProcess_)
                                                   : QStringLiteral("kill query %1").arg(serverProcess_));
            } catch (const std::exception&) {
            }
        }
    }
    commit_->thread.join();
    {
        std::lock_guard lock(commit_->mutex);
        kept = !commit_->failed;
        if (commit_->whole)
            commit_->whole->close();
    }
    commit_.reset();
    // MariaDB's copy was the driver's: nothing is left on the server.
    if (!kept || !postgres_)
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
