#include "PostedParts.h"

#include <gridbase.h>
#include <ndbcore.h>

#include <utility>
#include <vector>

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

// The same rows on PostgreSQL, which has no skip scan: its group by reads
// every index entry of the account, and for a few tens of thousands of them
// it starts parallel workers (the cash account of a year of 200,000 postings:
// 220-380 ms on the server at load 13-18, where the walk below takes 1-2 ms).
// The walk goes from one combination to the next in the side's index
// (synthetic, analytic, source, KOSGU, ...): each step asks the index for the
// first entry after the last combination, an absent part (null) coming after
// every value, as the index keeps it. A part given by the caller is fixed in
// every probe and not walked.
CString SideWalk(const char* side, const char* label, const CString& synthetic, const CString& analytic,
                 const CString& source, const CString& kosgu)
{
    CString base = FormatText("%s1='%s'", side, (LPCTSTR)MakeSqlStr(synthetic));
    struct Walked {
        const char* column;
        const char* kept;
    };
    std::vector<Walked> walked;  // in the index's order
    const std::pair<const char*, const CString*> parts[3] = {{"2", &analytic}, {"0", &source}, {"3", &kosgu}};
    const char* const kept[3] = {"k2", "k0", "k3"};
    for (int i = 0; i < 3; ++i) {
        if (parts[i].second->IsEmpty())
            walked.push_back({parts[i].first, kept[i]});
        else
            base += FormatText(" and %s%s='%s'", side, parts[i].first, (LPCTSTR)MakeSqlStr(*parts[i].second));
    }
    const CString columns = FormatText("%s2 as k2,%s0 as k0,%s3 as k3", side, side, side);
    const CString order = FormatText("%s2,%s0,%s3", side, side, side);
    // The next combination after w's: the last walked part moved on (to a
    // greater value, else to null), else the one before it, and so on; the
    // parts before the moved one stay as w has them, null or not. Each probe
    // is gated by what w holds, so a step runs only the probes that apply.
    CString probes;
    int rank = 0;
    for (int moved = int(walked.size()) - 1; moved >= 0; --moved) {
        for (int to = 0; to < 2; ++to) {  // 0: a greater value, 1: null
            for (unsigned nulls = 0; nulls < (1u << moved); ++nulls) {
                CString where = base;
                for (int j = 0; j < moved; ++j) {
                    const bool isNull = (nulls >> j) & 1u;
                    where += isNull ? FormatText(" and w.%s is null and %s%s is null", walked[j].kept, side,
                                                 walked[j].column)
                                    : FormatText(" and w.%s is not null and %s%s=w.%s", walked[j].kept, side,
                                                 walked[j].column, walked[j].kept);
                }
                where += FormatText(" and w.%s is not null and %s%s", walked[moved].kept, side, walked[moved].column);
                where += to == 0 ? FormatText(">w.%s", walked[moved].kept) : CString(" is null");
                probes += FormatText("%s(select %d as r,%s from ledmark_provodki where %s order by %s limit 1)",
                                     probes.IsEmpty() ? "" : " union all ", ++rank, (LPCTSTR)columns,
                                     (LPCTSTR)where, (LPCTSTR)order);
            }
        }
    }
    const CString first =
        FormatText("(select %s from ledmark_provodki where %s order by %s limit 1)", (LPCTSTR)columns, (LPCTSTR)base,
                   (LPCTSTR)order);
    if (probes.IsEmpty())  // every part given: the combination itself, if posted
        return FormatText("select %s,k2,k0,k3 from %s w", label, (LPCTSTR)first);
    return FormatText("select %s,k2,k0,k3 from (with recursive w(k2,k0,k3) as (%s union all select n.k2,n.k0,n.k3 "
                      "from w cross join lateral (select k2,k0,k3 from (%s) p order by r limit 1) n) "
                      "select k2,k0,k3 from w) walked",
                      label, (LPCTSTR)first, (LPCTSTR)probes);
}

CString Part(const char* side, const char* column, const CString& value, bool null)
{
    return null ? FormatText("%s%s is null", side, column)
                : FormatText("%s%s='%s'", side, column, (LPCTSTR)MakeSqlStr(value));
}

} // namespace

CString PostedPartsSql(const CString& synthetic, const CString& analytic, const CString& source, const CString& kosgu)
{
    if (CurrentDialect() == SqlDialect::PostgreSql)
        return SideWalk("deb", "'deb' as side", synthetic, analytic, source, kosgu) + " union all " +
               SideWalk("kred", "'kred'", synthetic, analytic, source, kosgu);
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
