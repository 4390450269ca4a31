/*
 * Lists an employee's position rows from paymar_bux and lets the clerk pick one. The personnel
 * number comes from the document's parameter. Fill builds the query with BookListQuery, reads each
 * row's cells in the order of kCells and shows them in a grid that stays read-only; OnSize
 * stretches the grid over the whole client area. Enter or a double click runs Pick, which closes
 * the view and writes the chosen row number into the IDC_NPP field of the window that opened the
 * document.
 */
#include "CBookListView.h"

#include "ListKeys.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"
#include "tariffication/StaffNumbers.h"

namespace npaymar {

namespace {

// The cells of a row and the columns of the query they show.
const char* const kCells[] = {"npp", "dol", "idol", "prd", "d1", "d2", "kpz", "ikpz"};

} // namespace

// A number that fails the check gives an empty query, so Fill reads nothing and shows an empty
// grid.
CString BookListQuery(const CString& tn)
{
    CString number;
    if (!nvenzol::CheckedNumber(tn, number))
        return CString();
    return FormatText("select paymar_bux.*,spr_paymar_dol.name as idol,%s as fio,spr_paymar_prikaz.name as ikpz "
                      "from paymar_bux left join spr_paymar_dol on spr_paymar_dol.id=paymar_bux.dol "
                      "left join tn on paymar_bux.tn=tn.tn "
                      "left join spr_paymar_prikaz on spr_paymar_prikaz.id=paymar_bux.kpz "
                      "where paymar_bux.tn=%s order by paymar_bux.npp",
                      GL_SqlFio(), number);
}

IMPLEMENT_DYNCREATE(CBookListView, CderivedFormview)

BEGIN_MESSAGE_MAP(CBookListView, CderivedFormview)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CBookListView, CderivedFormview)
    ON_EVENT(CBookListView, IDC_PAY_GRID, 3, OnGridEditStart, VTS_I2 VTS_I2 VTS_PBSTR VTS_PI2)
    ON_EVENT(CBookListView, IDC_PAY_GRID, DISPID_DBLCLICK, OnGridDblClick, VTS_NONE)
END_EVENTSINK_MAP()

CBookListView::CBookListView() : CderivedFormview(IDR_BOOK_LIST) {}

CBookListView::~CBookListView() = default;

void CBookListView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAY_GRID, m_grid);
}

void CBookListView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    m_grid.KeepRatio();
    // Posted so that OnSize lays the grid over the client area after the initial update.
    PostMessage(WM_SIZE, 0, 0);
    Fill();
}

void CBookListView::OnSize(UINT nType, int cx, int cy)
{
    CderivedFormview::OnSize(nType, cx, cy);
    if (!m_grid.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    m_grid.MoveWindow(client.left, client.top, client.Width(), client.Height());
    m_grid.Invalidate();
}

void CBookListView::Fill()
{
    CWaitCursor wait;
    auto* document = dynamic_cast<CderivedDocument*>(GetDocument());
    const CString sql = document ? BookListQuery(document->m_strParam) : CString();
    std::vector<std::vector<CString>> rows;
    // A failing query is reported; the rows read before it are shown.
    if (!sql.IsEmpty())
        ForEachRow(sql, [&rows](_RecordsetPtr& row) {
            std::vector<CString> cells;
            // npp is first in kCells, so cell 0 of each row holds the row number that Pick hands
            // back.
            for (const char* column : kCells)
                cells.push_back(SafeArayToString(row->GetCollect(column)));
            rows.push_back(std::move(cells));
        });
    m_grid.SetRows(rows);
    if (m_grid.GetNRows() > 0)
        m_grid.SetCurCell(0, 0);
    m_grid.SetFocus0();
    m_grid.Invalidate();
}

BOOL CBookListView::PreTranslateMessage(MSG* pMsg)
{
    if (EnterPicks(pMsg)) {
        Pick();
        return TRUE;
    }
    return CderivedFormview::PreTranslateMessage(pMsg);
}

void CBookListView::Pick()
{
    // A pick that arrives while the view is closing does nothing.
    if (IsClosing())
        return;
    // The number and the caller are read before OnCancel, so nothing of the grid or document is
    // used once the view closes. A blank number closes the view without touching the caller.
    const long row = m_grid.GetCurRow();
    const CString npp = row >= 0 && row < m_grid.GetNRows() ? m_grid.GetCellValue(0, row) : CString();
    auto* document = dynamic_cast<CderivedDocument*>(GetDocument());
    CWnd* caller = document ? document->GetParentWnd() : nullptr;
    OnCancel();
    if (caller && !npp.IsEmpty())
        CHelpers::SetId0(caller, IDC_NPP, npp);
}

void CBookListView::OnGridDblClick()
{
    Pick();
}

// Every edit is cancelled because the list is only for picking.
void CBookListView::OnGridEditStart(short, short, CString*, short* cancel)
{
    *cancel = 1;
}

} // namespace npaymar
