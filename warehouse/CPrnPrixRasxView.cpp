/*
 * Builds a material card: a dated list of every receipt and issue of one material, with a running
 * balance that starts from an opening balance. Departments and statements are listed from receipts
 * up to the end of the global period. Checking statements fills a materials list with each
 * material's receipts minus issues over all dates. OnPrintReport takes the first checked material
 * and the chosen dates. BuildCard then runs OpeningSql for the balance before the start and
 * MovementSql for the movements inside the period, adding each line to the balance as the rows
 * arrive.
 */
#include "CPrnPrixRasxView.h"
#include "MaterialLines.h"

#include "CPrixodRecord.h"
#include "CheckList.h"
#include "StockReportPage.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nstovan {

namespace {

// The sum of the quantities, 0 when there is none, in the server's words.
CString SumOfKol()
{
    // Wrapping the sum keeps a part with no quantities at 0 instead of null. The inner parts of
    // OpeningSql have no group by, so with no earlier movement each yields a single row of 0, and
    // the opening balance comes out as 0 rather than empty.
    return SqlIfNull("sum(kol)", "0");
}

// The second date of the global year and month, as SQL text; it bounds the department and
// statement lists instead of the pickers' dates.
CString PeriodEnd()
{
    return ChangeDateUS0(GetOtpD2(g_lYear, g_lMonth), 0);
}

// Receipt lines joined to headers; both tables carry d, prd and nv, so MovementSql names the
// header table in its filters.
const char* const kReceipts =
    "from stovan_prx1 left join stovan_prx0 on stovan_prx0.d=stovan_prx1.d and stovan_prx0.prd=stovan_prx1.prd and "
    "stovan_prx0.nv=stovan_prx1.nv and stovan_prx0.npp=stovan_prx1.npp";
// Issue lines joined to headers, matched by ntreb instead of npp.
const char* const kIssues =
    "from stovan_rsx1 left join stovan_rsx0 on stovan_rsx0.d=stovan_rsx1.d and stovan_rsx0.prd=stovan_rsx1.prd and "
    "stovan_rsx0.nv=stovan_rsx1.nv and stovan_rsx0.ntreb=stovan_rsx1.ntreb";

} // namespace

IMPLEMENT_DYNCREATE(CPrnPrixRasxView, CderivedFormview)

BEGIN_MESSAGE_MAP(CPrnPrixRasxView, CderivedFormview)
    ON_BN_CLICKED(IDC_ALL_DEPARTMENTS, OnSelectAllDepartments)
    ON_BN_CLICKED(IDC_NONE_DEPARTMENTS, OnClearDepartments)
    ON_BN_CLICKED(IDC_ALL_STATEMENTS, OnSelectAllStatements)
    ON_BN_CLICKED(IDC_NONE_STATEMENTS, OnClearStatements)
    ON_BN_CLICKED(IDC_ALL_MATERIALS, OnSelectAllMaterials)
    ON_BN_CLICKED(IDC_NONE_MATERIALS, OnClearMaterials)
    ON_BN_CLICKED(ID_PRINT_REPORT, OnPrintReport)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CPrnPrixRasxView, CderivedFormview)
    ON_EVENT(CPrnPrixRasxView, IDC_LIST_DEPARTMENTS, 17, FillStatementList, VTS_NONE)
    ON_EVENT(CPrnPrixRasxView, IDC_LIST_STATEMENTS, 17, FillMaterialBalanceList, VTS_NONE)
END_EVENTSINK_MAP()

CPrnPrixRasxView::CPrnPrixRasxView()
    : CderivedFormview(IDD_PRN_PRIX_RASX),
      m_from(qwDMG(GetOtpD1(g_lYear, g_lMonth), 1)),
      m_to(qwDMG(GetOtpD2(g_lYear, g_lMonth), 1))
{
}

CPrnPrixRasxView::~CPrnPrixRasxView() = default;

// Binds the three lists, and binds the balance date pickers to m_from and m_to.
void CPrnPrixRasxView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST_MATERIALS, m_materials);
    DDX_Control(pDX, IDC_LIST_STATEMENTS, m_statements);
    DDX_Control(pDX, IDC_LIST_DEPARTMENTS, m_departments);
    DDX_DateTimeCtrl(pDX, IDC_BALANCE_FROM, m_from);
    DDX_DateTimeCtrl(pDX, IDC_BALANCE_TO, m_to);
}

// Filling the departments clears the statement and material lists, so the form opens with only one
// level filled.
void CPrnPrixRasxView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    appcore::SetFormTitle(this, "Карточка остатков материала");
    FillDepartmentList();
    ResizeParentToFit(FALSE);
}

