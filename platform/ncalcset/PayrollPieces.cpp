/*
 * Builds the HTML pieces of an employee's payroll: the month's pay slip and settlement note, the
 * year's individual card, a month-by-sheet history, the income certificates, the tax card, and a
 * pay sheet's bank details. Each document function parses the personnel number, reads the
 * employee's summed pay by month and code through ReadPay, and returns an empty text when there is
 * nothing to show. Otherwise it reads the employee's head data, sums the rows through Totals and
 * writes its table. Amounts stay in kopecks until a cell is written; codes up to 200 are accruals,
 * the rest deductions, and code 201 also counts as income tax. A database failure clears the
 * caller's ok flag without stopping the piece, and the overloads without ok start it true and drop
 * it.
 */
#include "PayrollPieces.h"

#include "gridbase.h"
#include "ndbcore.h"

#include <cmath>
#include <map>
#include <vector>

namespace {

// The income tax's pay code.
const long kIncomeTax = 201;

// A text of the database as a piece holds it: escaped, and "%" doubled since
// the piece is a format text.
QString Html(const CString& text)
{
    // Escapes the text for HTML and doubles each "%", so a name containing "50%" goes in as
    // "50%%"; this file's literal markup writes its percents doubled for the same reason.
    return text.ToQString().toHtmlEscaped().replace('%', QStringLiteral("%%"));
}

// Blanks are trimmed, so " 19 " gives 19; a null pointer, an empty text or a non-integer gives
// false, and the callers then return an empty text.
bool Number(const char* text, long& value)
{
    if (!text)
        return false;
    bool ok = false;
    value = QString::fromUtf8(text).trimmed().toLong(&ok);
    return ok;
}

// Kopecks, so that sums of many rows stay exact.
long long Kopecks(const CString& amount)
{
    // Rounds to the nearest kopeck: "250.5" becomes 25050, and "1234.56", whose product is just
    // under 123456, still gives 123456.
    return std::llround(atof(amount) * 100.0);
}

QString Money(long long kopecks)
{
    // Splits off the sign so it is written once: -12345 gives "-123.45", and 5 gives "0.05" with
    // the kopecks padded to two digits.
    const long long whole = std::llabs(kopecks);
    return QStringLiteral("%1%2.%3")
        .arg(kopecks < 0 ? "-" : "")
        .arg(whole / 100)
        .arg(int(whole % 100), 2, 10, QChar('0'));
}

// An amount cell; an empty cell for nothing.
QString MoneyCell(long long kopecks, bool bold = false)
{
    // Zero shows as an empty cell, not "0.00", so months and columns without an amount stay blank.
    if (kopecks == 0)
        return QStringLiteral("<td>&nbsp;</td>");
    return bold ? QStringLiteral("<td align=right nowrap><b>%1</b></td>").arg(Money(kopecks))
                : QStringLiteral("<td align=right nowrap>%1</td>").arg(Money(kopecks));
}

QString MonthTitle(long month, long year)
{
    return QStringLiteral("%1 %2 г.").arg(Html(GetMonthName(month))).arg(year);
}

// The plain table, which may break across sheets; "100%%" is the doubled percent of the format
// text.
const char* const kTable = "<table width=100%% cellpadding=2 cellspacing=0 "
                           "border=1 style=\"border-collapse:collapse\">";
// An employee's document of one table (a month's pay slip, the year's
// individual card) goes whole onto a sheet: a sheet's end never parts it
// where it fits on one.
const char* const kWholeTable = "<table width=100%% cellpadding=2 cellspacing=0 "
                                "border=1 style=\"border-collapse:collapse; page-break-inside:avoid\">";
// A document of a title, a table and signatures kept together on one sheet
// the same way: a frame of one cell without lines around it.
const char* const kWholeFrameOpen = "<table width=100%% cellpadding=0 cellspacing=0 border=0 "
                                    "style=\"page-break-inside:avoid\"><tr><td>";
const char* const kWholeFrameClose = "</td></tr></table>";

struct Employee {
    // Set by the first row read; it stays false when tn has no row for the number.
    bool found = false;
    CString name;
    CString department;
    CString position;
    CString inn;
};

// The employee's name, and the department and position of the main position
// row.
Employee ReadEmployee(long tn, bool& ok)
{
    Employee employee;
    const CString sql = FormatText("select %s as fio,spr_prd.name as prd,spr_paymar_dol.name as dol,tn.inn "
                                   "from tn "
                                   "left join paymar_bux on paymar_bux.tn=tn.tn and paymar_bux.osn=1 "
                                   "left join spr_prd on spr_prd.id=paymar_bux.prd "
                                   "left join spr_paymar_dol on spr_paymar_dol.id=paymar_bux.dol "
                                   "where tn.tn=%ld order by paymar_bux.npp",
                                   GL_SqlFio(), tn);
    // Only the first row is kept, so of several main-position rows (osn=1) the lowest npp wins.
    // The left joins still give a row with the name and an empty department and position when
    // there is no main position; a query failure clears ok and leaves the employee unfound.
    if (ForEachRow(sql, [&employee](_RecordsetPtr& row) {
            if (employee.found)
                return;
            employee.found = true;
            employee.name = SafeArayToString(row->GetCollect("fio"));
            employee.department = SafeArayToString(row->GetCollect("prd"));
            employee.position = SafeArayToString(row->GetCollect("dol"));
            employee.inn = SafeArayToString(row->GetCollect("inn"));
        }) < 0)
        ok = false;
    return employee;
}

struct PayRow {
    long month = 0;
    long sheet = 0; // 0 unless read by sheet
    long code = 0;
    CString name;
    long long kopecks = 0;
};

// The employee's results of the months, by month (and sheet) and pay code.
std::vector<PayRow> ReadPay(long tn, long year, long from, long to, bool bySheet, bool& ok)
{
    std::vector<PayRow> rows;
    // With bySheet the column nv joins the select, grouping and order, hence the fragment three
    // times; without it a month's rows of one code from several sheets are summed together.
    const char* sheet = bySheet ? ",paymar_nuz.nv" : "";
    const CString sql = FormatText("select paymar_nuz.ms%s,paymar_nuz.kou,spr_vou.name,sum(paymar_nuz.s) as "
                                   "s from paymar_nuz "
                                   "left join spr_vou on spr_vou.id=paymar_nuz.kou where paymar_nuz.g=%ld "
                                   "and paymar_nuz.tn=%ld and "
                                   "paymar_nuz.ms>=%ld and paymar_nuz.ms<=%ld group by "
                                   "paymar_nuz.ms%s,paymar_nuz.kou,spr_vou.name "
                                   "order by paymar_nuz.ms%s,paymar_nuz.kou",
                                   sheet, year, tn, from, to, sheet, sheet);
    if (ForEachRow(sql, [&rows, bySheet](_RecordsetPtr& row) {
            PayRow pay;
            pay.month = atol(SafeArayToString(row->GetCollect("ms")));
            if (bySheet)
                pay.sheet = atol(SafeArayToString(row->GetCollect("nv")));
            pay.code = atol(SafeArayToString(row->GetCollect("kou")));
            pay.name = SafeArayToString(row->GetCollect("name"));
            pay.kopecks = Kopecks(SafeArayToString(row->GetCollect("s")));
            // A code whose month sums to zero is dropped, so it neither shows nor makes the month
            // count as paid. Rows arrive ordered by month, then sheet when read, then code.
            if (pay.kopecks != 0)
                rows.push_back(pay);
        }) < 0)
        ok = false;
    return rows;
}

bool Accrual(long code)
{
    // Every code above 200, the income tax 201 included, counts as a deduction.
    return code <= 200;
}

struct Totals {
    long long accrued = 0;
    long long deducted = 0;
    long long tax = 0;
    // 5000000 accrued and 650000 deducted give 4350000, shown as "43500.00".
    long long Net() const { return accrued - deducted; }
    // A code 201 row of 650000 raises both deducted and tax by 650000, so Net falls by it only
    // once.
    void Add(const PayRow& row)
    {
        (Accrual(row.code) ? accrued : deducted) += row.kopecks;
        if (row.code == kIncomeTax)
            tax += row.kopecks;
    }
};

QString EmployeeHead(long tn, const Employee& employee)
{
    // The department and position lines are left out when empty, as when no main position row was
    // found.
    QString head = QStringLiteral("Таб. № %1 &nbsp; <b>%2</b>").arg(tn).arg(Html(employee.name));
    if (!employee.department.IsEmpty())
        head += QStringLiteral("<br>Подразделение: %1").arg(Html(employee.department));
    if (!employee.position.IsEmpty())
        head += QStringLiteral("<br>Должность: %1").arg(Html(employee.position));
    return head;
}

QString CodeCells(const PayRow& row)
{
    return QStringLiteral("<td align=center>%1</td><td>%2</td>").arg(row.code).arg(Html(row.name));
}

// One month's table as the pay slip and the settlement note show it, under
// the row `title` (whose employee it is): accruals, deductions, each with its
// total, and the amount to pay. The title and the column heads are the
// table's head, repeated on the next sheet should the table run on.
QString MonthTable(const QString& title, const std::vector<PayRow>& rows)
{
    // Each section keeps the read order, which is code order because a single month is read.
    Totals totals;
    QString accrued, deducted;
    for (const PayRow& row : rows) {
        totals.Add(row);
        (Accrual(row.code) ? accrued : deducted) += "<tr>" + CodeCells(row) + MoneyCell(row.kopecks) + "</tr>";
    }
    QString html = QString(kWholeTable) + "<thead>" + title;
    html += QStringLiteral("<tr><th width=10%%>Код</th><th>Вид "
                           "оплаты</th><th width=20%%>Сумма</th></tr></thead>");
    html += QStringLiteral("<tr><td colspan=3><b>Начислено</b></td></tr>") + accrued;
    html += QStringLiteral("<tr><td colspan=2 align=right>Итого начислено</td>%1</tr>").arg(MoneyCell(totals.accrued));
    html += QStringLiteral("<tr><td colspan=3><b>Удержано</b></td></tr>") + deducted;
    html += QStringLiteral("<tr><td colspan=2 align=right>Итого удержано</td>%1</tr>").arg(MoneyCell(totals.deducted));
    // The amount to pay goes through Money, not MoneyCell, so a zero net still shows "0.00" and a
    // negative one its minus sign.
    html += QStringLiteral("<tr><td colspan=2 align=right><b>К выдаче</b></td><td "
                           "align=right nowrap><b>%1</b></td></tr>")
                .arg(Money(totals.Net()));
    return html + "</table>";
}

// The codes of the rows in code order, accruals first.
std::vector<std::pair<long, CString>> Codes(const std::vector<PayRow>& rows)
{
    // emplace keeps the first name read for each code, so a code renamed between months shows
    // under its earliest name.
    std::map<long, CString> codes;
    for (const PayRow& row : rows)
        codes.emplace(row.code, row.name);
    return {codes.begin(), codes.end()};
}

} // namespace

