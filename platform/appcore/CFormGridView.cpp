/*
 * A list form whose grid is filled with the SQL that the form script's Fill function returns. The
 * list is filled again when a saved-document message arrives, and the grid refuses every edit. OK
 * or a double click picks the current row: its value goes to the document's answer window, or,
 * when the document has none, to the script's Choose function. OnSize lays out the grid and the
 * two buttons.
 */
#include "CFormGridView.h"

#include "CDocumentView.h"
#include "CInterpriter.h"
#include "CderivedFrame.h"
#include "ChoiceDelivery.h"
#include "DocumentOpener.h"
#include "CHelpers.h"
#include "FormScript.h"
#include "GridQuery.h"
#include "MakeParam.h"
#include "ndbcore.h"
#include "res/AppcoreResource.h"

IMPLEMENT_DYNCREATE(CFormGridView, CderivedFormview)

BEGIN_MESSAGE_MAP(CFormGridView, CderivedFormview)
    ON_WM_SIZE()
    ON_COMMAND(IDOK, OnChooseCommand)
    ON_MESSAGE(WM_DOCUMENT_SAVED, OnDocumentSaved)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CFormGridView, CderivedFormview)
    ON_EVENT(CFormGridView, IDC_FORM_GRID, 3, OnGridEditStart, VTS_I2 VTS_I2 VTS_PBSTR VTS_PI2)
    ON_EVENT(CFormGridView, IDC_FORM_GRID, DISPID_DBLCLICK, OnGridDblClick, VTS_NONE)
END_EVENTSINK_MAP()

CFormGridView::CFormGridView() : CderivedFormview(IDD_FORM_GRID) {}

void CFormGridView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FORM_GRID, m_grid);
}

void CFormGridView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    // The grid and its buttons follow the frame (OnSize), so the list needs no
    // scrolling in any frame its form's width gives it; the frame keeps the
    // size it opened at.
    SetScrollSizes(MM_TEXT, CSize(1, 1));
    FillFromScript();
    // Posted rather than sent, so the layout runs after the frame has settled on its opening size.
    PostMessage(WM_SIZE);
}

void CFormGridView::FillFromScript(bool focus)
{
    CderivedDocument* document = GetDocument();
    CString context = appcore::FormContext(GetDocumentName(), 0);
    CInterpriter* interpriter = CInterpriter::GetCurrent();
    // A list that its caller fills, a missing interpreter or a form without a script context is
    // left unfilled.
    if (!document || document->IsFilledByCaller() || !interpriter || !interpriter->HasContext(context))
        return;
    // A form without a Fill of its own shows an empty list.
    CString call, sql;
    // With m_nParam 3, the call is Fill(3,"<param>"); when the script has no Fill, the and/or
    // expression yields "".
    call.Format("Fill and Fill(%d,\"%s\") or \"\"", document->m_nParam, (LPCTSTR)MakeParam(document->m_strParam));
    // An empty answer leaves the grid as it was.
    if (!CHelpers::EXEC_GetFunctionValue(call, sql, context) || sql.IsEmpty())
        return;
    appcore::FillGridFromQuery(m_grid, sql, true);
    FinishFill(focus);
}

// A list the script fills shows a document saved elsewhere at once; the
// current row stays where it was.
LRESULT CFormGridView::OnDocumentSaved(WPARAM, LPARAM)
{
    const long row = m_grid.GetCurRow();
    // focus false, so a save made elsewhere does not pull the focus here.
    FillFromScript(false);
    // Restored only if the row still exists: row 7 after a refill of 5 rows stays where the fill
    // put the cursor.
    if (row >= 0 && row < m_grid.GetNRows())
        m_grid.SetCurCell(0, row);
    return 0;
}

void CFormGridView::FinishFill(bool focus)
{
    m_grid.SetReportType(4);
    m_grid.KeepRatio();
    // Selects the first row when there are rows and none is current.
    if (m_grid.GetNRows() > 0 && m_grid.GetCurRow() < 0)
        m_grid.SetCurCell(0, 0);
    if (focus)
        m_grid.SetFocus0();
}

void CFormGridView::OnSize(UINT nType, int cx, int cy)
{
    CderivedFormview::OnSize(nType, cx, cy);
    appcore::PlaceGridAndButtons(this, &m_grid, {IDCANCEL, IDOK});
}

BOOL CFormGridView::Choose()
{
    CderivedDocument* document = GetDocument();
    long row = m_grid.GetCurRow();
    if (!document || row < 0 || row >= m_grid.GetNRows())
        return FALSE;
    CString answer;
    if (document->m_nAnswerMode == -2) {
        // In answer mode -2, cells "12" and "Main" become "12~Main"; any other mode answers with
        // the first cell alone.
        for (long col = 0; col < m_grid.GetNCols(); ++col)
            answer += (col ? CString("~") : CString()) + m_grid.GetCellValue(col, row);
    } else {
        answer = m_grid.GetCellValue(0, row);
    }
    appcore::ChoiceTarget target(document->GetAnswerWnd(), document->m_nAnswerCtrl, UINT(document->m_nAnswerMsg));
    if (!target.Parent())
        return ChooseInScript(m_grid.GetCellValue(0, row));
    // The form closes before the answer is delivered.
    OnCancel();
    target.Deliver(answer, true);
    return TRUE;
}

BOOL CFormGridView::ChooseInScript(const CString& firstCell)
{
    CString context = appcore::FormContext(GetDocumentName(), 0);
    // Uses the main interpreter, whereas FillFromScript uses the current one.
    CInterpriter* interpriter = CInterpriter::GetMain();
    CString defined;
    if (!interpriter || !interpriter->HasContext(context)
        || !CHelpers::EXEC_GetFunctionValue("Choose ~= nil", defined, context) || defined != "1")
        return FALSE;
    CString call, answer;
    call.Format("Choose(\"%s\")", (LPCTSTR)MakeParam(firstCell));
    // The value Choose returns is ignored; reaching this call counts as a choice.
    CHelpers::EXEC_GetFunctionValue(call, answer, context);
    return TRUE;
}

void CFormGridView::OnChooseCommand()
{
    // Only the command beeps on failure; a double click fails silently.
    if (!Choose())
        MessageBeep(MB_ICONEXCLAMATION);
}

void CFormGridView::OnGridDblClick()
{
    Choose();
}

void CFormGridView::OnGridEditStart(short, short, CString*, short* cancel)
{
    *cancel = 1;
}

namespace appcore {

CDocTemplate* FormGridTemplate()
{
    return CoreTemplate(IDR_FORM_GRID, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame),
                        RUNTIME_CLASS(CFormGridView));
}

} // namespace appcore
