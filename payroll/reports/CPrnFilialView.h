// CPrnFilialView ("PrnFilialView", template and dialog 425): the savings-book
// lists of the working month by pay sheet and bank branch. For a deduction
// code (above 200, by default 214) the sheet grid lists the sheets in which
// employees with a writ of the code at a bank branch had it withheld, the
// branch grid (refilled whenever the sheet ticks change, empty while none is
// ticked) the branches of the code. "&Печать" (and "&Записать") shows the
// list of each ticked sheet and branch with something withheld and, with
// "На диск", writes its bank files, packs them into an archive and moves the
// three into the month's folder; the profile keeps the contract and the code
// and the form closes.
#pragma once
#include "CBankListForm.h"
#include "gridbase.h"

namespace npaymar {

class __attribute__((visibility("default"))) CPrnFilialView : public CBankListForm {
    DECLARE_DYNCREATE(CPrnFilialView)
public:
    CPrnFilialView();
    ~CPrnFilialView() override;

    void OnInitialUpdate() override;
    void FillSheets();
    void FillBranches();
    void ExportBankLists();

    CCellwork m_gridSheets;
    CCellwork m_gridBranches;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChangeVou() override;

    afx_msg void CheckAllSheets();
    afx_msg void UncheckAllSheets();
    afx_msg void CheckAllBranches();
    afx_msg void UncheckAllBranches();
    void RefuseCellEdit(short row, short col, CString* text, short* cancel);

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

} // namespace npaymar
