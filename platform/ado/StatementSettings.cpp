#include "StatementSettings.h"

namespace vornal::ado {

namespace {

bool WordAt(const QString& sql, qsizetype at, QLatin1String word)
{
    const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    return sql.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0
        && (at == 0 || !isWord(sql[at - 1]))
        && (at + word.size() >= sql.size() || !isWord(sql[at + word.size()]));
}

qsizetype SkipSpaces(const QString& sql, qsizetype at)
{
    while (at < sql.size() && sql[at].isSpace())
        ++at;
    return at;
}

// Where the word "for" that ends the settings begins, outside quotes and
// brackets (a setting's value may hold either); -1 when there is none.
qsizetype SettingsEnd(const QString& sql, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = from; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            for (++i; i < sql.size() && sql[i] != c; ++i) {
                if (sql[i] == QLatin1Char('\\') && c != QLatin1Char('`'))
                    ++i;
            }
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && WordAt(sql, i, QLatin1String("for"))) {
            return i;
        }
    }
    return -1;
}

}  // namespace

QString WithSettingsForDriver(const QString& sql)
{
    // Most statements are told apart by their first letter.
    const qsizetype start = SkipSpaces(sql, 0);
    if (start >= sql.size() || (sql[start] != QLatin1Char('s') && sql[start] != QLatin1Char('S'))
        || !WordAt(sql, start, QLatin1String("set")))
        return sql;
    const qsizetype settings = SkipSpaces(sql, start + 3);
    if (!WordAt(sql, settings, QLatin1String("statement")))
        return sql;
    const qsizetype end = SettingsEnd(sql, settings + 9);
    const QString head = sql.mid(start, end + 3 - start);
    // A comment cannot hold its own end.
    if (end < 0 || head.contains(QLatin1String("*/")))
        return sql;
    return QLatin1String("/*M! ") + head + QLatin1String(" */") + sql.mid(end + 3);
}

}  // namespace vornal::ado
