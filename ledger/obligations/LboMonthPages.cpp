/*
 * Builds the two monthly limit reports for a year: planned limits and their execution. Planned
 * limits add assignment documents from ledmark_budg_assig to month-by-month credits of 501.03
 * postings. Execution sets those credits ("принято") against the debits ("исполнено").
 * ConditionsOf turns the filter into SQL fragments and the title's division line, which the query
 * builders share. Each page function runs its queries inside ReadReportRows, sums amounts per code
 * into a map, orders the codes with CodesInBookOrder, and prints rows in alternating colours
 * followed by a total. A failed read marks the page incomplete and appends IncompleteNotice.
 * CheckLboMonthFilter is the check whose message refuses a bad КБК list or division.
 */
#include "LboMonthPages.h"

#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "ReportRows.h"
#include "ValueDate.h"

#include <array>
#include <map>

namespace nledmark {

namespace {

// The conditions of a run, each " and ..." or "".
struct Conditions {
    // Both КБК fragments come from the same list, one applied to debit columns and one to credit
    // columns.
    CString kbkDebit, kbkCredit;
    // These apply to the assignment table's ifin and prd columns.
    CString assigSource, assigDivision;
    // These and the division pair below apply to the posting table's text columns deb0/kred0 and
    // deb_sb2/kred_sb2.
    CString debitSource, creditSource;
    CString debitDivision, creditDivision;
    // The title's division line, empty when no division is chosen.
    CString divisionLine;
};

// A source of 0 adds no source condition, and a blank division adds no division condition. The
// division is parsed with atol, relying on CheckLboMonthFilter having rejected text that is not a
// whole number.
Conditions ConditionsOf(const LboMonthFilter& filter)
{
    Conditions c;
    KbkListCondition(filter.kbkList, "deb", c.kbkDebit);
    KbkListCondition(filter.kbkList, "kred", c.kbkCredit);
    if (filter.source != 0) {
        c.assigSource = FormatText(" and ifin=%d", filter.source);
        c.debitSource = TextColumnEquals("deb0", filter.source);
        c.creditSource = TextColumnEquals("kred0", filter.source);
    }
    const CString division = CString(filter.division).Trim();
    if (!division.IsEmpty()) {
        const long id = atol(division);
        c.assigDivision = FormatText(" and prd=%d", id);
        c.debitDivision = TextColumnEquals("deb_sb2", id);
        c.creditDivision = TextColumnEquals("kred_sb2", id);
        c.divisionLine = "<br><b>Подразделение</b>: " + GetFromSPR("spr_prd", FormatText("%d", id), nullptr);
    }
    return c;
}

// A branch of -2 means all branches. For example, 3 gives " and (3=-2 or fil_id=3)", which keeps
// only fil_id=3.
CString BranchCondition(int branch)
{
    return FormatText(" and (%d=-2 or fil_id=%d)", branch, branch);
}

// The outer frame table opened here is left open. The report's header and rows go into it, and a
// later part or the executor's footer closes it.
CString TitleBlock(const char* title, const LboMonthFilter& filter, const Conditions& c)
{
    CString page = FormatText("<table cellpadding=0 cellspacing=0 border=0 width=100%%><tr><td><b>%s</b></td></tr>"
                              "<tr><td><table width=100%%>",
                              title);
    // The title's cells span no columns of the page table: the report table
    // below stands in the outer table's one column and takes its whole width.
    page += FormatText("<tr><td><b>Учреждение (централизованная бухгалтерия)</b>: %s<br>"
                       "<b>Источник финансирования</b>: %s%s<br></td>"
                       "<td align=right valign=top>&nbsp;</td></tr></table></td></tr>",
                       (LPCTSTR)GetFilName(filter.branch), (LPCTSTR)GL_GetCol0_Name(FormatText("%d", filter.source)),
                       (LPCTSTR)c.divisionLine);
    return page;
}

// Any colour other than #eeeeee yields #eeeeee. Starting from "#dddddd", the first row is
// therefore #eeeeee.
const char* NextColour(const CString& colour)
{
    return colour == "#eeeeee" ? "#dddddd" : "#eeeeee";
}

// ---------------------------------------------------------------------------
// Planned limits: 42 running sums per code (1-based), four quarter blocks of
// ten: assignments, three months, the quarter's limit slot (unused).

using PlanSums = std::array<double, 43>;

// Each quarter takes ten sums from index 3. For example, month 5 falls in quarter II, so its base
// is 3+10 = 13.
int QuarterBase(int month)
{
    return 3 + 10 * ((month - 1) / 3);
}

// A month's total sits after the quarter's assignment pair, with its changes at the next index.
// For example, month 5 gives 13+2+2 = 17, with changes at 18.
int MonthTotalSum(int month)
{
    return QuarterBase(month) + 2 + 2 * ((month - 1) % 3);
}

// Amounts dated the 1st go into the main sum only. Amounts on any other day, or with an invalid
// date, also go into the changes sum.
bool FirstOfMonth(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && date.GetDay() == 1;
}

// The 44 printed values of a code's sums, columns 2 to 45.
std::array<double, 44> PlanColumns(const PlanSums& s)
{
    // v[column-2] holds column's value. Per quarter, the eight stored sums are copied and the
    // quarter's limit is recomputed from its three months, not read from the unused slot. The last
    // two values add the four quarter limits and their changes.
    std::array<double, 44> v{};
    v[0] = s[1];
    v[1] = s[2];
    double yearTotal = 0, yearChanges = 0;
    for (int q = 0; q < 4; ++q) {
        const int base = 3 + 10 * q;
        double total = 0, changes = 0;
        for (int m = 0; m < 3; ++m) {
            total += s[base + 2 + 2 * m];
            changes += s[base + 3 + 2 * m];
        }
        double* out = &v[2 + 10 * q];
        for (int k = 0; k < 8; ++k)
            out[k] = s[base + k];
        out[8] = total;
        out[9] = changes;
        yearTotal += total;
        yearChanges += changes;
    }
    v[42] = yearTotal;
    v[43] = yearChanges;
    return v;
}

// The colour of a column 2..45, "" for none.
const char* PlanColumnColour(int column)
{
    // Columns 2 and 3 (year assignments) are green, and 44 and 45 have no colour. Inside a
    // quarter, k = (column-4) % 10 makes 0 and 1 (assignments) cyan and 8 and 9 (the quarter
    // limit) yellow. For example, column 22 gives k = 8, so yellow.
    if (column <= 3)
        return "#7FFF00";
    if (column >= 44)
        return "";
    const int k = (column - 4) % 10;
    return k < 2 ? "cyan" : k >= 8 ? "yellow" : "";
}

CString ColourAttr(const char* colour)
{
    // An empty colour gives no attribute at all rather than an empty bgcolor.
    return *colour ? FormatText(" bgcolor=%s", colour) : CString();
}

// The planned limits are laid out a quarter a part: twelve months side by
// side (44 columns of amounts) would be drawn in to a third of a landscape
// sheet. Each part has the code column and its heads; the first part also
// the year's assignments, the last the year's limits; every column keeps
// its number in the form (1 to 45).
constexpr int kQuarters = 4;

// The columns (2..45) of a quarter's part.
std::vector<int> PartColumns(int quarter)
{
    // Quarter 0 gives 2, 3 and 4 to 13. Quarter 3 gives 34 to 43, then 44 and 45. Columns always
    // come in approved/changes pairs, which PlanHeader steps over two at a time.
    std::vector<int> columns;
    if (quarter == 0)
        columns = {2, 3};
    for (int k = 0; k < 10; ++k)
        columns.push_back(4 + 10 * quarter + k);
    if (quarter == kQuarters - 1) {
        columns.push_back(44);
        columns.push_back(45);
    }
    return columns;
}

// The part's table opened with its heads (repeated on each sheet the part runs over).
CString PlanHeader(int quarter)
{
    static const char* const kQuarterNames[] = {"I", "II", "III", "IV"};
    static const char* const kMonths[] = {"январь", "февраль", "март", "апрель", "май", "июнь",
                                          "июль", "август", "сентябрь", "октябрь", "ноябрь", "декабрь"};
    const char* q = kQuarterNames[quarter];
    // A part after the first begins a sheet, under a line that names it: the
    // frame table the part before stands in is closed, the line asks for the
    // break at the page's top level (a break asked of a table, or of a line
    // inside the frame table, is not kept), and the part gets a frame table of
    // its own, which the next part, or the executor's signature, closes.
    CString h;
    if (quarter > 0)
        h += FormatText("</table><p style=\"page-break-before: always\"><b>Плановые ЛБО помесячно: %s квартал</b></p>"
                        "<table cellpadding=0 cellspacing=0 border=0 width=100%%>",
                        q);
    // The inner table's thead holds four rows: group heads, sub-heads, approved/changes captions
    // and the column numbers.
    h += "<tr><td><table cellpadding=0 cellspacing=0 border=1 width=100%><thead><tr bgcolor=#CCCCFF>"
         "<td rowspan=3 align=center>ЭКР</td>";
    if (quarter == 0)
        h += "<td colspan=2 rowspan=2 align=center bgcolor=#7FFF00>Бюджетные ассигнования на год</td>";
    h += FormatText("<td colspan=10 align=center>%s квартал</td>", q);
    if (quarter == kQuarters - 1)
        h += "<td colspan=2 rowspan=2 align=center>Итого лимиты на год</td>";
    h += "</tr><tr bgcolor=#CCCCFF>";
    h += FormatText("<td colspan=2 align=center bgcolor=cyan>Ассигнования %s кв.</td>", q);
    for (int m = 0; m < 3; ++m)
        h += FormatText("<td colspan=2 align=center>Лимит на %s</td>", kMonths[3 * quarter + m]);
    h += FormatText("<td colspan=2 align=center bgcolor=yellow>Лимит на %s кв.</td>", q);
    h += "</tr><tr bgcolor=#CCCCFF>";
    const std::vector<int> columns = PartColumns(quarter);
    for (size_t i = 0; i < columns.size(); i += 2) {
        const int column = columns[i];
        const CString attr = ColourAttr(PlanColumnColour(column));
        // The approved columns of assignments are captioned "Утв-ны": 2 and 4 in quarter I, and
        // 14, 24 and 34 in the later quarters. Every other pair's first column is captioned
        // "принято".
        const bool assignment = column <= 5 || (column - 4) % 10 == 0;
        if (assignment)
            h += FormatText("<td align=center nowrap%s>&nbsp;Утв-ны&nbsp;</td>", (LPCTSTR)attr);
        else
            h += FormatText("<td align=center%s>&nbsp;принято&nbsp;</td>", (LPCTSTR)attr);
        h += FormatText("<td align=center%s>&nbsp;изменения&nbsp;</td>", (LPCTSTR)attr);
    }
    h += "</tr><tr bgcolor='#dddddd'><td align=center>1</td>";
    for (int column : columns)
        h += FormatText("<td align=center%s>%d</td>", (LPCTSTR)ColourAttr(PlanColumnColour(column)), column);
    return h + "</tr></thead>";
}

// values is indexed by column-2, as PlanColumns lays it out.
CString PlanRow(const CString& colour, const CString& first, const std::array<double, 44>& values, int quarter)
{
    CString row = FormatText("<tr bgcolor='%s'>%s", (LPCTSTR)colour, (LPCTSTR)first);
    for (int column : PartColumns(quarter))
        row += FormatText("<td align=right nowrap%s>%s&nbsp;</td>", (LPCTSTR)ColourAttr(PlanColumnColour(column)),
                          (LPCTSTR)ftoa0(values[column - 2]));
    return row + "</tr>";
}

} // namespace

// Returns an empty string when the filter is acceptable, or else the message to show.
CString CheckLboMonthFilter(const LboMonthFilter& filter)
{
    CString condition, bad;
    if (!KbkListCondition(filter.kbkList, "deb", condition, &bad))
        return "Неверный код КБК в списке: " + bad;
    const CString division = CString(filter.division).Trim();
    if (!division.IsEmpty() && !IsWholeNumber(division))
        return "Неверный код подразделения: " + division;
    return CString();
}

// queries[0] reads the year's assignment documents of kinds 1 and 2. queries[month] for months 1
// to 12 sum the month's 501.03 credits by day and code. The day is kept so that PlannedLimitsPage
// can tell amounts dated the 1st.
std::vector<CString> PlannedLimitsQueries(const LboMonthFilter& filter)
{
    const Conditions c = ConditionsOf(filter);
    const CString branch = BranchCondition(filter.branch);
    std::vector<CString> queries{FormatText(
        "select d,tiplim,grid from ledmark_budg_assig where (tiplim=1 or tiplim=2)%s%s%s%s%s%s",
        (LPCTSTR)DateRange(FirstDay(filter.year, 0), LastDay(filter.year, 0)), (LPCTSTR)c.assigSource, (LPCTSTR)branch,
        (LPCTSTR)c.kbkDebit, (LPCTSTR)c.kbkCredit, (LPCTSTR)c.assigDivision)};
    for (int month = 1; month <= 12; ++month)
        queries.push_back(FormatText(
            "select d,kred_sb1,sum(s) as s from ledmark_provodki where kred1='501' and kred2='03' and kred_sb1 is not null"
            "%s%s%s%s%s group by d,kred_sb1",
            (LPCTSTR)DateRange(FirstDay(filter.year, month), LastDay(filter.year, month)), (LPCTSTR)c.creditSource,
            (LPCTSTR)branch, (LPCTSTR)c.kbkCredit, (LPCTSTR)c.creditDivision));
    return queries;
}

// One query per month, so queries[month-1] belongs to that month. Debit and credit sums are made
// separately, joined with union all, and regrouped to a single row per code and day.
std::vector<CString> LimitsExecutionQueries(const LboMonthFilter& filter)
{
    const Conditions c = ConditionsOf(filter);
    const CString branch = BranchCondition(filter.branch);
    std::vector<CString> queries;
    for (int month = 1; month <= 12; ++month) {
        const CString range = DateRange(FirstDay(filter.year, month), LastDay(filter.year, month));
        queries.push_back(FormatText(
            "select ekr,d,sum(s_deb) as s_deb,sum(s_kred) as s_kred from ("
            "select deb_sb1 as ekr,d,sum(s) as s_deb,0 as s_kred from ledmark_provodki where deb1='501' and deb2='03'"
            " and deb_sb1 is not null%s%s%s%s%s group by d,deb_sb1"
            " union all "
            "select kred_sb1 as ekr,d,0 as s_deb,sum(s) as s_kred from ledmark_provodki where kred1='501' and kred2='03'"
            " and kred_sb1 is not null%s%s%s%s%s group by d,kred_sb1"
            ") q group by ekr,d",
            (LPCTSTR)range, (LPCTSTR)c.debitSource, (LPCTSTR)branch, (LPCTSTR)c.kbkDebit, (LPCTSTR)c.debitDivision,
            (LPCTSTR)range, (LPCTSTR)c.creditSource, (LPCTSTR)branch, (LPCTSTR)c.kbkCredit, (LPCTSTR)c.creditDivision));
    }
    return queries;
}

LimitPage PlannedLimitsPage(const LboMonthFilter& filter)
{
    const Conditions c = ConditionsOf(filter);
    LimitPage page;
    // The title and the first quarter's heads are written before any reading. On failure they
    // stay, followed by the notice.
    page.html = TitleBlock("Плановые ЛБО помесячно", filter, c) + PlanHeader(0);
    std::map<long, PlanSums> sums;
    const std::vector<CString> queries = PlannedLimitsQueries(filter);
    const CString rowDelimiter = GetDelimiter(), cellDelimiter = GetDelimiter0();
    bool ok = true;
    const BOOL read = ReadReportRows("CPrnLboMesView", [&] {
        ok = ForEachRow(queries[0], [&](_RecordsetPtr& rs) {
            const COleDateTime date = qwDMG(SafeArayToString(rs->GetCollect("d")), 1);
            const bool valid = date.GetStatus() == COleDateTime::valid;
            const long kind = atol(SafeArayToString(rs->GetCollect("tiplim")));
            const CString grid = SafeArayToString(rs->GetCollect("grid"));
            for (const QString& line : grid.ToQString().split(rowDelimiter.ToQString())) {
                const QStringList cells = line.split(cellDelimiter.ToQString());
                // The grid is split without dropping empty parts, so blank lines and lines without
                // a code are skipped here. A missing amount cell counts as 0.
                if (cells.isEmpty() || cells[0].trimmed().isEmpty())
                    continue;
                const long code = atol(CString(cells[0]));
                const double amount = cells.size() > 1 ? atof(CString(cells[1])) : 0;
                PlanSums& s = sums.try_emplace(code).first->second;
                // Kind 2 goes into the year's assignment sums whatever its date. Any other kind
                // goes into the quarter of its date, and is skipped when the date is invalid.
                if (kind == 2) {
                    s[1] += amount;
                    if (!FirstOfMonth(date))
                        s[2] += amount;
                } else if (valid) {
                    const int base = QuarterBase(date.GetMonth());
                    s[base] += amount;
                    if (!FirstOfMonth(date))
                        s[base + 1] += amount;
                }
            }
        }) >= 0;
        for (int month = 1; month <= 12 && ok; ++month) {
            RowFields fields;
            ok = ForEachRow(queries[month], [&](_RecordsetPtr& rs) {
                     const COleDateTime date = FieldDate(fields, rs, "d");
                     const long code = atol(fields.Text(rs, "kred_sb1"));
                     const double amount = fields.Number(rs, "s");
                     PlanSums& s = sums.try_emplace(code).first->second;
                     // The loop's month picks the sums, while the row's day decides only whether
                     // the amount also counts as a change.
                     s[MonthTotalSum(month)] += amount;
                     if (!FirstOfMonth(date))
                         s[MonthTotalSum(month) + 1] += amount;
                 }) >= 0;
        }
        std::set<long> codes;
        for (const auto& [code, s] : sums)
            codes.insert(code);
        // CodesInBookOrder is given ok and may clear it. In that case the return below prints no
        // rows.
        const std::vector<long> ordered = ok ? CodesInBookOrder(codes, ok) : std::vector<long>();
        if (!ok)
            return;
        std::vector<std::array<double, 44>> rows;
        std::array<double, 44> totals{};
        for (long code : ordered) {
            rows.push_back(PlanColumns(sums[code]));
            for (size_t k = 0; k < totals.size(); ++k)
                totals[k] += rows.back()[k];
        }
        // Each quarter is printed as its own part with the same codes and a total row. The total
        // row also closes the part's inner table and its frame row.
        for (int quarter = 0; quarter < kQuarters; ++quarter) {
            if (quarter > 0)
                page.html += PlanHeader(quarter);
            CString colour = "#dddddd";
            for (size_t i = 0; i < ordered.size(); ++i) {
                colour = NextColour(colour);
                page.html += PlanRow(colour, FormatText("<td align=right nowrap>&nbsp;&nbsp;%d&nbsp;&nbsp;</td>", ordered[i]),
                                     rows[i], quarter);
            }
            colour = NextColour(colour);
            page.html += PlanRow(colour, "<td align=center><b>Итого</b></td>", totals, quarter) + "</table></td></tr>";
        }
        page.html += ExecutorFooter();
    });
    if (!ok || !read) {
        page.complete = false;
        page.html += IncompleteNotice();
    }
    return page;
}

// ---------------------------------------------------------------------------
// Execution: per code, "принято" (501.03 credit) and "исполнено" (debit) by month.

namespace {

using FactSums = std::array<double, 24>; // 0-11 принято, 12-23 исполнено

// The 17 cells of one line: three months and their quarter, four times, then the year.
std::array<double, 17> QuarterLine(const double* months)
{
    // Unlike the breakdown report's running figures, each quarter cell holds only that quarter's
    // sum. With every month at 1, each quarter shows 3 and the year 12.
    std::array<double, 17> line{};
    double year = 0;
    for (int q = 0; q < 4; ++q) {
        double quarter = 0;
        for (int m = 0; m < 3; ++m) {
            line[4 * q + m] = months[3 * q + m];
            quarter += months[3 * q + m];
        }
        line[4 * q + 3] = quarter;
        year += quarter;
    }
    line[16] = year;
    return line;
}

CString FactBlock(const CString& colour, const CString& first, const FactSums& s)
{
    // The remainder of a month is accepted minus executed.
    double rest[12];
    for (int m = 0; m < 12; ++m)
        rest[m] = s[m] - s[12 + m];
    const std::array<double, 17> lines[] = {QuarterLine(&s[0]), QuarterLine(&s[12]), QuarterLine(rest)};
    static const char* const kLabels[] = {"принято", "исполнено", "остаток"};
    CString block;
    for (int k = 0; k < 3; ++k) {
        block += FormatText("<tr bgcolor='%s'>", (LPCTSTR)colour);
        // Only the first of the three rows carries the code cell, which spans all three rows.
        if (k == 0)
            block += first;
        block += FormatText("<td nowrap>&nbsp;%s</td>", kLabels[k]);
        for (double value : lines[k])
            block += FormatText("<td align=right nowrap>%s&nbsp;</td>", (LPCTSTR)ftoa0(value));
        block += "</tr>";
    }
    return block;
}

CString FactHeader()
{
    // The frame row and the inner table opened here are left open for the blocks. The total block
    // closes them.
    CString h = "<tr><td>501.03, кредит - принято<br>501.03, дебет - исполнено"
                "<table cellpadding=0 cellspacing=0 border=1 width=100%><tr bgcolor=#CCCCFF>"
                "<td rowspan=2 colspan=2 align=center>ЭКР</td>"
                "<td colspan=4 align=center>I квартал</td><td colspan=4 align=center>II квартал</td>"
                "<td colspan=4 align=center>III квартал</td><td colspan=4 align=center>IV квартал</td>"
                "<td rowspan=2 align=center>Итого за год</td></tr><tr bgcolor=#CCCCFF>";
    static const char* const kCaptions[] = {"январь", "февраль", "март", "I кв.", "апрель", "май", "июнь", "II кв.",
                                            "июль", "август", "сентябрь", "III кв.", "октябрь", "ноябрь", "декабрь",
                                            "IV кв."};
    for (const char* caption : kCaptions)
        h += FormatText("<td align=center>%s</td>", caption);
    // Column 1 spans the code and label cells, and columns 2 to 18 number the sixteen month and
    // quarter cells plus the year.
    h += "</tr><tr bgcolor='#dddddd'><td align=center colspan=2>1</td>";
    for (int n = 2; n <= 18; ++n)
        h += FormatText("<td align=center>%d</td>", n);
    return h + "</tr>";
}

} // namespace

LimitPage LimitsExecutionPage(const LboMonthFilter& filter)
{
    const Conditions c = ConditionsOf(filter);
    LimitPage page;
    page.html = TitleBlock("Исполнение ЛБО помесячно", filter, c) + FactHeader();
    std::map<long, FactSums> sums;
    const std::vector<CString> queries = LimitsExecutionQueries(filter);
    bool ok = true;
    const BOOL read = ReadReportRows("CPrnLboMesFaktView", [&] {
        for (int month = 1; month <= 12 && ok; ++month) {
            // A month has a row a day and code: each read by its column's
            // number and its date taken as it stands, not through its text.
            RowFields fields;
            // ok is cleared by a negative result of ForEachRow, which stops the remaining months.
            ok = ForEachRow(queries[month - 1], [&](_RecordsetPtr& rs) {
                     const COleDateTime date = FieldDate(fields, rs, "d");
                     const long code = atol(fields.Text(rs, "ekr"));
                     // The code is entered before the date check, so a code seen only with an
                     // invalid date still gets a row of zeros.
                     FactSums& s = sums.try_emplace(code).first->second;
                     if (date.GetStatus() != COleDateTime::valid)
                         return;
                     // The month comes from the row's date. Each query's date range keeps it equal
                     // to the loop's month.
                     s[date.GetMonth() - 1] += fields.Number(rs, "s_kred");
                     s[12 + date.GetMonth() - 1] += fields.Number(rs, "s_deb");
                 }) >= 0;
        }
        std::set<long> codes;
        for (const auto& [code, s] : sums)
            codes.insert(code);
        const std::vector<long> ordered = ok ? CodesInBookOrder(codes, ok) : std::vector<long>();
        if (!ok)
            return;
        FactSums totals{};
        CString colour = "#dddddd";
        for (long code : ordered) {
            colour = NextColour(colour);
            page.html += FactBlock(colour,
                                   FormatText("<td align=right nowrap rowspan=3>&nbsp;&nbsp;%d&nbsp;&nbsp;</td>", code),
                                   sums[code]);
            for (size_t k = 0; k < totals.size(); ++k)
                totals[k] += sums[code][k];
        }
        colour = NextColour(colour);
        // The total block closes the inner table and the frame row before the executor's footer.
        page.html += FactBlock(colour, "<td align=center rowspan=3><b>Итого</b></td>", totals) + "</table></td></tr>";
        page.html += ExecutorFooter();
    });
    if (!ok || !read) {
        page.complete = false;
        page.html += IncompleteNotice();
    }
    return page;
}

} // namespace nledmark
