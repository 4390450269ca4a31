// CPrnVseGodView ("PrnVseGodView", template 406 on the months' selection
// form, dialog 405): "Все за год", the taxable income, the sick pay and the
// income tax of the ticked months of the working year per employee, with the
// totals. The deductions linked to a tax kind lower the income only in
// projects of type 3. The form closes after the run.
#pragma once
#include "CSelectYearView.h"

namespace npaymar {

class __attribute__((visibility("default"))) CPrnVseGodView : public CSelectYearView {
    DECLARE_DYNCREATE(CPrnVseGodView)
public:
    CPrnVseGodView();
    ~CPrnVseGodView() override;
    void BuildReport(int direct) override;

    // The condition over the ticked months and their names joined by ","
    // ("Январь,Март"); both empty when every month is ticked.
    void TickedMonths(CString& condition, CString& names);
};

} // namespace npaymar
