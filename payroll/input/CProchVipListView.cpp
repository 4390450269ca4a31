/*
 * Shows the working month's other payments of every employee in a read-only grid and hands a
 * chosen line back to the form that opened the list. OnInitialUpdate fills the grid once from
 * OtherPaymentListSql for g_lYear and g_lMonth. "&Выбрать" and a double click both go through
 * Pick, which reads the current line's employee and position row, closes this view, and writes the
 * two values into IDC_TN and IDC_NPP of the window whose handle the document's parameter text
 * carries as a decimal number.
 */
#include "CProchVipListView.h"

#include "OtherPayments.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdlib>

namespace npaymar {

namespace {

// The columns read from each row, in grid column order; Pick relies on tn being column 0 and npp
// column 1.
const char* const kCells[] = {"tn", "npp", "fio", "idol", "nv", "kou", "ikou", "s"};

} // namespace

IMPLEMENT_DYNCREATE(CProchVipListView, CderivedFormview)

BEGIN_MESSAGE_MAP(CProchVipListView, CderivedFormview)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDOK, OnPickCommand)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CProchVipListView, CderivedFormview)
    ON_EVENT(CProchVipListView, IDC_PAY_GRID, 3, OnGridEditStart, VTS_I2 VTS_I2 VTS_PBSTR VTS_PI2)
    ON_EVENT(CProchVipListView, IDC_PAY_GRID, DISPID_DBLCLICK, OnGridDblClick, VTS_NONE)
END_EVENTSINK_MAP()

CProchVipListView::CProchVipListView() : CderivedFormview(IDR_PROCH_VIP_LIST) {}

CProchVipListView::~CProchVipListView() = default;

void CProchVipListView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAY_GRID, m_grid);
}

void CProchVipListView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    m_grid.KeepRatio();
    // Posted, not sent, so the layout in OnSize runs once the view has its final size.
    PostMessage(WM_SIZE, 0, 0);
    Fill();
}

void CProchVipListView::OnSize(UINT nType, int cx, int cy)
{
    CderivedFormview::OnSize(nType, cx, cy);
    if (!m_grid.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The grid takes the full width and all but a 35-pixel strip at the bottom for the buttons; a
    // client area lower than 35 pixels gives the grid zero height, never a negative one.
    m_grid.MoveWindow(0, 0, client.Width(), std::max(0, int(client.Height()) - 35));
    m_grid.Invalidate();
    const int buttons[] = {IDOK, IDCANCEL};
    for (int i = 0; i < 2; ++i)
        if (CWnd* button = GetDlgItem(buttons[i])) {
            CRect rect;
            button->GetWindowRect(&rect);
            // The buttons keep their own size and sit 100 pixels apart from x = 10, 25 pixels
            // above the bottom edge.
            button->MoveWindow(10 + 100 * i, client.Height() - 25, rect.Width(), rect.Height());
        }
}

void CProchVipListView::Fill()
{
    CWaitCursor wait;
    std::vector<std::vector<CString>> rows;
    // A failing query is reported; the rows read before it are shown.
    ForEachRow(OtherPaymentListSql(g_lYear, g_lMonth), [&rows](_RecordsetPtr& row) {
        std::vector<CString> cells;
        for (const char* column : kCells)
            cells.push_back(SafeArayToString(row->GetCollect(column)));
        rows.push_back(std::move(cells));
    });
    m_grid.SetRows(rows);
    // Only a grid with rows gets a current cell.
    if (m_grid.GetNRows() > 0)
        m_grid.SetCurCell(0, 0);
    m_grid.SetFocus0();
    m_grid.Invalidate();
}

void CProchVipListView::Pick()
{
    if (IsClosing())
        return;
    const long row = m_grid.GetCurRow();
    auto* document = dynamic_cast<CderivedDocument*>(GetDocument());
    if (!document || row < 0 || row >= m_grid.GetNRows())
        return;
    const CString tn = m_grid.GetCellValue(0, row), npp = m_grid.GetCellValue(1, row);
    // atoll gives 0 for parameter text that is not a number, which yields a null handle.
    const HWND answer = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::atoll(document->m_strParam)));
    // The handle and both values are taken before OnCancel closes this view, since the grid and
    // document are not used after it.
    OnCancel();
    // A null handle stops here, so nothing is sent.
    if (!CWnd::FromHandle(answer))
        return;
    CHelpers::SetId0(answer, IDC_TN, tn);
    CHelpers::SetId0(answer, IDC_NPP, npp);
}

void CProchVipListView::OnPickCommand()
{
    Pick();
}

void CProchVipListView::OnGridDblClick()
{
    Pick();
}

// Every edit the grid starts is cancelled, which keeps the list read only.
void CProchVipListView::OnGridEditStart(short, short, CString*, short* cancel)
{
    *cancel = 1;
}

} // namespace npaymar
