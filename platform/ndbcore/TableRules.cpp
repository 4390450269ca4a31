/*
 * Reads a table's columns (name, text width, comment, type) and its check constraints from the
 * server's catalog for the MySQL and PostgreSQL dialects, and gives empty lists under SQL Server.
 * TableRowSelect turns literals paired with column rules, such as TableColumnRulesOf returns, into
 * a one-row select whose columns carry the table's names and types. CheckKeptSql wraps a check
 * clause, such as TableChecksOf returns, into a 1 or 0 expression over that row.
 */
#include "TableRules.h"

#include "DbDialect.h"
#include "DbExecute.h"
#include "SqlLiterals.h"

#include <QRegularExpression>

std::vector<TableColumnRule> TableColumnRulesOf(LPCTSTR table)
{
    std::vector<TableColumnRule> columns;
    const SqlDialect dialect = CurrentDialect();
    if (dialect == SqlDialect::SqlServer)
        return columns;
    // PostgreSQL keeps a column's comment apart, by the table and the
    // column's number (information_schema's ordinal_position).
    CString sql;
    // The name goes through MakeSqlStr inside quotes, and both sides are lowered, so the match
    // ignores case; ordering by ordinal_position keeps the table's column order.
    if (dialect == SqlDialect::MySql)
        sql.Format("select column_name,coalesce(character_maximum_length,0) as len,column_comment as rule,data_type "
                   "from information_schema.columns where table_schema=database() and lower(table_name)=lower('%s') "
                   "order by ordinal_position",
                   (LPCTSTR)MakeSqlStr(table));
    else
        sql.Format("select column_name,coalesce(character_maximum_length,0) as len,coalesce(col_description(cast("
                   "quote_ident(table_schema)||'.'||quote_ident(table_name) as regclass),ordinal_position),'') as "
                   "rule,data_type from information_schema.columns where table_schema=current_schema() and "
                   "lower(table_name)=lower('%s') order by ordinal_position",
                   (LPCTSTR)MakeSqlStr(table));
    // ForEachRow answers -1 on a failed read, so the rows collected before the failure are dropped
    // and the caller gets an empty list rather than part of one. The GetCollect indexes 0 to 3
    // follow the select's column order.
    const long rows = ForEachRow(sql, [&](_RecordsetPtr& rs) {
        TableColumnRule column;
        column.name = CString(rs->GetCollect(0L).text());
        // Width is 0 for columns without a character length, through the query's coalesce.
        column.maxLength = int(rs->GetCollect(1L).toInt64());
        column.comment = CString(rs->GetCollect(2L).text());
        column.type = CString(rs->GetCollect(3L).text());
        columns.push_back(column);
    });
    if (rows < 0)
        columns.clear();
    return columns;
}

std::vector<TableCheck> TableChecksOf(LPCTSTR table)
{
    std::vector<TableCheck> checks;
    const SqlDialect dialect = CurrentDialect();
    if (dialect == SqlDialect::SqlServer)
        return checks;
    CString sql;
    if (dialect == SqlDialect::MySql)
        sql.Format("select constraint_name,check_clause from information_schema.check_constraints where "
                   "constraint_schema=database() and lower(table_name)=lower('%s') order by constraint_name",
                   (LPCTSTR)MakeSqlStr(table));
    else
        // information_schema lists PostgreSQL's NOT NULL rules among the
        // checks too; the table's own checks are its constraints of kind c.
        sql.Format("select c.conname,pg_get_expr(c.conbin,c.conrelid) as clause from pg_constraint c join pg_class t "
                   "on t.oid=c.conrelid join pg_namespace n on n.oid=t.relnamespace where c.contype='c' and "
                   "n.nspname=current_schema() and lower(t.relname)=lower('%s') order by c.conname",
                   (LPCTSTR)MakeSqlStr(table));
    const long rows = ForEachRow(sql, [&](_RecordsetPtr& rs) {
        checks.push_back({CString(rs->GetCollect(0L).text()), CString(rs->GetCollect(1L).text())});
    });
    // As above, a failed read yields no checks rather than some.
    if (rows < 0)
        checks.clear();
    return checks;
}

namespace {

QString QuotedName(const QString& name, SqlDialect dialect)
{
    // Each row is picked by the dialect's integer value, so the rows' order must follow the order
    // of SqlDialect's values.
    static const char* const quotes[][2] = {{"[", "]"}, {"`", "`"}, {"\"", "\""}};
    const QString open = QString::fromLatin1(quotes[static_cast<int>(dialect)][0]);
    const QString close = QString::fromLatin1(quotes[static_cast<int>(dialect)][1]);
    // A closing quote inside the name is doubled: a]b under SQL Server becomes [a]]b].
    return open + QString(name).replace(close, close + close) + close;
}

QString TypedLiteral(const QString& literal, const QString& type, SqlDialect dialect)
{
    // A type the catalog does not name as one (USER-DEFINED, ARRAY) is left to the server.
    static const QRegularExpression plain(QStringLiteral("^[a-z][a-z0-9_ ]*$"));
    // Only a trimmed, lower-case type of letters, digits, underscores and spaces is cast:
    // "character varying" gives cast('x' as character varying), while "USER-DEFINED" leaves the
    // literal bare.
    if (dialect != SqlDialect::PostgreSql || !plain.match(type.trimmed()).hasMatch())
        return literal;
    return QStringLiteral("cast(%1 as %2)").arg(literal, type.trimmed());
}

} // namespace

CString TableRowSelect(const std::vector<std::pair<TableColumnRule, CString>>& values)
{
    const SqlDialect dialect = CurrentDialect();
    QString row;
    // The first pair opens "select " and each later one adds ","; with PostgreSQL and an integer
    // column qty given 5, the row reads: select cast(5 as integer) as "qty". No pairs give an
    // empty text.
    for (const auto& [column, literal] : values)
        row += (row.isEmpty() ? QStringLiteral("select ") : QStringLiteral(",")) +
               TypedLiteral(literal.ToQString(), column.type.ToQString(), dialect) + QStringLiteral(" as ") +
               QuotedName(column.name.ToQString(), dialect);
    return CString(row);
}

CString CheckKeptSql(const CString& clause)
{
    // "is false" holds only for false, so a clause that evaluates to NULL yields 1.
    return "case when (" + clause + ") is false then 0 else 1 end";
}
