// CPrn03000400View ("Prn03000400View", template 412 on the months' selection form,
// dialog 405): "Расчет строк 0300-0400", the tax base, the tax and the
// head count per fund and income band of the ticked months of the working
// year. The form closes after the run, the page shown or not.
#pragma once
#include "CSelectYearView.h"

namespace npaymar {

class __attribute__((visibility("default"))) CPrn03000400View : public CSelectYearView {
    DECLARE_DYNCREATE(CPrn03000400View)
public:
    CPrn03000400View();
    ~CPrn03000400View() override;
    void BuildReport(int direct) override;
};

} // namespace npaymar
