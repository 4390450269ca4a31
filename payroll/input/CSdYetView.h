// CSdYetView ("SdYetView", 393): the month's labour units of two kinds of a
// department's positions with a category on a pay sheet under a pay code
// (code 1 offered); positions with units stay listed after their employee
// left. The second kind is not typed in department 3. "&Печать" shows the
// month's page.
#pragma once
#include "MonthlyInputView.h"

namespace npaymar {

class CSdYetView : public CMonthlyInputView {
    DECLARE_DYNCREATE(CSdYetView)
public:
    CSdYetView();
    ~CSdYetView() override;

    void OnInitialUpdate() override;
    int Write(int ask) override;

    void Load() override;

protected:
    afx_msg void OnSaveCommand();
    afx_msg void OnPrintCommand();

    DECLARE_MESSAGE_MAP()
};

} // namespace npaymar
