// CPrnPlVedView ("PrnPlVedView", template and dialog 400): the cash payment
// sheet of the working month. The departments, then the pay sheets of the
// ticked departments, then the worker categories of the ticked departments
// and sheets, each list refilled when the ticks above it change (its own
// ticks lost). "&Печать" prints one sheet per ticked department, sheet and
// category that has something to pay, or with "Всех одной платежкой" one
// sheet over everything ticked; the box is kept in the profile. Opened with a
// pay code as its document's parameter the form pays that code's amounts
// instead of the net pay; a parameter that is no whole number is refused and
// reaches no statement. The lists' texts are not edited, only their ticks.
#pragma once
#include "CMyFormView1.h"
#include "PaySheet.h"
#include "gridbase.h"

namespace npaymar {

class __attribute__((visibility("default"))) CPrnPlVedView : public CMyFormView1 {
    DECLARE_DYNCREATE(CPrnPlVedView)
public:
    CPrnPlVedView();
    ~CPrnPlVedView() override;

    void OnInitialUpdate() override;

    // "and (prd=3 or prd=7)", "and (paymar_NUz.nv=1)", "and (tn.kat=2)" over
    // the ticked rows; "" when none is ticked.
    CString GetDepartmentCondition() const;
    CString GetSheetCondition() const;
    CString GetCategoryCondition() const;

    void FillDepartments();
    void FillSheets();
    void FillCategories();

    // Writes and shows the sheet of that department, sheet and category (with
    // m_bOneReport, of everything ticked); nothing when it has nothing to pay.
    // FALSE when its page could not be made.
    BOOL BuildSheet(const CString& department, const CString& sheet, const CString& category);

    // The pay code of code mode; "" in net mode.
    const CString& Code() const { return m_code; }

    CCellwork m_gridDepartments;
    CCellwork m_gridSheets;
    CCellwork m_gridCategories;
    int m_bOneReport = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void CheckAllDepartments();
    afx_msg void UncheckAllDepartments();
    afx_msg void CheckAllSheets();
    afx_msg void UncheckAllSheets();
    afx_msg void CheckAllCategories();
    afx_msg void UncheckAllCategories();
    afx_msg void OnPrint();
    void RefuseCellEdit(short row, short col, CString* text, short* cancel);

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    PaySheetQuery Query(const CString& filter) const;

    CString m_code;
    // False in code mode with a parameter that is no pay code: nothing is read.
    bool m_valid = true;
};

} // namespace npaymar
