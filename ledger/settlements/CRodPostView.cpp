// The parents' fee receipts: loading, the keys of the grid and the postings
// of its rows, direct or through 201.03.
#include "CRodPostView.h"

#include "CChartFacts.h"
#include "CHelpers.h"
#include "ChildrenBook.h"
#include "FragmentSearch.h"
#include "FormTitle.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QWidget>

namespace nledmark {

// The parents' fee receipts form loads a new or stored document, intercepts F3 and F7 in the grid
// to find children, and builds each row's posting with the header's analytic codes on the debit
// and the child's counterparty and teacher on the credit. `m_nThrough`, bound to the 201.03 box,
// is seeded from the profile or the stored record, decides in RowPostings whether a row posts once
// or twice, is copied into the record by ValidateDocument and remembered by RememberDefaults.
// Unlike the accrual, every SetSql rebuilds and shows the whole header.
IMPLEMENT_DYNCREATE(CRodPostView, CRodFeeView)

BEGIN_MESSAGE_MAP(CRodPostView, CRodFeeView)
    ON_EN_CHANGE(IDC_ROD_DEBIT, OnAnalyticAccountChange)
END_MESSAGE_MAP()

namespace {

const char* const kConstants = "constants";
const char* const kSelectFil = "select_fil";
const char* const kCreditKey = "rod__post_kred";
const char* const kDebitKey = "rod__post_deb";
const char* const kThroughKey = "bank_postup_210_rp";
// The economic code whose KOSGU code completes the transit accounts.
const char* const kFeeEkr = "211000";

} // namespace

const char* const CRodPostView::kTable = "ledmark_rod_post";

// The debit field keeps the analytic codes, and `true` lets rows be routed through 201.03.
CRodPostView::CRodPostView() : CRodFeeView(IDR_ROD_POST, kTable, true, IDC_ROD_DEBIT)
{
    m_debitAccounts = "220101510,220104510,230405000,220103000";
    m_creditAccounts = "220503660,220510660";
}

CRodPostView::~CRodPostView() = default;

void CRodPostView::DoDataExchange(CDataExchange* pDX)
{
    CRodFeeView::DoDataExchange(pDX);
    // The 201.03 box is exchanged with `m_nThrough`, 0 or 1.
    DDX_Check(pDX, IDC_ROD_THROUGH, m_nThrough);
}

void CRodPostView::OnInitialUpdate()
{
    CRodFeeView::OnInitialUpdate();
    SetFormTitle(this, "Поступление родительской платы");
    m_grid.KeepRatio();
    PostMessage(WM_SIZE);
    SetSql();
}

void CRodPostView::SetSql()
{
    CWaitCursor wait;
    m_bLoading = TRUE;
    m_grid.ClearGrid();
    m_grid.SetNRows(1);
    CWinApp* app = AfxGetApp();
    int branch = (int)app->GetProfileInt(kConstants, kSelectFil, 1);
    if (GetRealId() == -1) {
        NewHeader("Поступление родительской платы", kCreditKey, "220503660", kDebitKey, "220104510");
        // A new document takes the box's state from the profile, unticked when nothing was
        // remembered.
        m_nThrough = app->GetProfileInt(kConstants, kThroughKey, 0) != 0;
    } else {
        if (!LoadStoredHeader(branch)) {
            m_bLoading = FALSE;
            return;
        }
        // A stored document shows the routing it was saved with.
        m_nThrough = m_record.b210 ? 1 : 0;
    }
    if (m_grid.GetNRows() == 0)
        m_grid.SetNRows(1);
    ShowHeader(branch);
    m_bLoading = FALSE;
}

BOOL CRodPostView::PreTranslateMessage(MSG* pMsg)
{
    // Only F3 and F7 are handled, and only while focus is in the grid: on the grid itself, on a
    // direct child of it, or on any widget beneath the grid's widget.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_F3 || pMsg->wParam == VK_F7)) {
        CWnd* focus = CWnd::GetFocus();
        const bool inGrid = focus && m_grid.GetSafeHwnd()
                            && (focus == &m_grid || focus->GetParent() == &m_grid
                                || m_grid.GetQWidget()->isAncestorOf(focus->GetQWidget()));
        if (inGrid) {
            // With no current row (-1) the answer goes to row 0.
            if (pMsg->wParam == VK_F3)
                OpenChildBook(m_grid.GetCurRow() < 0 ? 0 : m_grid.GetCurRow());
            else
                SearchChild();
            // Returning TRUE keeps the key from reaching the grid.
            return TRUE;
        }
    }
    return CRodFeeView::PreTranslateMessage(pMsg);
}

