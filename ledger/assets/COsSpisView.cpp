// The write-off of fixed assets: construction, loading, the header's fields,
// the grid of assets and the prints.
#include "COsSpisView.h"

#include "AccountPickerRows.h"
#include "CHelpers.h"
#include "CodeRows.h"
#include "FormLayout.h"
#include "FormTitle.h"
#include "LineCells.h"
#include "RowSearch.h"
#include "SharedCommands.h"
#include "gridbase.h"
#include "ledmark.h"
#include "naddviews.h"
#include "ndbcore.h"

#include <QScopedValueRollback>

namespace nledmark {

// The view is created through the dynamic-creation macros and reads its lines grid from the
// IDC_LINES control; grid event 5 opens the asset picker and event 8 reports a changed cell.
IMPLEMENT_DYNCREATE(COsSpisView, CPostingDocView)

BEGIN_MESSAGE_MAP(COsSpisView, CPostingDocView)
    ON_WM_SIZE()
    ON_COMMAND(IDC_OSS_DEBIT_PICK, OnDebitPick)
    ON_COMMAND(IDC_OSS_ZAB_PICK, OnZabPick)
    ON_COMMAND(IDC_OSS_EKR_PICK, OnEkrPick)
    ON_COMMAND(IDC_OSS_KBK_PICK, OnKbkPick)
    ON_COMMAND(IDC_OSS_PRINT_4, OnPrint4)
    ON_COMMAND(IDC_OSS_PRINT_4A, OnPrint4a)
    ON_COMMAND(IDC_OSS_PRINT_4B, OnPrint4b)
    ON_COMMAND(IDC_OSS_PRINT_143, OnPrint143)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(COsSpisView, CPostingDocView)
    ON_EVENT(COsSpisView, IDC_LINES, 5, OnLinesChooser, VTS_I2 VTS_I2)
    ON_EVENT(COsSpisView, IDC_LINES, 8, OnLinesCellChanged, VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

namespace {

const char* const kConstants = "constants";
// Private message ids, both handled in WindowProc: the first is posted after a cell change so the
// spare row is checked once the grid event has returned, the second carries the asset picker's
// answer.
constexpr UINT kSpareRowMessage = 0x464;
constexpr UINT kAssetsAnswer = 0x465;

} // namespace

// A new view starts on today's date; both account fields are marked as debit-side edits before
// their controls are bound.
COsSpisView::COsSpisView() : CPostingDocView(IDR_OS_SPIS), m_date(COleDateTime::GetCurrentTime())
{
    m_editDebit.m_bDebit = 1;
    m_editZab.m_bDebit = 1;
}

COsSpisView::~COsSpisView() = default;

// DDX_DateTimeCtrl moves m_date both ways, so ShowRecord sets m_date first and then calls
// UpdateData(FALSE).
void COsSpisView::DoDataExchange(CDataExchange* pDX)
{
    CPostingDocView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINES, m_grid);
    DDX_Control(pDX, IDC_FIL, m_comboFil);
    DDX_Control(pDX, IDC_OSS_DATE, m_dateCtrl);
    DDX_Control(pDX, IDC_OSS_DEBIT, m_editDebit);
    DDX_Control(pDX, IDC_OSS_ZAB, m_editZab);
    DDX_Control(pDX, IDC_NUMBER, m_editNumber);
    DDX_Control(pDX, IDC_OSS_PRIM, m_editPrim);
    DDX_Control(pDX, IDC_OSS_EKR, m_editEkr);
    DDX_Control(pDX, IDC_OSS_PRICH, m_editPrich);
    DDX_Control(pDX, IDC_OSS_PRIK, m_editPrik);
    DDX_Control(pDX, IDC_OSS_KBK, m_editKbk);
    DDX_Control(pDX, IDC_OSS_NOTE, m_editNote);
    DDX_DateTimeCtrl(pDX, IDC_OSS_DATE, m_date);
}

void COsSpisView::OnInitialUpdate()
{
    // The base runs first so the controls exist before the grid is cleared and set up; the queued
    // WM_SIZE lets OnSize place the parts after this setup has finished.
    CPostingDocView::OnInitialUpdate();
    ResizeParentToFit(FALSE);
    SetFormTitle(this, "Списание ОС");
    m_grid.ClearGrid();
    SetSql();
    m_grid.KeepRatio();
    PostMessage(WM_SIZE);
}

// A real id of -1 is a new document: today's date, the next free number of the header table, and
// the code, debit account and branch that RememberDefaults stored at the last save. A stored
// document that fails to load returns FALSE and shows nothing.
BOOL COsSpisView::LoadDocument()
{
    CWaitCursor wait;
    COsSpisRecord record;
    CWinApp* app = AfxGetApp();
    const long realId = GetRealId();
    if (realId == -1) {
        record.header.date = DMGtoStr(COleDateTime::GetCurrentTime());
        record.header.number = ProposeNumber(GL_NextNumber(record.HeaderTable(), 0));
        record.prim = "Списание ОС";
        record.header.ekr = app->GetProfileString(kConstants, "os_spis_ekr", "311000");
        record.header.prich = "По ветхости";
        record.header.debit = app->GetProfileString(kConstants, "os_spis_deb", "");
        record.header.branch = (int)app->GetProfileInt(kConstants, "select_fil", 1);
    } else if (!record.Load(realId)) {
        return FALSE;
    } else {
        SetLoadedDate(record.header.date);
    }
    ShowRecord(record);
    return TRUE;
}

// While the grid is refilled, m_bWriting is TRUE, so OnLinesCellChanged neither posts the
// spare-row message nor looks up names. The rollback restores the earlier value at the end of the
// block, before EnsureSpareRow runs. An empty grid still gets one row.
void COsSpisView::ShowRecord(const COsSpisRecord& record)
{
    {
        const QScopedValueRollback<BOOL> writing(m_bWriting, TRUE);
        m_grid.ClearGrid();
        SetGridFromOneString(m_grid, record.grid, 1, 0);
        if (m_grid.GetNRows() == 0)
            m_grid.SetNRows(1);
    }
    EnsureSpareRow();
    m_grid.SetCurCell(0, 0);
    m_date = qwDMG(record.header.date, 1);
    UpdateData(FALSE);
    // A branch list that cannot be filled closes the view, and the fields below are then never
    // set.
    if (!FillFils(this, IDC_FIL, record.header.branch, 0)) {
        OnCancel();
        return;
    }
    SetDlgItemText(IDC_NUMBER, record.header.number);
    SetDlgItemText(IDC_OSS_PRIM, record.prim);
    SetDlgItemText(IDC_OSS_EKR, record.header.ekr);
    SetDlgItemText(IDC_OSS_PRICH, record.header.prich);
    SetDlgItemText(IDC_OSS_PRIK, record.prik);
    SetDlgItemText(IDC_OSS_DEBIT, record.header.debit);
    SetDlgItemText(IDC_OSS_KBK, record.header.kbkDebit);
    SetDlgItemText(IDC_OSS_ZAB, record.header.zab);
    SetDlgItemText(IDC_OSS_NOTE, record.icn);
    GetDlgItem(IDC_OSS_DATE)->SetFocus();
}

// The grid from 165 pixels down to 75 above the bottom, the note above the
// eight buttons.
void COsSpisView::OnSize(UINT nType, int cx, int cy)
{
    CPostingDocView::OnSize(nType, cx, cy);
    // Built once: the grid runs from 165 pixels below the top to 75 above the bottom, with the
    // note label and note field between.
    static const CFormLayout layout{165, 75, IDC_OSS_NOTE_LABEL, IDC_OSS_NOTE, 110, 60, 25};
    // Each button is placed 90 pixels to the right of the one before it, from 10 for OK to 640 for
    // Cancel.
    PlaceFormParts(this, &m_grid, layout,
                   {{IDOK, 10}, {IDC_OSS_PRINT_4, 100}, {IDC_OSS_PRINT_4A, 190}, {IDC_OSS_PRINT_4B, 280},
                    {IDC_OSS_PRINT_143, 370}, {ID_DELETE_LINE, 460}, {ID_BUH_SPRAVKA, 550}, {IDCANCEL, 640}});
}

void COsSpisView::OnDebitPick()
{
    OpenAccountPicker(this, kOsSpisAccountPickers[0]);
}

// The off-balance chooser opens on "000" while the field is empty.
void COsSpisView::OnZabPick()
{
    // The second entry of the picker table gives the field it writes to, the side and the preset.
    const AccountPickerRow& row = kOsSpisAccountPickers[1];
    CString current;
    GetDlgItemText(row.target, current);
    CExtFuncs::OnSprPlanSch0(this, int(row.target), -1, current.IsEmpty() ? CString("000") : current, row.side,
                             nullptr, row.preset);
}

void COsSpisView::OnEkrPick()
{
    OnEKRbtn(this);
}

void COsSpisView::OnKbkPick()
{
    // The KBK list is offered for the debit account as typed and for the branch now chosen.
    CString account;
    GetDlgItemText(IDC_OSS_DEBIT, account);
    GL_GetDefKBKList(this, IDC_OSS_KBK, account, SelectedBranch(IDC_FIL), UINT(-1), nullptr, 0);
}

LRESULT COsSpisView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The picker's answer arrives as a text pointer in lParam.
    if (message == kAssetsAnswer) {
        AssetsChosen(reinterpret_cast<const char*>(lParam));
        return 0;
    }
    if (message == kSpareRowMessage) {
        EnsureSpareRow();
        return 0;
    }
    return CPostingDocView::WindowProc(message, wParam, lParam);
}

