// CPrnSoshNalogView ("PrnSoshNalogView", template and dialog 410): the choice
// of the report on the pension and social contributions by age group. The
// months of the working year in paymar_M, an income band, the pay sheets of
// paymar_per in the ticked months and the age groups of the ticked months and
// sheets, each list refilled when the one above it changes. OK hands the
// choice to the form's script prn("months", "sheets","groups",band); the form
// stays open for another run.
#pragma once
#include "CMyFormView1.h"
#include "gridbase.h"

namespace npaymar {

class __attribute__((visibility("default"))) CPrnSoshNalogView : public CMyFormView1 {
    DECLARE_DYNCREATE(CPrnSoshNalogView)
public:
    CPrnSoshNalogView();
    ~CPrnSoshNalogView() override;
    void OnInitialUpdate() override;

    // "" when every row is ticked, else "and (paymar_per.ms=1 or ...)"; the
    // same over the sheets with paymar_per.nv.
    CString GetMonthCondition();
    CString GetSheetCondition();
    // The script call of the choice, as OK runs it.
    CString ScriptCall();
    // The age group's text in the working year ("" for an unknown group).
    static CString AgeGroupText(long group, long year);

    void FillMonths();
    void FillSheets();
    void FillTypes();

    CCellwork m_gridMonths;
    CCellwork m_gridSheets;
    CCellwork m_gridTypes;
    int m_nIncome = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnMonthsAll();
    afx_msg void OnMonthsNone();
    afx_msg void OnSheetsAll();
    afx_msg void OnSheetsNone();
    afx_msg void OnTypesAll();
    afx_msg void OnTypesNone();
    afx_msg void OnOK();
    void OnMonthCellText(short col, short row, CString* text);
    void OnTypeCellText(short col, short row, CString* text);

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

} // namespace npaymar
