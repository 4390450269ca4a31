/*
 * Builds the cabinet report. For the ticked departments, statements and material groups over the
 * period of the two date pickers, it gives each material's balance at the start, its receipts, its
 * issues and its balance at the end. A date change refills the department list, and the department
 * and statement lists refill the lists below them through their events and buttons. BuildReport
 * asks Cabinets for the issue columns, which depend on the ticked department and statement. It
 * reads each column's issues into a map per material, then adds a row per material from one union
 * query. The head, the rows and the two blank rows keep the same number of cells.
 */
#include "CPrnOkView.h"

#include "CheckList.h"
#include "StockReportPage.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <algorithm>
#include <map>

namespace nstovan {

namespace {

// The cabinets are the codes stored on the requisitions, compared as the texts they are.
const std::vector<CabinetColumn> kThreeCabinets = {
    {"Леч. хир.", " and (kab<>'41' and kab<>'49' and kab<>'43')"},
    {"41, 49", " and (kab='41' or kab='49')"},
    {"43", " and kab='43'"},
};
// With two columns, '20' takes every cabinet but 11 and '11' takes 11. As in the three-column
// layout, each condition starts with " and " so it can be appended after the other clauses.
const std::vector<CabinetColumn> kTwoCabinets = {
    {"20", " and kab<>'11'"},
    {"11", " and kab='11'"},
};

// The from clause of the receipts: lines are joined to their headers on day, department, statement
// and н/п, then to the material and its group, so a gr clause and the header's date and org can be
// tested.
const char* const kReceipts =
    "from stovan_prx1 left join stovan_prx0 on stovan_prx0.d=stovan_prx1.d and stovan_prx0.prd=stovan_prx1.prd and "
    "stovan_prx0.nv=stovan_prx1.nv and stovan_prx0.npp=stovan_prx1.npp left join spr_stovan_mat on "
    "spr_stovan_mat.id=stovan_prx1.id left join grup on grup.id=spr_stovan_mat.gr";
// The same for issues, whose headers are matched on ntreb instead of npp.
const char* const kIssues =
    "from stovan_rsx1 left join stovan_rsx0 on stovan_rsx0.d=stovan_rsx1.d and stovan_rsx0.prd=stovan_rsx1.prd and "
    "stovan_rsx0.nv=stovan_rsx1.nv and stovan_rsx0.ntreb=stovan_rsx1.ntreb left join spr_stovan_mat on "
    "spr_stovan_mat.id=stovan_rsx1.id left join grup on grup.id=spr_stovan_mat.gr";

CString Quantity(double value)
{
    return rtz(FormatNumber(value, "-", 5));
}

// Appends a figure's cell to the row's cells. The report has a row for each
// material and a dozen cells in it: the cell's markup is made text once, and
// each cell goes on the end of the row, with no texts made in between.
void AppendCell(CString& cells, const CString& text)
{
    static const CString open("<td align=right style=\"white-space:nowrap\">"), close("&nbsp;</td>");
    cells += open;
    cells += text;
    cells += close;
}

// The pairs take the width their figures need, so the name keeps a readable
// column even with three cabinets (fixed widths of 70 overflowed the page);
// figures and the pair's heads stay whole on their line.
const char* const kPair =
    "<td style=\"white-space:nowrap\"><b>кол-во</b></td><td style=\"white-space:nowrap\"><b>сумма</b></td>";

// The head of the data table for the layout's issue columns.
CString Head(const std::vector<CabinetColumn>& cabinets)
{
    // Without cabinets the head has two rows, the captions and then the кол-во/сумма pairs. With
    // cabinets, a third row between them carries the cabinet captions under Расход.
    const int rows = cabinets.empty() ? 2 : 3;
    CString head = FormatText("<table width=100%% border=1 cellpadding=0 cellspacing=0><tr bgcolor=#CCCCFF><td "
                              "rowspan=%d width=60 align=center><b>н/п</b></td><td rowspan=%d "
                              "align=center width=200><b>Наименование</b></td><td rowspan=%d align=center "
                              "width=70><b>Ед.<br>изм.</b></td>",
                              rows, rows, rows);
    if (cabinets.empty()) {
        head += "<td colspan=2 align=center><b>Остаток<br>на нач<br>мес.</b></td><td colspan=2 "
                "align=center><b>Приход</b></td><td colspan=2 align=center><b>Расход</b></td><td colspan=2 "
                "align=center><b>Остаток<br>на<br>конец<br>мес.</b></td></tr>";
    } else {
        // Расход spans two cells per cabinet, so three cabinets give colspan 6.
        head += FormatText("<td colspan=2 rowspan=2 align=center><b>Остаток<br>на нач<br>мес.</b></td><td colspan=2 "
                           "rowspan=2 align=center><b>Приход</b></td><td colspan=%d align=center><b>Расход</b></td><td "
                           "colspan=2 rowspan=2 align=center><b>Остаток<br>на<br>конец<br>мес.</b></td></tr><tr "
                           "bgcolor=#CCCCFF>",
                           int(cabinets.size()) * 2);
        for (const CabinetColumn& cabinet : cabinets)
            head += FormatText("<td colspan=2 align=center><b>%s</b></td>", cabinet.caption);
        head += "</tr>";
    }
    head += "<tr bgcolor=#CCCCFF>";
    // One кол-во/сумма pair each for the opening balance, receipts and closing balance, plus one
    // per cabinet, or a single pair for Расход. Three cabinets give 6 pairs (12 cells); none gives
    // 4.
    for (size_t pair = 0; pair < 3 + std::max<size_t>(cabinets.size(), 1); ++pair)
        head += kPair;
    return head + "</tr>";
}

} // namespace

IMPLEMENT_DYNCREATE(CPrnOkView, CderivedFormview)

BEGIN_MESSAGE_MAP(CPrnOkView, CderivedFormview)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_BALANCE_FROM, OnPeriodChanged)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_BALANCE_TO, OnPeriodChanged)
    ON_BN_CLICKED(IDC_ALL_DEPARTMENTS, OnSelectAllDepartments)
    ON_BN_CLICKED(IDC_NONE_DEPARTMENTS, OnClearDepartments)
    ON_BN_CLICKED(IDC_ALL_STATEMENTS, OnSelectAllStatements)
    ON_BN_CLICKED(IDC_NONE_STATEMENTS, OnClearStatements)
    ON_BN_CLICKED(IDC_ALL_GROUPS, OnSelectAllGroups)
    ON_BN_CLICKED(IDC_NONE_GROUPS, OnClearGroups)
    ON_BN_CLICKED(ID_PRINT_REPORT, OnPrintReport)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CPrnOkView, CderivedFormview)
    ON_EVENT(CPrnOkView, IDC_LIST_DEPARTMENTS, 17, FillStatementList, VTS_NONE)
    ON_EVENT(CPrnOkView, IDC_LIST_STATEMENTS, 17, FillGroupList, VTS_NONE)
