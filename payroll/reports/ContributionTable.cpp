/*
 * Builds the HTML table of contribution kinds grouped by target purpose. It reads the purposes
 * first, then each purpose's kinds and percentages, then each kind's base and amount through
 * ReadKind, and appends only the rows it prints. A single flag, whole, is shared by every read.
 * Once a read fails, no further purpose is read and the incomplete mark replaces the grand total.
 */
#include "ContributionTable.h"

#include "PayrollPage.h"
#include "gridbase.h"
#include "ndbcore.h"

#include <algorithm>
#include <iterator>

namespace npaymar {

namespace {

// Kinds whose base is column s2 and amount s1; the next list is the reverse. A code in neither
// list is computed in ReadKind from paymar_NUz.
const long kBaseS2[] = {1, 3, 5, 7, 122, 126, 127, 128};
const long kBaseS1[] = {16, 17, 123, 124};

template <size_t N>
bool Among(const long (&codes)[N], long id)
{
    return std::find(std::begin(codes), std::end(codes), id) != std::end(codes);
}

// A null condition becomes empty text, so the query gets no extra clause; dropping the table
// prefix lets the same condition filter paymar_per.
CString Stripped(const char* condition)
{
    CString text = condition ? condition : "";
    text.Replace("paymar_NUz.", "");
    return text;
}

// One row of the table: base is kept as text, either as read or formatted from the net, and amount
// is the figure added into the totals; percent is spr_paymar_otchis.pr, with null read as 0.
struct Kind {
    long id = 0;
    CString name;
    CString base;
    double percent = 0;
    double amount = 0;
};

// The kind's base text and amount; false when a read failed.
bool ReadKind(long year, const CString& months, const CString& sheets, Kind& kind)
{
    const long id = kind.id;
    bool ok = true;
    if (Among(kBaseS2, id) || Among(kBaseS1, id)) {
        const bool s2Base = Among(kBaseS2, id);
        // The stored amount is read first; if that read fails, the base is never read and the
        // caller drops the kind.
        const char* amount = s2Base ? "s1" : "s2";
        const char* base = s2Base ? "s2" : "s1";
        kind.amount = atof(ExecuteString(FormatText("select sum(%s) as str from paymar_per where g=%ld %s %s and npp=%ld",
                                                    amount, year, months, sheets, id),
                                         ok));
        if (!ok)
            return false;
        kind.base = ExecuteString(
            FormatText("select sum(%s) as str from paymar_per where g=%ld %s %s and npp=%ld", base, year, months, sheets, id),
            ok);
        return ok;
    }
    // Accruals less deductions of the kind's pay codes; "union all", so equal
    // sums of both are not taken for one.
    const CString sql = FormatText(
        "select sum(s) as str from ( select sum(s) as s from paymar_NUz left join spr_paymar_otchis1 on "
        "paymar_NUz.kou=spr_paymar_otchis1.kou where g=%ld %s %s and spr_paymar_otchis1.id=%ld and "
        "spr_paymar_otchis1.kou<=200 union all select -sum(s) as s from paymar_NUz left join spr_paymar_otchis1 on "
        "paymar_NUz.kou=spr_paymar_otchis1.kou where g=%ld %s %s and spr_paymar_otchis1.id=%ld and "
        "spr_paymar_otchis1.kou>200 ) query",
        year, months, sheets, id, year, months, sheets, id);
    const double net = atof(ExecuteString(sql, ok));
    // Worked example: a net of 12345.67 at 2.9 % gives 358.02443, which is printed and summed as
    // 358.02. At exactly 100 % the net is taken unrounded. A net of 0 or below gives amount 0,
    // which keeps the kind out of the table.
    kind.base = ftoa(net);
    // A loss is charged nothing.
    if (net <= 0)
        kind.amount = 0;
    else if (kind.percent == 100)
        kind.amount = net;
    else
        kind.amount = atof(FormatNumber(kind.percent * net / 100.0, "", 2));
    // ok still carries the net query's result, so a failed read returns false even though base and
    // amount were set.
    return ok;
}

// The rules' widths in pixels, the only unit the page's reader takes for a
// border (one in points reads as none and is drawn 3 px wide): the heavy rule
// under the heads and around the total, the thin one between the purposes.
const char* const kRule2Top = "border-top:2px solid black";
const char* const kRule1Top = "border-top:1px solid black";

} // namespace

CString ContributionTable(long year, const char* monthCond, const char* sheetCond)
{
    const CString months = Stripped(monthCond);
    const CString sheets = Stripped(sheetCond);
    // The heads' heavy bottom rule meets the heavy top rule of each purpose's first row.
    CString html = "<table width=100% border=1 cellspacing=0 cellpadding=2 style=\"border-collapse:collapse\"><tr>";
    for (const char* head : {"Целевое назначение", "Вид отчисления", "Из суммы", "Процент", "Сумма"})
        html += FormatText("<th style=\"border-bottom:2px solid black\">%s</th>", head);
    html += "</tr>";

    struct Purpose {
        long code;
        CString name;
    };
    std::vector<Purpose> purposes;
    // A negative result from ForEachRow counts as a failed read; in that case the loop below adds
    // nothing but the heads and the incomplete mark.
    bool whole = ForEachRow("select distinct spr_paymar_otchis.kcn,spr_paymar_kcn.name from spr_paymar_otchis "
                            "left join spr_paymar_kcn on spr_paymar_kcn.id=spr_paymar_otchis.kcn group by "
                            "spr_paymar_otchis.kcn,spr_paymar_kcn.name order by spr_paymar_otchis.kcn",
                            [&](_RecordsetPtr& row) {
                                const _variant_t kcn = row->GetCollect("kcn");
                                purposes.push_back({kcn.vt == VT_NULL ? -1 : long(kcn),
                                                    SafeArayToString(row->GetCollect("name"))});
                            }) >= 0;
    double total = 0;
    for (const Purpose& purpose : purposes) {
        // After a failed read, later purposes are skipped, and the rows already appended stay in
        // place.
        if (!whole)
            break;
        std::vector<Kind> kinds, printed;
        whole = ForEachRow(FormatText("select distinct * from spr_paymar_otchis where kcn=%ld order by id", purpose.code),
                           [&](_RecordsetPtr& row) {
                               Kind kind;
                               kind.id = long(row->GetCollect("id"));
                               kind.name = SafeArayToString(row->GetCollect("name"));
                               const _variant_t pr = row->GetCollect("pr");
                               kind.percent = pr.vt == VT_NULL ? 0 : double(pr);
                               kinds.push_back(kind);
                           }) >= 0;
        for (size_t i = 0; whole && i < kinds.size(); ++i) {
            whole = ReadKind(year, months, sheets, kinds[i]);
            if (whole && kinds[i].amount != 0)
                printed.push_back(kinds[i]);
        }
        // A purpose read in part is left out whole.
        if (!whole || printed.empty())
            continue;
        double sum = 0;
        for (size_t i = 0; i < printed.size(); ++i) {
            const Kind& kind = printed[i];
            // The first row of a purpose takes the heavy rule and the others the thin one. The
            // purpose cell spans every printed row, so the count must be known before writing,
            // hence the separate printed list.
            const char* rule = i == 0 ? kRule2Top : kRule1Top;
            html += "<tr>";
            if (i == 0)
                html += FormatText("<td rowspan=%d valign=top style=\"%s;border-bottom:1px solid black\">%s</td>",
                                   int(printed.size()), kRule2Top, (LPCTSTR)HtmlText(purpose.name));
            html += FormatText("<td style=\"%s\">%s</td><td align=right style=\"%s\">%s</td>"
                               "<td align=right style=\"%s\">%s</td><td align=right style=\"%s\">%s</td></tr>",
                               rule, (LPCTSTR)HtmlText(kind.name), rule, (LPCTSTR)HtmlText(kind.base), rule,
                               (LPCTSTR)ftoa(kind.percent), rule, (LPCTSTR)ftoa(kind.amount));
            // Kept at whole kopecks, so the totals print as the amounts add up.
            sum = RoundKopecks(sum + kind.amount);
        }
        // Only printed purposes add to the total; a purpose with one kind counts too, but it gets
        // no subtotal row.
        total = RoundKopecks(total + sum);
        if (printed.size() > 1)
            html += FormatText("<tr><td colspan=4 align=center>итого</td><td align=right>%s</td></tr>",
                               (LPCTSTR)ftoa(sum));
    }
    // The grand total prints only when every read succeeded, because otherwise the amounts above
    // are partial.
    if (whole)
        html += FormatText("<tr><td colspan=4 style=\"border-top:2px solid black;border-bottom:2px solid black\">"
                           "<b>Всего перечислить</b></td><td align=right style=\"border-top:2px solid black;"
                           "border-bottom:2px solid black\"><b>%s</b></td></tr>",
                           (LPCTSTR)ftoa(total));
    else
        html += "<tr><td colspan=5>" + IncompleteMark() + "</td></tr>";
    return html + "</table></body></html>";
}

} // namespace npaymar
