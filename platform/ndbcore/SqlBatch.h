// Splitting a batch into its statements: at ";" and at line feeds, never
// inside quoted text ('...', "...", `...` of MySQL) or a comment (-- ..., # ...
// of MySQL, /* ... */). Blank pieces and pieces of comments alone are dropped.
// SQL Server batches stay whole: T-SQL variables live as long as their batch.
#pragma once
#include "DbDialect.h"

#include <QStringList>

QStringList SplitSqlBatch(const QString& text, SqlDialect dialect);
// The statements a batch holds, whatever piece it is sent as: a whole T-SQL
// batch of several statements counts as several, so it runs in one
// transaction like every other batch of more than one statement.
int CountSqlStatements(const QString& text, SqlDialect dialect);

// Whether one of the statements calls a stored procedure ("call", "exec").
bool CallsProcedure(const QStringList& statements);

// Statements joined into texts that the server runs in one call each, to save
// a round trip per statement: MySQL and PostgreSQL run several statements of
// one call in order and stop at the first failure (MySQL's connection allows
// it). A call of a stored procedure is the last statement of its text. SQL
// Server's batch goes whole already; no other dialect joins.
QStringList JoinForServer(const QStringList& statements, SqlDialect dialect);
