#include "CashBookSheet.h"

#include "CHelpers.h"
#include "CheckBookPage.h"
#include "DbDialect.h"
#include "DbSideRead.h"
#include "appcore.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "ReportRows.h"
#include "RowFields.h"
#include "ScriptReadCache.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace nledmark {

namespace {

// The page, piece by piece ("%%" gives "%").
const char* const kHead =
    "<table width=730 cellpadding=0 cellspacing=0 border=0> \t\t<tr height=20><td>"
    " \t\t<table width=100%%><tr> \t\t<td nowrap><b>КАССА за %02d %s %dг.</b></td>"
    " \t\t<td align=center width=40%% nowrap><b>Форма 440</td> \t\t<td align=right><b>лист</b></td>"
    " \t\t<td width=10%% align=right> \t\t <table cellpadding=3 cellspacing=3 border=1><tr>"
    "<td align=center width=70><b>%d</b>&nbsp;</td></tr></table></td> \t\t</tr></table> \t\t</td>"
    "</tr> \t\t<tr height=20><td><b>Вкладной лист кассовой книги.</b></td></tr> \t\t<tr height=20>"
    "<td>Единица измерения (ОКЕИ или ОКБ): <b>руб.</b></td></tr> \t\t<tr><td>"
    "<table width=100%% cellpadding=0 cellspacing=0 border=1><tr> \t\t<td align=center rowspan=2><b>"
    "№ доку-<br>мента</b></td> \t\t<td align=center rowspan=2><b>От кого получено<br>"
    "или кому выдано</b></td> \t\t<td align=center rowspan=2><b>Номер<br>корр.<br>счета</b></td>"
    " \t\t<td align=center colspan=2 width=140><b>По бюджету</b></td>"
    " \t\t<td align=center colspan=2 width=140><b>По внебюджетным средствам</b></td> \t\t</tr><tr>"
    " \t\t<td align=center><b>Приход</b></td> \t\t<td align=center><b>Расход</b></td>"
    " \t\t<td align=center><b>Приход</b></td> \t\t<td align=center><b>Расход</b></td> \t\t</tr><tr>"
    " \t\t<td align=center><b>1</b></td> \t\t<td align=center><b>2</b></td> \t\t<td align=center><b>"
    "3</b></td> \t\t<td align=center><b>4</b></td> \t\t<td align=center><b>5</b></td>"
    " \t\t<td align=center><b>6</b></td> \t\t<td align=center><b>7</b></td> \t\t</tr>";
const char* const kOpeningRow =
    "<tr><td align=center colspan=3><b>Остаток на начало  дня</b></td><td align=right>"
    "&nbsp;%s&nbsp;</td><td align=center>%s&nbsp;</td><td align=right>&nbsp;%s&nbsp;</td>"
    "<td align=center>%s&nbsp;</td></tr>";
const char* const kTotalsRow =
    "<tr><td align=center colspan=3><b>Итого за день</b></td><td align=right>&nbsp;%s&nbsp;</td>"
    "<td align=right>&nbsp;%s&nbsp;</td><td align=right>&nbsp;%s&nbsp;</td><td align=right>"
    "&nbsp;%s&nbsp;</td></tr>";
const char* const kClosingRow =
    "<tr><td align=center colspan=3><b>Остаток на конец  дня</b></td><td align=right>"
    "&nbsp;%s&nbsp;</td><td align=right>&nbsp;%s&nbsp;</td><td align=right>&nbsp;%s&nbsp;</td>"
    "<td align=right>&nbsp;%s&nbsp;</td></tr>";
const char* const kSalaryRow =
    "<tr><td align=center colspan=3><b>в том числе на зарплату</b></td><td align=right>"
    "&nbsp;%s&nbsp;</td><td align=right>&nbsp;%s&nbsp;</td><td align=right>&nbsp;%s&nbsp;</td>"
    "<td align=right>&nbsp;%s&nbsp;</td></tr>";
const char* const kTableEnd =
    "</table></td></tr>";
const char* const kClosingTotal =
    "<tr height=40><td valign=bottom nowrap><table cellpadding=0 cellspacing=0 border=0 width=100%%>"
    "<tr><td width=50%% nowrap colspan=6>"
    "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>"
    "Общий остаток денежных средств в кассе на конец дня:</b></td>"
    "<td width=50%% align=right colspan=2>"
    "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<table cellpadding=3 cellspacing=3 border=1><tr><td align=right>"
    "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;%s&nbsp;</td></tr></table>"
    "</td></tr></table></td></tr>";
const char* const kCashier =
    "<tr><td height=35 valign=bottom>"
    "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Кассир:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;_________________________&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;(Ф.И.О.)&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;%s</td>"
    "</tr>";
const char* const kDocumentsReceived =
    "<tr><td><br>Записи в кассовой книге проверил и документы<br>в количестве %s приходных<br>"
    "и %s расходных получил</td></tr>";
const char* const kChiefAccountant =
    "<tr><td height=35 valign=bottom>"
    "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Главный бухгалтер:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;_________________________&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;(Ф.И.О.)&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;%s</td>"
    "</tr>";
const char* const kSheetCount =
    "<tr><td height=35 valign=bottom>"
    "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Количество листов кассовой книги за %s %dг.&nbsp;&nbsp;-&nbsp;&nbsp;&nbsp;<b>"
    "%s</b></td></tr>";
const char* const kQueryPiece =
    "select id,%d as doc_id,number,%s,'%s' as idoc from %s where d=%s %s ";
const char* const kQueryTail =
    ") q \t\t\tleft join ledmark_provodki on ledmark_provodki.id=q.id \t\twhere ((deb1='201' and deb2='04' %s) or (kred1='201' and kred2='04' %s))  \t\torder by doc_id,number,npp";
const char* const kIncomplete =
    "<tr><td><br><b><font color=#cc0000>Лист сформирован не полностью: %s. Итоги и остатки на конец дня "
    "не подсчитаны.</font></b></td></tr>";

// A cash posting: 201.04 on either side, with the KBK filters of each side.
CString CashCondition(const CCashBookFilter& filter)
{
    return FormatText("((deb1='201' and deb2='04'%s) or (kred1='201' and kred2='04'%s))",
                      KbkFilter(filter.kbks, "deb"), KbkFilter(filter.kbks, "kred"));
}

CString DateLiteral(int year, int month, int day)
{
    return ChangeDateUS0(FormatText("%02d.%02d.%04d", day, month, year), 0);
}

CString CountDaysSql(const CString& from, const CString& to, const CCashBookFilter& filter)
{
    return FormatText("select count(distinct d) as cnt from ledmark_provodki where d>=%s and d<=%s and %s%s", from, to,
                      CashCondition(filter), BranchFilter(filter.branches));
}

// A statement's rows as their values, read on the page's connection or on one
// beside it; FALSE when the read failed.
using RowsReader =
    std::function<BOOL(const CString& sql, const std::function<void(const std::vector<_variant_t>&)>& each)>;

// The page's own connection: a failure is reported as every report's is.
BOOL ReadOnPage(const CString& sql, const std::function<void(const std::vector<_variant_t>&)>& each)
{
    long rows = -1;
    const BOOL read = ReadReportRows("CPrnKassaBookView", [&] {
        rows = ForEachRow(sql, [&](_RecordsetPtr& rs) { each(rs->GetCurrentValues()); });
    });
    return read && rows >= 0;
}

// One side's postings before the day as (source, amount) summed into the
// budget part (source 1) and the whole, the credit's negated. The side's
// date-first index (account, analytic, date, source, ...) makes them one
// range: the postings before the day and no other, whatever sources and
// KOSGU the side is posted with, without reading those first.
CString SideSums(const char* side, const CString& day, const CString& branches, const CString& kbk)
{
    const char* const sign = CString(side) == "deb" ? "" : "-";
    return FormatText("select %ssum(case when k='1' then s else 0 end) as b,%ssum(s) as a from (select %s0 as k,s "
                      "from ledmark_provodki where %s1='201' and %s2='04' and d<%s%s%s) %s",
                      sign, sign, side, side, side, day, branches, kbk, *sign ? "credit" : "debit");
}

// What the opening balances are read with: the day as a literal of the
// dialect and the filters of each side, made before a read beside the page's
// starts.
struct CBalanceTerms {
    CString day;
    CString branches;
    CString debitKbk;
    CString creditKbk;
};

CBalanceTerms BalanceTerms(const CCashBookSheet& sheet)
{
    return {ChangeDateUS0(DMGtoStr(sheet.date), 0), BranchFilter(sheet.filter.branches),
            KbkFilter(sheet.filter.kbks, "deb"), KbkFilter(sheet.filter.kbks, "kred")};
}

// The cash postings of the day, every column of each (a null told apart
// from its neighbours' values), summed into one row of their count and sum:
// two reads that give the same row saw the same postings of the day.
CString DayPrintSql(const CString& day)
{
    const CString checksum = SqlRowChecksum(
        {"real_id", "id", "npp", "d", "deb0", "deb1", "deb2", "deb3", "deb_sb1", "deb_sb2", "deb_sb3", "kbk_deb",
         "kred0", "kred1", "kred2", "kred3", "kred_sb1", "kred_sb2", "kred_sb3", "kbk_kred", "kol", "s", "prim",
         "fil_id"});
    return FormatText("select count(*) as n,coalesce(sum(%s),0) as h from ledmark_provodki where d=%s and "
                      "((deb1='201' and deb2='04') or (kred1='201' and kred2='04'))",
                      checksum, day);
}

// The print's row as one text.
CString PrintText(const _variant_t& count, const _variant_t& sum)
{
    return SafeArayToString(count) + "/" + SafeArayToString(sum);
}

// The balances of the cash account at the start of the day, debit less
// credit: of source 1 (120104000, the budget columns) and of every source
// (020104000), in one statement of a range a side (SideSums). With `print`
// the day's print (DayPrintSql) is read in the same statement, beside the
// balances: the read beside then waits for one statement less. FALSE when a
// read failed.
BOOL OpeningBalances(const RowsReader& read, const CBalanceTerms& terms, double& budget, double& all,
                     CString* print = nullptr)
{
    CString sql = "select coalesce(sum(b),0) as b,coalesce(sum(a),0) as a from ("
                  + SideSums("deb", terms.day, terms.branches, terms.debitKbk) + " union all "
                  + SideSums("kred", terms.day, terms.branches, terms.creditKbk) + ") q";
    if (print)
        sql = "select balances.b,balances.a,day_print.n,day_print.h from (" + sql + ") balances cross join ("
              + DayPrintSql(terms.day) + ") day_print";
    long rows = 0;
    const BOOL done = read(sql, [&](const std::vector<_variant_t>& row) {
        budget = atof(SafeArayToString(row.at(0)));
        all = atof(SafeArayToString(row.at(1)));
        if (print)
            *print = PrintText(row.at(2), row.at(3));
        ++rows;
    });
    return done && rows == 1;
}

// The day's print read alone; empty when the read failed.
CString DayPostingsPrint(const RowsReader& read, const CString& day)
{
    CString print;
    const BOOL done = read(DayPrintSql(day), [&](const std::vector<_variant_t>& row) {
        print = PrintText(row.at(0), row.at(1));
    });
    return done ? print : CString();
}

CString Money(double amount)
{
    return ftoa(RoundKopecks(amount));
}

// The four amount columns: budget in and out, off-budget in and out.
struct CAmounts {
    double cell[4] = {0, 0, 0, 0};
    void Add(const CAmounts& other)
    {
        for (int i = 0; i < 4; ++i)
            cell[i] += other.cell[i];
    }
    CString Row(const char* format) const
    {
        return FormatText(format, Money(cell[0]), Money(cell[1]), Money(cell[2]), Money(cell[3]));
    }
};

// The lines of the day, as the query gives them, with the day's totals, the
// salary totals and the documents received.
struct CDayLines {
    QString html;
    CAmounts totals, salary;
    std::set<long> receipts, expenses;  // the cash orders' document ids
};

// A line of the sheet, as the line row of the table: its texts escaped, the amount
// in its column, zero in the other three. A page of hundreds of lines is
// joined piece by piece, not formatted line by line.
void AppendLine(QString& html, const CString& document, const CString& name, const QString& account, int column,
                const CString& amount, const CString& zero)
{
    html += QLatin1String("<tr><td align=left nowrap>&nbsp;");
    html += document.ToQString().toHtmlEscaped();
    html += QLatin1String("</td><td nowrap>&nbsp;");
    html += name.ToQString().toHtmlEscaped();
    html += QLatin1String("</td><td align=right nowrap>&nbsp;");
    html += account;
    html += QLatin1String("&nbsp;</td>");
    for (int cell = 0; cell < 4; ++cell) {
        html += QLatin1String("<td align=right>&nbsp;");
        html += (cell == column ? amount : zero).ToQString();
        html += QLatin1String("&nbsp;</td>");
    }
    html += QLatin1String("</tr>");
}

// A line read, kept until the day's lines are known: the lines of one
// document are numbered on the sheet.
struct CSheetLine {
    std::pair<long, long> document;  // its kind and id
    CString number, name;
    QString account;
    int column = 0;
    CString amount;
};

// The lines as rows of the table. A document posted in several lines (a
// receipt order of five lines) gives one row per line, as the postings are,
// each marked with its line ("Прих.орд., № 9, стр. 2"), so that they do not
// read as the same order written down twice.
void AppendLines(QString& html, const std::vector<CSheetLine>& lines, const CString& zero)
{
    std::map<std::pair<long, long>, int> count, seen;
    for (const CSheetLine& line : lines)
        ++count[line.document];
    for (const CSheetLine& line : lines) {
        const int k = ++seen[line.document];
        const CString number = count[line.document] > 1 ? line.number + FormatText(", стр. %d", k) : line.number;
        AppendLine(html, number, line.name, line.account, line.column, line.amount, zero);
    }
}

// The lines query gives the counterparts' names bounded (its "icn_cut" column
// tells a name cut) on MariaDB/MySQL only: elsewhere the layer reads texts row
// by row whatever their width, and the query stays as it was.
bool LinesNamesBounded()
{
    return CurrentDialect() == SqlDialect::MySql;
}

// The day's lines read by `sql` into `day`; with `cut`, it is set when a
// counterpart's name came cut to its bounded width (LinesNames::Bounded).
BOOL ReadLinesOf(const CString& sql, CDayLines& day, bool* cut)
{
    // The account as registers print it (escaped), asked once per account and KBK.
    std::map<std::pair<CString, CString>, QString> printable;
    const CString zero = Money(0);
    RowFields fields;
    long rows = -1;
    std::vector<CSheetLine> lines;
    const BOOL read = ReadReportRows("CPrnKassaBookView", [&] {
        rows = ForEachRow(sql, [&](_RecordsetPtr& rs) {
            if (cut && fields.Number(rs, "icn_cut") != 0)
                *cut = true;
            const CString debit = fields.Text(rs, "dbt");
            const CString credit = fields.Text(rs, "krdt");
            const double amount = fields.Number(rs, "s");
            const long kind = long(fields.Number(rs, "doc_id"));
            const long id = long(fields.Number(rs, "id"));
            if (kind == 3)
                day.receipts.insert(id);
            else if (kind == 2)
                day.expenses.insert(id);
            const bool receipt = debit.Mid(1, 5) == "20104";
            const CString& cash = receipt ? debit : credit;
            const CString& other = receipt ? credit : debit;
            const CString otherKbk = fields.Text(rs, receipt ? "kbk_kred" : "kbk_deb");
            const int column = (cash.Left(1) == "1" ? 0 : 2) + (receipt ? 0 : 1);
            CAmounts line;
            line.cell[column] = amount;
            auto [place, fresh] = printable.try_emplace({other, otherKbk});
            if (fresh)
                place->second = GL_Printable0(other, otherKbk, 0).ToQString().toHtmlEscaped();
            lines.push_back({{kind, id}, fields.Text(rs, "numbe"), fields.Text(rs, "icn"), place->second, column,
                             Money(amount)});
            day.totals.Add(line);
            if (other.Mid(1, 5) == "30201")
                day.salary.Add(line);
        });
    });
    // The lines read stay on the sheet whatever stopped the reading.
    AppendLines(day.html, lines, zero);
    return read && rows >= 0;
}

// The lines are read with the counterparts' names bounded, so the layer takes
// the rows a block at a time; a day with a name longer than that (a long note
// of a document of materials) is read again with its names whole, in the same
// transaction, and only that second read stands on the page.
BOOL ReadLines(const CCashBookSheet& sheet, CDayLines& day)
{
    bool cut = false;
    const BOOL read =
        ReadLinesOf(CashBookLinesSql(sheet.date, sheet.filter), day, LinesNamesBounded() ? &cut : nullptr);
    if (!cut)
        return read;
    day = CDayLines();
    return ReadLinesOf(CashBookLinesSql(sheet.date, sheet.filter, LinesNames::Whole), day, nullptr);
}

CString Signatures(const CCashBookSheet& sheet, const CDayLines& day)
{
    CString html = FormatText(kCashier, HtmlText(GetFioShort0(GetConstant("ORG_KASSIR", 0))));
    html += FormatText(kDocumentsReceived, CHelpers::GetWrittenRubles((double)day.receipts.size(), 1),
                       CHelpers::GetWrittenRubles((double)day.expenses.size(), 1));
    html += FormatText(kChiefAccountant, HtmlText(GetConstant("ORG_GL_BUH", 1)));
    if (sheet.lastDayOfMonth)
        html += FormatText(kSheetCount, GetMonthName(sheet.date.GetMonth()), sheet.date.GetYear(),
                           HtmlText(sheet.monthSheets));
    return html;
}

} // namespace