END_EVENTSINK_MAP()

CPrnOkView::CPrnOkView()
    : CderivedFormview(IDD_PRN_OK),
      m_from(qwDMG(GetOtpD1(g_lYear, g_lMonth), 1)),
      m_to(qwDMG(GetOtpD2(g_lYear, g_lMonth), 1))
{
}

CPrnOkView::~CPrnOkView() = default;

void CPrnOkView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST_DEPARTMENTS, m_departments);
    DDX_Control(pDX, IDC_LIST_STATEMENTS, m_statements);
    DDX_Control(pDX, IDC_LIST_GROUPS, m_groups);
    DDX_DateTimeCtrl(pDX, IDC_BALANCE_FROM, m_from);
    DDX_DateTimeCtrl(pDX, IDC_BALANCE_TO, m_to);
}

void CPrnOkView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    appcore::SetFormTitle(this, "Отчет по кабинетам");
    FillDepartmentList();
    ResizeParentToFit(FALSE);
}

bool CPrnOkView::Period(CString& from, CString& to)
{
    // UpdateData(TRUE) first copies the pickers into m_from and m_to, so the period is the one on
    // screen.
    UpdateData(TRUE);
    return ReportPeriod(m_from, m_to, from, to);
}

CString CPrnOkView::DepartmentClause() const
{
    return ListClause(m_departments, "prd=%s");
}

CString CPrnOkView::StatementClause() const
{
    return ListClause(m_statements, "nv=%s");
}

