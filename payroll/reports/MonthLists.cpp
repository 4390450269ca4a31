/*
 * Shared helpers of the report forms' month lists: filling a list with a table's months of the
 * working year, naming the rows, building conditions over the ticked rows, and running a fill that
 * survives an exception.
 */
#include "MonthLists.h"

#include "CheckLists.h"
#include "appcore.h"
#include "ndbcore.h"

#include <set>

namespace npaymar {

void FillMonthList(CCellwork& grid, const char* table)
{
    // The table name is pasted into the SQL text as given.
    naddviews::FillList(grid,
                        FormatText("select distinct ms from %s where g=%d group by ms order by ms", table, g_lYear),
                        {"ms"});
}

void NameMonthRow(CCellwork& grid, short col, short row, const CString& text)
{
    if (col == 0)
        grid.SetCellValue(1, row, GetMonthName(atol(text)));
}

CString MonthCondition(const CCellwork& grid)
{
    return naddviews::ListClause(grid, "paymar_NUz.ms=%s");
}

CString TickedMonthsCondition(const CCellwork& grid, const char* item)
{
    std::set<long> ticked;
    for (long row = 0; row < grid.GetNRows(); ++row) {
        const CString month = naddviews::WholeNumber(grid.GetCellValue(0, row));
        if (grid.GetBCheck(row) && !month.IsEmpty())
            ticked.insert(atol(month));
    }
    // Twelve distinct months whose least is 1 and greatest 12 can only be 1 to 12; the set drops a
    // month that appears in two ticked rows.
    const bool wholeYear = ticked.size() == 12 && *ticked.begin() == 1 && *ticked.rbegin() == 12;
    return wholeYear ? CString() : naddviews::ListClause(grid, item);
}

void RunFill(CCellwork& grid, const char* where, const std::function<void()>& fill)
{
    try {
        fill();
    } catch (...) {
        AfxReportCurrentException(where);
    }
    // Runs after a caught exception too, so the rows filled so far get a current cell and are
    // repainted.
    if (grid.GetNRows() > 0)
        grid.SetCurCell(0, 0);
    if (grid.GetSafeHwnd())
        grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

} // namespace npaymar
