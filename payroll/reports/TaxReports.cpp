/*
 * Computes and prints two income-tax reports from the payroll tables: a department's monthly
 * income-tax summary and the annual accruals sheet. Every figure is read as text from one
 * statement and turned into a number. One `ok` flag is passed from read to read, so after the
 * first failed read no further statement runs and every later read yields 0. TaxableIncomeSql
 * builds the income statement that both reports share, and ReadTaxFigures combines it with
 * allowances and income from elsewhere into the summary's figures. Each page writer starts a
 * PayrollPage, writes the head and a row per employee, then closes the table. Page writes
 * (`written`) and database reads (`ok`) are tracked apart: a failed write returns FALSE, while a
 * failed read still closes the table and marks the page cut.
 */
#include "TaxReports.h"

#include "PayrollPage.h"
#include "gridbase.h"
#include "ncalcset.h"
#include "ndbcore.h"

#include <algorithm>

namespace npaymar {

namespace {

// The pay kinds linked to an income-tax kind, each once, among `kinds`
// ("spr_tvx.id<=200").
CString TaxLinkedKinds(const char* kinds)
{
    // `kinds` is pasted after "and", so it must be a whole condition on spr_tvx. `distinct` lists
    // a pay kind linked to several tax kinds once, so joining this list to paymar_nuz does not
    // repeat that kind's rows.
    return FormatText("select distinct spr_tvx.id as idd from spr_vou inner join spr_tvx on spr_tvx.kou=spr_vou.id "
                      "where (spr_vou.alg=30 or spr_vou.alg=31 or spr_vou.alg=32) and %s",
                      kinds);
}

// An amount brought to kopecks, as the payroll's printouts round.
double Kopecks(double value)
{
    // The value goes through the same text formatting as the printed figures and is read back, so
    // later sums work on the amount as it is shown.
    return atof(FormatNumber(value, "", 2));
}

// A whole-rouble amount.
double Roubles(double value)
{
    // Zero decimals, so the result has no kopecks; the summary's taxable and due amounts go
    // through it.
    return atof(FormatNumber(value, "-", 0));
}

// The number of a figure's text; `ok` turns false for good after a failure,
// and once it is false nothing more is read.
double Read(const CString& sql, bool& ok)
{
    // Once a read has failed, later reads run no statement and give 0; callers check `ok` before
    // printing anything, so these zeros never appear as figures.
    if (!ok)
        return 0;
    bool read = true;
    // Empty text, as from a sum over no rows, gives 0 through atof, the same as a real zero.
    const double value = atof(ExecuteString(sql, read));
    // `ok` is still true at this point, so this is the same as taking `read`: a later read can
    // never turn a failure back into success.
    ok = ok && read;
    return value;
}

// Works like Read but through ExecuteMony. It can also hand back the raw text, which lets a caller
// tell an empty sum from a sum of zero.
double ReadMoney(const CString& sql, bool& ok, CString* text = nullptr)
{
    if (!ok)
        return 0;
    bool read = true;
    const CString money = ExecuteMony(sql, read);
    ok = ok && read;
    if (text)
        *text = money;
    return atof(money);
}

// An amount read as text with two decimals, blank where nothing was summed.
CString MoneyOrBlank(const CString& text)
{
    // For example, "" gives an empty cell, while "12.5" is printed by ftoa2 from 12.5.
    return text.IsEmpty() ? CString() : ftoa2(atof(text));
}

// One row of an employee list: `tn` is parsed from its text, `fio` is kept as read.
struct Employee {
    long tn;
    CString fio;
};

// The employees of a statement's fields tn and fio; false after a failure
// (reported), the employees read before it kept.
bool ReadEmployees(const CString& sql, std::vector<Employee>& employees)
{
    // Rows are appended as they arrive, so a failure part way through leaves the earlier employees
    // in the vector. A negative result from ForEachRow counts as failure.
    return ForEachRow(sql, [&](_RecordsetPtr& row) {
               employees.push_back(
                   {atol(SafeArayToString(row->GetCollect("tn"))), SafeArayToString(row->GetCollect("fio"))});
           }) >= 0;
}

// Two header rows: the first seven columns span both rows, and the income-tax column splits into
// four (due from the year's start, withheld from the year's start, to withhold this month, total),
// giving the eleven cells of kSummaryRow.
const char* const kSummaryHead =
    "<tr><td><table width=100%% border=1 cellpadding=0 cellspacing=0>"
    "<tr><td rowspan=2 align=center>Таб.<br>№</td><td rowspan=2 align=center width=22%%>Ф.И.О.</td><td rowspan=2 "
    "align=center>Совоку-<br>пный<br>доход</td><td rowspan=2 align=center>Льгот<br>на<br>де-<br>тей</td><td "
    "rowspan=2 align=center>Льгот<br>на<br>чело-<br>века</td><td rowspan=2 "
    "align=center>Необла-<br>гаемая<br>сумма</td><td rowspan=2 align=center>Облага-<br>емая<br>сумма</td><td "
    "align=center colspan=4>Подоходный налог</td></tr><tr><td "
    "align=center>Подлежит<br>к<br>удержа-<br>нию<br>с начала<br>года</td><td "
    "align=center>Удержано<br>с<br>начала<br>года</td><td "
    "align=center>К<br>удержа-<br>нию<br>в<br>отчетном<br>месяце</td><td align=center>Итого</td></tr>";

// Eleven cells, filled in the order of the FormatText call in WriteTaxSummary: number, name,
// income, the two allowances, non-taxed sum, taxable sum, then the four tax figures.
const char* const kSummaryRow =
    "<tr><td align=right>%s&nbsp;</td><td>&nbsp;%s</td><td align=right>%s&nbsp;</td><td "
    "align=right>%s&nbsp;</td><td align=right>%s&nbsp;</td><td align=right>%s&nbsp;</td><td "
    "align=right>%s&nbsp;</td><td align=right>%s&nbsp;</td><td align=right>%s&nbsp;</td><td "
    "align=right>%s&nbsp;</td><td align=right>%s&nbsp;</td></tr>";

// Five cells: number, name, income, sick pay, tax.
const char* const kYearRow = "<tr><td align=right>%s&nbsp;</td><td>&nbsp;%s</td><td align=right>%s&nbsp;</td><td "
                             "align=right>%s&nbsp;</td><td align=right>%s&nbsp;</td></tr>";

} // namespace

CString TaxableIncomeSql(long year, const CString& months, long tn, bool lessDeductions)
{
    // A kind with no non-taxable amount subtracts 0. The same expression appears in both the
    // subtraction and the `having` test, so the two always agree.
    const CString relief = SqlIsNull("spr_vou.vych_s", "0");
    // Per month, sheet and kind, its rows are summed less vych_s. A group is kept when the result
    // is above 0 or when the kind has no vych_s. Example: 3000 less 1000 counts 2000; 500 less
    // 1000 is dropped instead of counting -500; -200 with no vych_s is kept as -200. `months` is
    // pasted after the year test, so it must be empty or begin with "and".
    CString sql = FormatText(
        "select sum(s) as str from ( select sum(s_) as s from ( select round(sum(paymar_nuz.s)-%s,2) as s_ from ( %s "
        ") q_ left join spr_vou on spr_vou.id=q_.idd inner join paymar_nuz on paymar_nuz.kou=q_.idd where "
        "paymar_nuz.g=%ld %s and paymar_nuz.tn=%ld group by paymar_nuz.ms,paymar_nuz.nv,paymar_nuz.kou,spr_vou.vych_s "
        "having round(sum(paymar_nuz.s)-%s,2)>0 or spr_vou.vych_s=0 or spr_vou.vych_s is null ) q__",
        relief, TaxLinkedKinds("spr_tvx.id<=200"), year, months, tn, relief);
    // The second part of the union adds the negated sum of kinds linked to tax kinds above 200
    // other than 223. The outer sum therefore gives income less those deductions, and no vych_s
    // test applies to them.
    if (lessDeductions)
        sql += FormatText(" union all select -sum(paymar_nuz.s) as s from paymar_nuz inner join ( %s ) d_ on "
                          "d_.idd=paymar_nuz.kou where paymar_nuz.tn=%ld and paymar_nuz.g=%ld %s",
                          TaxLinkedKinds("spr_tvx.id>200 and spr_tvx.id<>223"), tn, year, months);
    // Closes the derived table, so the outer `sum(s)` adds both parts of the union into the single
    // value "str".
    return sql + " ) query";
}

bool ReadTaxFigures(long year, long month, long tn, TaxFigures& f)
{
    bool ok = true;
    // The allowance sums filter on year and employee only, with no month limit.
    f.children = Read(FormatText("select sum(s) from paymar_m_ where g=%ld and tn=%ld and lg=101", year, tn), ok);
    f.personal = Read(FormatText("select sum(s) from paymar_m_ where g=%ld and tn=%ld and lg=103", year, tn), ok);
    // These three columns come from the employee's paymar_doxod row for the year. With no such row
    // each read is empty text, which gives 0.
    f.other = Read(FormatText("select sov as str from paymar_doxod where g=%ld and tn=%ld", year, tn), ok);
    f.otherRelief = Read(FormatText("select lg as str from paymar_doxod where g=%ld and tn=%ld", year, tn), ok);
    f.otherTax = Read(FormatText("select ud as str from paymar_doxod where g=%ld and tn=%ld", year, tn), ok);
    // Example: children 1400, personal 0, otherRelief 500 gives relief 1900.
    f.relief = Kopecks(f.children + f.personal + f.otherRelief);
    // Income covers months up to and including `month`, with the tax-linked deductions taken off.
    f.income = ReadMoney(TaxableIncomeSql(year, FormatText("and paymar_nuz.ms<=%ld", month), tn, true), ok);
    // Example: income 20000, other 0, relief 1900 gives 18100 taxable. Due is 18100 × 0.13 = 2353.
    // A negative base is clamped to 0 before rounding.
    f.taxable = Roubles(std::max(0.0, f.income + f.other - f.relief));
    f.due = Roubles(f.taxable * 0.13);
    // Counts only months before `month` (ms<month), so this month's own tax rows are not treated
    // as already withheld. The tax withheld elsewhere is added. Example: 2000 + 0 gives W 2000,
    // and M becomes 2353 − 2000 = 353.
    f.withheld = Kopecks(Read(FormatText("select sum(s) as str from paymar_NUz left join spr_vou on "
                                         "spr_vou.id=paymar_NUz.kou where tn=%ld and (alg=30 or alg=31 or alg=32) "
                                         "and g=%ld and ms<%ld",
                                         tn, year, month),
                              ok) +
                         f.otherTax);
    // When more was withheld than is due, the figure shows 0 instead of a negative amount.
    f.toWithhold = std::max(0.0, Kopecks(f.due - f.withheld));
    // After a failed read the later figures are zeros, and the caller prints no row for them.
    return ok;
}

BOOL WriteTaxSummary(PayrollPage& page, long year, long month, long department, const CString& name)
{
    // If the page cannot start, nothing is written and FALSE is returned.
    if (!page.Start())
        return FALSE;
    BOOL written = page.Write(FormatText(
        "<table width=730><tr><td align=center><h2>Сводная по подоходному налогу за %s %ldг.</h2></td></tr><tr><td>"
        "<table width=100%%><tr><td>Учреждение (централизованная бухгалтерия): %s<br>Структурное подразделение: "
        "%s<br>Раздел (подраздел): 301<br>Целевая статья<br>Вид расходов СМЕТА БК РФ 110110<br>Единица измерения: "
        "рубли</td><td align=right valign=top>%s</td></tr></table></td></tr>",
        GetMonthName(month), year, HtmlText(GetConstant("ORG_NAME", 0)), HtmlText(name), GetOKUD("", nullptr, nullptr)));
    // Each step is chained with `&&`, so after the first failed write no further page writes are
    // attempted.
    written = written && page.WritePiece(kSummaryHead);
    std::vector<Employee> employees;
    // Grouping by tn and name gives one row per employee, even with several categories. The order
    // puts each employee at his smallest category code, then by number, over the department's
    // months up to `month`.
    bool ok = ReadEmployees(FormatText("select paymar_M.tn,fio_r as fio from paymar_M left join tn on "
                                       "tn.tn=paymar_M.tn where paymar_M.prd=%ld and paymar_M.g=%ld and "
                                       "paymar_M.ms<=%ld group by paymar_M.tn,fio_r order by "
                                       "min(paymar_M.kat),paymar_M.tn",
                                       department, year, month),
                            employees);
    // The loop stops at the first failed read or failed write. Rows already written stay on the
    // page.
    for (size_t i = 0; ok && written && i < employees.size(); ++i) {
        TaxFigures f;
        ok = ReadTaxFigures(year, month, employees[i].tn, f);
        if (ok)
            written = page.Write(FormatText(kSummaryRow, utoa(employees[i].tn), HtmlText(employees[i].fio),
                                            ftoa2(f.income + f.other), ftoa2(f.children), ftoa2(f.personal),
                                            ftoa2(f.relief), ftoa2(f.taxable), ftoa2(f.due), ftoa2(f.withheld),
                                            ftoa2(f.toWithhold), ftoa2(f.toWithhold + f.withheld)));
    }
    // The table is closed even after a failed read, so the cut page still shows a whole table.
    written = written && page.Write("</table></td></tr></table>");
    // A failed read still returns TRUE, so the page is shown, but with its incomplete mark.
    if (written && !ok)
        page.MarkCut();
    return written;
}

BOOL WriteYearSheet(PayrollPage& page, long year, const CString& months, const CString& monthNames,
                    bool lessDeductions)
{
    if (!page.Start())
        return FALSE;
    BOOL written = page.Write(FormatText(
        "<table cellpadding=0 cellspacing=0 border=0 width=730 valign=top><tr><td width=5%%>&nbsp;</td><td><b>"
        "Начислено за %ld год<br>%s</b></td></tr><tr><td>&nbsp;</td><td><table cellpadding=0 cellspacing=0 border=1 "
        "width=100%%> <tr><td align=center>Таб.<br>№</td><td align=center>Ф.И.О.</td><td "
        "align=center>Совокупный</td><td align=center>Больничные</td><td align=center>п/н</td></tr>",
        year, HtmlText(monthNames)));
    std::vector<Employee> employees;
    // Names come from GL_SqlFio's expression, grouped by tn and its name parts, in order of
    // number.
    bool ok = ReadEmployees(FormatText("select distinct paymar_NUz.tn,%s as fio from paymar_NUz left join tn on "
                                       "tn.tn=paymar_NUz.tn where paymar_NUz.g=%ld %s group by paymar_NUz.tn,f,i,o "
                                       "order by paymar_NUz.tn",
                                       GL_SqlFio(), year, months),
                            employees);
    // Income and sick pay add up the unrounded sums read. Tax adds up the rounded figure, so the
    // tax total equals the sum of its printed cells.
    double incomeTotal = 0, sickTotal = 0, taxTotal = 0;
    for (size_t i = 0; ok && written && i < employees.size(); ++i) {
        const long tn = employees[i].tn;
        CString income, sick;
        // The text is kept so that an employee with nothing summed gets a blank cell rather than
        // 0.00.
        const double incomeSum = ReadMoney(TaxableIncomeSql(year, months, tn, lessDeductions), ok, &income);
        // The tax withheld is what the pay-code book marks as income tax
        // (algorithms 30 to 32); no code is taken by its number, since an
        // institution numbers its codes as it likes (11 is a bonus in many).
        const double taxSum = ReadMoney(FormatText("select sum(s) as str from paymar_NUz left join spr_vou on "
                                                   "spr_vou.id=paymar_NUz.kou where tn=%ld and g=%ld %s and (alg=30 "
                                                   "or alg=31 or alg=32)",
                                                   tn, year, months),
                                        ok);
        // Sick pay means pay kinds 5 and 31, taken by their numbers.
        const double sickSum = ReadMoney(FormatText("select sum(s) as str from paymar_NUz where tn=%ld and g=%ld %s "
                                                    "and (kou=5 or kou=31)",
                                                    tn, year, months),
                                         ok, &sick);
        // The break comes before the row is written, so a row whose reads were cut short is left
        // out entirely.
        if (!ok)
            break;
        const double tax = Kopecks(taxSum);
        written = page.Write(
            FormatText(kYearRow, utoa(tn), HtmlText(employees[i].fio), MoneyOrBlank(income), MoneyOrBlank(sick), ftoa2(tax)));
        incomeTotal += incomeSum;
        sickTotal += sickSum;
        taxTotal += tax;
    }
    // Totals are printed only when every row was read, so a cut page never shows totals that look
    // complete.
    if (written && ok)
        written = page.Write(FormatText("<tr><td colspan=2 align=right>Итого:&nbsp;</td><td "
                                        "align=right>%s&nbsp;</td><td align=right>%s&nbsp;</td><td "
                                        "align=right>%s&nbsp;</td></tr>",
                                        ftoa2(incomeTotal), ftoa2(sickTotal), ftoa2(taxTotal)));
    written = written && page.Write("</table></td></tr></table>");
    // As in the summary, the page is marked incomplete only when its own writes went through.
    if (written && !ok)
        page.MarkCut();
    return written;
}

} // namespace npaymar
