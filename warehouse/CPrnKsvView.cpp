/*
 * Builds the report of how much the ticked employees were issued and brought back in the working
 * month. Four tick lists cascade. Filling one clears the lists below it, and a list's event or an
 * all/none button refills the next list from SQL narrowed by the ticks above. An empty clause from
 * a list with no ticks stops the query for the list below. Every query is bounded by m_month,
 * which is set when the department list is filled on opening. The report page is built from the
 * same clauses and kept in m_page.
 */
#include "CPrnKsvView.h"

#include "CheckList.h"
#include "StockReportPage.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nstovan {

IMPLEMENT_DYNCREATE(CPrnKsvView, CderivedFormview)

BEGIN_MESSAGE_MAP(CPrnKsvView, CderivedFormview)
    ON_BN_CLICKED(IDC_ALL_DEPARTMENTS, OnSelectAllDepartments)
    ON_BN_CLICKED(IDC_NONE_DEPARTMENTS, OnClearDepartments)
    ON_BN_CLICKED(IDC_ALL_STATEMENTS, OnSelectAllStatements)
    ON_BN_CLICKED(IDC_NONE_STATEMENTS, OnClearStatements)
    ON_BN_CLICKED(IDC_ALL_GROUPS, OnSelectAllGroups)
    ON_BN_CLICKED(IDC_NONE_GROUPS, OnClearGroups)
    ON_BN_CLICKED(IDC_ALL_EMPLOYEES, OnSelectAllEmployees)
    ON_BN_CLICKED(IDC_NONE_EMPLOYEES, OnClearEmployees)
    ON_BN_CLICKED(ID_PRINT_REPORT, OnPrintReport)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CPrnKsvView, CderivedFormview)
    ON_EVENT(CPrnKsvView, IDC_LIST_DEPARTMENTS, 17, FillStatementList, VTS_NONE)
    ON_EVENT(CPrnKsvView, IDC_LIST_STATEMENTS, 17, FillGroupList, VTS_NONE)
    ON_EVENT(CPrnKsvView, IDC_LIST_GROUPS, 17, FillEmployeeList, VTS_NONE)
END_EVENTSINK_MAP()

CPrnKsvView::CPrnKsvView() : CderivedFormview(IDD_PRN_KSV) {}

CPrnKsvView::~CPrnKsvView() = default;

void CPrnKsvView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST_EMPLOYEES, m_employees);
    DDX_Control(pDX, IDC_LIST_DEPARTMENTS, m_departments);
    DDX_Control(pDX, IDC_LIST_STATEMENTS, m_statements);
    DDX_Control(pDX, IDC_LIST_GROUPS, m_groups);
}

void CPrnKsvView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    appcore::SetFormTitle(this, "Кто сколько взял");
    FillDepartmentList();
    ResizeParentToFit(FALSE);
}

CString CPrnKsvView::DepartmentClause() const
{
    return ListClause(m_departments, "prd=%s");
}

CString CPrnKsvView::StatementClause() const
{
    return ListClause(m_statements, "nv=%s");
}

CString CPrnKsvView::GroupClause() const
{
    return ListClause(m_groups, "gr=%s");
}

CString CPrnKsvView::EmployeeClause() const
{
    return ListClause(m_employees, "TN=%s");
}

void CPrnKsvView::FillDepartmentList()
{
    // All four lists are cleared because the month is read again here. Each fill below clears only
    // the lists beneath it, so no tick left from an earlier choice narrows a query.
    for (CCellwork* list : {&m_departments, &m_statements, &m_groups, &m_employees})
        ClearList(*list);
    // Read once here; the lists below and the report use this month, not the working month as it
    // may stand later.
    m_month = WorkingMonth();
    FillList(m_departments, DepartmentListSql(), "prd", "name");
}

void CPrnKsvView::FillStatementList()
{
    for (CCellwork* list : {&m_statements, &m_groups, &m_employees})
        ClearList(*list);
    const CString sql = StatementListSql();
    // An empty query means no department is ticked, and the statement list stays empty.
    if (!sql.IsEmpty())
        FillList(m_statements, sql, "nv", "name");
}

void CPrnKsvView::FillGroupList()
{
    for (CCellwork* list : {&m_groups, &m_employees})
        ClearList(*list);
    const CString sql = GroupListSql();
    if (!sql.IsEmpty())
        FillList(m_groups, sql, "gr", "name");
}

void CPrnKsvView::FillEmployeeList()
{
    CWaitCursor wait;
    ClearList(m_employees);
    const CString sql = EmployeeListSql();
    if (!sql.IsEmpty())
        FillList(m_employees, sql, "tn", "fio");
}

CString CPrnKsvView::DepartmentListSql() const
{
    const CString &d1 = m_month.from, &d2 = m_month.to;
    // Departments with a receipt or an issue in the month. The left join keeps a code that has no
    // name row, and SqlNullsFirst puts a null department first.
    return FormatText("select distinct prd,spr_stovan_prd.name from ( select distinct prd from stovan_prx0 where "
                      "d>=%s and d<=%s union select distinct prd from stovan_rsx0 where d>=%s and d<=%s ) q left join "
                      "spr_stovan_prd on spr_stovan_prd.id=prd order by %s",
                      d1, d2, d1, d2, (LPCTSTR)SqlNullsFirst("prd"));
}