CString CPrnPrixRasxView::DepartmentClause() const
{
    return ListClause(m_departments, "prd=%s");
}

CString CPrnPrixRasxView::StatementClause() const
{
    return ListClause(m_statements, "nv=%s");
}

// No period is read here: the list is bounded by PeriodEnd, so a department is listed if it has
// any receipt up to the end of the global period.
void CPrnPrixRasxView::FillDepartmentList()
{
    for (CCellwork* list : {&m_departments, &m_statements, &m_materials})
        ClearList(*list);
    FillList(m_departments,
             FormatText("select distinct prd,spr_stovan_prd.name from stovan_prx0 left join spr_stovan_prd on "
                        "spr_stovan_prd.id=prd where d<=%s order by prd",
                        PeriodEnd()),
             "prd", "name");
}

// An empty department clause leaves the statements and materials cleared.
void CPrnPrixRasxView::FillStatementList()
{
    for (CCellwork* list : {&m_statements, &m_materials})
        ClearList(*list);
    const CString prd = DepartmentClause();
    if (prd.IsEmpty())
        return;
    FillList(m_statements,
             FormatText("select distinct nv,nv.name from stovan_prx0 left join nv on nv.id=nv where d<=%s %s order by nv",
                        PeriodEnd(), prd),
             "nv", "name");
}

// Each row carries id, name, unit (iei) and balance. OnPrintReport and BuildCard read columns 0, 1
// and 2 back by position, so the column order here matters.
void CPrnPrixRasxView::FillMaterialBalanceList()
{
    CWaitCursor wait;
    ClearList(m_materials);
    const CString prd = DepartmentClause(), nv = StatementClause();
    if (prd.IsEmpty() || nv.IsEmpty())
        return;
    // The 1=1 gives the spliced clauses a condition to follow, since everywhere else each clause
    // is placed after a condition. Receipts of 10 and issues of 4 enter the outer sum as 10 and -4
    // and show a balance of 6.
    FillList(m_materials,
             FormatText("select q.id,spr_stovan_mat.name,spr_ei.name as iei,sum(kol) as kol from ( select id,%s as kol "
                        "from stovan_prx1 where 1=1 %s %s group by id union all select stovan_rsx1.id,-%s as kol from "
                        "stovan_rsx1 where 1=1 %s %s group by id ) q left join spr_stovan_mat on spr_stovan_mat.id=q.id "
                        "left join spr_ei on spr_ei.id=ei group by q.id,spr_stovan_mat.name,spr_ei.name order by q.id",
                        SumOfKol(), prd, nv, SumOfKol(), prd, nv),
             {"id", "name", "iei", "kol"});
    m_materials.Invalidate();
}

// Each of the four parts gives card lines of date, name text, received, issued, price and number.
// The parts cover receipts from an organisation, receipts from an employee, issues to an
// organisation and issues to an employee. The sort by date and then number sets the order in which
// BuildCard adds lines to the balance.
CString CPrnPrixRasxView::MovementSql(const CString& id, const CString& from, const CString& to) const
{
    const CString prd = DepartmentClause(), nv = StatementClause();
    // Both joined tables carry prd and nv, so the clauses are rewritten to name the header table.
    const CString prdIn = QualifiedClause(prd, "prd=", "stovan_prx0.prd="),
                  nvIn = QualifiedClause(nv, "nv=", "stovan_prx0.nv=");
    const CString prdOut = QualifiedClause(prd, "prd=", "stovan_rsx0.prd="),
                  nvOut = QualifiedClause(nv, "nv=", "stovan_rsx0.nv=");
    // The document number and the organisation, the number left out when there is none.
    const CString document = SqlConcat({SqlIfNull(SqlConcat({"ndoc", "' '"}), "''"), "spr_org.name"});
    const CString a = FormatText("select stovan_prx0.d,%s as fio,kol as prx,0 as rsx,price,stovan_prx0.npp %s left "
                                 "join spr_org on spr_org.id=org where stovan_prx0.d>=%s and stovan_prx0.d<=%s and "
                                 "stovan_prx1.id=%s %s %s and org is not null",
                                 document, kReceipts, from, to, id, prdIn, nvIn);
    const CString b = FormatText("select stovan_prx0.d,%s as fio,kol as prx,0 as rsx,price,stovan_prx0.npp %s left "
                                 "join tn on tn.tn=stovan_prx0.tn where stovan_prx0.d>=%s and stovan_prx0.d<=%s and "
                                 "stovan_prx1.id=%s %s %s and stovan_prx0.tn is not null",
                                 GL_SqlFio(), kReceipts, from, to, id, prdIn, nvIn);
    // Issue parts carry a price of 0, and ntreb fills the npp column, so all four parts share one
    // column layout.
    const CString c = FormatText("select stovan_rsx0.d,spr_org.name as fio,0 as prx,kol as rsx,0 as price,"
                                 "stovan_rsx0.ntreb as npp %s left join spr_org on spr_org.id=org where "
                                 "stovan_rsx0.d>=%s and stovan_rsx0.d<=%s and stovan_rsx1.id=%s %s %s and org is not "
                                 "null",
                                 kIssues, from, to, id, prdOut, nvOut);
    const CString d = FormatText("select stovan_rsx0.d,%s as fio,0 as prx,kol as rsx,0 as price,stovan_rsx0.ntreb as "
                                 "npp %s left join tn on tn.tn=stovan_rsx0.tn where stovan_rsx0.d>=%s and "
                                 "stovan_rsx0.d<=%s and stovan_rsx1.id=%s %s %s and stovan_rsx0.tn is not null",
                                 GL_SqlFio(), kIssues, from, to, id, prdOut, nvOut);
    // "union all": two identical movements are two movements.
    return "select d,fio,prx,rsx,price,npp from ( " + a + " union all " + b + " union all " + c + " union all " + d +
           " ) q order by d,npp";
}

