// CDoplSpisView ("DoplSpisView", dialog 383): the allowances of the
// document's kind (0 paymar_dopl, 1 paymar_doplz) of every employee, read
// only. Enter or a double click answers the current row to the allowance form
// whose window the parameter text names (its position row, sheet and code,
// then the personnel number, which loads it) and closes the list; a form
// closed meanwhile is told nothing.
#pragma once
#include "CderivedFormview.h"
#include "gridbase.h"

namespace npaymar {

class CDoplSpisView : public CderivedFormview {
    DECLARE_DYNCREATE(CDoplSpisView)
public:
    CDoplSpisView();
    ~CDoplSpisView() override;

    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void Fill();
    // Answers the current row and closes the list.
    void Pick();

    CCellwork m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGridDblClick();
    afx_msg void OnGridEditStart(short col, short row, CString* text, short* cancel);

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

} // namespace npaymar