CString BranchFilter(const CString& ids)
{
    CString filter;
    const int parts = ids.IsEmpty() ? 0 : Length(ids, ",");
    for (int i = 1; i <= parts; ++i)
        filter += (i == 1 ? CString(" and (fil_id=") : CString(" or fil_id=")) + GetPart(ids, ",", i);
    return filter.IsEmpty() ? filter : filter + ")";
}

CString KbkFilter(const CString& ids, const char* side)
{
    CString filter;
    const int parts = ids.IsEmpty() ? 0 : Length(ids, ",");
    for (int i = 1; i <= parts; ++i)
        filter += FormatText(i == 1 ? " and (kbk_%s=%s" : " or kbk_%s=%s", side, GetPart(ids, ",", i));
    return filter.IsEmpty() ? filter : filter + ")";
}

std::array<CString, 3> CashSheetCountSql(const COleDateTime& date, const CCashBookFilter& filter)
{
    const int year = date.GetYear();
    const int month = date.GetMonth();
    const CString yearStart = DateLiteral(year, 1, 1);
    const COleDateTime nextMonth = month == 12 ? COleDateTime(year + 1, 1, 1, 0, 0, 0)
                                               : COleDateTime(year, month + 1, 1, 0, 0, 0);
    const COleDateTime monthEnd = nextMonth - COleDateTimeSpan(1, 0, 0, 0);
    return {CountDaysSql(yearStart, DateLiteral(year, month, date.GetDay()), filter),
            CountDaysSql(DateLiteral(year, month, 1), DateLiteral(year, month, monthEnd.GetDay()), filter),
            CountDaysSql(yearStart, DateLiteral(year, 12, 31), filter)};
}

