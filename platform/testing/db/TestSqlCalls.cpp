/*
 * Rewrites the MariaDB function calls in a test's SQL text into PostgreSQL forms, one textual pass
 * per function name. ReplaceCalls finds each call of a name, handles the last one first so that
 * earlier offsets stay valid, and hands the text inside its brackets to a rewriter. TopLevel
 * blanks quoted and nested text so that Arguments and GroupConcat split and search at a single
 * level. TestCallsForPostgres runs its passes in a fixed order, so each pass sees the output of
 * the one before it. Regular-expression replacements for casts, char codes, last_insert_id and
 * insert ignore come next, and EltAndIntervalsForPostgres runs last.
 */
#include "TestSqlCalls.h"

#include <QRegularExpression>
#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>

namespace vornal::testing {

namespace {

// Every pattern built here ignores case, so "GROUP_CONCAT" and "group_concat" are treated alike.
QRegularExpression Word(const char* pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption);
}

// The text with everything inside quotes and inner brackets blanked, so that
// a search finds the words of this level only; the length is kept.
QString TopLevel(const QString& text)
{
    QString level = text;
    int depth = 0;
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            level[i] = QLatin1Char(' ');
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            level[i] = QLatin1Char(' ');
        } else if (c == QLatin1Char('(')) {
            // depth++ yields the old depth, so only a bracket opened at depth 0 is kept.
            // Everything inside it is blanked: "f(a,(b,c)),d" becomes "f(        ),d".
            level[i] = depth++ ? QLatin1Char(' ') : c;
        } else if (c == QLatin1Char(')')) {
            // A closing bracket that brings depth back to 0 is the outermost one and is kept;
            // inner ones are blanked.
            level[i] = --depth ? QLatin1Char(' ') : c;
        } else if (depth > 0) {
            level[i] = QLatin1Char(' ');
        }
    }
    return level;
}

