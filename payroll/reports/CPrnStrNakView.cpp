/*
 * Runs the insurance-and-accumulative-parts band page over the ticked months of the working year,
 * titled with their joined names, then closes the form.
 */
#include "CPrnStrNakView.h"

#include "CheckLists.h"
#include "ContributionBands.h"
#include "appcore.h"
#include "res/resource.h"

namespace npaymar {

IMPLEMENT_DYNCREATE(CPrnStrNakView, CSelectYearView)

CPrnStrNakView::CPrnStrNakView() : CSelectYearView(IDR_SELECT_YEAR) {}

CPrnStrNakView::~CPrnStrNakView() = default;

void CPrnStrNakView::BuildReport(int direct)
{
    ShowBandPage(BandPage::InsuranceParts, g_lYear, GetMonthCondition(), naddviews::JoinCheckedNames(m_grid), direct);
    OnCancel();
}

} // namespace npaymar
