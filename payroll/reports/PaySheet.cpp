/*
 * Builds the SQL of the cash payment sheet's lists, total and rows, and the sheet's HTML page.
 * Every statement branches on q.code: when it is empty, NetHalves selects the month's net pay;
 * otherwise CodeRows picks that pay code's rows. q.filter is spliced into both as text, so it is
 * empty or starts with "and". WritePaySheet reads the total, gathers the rows, then starts the
 * page and writes PaySheetBody's bytes in one call. The head pieces open tables that
 * TotalAndSignatures or the incomplete end closes.
 */
#include "PaySheet.h"

#include "CheckLists.h"
#include "PayrollPage.h"
#include "appcore.h"
#include "gridbase.h"
#include "ncalcset.h"
#include "ndbcore.h"

#include <QByteArray>

#include <algorithm>
#include <string>

namespace npaymar {

namespace {

// The month's accruals of each employee, then his deductions with their sign
// turned, each half under `filter`; `by` names what the halves are grouped by
// besides the employee. "union all": a deduction half equal to the accrual
// half still counts.
CString NetHalves(const PaySheetQuery& q, const char* columns, const char* by)
{
    // The year and month come from the query, not the globals. For an employee with 5000 of
    // accruals and 650 of deductions, the halves give rows of 5000 and -650, which the outer
    // queries sum to 4350. `columns` and `by` are used in both halves alike, so the union's
    // columns line up.
    return FormatText("select %s,sum(paymar_NUz.s) as s from paymar_NUz left join tn on tn.tn=paymar_NUz.tn "
                      "where paymar_NUz.g=%ld and paymar_NUz.ms=%ld %s and paymar_NUz.kou<=200 group by %s "
                      "union all "
                      "select %s,-sum(paymar_NUz.s) as s from paymar_NUz left join tn on tn.tn=paymar_NUz.tn "
                      "where paymar_NUz.g=%ld and paymar_NUz.ms=%ld %s and paymar_NUz.kou>200 group by %s",
                      columns, q.year, q.month, q.filter, by, columns, q.year, q.month, q.filter, by);
}

// The month's rows of the code under the filter, with the employee and
// `joins` joined.
CString CodeRows(const PaySheetQuery& q, const char* joins)
{
    // Returns only the from and where clauses; callers put the select before it and their grouping
    // after. The code is compared with q.code's text pasted in, and `joins` goes between the
    // employee join and the where.
    return FormatText("from paymar_NUz left join tn on tn.tn=paymar_NUz.tn %s where paymar_NUz.g=%ld and "
                      "paymar_NUz.ms=%ld and paymar_NUz.kou=%s %s",
                      joins, q.year, q.month, q.code, q.filter);
}

// The data cells have no bottom border: each row's top line closes the row above it, and the
// totals row, drawn with kBorderAll, closes the last one.
const char* const kBorder = "border:solid;border-bottom:none;border-left:solid windowtext 1.0pt;border-right:solid "
                            "windowtext 1.0pt;border-top:solid windowtext 1.0pt;padding:0cm 5.4pt 0cm 5.4pt";
const char* const kBorderAll = "border:solid;border-bottom:solid windowtext 1.0pt;border-left:solid windowtext "
                               "1.0pt;border-right:solid windowtext 1.0pt;border-top:solid windowtext "
                               "1.0pt;padding:0cm 5.4pt 0cm 5.4pt";

CString HeadCell(const char* caption)
{
    return FormatText("<td align=center valign=top style='%s'>%s</td> ", kBorder, caption);
}

// Opens an outer table and a nested one without closing them; TitleAndOrganisation and TableHead
// add rows to the nested one. `total` and `words` go in as given, while the two constants are
// escaped. The doubled percent signs keep a literal percent through FormatText.
CString UpperBlock(const CString& total, const CString& words)
{
    return FormatText(
        "<table cellpadding=0 cellspacing=0 border=0 width=730><tr><td "
        "width=10%%>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td><td> <table cellpadding=0 "
        "cellspacing=0 border=0 width=100%%> <tr><td colspan=5>В кассу для оплаты в срок</td></tr> <tr><td colspan=5>с _______________ "
        "20&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;г.</td></tr> <tr><td colspan=5>по _______________ "
        "20&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;г.</td></tr> <tr><td colspan=5>в сумме %s</td></tr> "
        "<tr><td colspan=5>Руководитель:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;_____________ <i>%s</i></td></tr> "
        "<tr><td colspan=5>Главный бухгалтер: _____________ <i>%s</i></td></tr> <tr><td colspan=5>Сумма прописью: "
        "<i>%s</i></td></tr>",
        total, HtmlText(GetConstant("ORG_RUK", 1)), HtmlText(GetConstant("ORG_GL_BUH", 1)), words);
}

CString TitleAndOrganisation(const PaySheetNames& names)
{
    // The heading takes the working month and year from the globals, not from the query that
    // WritePaySheet read.
    CString html = FormatText("<tr><td align=center colspan=5><br><b>Платежная ведомость № "
                              "___________</b><br>На выдачу зарплаты за %s %ldг.</td></tr>",
                              GetMonthName(g_lMonth), long(g_lYear));
    html += FormatText("<tr><td colspan=5><table width=100%%> <tr><td colspan=4>Учреждение (централизованная "
                       "бухгалтерия): %s<br>Структурное подразделение: %s<br>Раздел (подраздел): 301<br>Целевая "
                       "статья<br>Вид расходов СМЕТА БК РФ 110110<br>Единица измерения: рубли<br>Источник "
                       "финансирования:<br>Корреспондирующий счет:</td><td align=right "
                       "valign=top>%s</td></tr></table></td></tr>",
                       HtmlText(GetConstant("ORG_NAME", 0)), HtmlText(names.departments),
                       GetOKUD("389", nullptr, nullptr));
    html += "<tr><td align=right colspan=5 height=30 valign=center>Расходный кассовый "
            "ордер №&nbsp;&nbsp;_________&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
            "Дата&nbsp;&nbsp;_______________</td></tr>";
    html += FormatText("<tr><td colspan=5>Подразделение: %s</td></tr><tr><td colspan=5>Ведомость: %s</td></tr><tr><td colspan=5>"
                       "Категория: %s</td></tr>",
                       HtmlText(names.departments), HtmlText(names.sheets), HtmlText(names.categories));
    return html;
}

// The five captions match the five cells AppendRow writes; the table is left open for the rows.
CString TableHead()
{
    return "<tr><td colspan=5> <table class=MsoTableGrid border=1 cellspacing=0 cellpadding=0 "
           "style='border-collapse:collapse;border:none' width=100%> <tr> " +
           HeadCell("н/п") + HeadCell("Таб.<br>№") + HeadCell("Фамилия имя отчество") + HeadCell("Сумма") +
           HeadCell("Расписка<br>в получении") + "</tr>";
}

// SheetAmount's text as bytes, made without a text between: the amount
// rounded as every report rounds it (RoundedNumberBytes), its whole part
// grouped by threes from the point.
std::string SheetAmountBytes(double amount)
{
    std::string text = RoundedNumberBytes(amount, 2);
    const size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
    // A text without a point groups from its end: npos is cut down to the size.
    const size_t point = std::min(text.find('.'), text.size());
    // For "-1234567.50": the point is at 8 and the sign takes 1; a blank goes in at 5, then at 2,
    // giving "-1 234 567.50". The loop stops once three digits or fewer are left after the sign,
    // so "999.00" and "-100.00" get no blank.
    for (size_t at = point; at > sign + 3; at -= 3)
        text.insert(at - 3, 1, ' ');
    return text;
}

// The pieces of a row around its four values, in the page's UTF-8 once: a
// sheet of every department has a row for each of hundreds of employees, and
// a row formatted as a text of its own cost several times its reading.
struct RowPieces {
    QByteArray number, tn, fio, amount, end;
};

const RowPieces& Pieces()
{
    // Built once on first use; the language makes the static's initialisation thread-safe, and
    // later calls return the same pieces.
    static const RowPieces pieces = [] {
        const QByteArray border(kBorder);
        RowPieces p;
        p.number = "<tr height=23> <td align=right valign=center style='" + border + "'>";
        p.tn = "&nbsp;</td> <td align=right valign=center style='" + border + "'>";
        p.fio = "&nbsp;</td> <td valign=center style='" + border + "'>&nbsp;";
        p.amount = "</td> <td align=right valign=center style='" + border + "'>";
        p.end = "&nbsp;</td> <td valign=center style='" + border + "'>&nbsp;</td></tr>";
        return p;
    }();
    return pieces;
}

void AppendRow(QByteArray& html, int n, const PaySheetRow& row)
{
    const RowPieces& p = Pieces();
    // n is the running number PaySheetBody counts from 1; the name is escaped, and the numbers are
    // written as plain digits.
    html += p.number;
    html += QByteArray::number(n);
    html += p.tn;
    html += QByteArray::number(qlonglong(row.tn));
    html += p.fio;
    html += HtmlText(row.fio).GetString();
    html += p.amount;
    const std::string amount = SheetAmountBytes(row.amount);
    html.append(amount.data(), qsizetype(amount.size()));
    html += p.end;
}

CString TotalAndSignatures(const CString& total, const CString& words)
{
    // Closes the data table with the totals row. Its receipt cell has a border only on top,
    // leaving that column open below the last row.
    CString html = FormatText(
        "<tr height=23><td align=center colspan=3 style='%s'>Итого</td><td align=right style='%s'>%s&nbsp;</td>"
        "<td style='border:solid;border-bottom:none;border-left:none windowtext 1.0pt;border-right:none windowtext "
        "1.0pt;border-top:solid windowtext 1.0pt;padding:0cm 5.4pt 0cm 5.4pt'>&nbsp;</td></tr></table></td></tr>",
        kBorderAll, kBorderAll, total);
    html += FormatText("<tr><td colspan=5 height=30><br>Сумма прописью: <i>%s</i></td></tr>", words);
    html += "<tr><td colspan=5 height=30><br>Ведомость составил "
            "_____________________&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;ведомость проверил "
            "________________________</td></tr>"
            "<tr><td colspan=5 height=30><br>По ведомости выдано "
            "_______________________________________________________________</td></tr>"
            "<tr><td colspan=5 height=30><br>"
            "_________________________________________________________________________________</td></tr>"
            "<tr><td colspan=5 height=30><br>Кассир _________________________________________</td></tr>"
            "</td></tr></table>";
    return html;
}

} // namespace

CString PaySheetDepartmentsSql(const PaySheetQuery& q)
{
    // Net mode lists every department with any row in the month, whatever an employee's net, while
    // the rows query keeps only nets above zero.
    if (q.code.IsEmpty())
        return FormatText("select distinct tn.prd,spr_prd.name from ( %s ) q left join tn on tn.tn=q.tn left join "
                          "spr_prd on spr_prd.id=tn.prd group by tn.prd,spr_prd.name order by %s",
                          NetHalves(q, "paymar_NUz.tn", "paymar_NUz.tn"), (LPCTSTR)SqlNullsFirst("tn.prd"));
    return FormatText("select distinct tn.prd,spr_prd.name %s group by tn.prd,spr_prd.name order by %s",
                      CodeRows(q, "left join spr_prd on spr_prd.id=tn.prd"), (LPCTSTR)SqlNullsFirst("tn.prd"));
}

CString PaySheetSheetsSql(const PaySheetQuery& q)
{
    // The halves group by employee and sheet, so a sheet is listed when any of its employees has a
    // row on it under the filter.
    if (q.code.IsEmpty())
        return FormatText("select distinct q.nv,nv.name from ( %s ) q left join nv on nv.id=q.nv group by "
                          "q.nv,nv.name order by q.nv",
                          NetHalves(q, "paymar_NUz.tn,paymar_NUz.nv", "paymar_NUz.tn,paymar_NUz.nv"));
    return FormatText("select distinct paymar_NUz.nv,nv.name %s group by paymar_NUz.nv,nv.name order by "
                      "paymar_NUz.nv",
                      CodeRows(q, "left join nv on nv.id=paymar_NUz.nv"));
}

CString PaySheetCategoriesSql(const PaySheetQuery& q)
{
    // The category is tn.kat, carried out of the halves as q.kat.
    if (q.code.IsEmpty())
        return FormatText("select distinct q.kat,spr_paymar_kat.name from ( %s ) q left join spr_paymar_kat on "
                          "spr_paymar_kat.id=q.kat group by q.kat,spr_paymar_kat.name order by %s",
                          NetHalves(q, "paymar_NUz.tn,tn.kat", "paymar_NUz.tn,paymar_NUz.nv,tn.kat"),
                          (LPCTSTR)SqlNullsFirst("q.kat"));
    return FormatText("select distinct tn.kat,spr_paymar_kat.name %s group by tn.kat,spr_paymar_kat.name order by %s",
                      CodeRows(q, "left join spr_paymar_kat on spr_paymar_kat.id=tn.kat"),
                      (LPCTSTR)SqlNullsFirst("tn.kat"));
}

CString PaySheetTotalSql(const PaySheetQuery& q)
{
    // Only positive nets are added, through the same having as the rows query, so the rows add up
    // to the total: nets of 4350 and -200 give 4350.
    if (q.code.IsEmpty())
        return FormatText("select sum(s) as str from ( select tn,sum(s) as s from ( %s ) q group by tn having "
                          "sum(s)>0 ) qq",
                          NetHalves(q, "paymar_NUz.tn", "paymar_NUz.tn"));
    return FormatText("select sum(paymar_NUz.s) as str %s", CodeRows(q, ""));
}

CString PaySheetRowsSql(const PaySheetQuery& q)
{
    // Rows are ordered by personnel number, which is the order PaySheetBody numbers them in.
    if (q.code.IsEmpty())
        return FormatText("select q.tn,%s as fio,sum(q.s) as s from ( %s ) q left join tn on tn.tn=q.tn group by "
                          "q.tn,f,i,o having sum(q.s)>0 order by q.tn",
                          GL_SqlFioShort(), NetHalves(q, "paymar_NUz.tn", "paymar_NUz.tn"));
    return FormatText("select paymar_NUz.tn,%s as fio,sum(paymar_NUz.s) as s %s group by paymar_NUz.tn,f,i,o "
                      "order by paymar_NUz.tn",
                      GL_SqlFioShort(), CodeRows(q, ""));
}

CString PaySheetCombination(const CString& department, const CString& sheet, const CString& category)
{
    // "12", "3" and "7" give "and tn.prd=12 and paymar_NUz.nv=3 and tn.kat=7"; a key such as "x"
    // in any of the three gives an empty filter.
    const CString d = naddviews::WholeNumber(department);
    const CString s = naddviews::WholeNumber(sheet);
    const CString k = naddviews::WholeNumber(category);
    if (d.IsEmpty() || s.IsEmpty() || k.IsEmpty())
        return CString();
    return FormatText("and tn.prd=%s and paymar_NUz.nv=%s and tn.kat=%s", d, s, k);
}

CString SheetAmount(double amount)
{
    return CString(SheetAmountBytes(amount));
}

QByteArray PaySheetBody(double total, const PaySheetNames& names, const std::vector<PaySheetRow>& rows, bool complete)
{
    // An incomplete sheet gets an empty total and no words, so the upper block's amount lines stay
    // blank too.
    const CString totalText = complete ? SheetAmount(total) : CString();
    const CString words = complete ? HtmlText(CHelpers::GetWrittenRubles(total, 0)) : CString();
    // The head is built as a CString and turned into UTF-8 once; the rows are appended as bytes
    // after it.
    QByteArray html = (UpperBlock(totalText, words) + TitleAndOrganisation(names) + TableHead()).ToQString().toUtf8();
    const CString end =
        complete ? TotalAndSignatures(totalText, words) : "</table></td></tr></table>" + IncompleteMark();
    // A row comes to some 1,100 bytes.
    html.reserve(html.size() + qsizetype(rows.size()) * 1200 + 4096);
    int n = 0;
    for (const PaySheetRow& row : rows)
        AppendRow(html, ++n, row);
    html += end.GetString();
    return html;
}

int WritePaySheet(PayrollPage& page, const PaySheetQuery& q, const PaySheetNames& names)
{
    bool ok = true;
    // A failed read and a zero total both return 0 before Start, so no file is made. The total is
    // the text the statement returns, read by atof.
    const double total = atof(ExecuteString(PaySheetTotalSql(q), ok));
    if (!ok || total == 0.0)
        return 0;
    // All rows are read before the page starts. On a database error ForEachRow gives a negative
    // count, and the rows read so far still make a sheet, marked incomplete.
    std::vector<PaySheetRow> rows;
    const bool complete = ForEachRow(PaySheetRowsSql(q), [&](_RecordsetPtr& row) {
                              rows.push_back({atol(SafeArayToString(row->GetCollect("tn"))),
                                              SafeArayToString(row->GetCollect("fio")),
                                              atof(SafeArayToString(row->GetCollect("s")))});
                          }) >= 0;
    // When Start fails the write is skipped; either failure gives -1.
    return page.Start() && page.WriteUtf8({PaySheetBody(total, names, rows, complete)}) ? 1 : -1;
}

CString PaySheetTitle(const PaySheetNames& names)
{
    return "Пл. ведомость на з/пл: " + names.departments + ", " + names.sheets + ", " + names.categories;
}

} // namespace npaymar