CString GetRaschList(const char* tn, long month, bool& ok)
{
    // A pay slip for `month` of the year in g_lYear. An unreadable number or a month without any
    // non-zero amount gives an empty text before the employee is read.
    long number = 0;
    if (!Number(tn, number))
        return CString();
    const std::vector<PayRow> rows = ReadPay(number, g_lYear, month, month, false, ok);
    if (rows.empty())
        return CString();
    const Employee employee = ReadEmployee(number, ok);
    const QString title = QStringLiteral("<tr><td colspan=3><b>Расчетный лист за %1</b><br>%2</td></tr>")
                              .arg(MonthTitle(month, g_lYear), EmployeeHead(number, employee));
    // The trailing break keeps consecutive slips apart.
    const QString html = MonthTable(title, rows) + "<br>";
    return CString(html);
}

CString GetRaschList(const char* tn, long month)
{
    bool ok = true;
    return GetRaschList(tn, month, ok);
}

CString GetZapiskaRaschet(long tn, long year, long month, bool& ok)
{
    // The year comes as an argument here, not from g_lYear. The frame keeps the organisation
    // title, the table and the signature lines together on one sheet where they fit.
    const std::vector<PayRow> rows = ReadPay(tn, year, month, month, false, ok);
    if (rows.empty())
        return CString();
    const Employee employee = ReadEmployee(tn, ok);
    QString html = QString(kWholeFrameOpen);
    html += QStringLiteral("<p align=center>%1<br><b>Записка-расчет</b><br>за %2</p>")
                .arg(Html(GetConstant("ORG_NAME")), MonthTitle(month, year));
    // The employee head is the table's title row, so it repeats with the column heads if the table
    // runs on.
    html += MonthTable(QStringLiteral("<tr><td colspan=3>%1</td></tr>").arg(EmployeeHead(tn, employee)), rows);
    html += QStringLiteral("<p>Главный бухгалтер ______________ "
                           "%1<br><br>Бухгалтер ______________</p>")
                .arg(Html(GetConstant("ORG_GL_BUH")));
    return CString(html + kWholeFrameClose);
}

