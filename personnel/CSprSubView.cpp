/*
 * Shows each day of the current month's working period with its weekday and a tick. The tick tells
 * whether the day is in the date list chosen by the document's parameter: 1 gives the holidays
 * title, any other value the other non-working days. Ticking a row writes the day through
 * SetCalendarDay, and the tick is then set from the state that call returns. The grid is kept
 * filling the view's client area.
 */
#include "CSprSubView.h"

#include "CalendarDays.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nperso {

namespace {

enum Column { DAY = 0, WEEKDAY = 1 };

} // namespace

IMPLEMENT_DYNCREATE(CSprSubView, CderivedFormview)

BEGIN_MESSAGE_MAP(CSprSubView, CderivedFormview)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CSprSubView, CderivedFormview)
    ON_EVENT(CSprSubView, IDC_SPR_SUB_GRID, 17, OnChecked, VTS_NONE)
END_EVENTSINK_MAP()

CSprSubView::CSprSubView() : CderivedFormview(IDD_SPR_SUB) {}

CSprSubView::~CSprSubView() = default;

void CSprSubView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPR_SUB_GRID, m_grid);
}

void CSprSubView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    const auto* document = dynamic_cast<CderivedDocument*>(GetDocument());
    // A document of another type counts as mode 0.
    const int mode = document ? document->GetParam() : 0;
    m_table = CalendarTable(mode);
    appcore::SetFormTitle(this, mode == 1 ? "Выходные и праздничные дни" : "Прочие нерабочие дни");
    m_grid.KeepRatio();
    PostMessage(WM_SIZE);
    // A mode with no table shows the message and leaves the grid empty, though still sized.
    if (!m_table) {
        AfxMessageBox(FormatText("Неизвестный вид списка дат: %d", mode));
        return;
    }
    Fill();
    m_grid.SetFocus0();
}

void CSprSubView::Fill()
{
    CWaitCursor wait;
    m_grid.SetNRows(0);
    if (m_table) {
        const COleDateTime first = qwDMG(GetOtpD1(g_lYear, g_lMonth), 1);
        const COleDateTime last = qwDMG(GetOtpD2(g_lYear, g_lMonth), 1);
        // Both ends are included: a period from 1.04 to 30.04 gives 30 rows.
        for (COleDateTime day = first; day <= last; day += COleDateTimeSpan(1.0)) {
            const long row = m_grid.GetNRows();
            const CString text = DMGtoStr(day);
            m_grid.SetNRows(row + 1);
            m_grid.SetCellValue(DAY, row, text);
            // An invalid date passes -1 for its weekday.
            m_grid.SetCellValue(WEEKDAY, row, GetDayOfWeekName(day.GetStatus() == COleDateTime::valid ? day.GetDayOfWeek() : -1));
            m_grid.SetBCheck(row, CalendarDayStored(m_table, text) ? 1 : 0);
        }
    }
    m_grid.Invalidate();
}

void CSprSubView::OnChecked()
{
    const long row = m_grid.GetCurRow();
    if (!m_table || row < 0 || row >= m_grid.GetNRows())
        return;
    const bool stored = SetCalendarDay(m_table, m_grid.GetCellValue(DAY, row), m_grid.GetBCheck(row) != 0);
    // The tick follows the state SetCalendarDay returns, not the user's click.
    m_grid.SetBCheck(row, stored ? 1 : 0);
}

void CSprSubView::OnSize(UINT nType, int cx, int cy)
{
    CderivedFormview::OnSize(nType, cx, cy);
    // The size posted after the first update carries no size: the grid
    // takes the window's client area, whatever the message says.
    if (!m_grid.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    m_grid.MoveWindow(0, 0, client.Width(), client.Height());
}

} // namespace nperso
