// CPrnSlichVedView: the inventory collation sheet ("ПечатьСличВедом",
// template 653 on the invoices' print dialog 494): a branch ("Все" for all)
// and the period, handed to the form's script "PrnSlichVed", which prints
// per item and responsible person the book figures at the period's end and
// the surpluses and shortages posted in it. The dialog's source of financing
// is hidden: the sheet is of every source.
#pragma once
#include "CderivedFormview.h"
#include "dlgkit.h"

namespace nledmark {

class CPrnSlichVedView : public CderivedFormview {
    DECLARE_DYNCREATE(CPrnSlichVedView)
public:
    CPrnSlichVedView();
    void OnInitialUpdate() override;

    // "PrnSlichVed("from","to",branch)", -2 for every branch.
    CString SheetCall();

    CderivedComboBox m_comboFil; // 1115
    COleDateTime m_dateFrom, m_dateTo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnOK();
    DECLARE_MESSAGE_MAP()
};

} // namespace nledmark