CString CPrnOkView::GroupClause() const
{
    return ListClause(m_groups, "gr=%s");
}

std::vector<CabinetColumn> CPrnOkView::Cabinets() const
{
    const CString prd = DepartmentClause();
    // The clause text is compared whole: department 3 ticked alone gives the two-cabinet layout,
    // and department 1 alone can give three. Any other choice gives a clause equal to neither text
    // and no cabinet columns.
    if (prd == "and (prd=3)")
        return kTwoCabinets;
    if (prd != "and (prd=1)")
        return {};
    // Statement 3 itself among the ticks (not a statement whose code merely contains a 3).
    for (long r = 0; r < m_statements.GetNRows(); ++r)
        if (m_statements.GetBCheck(r) && m_statements.GetCellValue(0, r).Trim() == "3")
            return kThreeCabinets;
    return {};
}

void CPrnOkView::FillDepartmentList()
{
    CWaitCursor wait;
    for (CCellwork* list : {&m_departments, &m_statements, &m_groups})
        ClearList(*list);
    CString from, to;
    // When Period answers false, the three lists stay empty.
    if (!Period(from, to))
        return;
    // Departments with a receipt or an issue up to the period's end whose header has no
    // organisation. Only the end date is used, as an opening balance draws on any earlier day.
    FillList(m_departments,
             FormatText("select distinct prd,spr_stovan_prd.name from ( select distinct prd from stovan_prx0 where "
                        "d<=%s and org is null union select distinct prd from stovan_rsx0 where d<=%s and org is null) q "
                        "left join spr_stovan_prd on spr_stovan_prd.id=prd order by prd",
                        to, to),
             "prd", "name");
}

void CPrnOkView::FillStatementList()
{
    for (CCellwork* list : {&m_statements, &m_groups})
        ClearList(*list);
    CString from, to;
    // Only the period's end bounds the statements below.
    Period(from, to);
    const CString prd = DepartmentClause();
    if (prd.IsEmpty())
        return;
    // Statements are taken from receipts that have an organisation, up to the period's end.
    FillList(m_statements,
             FormatText("select distinct nv,nv.name from stovan_prx0 left join nv on nv.id=nv where d<=%s %s and org is "
                        "not null order by nv",
                        to, prd),
             "nv", "name");
}

void CPrnOkView::FillGroupList()
{
    CString from, to;
    Period(from, to);
    // Only the group list is cleared, as no list lies below it.
    ClearList(m_groups);
    const CString prd = DepartmentClause(), nv = StatementClause();
    if (prd.IsEmpty() || nv.IsEmpty())
        return;
    FillList(m_groups,
             FormatText("select distinct spr_stovan_mat.gr,grup.name %s where stovan_prx0.d<=%s %s %s and org is not "
                        "null order by spr_stovan_mat.gr",
                        kReceipts, to, QualifiedClause(prd, "prd=", "stovan_prx0.prd="),
                        QualifiedClause(nv, "nv=", "stovan_prx0.nv=")),
             "gr", "name");
}

CString CPrnOkView::CabinetSql(const CabinetColumn& cabinet, const CString& from, const CString& to) const
{
    const CString prd = DepartmentClause(), nv = StatementClause(), gr = GroupClause();
    // The cabinet's condition goes right after the group clause and brings its own leading space.
    return FormatText("select stovan_rsx1.id,sum(kol) as kol %s where stovan_rsx0.d>=%s and stovan_rsx0.d<=%s %s %s %s%s "
                      "group by stovan_rsx1.id",
                      kIssues, from, to, QualifiedClause(prd, "prd=", "stovan_rsx0.prd="),
                      QualifiedClause(nv, "nv=", "stovan_rsx0.nv="), gr, cabinet.condition);
}

