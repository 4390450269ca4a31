// CPrnStrNakView ("PrnStrNakView", template 413 on the months' selection form,
// dialog 405): "Перечислить СТР,НАК", the pension's insurance and
// accumulative parts per income band and age group of the ticked months of the working
// year. The form closes after the run, the page shown or not.
#pragma once
#include "CSelectYearView.h"

namespace npaymar {

class __attribute__((visibility("default"))) CPrnStrNakView : public CSelectYearView {
    DECLARE_DYNCREATE(CPrnStrNakView)
public:
    CPrnStrNakView();
    ~CPrnStrNakView() override;
    void BuildReport(int direct) override;
};

} // namespace npaymar