CString GetZapiskaRaschet(long tn, long year, long month)
{
    bool ok = true;
    return GetZapiskaRaschet(tn, year, month, ok);
}

CString GetInd(const char* tn, long month, bool& ok)
{
    long number = 0;
    // A month below 1 gives an empty text, which also keeps byMonth's size at least 2.
    if (!Number(tn, number) || month < 1)
        return CString();
    const std::vector<PayRow> rows = ReadPay(number, g_lYear, 1, month, false, ok);
    if (rows.empty())
        return CString();
    const Employee employee = ReadEmployee(number, ok);
    std::map<std::pair<long, long>, long long> amounts; // (code, month)
    // Indexed by the month itself, with entry 0 unused; ReadPay reads only months 1 to `month`, so
    // every row's month fits.
    std::vector<Totals> byMonth(size_t(month) + 1);
    Totals year;
    std::map<long, long long> byCode;
    for (const PayRow& row : rows) {
        amounts[{row.code, row.month}] += row.kopecks;
        byMonth[size_t(row.month)].Add(row);
        year.Add(row);
        byCode[row.code] += row.kopecks;
    }
    // The card goes whole onto a sheet where it fits on one; a longer one has
    // its title and column heads repeated on every sheet it runs on to.
    QString html = QString(kWholeTable) + "<thead>";
    // The title spans code, name, one column per month and the total, so month 3 gives colspan 6.
    html += QStringLiteral("<tr><td colspan=%1><b>Индивидуальная карточка за %2 "
                           "г.</b><br>%3</td></tr>")
                .arg(month + 3)
                .arg(g_lYear)
                .arg(EmployeeHead(number, employee));
    html += QStringLiteral("<tr><th>Код</th><th>Вид оплаты</th>");
    for (long m = 1; m <= month; ++m)
        html += QStringLiteral("<th>%1</th>").arg(Html(GetMonthName(m)));
    html += QStringLiteral("<th>Итого</th></tr></thead>");
    for (const auto& [code, name] : Codes(rows)) {
        PayRow row;
        row.code = code;
        row.name = name;
        html += "<tr>" + CodeCells(row);
        for (long m = 1; m <= month; ++m) {
            const auto found = amounts.find({code, m});
            // A month without the code gives 0, and so an empty cell.
            html += MoneyCell(found == amounts.end() ? 0 : found->second);
        }
        html += MoneyCell(byCode[code], true) + "</tr>";
    }
    // The three total lines share one loop: captureless lambdas convert to function pointers, each
    // picking its figure from a month's Totals or the year's.
    const struct {
        const char* title;
        long long (*of)(const Totals&);
    } lines[] = {
        {"Всего начислено", [](const Totals& t) { return t.accrued; }},
        {"Всего удержано", [](const Totals& t) { return t.deducted; }},
        {"К выдаче", [](const Totals& t) { return t.Net(); }},
    };
    for (const auto& line : lines) {
        html += QStringLiteral("<tr><td colspan=2><b>%1</b></td>").arg(line.title);
        for (long m = 1; m <= month; ++m)
            html += MoneyCell(line.of(byMonth[size_t(m)]));
        html += MoneyCell(line.of(year), true) + "</tr>";
    }
    html += "</table><br>";
    return CString(html);
}

