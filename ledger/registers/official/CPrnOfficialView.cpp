/*
 * Print views for the official forms share one base. It looks up its form in the route table by
 * the document's name, reads the print route from the document's parameter, and titles the window
 * from both. On OK it checks and remembers the selection, then runs either the form's own report
 * or a report file. An option subclass appends one checkbox value to the report call, and a macro
 * gives each of the eight concrete views its dialog.
 */
#include "OfficialFormViews.h"

#include "CHelpers.h"
#include "FormTitle.h"
#include "OfficialRoutes.h"
#include "SharedCommands.h"
#include "gridbase.h"
#include "res/resource.h"

namespace nledmark {

IMPLEMENT_DYNAMIC(CPrnOfficialView, CSelectIFView)

BEGIN_MESSAGE_MAP(CPrnOfficialView, CSelectIFView)
    ON_COMMAND(IDOK, OnOK)
END_MESSAGE_MAP()

CPrnOfficialView::CPrnOfficialView(UINT dialogId) : CSelectIFView(dialogId) {}

void CPrnOfficialView::OnInitialUpdate()
{
    CSelectIFView::OnInitialUpdate();
    SetFormTitle(this, Title());
}

// The route is the document's parameter; a view without a document prints route 0.
int CPrnOfficialView::Route() const
{
    const CderivedDocument* document = GetDocument();
    return document ? document->GetParam() : 0;
}

const OfficialForm* CPrnOfficialView::Form() const
{
    return FindOfficialForm(GetDocumentName());
}

// For example, prn_0503130 on route 3 resolves to "72n\0503230.extr" and is titled "Форма 0503230,
// 72n". prn_0503125_08 on route 0 gives "Форма 0503125 по счетам, 72n". A name missing from the
// table gives "Форма " followed by the document name.
CString CPrnOfficialView::Title() const
{
    const OfficialForm* form = Form();
    if (!form)
        return "Форма " + GetDocumentName();
    const CString folder = OfficialRouteFolder(*form, Route());
    const CString variant = form->variant ? CString(" ") + form->variant : CString();
    return "Форма " + OfficialRouteCode(*form, Route()) + variant + (folder.IsEmpty() ? CString() : ", " + folder);
}

CString CPrnOfficialView::ReportCall()
{
    CString branches;
    m_editFil.GetWindowText(branches);
    // MoreArguments is pasted right after the quoted branches with no comma between them, so any
    // extra arguments must start with their own comma, as ",1" from the option view does.
    return FormatText("PrepareTheReport(\"%s\",\"%s\",\"%s\",\"%s\"%s)", MakeParam(DMGtoStr(m_date1)),
                      MakeParam(DMGtoStr(m_date2)), MakeParam(GetIfList()), MakeParam(branches), MoreArguments());
}

void CPrnOfficialView::Print()
{
    UpdateData(TRUE);
    if (!CheckChoice())
        return;
    CString branches;
    m_editFil.GetWindowText(branches);
    RememberPrintBranches(branches);
    RememberChoice();
    const OfficialForm* form = Form();
    CString file;
    // A form missing from the table, or a route absent from its row, stops here with a message,
    // e.g. prn_0503160 on route 1. Route 0 of prn_0503130 instead returns true with an empty file.
    if (!form || !OfficialRouteFile(*form, Route(), file)) {
        AfxMessageBox(FormatText("Для формы %s нет отчета варианта печати %d",
                                 form ? CString(form->code) : GetDocumentName(), Route()));
        return;
    }
    const CString call = ReportCall();
    // An empty file means the form's own report, which takes only the call.
    if (file.IsEmpty())
        EXEC_ShowFormReport(call, 0, 0);
    else
        // The window is named as the form, not by its edition's file ("0503130_").
        CHelpers::EXEC_ShowExternalReport(OfficialReportPath(file), call, Title());
}

void CPrnOfficialView::OnOK()
{
    Print();
}

IMPLEMENT_DYNAMIC(CPrnOfficialOptionView, CPrnOfficialView)

void CPrnOfficialOptionView::DoDataExchange(CDataExchange* pDX)
{
    CPrnOfficialView::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_OF_EXPAND, m_bExpand);
}

CString CPrnOfficialOptionView::MoreArguments()
{
    // The checkbox reaches the report as one more argument after the branches, 1 when checked and
    // 0 otherwise.
    return FormatText(",%d", m_bExpand ? 1 : 0);
}

// Each use gives a view runtime creation under its base and a default constructor that passes the
// dialog. The option views use dialogs that carry the checkbox bound in DoDataExchange.
#define NLEDMARK_OFFICIAL_VIEW(name, base, dialog)                                                                     \
    IMPLEMENT_DYNCREATE(name, base)                                                                                    \
    name::name() : base(dialog) {}

NLEDMARK_OFFICIAL_VIEW(CPrn0503121View, CPrnOfficialView, IDD_SELECT_IF)
NLEDMARK_OFFICIAL_VIEW(CPrn0503125View, CPrnOfficialView, IDD_SELECT_IF)
NLEDMARK_OFFICIAL_VIEW(CPrn0503129View, CPrnOfficialView, IDD_SELECT_IF)
NLEDMARK_OFFICIAL_VIEW(CPrn0503130View, CPrnOfficialView, IDD_SELECT_IF)
NLEDMARK_OFFICIAL_VIEW(CPrn0503160View, CPrnOfficialView, IDD_SELECT_IF)
NLEDMARK_OFFICIAL_VIEW(CPrn0503169View, CPrnOfficialView, IDD_SELECT_IF)
NLEDMARK_OFFICIAL_VIEW(CPrn0503130_sbView, CPrnOfficialOptionView, IDD_PRN_0503130_SB)
NLEDMARK_OFFICIAL_VIEW(CPrn0503168View, CPrnOfficialOptionView, IDD_PRN_0503168)

#undef NLEDMARK_OFFICIAL_VIEW

} // namespace nledmark
