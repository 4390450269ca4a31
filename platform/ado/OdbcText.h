// Text between the layer (UTF-16 QString) and the ODBC calls. The wide calls
// (SQLWCHAR, two bytes in unixODBC) take the same code units, so only the
// pointer type changes. The narrow calls take UTF-8 on a connection opened
// through them with a UTF-8 character set (ConnectionState::narrow): the
// driver then passes the bytes on as they are, in both directions.
// Private to the ADO subset: it pulls in the ODBC headers.
#pragma once
#include <QByteArray>
#include <QString>
#include <sql.h>
#include <sqlext.h>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC built with 2-byte SQLWCHAR expected");

namespace vornal::ado {

inline SQLWCHAR* Wide(const QString& text)
{
    return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(reinterpret_cast<const char16_t*>(text.utf16())));
}

inline QString FromWide(const SQLWCHAR* text, SQLLEN chars)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), static_cast<qsizetype>(chars));
}

inline SQLCHAR* Narrow(const QByteArray& utf8)
{
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(utf8.constData()));
}

inline QString FromNarrow(const SQLCHAR* utf8, SQLLEN bytes)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8), static_cast<qsizetype>(bytes));
}

}  // namespace vornal::ado