CString GetInd(const char* tn, long month)
{
    bool ok = true;
    return GetInd(tn, month, ok);
}

CString GetKB(const char* tn, long month, bool& ok)
{
    long number = 0;
    if (!Number(tn, number) || month < 1)
        return CString();
    // Read by sheet, so a month paid on two sheets has a row per sheet and code, ordered month,
    // sheet, code.
    const std::vector<PayRow> rows = ReadPay(number, g_lYear, 1, month, true, ok);
    if (rows.empty())
        return CString();
    const Employee employee = ReadEmployee(number, ok);
    // The plain table, since a year's history may run over several sheets; its heads repeat there.
    QString html = QString(kTable) + "<thead>";
    html += QStringLiteral("<tr><td colspan=6><b>Как это было: %1 г., январь - "
                           "%2</b><br>%3</td></tr>")
                .arg(g_lYear)
                .arg(Html(GetMonthName(month)))
                .arg(EmployeeHead(number, employee));
    html += QStringLiteral("<tr><th>Месяц</th><th>Ведомость</th><th>Код</th><th>Вид "
                           "оплаты</th><th>Начислено</th><th>Удержано</th></tr></thead>");
    Totals monthTotals;
    for (size_t i = 0; i < rows.size(); ++i) {
        const PayRow& row = rows[i];
        // Only a month's first row names the month; its other rows leave the cell blank.
        const bool first = i == 0 || rows[i - 1].month != row.month;
        html += QStringLiteral("<tr><td>%1</td><td align=center>%2</td>")
                    .arg(first ? Html(GetMonthName(row.month)) : QStringLiteral("&nbsp;"))
                    .arg(row.sheet);
        html += CodeCells(row) + MoneyCell(Accrual(row.code) ? row.kopecks : 0) +
                MoneyCell(Accrual(row.code) ? 0 : row.kopecks) + "</tr>";
        monthTotals.Add(row);
        // After a month's last row (the next row has another month, or there is none), the month's
        // totals are written and reset.
        if (i + 1 == rows.size() || rows[i + 1].month != row.month) {
            html += QStringLiteral("<tr><td colspan=4 align=right>Итого за %1, к "
                                   "выдаче %2</td>%3%4</tr>")
                        .arg(Html(GetMonthName(row.month)), Money(monthTotals.Net()),
                             MoneyCell(monthTotals.accrued, true), MoneyCell(monthTotals.deducted, true));
            monthTotals = Totals();
        }
    }
    html += "</table><br>";
    return CString(html);
}

