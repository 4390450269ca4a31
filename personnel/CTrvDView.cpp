#include "CTrvDView.h"

#include "MarkWriter.h"
#include "appcore.h"
#include "ndbcore.h"
#include "UnsavedChanges.h"
#include "WorkingPeriodBounds.h"
#include "res/resource.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <vector>

namespace nperso {

namespace {

enum Column { KEY = 0, FIO = 1, RATES = 2, POSITION = 3, MARK = 4 };
constexpr long kAllDepartments = -1;
// The band of fields above the grid, in pixels.
constexpr int kBand = 80;

} // namespace

namespace {

// A bound of the working period as the statement reads it: as stored, or the
// calendar's day where the period has no row or no date there.
CString PeriodBound(const char* column, long year, long month, int calendarDay)
{
    return FormatText("coalesce((select %s from otp where g=%ld and ms=%ld),%s)", column, year, month,
                      (LPCTSTR)CString(SqlDateLiteral(int(year), int(month), calendarDay, CurrentDialect())));
}

} // namespace

CString TrvDaySql(const CString& day, long prd, long year, long month)
{
    const CString key = CurrentDialect() == SqlDialect::SqlServer
                            ? CString("convert(varchar(10),perso_tn_nip.tn)+'.'+convert(varchar(10),perso_tn_nip.npp)")
                            : CString("concat(perso_tn_nip.tn,'.',perso_tn_nip.npp)");
    const CString department = prd == kAllDepartments ? CString() : FormatText(" and perso_tn_nip.prd=%ld", prd);
    const CString order = prd == kAllDepartments ? "perso_tn_nip.tn+0,perso_tn_nip.npp+0"
                                                 : "perso_tn_nip.kat,perso_tn_nip.tn+0,perso_tn_nip.npp+0";
    const CString start = PeriodBound("d1", year, month, 1);
    const CString end = PeriodBound("d2", year, month,
                                    vornal::ado::DaysInMonth(static_cast<int>(year), static_cast<int>(month)));
    const CString date = ChangeDateUS0(day, 0);
    return FormatText("select %s as tn,%s as fio,perso_tn_nip.st,ssv.name as idol,perso_trv.t from perso_tn_nip "
                      "left join perso_trv on perso_trv.tn=perso_tn_nip.tn and perso_trv.npp=perso_tn_nip.npp and "
                      "perso_trv.d=%s left join tn on tn.tn=perso_tn_nip.tn left join ssv on ssv.id=perso_tn_nip.dol "
                      "where %s between %s and %s and (perso_tn_nip.d2 is null or perso_tn_nip.d2>=%s) and "
                      "(tn.du is null or tn.du>=%s)%s order by %s",
                      key, GL_SqlFio(), date, date, start, end, start, start, department, order);
}

IMPLEMENT_DYNCREATE(CTrvDView, CderivedFormview)

BEGIN_MESSAGE_MAP(CTrvDView, CderivedFormview)
    ON_WM_SIZE()
    ON_EN_CHANGE(IDC_TRV_CODE, OnChangeCode)
    ON_EN_CHANGE(IDC_TRV_DAY, OnChangeDay)
    ON_EN_KILLFOCUS(IDC_TRV_DAY, OnDayLeft)
    ON_CBN_DROPDOWN(IDC_TRV_PRD, OnDepartmentsDropDown)
    ON_CBN_SELENDOK(IDC_TRV_PRD, OnDepartmentChosen)
    ON_BN_CLICKED(IDOK, OnWriteCommand)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CTrvDView, CderivedFormview)
    ON_EVENT(CTrvDView, IDC_TRV_GRID, 3, OnEditStart, VTS_I2 VTS_I2 VTS_PBSTR VTS_PI2)
    ON_EVENT(CTrvDView, IDC_TRV_GRID, 5, OnChooser, VTS_I2 VTS_I2)
    ON_EVENT(CTrvDView, IDC_TRV_GRID, 8, OnCellChanged, VTS_I2 VTS_I2 VTS_PBSTR)
    ON_EVENT(CTrvDView, IDC_TRV_GRID, 9, OnEdited, VTS_I2 VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

CTrvDView::CTrvDView() : CderivedFormview(IDD_TRV_D) {}

CTrvDView::~CTrvDView() = default;

void CTrvDView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TRV_GRID, m_grid);
    DDX_Control(pDX, IDC_TRV_PRD, m_prd);
}

