/*
 * Year sheet of the ticked months. BuildReport fixes the table name, and TickedMonths turns the
 * ticks into a condition over that table plus a list of month names. WriteYearSheet fills the
 * page, which is shown only when writing succeeded.
 */
#include "CPrnVseGodView.h"

#include "CheckLists.h"
#include "MonthLists.h"
#include "PayrollPage.h"
#include "TaxReports.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace npaymar {

IMPLEMENT_DYNCREATE(CPrnVseGodView, CSelectYearView)

CPrnVseGodView::CPrnVseGodView() : CSelectYearView(IDR_SELECT_YEAR) {}

CPrnVseGodView::~CPrnVseGodView() = default;

void CPrnVseGodView::TickedMonths(CString& condition, CString& names)
{
    condition.Empty();
    names.Empty();
    condition = TickedMonthsCondition(m_grid, m_table + ".ms=%s");
    // No condition means no month names are collected either.
    if (condition.IsEmpty())
        return;
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        const CString month = naddviews::WholeNumber(m_grid.GetCellValue(0, row));
        if (m_grid.GetBCheck(row) && !month.IsEmpty())
            names += (names.IsEmpty() ? "" : ",") + GetMonthName(atol(month));
    }
}

void CPrnVseGodView::BuildReport(int)
{
    CWaitCursor wait;
    // Set before TickedMonths, which uses it as the prefix of the month column.
    m_table = "paymar_NUz";
    CString months, names;
    TickedMonths(months, names);
    PayrollPage page(12, "Все за год");
    if (WriteYearSheet(page, g_lYear, months, names, g_lProjectType == 3))
        page.Show("Все за год");
    OnCancel();
}

} // namespace npaymar