CString GetKB(const char* tn, long month)
{
    bool ok = true;
    return GetKB(tn, month, ok);
}

CString GetDoxGod(long tn, long month, bool& ok)
{
    // Unlike the other pieces this one reads pay before deciding, and is empty only with no
    // accrual and no income tax. Other deductions alone still give an empty text.
    if (month < 1)
        return CString();
    const std::vector<PayRow> rows = ReadPay(tn, g_lYear, 1, month, false, ok);
    Totals totals;
    std::map<long, long long> byCode;
    for (const PayRow& row : rows) {
        totals.Add(row);
        if (Accrual(row.code))
            byCode[row.code] += row.kopecks;
    }
    if (byCode.empty() && totals.tax == 0)
        return CString();
    const Employee employee = ReadEmployee(tn, ok);
    QString html = QStringLiteral("<p align=center>%1<br><b>Справка о доходах за "
                                  "%2 год</b><br>(январь - %3)</p>")
                       .arg(Html(GetConstant("ORG_NAME")))
                       .arg(g_lYear)
                       .arg(Html(GetMonthName(month)));
    html += QStringLiteral("<p>Выдана %1, таб. № %2").arg(Html(employee.name)).arg(tn);
    if (!employee.inn.IsEmpty())
        html += QStringLiteral(", ИНН %1").arg(Html(employee.inn));
    html += "</p>" + QString(kTable) +
            QStringLiteral("<thead><tr><th width=10%%>Код</th><th>Вид дохода</th><th "
                           "width=20%%>Сумма</th></tr></thead>");
    // Only accrual codes are listed, in code order, and byCode holds an entry for each of them.
    for (const auto& [code, name] : Codes(rows)) {
        if (!Accrual(code))
            continue;
        PayRow row;
        row.code = code;
        row.name = name;
        html += "<tr>" + CodeCells(row) + MoneyCell(byCode[code]) + "</tr>";
    }
    html += QStringLiteral("<tr><td colspan=2 align=right><b>Общая сумма дохода</b></td>%1</tr>")
                .arg(MoneyCell(totals.accrued, true));
    html += QStringLiteral("<tr><td colspan=2 align=right><b>Сумма налога "
                           "удержанная</b></td>%1</tr></table>")
                .arg(MoneyCell(totals.tax, true));
    html += QStringLiteral("<p>Главный бухгалтер ______________ %1</p>").arg(Html(GetConstant("ORG_GL_BUH")));
    return CString(html);
}