CString CPrnKsvView::StatementListSql() const
{
    const CString prd = DepartmentClause();
    // The empty clause is returned as the query, which FillStatementList takes as no list to fill.
    if (prd.IsEmpty())
        return prd;
    const CString &d1 = m_month.from, &d2 = m_month.to;
    // The prd clause goes into both halves as it is, since each half reads a single header table.
    return FormatText("select distinct nv,nv.name from ( select distinct nv from stovan_prx0 where d>=%s and d<=%s %s "
                      "union select distinct nv from stovan_rsx0 where d>=%s and d<=%s %s) q left join nv on nv.id=nv "
                      "order by nv",
                      d1, d2, prd, d1, d2, prd);
}

CString CPrnKsvView::GroupListSql() const
{
    const CString prd = DepartmentClause(), nv = StatementClause();
    if (prd.IsEmpty() || nv.IsEmpty())
        return CString();
    const CString &d1 = m_month.from, &d2 = m_month.to;
    // Groups are found through the materials on receipt and issue lines. spr_stovan_mat gives each
    // material's group and grup gives the group's name.
    return FormatText("select distinct spr_stovan_mat.gr,grup.name from ( select distinct id from stovan_prx1 where "
                      "d>=%s and d<=%s %s %s union select distinct id from stovan_rsx1 where d>=%s and d<=%s %s %s) q "
                      "left join spr_stovan_mat on spr_stovan_mat.id=q.id left join grup on grup.id=spr_stovan_mat.gr "
                      "order by %s",
                      d1, d2, prd, nv, d1, d2, prd, nv, (LPCTSTR)SqlNullsFirst("spr_stovan_mat.gr"));
}

CString CPrnKsvView::EmployeeListSql() const
{
    const CString prd = DepartmentClause(), nv = StatementClause(), gr = GroupClause();
    if (prd.IsEmpty() || nv.IsEmpty() || gr.IsEmpty())
        return CString();
    const CString &d1 = m_month.from, &d2 = m_month.to;
    // The employees are those on receipts with no organisation and those on issues with no
    // organisation; union drops repeats. The prd and nv clauses are passed with their
    // table-qualified columns, since after the joins both headers and lines have prd and nv.
    return FormatText(
        "select distinct q.tn,%s as fio from ( select tn from stovan_prx1 left join stovan_prx0 on "
        "stovan_prx0.d=stovan_prx1.d and stovan_prx0.prd=stovan_prx1.prd and stovan_prx0.nv=stovan_prx1.nv and "
        "stovan_prx0.npp=stovan_prx1.npp left join spr_stovan_mat on spr_stovan_mat.id=stovan_prx1.id left join grup "
        "on grup.id=spr_stovan_mat.gr where stovan_prx0.d>=%s and stovan_prx0.d<=%s %s %s %s and org is null union "
        "select stovan_rsx0.tn from stovan_rsx1 left join stovan_rsx0 on stovan_rsx0.d=stovan_rsx1.d and "
        "stovan_rsx0.prd=stovan_rsx1.prd and stovan_rsx0.nv=stovan_rsx1.nv and stovan_rsx0.ntreb=stovan_rsx1.ntreb "
        "left join spr_stovan_mat on spr_stovan_mat.id=stovan_rsx1.id left join grup on grup.id=spr_stovan_mat.gr "
        "where stovan_rsx0.d>=%s and stovan_rsx0.d<=%s %s %s %s and org is null) q left join tn on tn.tn=q.tn order "
        "by q.tn",
        GL_SqlFio(), d1, d2, QualifiedClause(prd, "prd=", "stovan_prx0.prd="),
        QualifiedClause(nv, "nv=", "stovan_prx0.nv="), gr, d1, d2, QualifiedClause(prd, "prd=", "stovan_rsx0.prd="),
        QualifiedClause(nv, "nv=", "stovan_rsx0.nv="), gr);
}

