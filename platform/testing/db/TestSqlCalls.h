// The calls of MariaDB's functions that the tests' own statements use, written
// in PostgreSQL's words: what the tests read back to compare (a joined list of
// a document's lines, a date as text, a choice) stays one text for both servers.
#pragma once
#include <QString>

namespace vornal::testing {

// group_concat(x [order by o] [separator 's']) as string_agg, coalesce(x, 'text')
// with x as text, if(c, a, b) as
// case, date_format and str_to_date with their patterns, cast(... as signed |
// char), char(n) and convert(char(n) using ...) as chr(n), last_insert_id() as lastval(),
// insert ignore as insert ... on conflict do nothing.
QString TestCallsForPostgres(const QString& mariaDbSql);

// elt(n, a, b, ...) as a case of n, and a date plus an interval of an
// expression ("interval (x - 1) day") as the expression times one day.
QString EltAndIntervalsForPostgres(QString text);

}  // namespace vornal::testing