CString GetDoxGod(long tn, long month)
{
    bool ok = true;
    return GetDoxGod(tn, month, ok);
}

CString GetDoxMes(long tn, long year, long month, long cumulative, bool& ok)
{
    if (month < 1)
        return CString();
    // Year from the argument; a non-zero `cumulative` adds the running income and tax columns.
    const std::vector<PayRow> rows = ReadPay(tn, year, 1, month, false, ok);
    if (rows.empty())
        return CString();
    std::vector<Totals> byMonth(size_t(month) + 1);
    for (const PayRow& row : rows)
        byMonth[size_t(row.month)].Add(row);
    const Employee employee = ReadEmployee(tn, ok);
    QString html = QStringLiteral("<p align=center>%1<br><b>Справка о доходе%2 за %3 год</b></p>")
                       .arg(Html(GetConstant("ORG_NAME")))
                       .arg(cumulative ? QStringLiteral(" нарастающим итогом") : QStringLiteral(" по месяцам"))
                       .arg(year);
    html += QStringLiteral("<p>Выдана %1, таб. № %2").arg(Html(employee.name)).arg(tn);
    if (!employee.department.IsEmpty())
        html += QStringLiteral(", %1").arg(Html(employee.department));
    html += "</p>" + QString(kTable);
    html += cumulative ? QStringLiteral("<thead><tr><th>Месяц</th><th>Доход за месяц</th><th>Доход с начала "
                                        "года</th>"
                                        "<th>Налог за месяц</th><th>Налог с начала года</th></tr></thead>")
                       : QStringLiteral("<thead><tr><th>Месяц</th><th>Доход</th><th>Налог удержан</th></tr></thead>");
    Totals sum;
    // Every month from 1 to `month` gets a row, with empty cells where nothing was paid. The
    // running sums add only income and tax.
    for (long m = 1; m <= month; ++m) {
        const Totals& t = byMonth[size_t(m)];
        sum.accrued += t.accrued;
        sum.tax += t.tax;
        html += QStringLiteral("<tr><td>%1</td>").arg(Html(GetMonthName(m))) + MoneyCell(t.accrued);
        if (cumulative)
            html += MoneyCell(sum.accrued);
        html += MoneyCell(t.tax);
        if (cumulative)
            html += MoneyCell(sum.tax);
        html += "</tr>";
    }
    // In the cumulative form the totals sit under the month columns and the running columns stay
    // blank.
    html += cumulative ? QStringLiteral("<tr><td><b>Итого</b></td>%1<td>&nbsp;</"
                                        "td>%2<td>&nbsp;</td></tr>")
                             .arg(MoneyCell(sum.accrued, true), MoneyCell(sum.tax, true))
                       : QStringLiteral("<tr><td><b>Итого</b></td>%1%2</tr>")
                             .arg(MoneyCell(sum.accrued, true), MoneyCell(sum.tax, true));
    html += QStringLiteral("</table><p>Главный бухгалтер ______________ %1</p>").arg(Html(GetConstant("ORG_GL_BUH")));
    return CString(html);
}

