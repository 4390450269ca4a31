#include "ColumnReader.h"

#include "OdbcCheck.h"

#include <limits>
#include <vector>

namespace vornal::ado {

namespace {

// One column of the current row, where a failure's messages are read as the
// connection's calls give them (`narrow`: ConnectionState::narrow).
struct Cell {
    SQLHSTMT statement;
    SQLUSMALLINT column;
    const QString& doing;
    bool narrow;
};

SQLRETURN GetData(const Cell& cell, SQLSMALLINT cType, void* target, SQLLEN size, SQLLEN* indicator)
{
    return Check(SQLGetData(cell.statement, cell.column, cType, target, size, indicator), SQL_HANDLE_STMT,
                 cell.statement, cell.doing, cell.narrow);
}

_variant_t ReadInteger(const Cell& cell, bool wide)
{
    SQLBIGINT value = 0;
    SQLLEN indicator = 0;
    GetData(cell, SQL_C_SBIGINT, &value, 0, &indicator);
    if (indicator == SQL_NULL_DATA)
        return _variant_t::Null();
    const bool fitsInt = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return wide || !fitsInt ? _variant_t(static_cast<long long>(value)) : _variant_t(static_cast<long>(value));
}

_variant_t ReadDouble(const Cell& cell)
{
    SQLDOUBLE value = 0;
    SQLLEN indicator = 0;
    GetData(cell, SQL_C_DOUBLE, &value, 0, &indicator);
    return indicator == SQL_NULL_DATA ? _variant_t::Null() : _variant_t(static_cast<double>(value));
}

_variant_t ReadBit(const Cell& cell)
{
    unsigned char value = 0;
    SQLLEN indicator = 0;
    GetData(cell, SQL_C_BIT, &value, 0, &indicator);
    return indicator == SQL_NULL_DATA ? _variant_t::Null() : _variant_t(value != 0);
}

_variant_t ReadDate(const Cell& cell)
{
    SQL_DATE_STRUCT value = {};
    SQLLEN indicator = 0;
    GetData(cell, SQL_C_TYPE_DATE, &value, sizeof value, &indicator);
    if (indicator == SQL_NULL_DATA)
        return _variant_t::Null();
    return _variant_t::FromDate({value.year, value.month, value.day, 0, 0, 0}, false);
}

_variant_t ReadTimestamp(const Cell& cell)
{
    SQL_TIMESTAMP_STRUCT value = {};
    SQLLEN indicator = 0;
    GetData(cell, SQL_C_TYPE_TIMESTAMP, &value, sizeof value, &indicator);
    if (indicator == SQL_NULL_DATA)
        return _variant_t::Null();
    return _variant_t::FromDate({value.year, value.month, value.day, value.hour, value.minute, value.second}, true);
}

// Text in pieces: a long text answers "truncated" and the rest comes with the next call.
_variant_t ReadText(const Cell& cell)
{
    std::vector<SQLWCHAR> buffer(256);
    QString text;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLLEN bytes = static_cast<SQLLEN>(buffer.size() * sizeof(SQLWCHAR));
        const SQLRETURN rc = GetData(cell, SQL_C_WCHAR, buffer.data(), bytes, &indicator);
        if (rc == SQL_NO_DATA)
            break;
        if (indicator == SQL_NULL_DATA)
            return _variant_t::Null();
        const bool truncated = indicator == SQL_NO_TOTAL || indicator >= bytes;
        if (!truncated) {
            text += FromWide(buffer.data(), indicator / static_cast<SQLLEN>(sizeof(SQLWCHAR)));
            break;
        }
        const SQLLEN chunk = static_cast<SQLLEN>(buffer.size()) - 1;
        text += FromWide(buffer.data(), chunk);
        const SQLLEN rest = indicator == SQL_NO_TOTAL ? chunk * 2
                                                      : indicator / static_cast<SQLLEN>(sizeof(SQLWCHAR)) - chunk;
        buffer.assign(static_cast<std::size_t>(std::max<SQLLEN>(rest, 1) + 1), 0);
    }
    return _variant_t(text);
}

// Text asked for as the connection's own UTF-8: the driver hands its bytes over
// as they came, without a conversion of its own for every value. A long text
// comes in pieces that may cut a character, so the bytes are joined first.
_variant_t ReadUtf8Text(const Cell& cell)
{
    char first[512];
    SQLLEN indicator = 0;
    SQLRETURN rc = GetData(cell, SQL_C_CHAR, first, sizeof first, &indicator);
    if (rc == SQL_NO_DATA)
        return _variant_t(QString());
    if (indicator == SQL_NULL_DATA)
        return _variant_t::Null();
    const SQLLEN room = static_cast<SQLLEN>(sizeof first) - 1;
    if (indicator != SQL_NO_TOTAL && indicator <= room)
        return _variant_t(QString::fromUtf8(first, static_cast<qsizetype>(indicator)));
    QByteArray bytes(first, static_cast<qsizetype>(room));
    std::vector<char> buffer(indicator == SQL_NO_TOTAL ? 4096 : static_cast<std::size_t>(indicator - room + 1));
    for (;;) {
        rc = GetData(cell, SQL_C_CHAR, buffer.data(), static_cast<SQLLEN>(buffer.size()), &indicator);
        if (rc == SQL_NO_DATA)
            break;
        const SQLLEN chunk = static_cast<SQLLEN>(buffer.size()) - 1;
        if (indicator != SQL_NO_TOTAL && indicator <= chunk) {
            bytes.append(buffer.data(), static_cast<qsizetype>(indicator));
            break;
        }
        bytes.append(buffer.data(), static_cast<qsizetype>(chunk));
    }
    return _variant_t(QString::fromUtf8(bytes));
}

bool IsCharacterType(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR: return true;
    default: return false;
    }
}