CCashBookCounts CountCashSheets(const COleDateTime& date, const CCashBookFilter& filter)
{
    CCashBookCounts counts;
    if (date.GetStatus() != COleDateTime::valid)
        return counts;
    const std::array<CString, 3> sql = CashSheetCountSql(date, filter);
    counts.sheet = (long)ExecuteCount(sql[0]);
    counts.month = (long)ExecuteCount(sql[1]);
    counts.year = (long)ExecuteCount(sql[2]);
    return counts;
}

// One piece per kind of stored document that writes postings; the cash
// orders name their counterpart by the payer's or recipient's name.
CString CashBookLinesSql(const COleDateTime& date, const CCashBookFilter& filter, LinesNames names)
{
    const CString row = GetDelimiter();
    const CString cell = GetDelimiter0();
    const CString kinds = I_GetDocumentsList();
    const CString day = ChangeDateUS0(DMGtoStr(date), 0);
    const CString branches = BranchFilter(filter.branches);
    CString pieces;
    const int count = kinds.IsEmpty() ? 0 : Length(kinds, row);
    for (int i = 1; i <= count; ++i) {
        const CString kind = GetPart(kinds, row, i);
        const long id = atol(GetPart(kind, cell, 1));
        const CString table = GetPart(kind, cell, 3);
        if (GetPart(kind, cell, 5) != "postings" || !IsSqlIdentifier(table.ToQString()))
            continue;
        const CString name = id == 2 || id == 3 ? CString("fio as icn") : GetPart(kind, cell, 4);
        pieces += FormatText("%sselect id,%d as doc_id,%s as number,%s,'%s' as idoc from %s where d=%s %s ",
                             pieces.IsEmpty() ? "" : " union ", id, SqlAsText("number"), name,
                             MakeSqlStr(GetPart(kind, cell, 2)), table, day, branches);
    }
    if (pieces.IsEmpty())
        pieces = "select 0 as id,0 as doc_id,'' as number,'' as icn,'' as idoc from spr_if where 1=0 ";
    // A document kind keeps its counterpart in a long text (a note of a
    // document of materials): MariaDB then gives the union's name as one, which
    // the layer reads row by row. A name of a bounded width and the mark of one
    // cut to it let the whole result be read a block at a time; the widest
    // name kept in a text of a bounded width has 500 characters.
    const CString name = names == LinesNames::Bounded && LinesNamesBounded()
                             ? CString("cast(icn as char(500)) as icn,char_length(icn)>500 as icn_cut")
                             : CString("icn");
    return FormatText("select kbk_deb,kbk_kred,q.id,doc_id,%s as dbt,%s as krdt,ledmark_provodki.s,%s as numbe,%s,"
                      "number from (",
                      CHelpers::GL_SqlDeb(), CHelpers::GL_SqlKred(), SqlConcat({"idoc", "', № '", "number"}), name)
        + pieces
        + FormatText(kQueryTail, KbkFilter(filter.kbks, "deb"), KbkFilter(filter.kbks, "kred"));
}

