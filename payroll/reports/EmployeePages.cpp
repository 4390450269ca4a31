/*
 * Writes each chosen employee's text into one report page, directly or through a writer such as
 * StripPager, and then shows or prints it.
 */
#include "EmployeePages.h"

#include "CheckLists.h"
#include "gridbase.h"

namespace npaymar {

const char* const kPayrollPageBreak = "<P style=\"page-break-before: always\">";

BOOL ShowEmployeePages(const EmployeePageLook& look, const std::vector<long>& employees, int direct,
                       const EmployeeText& text, const EmployeeWriter& writer)
{
    PayrollPage page(direct ? look.directStyleSize : look.styleSize, look.headTitle);
    if (!page.Start())
        return FALSE;
    for (long tn : employees) {
        CString body, why;
        const bool whole = text(tn, body, why);
        const BOOL written = writer ? writer(page, body) : page.WritePiece(body);
        // A failed write returns FALSE with nothing shown; an incomplete text is written, marked
        // cut, and shown without later employees.
        if (!written || (look.breakAfterEach && !page.Write(kPayrollPageBreak)))
            return FALSE;
        if (!whole) {
            page.MarkCut(why);
            break;
        }
    }
    return page.Show(look.viewerTitle, direct && look.directPrints ? -2 : -1, look.landscape) != 0;
}

std::vector<long> TickedNumbers(const CCellwork& grid)
{
    std::vector<long> numbers;
    for (long row = 0; row < grid.GetNRows(); ++row) {
        if (!grid.GetBCheck(row))
            continue;
        const CString number = naddviews::WholeNumber(grid.GetCellValue(0, row));
        if (!number.IsEmpty())
            numbers.push_back(atol(number));
    }
    return numbers;
}

CString StripPager::Next(const CString& strip)
{
    CString written = strip;
    int rows = int(Length(strip, "<tr"));
    // A strip of four rows or fewer gets a spacer line, counted as one more row.
    if (rows <= 4) {
        written += "<br>";
        ++rows;
    }
    // With 50 rows a sheet and 40 used, a 12-row strip starts a new sheet and the count becomes
    // 12; a strip on an empty sheet never breaks.
    if (m_count > 0 && m_count + rows > m_rowsPerSheet) {
        written = kPayrollPageBreak + written;
        m_count = 0;
    }
    m_count += rows;
    return written;
}

} // namespace npaymar
