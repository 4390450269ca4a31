/*
 * Converts MariaDB functions in a test query to PostgreSQL in a single pass that recurses into
 * each call. FunctionsForPostgres finds a listed name followed by "(", skips it when it sits
 * inside a quoted text, finds its closing parenthesis, and converts the inside first. It then
 * builds the PostgreSQL form from the converted inside, or rebuilds the call as written when its
 * shape does not fit. The helpers all skip single-quoted text: ClosingParenthesis finds the
 * closing parenthesis, TopLevelParts splits at commas outside parentheses, and LastTopLevel finds
 * a keyword at the outer level.
 */
#include "TestSqlFunctions.h"

#include <QRegularExpression>
#include <QStringList>

namespace vornal::testing {

namespace {

// The index of the parenthesis closing the one opened before `from`, quoted
// texts skipped; -1 when there is none.
qsizetype ClosingParenthesis(const QString& text, qsizetype from)
{
    // Depth starts at 1 because `from` is just past the opening parenthesis.
    int depth = 1;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'') {
            // Jumps to the next quote, so parentheses inside a text never count.
            for (++i; i < text.size() && text[i] != u'\''; ++i) {}
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// The parts of `text` between its commas outside parentheses and quotes.
QStringList TopLevelParts(const QString& text)
{
    // The result always has at least one part, and an empty text gives one empty part. Parts keep
    // their spaces, and callers trim them.
    QStringList parts;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'') {
            for (++i; i < text.size() && text[i] != u'\''; ++i) {}
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            parts << text.mid(start, i - start);
            start = i + 1;
        }
    }
    parts << text.mid(start);
    return parts;
}

// The place of `word` (a regular expression) in `text` outside parentheses
// and quotes, the last one; -1 when there is none.
qsizetype LastTopLevel(const QString& text, const QRegularExpression& word, qsizetype* length)
{
    // For each match, the text from its start back to position 0 is rescanned to find its depth
    // and whether it lies inside quotes. The last match at depth 0 outside quotes wins, and
    // `length` is written only for a match that is taken.
    qsizetype found = -1;
    for (auto matches = word.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch m = matches.next();
        int depth = 0;
        bool quoted = false;
        for (qsizetype i = 0; i < m.capturedStart(); ++i) {
            if (text[i] == u'\'')
                quoted = !quoted;
            else if (!quoted && text[i] == u'(')
                ++depth;
            else if (!quoted && text[i] == u')')
                --depth;
        }
        if (depth == 0 && !quoted) {
            found = m.capturedStart();
            *length = m.capturedLength();
        }
    }
    return found;
}

QString GroupConcat(const QString& inner)
{
    QString body = inner;
    QString separator = QStringLiteral("','");
    qsizetype length = 0;
    // The separator needs whitespace on both sides and is cut off first, so an order by is only
    // searched in what remains before it.
    const qsizetype at =
        LastTopLevel(body, QRegularExpression(QStringLiteral("\\s+separator\\s+"),
                                              QRegularExpression::CaseInsensitiveOption), &length);
    if (at >= 0) {
        separator = body.mid(at + length).trimmed();
        body = body.left(at);
    }
    QString order;
    const qsizetype by =
        LastTopLevel(body, QRegularExpression(QStringLiteral("\\s+order\\s+by\\s+"),
                                              QRegularExpression::CaseInsensitiveOption), &length);
    // Example: "name order by name separator '; '" becomes "string_agg(cast(name as text), '; '
    // order by name)". With no separator the comma of MariaDB is used.
    if (by >= 0) {
        order = QStringLiteral(" order by ") + body.mid(by + length).trimmed();
        body = body.left(by);
    }
    return QStringLiteral("string_agg(cast(%1 as text), %2%3)").arg(body.trimmed(), separator, order);
}

QString If(const QString& inner)
{
    const QStringList parts = TopLevelParts(inner);
    // Only three arguments make a case; with other counts the call is written back as if(...).
    if (parts.size() != 3)
        return QStringLiteral("if(") + inner + QStringLiteral(")");
    return QStringLiteral("case when %1 then %2 else %3 end").arg(parts[0].trimmed(), parts[1].trimmed(),
                                                                   parts[2].trimmed());
}

}  // namespace

