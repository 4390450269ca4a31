// CTrvDView ("TrvDView", dialog 305): the time sheet of one day. It lists the
// assignments current in the working month, of all departments or of one,
// with each one's mark of the day, and writes the marks typed or chosen
// (MarkColumn.h, MarkWriter.h). The grid is filled for a whole day typed or
// the day field left, and on every change of the department; rows holding
// unsaved marks are saved or dropped only after the user has been asked.
#pragma once
#include "CderivedFormview.h"
#include "MarkColumn.h"
#include "gridbase.h"

namespace nperso {

// The query of the day sheet's rows: "tn.npp", full name, rates, position
// and the day's mark of every assignment current in the working period of
// `year` and `month` (not ended before its first day, its employee not
// dismissed before it), of department `prd` (-1 all), by personnel and
// assignment number (for one department by category first). The period's
// bounds are those stored, or the calendar month's where it has none. A day
// outside the period has no rows. The day is a dd.mm.yyyy text.
CString TrvDaySql(const CString& day, long prd, long year, long month);

class CTrvDView : public CderivedFormview {
    DECLARE_DYNCREATE(CTrvDView)
public:
    CTrvDView();
    ~CTrvDView() override;

    void OnInitialUpdate() override;
    // Writes the marks changed since the fill, of the day the rows were
    // filled for, in one transaction; asks first when `ask` is nonzero.
    int Write(int ask) override;
    // Closing asks about unsaved marks first (Cancel keeps the window): the
    // modified flag follows the marks only, as the grid keeps them against
    // the database; typing the day or choosing a department changes no mark.
    BOOL SavesInput() const override { return TRUE; }
    void NoteUserInput() override {}

    // Rebuilds the department list: all departments (-1), then every row of spr_prd.
    void FillDepartments();
    // Fills the grid for the day and department chosen, unless they are those
    // of the rows shown.
    void Fill();

    CCellwork m_grid;
    CComboBox m_prd;
    MarkColumn m_marks{m_grid, 4};
    // The day text and department of the rows shown: "" and -2 when none.
    CString m_lastDay;
    long m_lastPrd = -2;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    long ChosenDepartment() const;
    // Fills the grid with the day's rows; their number.
    size_t LoadRows(const CString& day, long prd);
    // Whether the day lies in the working period, its bounds read.
    bool InWorkingPeriod(const CString& day);
    // No day shown: the grid emptied, nothing to save.
    void ClearDay();
    // Writes the rows' changed marks; nonzero when written.
    int WriteRows();
    int SaveToClose() override { return WriteRows(); }
    // Puts the day and department of the rows shown back into their fields.
    void RestoreChoice();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnChangeDay();
    afx_msg void OnDayLeft();
    afx_msg void OnChangeCode();
    afx_msg void OnDepartmentsDropDown();
    afx_msg void OnDepartmentChosen();
    afx_msg void OnWriteCommand();
    afx_msg void OnEditStart(short col, short row, CString* text, short* cancel);
    afx_msg void OnChooser(short col, short row);
    afx_msg void OnCellChanged(short col, short row, CString* text);
    afx_msg void OnEdited(short col, short row, short key, CString* text);

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    bool m_restoring = false;
    bool m_filling = false;  // Fill runs (it may ask about unsaved marks)
};

} // namespace nperso
