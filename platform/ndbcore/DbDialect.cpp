/*
 * Builds the SQL text that differs between SQL Server, MariaDB/MySQL and PostgreSQL, choosing the
 * dialect from the configured driver id. The literal helpers (escaping, quoting, dates) take the
 * dialect as an argument. The fragment builders ask CurrentDialect on each call, so their output
 * follows the settings of the moment. Several builders index small tables of forms by the enum's
 * value, so each table must list its forms in the enum's order: SQL Server, MySQL, PostgreSQL.
 * Builders also compose one another: SqlNextLeadingNumber feeds SqlLeadingNumber into
 * SqlNextNumber, which wraps max() in SqlIfNull, and LikePattern quotes through QuoteSqlText.
 */
#include "DbDialect.h"

#include "DateText.h"

#include "DbSettings.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

// Leaves dialect untouched when it returns false, and CurrentDialect relies on that for its
// default.
bool DialectOfDriver(long driverId, SqlDialect& dialect)
{
    switch (driverId) {
    case 0:
    case 3: dialect = SqlDialect::SqlServer; return true;
    case 1:
    case 4: dialect = SqlDialect::MySql; return true;
    case 2: dialect = SqlDialect::PostgreSql; return true;
    default: return false;
    }
}

// Starts from MySQL and lets DialectOfDriver overwrite it, so a refused or unknown id leaves MySQL
// in place.
SqlDialect CurrentDialect()
{
    SqlDialect dialect = SqlDialect::MySql;
    DialectOfDriver(GetDriverId(-1), dialect);
    return dialect;
}