QString FunctionsForPostgres(const QString& mariaDbSql)
{
    // The lookbehind skips a name preceded by a word character or a dot, so "t.year(" and "fyear("
    // stay as written.
    static const QRegularExpression call(
        QStringLiteral("(?<![\\w.])(group_concat|if|coalesce|date_format|year|month|makedate)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype done = 0;
    for (auto matches = call.globalMatch(mariaDbSql); matches.hasNext();) {
        const QRegularExpressionMatch m = matches.next();
        // A match that starts before `done` lies inside a call already converted through recursion
        // and is skipped.
        if (m.capturedStart() < done)
            continue;
        // An odd number of quotes since the last copied point means the match is inside a quoted
        // text.
        qsizetype quotes = 0;
        for (qsizetype i = done; i < m.capturedStart(); ++i)
            quotes += mariaDbSql[i] == u'\'';
        if (quotes % 2 != 0)
            continue;
        const qsizetype close = ClosingParenthesis(mariaDbSql, m.capturedEnd());
        // With no closing parenthesis, scanning stops and the rest of the text is copied unchanged
        // by the final return.
        if (close < 0)
            break;
        // The inside is converted first, so nested calls are already rewritten when the parts
        // below are split.
        const QString inner = FunctionsForPostgres(mariaDbSql.mid(m.capturedEnd(), close - m.capturedEnd()));
        const QString name = m.captured(1).toLower();
        const QStringList parts = TopLevelParts(inner);
        QString made;
        if (name == u"group_concat") {
            made = GroupConcat(inner);
        } else if (name == u"if") {
            made = If(inner);
        } else if (name == u"coalesce" && parts.size() == 2 && parts[1].trimmed().startsWith(u'\'')) {
            // A text in place of a null: the value as text beside it, as MariaDB gives it.
            made = QStringLiteral("coalesce(cast(%1 as text),%2)").arg(parts[0].trimmed(), parts[1].trimmed());
        } else if (name == u"date_format" && parts.size() == 2) {
            QString format = parts[1].trimmed();
            // Unlike the other rewrite, %y becomes the two-digit YY here as well.
            format.replace(QStringLiteral("%d"), QStringLiteral("DD")).replace(QStringLiteral("%m"), QStringLiteral("MM"))
                .replace(QStringLiteral("%Y"), QStringLiteral("YYYY")).replace(QStringLiteral("%y"), QStringLiteral("YY"))
                .replace(QStringLiteral("%H"), QStringLiteral("HH24")).replace(QStringLiteral("%i"), QStringLiteral("MI"))
                .replace(QStringLiteral("%s"), QStringLiteral("SS"));
            made = QStringLiteral("to_char(%1,%2)").arg(parts[0].trimmed(), format);
        } else if ((name == u"year" || name == u"month") && parts.size() == 1) {
            made = QStringLiteral("cast(extract(%1 from %2) as int)").arg(name, inner.trimmed());
        } else if (name == u"makedate" && parts.size() == 2) {
            made = QStringLiteral("(make_date(%1,1,1)+(%2)-1)").arg(parts[0].trimmed(), parts[1].trimmed());
        } else {
            // The call is rebuilt from its original name and spacing up to the parenthesis, with
            // the converted inside.
            made = mariaDbSql.mid(m.capturedStart(), m.capturedEnd() - m.capturedStart()) + inner + QStringLiteral(")");
        }
        out += mariaDbSql.mid(done, m.capturedStart() - done) + made;
        // Copying resumes after the closing parenthesis.
        done = close + 1;
    }
    return out + mariaDbSql.mid(done);
}

}  // namespace vornal::testing
