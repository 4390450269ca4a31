/*
 * Reads, checks and replaces the month's other payments of one position row in paymar_proch_vip,
 * and builds the select of the all-employee list. A form fills its grid from OtherPaymentRows,
 * passes the typed lines to CheckOtherPayments and hands the checked literals to
 * WriteOtherPayments. WriteOtherPayments deletes the row's month and inserts the lines inside one
 * transaction. SheetCount decides whether a line left without a sheet may take a default.
 */
#include "OtherPayments.h"

#include "MonthlyGrid.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "tariffication/StaffNumbers.h"

namespace npaymar {

namespace {

bool Blank(const CString& text)
{
    // Trim changes its object in place, so a copy is trimmed and the caller's text stays as typed.
    return CString(text).Trim().IsEmpty();
}

// The grid's columns of the checked texts.
enum { SHEET = 0, CODE = 2, SUM = 4, DAYS = 5, HOURS = 6 };

} // namespace

long SheetCount()
{
    return long(ExecuteCount("select count(id) as cnt from nv"));
}

long long ProposedPositionRow(const CString& tn, CString& npp)
{
    npp.Empty();
    // In force for other payments: not ended before the month's first day.
    const CString where = FormatText("where tn=%s and (d2 is null or d2>%s)", tn, MonthStartLiteral());
    const long long rows = ExecuteCount("select count(npp) as cnt from paymar_bux " + where);
    // With exactly one row in force, that row is taken; with several, the lowest npp among the
    // employee's rows marked osn=1 is taken.
    if (rows == 1)
        npp = ExecuteString("select npp as str from paymar_bux " + where);
    else if (rows > 1)
        npp = ExecuteString(FormatText("select min(npp) as str from paymar_bux where osn=1 and tn=%s", tn));
    // The count is of rows in force, so 2 lets the form offer a choice even though npp already
    // holds the main row.
    return rows;
}

std::vector<std::vector<CString>> OtherPaymentRows(const CString& tn, const CString& npp, long year, long month)
{
    std::vector<std::vector<CString>> rows;
    // A failing read is reported; the lines read before it are shown.
    ForEachRow(FormatText("select p.nv,nv.name as inv,p.kou,spr_vou.name as ikou,p.s,p.dn,p.ch from paymar_proch_vip p "
                          "left join nv on nv.id=p.nv left join spr_vou on spr_vou.id=p.kou "
                          "where p.tn=%s and p.npp=%s and p.g=%ld and p.ms=%ld order by p.nv,p.kou",
                          tn, npp, year, month),
               [&rows](_RecordsetPtr& row) {
                   // Every column is read as text. The sum is parsed and rewritten with two
                   // decimals, while days and hours pass through rtz only when present, so an
                   // empty value stays empty.
                   auto text = [&row](const char* column) { return SafeArayToString(row->GetCollect(column)); };
                   const CString days = text("dn"), hours = text("ch");
                   // The seven texts line up with the grid columns named by the enum: 0 sheet, 2
                   // code, 4 sum, 5 days, 6 hours, with the two names at 1 and 3.
                   rows.push_back({text("nv"), text("inv"), text("kou"), text("ikou"),
                                   FormatNumber(atof(text("s")), "", 2), days.IsEmpty() ? days : rtz(days),
                                   hours.IsEmpty() ? hours : rtz(hours)});
               });
    return rows;
}

OtherPaymentRefusal CheckOtherPayments(const std::vector<OtherPaymentLine>& typed,
                                       std::vector<OtherPaymentLine>& checked)
{
    checked.clear();
    // This is read once before the loop. With at most one pay sheet, the result of the id select
    // is the default of every line typed without a sheet; with two or more, the default is empty,
    // so a blank sheet is refused.
    const CString only = SheetCount() <= 1 ? ExecuteString("select id as str from nv") : CString();
    for (size_t i = 0; i < typed.size(); ++i) {
        const OtherPaymentLine& line = typed[i];
        // The refusal's row is the line's index in `typed`, counting the skipped blank lines, so
        // it names the same grid row; the messages add one.
        const long row = long(i);
        auto refuse = [row](long col, const CString& message) { return OtherPaymentRefusal{message, col, row}; };
        // Only sheet, code and sum decide blankness, so days or hours typed on their own are
        // dropped without a word.
        if (Blank(line.sheet) && Blank(line.code) && Blank(line.sum))
            continue;
        OtherPaymentLine sql;
        const CString sheet = Blank(line.sheet) ? only : line.sheet;
        if (Blank(sheet))
            return refuse(SHEET, "Укажите код ведомости");
        if (!nvenzol::CheckedNumber(sheet, sql.sheet) || !SprOk("nv", sql.sheet))
            return refuse(SHEET, "Нет такой ведомости");
        if (Blank(line.code))
            return refuse(CODE, "Укажите код оплат/удержаний");
        if (!nvenzol::CheckedNumber(line.code, sql.code) || !SprOk("spr_vou", sql.code))
            return refuse(CODE, "Нет такого кода оплат/удержаний");
        // Figures are numbers or nothing; the sum is one and not zero.
        const struct {
            const CString* text;
            CString* literal;
            long col;
            const char* label;
        } figures[] = {{&line.sum, &sql.sum, SUM, "Сумма"},
                       {&line.days, &sql.days, DAYS, "Дней"},
                       {&line.hours, &sql.hours, HOURS, "Часов"}};
        for (const auto& figure : figures)
            if (!CellFigure(*figure.text, *figure.literal))
                return refuse(figure.col, FormatText("Укажите число: %s (строка %ld)", figure.label, row + 1));
        // A sum that comes back as the literal NULL is refused just like one that parses to 0.
        if (sql.sum == "NULL" || atof(sql.sum) == 0)
            return refuse(SUM, "Укажите Сумму");
        // Only lines already accepted are searched, so the second line with the same sheet and
        // code is refused while the first stands.
        for (const OtherPaymentLine& earlier : checked)
            if (earlier.sheet == sql.sheet && earlier.code == sql.code)
                return refuse(CODE, FormatText("Ведомость %s и код %s уже указаны выше (строка %ld)", sql.sheet,
                                               sql.code, row + 1));
        checked.push_back(sql);
    }
    return OtherPaymentRefusal{};
}

BOOL WriteOtherPayments(const CString& tn, const CString& npp, long year, long month,
                        const std::vector<OtherPaymentLine>& lines)
{
    // The month's lines are replaced whole: a failed insert leaves the stored ones.
    CDbTransaction save;
    // Deleting first makes the write a replacement: lines removed from the form disappear, and an
    // empty `lines` clears the month.
    if (!ExecuteSql(
            FormatText("delete from paymar_proch_vip where tn=%s and npp=%s and g=%ld and ms=%ld", tn, npp, year, month)))
        return FALSE;
    for (const OtherPaymentLine& line : lines)
        if (!ExecuteSql(FormatText("insert into paymar_proch_vip (tn,npp,g,ms,kou,nv,s,dn,ch) values "
                                   "(%s,%s,%ld,%ld,%s,%s,%s,%s,%s)",
                                   tn, npp, year, month, line.code, line.sheet, line.sum, line.days, line.hours)))
            return FALSE;
    return save.Commit();
}

CString OtherPaymentListSql(long year, long month)
{
    // GL_SqlFio supplies the expression of the fio column. The left joins keep a line whose
    // position, employee or code has no row in its book; those names are then empty.
    return FormatText("select paymar_proch_vip.*,spr_paymar_dol.name as idol,%s as fio,spr_vou.name as ikou "
                      "from paymar_proch_vip\tleft join paymar_bux on paymar_bux.tn=paymar_proch_vip.tn and "
                      "paymar_bux.npp=paymar_proch_vip.npp\tleft join tn on paymar_proch_vip.tn=tn.tn\t"
                      "left join spr_paymar_dol on spr_paymar_dol.id=paymar_bux.dol\t"
                      "left join spr_vou on spr_vou.id=paymar_proch_vip.kou "
                      "where paymar_proch_vip.g=%ld and paymar_proch_vip.ms=%ld order by paymar_proch_vip.tn,"
                      "paymar_proch_vip.npp,paymar_proch_vip.nv,paymar_proch_vip.kou",
                      GL_SqlFio(), year, month);
}

} // namespace npaymar
