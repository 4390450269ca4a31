/*
 * Splits a plain select into its column list, from clause, condition and key ordering, then
 * rebuilds page and count texts from those parts. TopLevelWords is the scanner every parser here
 * shares: it skips quoted text, tracks parenthesis depth and refuses comments, so split,
 * ReversedOrdering and SingleTable only see words outside strings and subqueries. Word positions
 * index the original text, so each part is cut from it unchanged. KeysetCondition and KeyLiteral
 * produce the condition that page() takes as its keyset.
 */
#include "KeyedQuery.h"

#include "OleDate.h"

#include <QRegularExpression>

#include <optional>

namespace vornal::ado {

namespace {

// A word of the text outside quotes, comments and parentheses.
struct Word {
    // lower is the word lowercased for comparison; at and end are its half-open span in the
    // original text.
    QString lower;
    qsizetype at = 0;
    qsizetype end = 0;
};

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The words of `sql` at the top level (depth 0, not quoted), and where
// given the places of its commas there; false when a quote or parenthesis is
// left open, or a comment could hide the rest of a clause.
bool TopLevelWords(const QString& sql, std::vector<Word>& words, std::vector<qsizetype>* commas = nullptr)
{
    int depth = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        // A quoted run is skipped whole. Inside it, a backslash escapes the next character (except
        // in backquotes), and a doubled quote stands for one.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (sql[j] == QLatin1Char('\\') && c != QLatin1Char('`')) {
                    ++j;
                    continue;
                }
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            // Reaching the end without a closing quote means the quote was left open.
            if (j >= n)
                return false;
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-'))
            return false;  // a comment could hide the rest of a clause
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*'))
            return false;
        // A '#' anywhere outside quotes is taken as the start of a comment.
        if (c == QLatin1Char('#'))
            return false;
        if (c == QLatin1Char('(')) {
            ++depth;
            ++i;
            continue;
        }
        if (c == QLatin1Char(')')) {
            // A closing parenthesis without an opener makes the text unbalanced.
            if (--depth < 0)
                return false;
            ++i;
            continue;
        }
        if (c == QLatin1Char(',') && depth == 0 && commas) {
            commas->push_back(i);
            ++i;
            continue;
        }
        if (IsWordChar(c)) {
            qsizetype j = i;
            while (j < n && IsWordChar(sql[j]))
                ++j;
            // Words inside parentheses are stepped over but not recorded, so a subquery's from,
            // where or order by never counts.
            if (depth == 0)
                words.push_back({sql.mid(i, j - i).toLower(), i, j});
            i = j;
            continue;
        }
        ++i;
    }
    // An unclosed parenthesis leaves depth above zero and fails the scan.
    return depth == 0;
}

QString Normalized(QString text)
{
    text = text.simplified().toLower();
    text.remove(QLatin1Char(' '));
    return text;
}

// The ordering's items, each without a trailing "asc".
QStringList OrderItems(const QString& text)
{
    QStringList items;
    int depth = 0;
    qsizetype start = 0;
    // Going one past the end with a virtual comma flushes the last item through the same path as
    // the others.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text[i] : QLatin1Char(',');
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            QString item = text.mid(start, i - start).simplified();
            // Only a trailing " asc" is dropped; "desc" or a nulls clause stays, so that item can
            // no longer equal its key column.
            if (item.endsWith(QLatin1String(" asc"), Qt::CaseInsensitive))
                item.chop(4);
            items << Normalized(item);
            start = i + 1;
        }
    }
    return items;
}

}  // namespace