void COsSpisView::EnsureSpareRow()
{
    KeepOneEmptyRow(m_grid, OSS_CARD);
}

// The first chosen card fills the row the picker was opened for, each next
// one the empty row at the bottom; the quantity of the first is typed next.
void COsSpisView::AssetsChosen(const char* answer)
{
    // m_pickRow is set by OnLinesChooser or by the fragment search before the picker answers.
    const long first = m_pickRow;
    if (FillPickedRows(m_grid, first, answer, [this](long) { EnsureSpareRow(); })) {
        // Only after a successful fill does the cursor go to the quantity of the first filled row.
        m_grid.SetCurCell(OSS_KOL, first);
        m_grid.SetFocus0();
    }
}

CString COsSpisView::AssetCondition() const
{
    // The search's condition with no text: only the assets of the chosen branch.
    return "where " + FragmentSearchBase(kOsSpisSearch, SelectedBranch(IDC_FIL), CString());
}

void COsSpisView::OnLinesChooser(short col, short row)
{
    if (col != OSS_CARD)
        return;
    // The answer may come later, so the row it belongs to is kept.
    m_pickRow = row;
    CHelpers::GetInSpr("spr_osn_sr", this, -1, AssetCondition(), kAssetsAnswer, 0, 1, nullptr, nullptr, 0);
}