// The index of the bracket closing the one at `open`, quotes skipped; -1 if none.
int Closing(const QString& text, int open)
{
    // The bracket at `open` raises depth to 1, and its match is the first bracket that brings
    // depth back to 0; quote characters hide brackets inside texts.
    int depth = 0;
    QChar quote;
    for (int i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// The arguments of a call, split at the commas of its own level.
QStringList Arguments(const QString& inner)
{
    // `inner` is the inside of one call, so its commas at depth 0 are exactly the argument
    // separators. "a, f(b,c), 'x,y'" splits into three parts. An empty inside gives one empty
    // argument.
    const QString level = TopLevel(inner);
    QStringList parts;
    int from = 0;
    for (int i = 0; i <= inner.size(); ++i)
        if (i == inner.size() || level[i] == QLatin1Char(',')) {
            parts << inner.mid(from, i - from).trimmed();
            from = i + 1;
        }
    return parts;
}

// Every call of `name` given to `rewrite` by its inside, the last first: an
// inner call is rewritten before the call around it reads its text, and the
// places of the calls before it stay where they were.
void ReplaceCalls(QString& text, const char* name, const std::function<QString(const QString&)>& rewrite)
{
    // \b stops a match inside a longer word, so "notif(" is not a call of if; the match ends on
    // the opening bracket.
    const QRegularExpression call(QStringLiteral("\\b%1\\s*\\(").arg(QLatin1String(name)),
                                  QRegularExpression::CaseInsensitiveOption);
    QList<QPair<int, int>> calls;  // the name's start, its bracket
    for (auto it = call.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Prepending reverses the match order, so the call that starts last is rewritten first.
        calls.prepend({int(m.capturedStart()), int(m.capturedEnd()) - 1});
    }
    for (const auto& [start, open] : calls) {
        const int close = Closing(text, open);
        // A call whose bracket is never closed stays as it is.
        if (close > 0)
            text.replace(start, close + 1 - start, rewrite(text.mid(open + 1, close - open - 1)));
    }
}

// Rewrites MariaDB's date codes as to_char codes inside the quoted pattern, which keeps its
// quotes: '%d.%m.%Y %H:%i' becomes 'DD.MM.YYYY HH24:MI'.
QString DatePattern(QString pattern)
{
    pattern.replace(QLatin1String("%d"), QLatin1String("DD"));
    pattern.replace(QLatin1String("%m"), QLatin1String("MM"));
    pattern.replace(QLatin1String("%Y"), QLatin1String("YYYY"));
    pattern.replace(QLatin1String("%H"), QLatin1String("HH24"));
    pattern.replace(QLatin1String("%i"), QLatin1String("MI"));
    pattern.replace(QLatin1String("%s"), QLatin1String("SS"));
    return pattern;
}

// The separator keyword is searched first and everything after it becomes the separator. order by
// is then searched only before that keyword, and a leading distinct comes off the value. "distinct
// name order by name separator '; '" becomes "string_agg(distinct cast(name as text), '; ' order
// by name)". Without a separator the comma of MariaDB is used.
QString GroupConcat(const QString& inner)
{
    const QString level = TopLevel(inner);
    QString separator = QStringLiteral("','");
    QString order;
    int end = inner.size();
    // Searching the blanked text means a "separator" or "order by" inside quotes or an inner call
    // is never taken.
    const QRegularExpressionMatch sep = Word("\\bseparator\\b").match(level);
    if (sep.hasMatch()) {
        separator = inner.mid(sep.capturedEnd()).trimmed();
        end = sep.capturedStart();
    }
    const QRegularExpressionMatch by = Word("\\border\\s+by\\b").match(level.left(end));
    if (by.hasMatch()) {
        order = QStringLiteral(" order by ") + inner.mid(by.capturedEnd(), end - by.capturedEnd()).trimmed();
        end = by.capturedStart();
    }
    QString value = inner.left(end).trimmed();
    QString distinct;
    const QRegularExpressionMatch once = Word("^distinct\\b").match(value);
    if (once.hasMatch()) {
        distinct = QStringLiteral("distinct ");
        value = value.mid(once.capturedEnd()).trimmed();
    }
    return QStringLiteral("string_agg(%1cast(%2 as text), %3%4)").arg(distinct, value, separator, order);
}

}  // namespace

QString TestCallsForPostgres(const QString& mariaDbSql)
{
    QString text = mariaDbSql;
    ReplaceCalls(text, "group_concat", GroupConcat);
    // Only a call with exactly three arguments becomes a case; any other shape is written back
    // unchanged.
    ReplaceCalls(text, "if", [](const QString& inner) {
        const QStringList a = Arguments(inner);
        return a.size() == 3 ? QStringLiteral("(case when %1 then %2 else %3 end)").arg(a[0], a[1], a[2])
                             : QStringLiteral("if(") + inner + QLatin1Char(')');
    });
    // A number or a date falls back to a text only as a text.
    ReplaceCalls(text, "coalesce", [](const QString& inner) {
        const QStringList a = Arguments(inner);
        // The cast to text happens only when the fallback is a quoted text; coalesce(a, b) with
        // two columns is left alone.
        return a.size() == 2 && a[1].startsWith(QLatin1Char('\''))
                   ? QStringLiteral("coalesce(cast(%1 as text), %2)").arg(a[0], a[1])
                   : QStringLiteral("coalesce(") + inner + QLatin1Char(')');
    });
    ReplaceCalls(text, "date_format", [](const QString& inner) {
        const QStringList a = Arguments(inner);
        // A missing argument comes out as an empty text through value().
        return QStringLiteral("to_char(%1, %2)").arg(a.value(0), DatePattern(a.value(1)));
    });
    ReplaceCalls(text, "str_to_date", [](const QString& inner) {
        const QStringList a = Arguments(inner);
        return QStringLiteral("to_date(%1, %2)").arg(a.value(0), DatePattern(a.value(1)));
    });
    ReplaceCalls(text, "year", [](const QString& inner) {
        return QStringLiteral("cast(extract(year from %1) as int)").arg(inner.trimmed());
    });
    ReplaceCalls(text, "month", [](const QString& inner) {
        return QStringLiteral("cast(extract(month from %1) as int)").arg(inner.trimmed());
    });
    // The day of a year counted from its first.
    ReplaceCalls(text, "makedate", [](const QString& inner) {
        const QStringList a = Arguments(inner);
        // make_date(y,1,1) plus the day count minus one: makedate(2020, 32) is Jan 1 plus 31 days,
        // which is Feb 1.
        return a.size() == 2 ? QStringLiteral("(make_date(%1, 1, 1) + (%2) - 1)").arg(a[0], a[1])
                             : QStringLiteral("makedate(") + inner + QLatin1Char(')');
    });
    // Both cast rewrites require the type to be followed by the cast's closing bracket.
    text.replace(Word("\\bas\\s+signed\\s*\\)"), QStringLiteral("as bigint)"));
    text.replace(Word("\\bas\\s+char\\s*\\)"), QStringLiteral("as varchar)"));
    // This must run before the char(n) rewrite below, whose pattern would otherwise turn the
    // char(n) inside convert(...) into chr(n) first.
    text.replace(Word("\\bconvert\\s*\\(\\s*char\\s*\\((\\d+)\\)\\s+using\\s+\\w+\\s*\\)"), QStringLiteral("chr(\\1)"));
    // char(n) as a function (an argument), never a column's type.
    text.replace(Word("([(,]\\s*)char\\s*\\((\\d+)\\)"), QStringLiteral("\\1chr(\\2)"));
    text.replace(Word("\\blast_insert_id\\s*\\(\\s*\\)"), QStringLiteral("lastval()"));
    // The tail is taken up to the next newline or semicolon: "insert ignore into t values (1);
    // select 1" becomes "insert into t values (1) on conflict do nothing; select 1".
    text.replace(Word("\\binsert\\s+ignore\\s+into\\b([^\\n;]*)"), QStringLiteral("insert into\\1 on conflict do nothing"));
    text = EltAndIntervalsForPostgres(text);
    return text;
}

// Rewrites elt(n, a, b) as "(case n when 1 then a when 2 then b end)". An expression "interval (x)
// unit" with a bracketed amount is rewritten as "(x) * interval '1 unit'"; only day, month and
// year are taken as units.
QString EltAndIntervalsForPostgres(QString text)
{
    ReplaceCalls(text, "elt", [](const QString& inner) {
        const QStringList a = Arguments(inner);
        QString choice = QStringLiteral("(case ") + a.value(0);
        for (int i = 1; i < a.size(); ++i)
            choice += QStringLiteral(" when ") + QString::number(i) + QStringLiteral(" then ") + a[i];
        return choice + QStringLiteral(" end)");
    });
    // Each search restarts one character after the last match; a rewritten part starts with the
    // bracket rather than "interval", so it is not matched again.
    for (QRegularExpressionMatch m = Word("\\binterval\\s*\\(").match(text); m.hasMatch();
         m = Word("\\binterval\\s*\\(").match(text, m.capturedStart() + 1)) {
        const int open = int(m.capturedEnd()) - 1;
        const int close = Closing(text, open);
        // The unit has to follow the closing bracket directly, apart from spaces. Otherwise the
        // expression stays, for example "interval (n) hour".
        const QRegularExpressionMatch unit = Word("^\\s*(day|month|year)\\b").match(text.mid(close + 1));
        if (close < 0 || !unit.hasMatch())
            continue;
        // The replaced length runs from "interval" through the unit word: "d + interval (n - 1)
        // day" becomes "d + (n - 1) * interval '1 day'".
        text.replace(m.capturedStart(), close + 1 + unit.capturedEnd() - m.capturedStart(),
                     QStringLiteral("%1 * interval '1 %2'").arg(text.mid(open, close + 1 - open), unit.captured(1)));
    }
    return text;
}

}  // namespace vornal::testing
