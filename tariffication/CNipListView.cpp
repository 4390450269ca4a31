/*
 * Shows one employee's assignments as a read-only grid and hands the chosen one back to the window
 * that opened it. OnInitialUpdate sizes the grid and calls Fill, which clears it and runs AddRows.
 * AddRows takes the staff number from the document's m_strParam, builds the query with
 * NipListQuery and appends one row per record. Enter or a double-click goes to Choose, which reads
 * the running number from column 0 of the current row, closes the view and writes that number into
 * the caller's IDC_NPP field.
 */
#include "CNipListView.h"

#include "CNipListDoc.h"
#include "StaffNumbers.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nvenzol {

namespace {

// The cells of a row and the columns of the list's query they show.
const char* const kCells[] = {"npp", "dol", "idol", "prd", "d1", "d2", "kpr", "ikpz"};

} // namespace

// Only the form of the staff number that CheckedNumber accepts enters the SQL text. When the check
// fails, the empty query tells AddRows that there is nothing to show. The rows are ordered by npp,
// and their column names match kCells.
CString NipListQuery(const CString& tn)
{
    CString number;
    if (!CheckedNumber(tn, number))
        return CString();
    return FormatText("select perso_tn_nip.*,ssv.name as idol,%s as fio,spr_paymar_prikaz.name as ikpz "
                      "from perso_tn_nip left join ssv on ssv.id=perso_tn_nip.dol "
                      "left join tn on perso_tn_nip.tn=tn.tn "
                      "left join spr_paymar_prikaz on spr_paymar_prikaz.id=perso_tn_nip.kpr "
                      "where perso_tn_nip.tn=%s order by perso_tn_nip.npp",
                      GL_SqlFio(), number);
}

IMPLEMENT_DYNCREATE(CNipListView, CderivedFormview)

BEGIN_MESSAGE_MAP(CNipListView, CderivedFormview)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CNipListView, CderivedFormview)
    ON_EVENT(CNipListView, IDC_NIP_LIST_GRID, 3, OnGridEditStart, VTS_I2 VTS_I2 VTS_PBSTR VTS_PI2)
    ON_EVENT(CNipListView, IDC_NIP_LIST_GRID, DISPID_DBLCLICK, OnGridDblClick, VTS_NONE)
END_EVENTSINK_MAP()

CNipListView::CNipListView() : CderivedFormview(IDD_NIP_LIST) {}

CNipListView::~CNipListView() = default;

void CNipListView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NIP_LIST_GRID, m_grid);
}

CNipListDoc* CNipListView::GetNipListDoc() const
{
    // The result is null when the document is not a CNipListDoc, and AddRows and Choose both check
    // for that.
    return dynamic_cast<CNipListDoc*>(GetDocument());
}

void CNipListView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    m_grid.KeepRatio();
    // The posted WM_SIZE is handled after this call has returned, so OnSize lays the grid out
    // again over the view's final client area.
    PostMessage(WM_SIZE, 0, 0);
    Fill();
}

void CNipListView::OnSize(UINT nType, int cx, int cy)
{
    CderivedFormview::OnSize(nType, cx, cy);
    if (!m_grid.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The client rectangle starts at 0,0, so client.bottom is the height of the view.
    m_grid.MoveWindow(client.left, client.top, client.right - client.left, client.bottom);
    m_grid.Invalidate();
}

void CNipListView::Fill()
{
    CWaitCursor wait;
    // The rows are cleared first so that a repeated Fill does not append to the old list.
    m_grid.SetNRows(0);
    try {
        AddRows();
    } catch (const _com_error& e) {
        ReportDBError(e, 1, nullptr);
    } catch (const std::exception& e) {
        AfxMessageBox(CString("*** Unhandled Exception from CBookListView***\n") + e.what());
    }
    // The current cell is set only when the list has rows, because an empty grid has no cell 0,0.
    if (m_grid.GetNRows() > 0)
        m_grid.SetCurCell(0, 0);
    m_grid.SetFocus0();
    m_grid.Invalidate();
}

void CNipListView::AddRows()
{
    CNipListDoc* document = GetNipListDoc();
    const CString sql = document ? NipListQuery(document->m_strParam) : CString();
    if (sql.IsEmpty())
        return;
    ForEachRow(sql, [this](_RecordsetPtr& rows) {
        // The new row's index is the current row count, so each record appends one row. Its cells
        // follow kCells, which puts npp in column 0, the column Choose reads.
        const long row = m_grid.GetNRows();
        m_grid.SetNRows(row + 1);
        for (long col = 0; col < long(std::size(kCells)); ++col)
            m_grid.SetCellValue(col, row, SafeArayToString(rows->GetCollect(kCells[col])));
    });
}

BOOL CNipListView::PreTranslateMessage(MSG* pMsg)
{
    // An Enter in any message from WM_KEYDOWN to WM_UNICHAR empties the keyboard queue, but only
    // WM_KEYDOWN chooses. The other Enter messages go on to the base class.
    if (pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_UNICHAR && pMsg->wParam == VK_RETURN) {
        // One press chooses once: the keystrokes already queued go.
        MSG queued;
        while (::PeekMessage(&queued, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        }
        if (pMsg->message == WM_KEYDOWN) {
            Choose();
            return TRUE;
        }
    }
    return CderivedFormview::PreTranslateMessage(pMsg);
}

void CNipListView::Choose()
{
    // A view that is already closing does not choose a second time.
    if (IsClosing())
        return;
    const long row = m_grid.GetCurRow();
    // With no current row in range, npp stays empty: the view still closes, but nothing is written
    // into the caller.
    const CString npp = row >= 0 && row < m_grid.GetNRows() ? m_grid.GetCellValue(0, row) : CString();
    // The document is fetched before OnCancel closes the view, and the caller's field is set only
    // after that.
    CNipListDoc* document = GetNipListDoc();
    OnCancel();
    CWnd* caller = document ? document->GetParentWnd() : nullptr;
    if (caller && !npp.IsEmpty())
        CHelpers::SetId0(caller, IDC_NPP, npp);
}

void CNipListView::OnGridDblClick()
{
    Choose();
}

// Setting cancel to 1 refuses every edit, so the grid stays read-only.
void CNipListView::OnGridEditStart(short, short, CString*, short* cancel)
{
    *cancel = 1;
}

} // namespace nvenzol