CString CPrnOkView::ReportSql(const CString& from, const CString& to) const
{
    const CString prd = DepartmentClause(), nv = StatementClause(), gr = GroupClause();
    const CString prdIn = QualifiedClause(prd, "prd=", "stovan_prx0.prd="),
                  nvIn = QualifiedClause(nv, "nv=", "stovan_prx0.nv=");
    const CString prdOut = QualifiedClause(prd, "prd=", "stovan_rsx0.prd="),
                  nvOut = QualifiedClause(nv, "nv=", "stovan_rsx0.nv=");
    // Four halves per material: receipts before `from` minus issues before it make the opening
    // balance ost1, and receipts and issues within the period make prx and rsx; union all keeps
    // every half for the outer sums. Example: 10 received and 4 issued before the period, then 5
    // received and 3 issued in it, give ost1 6, prx 5 and rsx 3.
    return FormatText(
        "select q.id,spr_stovan_mat.name,spr_ei.name as iei,sum(ost1) as ost1,sum(prx) as prx,sum(rsx) as rsx from ( "
        "select stovan_prx1.id,sum(kol) as ost1,0 as prx,0 as rsx %s where stovan_prx0.d<%s %s %s %s group by "
        "stovan_prx1.id union all select stovan_rsx1.id,-sum(kol) as ost1,0 as prx,0 as rsx %s where "
        "stovan_rsx0.d<%s %s %s %s group by stovan_rsx1.id union all select stovan_prx1.id,0 as ost1,sum(kol) as "
        "prx,0 as rsx %s where stovan_prx0.d>=%s and stovan_prx0.d<=%s %s %s %s group by stovan_prx1.id union all "
        "select stovan_rsx1.id,0 as ost1,0 as prx,sum(kol) as rsx %s where stovan_rsx0.d>=%s and stovan_rsx0.d<=%s "
        "%s %s %s group by stovan_rsx1.id ) q left join spr_stovan_mat on spr_stovan_mat.id=q.id left join spr_ei on "
        "spr_ei.id=ei group by q.id,spr_stovan_mat.name,spr_ei.name order by q.id",
        kReceipts, from, prdIn, nvIn, gr, kIssues, from, prdOut, nvOut, gr, kReceipts, from, to, prdIn, nvIn, gr,
        kIssues, from, to, prdOut, nvOut, gr);
}

