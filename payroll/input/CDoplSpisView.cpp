/*
 * Shows a read-only grid of the allowances of the document's kind, filled by FillAllowanceGrid and
 * kept to the view's client area. Enter, as EnterPicks decides, or a double click calls Pick. Pick
 * reads the target window's handle from the document's parameter text and takes cells 0, 1, 4 and
 * 5 of the current row. It then closes this list and only after that answers the cells to that
 * window.
 */
#include "CDoplSpisView.h"

#include "AllowanceList.h"
#include "ListKeys.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <cstdlib>

namespace npaymar {

IMPLEMENT_DYNCREATE(CDoplSpisView, CderivedFormview)

BEGIN_MESSAGE_MAP(CDoplSpisView, CderivedFormview)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CDoplSpisView, CderivedFormview)
    ON_EVENT(CDoplSpisView, IDC_PAY_GRID, 3, OnGridEditStart, VTS_I2 VTS_I2 VTS_PBSTR VTS_PI2)
    ON_EVENT(CDoplSpisView, IDC_PAY_GRID, DISPID_DBLCLICK, OnGridDblClick, VTS_NONE)
END_EVENTSINK_MAP()

CDoplSpisView::CDoplSpisView() : CderivedFormview(IDR_DOPL_SPIS) {}

CDoplSpisView::~CDoplSpisView() = default;

void CDoplSpisView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAY_GRID, m_grid);
}

void CDoplSpisView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    auto* document = dynamic_cast<CderivedDocument*>(GetDocument());
    // Kind 1 gets the sum title; any other parameter, or no document, gets the plain one.
    appcore::SetFormTitle(this, document && document->GetParam() == 1 ? "Доплаты суммой" : "Доплаты");
    Fill();
    m_grid.KeepRatio();
    // The posted WM_SIZE runs OnSize once the layout settles, fitting the grid to the client area.
    PostMessage(WM_SIZE, 0, 0);
}

void CDoplSpisView::OnSize(UINT nType, int cx, int cy)
{
    CderivedFormview::OnSize(nType, cx, cy);
    // Resize messages can arrive before the grid control is bound.
    if (!m_grid.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    m_grid.MoveWindow(client.left, client.top, client.Width(), client.Height());
    m_grid.Invalidate();
}

void CDoplSpisView::Fill()
{
    auto* document = dynamic_cast<CderivedDocument*>(GetDocument());
    // Without a document the grid is filled for kind -1.
    FillAllowanceGrid(m_grid, document ? document->GetParam() : -1);
}

BOOL CDoplSpisView::PreTranslateMessage(MSG* pMsg)
{
    // A key EnterPicks takes is consumed here, so the grid does not act on it as well.
    if (EnterPicks(pMsg)) {
        Pick();
        return TRUE;
    }
    return CderivedFormview::PreTranslateMessage(pMsg);
}

void CDoplSpisView::Pick()
{
    // No pick is made while the view is closing.
    if (IsClosing())
        return;
    const long row = m_grid.GetCurRow();
    auto* document = dynamic_cast<CderivedDocument*>(GetDocument());
    if (!document || row < 0 || row >= m_grid.GetNRows())
        return;
    // The parameter text holds the window handle as a decimal number; a text that is no number
    // gives 0, and FromHandle returns null for a null handle, so nothing is answered.
    const HWND answer = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::atoll(document->m_strParam)));
    if (!CWnd::FromHandle(answer))
        return;
    // The cells are copied before OnCancel, which closes the list and its grid.
    const CString tn = m_grid.GetCellValue(0, row), npp = m_grid.GetCellValue(1, row),
                  nv = m_grid.GetCellValue(4, row), kou = m_grid.GetCellValue(5, row);
    OnCancel();
    AnswerAllowance(answer, tn, npp, nv, kou);
}

void CDoplSpisView::OnGridDblClick()
{
    Pick();
}

// Every edit start is cancelled, which keeps the list read only.
void CDoplSpisView::OnGridEditStart(short, short, CString*, short* cancel)
{
    *cancel = 1;
}

} // namespace npaymar
