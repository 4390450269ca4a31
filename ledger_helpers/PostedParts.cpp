#include "PostedParts.h"

#include <gridbase.h>
#include <ndbcore.h>

namespace {

CString SideSelect(const char* side, const char* label, const CString& synthetic, const CString& analytic,
                   const CString& source, const CString& kosgu)
{
    CString where = FormatText("%s1='%s'", side, (LPCTSTR)MakeSqlStr(synthetic));
    if (!analytic.IsEmpty())
        where += FormatText(" and %s2='%s'", side, (LPCTSTR)MakeSqlStr(analytic));
    if (!source.IsEmpty())
        where += FormatText(" and %s0='%s'", side, (LPCTSTR)MakeSqlStr(source));
    if (!kosgu.IsEmpty())
        where += FormatText(" and %s3='%s'", side, (LPCTSTR)MakeSqlStr(kosgu));
    return FormatText("select %s,%s2 as k2,%s0 as k0,%s3 as k3 from ledmark_provodki where %s group by "
                      "%s1,%s2,%s0,%s3",
                      label, side, side, side, (LPCTSTR)where, side, side, side, side);
}

CString Part(const char* side, const char* column, const CString& value, bool null)
{
    return null ? FormatText("%s%s is null", side, column)
                : FormatText("%s%s='%s'", side, column, (LPCTSTR)MakeSqlStr(value));
}

} // namespace

CString PostedPartsSql(const CString& synthetic, const CString& analytic, const CString& source, const CString& kosgu)
{
    return SideSelect("deb", "'deb' as side", synthetic, analytic, source, kosgu) + " union all " +
           SideSelect("kred", "'kred'", synthetic, analytic, source, kosgu);
}

void AddPostedParts(PostedAccountParts& parts, const std::vector<_variant_t>& row)
{
    if (row.size() < 4)
        return;
    PostedParts p;
    p.analyticNull = row[1].isNull();
    p.sourceNull = row[2].isNull();
    p.kosguNull = row[3].isNull();
    p.analytic = p.analyticNull ? CString() : SafeArayToString(row[1]);
    p.source = p.sourceNull ? CString() : SafeArayToString(row[2]);
    p.kosgu = p.kosguNull ? CString() : SafeArayToString(row[3]);
    (SafeArayToString(row[0]) == "deb" ? parts.debit : parts.credit).push_back(p);
}

CString PostedPartsCondition(const char* side, const std::vector<PostedParts>& parts)
{
    CString terms;
    for (const PostedParts& p : parts)
        terms += FormatText("%s(%s and %s and %s)", terms.IsEmpty() ? "" : " or ",
                            (LPCTSTR)Part(side, "2", p.analytic, p.analyticNull),
                            (LPCTSTR)Part(side, "0", p.source, p.sourceNull),
                            (LPCTSTR)Part(side, "3", p.kosgu, p.kosguNull));
    return terms.IsEmpty() ? CString("1=0") : "(" + terms + ")";
}