// A decimal comes as its text. On a connection of UTF-8 texts it is asked for
// as those bytes: a wide text costs the driver a converter opened and closed
// for every value, more than the rest of a row's reading together.
_variant_t ReadDecimal(const Cell& cell, bool utf8)
{
    const _variant_t text = utf8 ? ReadUtf8Text(cell) : ReadText(cell);
    return text.isNull() ? text : _variant_t::FromDecimalText(text.text());
}

}  // namespace

namespace {

// The concise type of a column whose verbose type is a date or a time: ODBC
// sets their column sizes as the characters of their texts (a date 10, a time
// 8 and its fraction, a date and time 19 and its fraction).
SQLSMALLINT DateTimeType(SQLULEN size)
{
    if (size == 10)
        return SQL_TYPE_DATE;
    return size >= 19 ? SQL_TYPE_TIMESTAMP : SQL_TYPE_TIME;
}

}  // namespace

ColumnInfo DescribeColumn(SQLHSTMT statement, SQLUSMALLINT column, const QString& doing, bool narrow,
                          bool typeApart)
{
    ColumnInfo info;
    SQLSMALLINT nullable = SQL_NULLABLE_UNKNOWN;
    SQLSMALLINT nameLength = 0;
    // Asked for the type or the NULL rule, psqlODBC looks each column of a
    // table up in its copy of the table's catalog, which it first reads from
    // the server on every connection: more than the statement itself costs.
    // Apart, the type comes from the result's own description.
    SQLSMALLINT* type = typeApart ? nullptr : &info.sqlType;
    SQLSMALLINT* nulls = typeApart ? nullptr : &nullable;
    if (narrow) {
        SQLCHAR name[1024] = {};
        Check(SQLDescribeCol(statement, column, name, static_cast<SQLSMALLINT>(std::size(name)), &nameLength, type,
                             &info.size, &info.decimals, nulls),
              SQL_HANDLE_STMT, statement, doing, narrow);
        info.name = FromNarrow(name, std::clamp<SQLLEN>(nameLength, 0, SQLLEN(std::size(name)) - 1));
    } else {
        SQLWCHAR name[256] = {};
        Check(SQLDescribeColW(statement, column, name, static_cast<SQLSMALLINT>(std::size(name)), &nameLength, type,
                              &info.size, &info.decimals, nulls),
              SQL_HANDLE_STMT, statement, doing);
        info.name = FromWide(name, std::clamp<SQLLEN>(nameLength, 0, SQLLEN(std::size(name)) - 1));
    }
    if (typeApart) {
        SQLLEN verbose = SQL_UNKNOWN_TYPE;
        Check(SQLColAttributeW(statement, column, SQL_DESC_TYPE, nullptr, 0, nullptr, &verbose), SQL_HANDLE_STMT,
              statement, doing, narrow);
        info.sqlType = verbose == SQL_DATETIME ? DateTimeType(info.size) : static_cast<SQLSMALLINT>(verbose);
    }
    info.nullable = nullable != SQL_NO_NULLS;
    return info;
}

_variant_t ReadColumn(SQLHSTMT statement, SQLUSMALLINT column, const ColumnInfo& info, const QString& doing,
                      bool utf8, bool narrow)
{
    const Cell cell{statement, column, doing, narrow};
    if (utf8 && IsCharacterType(info.sqlType))
        return ReadUtf8Text(cell);
    switch (info.sqlType) {
    case SQL_BIT: return ReadBit(cell);
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER: return ReadInteger(cell, false);
    case SQL_BIGINT: return ReadInteger(cell, true);
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: return ReadDouble(cell);
    case SQL_DECIMAL:
    case SQL_NUMERIC: return ReadDecimal(cell, utf8);
    case SQL_TYPE_DATE:
    case SQL_DATE: return ReadDate(cell);
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: return ReadTimestamp(cell);
    default: return ReadText(cell);
    }
}

long AdoTypeOf(const ColumnInfo& info)
{
    switch (info.sqlType) {
    case SQL_BIT: return adBoolean;
    case SQL_TINYINT: return adTinyInt;
    case SQL_SMALLINT: return adSmallInt;
    case SQL_INTEGER: return adInteger;
    case SQL_BIGINT: return adBigInt;
    case SQL_REAL: return adSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE: return adDouble;
    case SQL_DECIMAL:
    case SQL_NUMERIC: return adNumeric;
    case SQL_TYPE_DATE:
    case SQL_DATE: return adDBDate;
    case SQL_TYPE_TIME:
    case SQL_TIME: return adDBTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: return adDBTimeStamp;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return adVarBinary;
    case SQL_WLONGVARCHAR:
    case SQL_LONGVARCHAR: return adLongVarWChar;
    default: return adVarWChar;
    }
}

}  // namespace vornal::ado
