// CReglMesBankView: the monthly bank regulation report 0503126
// ("regl_mes_bank", template and dialog 567): the period, the branches and a
// table of ten accounts, each with its KBK. OK hands them to the report file
// "0503126.extr" and keeps the table (the profile value "regl_mes_bank_sch"),
// so next month's report opens on it.
#pragma once
#include "CCellwork.h"
#include "CderivedFormview.h"
#include "dlgkit.h"

namespace nledmark {

// The answers of the table's choosers: the account and the KBK of a row.
constexpr UINT kBankAccountAnswerMsg = 0x46a;
constexpr UINT kBankKbkAnswerMsg = 0x469;

class CReglMesBankView : public CderivedFormview {
    DECLARE_DYNCREATE(CReglMesBankView)
public:
    CReglMesBankView();
    ~CReglMesBankView() override;

    void OnInitialUpdate() override;

    // The profile value of the table, in section "constants".
    static constexpr const char* kTableKey = "regl_mes_bank_sch";
    static constexpr int kRows = 10;

    // "PrepareTheReport(from,to,table,branches)": the texts through MakeParam.
    CString ReportCall();
    void Print();

    CderivedEdit m_editFils;
    COleDateTime m_dateFrom, m_dateTo;
    CCellwork m_grid; // 10051: column 0 the account, 1 its KBK
    short m_nAccountRow = -1, m_nKbkRow = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnGridEvent(short col, short row);

    afx_msg void OnOK();
    afx_msg void OnFILbtn();
    afx_msg LRESULT OnAccountChosen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKbkChosen(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

} // namespace nledmark
