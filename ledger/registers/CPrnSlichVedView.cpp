/*
 * Collects a branch and a period and sends them to the print engine as one script call.
 * OnInitialUpdate hides the source-of-financing controls and fills the branch combo from the
 * remembered choice. OnOK reads the controls through DoDataExchange, checks the period, then runs
 * the text that SheetCall formats.
 */
#include "CPrnSlichVedView.h"

#include "FormTitle.h"
#include "PrintChoices.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nledmark {

IMPLEMENT_DYNCREATE(CPrnSlichVedView, CderivedFormview)

BEGIN_MESSAGE_MAP(CPrnSlichVedView, CderivedFormview)
    ON_COMMAND(IDOK, OnOK)
END_MESSAGE_MAP()

CPrnSlichVedView::CPrnSlichVedView()
    : CderivedFormview(IDR_PRN_KNIGA_PROD), m_dateFrom(qwDMG(GetDPV1(), 1)), m_dateTo(qwDMG(GetDPV2(), 1))
{
}

void CPrnSlichVedView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIL, m_comboFil);
    DDX_DateTimeCtrl(pDX, IDC_DATE1, m_dateFrom);
    DDX_DateTimeCtrl(pDX, IDC_DATE2, m_dateTo);
}

void CPrnSlichVedView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    SetFormTitle(this, "Сличительная ведомость");
    for (UINT id : {IDC_PRN_SOURCE, IDC_PRN_SOURCE_NAME, IDC_PRN_SOURCE_LABEL})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(SW_HIDE);
    // The starting branch is the profile value constants/select_fil_prn, or -2 when none is
    // stored.
    FillFils(this, IDC_FIL, (int)AfxGetApp()->GetProfileInt("constants", "select_fil_prn", -2), 1);
    ResizeParentToFit(TRUE);
}

CString CPrnSlichVedView::SheetCall()
{
    return FormatText("PrnSlichVed(\"%s\",\"%s\",%d)", DMGtoStr(m_dateFrom), DMGtoStr(m_dateTo),
                      ChosenFil(&m_comboFil));
}

void CPrnSlichVedView::OnOK()
{
    CWaitCursor wait;
    // UpdateData(TRUE) runs DoDataExchange first, so the date members hold the dialog's dates
    // before the period check. A failed exchange or a rejected period sends no call.
    if (!UpdateData(TRUE) || !CheckPrintPeriod(this, m_dateFrom, m_dateTo))
        return;
    EXEC_Execute(SheetCall(), 0);
}

} // namespace nledmark
