/*
 * Builds one employee's settlement sheet for a month as an HTML table. GetLapsha first reads the
 * month's result rows grouped by code and splits them by code into accruals and deductions,
 * summing each side as it goes. It then reads the employee's name, position and department.
 * Finally it lays the two lists side by side, padding the shorter one with empty cells, and ends
 * with the totals and the net. Every database text passes through Text, which HTML-escapes it, and
 * the three-argument overload forwards to the four-argument one and discards `ok`.
 */
#include "SettlementSheet.h"

#include "ndbcore.h"

#include <algorithm>
#include <vector>

namespace {

struct SheetLine {
    QString code;
    QString name;
    double sum = 0;
};

QString Text(const _variant_t& value)
{
    return QString(value.text()).toHtmlEscaped();
}

QString Amount(double sum)
{
    return ftoa2(sum).ToQString();
}

// One half of a body row: the line's code, name and amount, or empty cells.
QString Half(const std::vector<SheetLine>& lines, size_t row)
{
    // A row past the end of this list still gives three cells, so every body row has six cells
    // when one side is shorter than the other.
    if (row >= lines.size())
        return QStringLiteral("<td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td>");
    const SheetLine& line = lines[row];
    return QStringLiteral("<td align=center>%1</td><td>%2</td><td align=right nowrap>%3</td>")
        .arg(line.code, line.name, Amount(line.sum));
}

} // namespace

CString GetLapsha(long tn, long year, long month)
{
    bool ok = true;
    return GetLapsha(tn, year, month, ok);
}

CString GetLapsha(long tn, long year, long month, bool& ok)
{
    ok = true;
    std::vector<SheetLine> accruals, deductions;
    double accrued = 0, deducted = 0;
    const long read = ForEachRow(
        FormatText("select n.kou,max(v.name) as ikou,sum(n.s) as s from paymar_nuz n left join spr_vou v on v.id=n.kou "
                   "where n.tn=%ld and n.g=%ld and n.ms=%ld group by n.kou order by n.kou",
                   tn, year, month),
        [&](_RecordsetPtr& row) {
            // The query groups by code, so each code arrives once with its summed amount: in the
            // tests, code 91 with rows 1000.50 and 200 arrives as 1200.50.
            SheetLine line{Text(row->GetCollect("kou")), Text(row->GetCollect("ikou")),
                           RoundKopecks(double(row->GetCollect("s")))};
            // The code is compared as a number, not as text. For example, 92 counts as an accrual
            // and 291 as a deduction, and a code that is not a number reads as 0 and so counts as
            // an accrual.
            if (line.code.toLong() <= 200) {
                accrued += line.sum;
                accruals.push_back(std::move(line));
            } else {
                deducted += line.sum;
                deductions.push_back(std::move(line));
            }
        });
    // A negative count is taken as a failed read. Zero or negative then returns an empty text
    // before the name is looked up, so a month without results gives "" with `ok` still true.
    if (read < 0)
        ok = false;
    if (read <= 0)
        return CString();

    QString who, position, department;
    const long people = ForEachRow(
        FormatText("select %s as fio,spr_paymar_dol.name as idol,spr_prd.name as iprd from tn "
                   "left join paymar_bux on paymar_bux.tn=tn.tn and paymar_bux.osn=1 "
                   "left join spr_paymar_dol on spr_paymar_dol.id=paymar_bux.dol "
                   "left join spr_prd on spr_prd.id=%s where tn.tn=%ld",
                   SqlFullName(), SqlIfNull("paymar_bux.prd", "tn.prd"), tn),
        [&](_RecordsetPtr& row) {
            // An employee with two main rows is named once, by the first.
            if (!who.isEmpty())
                return;
            who = Text(row->GetCollect("fio"));
            position = Text(row->GetCollect("idol"));
            department = Text(row->GetCollect("iprd"));
        });
    // A failed name read only clears `ok`: the sheet is still built from the amounts, with the
    // name, position and department left empty.
    if (people < 0)
        ok = false;

    QString html = QStringLiteral(
        "<table width=100% border=1 cellspacing=0 cellpadding=2 style=\"border-collapse:collapse\">");
    QString head = QStringLiteral("<b>Таб.№ %1 %2</b>").arg(QString::number(tn), who);
    if (!position.isEmpty())
        head += QStringLiteral(", ") + position;
    if (!department.isEmpty())
        head += QStringLiteral(", ") + department;
    head += QStringLiteral(" &mdash; %1 %2 г.").arg(GetMonthName(month).ToQString(), QString::number(year));
    html += QStringLiteral("<tr><td colspan=6>%1</td></tr>").arg(head);
    html += QStringLiteral("<tr><th>Код</th><th>Начислено</th><th>Сумма</th>"
                           "<th>Код</th><th>Удержано</th><th>Сумма</th></tr>");
    // The row count is that of the longer list, so with two accruals and one deduction there are
    // two body rows, and the second row's right half is empty cells.
    const size_t rows = std::max(accruals.size(), deductions.size());
    for (size_t row = 0; row < rows; ++row)
        html += QStringLiteral("<tr>") + Half(accruals, row) + Half(deductions, row) + QStringLiteral("</tr>");
    html += QStringLiteral("<tr><td colspan=2><b>Итого начислено</b></td><td align=right nowrap><b>%1</b></td>"
                           "<td colspan=2><b>Итого удержано</b></td><td align=right nowrap><b>%2</b></td></tr>")
                .arg(Amount(accrued), Amount(deducted));
    // The net may be negative: accrued 1200.75 less deducted 1500.00 gives -299.25.
    html += QStringLiteral("<tr><td colspan=5><b>К выдаче</b></td><td align=right nowrap><b>%1</b></td></tr>")
                .arg(Amount(RoundKopecks(accrued - deducted)));
    html += QStringLiteral("</table>");
    return CString(html);
}
