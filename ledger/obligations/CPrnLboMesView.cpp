/*
 * Print form for the planned monthly limits. It is a CLboMonthForm whose page comes from
 * PlannedLimitsPage.
 */
#include "CPrnLboMesView.h"

#include "res/resource.h"

namespace nledmark {

IMPLEMENT_DYNCREATE(CPrnLboMesView, CLboMonthForm)

CPrnLboMesView::CPrnLboMesView() : CLboMonthForm(IDR_PRN_LBO_MES, "Плановые ЛБО по месяцам", 1, 8) {}

LimitPage CPrnLboMesView::Page(const LboMonthFilter& filter)
{
    return PlannedLimitsPage(filter);
}

} // namespace nledmark