QString EscapeSqlText(const QString& text, SqlDialect dialect)
{
    // Most texts (names, contents, codes) hold nothing to escape: they are
    // given back as they are, without a copy built a character at a time.
    const auto needsEscape = [&](QChar c) {
        // A backslash counts only for MySQL, which reads it as an escape inside quotes; elsewhere
        // it is an ordinary character.
        return c == QLatin1Char('\'') || c == QChar(0) || (dialect == SqlDialect::MySql && c == QLatin1Char('\\'));
    };
    if (std::none_of(text.cbegin(), text.cend(), needsEscape))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    // Example: O'Neil gives O''Neil on every dialect, while a\b gives a\\b on MySQL and stays a\b
    // elsewhere.
    for (QChar c : text) {
        if (c == QLatin1Char('\''))
            out += QStringLiteral("''");
        else if (dialect == SqlDialect::MySql && c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (dialect == SqlDialect::MySql && c == QChar(0))
            out += QStringLiteral("\\0");
        else if (c == QChar(0))
            continue;  // other servers keep no NUL in text
        else
            out += c;
    }
    return out;
}

QString QuoteSqlText(const QString& text, SqlDialect dialect)
{
    // The result is a complete literal, for example 'O''Neil'.
    return QLatin1Char('\'') + EscapeSqlText(text, dialect) + QLatin1Char('\'');
}

QString SqlDateLiteral(int year, int month, int day, SqlDialect dialect)
{
    // Example: year 7, month 3, day 5 gives '00070305' here, with every part zero-padded to its
    // width.
    if (dialect == SqlDialect::SqlServer)  // yyyymmdd reads the same in every server language
        return QStringLiteral("'%1%2%3'").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'))
            .arg(day, 2, 10, QLatin1Char('0'));
    // 'yyyy-mm-dd' written digit by digit where each part fits its width (a
    // balance's statement writes its day for each line of a document); any
    // other part by the format below.
    const QString digits = DateDigits(year, month, day, u'-', true);
    // When DateDigits gives an empty text, the date goes to the padded format below instead.
    if (!digits.isEmpty())
        return QLatin1Char('\'') + digits + QLatin1Char('\'');
    return QStringLiteral("'%1-%2-%3'").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString SqlDateTimeLiteral(int year, int month, int day, int hour, int minute, int second, SqlDialect dialect)
{
    // 'yyyy-mm-dd hh:mm:ss'; SQL Server reads 'yyyy-mm-ddThh:mm:ss' in every language.
    QString date = SqlDateLiteral(year, month, day, SqlDialect::MySql).chopped(1);
    date += dialect == SqlDialect::SqlServer ? QLatin1Char('T') : QLatin1Char(' ');
    // Example: hour 9, minute 5, second 0 appends 09:05:00' and closes the quote dropped above; on
    // SQL Server the separator before it is T.
    return date + QStringLiteral("%1:%2:%3'").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'));
}

CString SqlIfNull(LPCTSTR expression, LPCTSTR fallback)
{
    // Indexed by the dialect: isnull on SQL Server, ifnull on MySQL, coalesce on PostgreSQL.
    static const char* const names[] = {"isnull", "ifnull", "coalesce"};
    CString text;
    text.Format("%s(%s,%s)", names[static_cast<int>(CurrentDialect())], expression, fallback);
    return text;
}

CString SqlConcat(std::initializer_list<CString> parts)
{
    CString text;
    // SQL Server joins with +, as in a+b+c, and the others get concat(a,b,c). No parts gives an
    // empty text on SQL Server and concat() elsewhere.
    if (CurrentDialect() == SqlDialect::SqlServer) {
        for (const CString& part : parts)
            text += (text.IsEmpty() ? CString() : CString("+")) + part;
        return text;
    }
    for (const CString& part : parts)
        text += (text.IsEmpty() ? CString() : CString(",")) + part;
    return "concat(" + text + ")";
}

namespace {

// A part of a date ("year", "month") as a whole number.
CString SqlDatePart(const char* part, LPCTSTR dateExpression)
{
    CString text;
    // PostgreSQL's extract gives a non-integer number, so it is cast to integer to match what
    // year() and month() return on the other servers.
    if (CurrentDialect() == SqlDialect::PostgreSql)
        text.Format("cast(extract(%s from %s) as integer)", part, dateExpression);
    else
        text.Format("%s(%s)", part, dateExpression);
    return text;
}

} // namespace

CString SqlYear(LPCTSTR dateExpression)
{
    return SqlDatePart("year", dateExpression);
}

CString SqlMonth(LPCTSTR dateExpression)
{
    return SqlDatePart("month", dateExpression);
}


CString SqlAsText(LPCTSTR expression)
{
    // Forms are in enum order; SQL Server's nvarchar is given a length, and PostgreSQL's varchar
    // takes none.
    static const char* const forms[] = {"cast(%s as nvarchar(100))", "cast(%s as char)", "cast(%s as varchar)"};
    CString text;
    text.Format(forms[static_cast<int>(CurrentDialect())], expression);
    return text;
}

CString SqlNumberEqualsText(LPCTSTR number, LPCTSTR text)
{
    // Only MySQL compares the two directly; elsewhere the number goes through SqlAsText first.
    if (CurrentDialect() == SqlDialect::MySql)
        return FormatText("%s=%s", number, text);
    return SqlAsText(number) + "=" + text;
}

CString SqlRowChecksum(std::initializer_list<const char*> columns)
{
    // The quoted value, or the word NULL unquoted: a null and a text never
    // read alike, nor a separator inside a text as one between two values.
    // SQL Server's checksum takes the columns themselves.
    static const char* const quoted[] = {"%s", "quote(%s)", "quote_nullable(%s)"};
    // The PostgreSQL form takes the first 8 hex digits of the md5, prefixed with x, reads them as
    // 32 bits and casts them to bigint, so all three forms give a whole number.
    static const char* const forms[] = {"cast(binary_checksum(%s) as bigint)", "crc32(concat_ws('|',%s))",
                                        "cast(cast('x'||substr(md5(concat_ws('|',%s)),1,8) as bit(32)) as bigint)"};
    // Both tables are indexed by the same value, so a column's quoting and the outer form always
    // belong to one dialect.
    const int dialect = static_cast<int>(CurrentDialect());
    CString list;
    // Example on MySQL with columns a and b: the list is quote(a),quote(b) and the result is
    // crc32(concat_ws('|',quote(a),quote(b))).
    for (const char* column : columns)
        list += (list.IsEmpty() ? CString() : CString(",")) + FormatText(quoted[dialect], column);
    return FormatText(forms[dialect], list);
}

CString SqlNullsFirst(LPCTSTR ordering)
{
    // Other dialects already order nulls as wanted, so the ordering goes back unchanged.
    if (CurrentDialect() != SqlDialect::PostgreSql)
        return ordering;
    // The items of the list, parted at the commas outside parentheses.
    const QString text = CString(ordering).ToQString();
    QStringList items;
    int depth = 0;
    qsizetype from = 0;
    // Runs one step past the end so the last item is emitted like the others. depth counts open
    // parentheses, so the comma inside a call such as coalesce(a,b) does not split it.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || (text[i] == QLatin1Char(',') && depth == 0)) {
            items << text.mid(from, i - from).trimmed();
            from = i + 1;
        } else if (text[i] == QLatin1Char('(')) {
            ++depth;
        } else if (text[i] == QLatin1Char(')')) {
            --depth;
        }
    }
    static const QRegularExpression descending(QStringLiteral("\\sdesc$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression told(QStringLiteral("\\snulls\\s+(first|last)$"), QRegularExpression::CaseInsensitiveOption);
    // Example: "a, b desc, coalesce(c,d)" becomes "a nulls first,b desc nulls last,coalesce(c,d)
    // nulls first". Items that already end in nulls first or nulls last are kept as they are, and
    // so are empty items.
    for (QString& item : items)
        if (!item.isEmpty() && !told.match(item).hasMatch())
            item += descending.match(item).hasMatch() ? QStringLiteral(" nulls last") : QStringLiteral(" nulls first");
    return CString(items.join(QLatin1Char(',')));
}

CString SqlReservedName(LPCTSTR name)
{
    // Brackets on SQL Server, bare on MySQL and double quotes on PostgreSQL, in enum order.
    static const char* const forms[] = {"[%s]", "%s", "\"%s\""};
    CString text;
    text.Format(forms[static_cast<int>(CurrentDialect())], name);
    return text;
}

namespace {

// One LIKE of the column with a pattern: the escaped text and the wildcard around it.
QString LikePattern(const QString& column, const QString& pattern, SqlDialect dialect)
{
    // Both sides go through upper() so the match ignores letter case. The escape sign is quoted by
    // QuoteSqlText too, so on MySQL it reads '\\', which the server takes as one backslash.
    return QStringLiteral("upper(%1) like upper(%2) escape %3")
        .arg(column, QuoteSqlText(pattern, dialect), QuoteSqlText(QStringLiteral("\\"), dialect));
}

} // namespace

CString SqlLikeText(LPCTSTR column, LPCTSTR text, SqlLikeMatch match)
{
    const SqlDialect dialect = CurrentDialect();
    QString literal = CString(text).ToQString();
    // The backslash is doubled first; if this step ran after the others, it would double the
    // backslashes they insert.
    literal.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    literal.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    literal.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    // Only SQL Server gives [ a meaning in LIKE (a set of characters), so only there is it
    // escaped.
    if (dialect == SqlDialect::SqlServer)
        literal.replace(QLatin1Char('['), QStringLiteral("\\["));
    const QString name = CString(column).ToQString();
    // Example on PostgreSQL: text 50% with Contains gives upper(col) like upper('%50\%%') escape
    // '\'.
    switch (match) {
    case SqlLikeMatch::Contains:
        return CString(LikePattern(name, QLatin1Char('%') + literal + QLatin1Char('%'), dialect));
    case SqlLikeMatch::BeginsWith:
        return CString(LikePattern(name, literal + QLatin1Char('%'), dialect));
    case SqlLikeMatch::WholeWord:
        break;
    }
    // For WholeWord the column matches either the text followed by a blank and anything, or
    // exactly the text: abc matches "abc def" and "abc" but not "abcd".
    return CString(QLatin1Char('(') + LikePattern(name, literal + QStringLiteral(" %"), dialect)
                   + QStringLiteral(" or ") + LikePattern(name, literal, dialect) + QLatin1Char(')'));
}

CString SqlFullName()
{
    switch (CurrentDialect()) {
    case SqlDialect::SqlServer:
        // isnull turns a missing part into an empty text so that + does not make the whole name
        // null; the outer trims remove blanks left at the ends.
        return "ltrim(rtrim(isnull(tn.f,'')+' '+isnull(tn.i,'')+' '+isnull(tn.o,'')))";
    default:
        // concat_ws skips null arguments, so a missing part adds no separator.
        return "concat_ws(' ',tn.f,tn.i,tn.o)";
    }
}

CString SqlNextNumber(LPCTSTR column, LPCTSTR table, LPCTSTR where)
{
    CString text;
    // A null or empty where adds no clause. Example on PostgreSQL: column n and table t give
    // select coalesce(max(n),0)+1 from t, which yields 1 on an empty table.
    text.Format("select %s+1 from %s%s%s", (LPCTSTR)SqlIfNull(CString("max(") + column + ")", "0"), table,
                where && *where ? " where " : "", where ? where : "");
    return text;
}

CString SqlLockRow(LPCTSTR column, LPCTSTR table, LPCTSTR where)
{
    CString text;
    // where is inserted without a check, so a caller must pass a non-empty condition.
    if (CurrentDialect() == SqlDialect::SqlServer)
        text.Format("select %s from %s with (updlock, rowlock, holdlock) where %s", column, table, where);
    else
        text.Format("select %s from %s where %s for update", column, table, where);
    return text;
}

CString SqlLeadingNumber(LPCTSTR column)
{
    CString text;
    switch (CurrentDialect()) {
    case SqlDialect::PostgreSql:
        // The regular expression keeps the leading digits, and nullif turns an empty result into
        // null before the cast.
        text.Format("cast(nullif(substring(cast(%s as varchar) from '^[0-9]+'),'') as bigint)", column);
        break;
    case SqlDialect::SqlServer:
        // Format turns %% into a literal %. The appended x ensures patindex always finds a
        // non-digit, so its position minus one is the count of leading digits. Example: 12a gives
        // position 3, so left keeps 2 characters, giving 12.
        text.Format("cast(left(%s,patindex('%%[^0-9]%%',cast(%s as varchar(30))+'x')-1) as bigint)", column, column);
        break;
    default:
        // MySQL's cast as unsigned reads the number at the start of the text by itself.
        text.Format("cast(%s as unsigned)", column);
        break;
    }
    return text;
}

CString SqlNextLeadingNumber(LPCTSTR column, LPCTSTR table, LPCTSTR where)
{
    // Follows the same rule as SqlNextNumber, but max is taken over the leading numbers instead of
    // the raw column.
    return SqlNextNumber(SqlLeadingNumber(column), table, where);
}

CString SqlLastInsertId()
{
    // Each form reads a value kept per connection, so it must run on the connection that did the
    // insert.
    switch (CurrentDialect()) {
    case SqlDialect::SqlServer: return "select @@IDENTITY";
    case SqlDialect::PostgreSql: return "select lastval()";
    default: return "select LAST_INSERT_ID()";
    }
}

CString SqlSessionId()
{
    switch (CurrentDialect()) {
    case SqlDialect::SqlServer: return "select @@SPID";
    case SqlDialect::PostgreSql: return "select pg_backend_pid()";
    default: return "select CONNECTION_ID()";
    }
}

CString SqlSessionAliveCount(long session)
{
    switch (CurrentDialect()) {
    case SqlDialect::SqlServer: return FormatText("select count(*) as cnt from sys.dm_exec_sessions where session_id=%ld", session);
    case SqlDialect::PostgreSql: return FormatText("select count(*) as cnt from pg_stat_activity where pid=%ld", session);
    default: return FormatText("select count(*) as cnt from information_schema.processlist where id=%ld", session);
    }
}

CString SqlEndSession(long session)
{
    switch (CurrentDialect()) {
    case SqlDialect::SqlServer: return FormatText("kill %ld", session);
    case SqlDialect::PostgreSql: return FormatText("select pg_terminate_backend(%ld)", session);
    default: return FormatText("kill connection %ld", session);
    }
}

CString SqlJoinTexts(LPCTSTR separator, const std::vector<CString>& parts)
{
    constexpr size_t kMostArguments = 100;  // PostgreSQL's limit of a function's arguments
    // The separator is one argument too, so 99 parts plus the separator still fit. From 100 parts
    // on, the parts go as one variadic array.
    const bool asArray = CurrentDialect() == SqlDialect::PostgreSql && parts.size() + 1 > kMostArguments;
    CString list;
    for (const CString& part : parts)
        list += (list.IsEmpty() ? CString() : CString(",")) + (asArray ? SqlAsText(part) : part);
    return CString("concat_ws(") + separator + (asArray ? ",variadic array[" + list + "])" : "," + list + ")");
}
