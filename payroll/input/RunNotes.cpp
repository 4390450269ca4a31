/*
 * Reads the month's run remarks and writes them as an HTML table into a PayrollPage. ShowRunNotes
 * starts a page, has WriteRunNotes fill it, marks it cut when the read failed and shows it. All
 * rows are gathered before anything is written, so the heading appears only when there is at least
 * one remark.
 */
#include "RunNotes.h"

#include "PayrollPage.h"
#include "gridbase.h"
#include "ndbcore.h"

#include <vector>

namespace npaymar {

CString RunNotesSql(long year, long month)
{
    return FormatText("select paymar_rn_prim.tn,paymar_rn_prim.npp,%s as fio,spr_paymar_dol.name as idol,"
                      "paymar_rn_prim.prim from paymar_rn_prim left join tn on tn.tn=paymar_rn_prim.tn "
                      "left join paymar_bux on paymar_bux.tn=paymar_rn_prim.tn and paymar_bux.npp=paymar_rn_prim.npp "
                      "left join spr_paymar_dol on spr_paymar_dol.id=paymar_bux.dol "
                      "where paymar_rn_prim.g=%ld and paymar_rn_prim.ms=%ld order by paymar_rn_prim.tn,paymar_rn_prim.npp",
                      GL_SqlFio(), year, month);
}

int WriteRunNotes(PayrollPage& page, long year, long month, bool& complete)
{
    complete = true;
    std::vector<CString> rows;
    // Every field passes through HtmlText, so a remark containing "<" or "&" prints as text
    // instead of markup.
    const long read = ForEachRow(RunNotesSql(year, month), [&rows](_RecordsetPtr& row) {
        auto field = [&row](const char* name) { return HtmlText(SafeArayToString(row->GetCollect(name))); };
        rows.push_back(FormatText("<tr><td align=right>&nbsp;%s.%s&nbsp;</td><td>&nbsp;%s&nbsp;</td>"
                                  "<td>&nbsp;%s&nbsp;</td><td>&nbsp;%s&nbsp;</td></tr>",
                                  field("tn"), field("npp"), field("fio"), field("idol"), field("prim")));
    });
    // Rows read before a failed read are still written; only `complete` records the loss.
    if (read < 0)
        complete = false;
    // With no rows, the page gets no heading and 0 is returned, even after a failed read.
    if (rows.empty())
        return 0;
    if (!page.Write(FormatText("<table width=740><tr><td align=center><b><font size=4>Замечания расчета</font><br>"
                               "за %s %ldг.</b></td></tr></table><br>"
                               "<table width=740 border=1 cellpadding=0 cellspacing=0><tr><th>Таб.№</th>"
                               "<th>Ф.И.О.</th><th>Должность</th><th>Замечание</th></tr>",
                               HtmlText(GetMonthName(month)), year)))
        return -1;
    for (const CString& row : rows)
        if (!page.Write(row))
            return -1;
    if (!page.Write("</table>"))
        return -1;
    return int(rows.size());
}

void ShowRunNotes(long year, long month)
{
    CWaitCursor wait;
    PayrollPage page(10, "Замечания расчета");
    if (!page.Start())
        return;
    bool complete = true;
    const int written = WriteRunNotes(page, year, month, complete);
    // A page with no remarks is never shown; its destructor closes the file.
    if (written <= 0)
        return;  // nothing to say, or a failed write: the page stays unshown
    // MarkCut writes the notice after the table, at the page's end, before Show closes the body.
    if (!complete)
        page.MarkCut();
    page.Show("Замечания расчета");
}

} // namespace npaymar
