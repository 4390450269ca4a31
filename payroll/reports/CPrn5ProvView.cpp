/*
 * Year-selection form that runs the posting script over paymar_NUz for the ticked months.
 */
#include "CPrn5ProvView.h"

#include "CheckLists.h"
#include "MonthLists.h"
#include "PostingScript.h"
#include "gridbase.h"
#include "res/resource.h"

namespace npaymar {

IMPLEMENT_DYNCREATE(CPrn5ProvView, CSelectYearView)

CPrn5ProvView::CPrn5ProvView() : CSelectYearView(IDR_SELECT_YEAR) {}

CPrn5ProvView::~CPrn5ProvView() = default;

void CPrn5ProvView::BuildReport(int)
{
    m_table = "paymar_NUz";
    CString condition, names;
    condition = TickedMonthsCondition(m_grid, m_table + ".ms=%s");
    // The month names are passed only when the ticked months give a condition.
    if (!condition.IsEmpty())
        names = naddviews::JoinCheckedNames(m_grid);
    // The form stays open when the script returns false.
    if (RunPostingScript(condition, names, -1, nullptr))
        OnCancel();
}

} // namespace npaymar
