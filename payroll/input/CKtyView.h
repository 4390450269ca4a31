// The month's labour participation coefficients (PieceRate.h). CKtyView
// ("KtyView", 394, code 27 and sheet 3 fixed): the fund of a department and
// category, and each position's coefficient and amount beside what it earned
// in the month under the code's group; "&Печать" shows the month's page.
// CKtyDetView ("KtyDetView", 428, code 27 offered, fixed in project type 1):
// a department's coefficients and amounts, a position without an amount
// proposing its contract amount or salary, with the days worked.
#pragma once
#include "MonthlyInputView.h"

namespace npaymar {

class CKtyView : public CMonthlyInputView {
    DECLARE_DYNCREATE(CKtyView)
public:
    CKtyView();
    ~CKtyView() override;

    void OnInitialUpdate() override;
    // Checks, asks when `ask` is nonzero, writes the fund and the rows; 1
    // after a full save, 0 otherwise.
    int Write(int ask) override;

    void Load() override;

    CderivedEdit m_kat;
    CderivedEdit m_fund;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The earnings are not typed: an edit of them goes to the amount.
    void OnEditStart(short col, short row, CString* text, short* cancel) override;

    afx_msg void OnSaveCommand();
    afx_msg void OnPrintCommand();

    DECLARE_MESSAGE_MAP()
};

class CKtyDetView : public CMonthlyInputView {
    DECLARE_DYNCREATE(CKtyDetView)
public:
    CKtyDetView();
    ~CKtyDetView() override;

    void OnInitialUpdate() override;
    int Write(int ask) override;

    void Load() override;

protected:
    void OnEditStart(short col, short row, CString* text, short* cancel) override;

    afx_msg void OnSaveCommand();

    DECLARE_MESSAGE_MAP()
};

} // namespace npaymar
