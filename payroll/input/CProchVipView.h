// CProchVipView ("ProchVipView", dialog 386): the working month's other
// payments and deductions of one position row: per line a pay sheet and a pay
// code (each with its chooser in the cell and its name beside it), a sum, days
// and hours. A change of the employee proposes his position row (the one in
// force, locked; of several the main one); a save checks every line and then
// replaces the position row's lines of the month in one transaction. The list
// button shows the month's lines of everyone, whose choice loads here.
#pragma once
#include "CMyFormView1.h"
#include "gridbase.h"

namespace npaymar {

class CProchVipView : public CMyFormView1 {
    DECLARE_DYNCREATE(CProchVipView)
public:
    enum Column { SHEET, SHEET_NAME, CODE, CODE_NAME, SUM, DAYS, HOURS };

    CProchVipView();
    ~CProchVipView() override;

    void OnInitialUpdate() override;
    // The name, the proposed position row, then the lines.
    void OnChangeTn() override;
    // The position's name, then the lines.
    void OnChangeNpp() override;
    // The lines of the employee's position row in the working month.
    void FillGrid();
    // Checks every line, asks, then replaces the month's lines: TRUE when written.
    // Checks and writes the form's record; `ask` asks first. TRUE when written.
    BOOL Save(BOOL ask = TRUE);
    // The save of "&Записать" and of the closing; nonzero when written.
    int Write(int ask) override;
    BOOL SavesInput() const override { return TRUE; }
    // Empties the current line.
    void ClearRow();

    CCellwork m_grid;

    // The chooser of a cell: the sheet's (column 0) or the code's (column 2).
    afx_msg void OnGridButton(short col, short row);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSaveCommand();
    afx_msg void OnClearCommand();
    afx_msg void OnListCommand();
    afx_msg LRESULT OnSheetChosen(WPARAM, LPARAM id);
    afx_msg LRESULT OnCodeChosen(WPARAM, LPARAM id);
    afx_msg void OnGridChanged(short col, short row, CString* text);

private:
    void Chosen(long col, LPARAM id);

    long m_chooserRow = -1;  // the line a chooser was opened for

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

} // namespace npaymar
