#include "CPrn03000400View.h"

#include "CheckLists.h"
#include "ContributionBands.h"
#include "appcore.h"
#include "res/resource.h"

namespace npaymar {

IMPLEMENT_DYNCREATE(CPrn03000400View, CSelectYearView)

CPrn03000400View::CPrn03000400View() : CSelectYearView(IDR_SELECT_YEAR) {}

CPrn03000400View::~CPrn03000400View() = default;

void CPrn03000400View::BuildReport(int direct)
{
    ShowBandPage(BandPage::Lines0300, g_lYear, GetMonthCondition(), naddviews::JoinCheckedNames(m_grid), direct);
    OnCancel();
}

} // namespace npaymar