CString CPrnKsvView::ReportSql() const
{
    // Example: a material with 2 received and 5 issued in the month gives rows (2, 0) and (0, 5),
    // which the outer select sums to prx 2 and rsx 5.
    const CString prd = DepartmentClause(), nv = StatementClause(), gr = GroupClause(), tn = EmployeeClause();
    const CString &d1 = m_month.from, &d2 = m_month.to;
    // Each half sums one side per material; "union all" keeps both halves of
    // a material, which the outer select adds, in code order.
    return FormatText(
        "select q.id,spr_stovan_mat.name,spr_ei.name as iei,sum(prx) as prx,sum(rsx) as rsx from ( select "
        "stovan_prx1.id,sum(kol) as prx,0 as rsx from stovan_prx1 left join stovan_prx0 on "
        "stovan_prx0.d=stovan_prx1.d and stovan_prx0.prd=stovan_prx1.prd and stovan_prx0.nv=stovan_prx1.nv and "
        "stovan_prx0.npp=stovan_prx1.npp left join spr_stovan_mat on spr_stovan_mat.id=stovan_prx1.id left join grup "
        "on grup.id=spr_stovan_mat.gr where stovan_prx0.d>=%s and stovan_prx0.d<=%s %s %s %s %s group by "
        "stovan_prx1.id union all select stovan_rsx1.id,0 as prx,sum(kol) as rsx from stovan_rsx1 left join "
        "stovan_rsx0 on stovan_rsx0.d=stovan_rsx1.d and stovan_rsx0.prd=stovan_rsx1.prd and "
        "stovan_rsx0.nv=stovan_rsx1.nv and stovan_rsx0.ntreb=stovan_rsx1.ntreb left join spr_stovan_mat on "
        "spr_stovan_mat.id=stovan_rsx1.id left join grup on grup.id=spr_stovan_mat.gr where stovan_rsx0.d>=%s and "
        "stovan_rsx0.d<=%s %s %s %s %s group by stovan_rsx1.id) q left join spr_stovan_mat on "
        "spr_stovan_mat.id=q.id left join spr_ei on spr_ei.id=ei group by q.id,spr_stovan_mat.name,spr_ei.name "
        "order by q.id",
        d1, d2, QualifiedClause(prd, "prd=", "stovan_prx0.prd="), QualifiedClause(nv, "nv=", "stovan_prx0.nv="), gr,
        tn, d1, d2, QualifiedClause(prd, "prd=", "stovan_rsx0.prd="), QualifiedClause(nv, "nv=", "stovan_rsx0.nv="),
        gr, tn);
}

CString CPrnKsvView::BuildReport() const
{
    // The heading shows the month's first and last days and the names ticked in each list.
    // MaterialHead adds two figure columns, issued first, then returned.
    StockReportPage page(
        FormatText("<table width=740 cellpadding=0 cellspacing=0><tr><td><b>Выдано и возвращено с</b> %s <b>по</b> "
                   "%s<br><b>Подразделение:</b> %s<br><b>Ведомость:</b> %s<br><b>тип:</b> %s<br><b>Работник:</b> "
                   "%s</td></tr><tr><td>",
                   m_month.first, m_month.last, HtmlText(JoinCheckedNames(m_departments)),
                   HtmlText(JoinCheckedNames(m_statements)), HtmlText(JoinCheckedNames(m_groups)),
                   HtmlText(JoinCheckedNames(m_employees))),
        MaterialHead("<td width=70 align=center><b>Выдано</b></td><td width=70 align=center><b>Возвр-но</b></td>"));
    // Each name looked up once for the statement; the cells go on the end of the row.
    RowFields fields;
    // The cells follow the head's order: rsx, the issues, goes under Выдано, then prx, the
    // receipts, under Возвр-но. Swapping the two appends would swap the columns' figures.
    page.AddRows(ReportSql(), [&fields](_RecordsetPtr& row) {
        CString cells = MaterialCells(fields, row);
        AppendFigureCell(cells, ftoa(fields.Number(row, "rsx")));
        AppendFigureCell(cells, ftoa(fields.Number(row, "prx")));
        return cells;
    });
    return page.Html();
}

void CPrnKsvView::OnPrintReport()
{
    CWaitCursor wait;
    // Each of the four lists needs a tick. EveryListChosen takes each clause paired with its
    // list's message, and nothing is built when a clause is empty.
    if (!EveryListChosen({{DepartmentClause(), "Выберите подразделение"},
                          {StatementClause(), "Выберите № ведомости"},
                          {GroupClause(), "Выберите группы"},
                          {EmployeeClause(), "Выберите работника"}}))
        return;
    m_page = BuildReport();
    // The employees are unticked only after the page has been built from their clause.
    CheckAll(m_employees, false);
    ShowStockReport(m_page, "Кто сколько взял", 0, 11);
}

void CPrnKsvView::OnSelectAllDepartments()
{
    // After the button sets the ticks, the statements are refilled, just as a tick in the list
    // does through its event.
    CheckAll(m_departments, true);
    FillStatementList();
}

void CPrnKsvView::OnClearDepartments()
{
    // Clearing the departments leaves an empty clause, so the refill leaves the statements and the
    // lists below empty.
    CheckAll(m_departments, false);
    FillStatementList();
}

void CPrnKsvView::OnSelectAllStatements()
{
    CheckAll(m_statements, true);
    FillGroupList();
}

void CPrnKsvView::OnClearStatements()
{
    CheckAll(m_statements, false);
    FillGroupList();
}

void CPrnKsvView::OnSelectAllGroups()
{
    CheckAll(m_groups, true);
    // The employees are refilled for the groups now ticked.
    FillEmployeeList();
}

void CPrnKsvView::OnClearGroups()
{
    CheckAll(m_groups, false);
    FillEmployeeList();
}

void CPrnKsvView::OnSelectAllEmployees()
{
    // Employees have no list below, so there is nothing to refill.
    CheckAll(m_employees, true);
}

void CPrnKsvView::OnClearEmployees()
{
    CheckAll(m_employees, false);
}

} // namespace nstovan
