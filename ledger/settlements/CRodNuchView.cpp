// The parents' fee accrual: loading, the debtors fill and the postings of
// its rows.
#include "CRodNuchView.h"

#include "ChildrenBook.h"
#include "FormTitle.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nledmark {

// The parents' fee accrual form loads a new or stored document into the shared fee header and
// grid, can refill the grid with the debtors of the children book, and builds each row's posting
// with the child's counterparty and teacher on the debit and the header's analytic codes on the
// credit. SetSql runs on first show and on each reload; `m_bFirstLoad` decides whether the header
// is also loaded and shown or only the table part is reread. `m_bLoading` is raised for the length
// of each load and of the fill and lowered again, also on the early return.
IMPLEMENT_DYNCREATE(CRodNuchView, CRodFeeView)

BEGIN_MESSAGE_MAP(CRodNuchView, CRodFeeView)
    ON_EN_CHANGE(IDC_ROD_CREDIT, OnAnalyticAccountChange)
    ON_COMMAND(IDC_ROD_FILL, OnFill)
    ON_COMMAND(IDC_ROD_RELOAD, OnReload)
END_MESSAGE_MAP()

namespace {

const char* const kConstants = "constants";
const char* const kSelectFil = "select_fil";
const char* const kCreditKey = "rod__nuch_kred";
const char* const kDebitKey = "rod__nuch_deb";

} // namespace

const char* const CRodNuchView::kTable = "ledmark_rod_nuch";

// The credit field is the one whose analytic codes the header keeps, and `false` means the rows
// are never routed through 201.03.
CRodNuchView::CRodNuchView() : CRodFeeView(IDR_ROD_NUCH, kTable, false, IDC_ROD_CREDIT)
{
    // These lists only filter the account choosers; they do not limit what can be typed.
    m_debitAccounts = "220503,220510";
    m_creditAccounts = "240101130";
}

CRodNuchView::~CRodNuchView() = default;

void CRodNuchView::OnInitialUpdate()
{
    CRodFeeView::OnInitialUpdate();
    SetFormTitle(this, "Начисление родительской платы");
    m_grid.KeepRatio();
    // The queued WM_SIZE is handled after this method returns, so the grid is placed once the form
    // is fully set up.
    PostMessage(WM_SIZE);
    SetSql();
}

void CRodNuchView::SetSql()
{
    CWaitCursor wait;
    m_bLoading = TRUE;
    m_grid.ClearGrid();
    m_grid.SetNRows(1);
    // The remembered branch, default 1, is replaced by the stored document's own branch when
    // LoadStoredHeader succeeds.
    int branch = (int)AfxGetApp()->GetProfileInt(kConstants, kSelectFil, 1);
    // Captured before the flag is cleared at the end, so every branch below sees the same value.
    const BOOL first = m_bFirstLoad;
    // On a reload of a new document neither header nor grid is refilled: the grid is left as one
    // empty row and the header keeps what the form holds.
    if (GetRealId() == -1) {
        if (first)
            NewHeader("Начисление родительской платы", kCreditKey, "240101130", kDebitKey, "220503560");
    } else if (first) {
        // On failure `m_bFirstLoad` stays TRUE and the header is not shown.
        if (!LoadStoredHeader(branch)) {
            m_bLoading = FALSE;
            return;
        }
    } else {
        // A reload of a stored document: its table part as stored.
        CRodFeeRecord stored(kTable, false);
        // When the stored row cannot be read the grid stays one empty row.
        if (stored.Load(GetRealId()))
            SetGridFromOneString(m_grid, stored.grid, 0, 0);
    }
    // A stored grid string may yield no rows; one row is kept so the user can type into it.
    if (m_grid.GetNRows() == 0)
        m_grid.SetNRows(1);
    // Only the first load shows the header, so a reload keeps the header fields as edited.
    if (first)
        ShowHeader(branch);
    m_bLoading = FALSE;
    m_bFirstLoad = FALSE;
}

void CRodNuchView::OnReload()
{
    SetSql();
    FocusField(IDC_ROD_DATE, TRUE);
}

void CRodNuchView::OnFill()
{
    if (AfxMessageBox("Заполнить должников по родительской плате\nвзяв данные из справочника детей ?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CWaitCursor wait;
    // Reads the form into the members; the debtors are chosen for the date just read into
    // `m_strDate`.
    UpdateData(TRUE);
    m_grid.SetFillingGrid(1);
    m_bLoading = TRUE;
    m_bFilling = TRUE;
    m_grid.ClearGrid();
    // Zero rows: each debtor appends its own row.
    m_grid.SetNRows(0);
    try {
        ForEachDebtor(m_strDate, [this](const CDebtor& d) {
            const long row = m_grid.GetNRows();
            m_grid.SetNRows(row + 1);
            m_grid.SetCellValue(ROD_CODE, row, d.code);
            m_grid.SetCellValue(ROD_NAME, row, d.name);
            m_grid.SetCellValue(ROD_TEACHER, row, d.teacher);
            m_grid.SetCellValue(ROD_FEE, row, d.fee);
            // The fee is also written as the amount, as a typed code does.
            m_grid.SetCellValue(ROD_SUM, row, d.fee);
            ShowLeavingMark(m_grid, row, d.leaving);
        });
    } catch (const _com_error& e) {
        // Both catch blocks fall through to the resets below, so the flags are lowered even after
        // a failure; rows added before it stay.
        ReportDBError(e, 1, nullptr);
    } catch (...) {
        AfxMessageBox("*** Unhandled Exception from CRodNuchView ***");
    }
    m_bFilling = FALSE;
    m_bLoading = FALSE;
    m_grid.SetFillingGrid(0);
}

CPostingLine CRodNuchView::RowPosting(const CString& contr, const CString& teacher, const CString& amount) const
{
    CPostingLine p;
    p.debit = m_strDebit;
    p.debit1 = contr;
    p.debit2 = teacher;
    p.credit = m_strCredit;
    p.credit1 = m_strValues[0];
    p.credit2 = m_strValues[1];
    p.credit3 = m_strValues[2];
    p.amount = amount;
    p.kbkDebit = m_strKbkDebit;
    p.kbkCredit = m_strKbkCredit;
    return p;
}

void CRodNuchView::RememberDefaults()
{
    RememberAccounts(kCreditKey, kDebitKey);
}

} // namespace nledmark
