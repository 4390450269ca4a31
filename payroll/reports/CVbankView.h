// CVbankView ("VbankView", template and dialog 368): the salary-card lists of
// the working month. For a deduction code (above 200, by default 221) it lists
// the pay sheets in which employees with a writ of the code had it withheld,
// "% 4d   %s" (sheet, name) with the sheet as item data, all ticked at
// opening. OK (and print-direct) shows each ticked sheet's crediting list
// "Приложение 3" and, with "На диск", writes the bank's header and detail
// files into the month's folder of the bank folder; the contract's number
// and date and the code are kept in the profile and the form closes.
#pragma once
#include "CBankListForm.h"

#include <map>

namespace npaymar {

class __attribute__((visibility("default"))) CVbankView : public CBankListForm {
    DECLARE_DYNCREATE(CVbankView)
public:
    CVbankView();
    ~CVbankView() override;

    void OnInitialUpdate() override;
    void FillSheets();
    // OK and print-direct: the same run, each list shown in the report window.
    void ExportWageCardLists();

    CderivedCheckListBox m_listSheets;
    // The tick each sheet had when the list was last filled, by sheet: a code
    // typed digit by digit lists other sheets, or none, on the way.
    std::map<long, int> m_sheetTicks;
    CString m_strCode;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChangeVou() override;

    afx_msg void CheckAllSheets();
    afx_msg void UncheckAllSheets();
    afx_msg void OnOK();
    afx_msg void OnPrintDirect();

    DECLARE_MESSAGE_MAP()
};

} // namespace npaymar
