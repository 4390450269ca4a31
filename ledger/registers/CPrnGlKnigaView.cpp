#include "CPrnGlKnigaView.h"

#include "CHelpers.h"
#include "FormTitle.h"
#include "OfficialRoutes.h"
#include "gridbase.h"
#include "res/resource.h"

namespace nledmark {

IMPLEMENT_DYNCREATE(CPrnGlKnigaView, CPrnOsvView)

BEGIN_MESSAGE_MAP(CPrnGlKnigaView, CPrnOsvView)
    ON_COMMAND(IDOK, OnOK)
END_MESSAGE_MAP()

CPrnGlKnigaView::CPrnGlKnigaView() = default;

void CPrnGlKnigaView::OnInitialUpdate()
{
    // Named before the sheet's initial update names it as the sheet.
    SetFormTitle(this, "Главная книга (отчетная форма)");
    CPrnOsvView::OnInitialUpdate();
}

CString CPrnGlKnigaView::ReportCall()
{
    CString kbk, branches;
    m_editKbk.GetWindowText(kbk);
    m_editFils.GetWindowText(branches);
    return FormatText("Prn(\"%s\",\"%s\",\"%s\",\"%s\",%d,%d)", MakeParam(DMGtoStr(m_dateFrom)),
                      MakeParam(DMGtoStr(m_dateTo)), MakeParam(branches), MakeParam(kbk), m_nSource,
                      m_bExpand ? 1 : 0);
}

// The form checks nothing of its own: the report file refuses what it cannot read.
void CPrnGlKnigaView::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CHelpers::EXEC_ShowExternalReport(OfficialReportPath("gl_kniga.extr"), ReportCall(), GetDocument()->GetTitle());
}

} // namespace nledmark
