/*
 * Builds report 0503126 from a period, the branches and a ten-row table of accounts with their
 * KBK. The table is loaded from the profile when the view opens and written back on each print.
 * Clicking an account or KBK cell opens a chooser that answers later with a window message; the
 * view stores the clicked row so the answer lands in that row. OK exchanges the dialog data, saves
 * the table and runs the external report with the dates, the table as one string and the branches.
 */
#include "CReglMesBankView.h"

#include "AccountList.h"
#include "CExtFuncs.h"
#include "CHelpers.h"
#include "FormTitle.h"
#include "OfficialRoutes.h"
#include "SharedCommands.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nledmark {

namespace {

// Column indexes of the grid, compared with the col of the grid event and passed to the cell
// accessors.
enum BankColumn { BANK_ACCOUNT = 0, BANK_KBK = 1 };

// The accounts of the institution's money the report is made of.
constexpr const char* kBankAccounts = "220101000,320101000,420101000,130405000";

} // namespace

IMPLEMENT_DYNCREATE(CReglMesBankView, CderivedFormview)

BEGIN_MESSAGE_MAP(CReglMesBankView, CderivedFormview)
    ON_COMMAND(IDOK, OnOK)
    ON_BN_CLICKED(IDC_FILS_BUTTON, OnFILbtn)
    ON_MESSAGE(kBankAccountAnswerMsg, OnAccountChosen)
    ON_MESSAGE(kBankKbkAnswerMsg, OnKbkChosen)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CReglMesBankView, CderivedFormview)
    ON_EVENT(CReglMesBankView, IDC_REGL_ROWS, 5, OnGridEvent, VTS_I2 VTS_I2)
END_EVENTSINK_MAP()

CReglMesBankView::CReglMesBankView()
    : CderivedFormview(IDD_REGL_MES_BANK), m_dateFrom(qwDMG(GetDPV1(), 1)), m_dateTo(qwDMG(GetDPV2(), 1))
{
}

CReglMesBankView::~CReglMesBankView() = default;

void CReglMesBankView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILS, m_editFils);
    DDX_Control(pDX, IDC_REGL_ROWS, m_grid);
    DDX_DateTimeCtrl(pDX, IDC_DATE1, m_dateFrom);
    DDX_DateTimeCtrl(pDX, IDC_DATE2, m_dateTo);
}

void CReglMesBankView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    SetFormTitle(this, "Отчет 0503126");
    FillFilsEx(this, IDC_FILS, IDC_FILS_LABEL, IDC_FILS_BUTTON, RememberedPrintBranches());
    ResizeParentToFit(FALSE);
    // With nothing saved, the table starts from the single account "220101000". The row count is
    // then set to kRows after the saved string is loaded.
    SetGridFromOneString(m_grid, AfxGetApp()->GetProfileString("constants", kTableKey, "220101000"), 0, 0);
    m_grid.SetNRows(kRows);
}

void CReglMesBankView::OnFILbtn()
{
    nledmark::OnFILbtn(this);
}

void CReglMesBankView::OnGridEvent(short col, short row)
{
    // A negative row from the event falls back to the grid's current row; a row outside the grid
    // is ignored.
    const short current = row >= 0 ? row : short(m_grid.GetCurRow());
    if (current < 0 || current >= m_grid.GetNRows())
        return;
    if (col == BANK_ACCOUNT) {
        // The chooser answers later through kBankAccountAnswerMsg, so the row is kept for
        // OnAccountChosen. The list offered is limited to kBankAccounts at the analytic level.
        m_nAccountRow = current;
        CExtFuncs::OnSprPlanSchLevels(this, -1, kBankAccountAnswerMsg, m_grid.GetCellValue(BANK_ACCOUNT, current),
                                      kBankAccounts, naddviews::AccountLevelAnalytic);
    } else if (col == BANK_KBK) {
        // A row without an account is offered the KBK of every source.
        m_nKbkRow = current;
        CString branches;
        m_editFils.GetWindowText(branches);
        // The KBK list is built from this row's account and the branches typed, and its answer
        // comes back through kBankKbkAnswerMsg.
        GL_GetDefKBKList(this, -1, m_grid.GetCellValue(BANK_ACCOUNT, current), branches, kBankKbkAnswerMsg, nullptr,
                         0);
    }
}

LRESULT CReglMesBankView::OnAccountChosen(WPARAM, LPARAM lParam)
{
    // The stored row is checked again because the answer arrives after the click; the initial -1
    // means no account chooser was opened from the table.
    if (m_nAccountRow < 0 || m_nAccountRow >= m_grid.GetNRows())
        return 0;
    // The answer's lParam is read as the text of the chosen account and written into the
    // remembered row.
    m_grid.SetCellValue(BANK_ACCOUNT, m_nAccountRow, reinterpret_cast<const char*>(lParam));
    m_grid.SetCurCell(BANK_ACCOUNT, m_nAccountRow);
    return 0;
}

LRESULT CReglMesBankView::OnKbkChosen(WPARAM, LPARAM lParam)
{
    // The same range check as for the account answer, against the row kept when the KBK chooser
    // was opened.
    if (m_nKbkRow < 0 || m_nKbkRow >= m_grid.GetNRows())
        return 0;
    m_grid.SetCellValue(BANK_KBK, m_nKbkRow, reinterpret_cast<const char*>(lParam));
    m_grid.SetCurCell(BANK_KBK, m_nKbkRow);
    return 0;
}

CString CReglMesBankView::ReportCall()
{
    CString branches;
    m_editFils.GetWindowText(branches);
    return FormatText("PrepareTheReport(\"%s\",\"%s\",\"%s\",\"%s\")", MakeParam(DMGtoStr(m_dateFrom)),
                      MakeParam(DMGtoStr(m_dateTo)), MakeParam(GetGridInOneString(m_grid, 0)), MakeParam(branches));
}

void CReglMesBankView::Print()
{
    // When data exchange fails, nothing is saved or printed.
    if (!UpdateData(TRUE))
        return;
    // The table is kept as printed, so next month's report needs no typing.
    AfxGetApp()->WriteProfileString("constants", kTableKey, GetGridInOneString(m_grid, 0));
    CHelpers::EXEC_ShowExternalReport(OfficialReportPath("0503126.extr"), ReportCall(), "Отчет 0503126");
}

void CReglMesBankView::OnOK()
{
    Print();
}

} // namespace nledmark
