/*
 * Savings-book bank lists: a sheet grid filled for the current deduction code, a branch grid
 * filled from the ticked sheets, and an export that runs each ticked sheet against each ticked
 * branch. Changing the code refills the sheets and then the branches, while the sheet grid's event
 * and its all/clear buttons refill only the branches. Grid texts cannot be edited, only ticked. A
 * run saves the profile and closes the form unless an export asks to stop.
 */
#include "CPrnFilialView.h"

#include "CheckLists.h"
#include "MonthLists.h"
#include "ReportRun.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace npaymar {

namespace {

// Profile keys and defaults for this form; the default code 214 passes the same > 200 test as a
// typed one.
const BankFormKeys kKeys = {"paymar_fil_number_dog", "3", "paymar_fil_date_dog", "29.12.2003", "paymar_filial",
                            "214"};

// The texts of column 0 of the ticked rows, in row order.
std::vector<CString> Ticked(const CCellwork& grid)
{
    std::vector<CString> keys;
    for (long r = 0; r < grid.GetNRows(); ++r)
        if (grid.GetBCheck(r))
            keys.push_back(grid.GetCellValue(0, r));
    return keys;
}

} // namespace

IMPLEMENT_DYNCREATE(CPrnFilialView, CBankListForm)

BEGIN_MESSAGE_MAP(CPrnFilialView, CBankListForm)
    ON_BN_CLICKED(IDC_BANK_GRID_SHEETS_ALL, CheckAllSheets)
    ON_BN_CLICKED(IDC_BANK_GRID_SHEETS_CLEAR, UncheckAllSheets)
    ON_BN_CLICKED(IDC_BANK_BRANCHES_ALL, CheckAllBranches)
    ON_BN_CLICKED(IDC_BANK_BRANCHES_CLEAR, UncheckAllBranches)
    ON_COMMAND(IDC_BANK_PRINT, ExportBankLists)
    ON_COMMAND(IDOK, ExportBankLists)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CPrnFilialView, CBankListForm)
    ON_EVENT(CPrnFilialView, IDC_BANK_SHEET_GRID, 17, FillBranches, VTS_NONE)
    ON_EVENT(CPrnFilialView, IDC_BANK_SHEET_GRID, 3, RefuseCellEdit, VTS_I2 VTS_I2 VTS_PBSTR VTS_PI2)
    ON_EVENT(CPrnFilialView, IDC_BANK_BRANCHES, 3, RefuseCellEdit, VTS_I2 VTS_I2 VTS_PBSTR VTS_PI2)
END_EVENTSINK_MAP()

CPrnFilialView::CPrnFilialView() : CBankListForm(IDR_PRN_FILIAL, kKeys) {}

CPrnFilialView::~CPrnFilialView() = default;

void CPrnFilialView::DoDataExchange(CDataExchange* pDX)
{
    CBankListForm::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BANK_SHEET_GRID, m_gridSheets);
    DDX_Control(pDX, IDC_BANK_BRANCHES, m_gridBranches);
}

void CPrnFilialView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    ResizeParentToFit(FALSE);
    appcore::SetFormTitle(this, "Сберкнижки");
    LoadProfile();
}

void CPrnFilialView::OnChangeVou()
{
    CMyFormView1::OnChangeVou();
    FillSheets();
}

void CPrnFilialView::FillSheets()
{
    // Skipped while the grid has no window, for example before it is bound.
    if (!m_gridSheets.GetSafeHwnd())
        return;
    CWaitCursor wait;
    RunFill(m_gridSheets, "CPrnFilialView", [&] {
        naddviews::ClearList(m_gridSheets);
        const long code = Code();
        // A code of 200 or below, or text that is not a whole number, leaves the grid empty,
        // matching the bound in CheckFields.
        if (code > 200)
            naddviews::FillList(m_gridSheets, BankSheetsSql(BankListKind::Branches, g_lYear, g_lMonth, code), "nv",
                                "name");
    });
    // Branches depend on the sheet ticks, and the sheet rows have just been replaced, so the
    // branches are refilled as well.
    FillBranches();
}

void CPrnFilialView::FillBranches()
{
    if (!m_gridBranches.GetSafeHwnd())
        return;
    CWaitCursor wait;
    RunFill(m_gridBranches, "CPrnFilialView", [&] {
        naddviews::ClearList(m_gridBranches);
        const long code = Code();
        // With no sheet ticked the branch grid stays empty.
        if (code > 200 && CellworkChecked(m_gridSheets))
            naddviews::FillList(m_gridBranches, BankBranchesSql(g_lYear, g_lMonth, code), {"fil"});
    });
}

void CPrnFilialView::CheckAllSheets()
{
    naddviews::CheckAll(m_gridSheets, true);
    FillBranches();
}

void CPrnFilialView::UncheckAllSheets()
{
    naddviews::CheckAll(m_gridSheets, false);
    FillBranches();
}

void CPrnFilialView::CheckAllBranches()
{
    naddviews::CheckAll(m_gridBranches, true);
}

void CPrnFilialView::UncheckAllBranches()
{
    naddviews::CheckAll(m_gridBranches, false);
}

// Vetoes each cell edit in both grids, so only the ticks change.
void CPrnFilialView::RefuseCellEdit(short, short, CString*, short* cancel)
{
    *cancel = TRUE;
}

void CPrnFilialView::ExportBankLists()
{
    BankContract contract;
    long code = 0;
    if (!CheckFields(contract, code))
        return;
    if (!CellworkChecked(m_gridSheets)) {
        AfxMessageBox("Выберите ведомость для печати", MB_OK);
        m_gridSheets.SetFocus();
        return;
    }
    if (!CellworkChecked(m_gridBranches)) {
        AfxMessageBox("Выберите филиал", MB_OK);
        m_gridBranches.SetFocus();
        return;
    }
    bool stopped = false;
    naddviews::RunReportReported([&] {
        for (const CString& key : Ticked(m_gridSheets)) {
            // Sheet keys that are not whole numbers are skipped instead of being sent to the
            // export.
            const CString sheet = naddviews::WholeNumber(key);
            if (sheet.IsEmpty())
                continue;
            const CString sheetName = GetFromSPR("nv", sheet, nullptr);
            for (const CString& branch : Ticked(m_gridBranches)) {
                const BankListQuery q{BankListKind::Branches, long(g_lYear), long(g_lMonth), code, atol(sheet),
                                      branch};
                // One list per sheet and branch: two sheets and three branches give six exports,
                // in sheet-then-branch order.
                if (ExportBankList(q, {sheetName, branch, contract}, m_bToDisk != 0) ==
                    BankExportEnd::StopRun) {
                    // A StopRun ends both loops at once, and the flag keeps the profile unsaved
                    // and the form open.
                    stopped = true;
                    return;
                }
            }
        }
    });
    if (stopped)
        return;
    // Reached only after each pair has been exported; only then are the checked contract and code
    // kept.
    SaveProfile(contract, code);
    OnCancel();
}

} // namespace npaymar
