/*
 * Builds the month's requisition sheet from three tick lists that narrow one another. Opening
 * fixes the working month in m_month and fills the departments. Ticks in the departments refill
 * the statements, and ticks in the statements refill the employees. Each query is bounded by that
 * same month and by the clauses of the lists above it. Printing needs at least one tick in all
 * three lists. It then lists every matching issued line in date, material and line order, numbered
 * from one, and keeps the page in m_page.
 */
#include "CPrnTrebView.h"

#include "CheckList.h"
#include "StockReportPage.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nstovan {

// In the event sink below, event 17 of the department list refills the statements and event 17 of
// the statement list refills the employees, so a tick passes its change down the chain.
IMPLEMENT_DYNCREATE(CPrnTrebView, CderivedFormview)

BEGIN_MESSAGE_MAP(CPrnTrebView, CderivedFormview)
    ON_BN_CLICKED(IDC_ALL_DEPARTMENTS, OnSelectAllDepartments)
    ON_BN_CLICKED(IDC_NONE_DEPARTMENTS, OnClearDepartments)
    ON_BN_CLICKED(IDC_ALL_STATEMENTS, OnSelectAllStatements)
    ON_BN_CLICKED(IDC_NONE_STATEMENTS, OnClearStatements)
    ON_BN_CLICKED(IDC_ALL_EMPLOYEES, OnSelectAllEmployees)
    ON_BN_CLICKED(IDC_NONE_EMPLOYEES, OnClearEmployees)
    ON_BN_CLICKED(ID_PRINT_REPORT, OnPrintReport)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CPrnTrebView, CderivedFormview)
    ON_EVENT(CPrnTrebView, IDC_LIST_DEPARTMENTS, 17, FillStatementList, VTS_NONE)
    ON_EVENT(CPrnTrebView, IDC_LIST_STATEMENTS, 17, FillEmployeeList, VTS_NONE)
END_EVENTSINK_MAP()

CPrnTrebView::CPrnTrebView() : CderivedFormview(IDD_PRN_TREB) {}

CPrnTrebView::~CPrnTrebView() = default;

void CPrnTrebView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST_STATEMENTS, m_statements);
    DDX_Control(pDX, IDC_LIST_DEPARTMENTS, m_departments);
    DDX_Control(pDX, IDC_LIST_EMPLOYEES, m_employees);
}

void CPrnTrebView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    appcore::SetFormTitle(this, "Требования");
    FillDepartmentList();
    ResizeParentToFit(FALSE);
}

CString CPrnTrebView::DepartmentClause() const
{
    return ListClause(m_departments, "prd=%s");
}

CString CPrnTrebView::StatementClause() const
{
    return ListClause(m_statements, "nv=%s");
}

CString CPrnTrebView::EmployeeClause() const
{
    return ListClause(m_employees, "TN=%s");
}

// All three lists are emptied because the two lower ones depend on the departments of the month.
// The month is fixed here once, so later fills and the sheet stay on it until the view is opened
// again.
void CPrnTrebView::FillDepartmentList()
{
    for (CCellwork* list : {&m_departments, &m_statements, &m_employees})
        ClearList(*list);
    m_month = WorkingMonth();
    // Only headers with an employee (tn not null) count, the same filter as the statement and
    // employee lists, so no department is offered that leads to an empty employee list.
    FillList(m_departments,
             FormatText("select distinct prd,spr_stovan_prd.name from stovan_rsx0 left join spr_stovan_prd on "
                        "spr_stovan_prd.id=prd where d>=%s and d<=%s and tn is not null order by prd",
                        m_month.from, m_month.to),
             "prd", "name");
}

void CPrnTrebView::FillStatementList()
{
    // The employees depend on the statements, so both are emptied before the statements are
    // refilled.
    for (CCellwork* list : {&m_statements, &m_employees})
        ClearList(*list);
    const CString prd = DepartmentClause();
    // No department is ticked: both lower lists stay empty.
    if (prd.IsEmpty())
        return;
    FillList(m_statements,
             FormatText("select distinct nv,nv.name from stovan_rsx0 left join nv on nv.id=nv where d>=%s and d<=%s "
                        "%s and tn is not null order by nv",
                        m_month.from, m_month.to, prd),
             "nv", "name");
}

// Employees come from issued lines joined to their headers, so an employee is offered only when at
// least one line of stovan_rsx1 matches a header with the ticked department and statement.
void CPrnTrebView::FillEmployeeList()
{
    CWaitCursor wait;
    ClearList(m_employees);
    const CString prd = DepartmentClause(), nv = StatementClause();
    // Either list unticked leaves the employee list empty.
    if (prd.IsEmpty() || nv.IsEmpty())
        return;
    // Both stovan_rsx1 and stovan_rsx0 carry prd and nv, so each clause's bare column is rewritten
    // to stovan_rsx0's before it goes into the join.
    FillList(m_employees,
             FormatText("select distinct stovan_rsx0.tn,%s as fio from stovan_rsx1 left join stovan_rsx0 on "
                        "stovan_rsx0.d=stovan_rsx1.d and stovan_rsx0.prd=stovan_rsx1.prd and "
                        "stovan_rsx0.nv=stovan_rsx1.nv and stovan_rsx0.ntreb=stovan_rsx1.ntreb left join tn on "
                        "tn.tn=stovan_rsx0.tn where stovan_rsx0.d>=%s and stovan_rsx0.d<=%s %s %s and "
                        "stovan_rsx0.tn is not null order by stovan_rsx0.tn",
                        GL_SqlFio(), m_month.from, m_month.to,
                        QualifiedClause(prd, "prd=", "stovan_rsx0.prd="), QualifiedClause(nv, "nv=", "stovan_rsx0.nv=")),
             "tn", "fio");
}

