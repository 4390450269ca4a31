// The waybill: construction, loading, the header's fields and the print.
#include "COsNaklView.h"

#include "AccountDimensionRows.h"
#include "AccountPickerRows.h"
#include "CHelpers.h"
#include "CLedmark.h"
#include "COsNaklPage.h"
#include "CconfigDocument.h"
#include "FormLayout.h"
#include "FormTitle.h"
#include "RowSearch.h"
#include "SharedCommands.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"

namespace nledmark {

IMPLEMENT_DYNCREATE(COsNaklView, CPostingDocView)

BEGIN_MESSAGE_MAP(COsNaklView, CPostingDocView)
    ON_WM_SIZE()
    ON_COMMAND(IDC_ON_DEBIT_PICK, OnAccountPick)
    ON_COMMAND(IDC_ON_CREDIT_PICK, OnAccountPick)
    ON_COMMAND(IDC_ON_KBK_DEBIT_PICK, OnKbkDebitPick)
    ON_COMMAND(IDC_ON_KBK_CREDIT_PICK, OnKbkCreditPick)
    ON_COMMAND(IDC_ON_DEBIT_SB1_PICK, OnDebitSb1Pick)
    ON_COMMAND(IDC_ON_DEBIT_SB2_PICK, OnDebitSb2Pick)
    ON_COMMAND(IDC_ON_DEBIT_SB3_PICK, OnDebitSb3Pick)
    ON_COMMAND(IDC_ON_CREDIT_SB1_PICK, OnCreditSb1Pick)
    ON_COMMAND(IDC_ON_CREDIT_SB2_PICK, OnCreditSb2Pick)
    ON_COMMAND(IDC_ON_CREDIT_SB3_PICK, OnCreditSb3Pick)
    ON_COMMAND(ID_DELETE_LINE, OnClearLine)
    ON_COMMAND(IDC_ON_PRINT, OnPrint)
    ON_EN_CHANGE(IDC_ON_DEBIT, OnDebitChange)
    ON_EN_CHANGE(IDC_ON_CREDIT, OnCreditChange)
    ON_EN_CHANGE(IDC_ON_DEBIT_SB1, OnDebitValueChange)
    ON_EN_CHANGE(IDC_ON_DEBIT_SB2, OnDebitValueChange)
    ON_EN_CHANGE(IDC_ON_DEBIT_SB3, OnDebitValueChange)
    ON_EN_CHANGE(IDC_ON_CREDIT_SB1, OnCreditValueChange)
    ON_EN_CHANGE(IDC_ON_CREDIT_SB2, OnCreditValueChange)
    ON_EN_CHANGE(IDC_ON_CREDIT_SB3, OnCreditValueChange)
    ON_BN_CLICKED(IDC_ON_NO_POSTING, OnNoPostingClicked)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(COsNaklView, CPostingDocView)
    ON_EVENT(COsNaklView, IDC_LINES, 5, OnLinesChooser, VTS_I2 VTS_I2)
    ON_EVENT(COsNaklView, IDC_LINES, 8, OnLinesCellChanged, VTS_I2 VTS_I2 VTS_PBSTR)
    ON_EVENT(COsNaklView, IDC_LINES, 9, OnLinesEditEnded, VTS_I2 VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

namespace {

// The profile section holding the last debit and credit accounts and the branch, read for a new
// waybill and written by RememberDefaults.
const char* const kConstants = "constants";

} // namespace

COsNaklView::COsNaklView() : CPostingDocView(IDR_OS_NAKL), m_date(COleDateTime::GetCurrentTime())
{
    // The two account edits differ only in this flag: 1 on the debit one, 0 on the credit one.
    m_editDebit.m_bDebit = 1;
    m_editCredit.m_bDebit = 0;
}

COsNaklView::~COsNaklView() = default;

int COsNaklView::Mode() const
{
    // GetDocument is not const, hence the cast; with no document the mode is 0, the assets kind.
    const CconfigDocument* document = const_cast<COsNaklView*>(this)->GetDocument();
    return document ? document->GetParam() : 0;
}

void COsNaklView::DoDataExchange(CDataExchange* pDX)
{
    CPostingDocView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINES, m_grid);
    DDX_Control(pDX, IDC_FIL, m_comboFil);
    DDX_Control(pDX, IDC_ON_DATE, m_dateCtrl);
    DDX_Control(pDX, IDC_ON_DEBIT, m_editDebit);
    DDX_Control(pDX, IDC_ON_CREDIT, m_editCredit);
    DDX_Control(pDX, IDC_NUMBER, m_editNumber);
    DDX_Control(pDX, IDC_ON_ICN, m_editIcn);
    DDX_Control(pDX, IDC_ON_NOTE, m_editNote);
    DDX_Control(pDX, IDC_ON_KBK_DEBIT, m_editKbkDebit);
    DDX_Control(pDX, IDC_ON_KBK_CREDIT, m_editKbkCredit);
    DDX_DateTimeCtrl(pDX, IDC_ON_DATE, m_date);
    DDX_Check(pDX, IDC_ON_NO_POSTING, m_noPosting);
}

void COsNaklView::OnInitialUpdate()
{
    m_record = COsNaklRecord(Mode());
    CPostingDocView::OnInitialUpdate();
    ResizeParentToFit(FALSE);
    SetFormTitle(this, Kind().materials ? "Накладная по МЗ" : "Накладная по ОС");
    m_grid.KeepRatio();
    SetSql();
    // The size message is posted, not sent, so the layout runs once the current handling is done.
    PostMessage(WM_SIZE);
}

// A new waybill: the next number, today, the last accounts and branch, the
// box as it is (on for a fresh form); a stored one as it was saved, the box
// on exactly when it carries no document id.
BOOL COsNaklView::LoadDocument()
{
    CWaitCursor wait;
    // m_bLoading stays raised while the form is filled and is lowered on every way out below, the
    // failed load included.
    m_bLoading = TRUE;
    COsNaklRecord record(Mode());
    CWinApp* app = AfxGetApp();
    const long realId = GetRealId();
    if (realId == -1) {
        // A new waybill proposes the next number of its own header table, which differs between
        // the two kinds.
        record.number = ProposeNumber(GL_NextNumber(record.HeaderTable(), 0));
        record.date = DMGtoStr(COleDateTime::GetCurrentTime());
        record.icn = "Выписка накладной";
        record.debit = app->GetProfileString(kConstants, Kind().debitKey, "");
        record.credit = app->GetProfileString(kConstants, Kind().creditKey, "");
        record.branch = (int)app->GetProfileInt(kConstants, "select_fil", 1);
        // m_noPosting starts at 1, so a fresh form is unposted unless the box has been cleared.
        record.posted = m_noPosting == 0;
    } else if (!record.Load(realId)) {
        m_bLoading = FALSE;
        return FALSE;
    } else {
        SetLoadedDate(record.date);
    }
    m_record = record;
    ShowRecord(record);
    m_bLoading = FALSE;
    // The branch list is filled after the record is shown, with the record's branch selected; a
    // failure here returns FALSE though the fields are already set.
    if (!FillFils(this, IDC_FIL, record.branch, 0))
        return FALSE;
    PostMessage(WM_SIZE);
    GetDlgItem(IDC_ON_DATE)->SetFocus();
    return TRUE;
}

void COsNaklView::ShowRecord(const COsNaklRecord& record)
{
    m_grid.ClearGrid();
    SetGridFromOneString(m_grid, record.grid, 1, 0);
    // A waybill stored with no rows still gets one empty row to type into.
    if (m_grid.GetNRows() == 0)
        m_grid.SetNRows(1);
    m_grid.SetCurCell(0, 0);
    PostMessage(kFirstAnswerMsg);
    m_date = qwDMG(record.date, 1);
    // The box is the inverse of `posted`; UpdateData(FALSE) pushes it and m_date to their controls
    // together.
    m_noPosting = record.posted ? 0 : 1;
    UpdateData(FALSE);
    SetDlgItemText(IDC_NUMBER, record.number);
    SetDlgItemText(IDC_ON_ICN, record.icn);
    SetDlgItemText(IDC_ON_NOTE, record.prim);
    SetDlgItemText(IDC_ON_KBK_DEBIT, record.kbkDebit);
    SetDlgItemText(IDC_ON_KBK_CREDIT, record.kbkCredit);
    // The accounts first: their layout empties the fields it hides.
    SetDlgItemText(IDC_ON_DEBIT, record.debit);
    SetDlgItemText(IDC_ON_CREDIT, record.credit);
    // Lays out each side's dimensions from its account before the values are set, so the layout
    // cannot empty them.
    OnDebitChange();
    OnCreditChange();
    static const UINT debitFields[3] = {IDC_ON_DEBIT_SB1, IDC_ON_DEBIT_SB2, IDC_ON_DEBIT_SB3};
    static const UINT creditFields[3] = {IDC_ON_CREDIT_SB1, IDC_ON_CREDIT_SB2, IDC_ON_CREDIT_SB3};
    for (int k = 0; k < 3; ++k) {
        SetDlgItemText(debitFields[k], record.debitSb[k]);
        SetDlgItemText(creditFields[k], record.creditSb[k]);
    }
    // Runs again once the values are in, so the names beside the fields are looked up for the
    // values just shown.
    OnDebitChange();
    OnCreditChange();
}

namespace {

// The labels beside the analytic fields that name the values typed (an
// employee's name beside his personnel number): the debit's three, then the
// credit's.
const UINT kDebitValueNames[3] = {1301, 1302, 1303};
const UINT kCreditValueNames[3] = {1304, 1305, 1306};

// Each analytic field of a side gets the name of its value beside it; an
// empty field (a hidden one is emptied by the layout), or a value the book
// does not know, none.
void ShowValueNames(CWnd* form, UINT accountField, const UINT (&fields)[3], const UINT (&names)[3])
{
    CString account;
    // A name is looked up with GL_SB_Name for dimension k + 1 only when both the account and the
    // field's code are non-empty; otherwise the label is cleared.
    form->GetDlgItemText(accountField, account);
    account.Trim();
    for (int k = 0; k < 3; ++k) {
        CString code;
        form->GetDlgItemText(fields[k], code);
        code.Trim();
        form->SetDlgItemText(names[k], account.IsEmpty() || code.IsEmpty() ? CString()
                                                                           : GL_SB_Name(account, short(k + 1), code));
    }
}

const UINT kDebitValueFields[3] = {IDC_ON_DEBIT_SB1, IDC_ON_DEBIT_SB2, IDC_ON_DEBIT_SB3};
const UINT kCreditValueFields[3] = {IDC_ON_CREDIT_SB1, IDC_ON_CREDIT_SB2, IDC_ON_CREDIT_SB3};

} // namespace

// The item's own dimension is held per row: it stays hidden whatever the
// chart shows of it.
void COsNaklView::OnDebitChange()
{
    CString account;
    GetDlgItemText(IDC_ON_DEBIT, account);
    // Trim changes `account` and returns it, so the trimmed text is passed on. The item's
    // dimension goes to ShowAccountDimensions, and the names are then refreshed because the layout
    // may have emptied fields.
    ShowAccountDimensions(this, kOsNaklDebitDimensions, ItemDimension(account.Trim(), Kind().items));
    OnDebitValueChange();
}

void COsNaklView::OnCreditChange()
{
    CString account;
    GetDlgItemText(IDC_ON_CREDIT, account);
    ShowAccountDimensions(this, kOsNaklCreditDimensions, ItemDimension(account.Trim(), Kind().items));
    OnCreditValueChange();
}

void COsNaklView::OnDebitValueChange()
{
    ShowValueNames(this, IDC_ON_DEBIT, kDebitValueFields, kDebitValueNames);
}

void COsNaklView::OnCreditValueChange()
{
    ShowValueNames(this, IDC_ON_CREDIT, kCreditValueFields, kCreditValueNames);
}

void COsNaklView::OnNoPostingClicked()
{
    // UpdateData(TRUE) reads the box into m_noPosting before the relayout.
    UpdateData(TRUE);
    OnDebitChange();
    OnCreditChange();
    PostMessage(WM_SIZE);
}

// The grid from 220 pixels down to 75 above the bottom, the note 60 above it,
// the buttons along the bottom.
void COsNaklView::OnSize(UINT nType, int cx, int cy)
{
    CPostingDocView::OnSize(nType, cx, cy);
    static const CFormLayout layout{220, 75, IDC_ON_NOTE_LABEL, IDC_ON_NOTE, 110, 60, 25};
    PlaceFormParts(this, &m_grid, layout,
                   {{IDOK, 10}, {IDC_ON_DELETE, 110}, {ID_DELETE_LINE, 210}, {IDC_ON_PRINT, 310}, {IDCANCEL, 410}});
}

void COsNaklView::OnAccountPick()
{
    const MSG* msg = GetCurrentMessage();
    // The debit and credit pick buttons share this handler; the command id in the low word of the
    // current message's wParam tells them apart, with 0 when there is no message.
    OpenAccountPicker(this, kOsNaklAccountPickers, msg ? LOWORD(msg->wParam) : 0);
}

void COsNaklView::OnKbkDebitPick()
{
    CString account;
    GetDlgItemText(IDC_ON_DEBIT, account);
    // The KBK list is offered for the debit account as typed and the branch chosen.
    GL_GetDefKBKList(this, IDC_ON_KBK_DEBIT, account, SelectedBranch(IDC_FIL), UINT(-1), nullptr, 0);
}

void COsNaklView::OnKbkCreditPick()
{
    CString account;
    GetDlgItemText(IDC_ON_CREDIT, account);
    GL_GetDefKBKList(this, IDC_ON_KBK_CREDIT, account, SelectedBranch(IDC_FIL), UINT(-1), nullptr, 0);
}

void COsNaklView::OnDebitSb1Pick()
{
    // The debit side's values go through the shared OnSB handlers with this form; the credit side
    // uses PickCreditValue below.
    OnSB1btn(this);
}

void COsNaklView::OnDebitSb2Pick()
{
    OnSB2btn(this);
}

void COsNaklView::OnDebitSb3Pick()
{
    OnSB3btn(this);
}

namespace {

void PickCreditValue(CWnd* form, UINT field, short k)
{
    CString account;
    form->GetDlgItemText(IDC_ON_CREDIT, account);
    // Opens the value picker for dimension k of the credit account as typed, writing into `field`.
    CLedmark::GetSB(form, field, UINT(-1), account, k, 0);
}

} // namespace

void COsNaklView::OnCreditSb1Pick()
{
    PickCreditValue(this, IDC_ON_CREDIT_SB1, 1);
}

void COsNaklView::OnCreditSb2Pick()
{
    PickCreditValue(this, IDC_ON_CREDIT_SB2, 2);
}

void COsNaklView::OnCreditSb3Pick()
{
    PickCreditValue(this, IDC_ON_CREDIT_SB3, 3);
}

// "Уд-ть строку" empties the current row; the row stays.
void COsNaklView::OnClearLine()
{
    const long row = m_grid.GetCurRow();
    // Nothing happens without a current row or when the question is declined; otherwise the cells
    // are emptied and EnsureSpareRow runs.
    if (row < 0 || AfxMessageBox("Удалить эту строку ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    for (int col = 0; col < kOsNaklColumns; ++col)
        m_grid.SetCellValue(col, row, "");
    EnsureSpareRow();
}

CString COsNaklView::PrintedPage()
{
    // UpdateData(TRUE) brings the control's date into m_date, which the page takes instead of a
    // typed field. The lines come from the grid text ReadHeader just read, unsaved and without the
    // line check, so the page shows the form as it stands.
    UpdateData(TRUE);
    COsNaklRecord r(Mode());
    ReadHeader(r);
    r.date = DMGtoStr(m_date);
    r.lines = OsNaklLines(r.grid);
    return OsNaklPage(r);
}

void COsNaklView::OnPrint()
{
    CWaitCursor wait;
    const CString title = Kind().materials ? "Накладная по МЗ" : "Накладная по ОС";
    CHelpers::DisplayMessage(PrintedPage(), title, 0, 8, "#f5f5FF", -1, -1);
}

void COsNaklView::OnButtonSirch()
{
    FragmentSearchSite site;
    site.form = this;
    site.grid = &m_grid;
    site.branch = SelectedBranch(IDC_FIL);
    // The search is limited to the branch chosen and the credit account, the sender's; a picked
    // row is kept in m_itemRow.
    GetDlgItemText(IDC_ON_CREDIT, site.account);
    site.account.Trim();
    site.text = &m_strSirch;
    site.option1 = &m_nSirchCase;
    site.option2 = &m_nSirchWord;
    site.pickRow = &m_itemRow;
    // The search set follows the kind of the waybill.
    RunFragmentSearch(Kind().materials ? kOsNaklMaterialSearch : kOsNaklAssetSearch, site);
}

} // namespace nledmark