void CTrvDView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    appcore::SetFormTitle(this, "Табель за день");
    m_grid.KeepRatio();
    PostMessage(WM_SIZE);
    FillDepartments();
    m_prd.SetCurSel(0);
    Fill();
}

void CTrvDView::FillDepartments()
{
    CWaitCursor wait;
    m_prd.ResetContent();
    m_prd.SetItemData(m_prd.AddString("----------------- Все подразделения ----------------"), DWORD_PTR(kAllDepartments));
    ForEachRow("Select * from spr_prd order by id", [this](_RecordsetPtr& row) {
        const int item = m_prd.AddString(SafeArayToString(row->GetCollect("name")));
        m_prd.SetItemData(item, DWORD_PTR(atol(SafeArayToString(row->GetCollect("id")))));
    });
}

long CTrvDView::ChosenDepartment() const
{
    const int item = m_prd.GetCurSel();
    return item < 0 ? kAllDepartments : long(m_prd.GetItemData(item));
}

void CTrvDView::Fill()
{
    // The question about unsaved marks takes the focus from the day field,
    // which leaving it would ask again: one refill at a time.
    if (m_restoring || m_filling || !m_grid.GetSafeHwnd())
        return;
    const QScopedValueRollback<bool> filling(m_filling, true);
    const long prd = ChosenDepartment();
    CString typed;
    GetDlgItemText(IDC_TRV_DAY, typed);
    const CString day = DMG(typed);
    if (!day.IsEmpty())
        SetDlgItemText(IDC_TRV_WEEKDAY, GetDayOfWeekName(qwDMG(day).GetDayOfWeek()));
    if (!day.IsEmpty() && day == m_lastDay && prd == m_lastPrd)
        return;
    // The rows shown are replaced: their unsaved marks are written or dropped
    // as the user says; when they stay unsaved, so does the choice.
    if (!appcore::SaveOrDropChanges(GetDocument(), [this] { return WriteRows(); }, false)) {
        RestoreChoice();
        return;
    }
    m_lastDay = day;
    m_lastPrd = prd;
    // The rows' statement keeps to the working period itself: a day typed
    // reads one statement. Only a day with no rows has the period's bounds
    // read apart, to tell a day outside the period from one with nobody listed.
    if (day.IsEmpty() || (LoadRows(day, prd) == 0 && !InWorkingPeriod(day)))
        ClearDay();
}

bool CTrvDView::InWorkingPeriod(const CString& day)
{
    const OtpBounds period = GetOtpBounds(g_lYear, g_lMonth);
    const COleDateTime date = qwDMG(day);
    return date >= qwDMG(period.first) && date <= qwDMG(period.last);
}

void CTrvDView::ClearDay()
{
    GetDocument()->SetModifiedFlag(FALSE);
    SetDlgItemText(IDC_TRV_WEEKDAY, "");
    m_grid.SetNRows(0);
    m_lastDay.Empty();
    m_lastPrd = -2;
    m_grid.Invalidate();
}

size_t CTrvDView::LoadRows(const CString& day, long prd)
{
    CWaitCursor wait;
    std::vector<std::vector<QString>> rows;
    // A failing query is reported; the rows read before it are shown. The
    // row's values are taken where the row holds them, in the statement's
    // order of the grid's columns, as the texts the grid shows (not through
    // a byte string and back).
    ForEachRow(TrvDaySql(day, prd, g_lYear, g_lMonth), [&rows](_RecordsetPtr& row) {
        const std::vector<_variant_t>& values = row->GetCurrentValues();
        std::vector<QString>& cells = rows.emplace_back();
        cells.reserve(MARK + 1);
        for (long col = KEY; col <= MARK; ++col)
            cells.emplace_back(values.at(size_t(col)).text());
    });
    const size_t count = rows.size();
    const bool any = count > 0;
    m_grid.SetFillingGrid(1);
    m_marks.Fill(std::move(rows));
    m_grid.SetFillingGrid(0);
    if (any)
        m_grid.SetCurCell(MARK, 0);
    GetDocument()->SetModifiedFlag(FALSE);
    m_grid.Invalidate();
    return count;
}

