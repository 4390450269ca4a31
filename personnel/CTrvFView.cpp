/*
 * Shows the time sheet of one assignment over the working month, one grid row per day. Choosing
 * the employee offers a current assignment, and a changed assignment shows its position and rates;
 * both then refill. Fill remembers the personnel and assignment numbers of the rows shown, asks
 * about unsaved marks before replacing them, and LoadDays keeps each row's stored mark beside it
 * through m_marks. Grid events go to MarkColumn. WriteRows sends only the rows whose mark differs
 * from the stored one, then makes the written marks the new stored ones.
 */
#include "CTrvFView.h"

#include "MarkWriter.h"
#include "StaffNumbers.h"
#include "StaffSql.h"
#include "appcore.h"
#include "ndbcore.h"
#include "UnsavedChanges.h"
#include "res/resource.h"

#include <map>
#include <string>

namespace nperso {

namespace {

// MARK must match the column given to m_marks in the header (2).
enum Column { DAY = 0, WEEKDAY = 1, MARK = 2 };
// The band of fields above the grid, in pixels.
constexpr int kBand = 110;
constexpr COLORREF kWeekend = 255;  // red

// How many assignments of the employee are current in the working month:
// without an end or ending after its first day.
long long CurrentAssignments(const CString& tn)
{
    CString number;
    // A personnel number that fails the check counts no assignment.
    if (!nvenzol::CheckedNumber(tn, number))
        return 0;
    return ExecuteCount(FormatText("select count(npp) as cnt from perso_tn_nip where tn=%s and (d2 is null or d2>%s)",
                                   number, ChangeDateUS0(GetOtpD1(g_lYear, g_lMonth), 0)));
}

// The assignment's marks of the working month by day (dd.mm.yyyy).
std::map<std::string, CString> MonthMarks(const CString& tn, const CString& npp)
{
    std::map<std::string, CString> marks;
    CString t, n;
    if (!nvenzol::CheckedNumber(tn, t) || !nvenzol::CheckedNumber(npp, n))
        return marks;
    ForEachRow(FormatText("select d,t from perso_trv where tn=%s and npp=%s and d>=%s and d<=%s", t, n,
                          ChangeDateUS0(GetOtpD1(g_lYear, g_lMonth), 0), ChangeDateUS0(GetOtpD2(g_lYear, g_lMonth), 0)),
               [&marks](_RecordsetPtr& row) {
                   // The key is the date as dd.mm.yyyy, so LoadDays finds it by the text DMGtoStr
                   // makes; a second row of the same day overwrites the first.
                   marks[DMG(SafeArayToString(row->GetCollect(0L))).ToStdString()] = SafeArayToString(row->GetCollect(1L));
               });
    return marks;
}

} // namespace

IMPLEMENT_DYNCREATE(CTrvFView, CMyFormView1)

BEGIN_MESSAGE_MAP(CTrvFView, CMyFormView1)
    ON_WM_SIZE()
    ON_EN_CHANGE(IDC_TRV_CODE, OnChangeCode)
    ON_EN_CHANGE(IDC_NPP, OnChangeNpp)
    ON_BN_CLICKED(IDOK, OnWriteCommand)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CTrvFView, CMyFormView1)
    ON_EVENT(CTrvFView, IDC_TRV_GRID, 3, OnEditStart, VTS_I2 VTS_I2 VTS_PBSTR VTS_PI2)
    ON_EVENT(CTrvFView, IDC_TRV_GRID, 5, OnChooser, VTS_I2 VTS_I2)
    ON_EVENT(CTrvFView, IDC_TRV_GRID, 8, OnCellChanged, VTS_I2 VTS_I2 VTS_PBSTR)
    ON_EVENT(CTrvFView, IDC_TRV_GRID, 9, OnEdited, VTS_I2 VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

CTrvFView::CTrvFView() : CMyFormView1(IDD_TRV_F) {}

CTrvFView::~CTrvFView() = default;

void CTrvFView::DoDataExchange(CDataExchange* pDX)
{
    CMyFormView1::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TRV_GRID, m_grid);
}

