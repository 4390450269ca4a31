/*
 * Builds the SQL text and caption for the chart-of-accounts chooser from rows of spr_plan_sch.
 * AccountCondition turns one typed account into a condition over col0 to col3. ListConditions
 * joins those conditions with "or", and both query builders append the result to their where
 * clause. AccountListQuery returns one flat row per account. AccountLevelsQuery unions one select
 * per requested level and orders the rows by hidden sort keys. SingleAccount and
 * AccountChooserTitle supply the chooser's starting key and its caption.
 */
#include "AccountList.h"

#include "ndbcore.h"

#include <QRegularExpression>
#include <QStringList>

namespace naddviews {

// The entry is split by position: digit 0 is col0, digits 1-3 are col1, 4-5 are col2 and 6-8 are
// col3. For example, "120104510" gives "(p.col0=1 and p.col1='201' and p.col2='04' and
// p.col3='510')". "020800000" gives only "(p.col1='208')", because a zero part matches any value.
CString AccountCondition(const CString& entry)
{
    // Anything but 4 to 9 plain digits after trimming yields an empty condition, which callers
    // drop.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{4,9}$"));
    QString code = entry.ToQString().trimmed();
    if (!digits.match(code).hasMatch())
        return CString();
    QStringList parts;
    // A leading 0 leaves the source unrestricted.
    if (code[0] != u'0')
        parts << QStringLiteral("p.col0=%1").arg(code[0]);
    parts << QStringLiteral("p.col1='%1'").arg(code.mid(1, 3));
    QString analytic = code.mid(4, 2);
    // The size check skips a part the entry is too short to hold. A 5-digit "22050" gets no col2
    // condition, and "220503" gets col2='03' but no col3 condition.
    if (analytic.size() == 2 && analytic != QStringLiteral("00"))
        parts << QStringLiteral("p.col2='%1'").arg(analytic);
    QString kosgu = code.mid(6, 3);
    if (kosgu.size() == 3 && kosgu != QStringLiteral("000"))
        parts << QStringLiteral("p.col3='%1'").arg(kosgu);
    return CString(QStringLiteral("(") + parts.join(QStringLiteral(" and ")) + QStringLiteral(")"));
}

namespace {

// The conditions of a list of accounts, " and (...)" or "".
QString ListConditions(const char* accounts)
{
    QStringList conditions;
    // A null list reads as empty, and empty pieces between commas are skipped.
    for (const QString& entry : QString::fromUtf8(accounts ? accounts : "").split(u',', Qt::SkipEmptyParts)) {
        CString condition = AccountCondition(CString(entry));
        if (!condition.IsEmpty())
            conditions << condition.ToQString();
    }
    // A list with no valid entries adds no restriction, so every account is listed.
    if (conditions.isEmpty())
        return QString();
    return QStringLiteral(" and (") + conditions.join(QStringLiteral(" or ")) + QStringLiteral(")");
}

} // namespace

CString AccountListQuery(int side, const char* accounts)
{
    // sch glues the four parts together, so source 1, '201', '04', '510' gives "120104510".
    CString sch = SqlConcat({"p.col0", "p.col1", "p.col2", "p.col3"});
    // The analytic name comes from the col0=0 row with the same col1 and col2 and col3 '000'. An
    // account without such a row gets a null name.
    QString sql = QStringLiteral("select %1 as sch,a.name as name,p.name as kosgu from spr_plan_sch p "
                                 "left join spr_plan_sch a on a.col0=0 and a.col1=p.col1 and a.col2=p.col2 "
                                 "and a.col3='000' where p.col0 between 1 and 4")
                      .arg(sch.ToQString());
    // Side 1 or 2 keeps rows of that tp or tp 3; any other side keeps all.
    if (side == 1 || side == 2)
        sql += QStringLiteral(" and (p.tp=%1 or p.tp=3)").arg(side);
    sql += ListConditions(accounts);
    sql += QStringLiteral(" order by ") + SqlNullsFirst("p.col1,p.col2,p.col3,p.col0").ToQString();
    return CString(sql);
}

CString AccountLevelsQuery(const char* accounts, int levels)
{
    // Every level's select shares this where clause, so the list conditions limit each level
    // alike.
    const QString where = QStringLiteral(" where p.col0 between 1 and 4") + ListConditions(accounts);
    // Each level's rows carry the sort keys of their place: a level's own
    // row sorts before the rows under it by its empty parts.
    QStringList parts;
    // Empty k2 and k3 make a synthetic row sort before the analytic and KOSGU rows under the same
    // k1. k0 last keeps the sources of one account together.
    if (levels & AccountLevelSynthetic)
        parts << QStringLiteral("select distinct %1 as sch,coalesce(s.name,'') as name,'' as kosgu,p.col1 as k1,"
                                "'' as k2,'' as k3,p.col0 as k0 from spr_plan_sch p left join spr_plan_sch s on "
                                "s.col0=0 and s.col1=p.col1 and s.col2='00' and s.col3='000'%2")
                     .arg(SqlConcat({"p.col0", "p.col1", "'00000'"}).ToQString(), where);
    // Rows with col2 '00' have no analytic account, so they add nothing at this level.
    if (levels & AccountLevelAnalytic)
        parts << QStringLiteral("select distinct %1 as sch,coalesce(a.name,'') as name,'' as kosgu,p.col1 as k1,"
                                "p.col2 as k2,'' as k3,p.col0 as k0 from spr_plan_sch p left join spr_plan_sch a on "
                                "a.col0=0 and a.col1=p.col1 and a.col2=p.col2 and a.col3='000'%2 and p.col2<>'00'")
                     .arg(SqlConcat({"p.col0", "p.col1", "p.col2", "'000'"}).ToQString(), where);
    // Unlike the other levels, there is no distinct here: each chart row with a KOSGU code is one
    // row.
    if (levels & AccountLevelKosgu)
        parts << QStringLiteral("select %1 as sch,coalesce(a.name,'') as name,p.name as kosgu,p.col1 as k1,"
                                "p.col2 as k2,p.col3 as k3,p.col0 as k0 from spr_plan_sch p left join spr_plan_sch a on "
                                "a.col0=0 and a.col1=p.col1 and a.col2=p.col2 and a.col3='000'%2 and p.col3<>'000'")
                     .arg(SqlConcat({"p.col0", "p.col1", "p.col2", "p.col3"}).ToQString(), where);
    // The outer select drops the k columns, so callers see only sch, name and kosgu.
    return CString(QStringLiteral("select sch,name,kosgu from (") + parts.join(QStringLiteral(" union all "))
                   + QStringLiteral(") q order by k1,k2,k3,k0"));
}

CString SingleAccount(const char* accounts)
{
    QString list = QString::fromUtf8(accounts ? accounts : "").trimmed();
    // Only a single entry of exactly 9 digits not starting with 0 matches. A list with a comma or
    // a short entry gives an empty key.
    static const QRegularExpression full(QStringLiteral("^[1-9][0-9]{8}$"));
    return full.match(list).hasMatch() ? CString(list) : CString();
}

// A side other than 1 or 2 adds no suffix. A blank other adds no correspondent account.
CString AccountChooserTitle(int side, const char* other)
{
    QString title = QStringLiteral("План счетов");
    if (side == 1)
        title += QStringLiteral(": дебет");
    else if (side == 2)
        title += QStringLiteral(": кредит");
    QString corr = QString::fromUtf8(other ? other : "").trimmed();
    if (!corr.isEmpty())
        title += QStringLiteral(" (корр. счет %1)").arg(corr);
    return CString(title);
}

} // namespace naddviews
