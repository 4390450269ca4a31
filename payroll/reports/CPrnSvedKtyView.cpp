/*
 * Builds the participation-coefficient pages of additional pay, one per ticked department and
 * category pair, through ShowSummaryPages with WriteKtyPage as the writer for each pair.
 * NetJoinedSql supplies each position's net on the sheet's group, joined to its position row and
 * its coefficient row. WriteKtyPage reads the fund and the weighted pay through that query,
 * derives the coefficient, and lists each position with its reduced, additional, deprivation and
 * payable amounts. Deprivation takes the stored percentage off each additional amount.
 */
#include "CPrnSvedKtyView.h"

#include "EmployeeData.h"
#include "PaySummary.h"
#include "PayrollPage.h"
#include "PayrollSql.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace npaymar {

IMPLEMENT_DYNCREATE(CPrnSvedKtyView, CSelectPrdKatView)

CPrnSvedKtyView::CPrnSvedKtyView() : CSelectPrdKatView(IDD_SELECT_PRD_KAT) {}

CPrnSvedKtyView::~CPrnSvedKtyView() = default;

namespace {

// Only the accruals and deductions of group 27 on sheet 3 are shared by the
// coefficient, and the fund is that of the same sheet and group.
const char* const kGroup = "27";
const char* const kSheet = "3";

// Each position's net of the group on the sheet (accruals positive,
// deductions negative) as q (s, tn, npp), joined to its position row and
// coefficient row of the month.
CString NetJoinedSql()
{
    // The working year and month are read at each call, so the text follows the globals as they
    // stand when a page is written.
    const long y = g_lYear, m = g_lMonth;
    // The format takes year, month, group and sheet three times, in this order. The first set is
    // for the accruals branch, the second for the negated deductions branch, and the third for the
    // coefficient join, which ties the coefficient row to the same month, group and sheet.
    return FormatText(
        "(select sum(paymar_nu.s) as s,paymar_nu.tn,paymar_nu.npp from paymar_nu left join spr_tvx on "
        "paymar_nu.kou=spr_tvx.id where paymar_nu.g=%ld and paymar_nu.ms=%ld and spr_tvx.kou=%s and paymar_nu.nv=%s "
        "and spr_tvx.id<=200 group by paymar_nu.tn,paymar_nu.npp union all select -sum(paymar_nu.s) as "
        "s,paymar_nu.tn,paymar_nu.npp from paymar_nu left join spr_tvx on paymar_nu.kou=spr_tvx.id where "
        "paymar_nu.g=%ld and paymar_nu.ms=%ld and spr_tvx.kou=%s and paymar_nu.nv=%s and spr_tvx.id>200 group by "
        "paymar_nu.tn,paymar_nu.npp) q left join paymar_bux on q.tn=paymar_bux.tn and q.npp=paymar_bux.npp left join "
        "paymar_kty on paymar_kty.tn=paymar_bux.tn and paymar_kty.npp=paymar_bux.npp and paymar_kty.g=%ld and "
        "paymar_kty.ms=%ld and paymar_kty.kou=%s and paymar_kty.nv=%s",
        y, m, kGroup, kSheet, y, m, kGroup, kSheet, y, m, kGroup, kSheet);
}

} // namespace