void CTrvFView::OnInitialUpdate()
{
    CMyFormView1::OnInitialUpdate();
    appcore::SetFormTitle(this, "Табель по должности");
    m_grid.SetNRows(0);
    m_grid.KeepRatio();
    // Posted so the grid is placed once the view has its size; OnSize reads the client rect
    // itself, so the empty message parameters do no harm.
    PostMessage(WM_SIZE);
}

void CTrvFView::OnChangeTn()
{
    CMyFormView1::OnChangeTn();
    OfferAssignment();
    // Fill returns at once when the numbers match the rows shown, so a refill also reached through
    // OnChangeNpp does no second load.
    Fill();
}

void CTrvFView::OfferAssignment()
{
    CWnd* field = GetDlgItem(IDC_NPP);
    if (!field)
        return;
    CString tn;
    GetDlgItemText(IDC_TN, tn);
    // With no employee the assignment field is emptied and left open for typing.
    if (tn.IsEmpty()) {
        SetDlgItemText(IDC_NPP, "");
        field->EnableWindow(TRUE);
        return;
    }
    // With 1 current assignment it is filled in and the field disabled; with 2 or more the first
    // is offered and the field stays enabled; with 0 the field is empty and disabled.
    const long long count = CurrentAssignments(tn);
    const CString first =
        count > 0 ? ExecuteString(nvenzol::FirstCurrentNipSql(tn, GetOtpD1(g_lYear, g_lMonth), true)) : CString();
    SetDlgItemText(IDC_NPP, first);
    field->EnableWindow(count > 1);
}

void CTrvFView::OnChangeNpp()
{
    ShowPosition();
    Fill();
}

void CTrvFView::ShowPosition()
{
    CString tn, npp, t, n;
    GetDlgItemText(IDC_TN, tn);
    GetDlgItemText(IDC_NPP, npp);
    CString position, rates;
    // Unless both numbers check out, both position fields are emptied.
    if (nvenzol::CheckedNumber(tn, t) && nvenzol::CheckedNumber(npp, n)) {
        position = ExecuteString(FormatText(
            "select name as str from perso_tn_nip left join ssv on ssv.id=dol where tn=%s and npp=%s", t, n));
        rates = ExecuteString(nvenzol::NipColumnSql("st", tn, npp));
    }
    SetDlgItemText(IDC_DOL_NAME, position);
    SetDlgItemText(IDC_NIP_ST, rates);
}

void CTrvFView::Fill()
{
    // m_restoring stops the refill that RestoreChoice's field writes would raise; the grid check
    // covers calls made before the control is attached.
    if (m_restoring || !m_grid.GetSafeHwnd())
        return;
    CString tn, npp;
    GetDlgItemText(IDC_TN, tn);
    GetDlgItemText(IDC_NPP, npp);
    if (tn == m_lastTn && npp == m_lastNpp)
        return;
    // The rows shown are replaced: their unsaved marks are written or dropped
    // as the user says; when they stay unsaved, so does the choice.
    if (!appcore::SaveOrDropChanges(GetDocument(), [this] { return WriteRows(); }, false)) {
        RestoreChoice();
        return;
    }
    CWaitCursor wait;
    // Recorded before loading, so that a second call raised meanwhile returns early.
    m_lastTn = tn;
    m_lastNpp = npp;
    m_grid.SetNRows(0);
    const CString count = nvenzol::NipCountSql(tn, npp);
    // With an empty query or no matching assignment, the grid stays empty.
    if (!count.IsEmpty() && ExecuteCount(count) > 0)
        LoadDays(tn, npp);
    if (m_grid.GetNRows() > 0)
        m_grid.SetCurCell(MARK, 0);
    // The rows just loaded equal their stored marks, so nothing is unsaved.
    GetDocument()->SetModifiedFlag(FALSE);
    m_grid.Invalidate();
}

