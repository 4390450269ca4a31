// CGroupVyplView ("паймарРасчетГупВыплаты", 650): one kind of other payment
// (paymar_proch_vip) for every position of a department in force in the
// working month at once: the amount, days and hours of each on a pay sheet
// under a pay code; "&Сменить" moves the department's rows of the month and
// sheet from the code to another, adding them into a row the position has
// under that code already.
#pragma once
#include "MonthlyInputView.h"

namespace npaymar {

class CGroupVyplView : public CMonthlyInputView {
    DECLARE_DYNCREATE(CGroupVyplView)
public:
    CGroupVyplView();
    ~CGroupVyplView() override;

    void OnInitialUpdate() override;
    int Write(int ask) override;

    void Load() override;
    // Checks the codes and the new code, asks, moves; true when moved.
    bool ChangeCode();

    CderivedEdit m_newVou;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSaveCommand();
    afx_msg void OnChangeCommand();
    afx_msg void OnNewVouButton();

    DECLARE_MESSAGE_MAP()
};

} // namespace npaymar
