/*
 * Recordset over a shared RecordCursor, which holds the row source, the current position and
 * whether passed rows may be forgotten; Fields shares the same cursor. Open, OpenKeyed and
 * OpenHeld build a source and hand it to Attach, which keeps the connection and text for Requery.
 * Every move goes through MoveTo, which runs the query again for a forgotten row and then lets a
 * forward-only source drop the rows behind. Position -1 is BOF; positions count from 0, while
 * AbsolutePosition and bookmarks count from 1.
 */
#include "Recordset.h"

#include "Connection.h"
#include "ConnectionState.h"
#include "HeldCursorRows.h"
#include "KeyedRows.h"
#include "RecordCursor.h"
#include "RowSource.h"

using vornal::ado::RecordCursor;
using vornal::ado::RowSource;

_Recordset::_Recordset()
    : cursor_(std::make_shared<RecordCursor>()), fields_(std::make_shared<::Fields>(cursor_))
{
}

_Recordset::~_Recordset() = default;

void _Recordset::Attach(std::shared_ptr<vornal::ado::ConnectionState> connection, const QString& sql,
                        std::shared_ptr<vornal::ado::RecordRows> source, bool forwardOnly)
{
    connection_ = std::move(connection);
    sql_ = sql;
    cursor_->source = std::move(source);
    cursor_->position = 0;
    cursor_->forwardOnly = forwardOnly;
}

HRESULT _Recordset::Open(const _variant_t& source, _Connection* connection, long cursorType, long, long)
{
    if (cursor_->open())
        throw _com_error(adErrObjectOpen, QStringLiteral("Набор записей уже открыт"));
    if (!connection || connection->GetState() != adStateOpen)
        throw _com_error(adErrObjectClosed, QStringLiteral("Для набора записей не задано открытое соединение"));
    const QString sql = source.text();
    // A static cursor is read by position: a list can open at its last screen.
    const bool scrollable = cursorType == adOpenStatic || cursorType == adOpenKeyset;
    std::shared_ptr<RowSource> rows = vornal::ado::RunQuery(*connection->state(), sql, nullptr, scrollable);
    // Passed rows are forgotten only for a server-side cursor of forward-only or unspecified type;
    // a client-side cursor keeps every row.
    const bool forwardOnly = cursorLocation_ != adUseClient
        && (cursorType == adOpenForwardOnly || cursorType == adOpenUnspecified);
    // When RunQuery gives no rows, nothing is attached: the recordset stays closed and Open still
    // returns S_OK.
    if (rows)
        Attach(connection->state(), sql, std::move(rows), forwardOnly);
    return S_OK;
}

HRESULT _Recordset::Close()
{
    cursor_->requireOpen();
    cursor_->source.reset();
    cursor_->position = 0;
    return S_OK;
}

long _Recordset::GetState() const
{
    return cursor_->open() ? adStateOpen : adStateClosed;
}

bool _Recordset::GetadoEOF() const
{
    cursor_->requireOpen();
    // The BOF position -1 is checked as row 0, so at BOF the recordset is also EOF only when there
    // are no rows at all.
    return !cursor_->source->has(std::max(0LL, cursor_->position));
}

bool _Recordset::GetBOF() const
{
    cursor_->requireOpen();
    return cursor_->position < 0 || !cursor_->source->has(0);
}

void _Recordset::ForgetPassedRows()
{
    // A use count of 1 means no clone shares the source, so rows a clone may still stand on are
    // never dropped.
    if (cursor_->forwardOnly && cursor_->source.use_count() == 1)
        cursor_->source->forgetBefore(cursor_->position);
}

void _Recordset::Requery()
{
    // Runs the query again from its start; the caller sets the position afterwards.
    std::shared_ptr<RowSource> rows = vornal::ado::RunQuery(*connection_, sql_, nullptr);
    if (!rows)
        throw _com_error(adErrObjectClosed, QStringLiteral("Запрос больше не возвращает записей"));
    cursor_->source = std::move(rows);
}

void _Recordset::MoveTo(long long position)
{
    cursor_->requireOpen();
    // A position below the first kept row names a row already forgotten. Only a forward-only
    // recordset with a connection can reach it again, by running the query anew.
    if (position >= 0 && position < cursor_->source->firstKept()) {
        if (!cursor_->forwardOnly || !connection_)
            throw _com_error(adErrFeatureNotAvailable,
                             QStringLiteral("Запись уже пройдена: набор читается только вперёд"));
        Requery();
    }
    // Anything before the first row clamps to BOF: Move(-5) from position 2 gives -1.
    cursor_->position = std::max(-1LL, position);
    ForgetPassedRows();
}

HRESULT _Recordset::MoveNext()
{
    if (GetadoEOF())
        throw _com_error(adErrNoCurrentRecord);
    MoveTo(cursor_->position + 1);
    return S_OK;
}

HRESULT _Recordset::MovePrevious()
{
    if (GetBOF())
        throw _com_error(adErrNoCurrentRecord);
    MoveTo(cursor_->position - 1);
    return S_OK;
}

HRESULT _Recordset::MoveFirst()
{
    MoveTo(0);
    return S_OK;
}

HRESULT _Recordset::MoveLast()
{
    cursor_->requireOpen();
    // The count may still be provisional for rows not yet counted. An empty result moves to 0,
    // which is EOF.
    MoveTo(std::max(0LL, cursor_->source->count() - 1));
    return S_OK;
}