void CPrnTrebView::OnPrintReport()
{
    CWaitCursor wait;
    const CString prd = DepartmentClause(), nv = StatementClause(), tn = EmployeeClause();
    // Each pair is a clause and the message shown when it is empty; one unticked list stops the
    // print.
    if (!EveryListChosen({{prd, "Выберите подразделение"}, {nv, "Выберите № ведомости"}, {tn, "Выберите работника"}}))
        return;
    // The number and date cells are filled with empty strings. The first string passes through
    // FormatText and needs 100%% for a literal percent, while the column header string is not
    // formatted and keeps a single %.
    StockReportPage page(
        FormatText("<table width=740 cellpadding=0 cellspacing=0><tr><td valign=top><table width=100%% cellpadding=0 "
                   "cellspacing=0 border=0><tr height=10><td colspan=6><i>%s</i></td></tr><tr><td colspan=3 "
                   "nowrap><b>Требование №:</b>&nbsp;<font size=3>%s</font></td><td align=right colspan=3><b>Дата:</b> "
                   "%s</td></tr><tr><td colspan=6><b>Подразделение:</b> %s</td></tr><tr><td colspan=6><b>Ведомость:</b> "
                   "%s</td></tr><tr><td colspan=6><b>Кому:</b></td></tr><tr><td colspan=6><b>От кого:</b> "
                   "%s</td></tr></table>",
                   HtmlText(GetConstant("ORG_NAME")), "", "", HtmlText(JoinCheckedNames(m_departments)),
                   HtmlText(JoinCheckedNames(m_statements)), HtmlText(JoinCheckedNames(m_employees))),
        "<table width=100% cellpadding=0 cellspacing=0 border=1><tr bgcolor=#CCCCFF><td align=center><b>Дата</b></td>"
        "<td align=center><b>н/п</b></td><td align=center><b>Код</b></td><td align=center><b>Наименование</b></td>"
        "<td align=center><b>Ед.изм.</b></td><td align=center><b>Кол-во</b></td><td align=center><b>Цена</b></td>"
        "<td align=center><b>Сумма</b></td></tr>");
    // Every issued line is printed: two equal lines of two requisitions are two lines to sign for.
    const CString sql = FormatText(
        "select stovan_rsx0.d,stovan_rsx1.id,kol,spr_ei.name as iei,spr_stovan_mat.name from stovan_rsx1 left join "
        "stovan_rsx0 on stovan_rsx0.d=stovan_rsx1.d and stovan_rsx0.prd=stovan_rsx1.prd and "
        "stovan_rsx0.nv=stovan_rsx1.nv and stovan_rsx0.ntreb=stovan_rsx1.ntreb left join spr_stovan_mat on "
        "spr_stovan_mat.id=stovan_rsx1.id left join spr_ei on spr_ei.id=ei where stovan_rsx0.d>=%s and "
        "stovan_rsx0.d<=%s %s %s %s order by stovan_rsx0.d,stovan_rsx1.id,stovan_rsx1.line_id",
        m_month.from, m_month.to, QualifiedClause(prd, "prd=", "stovan_rsx0.prd="),
        QualifiedClause(nv, "nv=", "stovan_rsx0.nv="), tn);
    // Counts printed lines, so the first row shows 1 and the tenth shows 10; the price and sum
    // cells stay blank.
    int counter = 0;
    page.AddRows(sql, [&counter](_RecordsetPtr& row) {
        return FormatText("<td align=right>%s&nbsp;</td><td align=right>%d&nbsp;</td><td align=right>%s&nbsp;</td>"
                          "<td>&nbsp;%s</td><td align=right>%s&nbsp;</td><td align=right>%s&nbsp;</td><td "
                          "align=right>&nbsp;</td><td align=right>&nbsp;</td>",
                          SafeArayToString(row->GetCollect("d")), ++counter, SafeArayToString(row->GetCollect("id")),
                          HtmlText(SafeArayToString(row->GetCollect("name"))),
                          HtmlText(SafeArayToString(row->GetCollect("iei"))),
                          Number(SafeArayToString(row->GetCollect("kol")), 0));
    });
    // Only the employee ticks are cleared after a sheet; the departments and statements stay
    // ticked for the next one.
    CheckAll(m_employees, false);
    m_page = page.Html();
    ShowStockReport(m_page, "Требования", 0, 11);
}

void CPrnTrebView::OnSelectAllDepartments()
{
    CheckAll(m_departments, true);
    // Refilled here so the statements follow the new department ticks.
    FillStatementList();
}

void CPrnTrebView::OnClearDepartments()
{
    CheckAll(m_departments, false);
    FillStatementList();
}

void CPrnTrebView::OnSelectAllStatements()
{
    CheckAll(m_statements, true);
    // Refilled here so the employees follow the new statement ticks.
    FillEmployeeList();
}

void CPrnTrebView::OnClearStatements()
{
    CheckAll(m_statements, false);
    FillEmployeeList();
}

void CPrnTrebView::OnSelectAllEmployees()
{
    // Nothing lies below the employees, so no list is refilled.
    CheckAll(m_employees, true);
}

void CPrnTrebView::OnClearEmployees()
{
    CheckAll(m_employees, false);
}

} // namespace nstovan