CString CPrnOkView::BuildReport(const CString& from, const CString& to) const
{
    // Computed once, so the head, the issue maps and the rows agree on the columns.
    const std::vector<CabinetColumn> cabinets = Cabinets();
    StockReportPage page(
        FormatText("<table width=740 cellpadding=0 cellspacing=0><tr><td align=right>Руководитель учреждения "
                   "___________ %s</td></tr><tr><td>&nbsp;</td></tr><tr><td align=right>Дата  "
                   "________________________________________</td></tr><tr><td><b>Отчет о движении материальных "
                   "ценностей</b><br><b>Подразделение:</b> %s<br><b>Ведомость:</b> %s<br><b>Тип материалов:</b> "
                   "%s<br><b>с</b> %s <b>по</b> %s</td></tr><tr><td>",
                   HtmlText(GetConstant("ORG_RUK", 1)), HtmlText(JoinCheckedNames(m_departments)),
                   HtmlText(JoinCheckedNames(m_statements)), HtmlText(JoinCheckedNames(m_groups)), DMGtoStr(m_from),
                   DMGtoStr(m_to)),
        Head(cabinets));
    // Each cabinet column's issues per material, one grouped query per column.
    std::vector<std::map<long, double>> issued(cabinets.size());
    // A failed read ends the loop; the columns not read keep empty maps and show 0 for every
    // material.
    for (size_t c = 0; c < cabinets.size(); ++c) {
        const BOOL read = page.Read([&] {
            return ForEachRow(CabinetSql(cabinets[c], from, to), [&issued, c](_RecordsetPtr& row) {
                       // Keyed by the material code from the first column, holding the summed
                       // quantity from the second.
                       issued[c][atol(SafeArayToString(row->GetCollect(0L)))] =
                           atof(SafeArayToString(row->GetCollect(1L)));
                   }) >= 0;
        });
        if (!read)
            break;
    }
    const CString sql = ReportSql(from, to);
    // The sum cells hold this zero text; no amounts are computed.
    const CString zero = ftoa(0);
    // Each field's name looked up once for the statement, not for every row.
    RowFields fields;
    static const CString idOpen("<td align=right>"), nameOpen("&nbsp;</td><td>&nbsp;"), nameClose("</td>");
    page.AddRows(sql, [&](_RecordsetPtr& row) -> CString {
        const double opening = fields.Number(row, "ost1");
        const double in = fields.Number(row, "prx");
        const double out = fields.Number(row, "rsx");
        // With the example above, 6 − 3 + 5 gives 8. `out` is the total of issues even when the
        // columns split them by cabinet.
        const double closing = opening - out + in;
        // A material with no balance and no movement returns an empty text instead of cells.
        if (opening == 0 && in == 0 && out == 0 && closing == 0)
            return CString();
        const long id = atol(fields.Text(row, "id"));
        // The row opens with the code, name and unit, then a pair for each head column in head
        // order.
        CString cells = idOpen;
        cells += CString(QString::number(id));
        cells += nameOpen;
        cells += HtmlText(fields.Text(row, "name"));
        cells += nameClose;
        AppendCell(cells, HtmlText(fields.Text(row, "iei")));
        AppendCell(cells, Quantity(opening));
        AppendCell(cells, zero);
        AppendCell(cells, Quantity(in));
        AppendCell(cells, Quantity(0));
        // Without cabinets, the total issues fill the single Расход pair; with cabinets, only the
        // per-cabinet pairs are written.
        if (cabinets.empty()) {
            AppendCell(cells, Quantity(out));
            AppendCell(cells, zero);
        }
        for (const std::map<long, double>& column : issued) {
            const auto found = column.find(id);
            // A material not issued in a cabinet shows 0 in that column.
            AppendCell(cells, Quantity(found == column.end() ? 0 : found->second));
            AppendCell(cells, zero);
        }
        AppendCell(cells, Quantity(closing));
        AppendCell(cells, zero);
        return cells;
    });
    // Two rows of blank cells to be filled in by hand on the printout.
    for (const char* name : {"Медикаменты", "Тариф"}) {
        CString cells = FormatText("<td>&nbsp;</td><td>%s</td>", name);
        // With the two cells before them, the blanks match the head's 3 + 2 × (3 + columns) cells:
        // 15 with three cabinets, 11 with none.
        for (size_t cell = 0; cell < 5 + 2 * std::max<size_t>(cabinets.size(), 1) + 2; ++cell)
            cells += "<td>&nbsp;</td>";
        page.AddRow(cells);
    }
    page.SetFooter("<p>Количество приходных документов "
                   "_______________________________________________________________</p><p>Количество расходных "
                   "документов _______________________________________________________________</p><p>Подпись "
                   "материально-ответственного лица _______________________________________________________</p>");
    return page.Html();
}

void CPrnOkView::OnPrintReport()
{
    CWaitCursor wait;
    CString from, to;
    // Reads the pickers into m_from and m_to, which the page's heading also prints.
    Period(from, to);
    const CString prd = DepartmentClause(), nv = StatementClause(), gr = GroupClause();
    // Department, statement and group each need a tick before any query runs.
    if (!EveryListChosen({{prd, "Выберите подразделение"}, {nv, "Выберите № ведомости"}, {gr, "Выберите группу"}}))
        return;
    m_page = BuildReport(from, to);
    ShowStockReport(m_page, "Отчет по кабинетам", 0, 10);
}

void CPrnOkView::OnPeriodChanged(NMHDR*, LRESULT* pResult)
{
    // Every list depends on the period's end, so a date change rebuilds them starting from the
    // departments.
    FillDepartmentList();
    *pResult = 0;
}

void CPrnOkView::OnSelectAllDepartments()
{
    CheckAll(m_departments, true);
    // Refills the statements for the new ticks; filling them also clears the groups.
    FillStatementList();
}

void CPrnOkView::OnClearDepartments()
{
    CheckAll(m_departments, false);
    FillStatementList();
}

void CPrnOkView::OnSelectAllStatements()
{
    CheckAll(m_statements, true);
    // The groups are refilled for the statements now ticked.
    FillGroupList();
}

void CPrnOkView::OnClearStatements()
{
    CheckAll(m_statements, false);
    FillGroupList();
}

void CPrnOkView::OnSelectAllGroups()
{
    // Groups have no list below, so nothing is refilled.
    CheckAll(m_groups, true);
}

void CPrnOkView::OnClearGroups()
{
    CheckAll(m_groups, false);
}

} // namespace nstovan
