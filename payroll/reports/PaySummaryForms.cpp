/*
 * Builds the month's pay summary sheets of four kinds (indirect piecework from the rate or from
 * units, time pay, and piecework from units), each a view that shares the selection form and
 * differs only in its table, window title, error source and page writer. BuildReport checks that a
 * department and a sheet are ticked, then ShowSummaryPages calls the view's WritePage once per
 * ticked pair, and WritePage forwards to one of the four writer functions. Each writer fills a
 * SummaryPage with the head, the sheet's static captions, rows made by SummaryRow inside
 * ReadSummaryRows, the totals and a note, then hands it to WriteSummaryPage. Every row's amount is
 * rounded to kopecks before it is added to the total, so the totals row is the sum of the printed
 * amounts.
 */
#include "PaySummaryForms.h"

#include "CheckLists.h"
#include "EmployeeData.h"
#include "PaySummary.h"
#include "PayrollPage.h"
#include "PayrollSql.h"
#include "appcore.h"
#include "ndbcore.h"

namespace npaymar {

// The shared base is only dynamic; each concrete sheet gets IMPLEMENT_DYNCREATE through the macro
// below, so the base itself is never created by class name.
IMPLEMENT_DYNAMIC(CPaySummaryView, CSelectPrdNvView)

CPaySummaryView::CPaySummaryView() : CSelectPrdNvView(312) {}

CPaySummaryView::~CPaySummaryView() = default;

void CPaySummaryView::OnInitialUpdate()
{
    // The sheet's table is stored in the document before the base class's initial update runs, so
    // it is already in place during that update; a view without a document stores nothing.
    if (CderivedDocument* document = GetDocument())
        document->m_strParam = Table();
    CSelectPrdNvView::OnInitialUpdate();
    // The form carries its sheet's name, the window title without the pair.
    CString caption = TitleFormat();
    // Dropping the two name marks leaves the sheet's name alone, e.g. "Повременная з/плата %s, %s"
    // becomes "Повременная з/плата".
    caption.Replace(" %s, %s", "");
    appcore::SetFormTitle(this, caption);
}

void CPaySummaryView::BuildReport(int direct)
{
    // If either list has no ticked row, the report stops here; each list is paired with the prompt
    // shown for it.
    if (!naddviews::EveryListChosen({{naddviews::ListClause(m_gridDepartments, "prd=%s"), "Выберите подразделение"},
                                     {naddviews::ListClause(m_gridSheets, "nv=%s"), "Выберите ведомость"}}))
        return;
    // Departments are the outer list and sheets the inner one; the lambda goes through the virtual
    // WritePage so each derived view writes its own layout, and ErrorSource names the view in the
    // message of an unhandled exception.
    ShowSummaryPages(m_gridDepartments, m_gridSheets, TitleFormat(), direct, ErrorSource(),
                     [this](SummaryWalk& walk, PayrollPage& page, const SummaryKey& department,
                            const SummaryKey& sheet) { return WritePage(walk, page, department, sheet);
                     });
    // The form ends through OnCancel whatever the pages came to, since ShowSummaryPages reports no
    // result.
    OnCancel();
}

// Everything a concrete sheet view adds: its dyncreate support, a WritePage that forwards to a
// writer function, default construction and destruction, and the three strings the base asks for.
#define NPAYMAR_PAY_SUMMARY_VIEW_BODY(name, table, title, source, writer)                                             \
    IMPLEMENT_DYNCREATE(name, CPaySummaryView)                                                                         \
    BOOL name::WritePage(SummaryWalk& walk, PayrollPage& page, const SummaryKey& department,                           \
                         const SummaryKey& sheet)                                                                      \
    {                                                                                                                  \
        return writer(walk, page, department, sheet);                                                                  \
    }                                                                                                                  \
    name::name() = default;                                                                                            \
    name::~name() = default;                                                                                           \
    const char* name::Table() const { return table; }                                                                  \
    const char* name::TitleFormat() const { return title; }                                                            \
    const char* name::ErrorSource() const { return source; }

// Each line gives the table handed to the document, the window title whose two %s marks take the
// department's and the sheet's names, the source named in exception messages, and the page writer.
NPAYMAR_PAY_SUMMARY_VIEW_BODY(CPrnSvedKsStView, "paymar_kossd1", "Косвенно-сдельная от ставки %s, %s", "CKosSdDnView",
                              WriteKsStPage)
NPAYMAR_PAY_SUMMARY_VIEW_BODY(CPrnSvedKsYetView, "paymar_kossdyet", "Косвенно-сдельная от УЕТ %s, %s", "CKosSdDnView",
                              WriteKsYetPage)
NPAYMAR_PAY_SUMMARY_VIEW_BODY(CPrnSvedPovrView, "paymar_trv_dol", "Повременная з/плата %s, %s", "CKosSdDnView",
                              WritePovrPage)
NPAYMAR_PAY_SUMMARY_VIEW_BODY(CPrnSvedSdView, "paymar_sd_yet", "Сдельная от УЕТ %s, %s", "CTrvView", WriteSdPage)

#undef NPAYMAR_PAY_SUMMARY_VIEW_BODY

namespace {

// The pay code each sheet reads.
const char* const kKsStCode = "4";
// The codes enter SQL unquoted and are compared with the kou column of the position rows.
const char* const kKsYetCode = "3";
const char* const kPovrCode = "2";
const char* const kSdCode = "1";

CString Unit(const SummaryKey& department, const SummaryKey& sheet)
{
    // The department's line in the head, e.g. "Столовая" and "Основная" give "Столовая, Основная".
    return department.name + ", " + sheet.name;
}

// The positions whose planned days are missing, named under the table.
CString NoPlannedDays(const CString& positions)
{
    // With no position lacking planned days the note is empty, so nothing is printed under the
    // table.
    if (positions.IsEmpty())
        return CString();
    // The list is already HTML-escaped by AddPosition, so it is joined in as markup.
    return "<font color=red>Нет плановых дней месяца в календаре, сумма не рассчитана: " + positions + "</font>";
}

void AddPosition(CString& positions, const CString& key)
{
    // The separator goes only between keys: the first key gives "A", the second "A, B"; each key
    // is escaped because the note is HTML.
    positions += (positions.IsEmpty() ? "" : ", ") + HtmlText(key);
}

// A rate as its columns print it, three decimals ("1.200", RateBytes), here
// with commas between the thousands.
CString GroupedRateText(double rate)
{
    // Returning a CString makes a RepeatedFigure built on it take the Writer form rather than the
    // bytes form.
    return FormatNumber(rate, ",", 3);
}

// The worked days of the time sheets' captions: "Дней" over "пл." and "фак.".
const char* const kDaysCaption = "<td align=center colspan=2>Дней</td>";

// The worked days of the department's positions paid by `code` with the
// planned days of their calendar's month (fak, pl), the key, short name,
// position and grade, and `rates` of the position on the sheet; only the
// positions whose rates meet `condition`.
CString DaysRowsSql(const char* rates, const char* condition, const SummaryKey& department, const SummaryKey& sheet,
                    const char* code)
{
    // Worked days come from paymar_trv_dol; paymar_bux gives the position's department, pay code,
    // post and calendar, and spr_kl1 gives that calendar's planned days for the same year and
    // month. `rates` is pasted into the select list as it stands, so its column names are the ones
    // the caller reads. Because `condition` tests columns of the left-joined spr_paymar_dol1, a
    // position with no rate row on this sheet gives NULL there and is dropped. The keys go in
    // unquoted, as whole numbers.
    return FormatText(
        "select paymar_trv_dol.dn as fak,spr_kl1.dn as pl,%s as tnnpp,%s as fio,spr_paymar_dol.name as idol,%s,"
        "spr_paymar_dol.raz from paymar_trv_dol left join paymar_bux on paymar_bux.tn=paymar_trv_dol.tn and "
        "paymar_bux.npp=paymar_trv_dol.npp left join spr_paymar_dol on spr_paymar_dol.id=paymar_bux.dol left join tn "
        "on tn.tn=paymar_trv_dol.tn left join spr_kl1 on spr_kl1.id=paymar_bux.kl and spr_kl1.g=paymar_trv_dol.g and "
        "spr_kl1.ms=paymar_trv_dol.ms left join spr_paymar_dol1 on spr_paymar_dol.id=spr_paymar_dol1.id and "
        "spr_paymar_dol1.nv=%s where paymar_trv_dol.g=%ld and paymar_trv_dol.ms=%ld and paymar_bux.prd=%s and "
        "paymar_bux.kou=%s and %s order by %s",
        PositionKey("paymar_trv_dol"), GL_SqlFioShort(), rates, sheet.key, g_lYear, g_lMonth, department.key, code,
        condition, (LPCTSTR)SqlNullsFirst("paymar_bux.kat,paymar_trv_dol.tn,paymar_trv_dol.npp"));
}

} // namespace

BOOL WriteKsStPage(SummaryWalk& walk, PayrollPage& page, const SummaryKey& department, const SummaryKey& sheet)
{
    // The working year and month are read once, so every statement of the page uses the same
    // period.
    const long y = g_lYear, m = g_lMonth;
    const CString& prd = department.key;
    const CString& nv = sheet.key;
    SummaryPage parts;
    bool figuresRead = true;
    // The units to distribute on this sheet; if the read fails, figuresRead turns false and the
    // page is marked unread.
    const double yet = ReadFigure(FormatText("select yet as str from paymar_kossd1 where g=%ld and ms=%ld and prd=%s and "
                                             "nv=%s and kou=%s",
                                             y, m, prd, nv, kKsStCode),
                                  figuresRead);
    // The first failed read names the page's gap; the total's failure below is recorded only when
    // this one succeeded.
    if (!figuresRead)
        parts.unread = "не прочитаны УЕТ к распределению";
    bool totalRead = true;
    // The rate-days of the department over every sheet: the units of each
    // sheet are shared over them all.
    const double total = ReadFigure(FormatText("select sum(paymar_kossd.st*paymar_kossd.dn) as str from paymar_kossd "
                                               "left join paymar_bux on paymar_bux.tn=paymar_kossd.tn and "
                                               "paymar_bux.npp=paymar_kossd.npp where paymar_kossd.g=%ld and "
                                               "paymar_kossd.ms=%ld and paymar_bux.prd=%s and paymar_bux.kou=%s",
                                               y, m, prd, kKsStCode),
                                    totalRead);
    if (!totalRead && parts.unread.IsEmpty())
        parts.unread = "не прочитаны дни в пересчете на ставки";
    // Units per rate-day, e.g. 300 units over 150 rate-days give 2; a zero total gives 0 rather
    // than dividing by zero.
    const double unit = total != 0 ? yet / total : 0;
    // The head spans 9 columns, matching the nine captions; the unit line is printed with %f, so 2
    // shows as "УЕТ: 2.000000".
    parts.head = {"Сводная ведомость на КОСВЕННО СДЕЛЬНУЮ зарплату от ставки за %s %dг.", {9, 7, 3},
                  Unit(department, sheet),
                  {"УЕТ к распределению: " + ftoa(yet), FormatText("УЕТ: %f", unit)}};
    // The warning is given only when the total was read and is zero; an unread total has already
    // marked the page.
    if (total == 0 && totalRead)
        parts.head.lines.push_back("<font color=red>Нет дней в пересчете на ставки: УЕТ не распределены</font>");
    // Built once on the first page and shared by every later page of this sheet: nine captions for
    // the nine cells of a row.
    static const CString captions = SummaryConstant(
        "<tr>" + CaptionCell("Таб<br>№") + CaptionCell("Ф.И.О.") + CaptionCell("Должность") +
        CaptionCell("Кол<br>ст.") + CaptionCell("Дней") + CaptionCell("Дней<br>в<br>пере-<br>счете<br>на ст.") +
        CaptionCell("УЕТ<br>от<br>кол-ва<br>дней") + CaptionCell("Расценка") + CaptionCell("Сумма.") + "</tr>");
    parts.captions = captions;
    // With a header figure unread, the page shows only its head and captions, with no rows and no
    // totals row.
    if (!parts.unread.IsEmpty())
        return WriteSummaryPage(walk, page, parts);

    // Rows are selected by department and pay code; the sheet only chooses which rate row (Rlech,
    // read as ras1) is joined. The order is category, person and position number, then the larger
    // rate first.
    const CString sql = FormatText(
        "select paymar_kossd.st,paymar_kossd.dn,%s as tnnpp,%s as fio,spr_paymar_dol.name as idol,"
        "spr_paymar_dol1.Rlech as ras1 from paymar_kossd left join paymar_bux on paymar_bux.tn=paymar_kossd.tn and "
        "paymar_bux.npp=paymar_kossd.npp left join spr_paymar_dol on spr_paymar_dol.id=paymar_bux.dol left join tn on "
        "tn.tn=paymar_kossd.tn left join spr_paymar_dol1 on spr_paymar_dol.id=spr_paymar_dol1.id and "
        "spr_paymar_dol1.nv=%s where paymar_kossd.g=%ld and paymar_kossd.ms=%ld and paymar_bux.prd=%s and "
        "paymar_bux.kou=%s order by %s",
        PositionKey("paymar_kossd"), GL_SqlFio(), nv, y, m, prd, kKsStCode,
        (LPCTSTR)SqlNullsFirst("paymar_bux.kat,paymar_kossd.tn,paymar_kossd.npp,paymar_kossd.st desc"));
    // The totals add the rounded figures, so they match the column sums as printed.
    double rateDaysTotal = 0, sumTotal = 0;
    // Rates and days repeat from row to row and are written only when they change; units and
    // prices print with three decimals.
    RepeatedFigure rates(ShortestBytes), days(ShortestBytes), units(RateBytes), prices(RateBytes);
    const bool complete = ReadSummaryRows(sql, [&](RowFields& fields, _RecordsetPtr& row) {
        const double st = fields.Number(row, "st");
        const double dn = fields.Number(row, "dn");
        const double ras1 = fields.Number(row, "ras1");
        // E.g. 21 days at rate 0.5 give 10.5 rate-days; at 2 units each that is a share of 21, and
        // at a price of 350 the sum is 7350.00.
        const RoundedAmount rateDays = RoundAmount(dn * st);
        const double share = rateDays.value * unit;
        const RoundedAmount sum = RoundAmount(share * ras1);
        rateDaysTotal += rateDays.value;
        sumTotal += sum.value;
        // If reading a field throws before End, the row's destructor removes the half-written row
        // from the page.
        SummaryRow cells(parts.rows);
        // Nine cells in caption order: key, name, position, rate, days, rate-days, units, price,
        // sum.
        cells.Number(fields.Text(row, "tnnpp")).Name(fields.Text(row, "fio")).Name(fields.Text(row, "idol"));
        cells.Figure(rates.Text(st)).Figure(days.Text(dn)).Figure(rateDays.Shortest()).Figure(units.Text(share));
        cells.Figure(prices.Text(ras1)).Figure(sum.text);
        cells.End();
    });
    // The rows read before the cut stay on the page, which is then marked incomplete and loses its
    // totals row.
    if (!complete)
        parts.unread = "не прочитаны строки ведомости";
    // Five columns up to the days, then the rate-days total, a blank over units and price, and the
    // sum: 5+1+2+1 = 9.
    parts.totals = TotalsRow("Итого:", 5,
                             NumberCell(ftoa(rateDaysTotal)) + "<td colspan=2>&nbsp;</td>" + NumberCell(Amount(sumTotal)));
    return WriteSummaryPage(walk, page, parts);
}

BOOL WriteKsYetPage(SummaryWalk& walk, PayrollPage& page, const SummaryKey& department, const SummaryKey& sheet)
{
    const long y = g_lYear, m = g_lMonth;
    const CString& prd = department.key;
    const CString& nv = sheet.key;
    SummaryPage parts;
    // The three volumes of the first row, in one read; none read as 0.
    double yet[3] = {};
    // Only the first row's volumes are taken; any later row is read but ignored.
    bool first = true;
    // With no row at all the read still succeeds and the three volumes stay 0, so the page is not
    // marked unread.
    const bool figuresRead = ReadSummaryRows(
        FormatText("select yet1,yet2,yet3 from paymar_kossdyet where g=%ld and ms=%ld and prd=%s and nv=%s and kou=%s",
                   y, m, prd, nv, kKsYetCode),
        [&](RowFields& fields, _RecordsetPtr& row) {
            static const char* const columns[] = {"yet1", "yet2", "yet3"};
            for (int kind = 0; first && kind < 3; ++kind)
                yet[kind] = fields.Number(row, columns[kind]);
            first = false;
        });
    if (!figuresRead)
        parts.unread = "не прочитаны УЕТ к распределению";
    // Thirteen columns: four person captions, two for days, three for units, three for prices, and
    // the sum.
    parts.head = {"Сводная ведомость на КОСВЕННО СДЕЛЬНУЮ зарплату от УЕТ за %s %dг.", {13, 11, 3},
                  Unit(department, sheet),
                  {"УЕТ к распределению", "взрослое: " + ftoa(yet[0]), "детское: " + ftoa(yet[1]),
                   "ортопед-кое: " + ftoa(yet[2])}};
    static const CString captions = SummaryConstant(
        "<tr>" + PersonCaptions() + kDaysCaption + CaptionCell("УЕТ", "colspan=3") +
        CaptionCell("Расценка", "colspan=3") + CaptionCell("Сумма<br>к выдаче", "rowspan=2") + "</tr><tr>" +
        CaptionCell("пл.") + CaptionCell("фак.") + CaptionCell("Взрослое") + CaptionCell("Детское") +
        CaptionCell("Ортоп.") + CaptionCell("Взрослая") + CaptionCell("Детская") + CaptionCell("Ортоп.") + "</tr>");
    parts.captions = captions;
    if (!parts.unread.IsEmpty())
        return WriteSummaryPage(walk, page, parts);

    // Three rate columns per position; a position appears only if at least one of its rates is
    // positive.
    const CString sql = DaysRowsSql("spr_paymar_dol1.Rlech,spr_paymar_dol1.Rdet,spr_paymar_dol1.Rort",
                                    "(spr_paymar_dol1.Rlech>0 or spr_paymar_dol1.Rdet>0 or spr_paymar_dol1.Rort>0)",
                                    department, sheet, kKsYetCode);
    double sumTotal = 0;
    CString missing;
    RepeatedFigure planned(ShortestBytes), worked(ShortestBytes), adult(RateBytes), children(RateBytes), ortho(RateBytes);
    const bool complete = ReadSummaryRows(sql, [&](RowFields& fields, _RecordsetPtr& row) {
        const double fak = fields.Number(row, "fak");
        const double pl = fields.Number(row, "pl");
        const double rlech = fields.Number(row, "Rlech");
        const double rdet = fields.Number(row, "Rdet");
        const double rort = fields.Number(row, "Rort");
        const CString key = fields.Text(row, "tnnpp");
        // The shares default to zero; with no planned days they stay zero and the position is
        // named in the note.
        RoundedAmount units[3];
        if (pl != 0)
            for (int kind = 0; kind < 3; ++kind)
                units[kind] = RoundAmount(fak * yet[kind] / pl);
        else
            AddPosition(missing, key);
        // The sum is built from the rounded shares, e.g. 100 adult units at 3.5 give 350.00.
        const RoundedAmount sum =
            RoundAmount((units[1].value * rdet + units[0].value * rlech) + units[2].value * rort);
        sumTotal += sum.value;
        SummaryRow cells(parts.rows);
        cells.Person(fields, row, key).Figure(planned.Text(pl)).Figure(worked.Text(fak));
        // A position without planned days shares nothing: "0" for each kind.
        for (const RoundedAmount& share : units)
            cells.Figure(pl != 0 ? share.Shortest() : std::string_view("0"));
        cells.Figure(adult.Text(rlech)).Figure(children.Text(rdet)).Figure(ortho.Text(rort));
        cells.Figure(sum.text);
        cells.End();
    });
    if (!complete)
        parts.unread = "не прочитаны строки ведомости";
    // Twelve columns come before the sum's cell.
    parts.totals = TotalsRow("Итого:", 12, NumberCell(Amount(sumTotal)));
    // Positions without planned days are listed even if the rows were cut short.
    parts.note = NoPlannedDays(missing);
    return WriteSummaryPage(walk, page, parts);
}

BOOL WritePovrPage(SummaryWalk& walk, PayrollPage& page, const SummaryKey& department, const SummaryKey& sheet)
{
    SummaryPage parts;
    // This sheet has no header figures, so only an unread row walk can mark the page incomplete.
    parts.head = {"Сводная ведомость на ПОВРЕМЕННУЮ зарплату за %s %dг.", {8, 6, 3}, Unit(department, sheet), {}};
    // Eight columns: four person captions, two for days, the salary and the sum.
    static const CString captions = SummaryConstant(
        "<tr>" + PersonCaptions() + kDaysCaption + CaptionCell("Оклад", "rowspan=2") +
        CaptionCell("Сумма<br>к выдаче", "rowspan=2") + "</tr><tr>" + CaptionCell("пл.") + CaptionCell("фак.") +
        "</tr>");
    parts.captions = captions;
    // Only positions with a positive salary on this sheet are listed.
    const CString sql = DaysRowsSql("spr_paymar_dol1.okl", "spr_paymar_dol1.okl>0", department, sheet, kPovrCode);
    double sumTotal = 0;
    CString missing;
    RepeatedFigure planned(ShortestBytes), worked(ShortestBytes), salaries(AmountBytes);
    const bool complete = ReadSummaryRows(sql, [&](RowFields& fields, _RecordsetPtr& row) {
        const double fak = fields.Number(row, "fak");
        const double pl = fields.Number(row, "pl");
        const double okl = fields.Number(row, "okl");
        const CString key = fields.Text(row, "tnnpp");
        if (pl == 0)
            AddPosition(missing, key);
        // E.g. a salary of 30000 for 20 of 22 days gives 27272.727… and prints as 27272.73; with
        // no planned days the sum is 0.
        const RoundedAmount sum = RoundAmount(pl != 0 ? okl * fak / pl : 0);
        sumTotal += sum.value;
        SummaryRow cells(parts.rows);
        cells.Person(fields, row, key).Figure(planned.Text(pl)).Figure(worked.Text(fak)).Figure(salaries.Text(okl));
        cells.Figure(sum.text);
        cells.End();
    });
    if (!complete)
        parts.unread = "не прочитаны строки ведомости";
    // Seven columns come before the sum's cell.
    parts.totals = TotalsRow("Итого:", 7, NumberCell(Amount(sumTotal)));
    parts.note = NoPlannedDays(missing);
    return WriteSummaryPage(walk, page, parts);
}

BOOL WriteSdPage(SummaryWalk& walk, PayrollPage& page, const SummaryKey& department, const SummaryKey& sheet)
{
    SummaryPage parts;
    // Eleven columns: four person captions, three for units, three for rates, and the sum.
    parts.head = {"Сводная ведомость на сдельную зарплату от УЕТ за %s %dг.", {11, 9, 3}, Unit(department, sheet), {}};
    static const CString captions = SummaryConstant(
        "<tr>" + PersonCaptions() + CaptionCell("УЕТ", "colspan=3") + CaptionCell("Расценка", "colspan=3") +
        CaptionCell("Сумма<br>к выдаче", "rowspan=2") + "</tr><tr>" + CaptionCell("Взрослое") +
        CaptionCell("Детское") + CaptionCell("Ортоп.") + CaptionCell("Взрослая") + CaptionCell("Детская") +
        CaptionCell("Ортоп.") + "</tr>");
    parts.captions = captions;
    // The month, code and sheet stand in the join: a unit row that finds no
    // position row of its own has no category and is left out.
    const CString sql = FormatText(
        "select paymar_bux.kat,%s as tnnpp,%s as fio,spr_paymar_dol.name as idol,paymar_sd_yet.yet1,"
        "paymar_sd_yet.yet2,spr_paymar_dol.raz,spr_paymar_dol1.Rlech,spr_paymar_dol1.Rdet,spr_paymar_dol1.Rort from "
        "paymar_sd_yet left join paymar_bux on paymar_sd_yet.tn=paymar_bux.tn and paymar_sd_yet.npp=paymar_bux.npp and "
        "paymar_sd_yet.g=%ld and paymar_sd_yet.ms=%ld and paymar_sd_yet.kou=%s and paymar_sd_yet.nv=%s left join "
        "spr_paymar_dol on spr_paymar_dol.id=paymar_bux.dol left join tn on tn.tn=paymar_sd_yet.tn left join "
        "spr_paymar_dol1 on spr_paymar_dol.id=spr_paymar_dol1.id and spr_paymar_dol1.nv=%s where paymar_bux.kat is "
        "not null and paymar_bux.prd=%s and (paymar_sd_yet.yet1<>0 or paymar_sd_yet.yet2<>0) order by "
        "paymar_bux.kat,paymar_sd_yet.tn,paymar_sd_yet.npp",
        PositionKey("paymar_sd_yet"), GL_SqlFioShort(), g_lYear, g_lMonth, kSdCode, sheet.key, sheet.key,
        department.key);
    // Department 3 does orthopaedic work: its first units are paid as such.
    const bool orthopaedic = department.key == "3";
    double sumTotal = 0;
    // Units print in their shortest form; rates print with three decimals and commas between the
    // thousands.
    RepeatedFigure adultUnits(ShortestBytes), childUnits(ShortestBytes), orthoUnits(ShortestBytes), adultRates(GroupedRateText),
        childRates(GroupedRateText), orthoRates(GroupedRateText);
    const bool complete = ReadSummaryRows(sql, [&](RowFields& fields, _RecordsetPtr& row) {
        const double yet1 = fields.Number(row, "yet1");
        const double yet2 = fields.Number(row, "yet2");
        const double rlech = fields.Number(row, "Rlech");
        const double rdet = fields.Number(row, "Rdet");
        const double rort = fields.Number(row, "Rort");
        // In department "3", yet1 is shown and paid as orthopaedic units and yet2 is set to 0;
        // elsewhere yet1 is adult and yet2 children's units, and there are no orthopaedic units.
        const double adult = orthopaedic ? 0 : yet1;
        const double children = orthopaedic ? 0 : yet2;
        const double ortho = orthopaedic ? yet1 : 0;
        // E.g. 40 adult units at a rate of 3.5 give 140.00.
        const RoundedAmount sum = RoundAmount((rdet * children + rlech * adult) + rort * ortho);
        sumTotal += sum.value;
        SummaryRow cells(parts.rows);
        cells.Person(fields, row, fields.Text(row, "tnnpp"));
        cells.Figure(adultUnits.Text(adult)).Figure(childUnits.Text(children)).Figure(orthoUnits.Text(ortho));
        cells.Figure(adultRates.Text(rlech)).Figure(childRates.Text(rdet)).Figure(orthoRates.Text(rort));
        cells.Figure(sum.text);
        cells.End();
    });
    if (!complete)
        parts.unread = "не прочитаны строки ведомости";
    // Ten columns come before the sum's cell.
    parts.totals = TotalsRow("Итого:", 10, NumberCell(Amount(sumTotal)));
    return WriteSummaryPage(walk, page, parts);
}

} // namespace npaymar
