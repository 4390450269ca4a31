/*
 * Cash payment sheet form with three chained grids: departments, then the sheets of the ticked
 * departments, then the categories of the ticked departments and sheets. Each fill clears its
 * grid, fills it only when the form is valid and the grid above has ticks, and then refills the
 * next grid, so a change at the top empties or renews everything below. Print writes one sheet per
 * ticked combination, or one sheet over all ticks when the one-report box is set, and that box
 * persists in the "constants" profile section.
 */
#include "CPrnPlVedView.h"

#include "CheckLists.h"
#include "MonthLists.h"
#include "PayrollPage.h"
#include "ReportRun.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace npaymar {

namespace {

const char* const kProfileSection = "constants";
const char* const kOneReportKey = "prn_plat_ved_paymar";

// The name in column 1 of the row whose key is `key`.
CString NameOf(const CCellwork& grid, const CString& key)
{
    for (long r = 0; r < grid.GetNRows(); ++r)
        if (grid.GetCellValue(0, r) == key)
            return grid.GetCellValue(1, r);
    return CString();
}

// The keys of the ticked rows, in row order.
std::vector<CString> TickedKeys(const CCellwork& grid)
{
    std::vector<CString> keys;
    for (long r = 0; r < grid.GetNRows(); ++r)
        if (grid.GetBCheck(r))
            keys.push_back(grid.GetCellValue(0, r));
    return keys;
}

} // namespace

IMPLEMENT_DYNCREATE(CPrnPlVedView, CMyFormView1)

BEGIN_MESSAGE_MAP(CPrnPlVedView, CMyFormView1)
    ON_BN_CLICKED(IDC_MONTHS_ALL, CheckAllDepartments)
    ON_BN_CLICKED(IDC_MONTHS_CLEAR, UncheckAllDepartments)
    ON_BN_CLICKED(IDC_SHEETS_ALL, CheckAllSheets)
    ON_BN_CLICKED(IDC_SHEETS_CLEAR, UncheckAllSheets)
    ON_BN_CLICKED(IDC_CATEGORIES_ALL, CheckAllCategories)
    ON_BN_CLICKED(IDC_CATEGORIES_CLEAR, UncheckAllCategories)
    ON_COMMAND(IDC_SELECT_PRINT, OnPrint)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CPrnPlVedView, CMyFormView1)
    ON_EVENT(CPrnPlVedView, IDC_SELECT_DEPARTMENTS, 17, FillSheets, VTS_NONE)
    ON_EVENT(CPrnPlVedView, IDC_SELECT_SHEETS_LIST, 17, FillCategories, VTS_NONE)
    ON_EVENT(CPrnPlVedView, IDC_SELECT_DEPARTMENTS, 3, RefuseCellEdit, VTS_I2 VTS_I2 VTS_PBSTR VTS_PI2)
    ON_EVENT(CPrnPlVedView, IDC_SELECT_SHEETS_LIST, 3, RefuseCellEdit, VTS_I2 VTS_I2 VTS_PBSTR VTS_PI2)
    ON_EVENT(CPrnPlVedView, IDC_SELECT_CATEGORIES, 3, RefuseCellEdit, VTS_I2 VTS_I2 VTS_PBSTR VTS_PI2)
END_EVENTSINK_MAP()

CPrnPlVedView::CPrnPlVedView() : CMyFormView1(IDR_PRN_PL_VED)
{
    m_bPrintForm = 1;
    // The box starts from the profile, and is 0 when it was never saved.
    m_bOneReport = int(AfxGetApp()->GetProfileInt(kProfileSection, kOneReportKey, 0));
}

CPrnPlVedView::~CPrnPlVedView() = default;

void CPrnPlVedView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SELECT_DEPARTMENTS, m_gridDepartments);
    DDX_Control(pDX, IDC_SELECT_SHEETS_LIST, m_gridSheets);
    DDX_Control(pDX, IDC_SELECT_CATEGORIES, m_gridCategories);
    DDX_Check(pDX, IDC_ONE_REPORT, m_bOneReport);
}

void CPrnPlVedView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    ResizeParentToFit(FALSE);
    CString parameter = GetDocument() ? GetDocument()->m_strParam : CString();
    parameter.Trim();
    m_code = naddviews::WholeNumber(parameter);
    // An empty parameter means net mode and is valid, and "12" gives code 12. Text that
    // WholeNumber rejects leaves the code empty while the parameter is not, which marks the form
    // invalid.
    m_valid = parameter.IsEmpty() || !m_code.IsEmpty();
    appcore::SetFormTitle(this, m_code.IsEmpty() ? "Платежная ведомость"
                                                 : LPCTSTR(FormatText("Платежная ведомость по коду %s", m_code)));
    if (!m_valid) {
        AfxMessageBox("Код оплаты должен быть целым числом: " + parameter, MB_OK | MB_ICONSTOP);
        // An invalid form fills no grids, so printing stops at the first check.
        return;
    }
    FillDepartments();
}

PaySheetQuery CPrnPlVedView::Query(const CString& filter) const
{
    // Each list and sheet query shares the year, month and code; only the filter differs.
    return {long(g_lYear), long(g_lMonth), m_code, filter};
}

