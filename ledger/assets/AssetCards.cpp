/*
 * Builds the SQL texts and the report call behind the fixed-asset cards and listings. These cover
 * the items posted on account part 101 up to the period end, the accounts of one book in the
 * chart, and the eight-argument prn call. OsBound checks a typed numeric bound.
 */
#include "AssetCards.h"

#include "gridbase.h"
#include "ndbcore.h"

namespace nledmark {

CString OsCardItemsSql(const OsCardFilter& filter, SqlDialect dialect)
{
    const CString end = ChangeDateUS0(filter.periodEnd, 0);
    CString sql;
    // Debit and credit postings are read alike and united, so an item only ever credited to 101
    // still appears. deb_sb1 and kred_sb1 both become sb, which is matched to spr_osn_sr.id;
    // outside MySQL the id is cast so the two compare as text.
    sql.Format("select distinct code,sb,spr_osn_sr.name as imat,%s as sch from ("
               "select distinct deb_sb1 as sb,deb0 as sch0,deb1 as sch1,deb2 as sch2 from ledmark_provodki "
               "where d<=%s and deb1='101'%s "
               "union "
               "select distinct kred_sb1 as sb,kred0 as sch0,kred1 as sch1,kred2 as sch2 from ledmark_provodki "
               "where d<=%s and kred1='101'%s"
               ") q left join spr_osn_sr on %s=sb order by %s",
               (LPCTSTR)MatAccountTextSql(dialect), (LPCTSTR)end,
               (LPCTSTR)CardSideFilter(filter.branch, filter.source, filter.tn, "deb"), (LPCTSTR)end,
               (LPCTSTR)CardSideFilter(filter.branch, filter.source, filter.tn, "kred"),
               dialect == SqlDialect::MySql ? "spr_osn_sr.id" : "cast(spr_osn_sr.id as varchar(30))",
               // Two assets of one name go by their inventory numbers, on either server.
               (LPCTSTR)SqlNullsFirst("spr_osn_sr.name,code,sb"));
    return sql;
}

// The KOSGU column is a text: the whole account is the row of code "000".
CString OsAccountsSql(long bookId)
{
    CString sql;
    // Each %ld takes its own argument, hence bookId three times: the book may sit in any of sb1 to
    // sb3.
    sql.Format("select distinct zab,col1,col2,name from spr_plan_sch where col0=0 and (sb1=%ld or sb2=%ld or "
               "sb3=%ld) and (col3='000' or col3 is null) and (col2<>'00' or col2 is null) and (col1<>'104') "
               "group by zab,col1,col2,name order by %s",
               bookId, bookId, bookId, (LPCTSTR)SqlNullsFirst("zab,col1,col2"));
    return sql;
}

CString OsOpisCall(const OsOpisArgs& args)
{
    // -2 (all branches) goes to the script as an empty parameter, and any other branch as its
    // number.
    const CString branch = args.branch == -2 ? CString() : FormatText("%ld", args.branch);
    CString call;
    call.Format("prn(\"%s\",\"%s\",\"%s\",\"%d\",\"%s\",\"%s\",\"%s\",\"%s\")", (LPCTSTR)MakeParam(args.periodEnd),
                (LPCTSTR)MakeParam(args.tn), (LPCTSTR)MakeParam(args.prd), args.source, (LPCTSTR)MakeParam(branch),
                (LPCTSTR)MakeParam(args.accounts), (LPCTSTR)MakeParam(args.from), (LPCTSTR)MakeParam(args.to));
    return call;
}

bool OsBound(const CString& typed, CString& bound)
{
    const CString text = CString(typed).Trim();
    // bound is emptied first. A blank entry returns true with no bound, and text that is not a
    // number returns false, also with no bound.
    bound.Empty();
    if (text.IsEmpty())
        return true;
    QString number;
    if (!NormalizeNumberText(text.ToQString(), number))
        return false;
    bound = CString(number);
    return true;
}

} // namespace nledmark
