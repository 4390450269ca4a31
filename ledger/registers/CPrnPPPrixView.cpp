/*
 * Prepares the statement of food products received or issued. The dates start at the working
 * period. Both the title and the script name follow the document's route: 0 for receipts, any
 * other value for issues. OK runs three checks in turn, the branches, the period and the posting
 * filter, and any failure stops the command. It then executes the script call built from the
 * dates, the branch text and the filter. The filter is assembled from the sources checked in the
 * inherited grid, their KBK lists, and an optional personnel number.
 */
#include "CPrnPPPrixView.h"

#include "FormTitle.h"
#include "MakeParam.h"
#include "PrintChoices.h"
#include "RegisterFormControls.h"
#include "SharedCommands.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nledmark {

IMPLEMENT_DYNCREATE(CPrnPPPrixView, CSelectIFView)

BEGIN_MESSAGE_MAP(CPrnPPPrixView, CSelectIFView)
    ON_COMMAND(IDOK, OnOK)
    ON_BN_CLICKED(IDC_PP_TN_PICK, OnTNbtn)
    ON_EN_CHANGE(IDC_PP_TN, OnChangeTn)
END_MESSAGE_MAP()

CPrnPPPrixView::CPrnPPPrixView() : CSelectIFView(IDR_PRN_PP_PRIX) {}

void CPrnPPPrixView::DoDataExchange(CDataExchange* pDX)
{
    CSelectIFView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PP_TN, m_editTn);
}

// The route is the document's parameter; with no document it is 0, the receipts route.
int CPrnPPPrixView::Route() const
{
    const CderivedDocument* document = GetDocument();
    return document ? document->GetParam() : 0;
}

void CPrnPPPrixView::OnInitialUpdate()
{
    // The statement is of the working period, not of the year to its end.
    m_date1 = qwDMG(GetDPV1(), 1);
    m_date2 = qwDMG(GetDPV2(), 1);
    CSelectIFView::OnInitialUpdate();
    SetFormTitle(this, Route() == 0 ? "Ведомость поступления продуктов" : "Ведомость выдачи продуктов");
}

void CPrnPPPrixView::OnTNbtn()
{
    nledmark::OnTNbtn(this);
}

void CPrnPPPrixView::OnChangeTn()
{
    nledmark::OnChangeTn(this);
}

bool CPrnPPPrixView::PostingFilter(CString& filter)
{
    // CheckedSources may supply its own fault text; when it supplies none, the generic prompt is
    // shown instead.
    std::vector<CheckedSource> sources;
    CString fault;
    if (!CheckedSources(sources, &fault) || sources.empty()) {
        // With no source the script would get " and ()", which no server reads.
        AfxMessageBox(fault.IsEmpty() ? CString("Выберите источники финансирования") : fault);
        m_grid.SetFocus();
        return false;
    }
    CString person;
    GetDlgItemText(IDC_PP_TN, person);
    person.Trim();
    // An empty number drops the person condition entirely; any non-digit character is refused.
    if (!person.IsEmpty() && !IsDigitsOnly(person)) {
        AfxMessageBox("Неверный табельный номер МОЛ");
        m_editTn.SetFocus0();
        return false;
    }
    CString terms;
    // Each source becomes one parenthesised term, and the terms are joined by " or ". A source
    // with KBK numbers adds an inner or-group of kbk_deb comparisons; a source without them
    // matches on deb0 alone.
    for (const CheckedSource& source : sources) {
        terms += (terms.IsEmpty() ? "(deb0=" : " or (deb0=") + source.code;
        if (!source.kbks.empty()) {
            terms += " and (";
            for (size_t i = 0; i < source.kbks.size(); ++i)
                terms += (i ? " or kbk_deb=" : "kbk_deb=") + source.kbks[i];
            terms += ")";
        }
        terms += ")";
    }
    // The source terms are wrapped once, so the person condition added below applies to every
    // source.
    filter = " and (" + terms + ")";
    // The analytic codes are texts: the number is compared as a quoted text.
    if (!person.IsEmpty())
        filter += " and deb_sb2='" + MakeSqlStr(person) + "'";
    return true;
}

CString CPrnPPPrixView::StatementCall(const CString& filter)
{
    CString branches;
    m_editFil.GetWindowText(branches);
    // Every text argument, including the filter with its own quotes, goes through MakeParam before
    // being placed in quotes in the call.
    return FormatText("%s(\"%s\",\"%s\",\"%s\",\"%s\")",
                      Route() == 0 ? "ledmark_products_prixod" : "ledmark_products_rasxod",
                      MakeParam(DMGtoStr(m_date1)), MakeParam(DMGtoStr(m_date2)), MakeParam(branches),
                      MakeParam(filter));
}

void CPrnPPPrixView::OnOK()
{
    CWaitCursor wait;
    if (!UpdateData(TRUE))
        return;
    CString branches, filter;
    // The checks run left to right and stop at the first failure, so a bad branch list is reported
    // before the period or the filter.
    if (!TakePrintBranches(this, m_editFil, branches) || !CheckPrintPeriod(this, m_date1, m_date2)
        || !PostingFilter(filter))
        return;
    EXEC_Execute(StatementCall(filter), 0);
}

} // namespace nledmark