void CRodPostView::SearchChild()
{
    // When AskFragment returns false nothing changes.
    if (!naddviews::AskFragment(this, CString(), m_search))
        return;
    naddviews::DropQueuedKeys();
    CWaitCursor wait;
    const long row = m_grid.GetCurRow() < 0 ? 0 : m_grid.GetCurRow();
    long id = 0;
    // `found` is the count of children matching the text; only when it is 1 is `id` used.
    const int found = SuUniqByName("spr_deti", m_search.text, id);
    if (found == 0) {
        AfxMessageBox("По запросу ничего нет: " + m_search.text);
    } else if (found == 1) {
        // The id is written as a decimal code; the posted kAddRowMsg is handled after this method
        // returns.
        m_grid.SetCellValue(ROD_CODE, row, FormatText("%u", (unsigned)id));
        PostMessage(kAddRowMsg);
    } else {
        // With several matches the row is remembered so the chooser's kChildAnswer lands in it.
        RememberChooserRow(kChildAnswer, row);
        CHelpers::GetInSpr("spr_deti", this, -1, naddviews::FragmentFilter(m_search.text), kChildAnswer, 0, 0,
                           nullptr, nullptr, 0);
    }
}

CPostingLine CRodPostView::RowPosting(const CString& contr, const CString& teacher, const CString& amount) const
{
    CPostingLine p;
    p.debit = m_strDebit;
    p.debit1 = m_strValues[0];
    p.debit2 = m_strValues[1];
    p.debit3 = m_strValues[2];
    p.credit = m_strCredit;
    p.credit1 = contr;
    p.credit2 = teacher;
    p.amount = amount;
    p.kbkDebit = m_strKbkDebit;
    p.kbkCredit = m_strKbkCredit;
    return p;
}

// Through 201.03: the transit account of the debit's source against the
// settlement account, then the receiving account against the transit account
// of the credit's source. The test checks these two, as they are written.
std::vector<CPostingLine> CRodPostView::RowPostings(const CPostingLine& posting, CChartFacts& chart)
{
    // Unticked: the row writes its single posting.
    if (!m_nThrough)
        return {posting};
    CPostingLine in = posting;
    // Example: a posting 220104510 against 220503660 becomes two, the transit account of 220104510
    // against 220503660 (counterparty and teacher kept on the credit), then 220104510 with its
    // analytic codes against the transit account of 220503660, whose credit codes are cleared.
    in.debit = TransitAccount(chart, posting.debit, kFeeEkr, 1);
    in.debit1 = in.debit2 = in.debit3 = CString();
    CPostingLine out = posting;
    out.credit = TransitAccount(chart, posting.credit, kFeeEkr, 2);
    out.credit1 = out.credit2 = out.credit3 = CString();
    return {in, out};
}

BOOL CRodPostView::ValidateDocument()
{
    if (!CRodFeeView::ValidateDocument())
        return FALSE;
    // Copied only after the base checks pass, so the record holds the box as it stood at the save.
    m_record.b210 = m_nThrough != 0;
    return TRUE;
}

void CRodPostView::RememberDefaults()
{
    RememberAccounts(kCreditKey, kDebitKey);
    AfxGetApp()->WriteProfileInt(kConstants, kThroughKey, m_nThrough ? 1 : 0);
}

} // namespace nledmark