// Returns one row. Its str is the balance before the start, that is, receipts minus issues on
// lines dated before from. Its okr comes from the material's own row. The line tables are filtered
// alone here, so prd and nv need no table.
CString CPrnPrixRasxView::OpeningSql(const CString& id, const CString& from) const
{
    const CString prd = DepartmentClause(), nv = StatementClause();
    return FormatText("select sum(kol) as str,(select okr from spr_stovan_mat where id=%s) as okr from ( select %s as "
                      "kol from stovan_prx1 where d<%s and id=%s %s %s union all select -%s as kol from stovan_rsx1 "
                      "where d<%s and id=%s %s %s ) q",
                      id, SumOfKol(), from, id, prd, nv, SumOfKol(), from, id, prd, nv);
}

// The row argument is the materials grid row, read for the name (column 1) and the unit (column
// 2); id, from and to arrive already as SQL text.
CString CPrnPrixRasxView::BuildCard(long row, const CString& id, const CString& from, const CString& to) const
{
    // The opening balance and the material's decimals come in one statement.
    CString opening;
    int decimals = 0;
    // A separate RowFields from the one used for the movements, since each holds the lookups for a
    // single statement.
    RowFields head;
    ForEachRow(OpeningSql(id, from), [&](_RecordsetPtr& r) {
        opening = head.Text(r, "str");
        decimals = int(head.Number(r, "okr"));
    });
    // The material's decimals, or more where a figure stored has more: the
    // card prints what is stored, never a quantity rounded.
    const auto n = [decimals](double x) { return FormatNumber(x, "-", QuantityDecimals(x, decimals)); };
    // The balance starts from the opening and moves with every line: opening 10, then a receipt of
    // 4 and an issue of 6, print 14 and then 8.
    double balance = atof(opening), received = 0, issued = 0;
    StockReportPage page(
        FormatText("<table width=100%% cellpadding=0 cellspacing=0><tr><td><b>Отчет о приходе и расходе по:</b> "
                   "%s<br><b>Подразделение:</b> %s<br><b>Ведомость:</b> %s<br><b>Единица измерения:</b> %s<br><b>с</b> "
                   "%s <b>по</b> %s<br><b>Остаток на начало месяца:</b> %s</td></tr><tr><td>",
                   HtmlText(m_materials.GetCellValue(1, row)), HtmlText(JoinCheckedNames(m_departments)),
                   HtmlText(JoinCheckedNames(m_statements)), HtmlText(m_materials.GetCellValue(2, row)),
                   DMGtoStr(m_from), DMGtoStr(m_to), n(atof(opening))),
        "<table width=100% border=1 cellpadding=0 cellspacing=0><tr bgcolor=#CCCCFF><td width=70 align=center "
        "rowspan=2><b>Дата</b></td><td align=center rowspan=2><b>№ документа и организации</b></td><td align=center "
        "width=60 rowspan=2><b>Цена<br>(руб.)</b></td><td align=center colspan=2><b>Приход</b></td><td align=center "
        "colspan=2><b>Расход</b></td><td align=center colspan=2><b>Остаток</b></td><td align=center width=60 "
        "rowspan=2><b>н/п</b></td></tr><tr bgcolor=#CCCCFF><td width=70 align=center><b>Кол-во</b></td><td width=70 "
        "align=center><b>Сумма</b></td><td width=70 align=center><b>Кол-во</b></td><td width=70 "
        "align=center><b>Сумма</b></td><td width=70 align=center><b>Кол-во</b></td><td width=70 "
        "align=center><b>Сумма</b></td></tr>");
    // Each field's name looked up once for the statement, not for every row.
    RowFields fields;
    // The callback updates received, issued and balance by reference, so each line shows the
    // balance after that line, in the order MovementSql sets.
    const BOOL complete = page.AddRows(MovementSql(id, from, to), [&](_RecordsetPtr& r) {
        const CString price = fields.Text(r, "price");
        const double in = fields.Number(r, "prx");
        const double out = fields.Number(r, "rsx");
        received += in;
        issued += out;
        balance += in - out;
        // Dates and figures stay whole on their line: the report window keeps
        // a cell from wrapping only by its style, not by "nowrap".
        return FormatText("<td align=right style=\"white-space:nowrap\">%s&nbsp;</td><td>&nbsp;%s</td><td align=right "
                          "style=\"white-space:nowrap\">%s&nbsp;</td><td align=right style=\"white-space:nowrap\">"
                          "%s&nbsp;</td><td align=right>&nbsp;</td><td align=right style=\"white-space:nowrap\">"
                          "%s&nbsp;</td><td align=right>&nbsp;</td><td align=right style=\"white-space:nowrap\">"
                          "%s&nbsp;</td><td align=right>&nbsp;</td><td align=right>%s&nbsp;</td>",
                          fields.Text(r, "d"), HtmlText(fields.Text(r, "fio")),
                          price.IsEmpty() ? price : ftoa(atof(price)), n(in), n(out), n(balance),
                          fields.Text(r, "npp"));
    });
    // The total line is added only when AddRows returns TRUE, while the footer's closing balance
    // is written either way.
    if (complete)
        page.AddRow(FormatText("<td colspan=3 align=center>Итого</td><td align=right>%s&nbsp;</td><td "
                               "align=right>&nbsp;</td><td align=right>%s&nbsp;</td><td align=right>&nbsp;</td><td "
                               "align=right>%s&nbsp;</td><td align=right>&nbsp;</td><td align=right>&nbsp;</td>",
                               n(received), n(issued), n(balance)));
    page.SetFooter(FormatText("<p>Остаток на конец месяца: %s</p>", n(balance)));
    return page.Html();
}