COleDateTime LastCashDay(const COleDateTime& until)
{
    const CString last = ExecuteString(FormatText(
        "select max(d) as str from ledmark_provodki where d<=%s and ((deb1='201' and deb2='04') or (kred1='201' and "
        "kred2='04'))",
        ChangeDateUS0(DMGtoStr(until), 0)));
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    return last.IsEmpty() ? date : qwDMG(last, 1);
}

namespace {

// The opening balances and the day's lines, read as one state of the
// database. The balances sum the cash postings of every day before this one,
// which takes the server longer than the day's lines: on MariaDB and
// PostgreSQL they are read on a connection of their own while the lines are
// read here.
// On PostgreSQL the page's snapshot is opened first and handed to the read
// beside (CDbReadSnapshot::Shared), so both read the same state and the
// balances are taken as they come.
// Elsewhere each side reads in a snapshot of its own, and both read the
// day's cash postings as well; the balances from beside are taken only when both saw the same
// ones. A save that moves cash postings onto the day or off it (a document
// dated again, one deleted and written anew) changes the day's postings, so
// balances and lines never count such a posting twice or leave it out; a
// save of an earlier day's document alone changes only the balances, which
// the lines then agree with as they would after it. Otherwise (the postings
// differ, the read beside failed, another server) the balances are read here
// after the lines, in the lines' own snapshot.
struct CDayReads {
    CDayLines lines;
    CString signatures;  // read while the balances are summed beside
    BOOL linesRead = FALSE;
    BOOL balanced = FALSE;
    double budget = 0;
    double all = 0;
};

CDayReads ReadDay(const CCashBookSheet& sheet)
{
    CDayReads day;
    const CBalanceTerms terms = BalanceTerms(sheet);
    double budget = 0, all = 0;
    bool besideBalanced = false;
    CString besidePrint;
    // Inside a transaction of the page's session its reads see its own
    // changes, which a read beside would not.
    const bool besideAllowed = !InTransaction();
    // Declared before the read beside, so it ends after the read beside is
    // waited for: a shared snapshot must outlive the reader taking it.
    std::optional<CDbReadSnapshot> snapshot;
    CString shared;
    if (besideAllowed && CDbReadSnapshot::CanShare()) {
        snapshot.emplace(true);
        shared = snapshot->Shared();
    }
    std::optional<CDbSideRead> beside;
    if (besideAllowed)
        beside.emplace(
            [&, sharing = !shared.IsEmpty()](const CDbSideRead::Read& read) {
                const RowsReader rows = [&read](const CString& sql, const auto& each) {
                    read(sql, each);
                    return TRUE;
                };
                besideBalanced = OpeningBalances(rows, terms, budget, all, sharing ? nullptr : &besidePrint);
            },
            shared);
    // Begun once the read beside has started, which takes the longer.
    if (!snapshot)
        snapshot.emplace();
    day.linesRead = ReadLines(sheet, day.lines);
    // The signatures' names are read while the balances are still being
    // summed beside: the page then waits for the balances alone.
    day.signatures = Signatures(sheet, day.lines);
    if (beside && snapshot->IsOpen()) {
        if (!shared.IsEmpty()) {
            day.balanced = beside->Wait() && besideBalanced;
        } else {
            const CString print = DayPostingsPrint(ReadOnPage, terms.day);
            day.balanced = beside->Wait() && !print.IsEmpty() && print == besidePrint;
        }
        if (day.balanced) {
            day.budget = budget;
            day.all = all;
        }
    }
    if (!day.balanced)
        day.balanced = OpeningBalances(ReadOnPage, terms, day.budget, day.all);
    return day;
}

} // namespace

