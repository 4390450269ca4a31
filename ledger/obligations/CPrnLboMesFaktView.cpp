/*
 * Print form for the monthly execution of limits. It is a CLboMonthForm whose page comes from
 * LimitsExecutionPage.
 */
#include "CPrnLboMesFaktView.h"

#include "res/resource.h"

namespace nledmark {

IMPLEMENT_DYNCREATE(CPrnLboMesFaktView, CLboMonthForm)

CPrnLboMesFaktView::CPrnLboMesFaktView() : CLboMonthForm(IDR_PRN_LBO_MES, "Исполнение ЛБО по месяцам", 1, 8) {}

LimitPage CPrnLboMesFaktView::Page(const LboMonthFilter& filter)
{
    return LimitsExecutionPage(filter);
}

} // namespace nledmark
