// CPrnPodNalogView ("PrnPodNalogView", template 402 on the department
// selection form, dialog 313): the income-tax summary of the working month,
// one page per ticked department of the year's months' employees
// (paymar_m), each employee once with his income, allowances, taxable sum,
// tax due, withheld and still to withhold from the start of the year.
// Nothing ticked is refused with the form left open; after the run the form
// closes.
#pragma once
#include "CSelectPRDView.h"

namespace npaymar {

class __attribute__((visibility("default"))) CPrnPodNalogView : public CSelectPRDView {
    DECLARE_DYNCREATE(CPrnPodNalogView)
public:
    CPrnPodNalogView();
    ~CPrnPodNalogView() override;
    void OnInitialUpdate() override;
    void BuildReport(int direct) override;
    CCellwork& Departments() { return m_grid; }
};

} // namespace npaymar
