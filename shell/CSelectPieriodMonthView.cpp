/*
 * Lets the user pick a month period: a combo of years read from the database and a twelve-row grid
 * of one year's months, each row holding the month's number, name, first and last day.
 * m_nShownYear is the year whose months the grid shows; FillGrid sets it from the combo's text,
 * and Choose saves a row only when the typed year equals it, otherwise it refills the grid first.
 * Adding a year or editing a month's dates writes through the Otp queries before the grid changes;
 * a choice sets the two period dates, shows them in the status bar and closes the view.
 */
#include "CSelectPieriodMonthView.h"

#include "COtpFromTo.h"
#include "OtpQueries.h"
#include "PeriodKinds.h"
#include "PeriodViewLayout.h"
#include "StatusPanes.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CSelectPieriodMonthView, CderivedFormview)

BEGIN_MESSAGE_MAP(CSelectPieriodMonthView, CderivedFormview)
    ON_CBN_SELENDOK(IDC_OTP_YEARS, OnYearChosen)
    ON_CBN_DROPDOWN(IDC_OTP_YEARS, OnYearsDropDown)
    ON_COMMAND(IDOK, OnChoose)
    ON_BN_CLICKED(IDC_OTP_ADD_YEAR, OnAddYear)
    ON_BN_CLICKED(IDC_OTP_EDIT, OnEditDates)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CSelectPieriodMonthView, CderivedFormview)
    ON_EVENT(CSelectPieriodMonthView, IDC_OTP_GRID, DISPID_DBLCLICK, OnGridDblClick, VTS_NONE)
    ON_EVENT(CSelectPieriodMonthView, IDC_OTP_GRID, 3, OnGridEditStart, VTS_I2 VTS_I2 VTS_PBSTR VTS_PI2)
END_EVENTSINK_MAP()

namespace {

constexpr int kGridTop = 45;

} // namespace

CSelectPieriodMonthView::CSelectPieriodMonthView()
    : CderivedFormview(IDD_OTP_MONTH)
{
    GetOtpTn(g_lTN, g_lYear, g_lMonth);
}

void CSelectPieriodMonthView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OTP_GRID, m_grid);
    DDX_Control(pDX, IDC_OTP_YEARS, m_years);
    DDX_CBString(pDX, IDC_OTP_YEARS, m_strYear);
}

void CSelectPieriodMonthView::OnInitialUpdate()
{
    if (CderivedDocument* doc = GetDocument())
        doc->m_nFormFlag = kPeriodViewFlag;
    // Set before the base OnInitialUpdate so that its data exchange can put the start year into
    // the combo, from which FillGrid reads it back.
    m_strYear.Format("%d", g_lYear);
    CderivedFormview::OnInitialUpdate();
    // The frame takes the form's size, so its buttons are in sight.
    ResizeParentToFit(FALSE);
    FillYears();
    FillGrid();
    // Column 1 of row g_lMonth - 1 becomes current, so month 1 selects row 0.
    m_grid.SetCurCell(1, g_lMonth - 1);
    m_grid.KeepRatio();
    // Posted rather than sent, so OnSize runs from the loop after the frame has taken the form's
    // size and lays the grid out for it.
    PostMessage(WM_SIZE);
}

void CSelectPieriodMonthView::FillYears()
{
    // ResetContent also clears the combo's edit text; the typed year is kept here and put back at
    // the end, even when reading the years failed.
    CString typed;
    m_years.GetWindowText(typed);
    m_years.ResetContent();
    try {
        std::vector<int> years;
        ReadOtpYears(years);
        for (int year : years) {
            CString text;
            text.Format("%d", year);
            m_years.AddString(text);
        }
    } catch (const _com_error& e) {
        ReportDBError(e, 1, NULL);
    } catch (...) {
        AfxReportCurrentException("OtpView");
    }
    m_years.SetWindowText(typed);
}

void CSelectPieriodMonthView::FillGrid()
{
    // Brings the combo's text into m_strYear before it is parsed.
    UpdateData(TRUE);
    m_grid.ClearGrid();
    // The grid keeps twelve rows even when the year does not parse or the read fails; they then
    // stay empty.
    m_grid.SetNRows(12);
    m_nShownYear = ParseYear(m_strYear);
    // A year of 0 leaves m_nShownYear at 0, which OnEditDates refuses and Choose meets as a
    // mismatch.
    if (!m_nShownYear)
        return;
    try {
        std::vector<OtpMonthRow> rows;
        ReadOtpMonths(m_nShownYear, rows);
        for (const OtpMonthRow& row : rows) {
            // A month outside 1..12 is skipped so it cannot index past the twelve rows; a month
            // read twice overwrites its row.
            if (row.month < 1 || row.month > 12)
                continue;
            CString number;
            number.Format("%d", row.month);
            m_grid.SetCellValue(0, row.month - 1, number);
            m_grid.SetCellValue(1, row.month - 1, GetMonthName(row.month));
            m_grid.SetCellValue(2, row.month - 1, row.firstDay);
            m_grid.SetCellValue(3, row.month - 1, row.lastDay);
        }
    } catch (const _com_error& e) {
        ReportDBError(e, 1, NULL);
    } catch (...) {
        AfxReportCurrentException("SprView");
    }
}

