/*
 * Implements the employee document forms: each concrete view supplies a look and a per-employee
 * text getter, and the shared base turns the ticked employees into one report page. BuildReport
 * reads the ticked personnel numbers, hands Text to ShowEmployeePages through a lambda so the
 * derived getter is called, and passes the view's writer. Month and year come from g_lMonth and
 * g_lYear when each text is built. After the report, the form closes either by posting WM_CLOSE to
 * its frame or by OnCancel, fixed per view by the macro below.
 */
#include "EmployeeForms.h"

#include "appcore.h"
#include "gridbase.h"
#include "ncalcset.h"
#include "ndbcore.h"

#include <memory>

namespace npaymar {

IMPLEMENT_DYNAMIC(CEmployeePageView, CSelectTN)

CEmployeePageView::CEmployeePageView(bool closesFrame) : m_closesFrame(closesFrame)
{
    m_bPrintForm = 1;
}

CEmployeePageView::~CEmployeePageView() = default;

void CEmployeePageView::OnInitialUpdate()
{
    CSelectTN::OnInitialUpdate();
    appcore::SetFormTitle(this, Look().viewerTitle);
}

std::vector<long> ChosenEmployees(CCellwork& grid)
{
    std::vector<long> employees = TickedNumbers(grid);
    if (employees.empty()) {
        AfxMessageBox("Выберите работника", MB_OK);
        grid.SetFocus();
    }
    return employees;
}

void CEmployeePageView::BuildReport(int direct)
{
    // Returning here skips the close below, so the form stays open for another choice.
    const std::vector<long> employees = ChosenEmployees(m_grid);
    if (employees.empty())
        return;
    ShowEmployeePages(
        Look(), employees, direct, [this](long tn, CString& text, CString& why) { return Text(tn, text, why); },
        Writer());
    // The form closes whatever ShowEmployeePages returned, including when the page could not be
    // written.
    if (m_closesFrame) {
        if (CFrameWnd* frame = GetParentFrame())
            frame->PostMessage(WM_CLOSE);
    } else {
        OnCancel();
    }
}

namespace {

// The personnel number as decimal text, for the getters that take it as a string.
CString TnText(long tn)
{
    return FormatText("%ld", tn);
}

} // namespace

// Registers each view for dynamic creation and ties it to its way of closing; the class
// declarations come from the header's matching macro.
#define NPAYMAR_EMPLOYEE_PAGE_VIEW_BODY(name, closesFrame)                                                             \
    IMPLEMENT_DYNCREATE(name, CEmployeePageView)                                                                       \
    name::name() : CEmployeePageView(closesFrame) {}                                                                   \
    name::~name() = default;

// Ind, KB, KS and Lapsha close through the frame; the other views close through OnCancel.
NPAYMAR_EMPLOYEE_PAGE_VIEW_BODY(CPrnDoxGodView, false)
NPAYMAR_EMPLOYEE_PAGE_VIEW_BODY(CPrnDoxMesView, false)
NPAYMAR_EMPLOYEE_PAGE_VIEW_BODY(CPrnDoxMesNarostView, false)
NPAYMAR_EMPLOYEE_PAGE_VIEW_BODY(CPrnIndView, true)
NPAYMAR_EMPLOYEE_PAGE_VIEW_BODY(CPrnKBView, true)
NPAYMAR_EMPLOYEE_PAGE_VIEW_BODY(CPrnKSView, true)
NPAYMAR_EMPLOYEE_PAGE_VIEW_BODY(CPrnLapshaView, true)
NPAYMAR_EMPLOYEE_PAGE_VIEW_BODY(CPrnRaschListView, false)
NPAYMAR_EMPLOYEE_PAGE_VIEW_BODY(CPrnZapiskaRaschetView, false)

#undef NPAYMAR_EMPLOYEE_PAGE_VIEW_BODY

EmployeePageLook CPrnDoxGodView::Look() const
{
    return {"Доход по месяцам", "Справка о доходе за год", 12, 12, false, 0, true};
}

bool CPrnDoxGodView::Text(long tn, CString& text, CString&)
{
    bool ok = true;
    text = GetDoxGod(tn, g_lMonth, ok);
    return ok;
}

EmployeePageLook CPrnDoxMesView::Look() const
{
    return {"Доход по месяцам", "Справка о доходе по-месячно", 12, 12, true, 0, true};
}

bool CPrnDoxMesView::Text(long tn, CString& text, CString&)
{
    bool ok = true;
    // GetDoxMes takes 0 here and 1 in CPrnDoxMesNarostView; apart from that flag and the head
    // title, the two views are the same.
    text = GetDoxMes(tn, g_lYear, g_lMonth, 0, ok);
    return ok;
}

EmployeePageLook CPrnDoxMesNarostView::Look() const
{
    return {"Доход по месяцам", "Справка о доходе по нарастающей", 12, 12, true, 0, true};
}

bool CPrnDoxMesNarostView::Text(long tn, CString& text, CString&)
{
    bool ok = true;
    text = GetDoxMes(tn, g_lYear, g_lMonth, 1, ok);
    return ok;
}

EmployeePageLook CPrnIndView::Look() const
{
    return {"Индивидуальная карточка", "Индивидуальная карточка", 8, 8, false, 1, true};
}

bool CPrnIndView::Text(long tn, CString& text, CString&)
{
    bool ok = true;
    text = GetInd(TnText(tn), g_lMonth, ok);
    return ok;
}

EmployeePageLook CPrnKBView::Look() const
{
    // The only look whose two style sizes differ (11 and 8), and the only one whose last value is
    // false.
    return {"Как это было", "Как это было", 11, 8, false, 1, false};
}

bool CPrnKBView::Text(long tn, CString& text, CString&)
{
    bool ok = true;
    text = GetKB(TnText(tn), g_lMonth, ok);
    return ok;
}

EmployeePageLook CPrnKSView::Look() const
{
    return {"Карточка справка", "Карточка справка", 8, 8, false, 1, true};
}

// The card-certificate is the form script's: GetKS(personnel number, month).
bool CPrnKSView::Text(long tn, CString& text, CString& why)
{
    // Only this view reports why it failed. The text is emptied, so the piece written before the
    // cut mark is blank, and the message names the employee.
    if (EXEC_GetFunctionValue(FormatText("GetKS(%ld,%ld)", tn, g_lMonth), text, 0))
        return true;
    text.Empty();
    why = FormatText("сценарий GetKS не выполнен для работника %ld", tn);
    return false;
}

EmployeePageLook CPrnRaschListView::Look() const
{
    return {"Расчетный лист", "Расчетный лист", 10, 10, false, 1, true};
}

bool CPrnRaschListView::Text(long tn, CString& text, CString&)
{
    bool ok = true;
    text = GetRaschList(TnText(tn), g_lMonth, ok);
    return ok;
}

EmployeePageLook CPrnZapiskaRaschetView::Look() const
{
    return {"НДФЛ - 2", "Записка расчет", 9, 9, false, 1, true};
}

bool CPrnZapiskaRaschetView::Text(long tn, CString& text, CString&)
{
    bool ok = true;
    text = GetZapiskaRaschet(tn, g_lYear, g_lMonth, ok);
    return ok;
}

EmployeePageLook CPrnLapshaView::Look() const
{
    // The workplace id decides both style sizes (8 or 10) and the sixth value (0 or 1).
    const bool payroll = I_GetArmId() == CString("ПАЙМАР");
    return {"Лапша", "Лапша", payroll ? 8u : 10u, payroll ? 8u : 10u, false, payroll ? 0 : 1, true};
}

bool CPrnLapshaView::Text(long tn, CString& text, CString&)
{
    bool ok = true;
    text = GetLapsha(tn, g_lYear, g_lMonth, ok);
    return ok;
}

// One pager per report: the row count runs over the whole page, against the
// rows of the sheet the listing is printed on.
EmployeeWriter CPrnLapshaView::Writer()
{
    // A shared pointer lets every copy of the returned function advance one row count. Each Writer
    // call starts a fresh count at zero, and the rows per sheet follow the look's landscape flag.
    auto pager = std::make_shared<StripPager>(Look().landscape ? kStripRowsAcross : kStripRowsUpright);
    return [pager](PayrollPage& page, const CString& strip) { return page.WritePiece(pager->Next(strip)); };
}

} // namespace npaymar