CString GetDoxMes(long tn, long year, long month, long cumulative)
{
    bool ok = true;
    return GetDoxMes(tn, year, month, cumulative, ok);
}

CString GetNDFL1(const char* tn, long month, int, bool& ok)
{
    long number = 0;
    if (!Number(tn, number) || month < 1)
        return CString();
    // The cumulative table of GetDoxMes for the year in g_lYear, inside a frame kept on one sheet
    // where it fits.
    const std::vector<PayRow> rows = ReadPay(number, g_lYear, 1, month, false, ok);
    if (rows.empty())
        return CString();
    std::vector<Totals> byMonth(size_t(month) + 1);
    for (const PayRow& row : rows)
        byMonth[size_t(row.month)].Add(row);
    const Employee employee = ReadEmployee(number, ok);
    QString html = QString(kWholeFrameOpen);
    html += QStringLiteral("<p align=center><b>Налоговая карточка по "
                           "учету доходов и налога на доходы "
                           "физических лиц за %1 год</b></p>")
                .arg(g_lYear);
    html += QStringLiteral("<p>Налоговый агент: %1<br>Работник: %2, таб. № %3<br>ИНН: %4</p>")
                .arg(Html(GetConstant("ORG_NAME")), Html(employee.name))
                .arg(number)
                .arg(employee.inn.IsEmpty() ? QStringLiteral("&nbsp;") : Html(employee.inn));
    html += QString(kTable);
    html += QStringLiteral("<thead><tr><th>Месяц</th><th>Доход</th><th>Доход с начала "
                           "года</th><th>Налог удержан</th>"
                           "<th>Налог с начала года</th></tr></thead>");
    Totals sum;
    for (long m = 1; m <= month; ++m) {
        const Totals& t = byMonth[size_t(m)];
        sum.accrued += t.accrued;
        sum.tax += t.tax;
        html += QStringLiteral("<tr><td>%1</td>%2%3%4%5</tr>")
                    .arg(Html(GetMonthName(m)), MoneyCell(t.accrued), MoneyCell(sum.accrued), MoneyCell(t.tax),
                         MoneyCell(sum.tax));
    }
    html += QStringLiteral("<tr><td><b>Итого</b></td>%1<td>&nbsp;</"
                           "td>%2<td>&nbsp;</td></tr></table>")
                .arg(MoneyCell(sum.accrued, true), MoneyCell(sum.tax, true));
    return CString(html + kWholeFrameClose + "<br>");
}

CString GetNDFL1(const char* tn, long month, int unused)
{
    bool ok = true;
    return GetNDFL1(tn, month, unused, ok);
}

namespace {

CString SheetBank(long sheet, const char* column, const char* constant)
{
    // Reads one column of the sheet's row in nv; no row or a blank value gives the organisation
    // constant instead.
    CString value = ExecuteString(FormatText("select %s as str from nv where id=%ld", column, sheet));
    value.Trim();
    return value.IsEmpty() ? GetConstant(constant) : value;
}

} // namespace

// The sheet's settlement account, or else ORG_RS; the three below do the same for the
// correspondent account, the BIK and the INN.
CString GetOrgRS(long sheet)
{
    return SheetBank(sheet, "rs", "ORG_RS");
}

CString GetOrgKS(long sheet)
{
    return SheetBank(sheet, "ks", "ORG_KS");
}

CString GetOrgBIK(long sheet)
{
    return SheetBank(sheet, "bik", "ORG_BIK");
}

CString GetOrgINN(long sheet)
{
    return SheetBank(sheet, "inn", "ORG_INN");
}