BOOL WriteKtyPage(SummaryWalk& walk, PayrollPage& page, const SummaryKey& department, const SummaryKey& category)
{
    const CString& prd = department.key;
    const CString& kat = category.key;
    bool ok = true;
    // The fund is the paymar_kty1 row of the month for this department (prd) and category (kat) on
    // the sheet and group.
    const CString share = ExecuteMony(FormatText("select s as str from paymar_kty1 where g=%ld and ms=%ld and prd=%s and "
                                                 "kat=%s and nv=%s and kou=%s",
                                                 g_lYear, g_lMonth, prd, kat, kSheet, kGroup),
                                      ok);
    // A zero fund here, or a zero weighted pay below, ends the pair without a page. The second
    // check also keeps the division below from dividing by zero.
    if (!ok || atof(share) == 0)
        return FALSE;
    // Each position's net is multiplied by its own coefficient before the products are summed over
    // the pair's positions.
    const CString weighted = ExecuteString(
        FormatText("select sum(qq.s) as str from (select sum(q.s)*paymar_kty.kty as s from %s where paymar_bux.prd=%s "
                   "and paymar_bux.kat=%s group by paymar_kty.tn,paymar_kty.npp,paymar_kty.kty) qq",
                   NetJoinedSql(), prd, kat),
        ok);
    if (!ok || atof(weighted) == 0)
        return FALSE;
    // Example: a fund of 10000 over a weighted pay of 50000 gives a coefficient of 0.2.
    const double coefficient = atof(share) / atof(weighted);

    SummaryPage parts;
    parts.head = {"Сводная ведомость на дополнительную зарплату за %s %dг.", {11, 9, 3},
                  department.name + ", " + category.name,
                  {"Сумма к распределению: " + share, FormatText("Коэффициент: %f", coefficient)}};
    // Static, so the caption row is built on the first page written and reused by every later
    // page.
    static const CString captions = SummaryConstant(
        "<tr>" + PersonCaptions() + CaptionCell("КТУ", "rowspan=2") +
        CaptionCell("Зар-та<br>тек-го<br>пер-да", "rowspan=2") +
        CaptionCell("Приве-<br>денная<br>з-та", "rowspan=2") + CaptionCell("Дополн.<br>з-та", "rowspan=2") +
        CaptionCell("Лишения", "colspan=2") + CaptionCell("Сумма<br>к выдаче", "rowspan=2") + "</tr><tr>" +
        CaptionCell("%<br>лише-<br>ния") + CaptionCell("Сумма<br>лише-<br>ния") + "</tr>");
    parts.captions = captions;
    // Positions without a coefficient row of the month are dropped. A position stays listed when
    // either its net or its coefficient is non-zero.
    const CString sql = FormatText(
        "select sum(q.s) as s,paymar_kty.tn,paymar_kty.npp,%s as tnnpp,%s as fio,spr_paymar_dol.name as idol,"
        "paymar_kty.kty,paymar_kty.l,spr_paymar_dol.raz from %s left join spr_paymar_dol on "
        "spr_paymar_dol.id=paymar_bux.dol left join tn on tn.tn=paymar_bux.tn where paymar_bux.prd=%s and "
        "paymar_bux.kat=%s and paymar_kty.tn is not null group by paymar_kty.tn,paymar_kty.npp,tn.f,tn.i,tn.o,"
        "spr_paymar_dol.name,paymar_kty.kty,paymar_kty.l,spr_paymar_dol.raz having sum(q.s)<>0 or paymar_kty.kty<>0 "
        "order by paymar_kty.tn,paymar_kty.npp",
        PositionKey("paymar_kty"), GL_SqlFioShort(), NetJoinedSql(), prd, kat);
    double reducedTotal = 0, additionalTotal = 0, deprivationTotal = 0, payTotal = 0;
    RepeatedFigure coefficients(RateBytes), deprivations(AmountBytes);
    const bool complete = ReadSummaryRows(sql, [&](RowFields& fields, _RecordsetPtr& row) {
        const double s = fields.Number(row, "s");
        const double kty = fields.Number(row, "kty");
        const CString l = fields.Text(row, "l");
        // Traced with the coefficient 0.2: a net of 20000 and a kty of 1.5 give a reduced pay of
        // 30000 and an additional pay of 6000. With l = 10 the deprivation is 600, leaving 5400 to
        // pay. Each step is rounded before the next one uses it.
        const RoundedAmount reduced = RoundAmount(s * kty);
        const RoundedAmount additional = RoundAmount(reduced.value * coefficient);
        const double deprivation = Deprivation(l, additional.value);
        const RoundedAmount pay = RoundAmount(additional.value - deprivation);
        // The totals add the rounded values, so they match the sums of the printed cells.
        reducedTotal += reduced.value;
        additionalTotal += additional.value;
        deprivationTotal += deprivation;
        payTotal += pay.value;
        SummaryRow cells(parts.rows);
        cells.Person(fields, row, fields.Text(row, "tnnpp")).Figure(coefficients.Text(kty)).Figure(RoundAmount(s).text);
        cells.Figure(reduced.text).Figure(additional.text).Number(l).Figure(deprivations.Text(deprivation));
        cells.Figure(pay.text);
        cells.End();
    });
    if (!complete)
        parts.unread = "не прочитаны строки ведомости";
    parts.totals = TotalsRow("итого:", 6,
                             NumberCell(Amount(reducedTotal)) + NumberCell(Amount(additionalTotal)) +
                                 "<td>&nbsp;</td>" + NumberCell(Amount(deprivationTotal)) +
                                 NumberCell(Amount(payTotal)));
    return WriteSummaryPage(walk, page, parts);
}

double Deprivation(const CString& l, double additional)
{
    const double percent = atof(l);
    // A zero or unreadable percentage skips the rounding and gives exactly 0.
    return percent != 0 ? Rounded(percent * additional / 100) : 0;
}

void CPrnSvedKtyView::BuildReport(int direct)
{
    // WriteKtyPage runs for each ticked pair, and the form then closes whatever the pages
    // returned.
    ShowSummaryPages(m_gridDepartments, m_gridCategories, "КТУ %s, %s", direct, "SprView", WriteKtyPage);
    OnCancel();
}

} // namespace npaymar
