/*
 * Income-tax summary on the department selection form. After the form's setup, each ticked
 * department row gets its own page from WriteTaxSummary, and that page is shown. The form closes
 * once the loop ends.
 */
#include "CPrnPodNalogView.h"

#include "CheckLists.h"
#include "EmployeePages.h"
#include "PayrollPage.h"
#include "TaxReports.h"
#include "appcore.h"
#include "ndbcore.h"

namespace npaymar {

IMPLEMENT_DYNCREATE(CPrnPodNalogView, CSelectPRDView)

CPrnPodNalogView::CPrnPodNalogView() = default;

CPrnPodNalogView::~CPrnPodNalogView() = default;

void CPrnPodNalogView::OnInitialUpdate()
{
    GetDocument()->m_strParam = "paymar_m";
    m_nMode = 1;
    CSelectPRDView::OnInitialUpdate();
    appcore::SetFormTitle(this, "Сводная по подоходному налогу");
}

void CPrnPodNalogView::BuildReport(int)
{
    // With nothing ticked the form stays open and the grid gets the focus.
    if (TickedNumbers(m_grid).empty()) {
        AfxMessageBox("Выберите подразделение", MB_OK);
        m_grid.SetFocus();
        return;
    }
    CWaitCursor wait;
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        const CString department = naddviews::WholeNumber(m_grid.GetCellValue(0, row));
        if (!m_grid.GetBCheck(row) || department.IsEmpty())
            continue;
        const CString name = m_grid.GetCellValue(1, row);
        PayrollPage page(10, "Расчетная ведомость");
        // A failed write, or a page that comes back cut, stops the remaining departments.
        if (!WriteTaxSummary(page, g_lYear, g_lMonth, atol(department), name))
            break;
        page.Show("Сводная по подоходному налогу: " + name);
        if (page.IsCut())
            break;
    }
    OnCancel();
}

} // namespace npaymar
