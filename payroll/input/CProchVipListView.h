// CProchVipListView ("ProchVipListView", dialog 387): the working month's
// other payments of every employee, read only. "&Выбрать" or a double click
// closes the list and loads the current line's employee and position row into
// the form whose window the parameter text names; a form closed meanwhile is
// told nothing.
#pragma once
#include "CderivedFormview.h"
#include "gridbase.h"

namespace npaymar {

class CProchVipListView : public CderivedFormview {
    DECLARE_DYNCREATE(CProchVipListView)
public:
    CProchVipListView();
    ~CProchVipListView() override;

    void OnInitialUpdate() override;
    void Fill();
    void Pick();

    CCellwork m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPickCommand();
    afx_msg void OnGridDblClick();
    afx_msg void OnGridEditStart(short col, short row, CString* text, short* cancel);

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

} // namespace npaymar