void CPrnPlVedView::FillDepartments()
{
    CWaitCursor wait;
    RunFill(m_gridDepartments, "SprView", [&] {
        naddviews::ClearList(m_gridDepartments);
        if (m_valid)
            naddviews::FillList(m_gridDepartments, PaySheetDepartmentsSql(Query("")), "prd", "name");
    });
    if (m_gridDepartments.GetSafeHwnd())
        m_gridDepartments.SetFocus();
    FillSheets();
}

void CPrnPlVedView::FillSheets()
{
    CWaitCursor wait;
    RunFill(m_gridSheets, "SprView", [&] {
        naddviews::ClearList(m_gridSheets);
        // Sheets are read under the ticked departments' condition, and with none ticked the grid
        // stays empty.
        if (m_valid && CellworkChecked(m_gridDepartments))
            naddviews::FillList(m_gridSheets, PaySheetSheetsSql(Query(GetDepartmentCondition())), "nv", "name");
    });
    FillCategories();
}

void CPrnPlVedView::FillCategories()
{
    CWaitCursor wait;
    RunFill(m_gridCategories, "SprView", [&] {
        // The two conditions are joined with a space because each starts with its own "and".
        naddviews::ClearList(m_gridCategories);
        if (m_valid && CellworkChecked(m_gridSheets))
            naddviews::FillList(m_gridCategories,
                                PaySheetCategoriesSql(Query(GetDepartmentCondition() + " " + GetSheetCondition())),
                                "kat", "name");
    });
}

CString CPrnPlVedView::GetDepartmentCondition() const
{
    return naddviews::ListClause(m_gridDepartments, "prd=%s");
}

CString CPrnPlVedView::GetSheetCondition() const
{
    return naddviews::ListClause(m_gridSheets, "paymar_NUz.nv=%s");
}

CString CPrnPlVedView::GetCategoryCondition() const
{
    return naddviews::ListClause(m_gridCategories, "tn.kat=%s");
}

void CPrnPlVedView::CheckAllDepartments()
{
    naddviews::CheckAll(m_gridDepartments, true);
    // Ticking departments changes which sheets exist, so the sheets, and through them the
    // categories, are refilled.
    FillSheets();
}

void CPrnPlVedView::UncheckAllDepartments()
{
    naddviews::CheckAll(m_gridDepartments, false);
    FillSheets();
}

void CPrnPlVedView::CheckAllSheets()
{
    naddviews::CheckAll(m_gridSheets, true);
    FillCategories();
}

void CPrnPlVedView::UncheckAllSheets()
{
    naddviews::CheckAll(m_gridSheets, false);
    FillCategories();
}

void CPrnPlVedView::CheckAllCategories()
{
    naddviews::CheckAll(m_gridCategories, true);
}

void CPrnPlVedView::UncheckAllCategories()
{
    naddviews::CheckAll(m_gridCategories, false);
}

void CPrnPlVedView::RefuseCellEdit(short, short, CString*, short* cancel)
{
    *cancel = TRUE;
}

void CPrnPlVedView::OnPrint()
{
    // The checks run top-down and stop at the first grid with no tick, without moving the focus.
    if (!CellworkChecked(m_gridDepartments)) {
        AfxMessageBox("Выберите подразделение", MB_OK);
        return;
    }
    if (!CellworkChecked(m_gridSheets)) {
        AfxMessageBox("Выберите ведомость", MB_OK);
        return;
    }
    if (!CellworkChecked(m_gridCategories)) {
        AfxMessageBox("Выберите категорию", MB_OK);
        return;
    }
    naddviews::RunReportReported([&] {
        UpdateData(TRUE);
        // The box is saved at each print, before any sheet is built.
        AfxGetApp()->WriteProfileInt(kProfileSection, kOneReportKey, m_bOneReport);
        bool built = false;
        for (const CString& department : TickedKeys(m_gridDepartments))
            for (const CString& sheet : TickedKeys(m_gridSheets))
                for (const CString& category : TickedKeys(m_gridCategories)) {
                    // With the box set, the first pass builds the sheet over everything ticked and
                    // the loops end. Without it, two departments, one sheet and two categories
                    // build four sheets.
                    if (built && m_bOneReport)
                        return;
                    BuildSheet(department, sheet, category);
                    built = true;
                }
    });
    // The form closes after the run whatever BuildSheet returned.
    OnCancel();
}

BOOL CPrnPlVedView::BuildSheet(const CString& department, const CString& sheet, const CString& category)
{
    PaySheetNames names;
    CString filter;
    // One-report mode ignores the arguments and uses all ticked names and the three joined
    // conditions.
    if (m_bOneReport) {
        names = {naddviews::JoinCheckedNames(m_gridDepartments), naddviews::JoinCheckedNames(m_gridSheets),
                 naddviews::JoinCheckedNames(m_gridCategories)};
        filter = GetDepartmentCondition() + " " + GetSheetCondition() + " " + GetCategoryCondition();
    } else {
        names = {NameOf(m_gridDepartments, department), NameOf(m_gridSheets, sheet),
                 NameOf(m_gridCategories, category)};
        filter = PaySheetCombination(department, sheet, category);
        // An empty filter for the triple is treated as nothing to write and counts as success.
        if (filter.IsEmpty())
            return TRUE;
    }
    PayrollPage page(10, "Лапша");
    const int written = WritePaySheet(page, Query(filter), names);
    // A count of 0 means there is nothing to pay and returns TRUE. A negative count returns FALSE,
    // and only a positive count shows the page.
    if (written <= 0)
        return written == 0;
    return page.Show(PaySheetTitle(names)) != 0;
}

} // namespace npaymar