void COsSpisView::OnLinesCellChanged(short col, short row, CString*)
{
    // The view's own writes, such as the name set below, are ignored here.
    if (m_bWriting)
        return;
    PostMessage(kSpareRowMessage);
    if (col != OSS_CARD)
        return;
    // Held while the name is written, so the change event that write may raise returns at once. An
    // empty or unusable card id clears the name instead of querying.
    const QScopedValueRollback<BOOL> writing(m_bWriting, TRUE);
    const CString id = CellId(m_grid.GetCellValue(OSS_CARD, row));
    m_grid.SetCellValue(OSS_NAME, row,
                        id.IsEmpty() ? CString()
                                     : ExecuteString(FormatText("select name as str from spr_osn_sr where id=%s", id)));
}

void COsSpisView::OnButtonSirch()
{
    // The search shares the view's text, options and m_pickRow, so its results fill rows the same
    // way the picker's do.
    FragmentSearchSite site;
    site.form = this;
    site.grid = &m_grid;
    site.branch = SelectedBranch(IDC_FIL);
    site.text = &m_strSirch;
    site.option1 = &m_nSirchCase;
    site.option2 = &m_nSirchWord;
    site.pickRow = &m_pickRow;
    RunFragmentSearch(kOsSpisSearch, site);
}

CString COsSpisView::ReportPath(const char* file)
{
    return GetAppPath() + "\\_sys\\_ExtReports\\" + file;
}

// Example: with document 12 stored and card 345 in the current row, the call is "Prn(12,345)". A
// row outside the grid or one with no card id gives "".
CString COsSpisView::AssetActCall() const
{
    const long row = m_grid.GetCurRow();
    const CString id = row >= 0 && row < m_grid.GetNRows() ? CellId(m_grid.GetCellValue(OSS_CARD, row)) : CString();
    return id.IsEmpty() ? CString() : FormatText("Prn(%d,%s)", GetRealId(), id);
}

CString COsSpisView::DocumentActCall() const
{
    return FormatText("Prn(%d)", GetRealId());
}

void COsSpisView::PrintAssetAct(const char* file)
{
    const CString call = AssetActCall();
    // An act for one asset needs a card in the current row.
    if (call.IsEmpty()) {
        AfxMessageBox("Укажите код основного средства");
        return;
    }
    CHelpers::EXEC_ShowExternalReport(ReportPath(file), call);
}

void COsSpisView::OnPrint4()
{
    PrintAssetAct("ос_4.extr");
}

void COsSpisView::OnPrint4a()
{
    PrintAssetAct("ос_4а.extr");
}

void COsSpisView::OnPrint4b()
{
    PrintAssetAct("ос_4б.extr");
}

void COsSpisView::OnPrint143()
{
    // Form 0504143 covers the whole document, so it needs no current row.
    CHelpers::EXEC_ShowExternalReport(ReportPath("0504143.extr"), DocumentActCall());
}

} // namespace nledmark
