// CPrn0504051View: the account card 0504051 ("prn_0504051", template and
// dialog 659): the period, the branches, one account of the card's accounts,
// its KBK, the kind of subconto (one entry per reference book of the
// account's dimensions) and one code of it. OK hands them to the report file
// "0504051.extr", which prints the card of that analytic value.
#pragma once
#include "CderivedFormview.h"
#include "dlgkit.h"

namespace nledmark {

class CPrn0504051View : public CderivedFormview {
    DECLARE_DYNCREATE(CPrn0504051View)
public:
    CPrn0504051View();
    ~CPrn0504051View() override;

    void OnInitialUpdate() override;

    // The profile section of the card's last choice.
    static constexpr const char* kSection = "prn_0504051";

    // Fills the kind list anew for the typed account: one entry per reference
    // book of its dimensions 1 to 3, named as the book, a book met again under
    // the same name left out; the first entry chosen.
    void RefillKinds();
    // The dimension of the chosen kind (1 to 3), 0 for none.
    int ChosenDimension() const;
    // The call of the report: the period, account, KBK, code, dimension and
    // branches; the texts through MakeParam, the code a checked number.
    CString ReportCall();
    // What OK does: checks, remembers the choice, runs the report.
    void Print();

    CderivedEdit m_editFils, m_editAccount, m_editKbk, m_editSb;
    CderivedComboBox m_kinds;
    COleDateTime m_dateFrom, m_dateTo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnOK();
    afx_msg void OnFILbtn();
    afx_msg void OnAccountBtn();
    afx_msg void OnKbkBtn();
    afx_msg void OnSbBtn();
    afx_msg void OnChangeAccount();

    DECLARE_MESSAGE_MAP()
};

} // namespace nledmark
