#include "SoakSentPostings.h"

#include "SoakLog.h"

#include <QDate>
#include <QStringList>
#include <map>

namespace {

void SkipBlanks(const QString& s, qsizetype& at)
{
    while (at < s.size() && s[at].isSpace())
        ++at;
}

// A quoted literal from its opening quote: '' and backslash escapes undone.
bool QuotedText(const QString& s, qsizetype& at, QString& value)
{
    ++at;
    while (at < s.size()) {
        const QChar c = s[at++];
        if (c == QLatin1Char('\\') && at < s.size()) {
            const QChar e = s[at++];
            value += e == QLatin1Char('n') ? QChar('\n') : e == QLatin1Char('t') ? QChar('\t') : e;
        } else if (c == QLatin1Char('\'')) {
            if (at < s.size() && s[at] == QLatin1Char('\'')) {
                value += c;
                ++at;
            } else {
                return true;
            }
        } else {
            value += c;
        }
    }
    return false;
}

// One value: a quoted text, a date in the driver's escape ({d '2024-03-15'}),
// null (as ""), a bare word or number, or a call of the server's (now(),
// kept as its text): up to the comma or parenthesis that ends it.
bool Value(const QString& s, qsizetype& at, QString& value)
{
    SkipBlanks(s, at);
    if (at >= s.size())
        return false;
    if (s[at] == QLatin1Char('\''))
        return QuotedText(s, at, value);
    if (s[at] == QLatin1Char('{')) {
        at = s.indexOf(QLatin1Char('\''), at);
        if (at < 0 || !QuotedText(s, at, value))
            return false;
        SkipBlanks(s, at);
        return at < s.size() && s[at++] == QLatin1Char('}');
    }
    const qsizetype start = at;
    int depth = 0;
    while (at < s.size()) {
        const QChar c = s[at];
        if (depth == 0 && (c == QLatin1Char(',') || c == QLatin1Char(')') || s.mid(at, 7) == QLatin1String(" where ")))
            break;
        if (c == QLatin1Char('\'')) {
            QString ignored;
            if (!QuotedText(s, at, ignored))
                return false;
            continue;
        }
        depth += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
        ++at;
    }
    value = s.mid(start, at - start).trimmed();
    if (value.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        value.clear();
    return true;
}

using Row = std::map<QString, QString>;

// The values of one row, separated by commas, given to the columns in their
// order; `at` is left on what follows the last value.
bool RowValues(const QString& s, qsizetype& at, const QStringList& columns, Row& row)
{
    for (qsizetype n = 0;; ++n) {
        QString value;
        if (!Value(s, at, value))
            return false;
        if (n < columns.size())
            row[columns[n]] = value;
        SkipBlanks(s, at);
        if (at >= s.size() || s[at] != QLatin1Char(','))
            return true;
        ++at;
    }
}

// The rows of the insert whose column list opens at or after `at`.
bool InsertRows(const QString& s, qsizetype at, std::vector<Row>& rows)
{
    const qsizetype open = s.indexOf(QLatin1Char('('), at);
    const qsizetype close = open < 0 ? -1 : s.indexOf(QLatin1Char(')'), open);
    if (close < 0)
        return false;
    QStringList columns = s.mid(open + 1, close - open - 1).split(QLatin1Char(','));
    for (QString& c : columns)
        c = c.trimmed().toLower();
    at = close + 1;
    SkipBlanks(s, at);
    if (s.mid(at, 7).compare(QLatin1String("select "), Qt::CaseInsensitive) == 0) {
        // One row of values selected (where a value is a query of the
        // server's own: the transfer's number on PostgreSQL), up to the end
        // of the statement.
        at += 7;
        Row row;
        if (!RowValues(s, at, columns, row))
            return false;
        rows.push_back(std::move(row));
        return true;
    }
    if (s.mid(at, 6).compare(QLatin1String("values"), Qt::CaseInsensitive) != 0)
        return false;
    at += 6;
    for (;;) {
        SkipBlanks(s, at);
        if (at >= s.size() || s[at++] != QLatin1Char('('))
            return false;
        Row row;
        if (!RowValues(s, at, columns, row) || at >= s.size() || s[at++] != QLatin1Char(')'))
            return false;
        rows.push_back(std::move(row));
        SkipBlanks(s, at);
        if (at >= s.size() || s[at] != QLatin1Char(','))
            return true;
        ++at;
    }
}

// The assignments of the update whose "set" follows `at`.
bool UpdateRow(const QString& s, qsizetype at, Row& row)
{
    SkipBlanks(s, at);
    if (s.mid(at, 4).compare(QLatin1String("set "), Qt::CaseInsensitive) != 0)
        return false;
    at += 4;
    for (;;) {
        const qsizetype eq = s.indexOf(QLatin1Char('='), at);
        if (eq < 0)
            return false;
        const QString column = s.mid(at, eq - at).trimmed().toLower();
        at = eq + 1;
        QString value;
        if (!Value(s, at, value))
            return false;
        row[column] = value;
        SkipBlanks(s, at);
        if (at >= s.size() || s[at] != QLatin1Char(','))
            return true;
        ++at;
    }
}

// A stored date as the checker reads it (dd.mm.yyyy) from '2024-03-15' or '20240315'.
QString DateText(const QString& value)
{
    for (const char* format : {"yyyy-MM-dd", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(value, QLatin1String(format));
        if (d.isValid())
            return d.toString(QStringLiteral("dd.MM.yyyy"));
    }
    return value;
}

CString PostingOf(Row& v)
{
    const auto side = [&](const char* prefix) {
        const QString p = QLatin1String(prefix);
        return CString(v[p + "0"] + v[p + "1"] + v[p + "2"] + v[p + "3"]);
    };
    const CString debit[3] = {CString(v["deb_sb1"]), CString(v["deb_sb2"]), CString(v["deb_sb3"])};
    const CString credit[3] = {CString(v["kred_sb1"]), CString(v["kred_sb2"]), CString(v["kred_sb3"])};
    return SoakPostingText(v["npp"].toInt(), side("deb"), debit, side("kred"), credit, CString(v["kol"]),
                           CString(v["s"]), CString(v["prim"]), CString(DateText(v["d"])), v["fil_id"].toInt());
}

// Each place in `s` where `head` begins a statement (case aside).
template <class Each>
void ForEachHead(const QString& s, const QString& head, Each&& each)
{
    for (qsizetype at = s.indexOf(head, 0, Qt::CaseInsensitive); at >= 0;
         at = s.indexOf(head, at + head.size(), Qt::CaseInsensitive))
        each(at + head.size());
}

} // namespace

CString SoakSentPostings(const std::vector<std::string>& statements)
{
    QStringList texts;
    for (const std::string& sql : statements) {
        const QString s = QString::fromStdString(sql);
        ForEachHead(s, QStringLiteral("insert into ledmark_provodki "), [&](qsizetype at) {
            std::vector<Row> rows;
            if (!InsertRows(s, at, rows)) {
                texts << QStringLiteral("<unreadable>");
                return;
            }
            for (Row& row : rows)
                texts << PostingOf(row).ToQString();
        });
    }
    return CString(texts.join(QLatin1Char(';')));
}

CString SoakSentColumn(const std::vector<std::string>& statements, const char* table, const char* column,
                       bool& found)
{
    found = false;
    QString last;
    const QString name = QString::fromLatin1(column).toLower();
    for (const std::string& sql : statements) {
        const QString s = QString::fromStdString(sql);
        const auto take = [&](const Row& row) {
            const auto value = row.find(name);
            if (value != row.end()) {
                last = value->second;
                found = true;
            }
        };
        ForEachHead(s, QStringLiteral("insert into %1 ").arg(QLatin1String(table)), [&](qsizetype at) {
            std::vector<Row> rows;
            if (InsertRows(s, at, rows) && !rows.empty())
                take(rows.back());
        });
        ForEachHead(s, QStringLiteral("update %1 ").arg(QLatin1String(table)), [&](qsizetype at) {
            Row row;
            if (UpdateRow(s, at, row))
                take(row);
        });
    }
    return CString(last);
}
