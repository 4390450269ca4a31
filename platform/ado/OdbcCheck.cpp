/*
 * Turns a failed ODBC return code into a thrown _com_error that carries the driver's diagnostic
 * records, read through the narrow or wide call to match the connection. It also builds the
 * "doing" texts that name the statement. Check hands successes and SQL_NO_DATA back, throws at
 * once on an invalid handle, and otherwise passes to ThrowDiagnostics, which uses ReadDiagnostics.
 */
#include "OdbcCheck.h"

namespace vornal::ado {

namespace {

// One record through the narrow call, its texts as UTF-8; false when there is none.
bool ReadNarrowRecord(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT record, DbDiagnostic& d)
{
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR text[4096] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN rc = SQLGetDiagRec(handleType, handle, record, state, &native, text,
                                       static_cast<SQLSMALLINT>(std::size(text)), &length);
    if (!Succeeded(rc))
        return false;
    d.sqlState = FromNarrow(state, 5);
    d.nativeError = native;
    // A truncated message still reports its full length, so the length is clamped to the buffer
    // less its terminator: a reported 5000 gives 4095 bytes, and a negative one gives 0.
    d.message = FromNarrow(text, std::clamp<SQLLEN>(length, 0, SQLLEN(std::size(text)) - 1));
    return true;
}

bool ReadWideRecord(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT record, DbDiagnostic& d)
{
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLWCHAR text[1024] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &native, text,
                                        static_cast<SQLSMALLINT>(std::size(text)), &length);
    if (!Succeeded(rc))
        return false;
    d.sqlState = FromWide(state, 5);
    d.nativeError = native;
    d.message = FromWide(text, std::clamp<SQLLEN>(length, 0, SQLLEN(std::size(text)) - 1));
    return true;
}

}  // namespace

std::vector<DbDiagnostic> ReadDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, bool narrow)
{
    std::vector<DbDiagnostic> result;
    if (!handle)
        return result;
    // At most ten records are read, and the loop stops at the first record number the driver
    // cannot return, which includes SQL_NO_DATA past the last one.
    for (SQLSMALLINT record = 1; record <= 10; ++record) {
        DbDiagnostic d;
        if (!(narrow ? ReadNarrowRecord(handleType, handle, record, d) : ReadWideRecord(handleType, handle, record, d)))
            break;
        result.push_back(d);
    }
    return result;
}

void ThrowDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QString& doing, bool narrow)
{
    std::vector<DbDiagnostic> diagnostics = ReadDiagnostics(handleType, handle, narrow);
    const QString text = diagnostics.empty() ? QStringLiteral("Драйвер ODBC сообщил об ошибке без описания")
                                             : diagnostics.front().message;
    throw _com_error(E_FAIL, text, doing, std::move(diagnostics));
}

SQLRETURN Check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const QString& doing, bool narrow)
{
    // SQL_NO_DATA is handed back, not thrown, so callers can tell an exhausted result from a
    // failure.
    if (Succeeded(rc) || rc == SQL_NO_DATA)
        return rc;
    // An invalid handle has no diagnostics to read, so this throws at once with E_POINTER.
    if (rc == SQL_INVALID_HANDLE)
        throw _com_error(E_POINTER, QStringLiteral("Недействительный дескриптор ODBC"), doing);
    ThrowDiagnostics(handleType, handle, doing, narrow);
}

// simplified() trims the text and folds each run of whitespace, newlines included, into one space:
// "select a\n  from t" becomes "select a from t".
QString StatementForReport(const QString& sql)
{
    // Whole: the report's details keep it for support.
    return sql.simplified();
}

QString ExecutingDoing(const QString& sql)
{
    return QStringLiteral("выполнение: ") + StatementForReport(sql);
}

QString ReadingDoing(const QString& sql)
{
    return QStringLiteral("чтение результата: ") + StatementForReport(sql);
}

}  // namespace vornal::ado