// Only the first checked material gets a card; any further checked materials are ignored.
void CPrnPrixRasxView::OnPrintReport()
{
    CWaitCursor wait;
    UpdateData(TRUE);
    CString from, to;
    const bool ordered = ReportPeriod(m_from, m_to, from, to);
    const CString prd = DepartmentClause(), nv = StatementClause();
    // A false result from ReportPeriod is reported as a start date that does not precede the end
    // date.
    if (!ordered) {
        AfxMessageBox("Дата начала должна предшествовать дате окончания");
        return;
    }
    if (!EveryListChosen({{prd, "Выберите подразделение"}, {nv, "Выберите № ведомости"}}))
        return;
    long row = 0;
    // Scans for the first checked row; reaching GetNRows means no row is checked.
    while (row < m_materials.GetNRows() && !m_materials.GetBCheck(row))
        ++row;
    // WholeNumber turns the id cell into the text spliced into the card's SQL as the material id;
    // an empty result stops with a message.
    const CString id = row < m_materials.GetNRows() ? WholeNumber(m_materials.GetCellValue(0, row)) : CString();
    if (id.IsEmpty()) {
        AfxMessageBox("Выберите материал");
        return;
    }
    m_page = BuildCard(row, id, from, to);
    // The card is kept in m_page, then the materials are unchecked so the next card starts from a
    // fresh choice.
    CheckAll(m_materials, false);
    ShowStockReport(m_page, "Отчет по работнику", 1, 11);
}

// The department buttons refill the statements and the statement buttons refill the materials; the
// material buttons refill nothing.
void CPrnPrixRasxView::OnSelectAllDepartments()
{
    CheckAll(m_departments, true);
    FillStatementList();
}

void CPrnPrixRasxView::OnClearDepartments()
{
    CheckAll(m_departments, false);
    FillStatementList();
}

void CPrnPrixRasxView::OnSelectAllStatements()
{
    CheckAll(m_statements, true);
    FillMaterialBalanceList();
}

void CPrnPrixRasxView::OnClearStatements()
{
    CheckAll(m_statements, false);
    FillMaterialBalanceList();
}

void CPrnPrixRasxView::OnSelectAllMaterials()
{
    CheckAll(m_materials, true);
}

void CPrnPrixRasxView::OnClearMaterials()
{
    CheckAll(m_materials, false);
}

} // namespace nstovan
