#include "RefBooks.h"

#include <limits>

#include "DbDialect.h"
#include "DbScalar.h"
#include "DbSession.h"
#include "SqlLiterals.h"

#include "DecimalText.h"

#include <QRegularExpression>

#include <map>

namespace {

void RequireIdentifier(const QString& name)
{
    if (!IsSqlIdentifier(name))
        throw _com_error(E_INVALIDARG, QStringLiteral("Недопустимое имя таблицы или поля: «%1»").arg(name));
}

// A code a numbered book's key is compared with as a number: a minus at most
// in front, then digits 0-9 only, at least one, within an integer key's
// range. Told by its characters, not by a pattern match, since a document's
// save asks it once for each line. Every look-up by a code takes this one
// test, so a code is a key number to all of them or to none.
bool IsKeyNumber(const QString& code)
{
    PlainNumber<char16_t> number;
    if (!SplitPlainNumber(code, number) || number.sign == u'+' || number.point != number.end)
        return false;
    bool fits = false;
    const long long id = code.toLongLong(&fits);
    return fits && id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max();
}

// The condition on the book's id of a trimmed code, " from <table> where ...".
// A key number is compared as the quoted code, which each server reads as a
// number of a numbered key (its index serves) and as the very text of a key
// of text (a cabinet's "020" is not its "20"). Any other code, which no
// numbered key could take, is compared with the key as text: "2abc" never
// matches 2, a number past an integer's range names no row where
// PostgreSQL would refuse it, and a book keyed by text still finds "12а".
QString KeyCondition(const QString& table, const QString& code)
{
    RequireIdentifier(table);
    const QString key = IsKeyNumber(code) ? QStringLiteral("id") : SqlAsText("id").ToQString();
    return QStringLiteral(" from %1 where %2=%3").arg(table, key, QuoteSqlText(code, CurrentDialect()));
}

// The statement of one value of the book's row of a trimmed code: its `name`
// or the given column.
QString ValueStatement(const QString& table, const QString& code, LPCTSTR column)
{
    const QString columnName = column && *column ? CString(column).ToQString() : QStringLiteral("name");
    RequireIdentifier(columnName);
    return QStringLiteral("select ") + columnName + KeyCondition(table, code);
}

QStringList Fragments(LPCTSTR text)
{
    return CString(text).ToQString().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// A name condition: every fragment a substring of `name`, any case, with LIKE's own signs taken literally.
QString NameCondition(const QStringList& fragments)
{
    QStringList parts;
    for (const QString& fragment : fragments)
        parts << SqlLikeText("name", CString(fragment), SqlLikeMatch::Contains).ToQString();
    return parts.join(QStringLiteral(" and "));
}

// 0, 1 or 2 as SuUniqByName answers; the id of a single match into `id`.
int UniqueByName(LPCTSTR table, LPCTSTR condition, LPCTSTR fragments, QString& id)
{
    const QString tableName = CString(table).ToQString();
    const QStringList words = Fragments(fragments);
    if (words.isEmpty())
        return 0;
    const QString base = CString(condition).ToQString().trimmed();
    QString where = NameCondition(words);
    if (!base.isEmpty())
        where = QStringLiteral("(%1) and %2").arg(base, where);
    return RunReported(0, [&](DbSession& session) {
        RequireIdentifier(tableName);
        _RecordsetPtr rows = OpenConnectionOf(session).Execute(
            _bstr_t(QStringLiteral("select id from %1 where %2").arg(tableName, where)));
        if (rows->GetadoEOF())
            return 0;
        const QString first = rows->GetCollect(0L).text();
        rows->MoveNext();
        if (!rows->GetadoEOF())
            return 2;
        id = first;
        return 1;
    });
}

}  // namespace

bool IsSqlIdentifier(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

CString GetFromSPR(LPCTSTR table, LPCTSTR code, LPCTSTR column)
{
    const QString key = CString(code).ToQString().trimmed();
    if (key.isEmpty())
        return CString();
    const QString tableName = CString(table).ToQString();
    return RunReported(CString(), [&](DbSession& session) {
        return CString(ScalarOf(OpenConnectionOf(session), ValueStatement(tableName, key, column)).text());
    });
}

CString SprNameSql(LPCTSTR table, LPCTSTR code, LPCTSTR column)
{
    const QString key = CString(code).ToQString().trimmed();
    if (key.isEmpty())
        return CString();
    try {
        return CString(ValueStatement(CString(table).ToQString(), key, column));
    } catch (const _com_error& error) {
        ReportDBError(error);
        return CString();
    }
}

int SprOk(LPCTSTR table, LPCTSTR code)
{
    const QString key = CString(code).ToQString().trimmed();
    if (key.isEmpty())
        return 0;
    const QString tableName = CString(table).ToQString();
    return RunReported(0, [&](DbSession& session) {
        const QString sql = QStringLiteral("select count(*)") + KeyCondition(tableName, key);
        return ScalarOf(OpenConnectionOf(session), sql).toInt64() > 0 ? 1 : 0;
    });
}

std::set<CString> SprKnownCodes(LPCTSTR table, const std::vector<CString>& codes)
{
    std::map<long long, std::vector<CString>> codesOfId;
    for (const CString& code : codes) {
        const QString key = code.ToQString().trimmed();
        if (IsKeyNumber(key))
            codesOfId[key.toLongLong()].push_back(code);
    }
    if (codesOfId.empty())
        return {};
    const QString tableName = CString(table).ToQString();
    return RunReported(std::set<CString>(), [&](DbSession& session) {
        RequireIdentifier(tableName);
        QStringList ids;
        for (const auto& entry : codesOfId)
            ids << QString::number(entry.first);
        _RecordsetPtr rows = OpenConnectionOf(session).Execute(
            _bstr_t(QStringLiteral("select id from %1 where id in (%2)").arg(tableName, ids.join(QLatin1Char(',')))));
        std::set<CString> known;
        for (; !rows->GetadoEOF(); rows->MoveNext()) {
            bool number = false;
            const auto found = codesOfId.find(rows->GetCollect(0L).text().toLongLong(&number));
            if (number && found != codesOfId.end())
                known.insert(found->second.begin(), found->second.end());
        }
        return known;
    });
}

bool SprCodesKnown(const std::vector<SprCode>& codes, const CString& also, CString* alsoRead)
{
    if (alsoRead)
        alsoRead->Empty();
    if (codes.empty())
        return true;
    QStringList keys;
    for (const SprCode& entry : codes) {
        const QString code = entry.code.ToQString().trimmed();
        if (!IsKeyNumber(code))
            return false;
        keys << code;
    }
    const bool withAlso = alsoRead && !also.IsEmpty();
    const long count = long(codes.size());
    return RunReported(false, [&](DbSession& session) {
        QString sql;
        for (long i = 0; i < count; ++i) {
            // Each code asked as SprOk asks it.
            sql += (i ? QStringLiteral(",(select count(*)") : QStringLiteral("select (select count(*)"))
                + KeyCondition(CString(codes[size_t(i)].table).ToQString(), keys[i]) + QLatin1Char(')');
        }
        if (withAlso)
            sql += QStringLiteral(",(") + also.ToQString() + QLatin1Char(')');
        _RecordsetPtr row = OpenConnectionOf(session).Execute(_bstr_t(sql));
        if (row->GetadoEOF())
            return false;
        bool known = true;
        for (long i = 0; i < count; ++i)
            known = known && row->GetCollect(i).toInt64() > 0;
        if (withAlso)
            *alsoRead = CString(row->GetCollect(count).text());
        return known;
    });
}

int SuUniqByName(LPCTSTR table, LPCTSTR fragments, long& id)
{
    return SuUniqByName(table, nullptr, fragments, id);
}

int SuUniqByName(LPCTSTR table, LPCTSTR fragments, CString& id)
{
    return SuUniqByName(table, nullptr, fragments, id);
}

int SuUniqByName(LPCTSTR table, LPCTSTR condition, LPCTSTR fragments, long& id)
{
    QString found;
    const int result = UniqueByName(table, condition, fragments, found);
    if (result == 1)
        id = found.toLong();
    return result;
}

int SuUniqByName(LPCTSTR table, LPCTSTR condition, LPCTSTR fragments, CString& id)
{
    QString found;
    const int result = UniqueByName(table, condition, fragments, found);
    if (result == 1)
        id = CString(found);
    return result;
}

CString SqlNameCondition(LPCTSTR fragments)
{
    return CString(NameCondition(Fragments(fragments)));
}


CString GetFio(LPCTSTR tn)
{
    QString number;
    if (!NormalizeNumberText(CString(tn).ToQString(), number))
        return CString();
    return RunReported(CString(), [&](DbSession& session) {
        const QString sql = QStringLiteral("select ") + SqlFullName().ToQString() + QStringLiteral(" from tn where tn=")
            + number;
        return CString(ScalarOf(OpenConnectionOf(session), sql).text().simplified());
    });
}

CString GetFioShort0(LPCTSTR fullName)
{
    const QStringList words = CString(fullName).ToQString().split(QRegularExpression(QStringLiteral("\\s+")),
                                                                  Qt::SkipEmptyParts);
    if (words.isEmpty())
        return CString();
    QString text = words.front();
    if (words.size() > 1)
        text += QLatin1Char(' ');
    for (qsizetype i = 1; i < words.size(); ++i)
        text += words[i].left(1).toUpper() + QLatin1Char('.');
    return CString(text);
}