void CTrvFView::LoadDays(const CString& tn, const CString& npp)
{
    const std::map<std::string, CString> marks = MonthMarks(tn, npp);
    const COleDateTime first = qwDMG(GetOtpD1(g_lYear, g_lMonth), 1);
    const COleDateTime last = qwDMG(GetOtpD2(g_lYear, g_lMonth), 1);
    m_grid.SetFillingGrid(1);
    // Both period bounds are included: a period of 01.03 to 31.03 gives 31 rows.
    for (COleDateTime day = first; day <= last; day += COleDateTimeSpan(1.0)) {
        const long row = m_grid.GetNRows();
        const CString text = DMGtoStr(day);
        const auto found = marks.find(text.ToStdString());
        const CString mark = found == marks.end() ? CString() : found->second;
        m_grid.SetNRows(row + 1);
        // The weekday and the row's colour follow from the day (event 8).
        m_grid.SetCellValue(DAY, row, text);
        m_grid.SetCellValue(MARK, row, mark);
        // RowChanged compares the cell against this value.
        m_marks.SetStored(row, mark);
    }
    m_grid.SetFillingGrid(0);
}

void CTrvFView::RestoreChoice()
{
    m_restoring = true;
    SetDlgItemText(IDC_TN, m_lastTn);
    SetDlgItemText(IDC_NPP, m_lastNpp);
    m_restoring = false;
}

int CTrvFView::WriteRows()
{
    std::vector<nvenzol::TrvMark> marks;
    // Rows are written for m_lastTn and m_lastNpp, the assignment they were filled for, whatever
    // the fields now hold.
    for (long row = 0; row < m_grid.GetNRows(); ++row)
        if (m_marks.RowChanged(row))
            marks.push_back({m_lastTn, m_lastNpp, m_grid.GetCellValue(DAY, row), m_grid.GetCellValue(MARK, row)});
    CWaitCursor wait;
    if (!WriteMarks(marks))
        return 0;
    m_marks.KeepAll();
    GetDocument()->SetModifiedFlag(FALSE);
    return 1;
}

int CTrvFView::Write(int ask)
{
    if (ask && AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    if (!WriteRows())
        return 0;
    // The personnel number is selected so that the next employee can be typed over it.
    if (auto* tn = static_cast<CEdit*>(GetDlgItem(IDC_TN))) {
        tn->SetFocus();
        tn->SetSel(0, -1);
    }
    return 1;
}

void CTrvFView::OnWriteCommand()
{
    Write(1);
}

void CTrvFView::OnChangeCode()
{
    // TakeChosenFrom empties the hidden edit, and the change this raises arrives here with no code
    // and returns FALSE.
    if (m_marks.TakeChosenFrom(this, IDC_TRV_CODE))
        GetDocument()->SetModifiedFlag(TRUE);
}

void CTrvFView::OnEditStart(short col, short row, CString* text, short* cancel)
{
    m_marks.EditStarting(col, row, text, cancel);
}

void CTrvFView::OnChooser(short col, short row)
{
    m_marks.Choose(this, IDC_TRV_CODE, col, row);
}

void CTrvFView::OnCellChanged(short col, short row, CString* text)
{
    if (col != DAY) {
        m_marks.Changed(col, text);
        return;
    }
    const CString day = DMG(*text);
    // COleDateTime counts Sunday as 1 and Saturday as 7, hence the red weekend rows; other rows
    // get colour 0.
    const long weekday = day.IsEmpty() ? -1 : long(qwDMG(day).GetDayOfWeek());
    m_grid.SetCellValue(WEEKDAY, row, GetDayOfWeekName(weekday));
    m_grid.SetRowFgClr(row, weekday == 1 || weekday == 7 ? kWeekend : 0);
}

void CTrvFView::OnEdited(short col, short row, short, CString* text)
{
    // A refused code returns FALSE and leaves the modified flag as it was.
    if (m_marks.Edited(col, row, text))
        GetDocument()->SetModifiedFlag(TRUE);
}

void CTrvFView::OnSize(UINT nType, int cx, int cy)
{
    CMyFormView1::OnSize(nType, cx, cy);
    if (!m_grid.GetSafeHwnd())
        return;
    // The grid starts 110 pixels down, or below the OK button and the rates field when they reach
    // lower.
    PlaceSheetGrid(this, m_grid, kBand, {IDOK, IDC_NIP_ST});
}

} // namespace nperso