bool KeyedQuery::split(const QString& sql, const QStringList& key)
{
    std::vector<Word> words;
    // An empty key, a text the scanner refuses, or a text not starting with select cannot be
    // paged.
    if (key.isEmpty() || !TopLevelWords(sql, words) || words.empty() || words.front().lower != QLatin1String("select"))
        return false;
    // "select distinct" and "select all" are refused.
    if (words.size() > 1 && (words[1].lower == QLatin1String("distinct") || words[1].lower == QLatin1String("all")))
        return false;
    const Word* from = nullptr;
    const Word* where = nullptr;
    const Word* order = nullptr;
    for (std::size_t w = 1; w < words.size(); ++w) {
        const QString& word = words[w].lower;
        // Any of these words at the top level marks a clause that the page text could not be
        // rebuilt around.
        if (word == QLatin1String("select") || word == QLatin1String("union") || word == QLatin1String("group")
            || word == QLatin1String("having") || word == QLatin1String("limit") || word == QLatin1String("offset")
            || word == QLatin1String("into") || word == QLatin1String("for") || word == QLatin1String("window")
            || word == QLatin1String("procedure") || word == QLatin1String("lock")
            || word == QLatin1String("intersect") || word == QLatin1String("except"))
            return false;
        // Only the first from is taken. A where counts only after from and before the ordering; a
        // second from, or a where anywhere else, refuses the query.
        if (word == QLatin1String("from") && !from)
            from = &words[w];
        else if (word == QLatin1String("where") && from && !where && !order)
            where = &words[w];
        else if (word == QLatin1String("order") && from && w + 1 < words.size() && words[w + 1].lower == QLatin1String("by")) {
            if (order)
                return false;
            order = &words[w];
        } else if (word == QLatin1String("where") || word == QLatin1String("from"))
            return false;
    }
    if (!from || !order)
        return false;
    // The ordering names the key, column by column, ascending, and nothing else.
    const qsizetype byEnd = sql.indexOf(QLatin1String("by"), order->end, Qt::CaseInsensitive) + 2;
    const QStringList items = OrderItems(sql.mid(byEnd));
    // The ordering must list exactly the key columns, in the key's order. For example, key
    // {"a.id"} matches "order by A.Id asc" but not "order by a.id desc" or "order by a.id, b.x".
    if (items.size() != key.size())
        return false;
    for (qsizetype k = 0; k < key.size(); ++k)
        if (items[k] != Normalized(key[k]))
            return false;
    // select_ ends where from begins; from_ runs to the where or the ordering; where_ is the text
    // between where and order. The ordering itself is dropped, because page() writes its own.
    select_ = sql.left(from->at).trimmed();
    if (where) {
        from_ = sql.mid(from->at, where->at - from->at).trimmed();
        where_ = sql.mid(where->end, order->at - where->end).trimmed();
        // A where with nothing before the ordering is refused.
        if (where_.isEmpty())
            return false;
    } else {
        from_ = sql.mid(from->at, order->at - from->at).trimmed();
        where_.clear();
    }
    // key_ keeps the columns trimmed but otherwise as given, for page() to order by and for
    // KeysetCondition to compare.
    key_.clear();
    for (const QString& column : key)
        key_ << column.trimmed();
    return true;
}

QStringList KeyedQuery::keyFields() const
{
    QStringList fields;
    for (const QString& column : key_)
        fields << column.mid(column.lastIndexOf(QLatin1Char('.')) + 1).remove(QLatin1Char('`'));
    return fields;
}

QString KeyedQuery::page(bool descending, const QString& keyset, long long limit, long long offset) const
{
    QString text = select_ + QLatin1Char(' ') + from_;
    // The query's own condition is parenthesised beside the keyset, so that an "or" in either
    // cannot bind across the "and".
    if (!where_.isEmpty() && !keyset.isEmpty())
        text += QStringLiteral(" where (%1) and (%2)").arg(where_, keyset);
    else if (!where_.isEmpty())
        text += QStringLiteral(" where ") + where_;
    else if (!keyset.isEmpty())
        text += QStringLiteral(" where ") + keyset;
    QStringList order;
    for (const QString& column : key_)
        order << column + (descending ? QStringLiteral(" desc") : QString());
    // Every key column gets "desc" when descending, turning the whole order round. The limit is
    // always written, the offset only when positive; for example, page(true, "", 20) ends "order
    // by id desc limit 20".
    text += QStringLiteral(" order by ") + order.join(QLatin1Char(',')) + QStringLiteral(" limit %1").arg(limit);
    if (offset > 0)
        text += QStringLiteral(" offset %1").arg(offset);
    return text;
}

QString KeyedQuery::count() const
{
    // With a count table, the from clause is replaced by that table alone, so where_ must name no
    // other table; without one, the query's own from is counted, joins included.
    QString text = QStringLiteral("select count(*) ")
        + (countTable_.isEmpty() ? from_ : QStringLiteral("from ") + countTable_);
    if (!where_.isEmpty())
        text += QStringLiteral(" where ") + where_;
    return text;
}

