// Reads one column of the current row into a variant, choosing the C type by
// the column's SQL type: whole numbers, doubles, exact decimals, dates and
// date-times, and text of any length.
#pragma once
#include "OdbcText.h"
#include "variant_t.h"

namespace vornal::ado {

struct ColumnInfo {
    QString name;
    SQLSMALLINT sqlType = SQL_UNKNOWN_TYPE;
    SQLULEN size = 0;
    SQLSMALLINT decimals = 0;
    bool nullable = true;
};

// `narrow`: the statement is of a connection of the narrow calls
// (ConnectionState::narrow): the name and a failure's messages come through
// them as UTF-8. `typeApart`: the type is asked for by itself and the NULL
// rule not at all (`nullable` stays true): for a connection to PostgreSQL
// (ConnectionState::postgres).
ColumnInfo DescribeColumn(SQLHSTMT statement, SQLUSMALLINT column, const QString& doing, bool narrow = false,
                          bool typeApart = false);
// `utf8`: the driver gives SQL_C_CHAR texts as UTF-8 (ConnectionState::utf8Text);
// texts are then read as such, else as UTF-16.
_variant_t ReadColumn(SQLHSTMT statement, SQLUSMALLINT column, const ColumnInfo& info, const QString& doing,
                      bool utf8 = false, bool narrow = false);
// The ADO type of a column (adInteger, adNumeric, adVarWChar ...).
long AdoTypeOf(const ColumnInfo& info);

}  // namespace vornal::ado
