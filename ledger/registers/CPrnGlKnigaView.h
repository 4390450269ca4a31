// CPrnGlKnigaView: the statutory main book through its report file
// ("prn_gl_kniga", template 587 on the turnover sheet's dialog 442, whose
// fields and their reading it shares): OK hands the period, branches, KBK
// list, source of financing and "Раскрывать КОСГУ" to "gl_kniga.extr".
#pragma once
#include "CPrnOsvView.h"

namespace nledmark {

class CPrnGlKnigaView : public CPrnOsvView {
    DECLARE_DYNCREATE(CPrnGlKnigaView)
public:
    CPrnGlKnigaView();

    void OnInitialUpdate() override;
    // "Prn(from,to,branches,kbk,source,kosgu)": the texts through MakeParam,
    // the source as its index (0 every source) and the KOSGU check 0 or 1.
    CString ReportCall();

protected:
    afx_msg void OnOK();

    DECLARE_MESSAGE_MAP()
};

} // namespace nledmark
