#include "CalculationSheet.h"

#include "ndbcore.h"

namespace npaymar {

namespace {

// An amount as every amount of the payroll's pages reads, with two decimals;
// a text that is no plain number is printed as it stands.
CString Money(const CString& text)
{
    const QString rounded = RoundDecimalText(text.ToQString().trimmed(), 2);
    return rounded.isEmpty() ? text : CString(rounded);
}

} // namespace

BOOL WriteEarningsHalf(PayrollPage& page, const CString& total, const std::vector<const char*>& heads,
                       const CCellwork& months, const CString& averageDaily)
{
    BOOL written = page.Write(FormatText("<tr><td colspan=5 align=right><b>Итого начислено:</b></td><td "
                                         "align=right>&nbsp;%s&nbsp;</td></tr></table><br><br>Дата расчета: %s</td>",
                                         HtmlText(Money(total)), DMGtoStr(COleDateTime::GetCurrentTime())));
    CString head = "<td width=50% align=right><table border=1 cellpadding=0 cellspacing=0><tr>";
    for (const char* text : heads)
        head += FormatText("<td align=center><b>%s</b></td>", HtmlText(text));
    written = written && page.Write(head + "</tr>");
    const long columns = long(heads.size());
    for (long row = 0; written && row < months.GetNRows(); ++row) {
        CString line = "<tr>";
        // Year, month and days as they stand; the earnings' columns are amounts.
        for (long col = 0; col < columns; ++col) {
            const CString cell = months.GetCellValue(col, row);
            line += FormatText(col <= 1 ? "<td>&nbsp;%s&nbsp;</td>" : "<td align=right>&nbsp;%s&nbsp;</td>",
                               HtmlText(col >= 3 ? Money(cell) : cell));
        }
        written = page.Write(line + "</tr>");
    }
    // The average stands under the earnings; the columns after them stay empty.
    CString average = FormatText("<tr><td colspan=3>Средне дн.фак.зар-к</td><td align=right>%s</td>",
                                 HtmlText(Money(averageDaily)));
    for (long col = 4; col < columns; ++col)
        average += "<td align=right>&nbsp;</td>";
    written = written && page.Write(average + "</tr></table>");
    return written && page.Write("</td></tr></table>");
}

} // namespace npaymar
