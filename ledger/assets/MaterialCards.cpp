/*
 * Builds the SQL texts for the inventory list of materials and for the accounting cards of
 * material values. It covers the chart accounts to list and the condition over the chosen ones,
 * and the query of card items posted to or from 105. MatCardItemsSql composes CardSideFilter and
 * MatAccountTextSql, once for each posting side. The server-specific parts take a SqlDialect.
 */
#include "MaterialCards.h"

#include "ndbcore.h"

namespace nledmark {

CString InventAccountText(const InventAccount& account)
{
    // With no analytic part only the synthetic code shows, e.g. "05". Otherwise it becomes "0 105
    // 34 000" for synthetic "105" and analytic "34".
    if (account.analytic.IsEmpty())
        return account.synthetic;
    return "0 " + account.synthetic + " " + account.analytic + " 000";
}

// Example: accounts 105/34 and 05 give " and ((col1='105' and col2='34') or col1='05')". The first
// term opens the group and later ones join with " or ".
CString InventAccountCondition(const std::vector<InventAccount>& accounts)
{
    CString condition;
    for (const InventAccount& account : accounts) {
        CString one;
        if (account.analytic.IsEmpty())
            one.Format("col1='%s'", (LPCTSTR)MakeSqlStr(account.synthetic));
        else
            one.Format("(col1='%s' and col2='%s')", (LPCTSTR)MakeSqlStr(account.synthetic),
                       (LPCTSTR)MakeSqlStr(account.analytic));
        condition += (condition.IsEmpty() ? " and (" : " or ") + one;
    }
    // The closing parenthesis is added only when a term opened the group, so no accounts give an
    // empty text.
    if (!condition.IsEmpty())
        condition += ")";
    return condition;
}

CString InventAccountsSql(long bookId, const char* leftOut)
{
    CString without;
    // A null or empty `leftOut` adds no exclusion.
    if (leftOut && *leftOut)
        without.Format(" and (col1<>'%s')", (LPCTSTR)MakeSqlStr(leftOut));
    CString sql;
    // bookId is matched against each of sb1, sb2 and sb3, so an account with the book in any
    // dimension is listed. Rows with a col3 other than '000' and rows with col2 '00' are dropped.
    sql.Format("select distinct zab,col1,col2,name from spr_plan_sch where col0=0 and (sb1=%ld or sb2=%ld or sb3=%ld) "
               "and (col3='000' or col3 is null) and (col2<>'00' or col2 is null)%s group by zab,col1,col2,name "
               "order by %s",
               bookId, bookId, bookId, (LPCTSTR)without, (LPCTSTR)SqlNullsFirst("zab,col1,col2"));
    return sql;
}

CString MatAccountTextSql(SqlDialect dialect)
{
    // The null parts are coalesced to empty, because a null operand makes the whole concatenation
    // null. sch1 is used as it stands.
    switch (dialect) {
    case SqlDialect::MySql:
        return "concat(coalesce(sch0,''),' ',sch1,' ',coalesce(sch2,''))";
    case SqlDialect::PostgreSql:
        return "coalesce(sch0,'')||' '||sch1||' '||coalesce(sch2,'')";
    case SqlDialect::SqlServer:
        // SqlServer falls through to the text after the switch, which also serves any other
        // dialect value.
        break;
    }
    return "isnull(convert(varchar(1),sch0),'')+' '+sch1+' '+isnull(sch2,'')";
}

// `side` prefixes the column names. For example "deb" with source 1, tn 17 and branch 3 gives "
// and deb0='1' and deb_sb2='17' and fil_id=3".
CString CardSideFilter(long branch, int source, long tn, const char* side)
{
    CString text, part;
    if (source != 0) {
        part.Format(" and %s0='%d'", side, source);
        text += part;
    }
    if (tn != 0) {
        part.Format(" and %s_sb2='%ld'", side, tn);
        text += part;
    }
    // Any negative branch, such as -2 for all, adds no branch condition. fil_id carries no side
    // prefix.
    if (branch >= 0) {
        part.Format(" and fil_id=%ld", branch);
        text += part;
    }
    return text;
}

CString MatCardItemsSql(const MatCardFilter& filter, SqlDialect dialect)
{
    // The same converted end date bounds both halves of the union.
    const CString end = ChangeDateUS0(filter.periodEnd, 0);
    CString sql;
    // The union of the debit and credit halves drops the duplicate rows of an item posted on both
    // sides. The join casts the item id to text outside MySQL so that it compares with the text
    // column sb.
    sql.Format("select distinct sb,spr_stovan_mat.name as imat,spr_ei.name as iei,%s as sch from ("
               "select distinct deb_sb1 as sb,deb0 as sch0,deb1 as sch1,deb2 as sch2 from ledmark_provodki "
               "where d<=%s and deb1='105'%s "
               "union "
               "select distinct kred_sb1 as sb,kred0 as sch0,kred1 as sch1,kred2 as sch2 from ledmark_provodki "
               "where d<=%s and kred1='105'%s"
               ") q left join spr_stovan_mat on %s=sb left join spr_ei on spr_ei.id=spr_stovan_mat.ei "
               "order by %s",
               (LPCTSTR)MatAccountTextSql(dialect), (LPCTSTR)end,
               (LPCTSTR)CardSideFilter(filter.branch, filter.source, filter.tn, "deb"), (LPCTSTR)end,
               (LPCTSTR)CardSideFilter(filter.branch, filter.source, filter.tn, "kred"),
               dialect == SqlDialect::MySql ? "spr_stovan_mat.id" : "cast(spr_stovan_mat.id as varchar(30))",
               (LPCTSTR)SqlNullsFirst("spr_stovan_mat.name,sb,sch"));
    return sql;
}

// No items give an empty text. Item "12" on account "1 105 36" gives "12:1 105 36 000".
CString MatCardItemList(const std::vector<MatCardItem>& items)
{
    CString list;
    for (const MatCardItem& item : items)
        list += (list.IsEmpty() ? "" : ",") + item.id + ":" + item.account + " 000";
    return list;
}

} // namespace nledmark