void CTrvDView::RestoreChoice()
{
    m_restoring = true;
    SetDlgItemText(IDC_TRV_DAY, m_lastDay);
    int item = -1;
    for (int i = 0; i < m_prd.GetCount() && item < 0; ++i)
        if (long(m_prd.GetItemData(i)) == m_lastPrd)
            item = i;
    m_prd.SetCurSel(item);
    m_restoring = false;
    SetDlgItemText(IDC_TRV_WEEKDAY, GetDayOfWeekName(qwDMG(m_lastDay).GetDayOfWeek()));
}

int CTrvDView::WriteRows()
{
    std::vector<nvenzol::TrvMark> marks;
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        if (!m_marks.RowChanged(row))
            continue;
        const CString key = m_grid.GetCellValue(KEY, row);
        marks.push_back({GetPart(key, ".", 1), GetPart(key, ".", 2), m_lastDay, m_grid.GetCellValue(MARK, row)});
    }
    CWaitCursor wait;
    if (!WriteMarks(marks))
        return 0;
    m_marks.KeepAll();
    GetDocument()->SetModifiedFlag(FALSE);
    return 1;
}

int CTrvDView::Write(int ask)
{
    if (ask && AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    if (!WriteRows())
        return 0;
    if (auto* day = static_cast<CEdit*>(GetDlgItem(IDC_TRV_DAY))) {
        day->SetFocus();
        day->SetSel(0, -1);
    }
    return 1;
}

// A day being typed is not a day yet: its first digits would replace the rows
// shown and ask about their marks at the first keystroke. The rows follow a
// whole date typed (day, month and the year's four digits), or whatever the
// field holds when it is left.
namespace {

bool IsWholeTypedDay(const CString& text)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*\\d{1,2}\\.\\d{1,2}\\.\\d{4}\\s*$"));
    return whole.match(text.ToQString()).hasMatch() && !DMG(text).IsEmpty();
}

} // namespace

void CTrvDView::OnChangeDay()
{
    CString typed;
    GetDlgItemText(IDC_TRV_DAY, typed);
    if (IsWholeTypedDay(typed))
        Fill();
}

void CTrvDView::OnDayLeft()
{
    Fill();
}

void CTrvDView::OnDepartmentsDropDown()
{
    FillDepartments();
}

void CTrvDView::OnDepartmentChosen()
{
    Fill();
}

void CTrvDView::OnWriteCommand()
{
    Write(1);
}

void CTrvDView::OnChangeCode()
{
    if (m_marks.TakeChosenFrom(this, IDC_TRV_CODE))
        GetDocument()->SetModifiedFlag(TRUE);
}

void CTrvDView::OnEditStart(short col, short row, CString* text, short* cancel)
{
    m_marks.EditStarting(col, row, text, cancel);
}

void CTrvDView::OnChooser(short col, short row)
{
    m_marks.Choose(this, IDC_TRV_CODE, col, row);
}

void CTrvDView::OnCellChanged(short col, short, CString* text)
{
    m_marks.Changed(col, text);
}

void CTrvDView::OnEdited(short col, short row, short, CString* text)
{
    if (m_marks.Edited(col, row, text))
        GetDocument()->SetModifiedFlag(TRUE);
}

void CTrvDView::OnSize(UINT nType, int cx, int cy)
{
    CderivedFormview::OnSize(nType, cx, cy);
    if (!m_grid.GetSafeHwnd())
        return;
    PlaceSheetGrid(this, m_grid, kBand, {IDOK, IDC_TRV_DAY});
}

} // namespace nperso
