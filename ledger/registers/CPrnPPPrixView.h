// CPrnPPPrixView: the statement of food products received or issued
// ("prn_pp_prix", template and dialog 647): the branches, the period (the
// working period when it opens), the sources of financing with their KBK and
// the materially responsible person. OK hands the form's script the posting
// filter of the choice: "ledmark_products_prixod" prints what was received
// (print route 0), "ledmark_products_rasxod" what was issued (any other
// route), the script mirroring the filter onto the credit side.
#pragma once
#include "CSelectIFView.h"

namespace nledmark {

class CPrnPPPrixView : public CSelectIFView {
    DECLARE_DYNCREATE(CPrnPPPrixView)
public:
    CPrnPPPrixView();
    void OnInitialUpdate() override;

    int Route() const;
    // The posting filter of the choice, " and ((deb0=1 and (kbk_deb=5 or
    // kbk_deb=6)) or (deb0=2)) and deb_sb2='7'": false, told and with the
    // focus on the field, when no source is checked, a KBK list holds
    // anything but numbers or the person's number is no number.
    bool PostingFilter(CString& filter);
    // The script call of the route for the filter.
    CString StatementCall(const CString& filter);

    CderivedEdit m_editTn; // 112

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnOK();
    afx_msg void OnTNbtn();
    afx_msg void OnChangeTn();
    DECLARE_MESSAGE_MAP()
};

} // namespace nledmark
