#include "DbBatch.h"

#include "DbScalar.h"
#include "SqlBatch.h"

_Connection& ConnectionFor(DbSession& session, _Connection* given)
{
    return given ? *given : OpenConnectionOf(session);
}

void RunRollingBack(_Connection& connection, const QStringList& statements, SqlDialect dialect)
{
    try {
        for (const QString& part : JoinForServer(statements, dialect))
            RunCommand(connection, part);
    } catch (const _com_error& e) {
        if (e.Kind() != DbErrorKind::ConnectionLost) {
            try {
                RunCommand(connection, QStringLiteral("rollback"));
            } catch (const _com_error&) {
                // The first failure is the one to report.
            }
        }
        throw;
    }
}

void RunBatch(DbSession& session, _Connection& connection, const QString& text)
{
    const SqlDialect dialect = CurrentDialect();
    const QStringList statements = SplitSqlBatch(text, dialect);
    auto runAll = [&] {
        for (const QString& part : JoinForServer(statements, dialect))
            RunCommand(connection, part);
    };
    // One statement is atomic by itself; a procedure's call is not (in
    // autocommit each statement inside it commits alone), so it gets the
    // batch's transaction.
    // The split statements are the count, except for SQL Server, whose batch
    // goes whole as one and is counted apart: a save's batch of hundreds of
    // rows is split once.
    const int count = dialect == SqlDialect::SqlServer ? CountSqlStatements(text, dialect) : int(statements.size());
    if (count <= 1 && !CallsProcedure(statements))
        runAll();
    else if (dialect == SqlDialect::MySql && !connection.InTransaction())
        // Outside a transaction the batch carries its own: "start
        // transaction" and "commit" go in the same call as its statements,
        // not in calls of their own that switch autocommit off and on.
        RunRollingBack(connection, QStringList{QStringLiteral("start transaction")} + statements
                                       + QStringList{QStringLiteral("commit")},
                       dialect);
    else
        RunAtomically(session, connection, runAll);
}