QString ReversedOrdering(const QString& sql, bool nullsWords)
{
    std::vector<Word> words;
    std::vector<qsizetype> commas;
    // The scan also records top-level commas, which separate the ordering's items; unlike split, a
    // query starting with "with" is accepted.
    if (!TopLevelWords(sql, words, &commas) || words.empty()
        || (words.front().lower != QLatin1String("select") && words.front().lower != QLatin1String("with")))
        return QString();
    // order ends as the index of the last top-level "order by"; with none, it stays at
    // words.size().
    std::size_t order = words.size();
    for (std::size_t w = 0; w + 1 < words.size(); ++w) {
        if (words[w].lower == QLatin1String("order") && words[w + 1].lower == QLatin1String("by"))
            order = w;
        // "distinct on" keeps the first row of each group by the ordering:
        // turned round, it would keep other rows.
        if (words[w].lower == QLatin1String("distinct") && words[w + 1].lower == QLatin1String("on"))
            return QString();
    }
    if (order == words.size())
        return QString();
    // Nothing but the ordering's items follows it.
    static const QStringList clauses{ "limit",  "offset", "fetch", "for",    "union", "intersect", "except",
                                      "into",   "using",  "window", "lock",  "from",  "where",     "group",
                                      "having", "select", "order",  "returning" };
    // Any clause word after the ordering (a limit, a locking clause, another select and so on)
    // means the ordering is not the text's last clause.
    for (std::size_t w = order + 2; w < words.size(); ++w)
        if (clauses.contains(words[w].lower))
            return QString();
    // Items are cut at the top-level commas after "by". bounds holds each item's start, and
    // sql.size()+1 closes the last item at the text's end.
    const qsizetype start = words[order + 1].end;
    std::vector<qsizetype> bounds{ start };
    for (qsizetype comma : commas)
        if (comma > start)
            bounds.push_back(comma + 1);
    bounds.push_back(sql.size() + 1);
    QStringList items;
    for (std::size_t b = 0; b + 1 < bounds.size(); ++b) {
        const qsizetype from = bounds[b], to = bounds[b + 1] - 1;
        // The item's closing words: a direction, then where its nulls go.
        std::vector<const Word*> tail;
        // Only top-level words reach tail, so a direction inside parentheses, as in f(x desc), is
        // never read as the item's direction.
        for (std::size_t w = order + 2; w < words.size(); ++w)
            if (words[w].at >= from && words[w].end <= to)
                tail.push_back(&words[w]);
        qsizetype expressionEnd = to;
        bool descending = false;
        std::optional<bool> nullsFirst;
        // A trailing "nulls first" or "nulls last" is peeled off first, then an asc or desc just
        // before it.
        if (tail.size() >= 2 && tail[tail.size() - 2]->lower == QLatin1String("nulls")
            && (tail.back()->lower == QLatin1String("first") || tail.back()->lower == QLatin1String("last"))) {
            nullsFirst = tail.back()->lower == QLatin1String("first");
            expressionEnd = tail[tail.size() - 2]->at;
            tail.resize(tail.size() - 2);
        }
        if (!tail.empty() && tail.back()->end <= expressionEnd
            && (tail.back()->lower == QLatin1String("asc") || tail.back()->lower == QLatin1String("desc"))) {
            descending = tail.back()->lower == QLatin1String("desc");
            expressionEnd = tail.back()->at;
        }
        const QString expression = sql.mid(from, expressionEnd - from).trimmed();
        // An empty expression, or a nulls clause when the server is not given nulls words, refuses
        // the reversal.
        if (expression.isEmpty() || (nullsFirst && !nullsWords))
            return QString();
        // PostgreSQL puts nulls last going up and first going down: the
        // reversed item names them on the other side of where they were.
        // MariaDB puts them first going up and last going down, so the
        // direction turned alone moves them to the other side.
        const bool wereFirst = nullsFirst.value_or(descending);
        // With no explicit nulls clause, the nulls are taken to sit where PostgreSQL puts them.
        // For example, "x nulls first" becomes "x desc nulls last", and "y desc" becomes "y asc
        // nulls last".
        items << expression + (descending ? QStringLiteral(" asc") : QStringLiteral(" desc"))
                + (!nullsWords ? QString() : wereFirst ? QStringLiteral(" nulls last") : QStringLiteral(" nulls first"));
    }
    // Everything up to and including "by" is kept unchanged, and the reversed items are rejoined
    // with ", ".
    return sql.left(start) + QLatin1Char(' ') + items.join(QStringLiteral(", "));
}