void CSelectPieriodMonthView::OnYearChosen()
{
    FillGrid();
}

void CSelectPieriodMonthView::OnYearsDropDown()
{
    // Read anew on every drop-down, so a year added since then is listed.
    FillYears();
}

void CSelectPieriodMonthView::OnAddYear()
{
    CWaitCursor wait;
    UpdateData(TRUE);
    // The year typed in the field when it has no periods yet (a past year to
    // correct, or the next one), else the year after the last one.
    int year = ParseYear(m_strYear);
    std::vector<int> years;
    try {
        ReadOtpYears(years);
    } catch (const _com_error& e) {
        ReportDBError(e, 1, NULL);
        return;
    }
    // A typed year Y not yet in the list stays Y; a typed Y already listed, or text that parses to
    // 0, is replaced by NextOtpYear.
    if (!year || std::find(years.begin(), years.end(), year) != years.end())
        year = NextOtpYear(int(g_lYear));
    OtpYearReach reach;
    if (!ReadOtpYearReach(int(g_lYear), reach))
        return;
    // Both ends of the reach are allowed: a year equal to reach.first or reach.last passes.
    if (year < reach.first || year > reach.last) {
        CString refusal;
        refusal.Format("Год %d не добавлен: добавить можно год с %d по %d.", year, reach.first, reach.last);
        AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString question;
    question.Format("Добавить год %d ?", year);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    if (!AddOtpYear(year))
        return;
    CString done;
    done.Format("Год %d добавлен: двенадцать месяцев с их датами.", year);
    AfxMessageBox(done, MB_OK | MB_ICONINFORMATION);
    // The year just added is shown with its months, so the bookkeeper sees
    // what was made and can correct a month's dates at once.
    CString shown;
    shown.Format("%d", year);
    m_years.SetWindowText(shown);
    FillGrid();
}

void CSelectPieriodMonthView::OnEditDates()
{
    CWaitCursor wait;
    const long row = m_grid.GetCurRow();
    // Only a row of a shown year can be edited, and the row index is the month minus one.
    if (!m_nShownYear || row < 0 || row > 11)
        return;
    COtpFromTo dates(this);
    const COleDateTime from = qwDMG(m_grid.GetCellValue(2, row));
    const COleDateTime to = qwDMG(m_grid.GetCellValue(3, row));
    // A cell that does not parse as a date leaves the dialog's own value for that end.
    if (from.GetStatus() == COleDateTime::valid)
        dates.m_from = from;
    if (to.GetStatus() == COleDateTime::valid)
        dates.m_to = to;
    if (dates.DoModal() != IDOK)
        return;
    const CString first = DMGtoStr(dates.m_from), last = DMGtoStr(dates.m_to);
    // The grid row is rewritten only after the database change succeeded; on failure it keeps its
    // old dates.
    if (!ChangeOtpMonth(m_nShownYear, int(row + 1), first, last))
        return;
    CString number;
    number.Format("%d", int(row + 1));
    m_grid.SetCellValue(0, row, number);
    m_grid.SetCellValue(1, row, GetMonthName(row + 1));
    m_grid.SetCellValue(2, row, first);
    m_grid.SetCellValue(3, row, last);
}

void CSelectPieriodMonthView::Choose()
{
    // A double click raises two grid events; the first choice closes the view.
    if (IsClosing())
        return;
    UpdateData(TRUE);
    const long row = m_grid.GetCurRow();
    // With no current row both dates are empty, and the choice is refused with a beep.
    const CString first = row >= 0 ? m_grid.GetCellValue(2, row) : CString();
    const CString last = row >= 0 ? m_grid.GetCellValue(3, row) : CString();
    const int year = ParseYear(m_strYear);
    if (m_strYear.IsEmpty() || first.IsEmpty() || last.IsEmpty() || !year) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    if (year != m_nShownYear) {
        // The typed year is not the one shown: show its months first.
        FillGrid();
        return;
    }
    // The month comes from column 0, the number FillGrid or OnEditDates wrote.
    const int month = atoi(m_grid.GetCellValue(0, row));
    // When saving fails the view stays open and the period dates are left unchanged.
    if (!SaveUserMonthPeriod(g_lTN, year, month, first, last))
        return;
    SetDPV1(first);
    SetDPV2(last);
    ShowPeriodInStatusBar();
    OnCancel();
}

void CSelectPieriodMonthView::OnChoose()
{
    Choose();
}

void CSelectPieriodMonthView::OnGridDblClick()
{
    Choose();
}

void CSelectPieriodMonthView::OnGridEditStart(short, short, CString*, short* cancel)
{
    *cancel = 1;
    Choose();
}

void CSelectPieriodMonthView::OnSize(UINT nType, int cx, int cy)
{
    CderivedFormview::OnSize(nType, cx, cy);
    // Every resize, including the one posted by OnInitialUpdate, lays the grid out again below
    // kGridTop.
    LayOutPeriodView(this, m_grid, kGridTop);
}
