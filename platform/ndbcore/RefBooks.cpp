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

// A minus at most in front, then digits 0-9 only, at least one: a trimmed
// code the key compares as a number. Told by its characters, not by a
// pattern match, since a document's save asks it once for each line.
bool IsWholeNumberText(const QString& text)
{
    PlainNumber<char16_t> number;
    return SplitPlainNumber(text, number) && number.sign != u'+' && number.point == number.end;
}

// A whole number is compared as it is written (the key's index serves); any
// other code is compared with the key as text, so "2abc" never matches 2.
QString KeyCondition(const QString& table, const QString& code)
{
    RequireIdentifier(table);
    static const QRegularExpression whole(QStringLiteral("^-?\\d+$"));
    // A whole number past the range of an integer key names no row: it is
    // compared as text too, where PostgreSQL would refuse it as out of range.
    bool fits = false;
    const long long number = code.toLongLong(&fits);
    fits = fits && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    const QString key = fits && whole.match(code).hasMatch() ? QStringLiteral("id") : SqlAsText("id").ToQString();
    return QStringLiteral(" from %1 where %2=%3").arg(table, key, QuoteSqlText(code, CurrentDialect()));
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
    const QString columnName = column && *column ? CString(column).ToQString() : QStringLiteral("name");
    return RunReported(CString(), [&](DbSession& session) {
        RequireIdentifier(columnName);
        const QString sql = QStringLiteral("select ") + columnName + KeyCondition(tableName, key);
        return CString(ScalarOf(OpenConnectionOf(session), sql).text());
    });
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
        bool number = false;
        const long long id = key.toLongLong(&number);
        if (number && IsWholeNumberText(key))
            codesOfId[id].push_back(code);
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
    QStringList ids;
    for (const SprCode& entry : codes) {
        const QString code = entry.code.ToQString().trimmed();
        bool fits = false;
        const long long id = code.toLongLong(&fits);
        if (!fits || !IsWholeNumberText(code) || id < std::numeric_limits<int>::min()
            || id > std::numeric_limits<int>::max())
            return false;
        ids << code;
    }
    const bool withAlso = alsoRead && !also.IsEmpty();
    const long count = long(codes.size());
    return RunReported(false, [&](DbSession& session) {
        QString sql;
        for (long i = 0; i < count; ++i) {
            const QString table = CString(codes[size_t(i)].table).ToQString();
            RequireIdentifier(table);
            sql += QStringLiteral("%1(select count(*) from %2 where id=%3)")
                       .arg(i ? QStringLiteral(",") : QStringLiteral("select "), table, ids[i]);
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