HRESULT _Recordset::Move(long count)
{
    cursor_->requireOpen();
    MoveTo(cursor_->position + count);
    return S_OK;
}

_variant_t _Recordset::GetCollect(const _variant_t& index) const
{
    const int column = cursor_->columnOf(index);
    return cursor_->current()[static_cast<std::size_t>(column)];
}

const std::vector<_variant_t>& _Recordset::GetCurrentValues() const
{
    return cursor_->current();
}

FieldsPtr _Recordset::GetFields() const
{
    return FieldsPtr(fields_);
}

::Fields* _Recordset::FieldsProperty::operator->() const
{
    return owner_->fields_.get();
}

long _Recordset::GetRecordCount() const
{
    cursor_->requireOpen();
    return static_cast<long>(cursor_->source->count());
}

long _Recordset::GetAbsolutePosition() const
{
    cursor_->requireOpen();
    if (cursor_->position < 0)
        return adPosBOF;
    if (!cursor_->source->has(cursor_->position))
        return adPosEOF;
    return static_cast<long>(cursor_->position + 1);
}

void _Recordset::PutAbsolutePosition(const long& position)
{
    cursor_->requireOpen();
    const long long index = static_cast<long long>(position) - 1;
    // Record number 1 is index 0. An index below the first kept row passes through so MoveTo can
    // run the query again; any other index must exist.
    if (index < 0 || (index >= cursor_->source->firstKept() && !cursor_->source->has(index)))
        throw _com_error(adErrNoCurrentRecord);
    MoveTo(index);
}

_variant_t _Recordset::GetBookmark() const
{
    // Called only for its check: it throws when there is no current row, so no bookmark is made at
    // BOF or EOF.
    cursor_->current();
    return _variant_t(static_cast<long>(cursor_->position + 1));
}

void _Recordset::PutBookmark(const _variant_t& bookmark)
{
    PutAbsolutePosition(static_cast<long>(bookmark.toInt64()));
}

long _Recordset::GetRowsRead() const
{
    return cursor_->open() ? static_cast<long>(cursor_->source->rowsRead()) : 0;
}

_RecordsetPtr _Recordset::Clone(long) const
{
    cursor_->requireOpen();
    auto clone = std::make_shared<_Recordset>();
    clone->connection_ = connection_;
    clone->sql_ = sql_;
    // The clone shares the source itself, which also keeps the original from forgetting passed
    // rows.
    clone->cursor_->source = cursor_->source;
    clone->cursor_->position = cursor_->position;
    return _RecordsetPtr(clone);
}

bool _Recordset::OpenKeyed(const QString& sql, _Connection* connection, const QStringList& key, int pageRows,
                           long countHint, const QString& countTable, int openRows,
                           std::shared_ptr<const vornal::ado::KeyedLookup> lookup)
{
    if (cursor_->open())
        throw _com_error(adErrObjectOpen, QStringLiteral("Набор записей уже открыт"));
    if (!connection || connection->GetState() != adStateOpen)
        throw _com_error(adErrObjectClosed, QStringLiteral("Для набора записей не задано открытое соединение"));
    // A list read in two steps pages its query of its own table.
    if (lookup && lookup->page.isEmpty())
        lookup.reset();
    vornal::ado::KeyedQuery query;
    if (!query.split(lookup ? lookup->page : sql, key))
        return false;
    query.setCountTable(countTable);
    auto rows = std::make_shared<vornal::ado::KeyedRows>(connection->state(), query, pageRows, countHint,
                                                          openRows, std::move(lookup));
    // When the result does not carry each key column once, the rows object is dropped here and
    // nothing is attached.
    if (!rows->open())
        return false;
    Attach(connection->state(), sql, std::move(rows), false);
    return true;
}

bool _Recordset::OpenHeld(const QString& sql, _Connection* connection, int pageRows, long countHint)
{
    if (cursor_->open())
        throw _com_error(adErrObjectOpen, QStringLiteral("Набор записей уже открыт"));
    if (!connection || connection->GetState() != adStateOpen)
        throw _com_error(adErrObjectClosed, QStringLiteral("Для набора записей не задано открытое соединение"));
    const QString text = vornal::ado::HeldCursorRows::ReadText(*connection->state(), sql);
    // An empty text means the server keeps no such cursor for this query or connection.
    if (text.isEmpty())
        return false;
    auto rows = std::make_shared<vornal::ado::HeldCursorRows>(connection->state(), text, pageRows, countHint, sql);
    rows->open();
    Attach(connection->state(), sql, std::move(rows), false);
    return true;
}

void _Recordset::FinishOpening(bool wait)
{
    // The dynamic_cast makes this a no-op for any source that is not a held cursor.
    if (auto* held = dynamic_cast<vornal::ado::HeldCursorRows*>(cursor_->source.get()))
        held->finish(wait);
}

bool _Recordset::IsCounted() const
{
    // A closed recordset counts as counted.
    return !cursor_->source || cursor_->source->counted();
}

void _Recordset::OnCounted(std::function<void()> listener)
{
    if (cursor_->source)
        cursor_->source->setCountListener(std::move(listener));
}

long _Recordset::TakeShift(bool wait)
{
    return cursor_->source ? static_cast<long>(cursor_->source->takeShift(wait)) : 0;
}
