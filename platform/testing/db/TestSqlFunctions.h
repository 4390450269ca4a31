// MariaDB's functions in a test's own query, written in PostgreSQL's words:
// group_concat(e order by o separator 's') is string_agg(cast(e as text), 's'
// order by o), if(c, a, b) a case, coalesce(e, 'text') takes e as text,
// date_format a to_char, year() and month() an extract, makedate a make_date;
// at any depth. Quoted texts are kept.
#pragma once
#include <QString>

namespace vornal::testing {

QString FunctionsForPostgres(const QString& mariaDbSql);

}  // namespace vornal::testing
