// CDoxodView ("DoxodView", dialog 426): what employees earned with other
// employers in the working year, one line per employee: income, tax benefit
// and tax withheld. The personnel number has the employee chooser in its
// cell; a line filled on the last row opens a new one. A save checks every
// line (a second line of one employee is refused, naming the first), asks,
// replaces the year's lines in one transaction and closes the form.
#pragma once
#include "CderivedFormview.h"
#include "gridbase.h"

namespace npaymar {

class CDoxodView : public CderivedFormview {
    DECLARE_DYNCREATE(CDoxodView)
public:
    enum Column { TN, NAME, INCOME, BENEFIT, WITHHELD };

    CDoxodView();
    ~CDoxodView() override;

    void OnInitialUpdate() override;
    void Fill();
    // Checks, asks and writes the year's lines: TRUE when written (the form closes).
    // Checks and writes the form's record; `ask` asks first. TRUE when written.
    BOOL Save(BOOL ask = TRUE);
    // The save of "&Записать" and of the closing; nonzero when written.
    int Write(int ask) override;
    BOOL SavesInput() const override { return TRUE; }
    // Removes the current line (the last one is only emptied).
    void RemoveRow();

    CCellwork m_grid;

    // The employee chooser of a line's personnel number (column 0).
    afx_msg void OnGridButton(short col, short row);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSaveCommand();
    afx_msg void OnRemoveCommand();
    afx_msg void OnPickedTn();
    afx_msg LRESULT OnCompleteRow(WPARAM col, LPARAM row);
    afx_msg void OnGridChanged(short col, short row, CString* text);
    afx_msg void OnGridEditEnd(short col, short row, short key, CString* text);

private:
    long m_pickerRow = -1;  // the line the employee chooser was opened for

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

} // namespace npaymar
