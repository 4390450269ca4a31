/*
 * Reads one ODBC result into the shared row cache, always under the connection's mutex. The
 * constructor picks the reading mode once: by position into byPosition_ when the cursor is static
 * and the driver gave a size, a block at a time through BlockReader, or one SQLFetch per row. has,
 * row and count pull rows through fetchMore or fetchAt only as far as asked, and forgetBefore
 * drops passed rows, recycling their storage through spare_ for later blocks. Driver failures are
 * rethrown as _com_error with the statement text attached, and RunQuery skips results without
 * columns before building a RowSource.
 */
#include "RowSource.h"

#include "OdbcCheck.h"

namespace vornal::ado {

RowSource::RowSource(std::shared_ptr<OdbcStatement> statement, const QString& sql, bool scrollable)
    : statement_(std::move(statement)), sql_(sql)
{
    std::lock_guard lock(statement_->connection().mutex());
    const QString doing;
    try {
        const SQLSMALLINT count = statement_->columnCount(doing);
        for (SQLSMALLINT c = 1; c <= count; ++c) {
            columns_.push_back(DescribeColumn(statement_->get(), static_cast<SQLUSMALLINT>(c), doing,
                                              statement_->connection().narrow(),
                                              statement_->connection().postgres()));
            // Keys are lower case and the first column keeps a shared name, so for columns "ID"
            // and "id" the key "id" maps to index 0.
            const QString key = columns_.back().name.toLower();
            if (!byName_.contains(key))
                byName_.insert(key, c - 1);
        }
        // Drivers that keep the whole result know its size at once (MariaDB does).
        knownCount_ = statement_->rowCount(doing);
        // byPosition_ is sized by the count, so a static cursor whose driver reports -1 falls back
        // to forward reading.
        random_ = scrollable && knownCount_ >= 0;
        // With a known count of 0 or 1 nothing is bound and block_ stays null, so fetchMore reads
        // row by row.
        if (random_)
            byPosition_.resize(static_cast<std::size_t>(knownCount_));
        // A result of one row (a scalar, a record by its key) is not worth the binding.
        else if (knownCount_ < 0 || knownCount_ > 1)
            block_ = BlockReader::Bind(statement_->get(), columns_, statement_->connection().utf8Text(), knownCount_, 0,
                                       statement_->connection().declaredWidthsHold(),
                                       statement_->connection().narrow());
    } catch (const _com_error& e) {
        // The driver's code and diagnostics are kept, and the "doing" text becomes the reading of
        // this statement.
        throw _com_error(e, ReadingDoing(sql_));
    }
}

int RowSource::columnIndex(const QString& name) const
{
    // Reports ask a row's columns by name, most in the lower case they are
    // kept in: found so without lowering a copy of the name each time.
    const auto found = byName_.constFind(name);
    if (found != byName_.cend())
        return *found;
    // The fallback lowers the name, so "Name" finds the column kept as "name".
    return byName_.value(name.toLower(), -1);
}

bool RowSource::fetchMore()
{
    // After close, statement_ is null and exhausted_ is set, so this returns false without taking
    // the lock.
    if (exhausted_ || !statement_)
        return false;
    std::lock_guard lock(statement_->connection().mutex());
    if (!statement_->alive())
        throw _com_error(adErrObjectClosed, QStringLiteral("Соединение с базой данных закрыто"), ReadingDoing(sql_));
    const QString doing;
    try {
        if (block_) {
            const std::size_t before = rows_.size();
            // The block appends its rows to rows_, reusing emptied rows from spare_; at the end
            // the cursor is closed once and exhausted_ stops further fetches.
            if (!block_->fetch(rows_, doing, &spare_)) {
                exhausted_ = true;
                statement_->closeCursor();
                return false;
            }
            read_ += static_cast<long long>(rows_.size() - before);
            return true;
        }
        if (statement_->check(SQLFetch(statement_->get()), doing) == SQL_NO_DATA) {
            exhausted_ = true;
            statement_->closeCursor();
            return false;
        }
        // readCurrent counts the row in read_, so only the block path counts here.
        rows_.push_back(readCurrent(doing));
        return true;
    } catch (const _com_error& e) {
        throw _com_error(e, ReadingDoing(sql_));
    }
}

RowSource::Row RowSource::readCurrent(const QString& doing)
{
    const bool utf8 = statement_->connection().utf8Text();
    const bool narrow = statement_->connection().narrow();
    Row row;
    row.reserve(columns_.size());
    for (std::size_t c = 0; c < columns_.size(); ++c)
        row.push_back(
            ReadColumn(statement_->get(), static_cast<SQLUSMALLINT>(c + 1), columns_[c], doing, utf8, narrow));
    ++read_;
    return row;
}

void RowSource::fetchAt(long long index)
{
    if (!statement_)
        throw _com_error(adErrObjectClosed, QStringLiteral("Набор записей закрыт"), ReadingDoing(sql_));
    std::lock_guard lock(statement_->connection().mutex());
    if (!statement_->alive())
        throw _com_error(adErrObjectClosed, QStringLiteral("Соединение с базой данных закрыто"), ReadingDoing(sql_));
    const QString doing;
    try {
        // The next row is the cheap step; any other one is a jump.
        const SQLRETURN rc = index == lastFetched_ + 1
            ? SQLFetchScroll(statement_->get(), SQL_FETCH_NEXT, 0)
            : SQLFetchScroll(statement_->get(), SQL_FETCH_ABSOLUTE, static_cast<SQLLEN>(index + 1));
        if (statement_->check(rc, doing) == SQL_NO_DATA)
            throw _com_error(adErrNoCurrentRecord);
        lastFetched_ = index;
        byPosition_[static_cast<std::size_t>(index)] = readCurrent(doing);
    } catch (const _com_error& e) {
        // After a failure the cursor position is unknown; -2 makes lastFetched_ + 1 equal -1,
        // which no index matches, so the next read is absolute.
        lastFetched_ = -2;
        throw _com_error(e, ReadingDoing(sql_));
    }
}

bool RowSource::has(long long index)
{
    // Rows exist by count alone here; after close statement_ is null, so every index fails.
    if (random_)
        return index >= 0 && index < knownCount_ && statement_ != nullptr;
    if (index < first_)
        return false;
    // With first_ = 100 and 50 rows kept, index 160 fetches until rows_ holds 61 rows, or returns
    // false at the end.
    while (index >= first_ + static_cast<long long>(rows_.size())) {
        if (!fetchMore())
            return false;
    }
    return true;
}

const RowSource::Row& RowSource::row(long long index)
{
    // A negative index passes this check and fails in has as no current record; in random mode
    // first_ stays 0, so this never fires.
    if (index < first_ && index >= 0)
        throw _com_error(adErrFeatureNotAvailable,
                         QStringLiteral("Запись уже пройдена: набор читается только вперёд"), ReadingDoing(sql_));
    if (!has(index))
        throw _com_error(adErrNoCurrentRecord);
    if (random_) {
        Row& row = byPosition_[static_cast<std::size_t>(index)];
        // An empty slot is one not yet read; fetchAt fills this same slot, so the returned
        // reference is the row just read.
        if (row.empty())
            fetchAt(index);
        return row;
    }
    return rows_[static_cast<std::size_t>(index - first_)];
}

long long RowSource::count()
{
    // The driver's count is trusted until reading ends; afterwards the count is first_ plus the
    // rows still kept.
    if (!exhausted_ && knownCount_ >= 0)
        return knownCount_;
    while (fetchMore()) {
    }
    return first_ + static_cast<long long>(rows_.size());
}

void RowSource::forgetBefore(long long index)
{
    if (random_)
        return;
    // Stopping at an empty rows_ keeps first_ from passing the rows actually read.
    while (first_ < index && !rows_.empty()) {
        // At most a block's rows are kept for the blocks after it.
        if (block_ && spare_.size() < BlockReader::kBlockRows) {
            rows_.front().clear();
            spare_.push_back(std::move(rows_.front()));
        }
        rows_.pop_front();
        ++first_;
    }
}

void RowSource::close()
{
    rows_.clear();
    spare_.clear();
    byPosition_.clear();
    // With knownCount_ at 0 and exhausted_ set, count and has report no rows after close.
    knownCount_ = 0;
    exhausted_ = true;
    statement_.reset();  // the statement locks its connection while it goes
    block_.reset();      // its buffers after the statement bound to them
}

std::shared_ptr<RowSource> RunQuery(ConnectionState& connection, const QString& sql, long long* affected,
                                    bool scrollable)
{
    std::lock_guard lock(connection.mutex());
    std::shared_ptr<OdbcStatement> statement = connection.newStatement();
    const QString doing;
    bool hasRows = false;
    long long touched = 0;
    try {
        // The driver may refuse a static cursor; the result is then read forward only.
        if (scrollable)
            scrollable = statement->useStaticCursor();
        hasRows = statement->executeDirect(sql, doing);
        // Results without columns are skipped, and their row counts are summed; an unknown count
        // of -1 adds 0.
        while (!hasRows) {
            touched += std::max(0LL, statement->rowCount(doing));
            if (!statement->moreResults(doing))
                break;
            hasRows = statement->columnCount(doing) > 0;
        }
    } catch (const _com_error& e) {
        throw _com_error(e, ExecutingDoing(sql));
    }
    if (affected)
        *affected = touched;
    if (!hasRows)
        return nullptr;
    return std::make_shared<RowSource>(std::move(statement), sql, scrollable);
}

long long FirstNumber(ConnectionState& connection, const QString& sql)
{
    std::shared_ptr<RowSource> rows = RunQuery(connection, sql, nullptr);
    // The value is read before close, and is 0 when there is no result or no row.
    const long long value = rows && rows->has(0) ? rows->row(0)[0].toInt64() : 0;
    if (rows)
        rows->close();
    return value;
}

}  // namespace vornal::ado