bool SingleTable(const QString& sql, QString& table, QString& qualifier)
{
    std::vector<Word> words;
    // At least select, one column word and from are needed.
    if (!TopLevelWords(sql, words) || words.size() < 3 || words.front().lower != QLatin1String("select"))
        return false;
    static const QStringList refused{ "distinct", "distinctrow", "union", "group",  "having", "intersect", "except",
                                      "into",     "window",      "select", "with",  "procedure" };
    // The from clause ends at the first of these top-level words after from.
    static const QStringList ends{ "where", "order", "limit", "for", "lock" };
    const Word* from = nullptr;
    qsizetype fromEnd = sql.size();
    for (std::size_t w = 1; w < words.size(); ++w) {
        if (refused.contains(words[w].lower))
            return false;
        if (!from && words[w].lower == QLatin1String("from"))
            from = &words[w];
        else if (from && fromEnd == sql.size() && ends.contains(words[w].lower))
            fromEnd = words[w].at;
    }
    if (!from)
        return false;
    // A name (its database's before a dot), then an alias, "as" or not; a
    // join, a list, a derived table or an index hint is more than that.
    static const QRegularExpression plain(QStringLiteral(
        "^((?:`[^`]+`|[A-Za-z_$][\\w$]*)(?:\\.(?:`[^`]+`|[A-Za-z_$][\\w$]*))?)(?:\\s+(?:as\\s+)?([A-Za-z_$][\\w$]*))?$"),
        QRegularExpression::CaseInsensitiveOption);
    // The text between from and the clause's end must be a name, optionally qualified by a
    // database, with an optional alias. For example, "d.t as a" gives table "d.t" and qualifier
    // "a".
    const QRegularExpressionMatch match = plain.match(sql.mid(from->end, fromEnd - from->end).trimmed());
    if (!match.hasMatch())
        return false;
    static const QStringList notAliases{ "join", "inner", "cross", "left", "right", "natural", "straight_join",
                                         "use", "force", "ignore", "partition", "lateral", "tablesample" };
    const QString alias = match.captured(2);
    // A keyword in the alias place, as in "from t use", is not an alias and refuses the query.
    if (notAliases.contains(alias.toLower()))
        return false;
    table = match.captured(1);
    // Without an alias, columns are qualified by the table as written, dot and backquotes
    // included.
    qualifier = alias.isEmpty() ? table : alias;
    return true;
}

QString KeysetCondition(const QStringList& key, const QStringList& literals, bool after)
{
    const QString beyond = after ? QStringLiteral(">") : QStringLiteral("<");
    QString condition;
    // Built from the last key column inward: each step wraps the condition so far as the
    // tie-breaker of the column before it. For example, key {a,b} with literals {1,'x'} and after
    // gives "a>1 or (a=1 and (b>'x'))". literals needs an entry for every key column, and an empty
    // key gives an empty condition.
    for (qsizetype k = key.size() - 1; k >= 0; --k) {
        const QString past = key[k] + beyond + literals[k];
        condition = condition.isEmpty() ? past
                                        : QStringLiteral("%1 or (%2=%3 and (%4))").arg(past, key[k], literals[k], condition);
    }
    return condition;
}

bool KeyLiteral(const _variant_t& value, QString& literal)
{
    switch (value.vt) {
    case VT_NULL:
    case VT_EMPTY:
        return false;
    // A date is written as a quoted year-month-day with zero padding, adding hours, minutes and
    // seconds only when the value has a time of day.
    case VT_DATE: {
        const DateParts d = SplitOleDate(value.date);
        literal = QStringLiteral("'%1-%2-%3").arg(d.year, 4, 10, QLatin1Char('0')).arg(d.month, 2, 10, QLatin1Char('0'))
                      .arg(d.day, 2, 10, QLatin1Char('0'));
        if (value.hasTimeOfDay())
            literal += QStringLiteral(" %1:%2:%3").arg(d.hour, 2, 10, QLatin1Char('0'))
                           .arg(d.minute, 2, 10, QLatin1Char('0')).arg(d.second, 2, 10, QLatin1Char('0'));
        literal += QLatin1Char('\'');
        return true;
    }
    case VT_R4:
    case VT_R8:
        // Seventeen significant digits let the literal read back as the same double, so the
        // boundary row of a keyset is neither skipped nor repeated; a float is widened to double
        // first.
        literal = QString::number(value.vt == VT_R4 ? double(value.fltVal) : value.dblVal, 'g', 17);
        return true;
    case VT_BOOL:
        // Booleans become 1 or 0.
        literal = value.boolVal ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    case VT_BSTR: {
        QString text = value.text();
        // Backslashes and single quotes are doubled before quoting, so the text reads back as
        // itself inside the quotes.
        text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("''"));
        literal = QLatin1Char('\'') + text + QLatin1Char('\'');
        return true;
    }
    default:
        // Whole numbers and exact decimals: their text has "." and no grouping.
        literal = value.text();
        // A value whose text is empty gives no literal.
        return !literal.isEmpty();
    }
}

}  // namespace vornal::ado