CCashBookPage BuildCashBookPage(const CCashBookSheet& sheet)
{
    CCashBookPage page;
    page.html = FormatText(kHead, sheet.date.GetDay(), GetMonthName0(sheet.date.GetMonth()), sheet.date.GetYear(),
                           sheet.number);
    // The page writes nothing: a KBK the lines name again is read once.
    appcore::CScriptReadCache reads;
    const CDayReads read = ReadDay(sheet);
    const CDayLines& day = read.lines;
    const double budget = read.budget, all = read.all;
    CString faults;
    if (!read.balanced) {
        faults = "остаток на начало дня не получен";
        page.html += FormatText(kOpeningRow, "", "x", "", "x");
    } else {
        page.html += FormatText(kOpeningRow, Money(budget), "x", Money(all - budget), "x");
    }
    page.html += CString(day.html);
    if (!read.linesRead)
        faults += CString(faults.IsEmpty() ? "" : ", ") + "проводки дня прочитаны не все";
    page.complete = faults.IsEmpty();
    if (page.complete) {
        page.html += day.totals.Row(kTotalsRow);
        const double closing[2] = {budget + day.totals.cell[0] - day.totals.cell[1],
                                   all - budget + day.totals.cell[2] - day.totals.cell[3]};
        CAmounts rest;
        for (int group = 0; group < 2; ++group)
            rest.cell[group * 2 + (closing[group] < 0 ? 1 : 0)] = closing[group] < 0 ? -closing[group] : closing[group];
        page.html += rest.Row(kClosingRow);
        page.html += day.salary.Row(kSalaryRow);
        page.html += kTableEnd;
        page.html += FormatText(kClosingTotal, FormatNumber0(closing[0] + closing[1], "", 2));
    } else {
        page.html += kTableEnd;
        page.html += FormatText(kIncomplete, faults);
    }
    page.html += read.signatures;
    page.html += "</table>";
    return page;
}

} // namespace nledmark
