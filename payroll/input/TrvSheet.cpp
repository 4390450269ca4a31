/*
 * Loads, checks and saves a department's monthly time sheet in three modes: days per employee with
 * calendar days (paymar_trv), days per position row (paymar_trv_dol), and hours per position row
 * on the employee's main pay sheet (paymar_trv_chas). TrvModeOf turns a form's kind number into a
 * mode. TrvLoadSql and ReadTrvRows give the rows to show. Entries typed back go through
 * CheckTrvEntries, and WriteTrvEntries relies on the keys it accepted. Every query takes the month
 * from g_lYear and g_lMonth.
 */
#include "TrvSheet.h"

#include "MonthlyGrid.h"
#include "PayrollSql.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "tariffication/StaffNumbers.h"

#include <map>
#include <string>

namespace npaymar {

namespace {

// The caption of a refused cell: the calendar column is "Кал-х", and the figure column reads as
// hours or days by mode.
const char* FigureCaption(TrvMode mode, bool calendar)
{
    if (calendar)
        return "Кал-х";
    return mode == TrvMode::Hours ? "Часы" : "Дней";
}

// A key of a stored record, with absent parts left empty: Key("12") is "12//" and
// Key("12","2","5") is "12/2/5". A record must be looked up with as many parts as it was stored
// with.
std::string Key(const CString& tn, const CString& npp = CString(), const CString& nv = CString())
{
    return FormatText("%s/%s/%s", tn, npp, nv).ToStdString();
}

// An entry's personnel number and, outside the employees mode, its position-row number; npp stays
// empty in that mode.
struct Keyed {
    CString tn, npp;
};

// The personnel and position numbers of every entry (checked before).
std::vector<Keyed> KeysOf(TrvMode mode, const std::vector<TrvEntry>& entries)
{
    // The results of the key checks are not looked at, so the entries must be ones that
    // CheckTrvEntries accepted.
    std::vector<Keyed> keys;
    for (const TrvEntry& entry : entries) {
        Keyed k;
        if (mode == TrvMode::Employees)
            nvenzol::CheckedNumber(entry.key, k.tn);
        else
            SplitPositionKey(entry.key, k.tn, k.npp);
        keys.push_back(k);
    }
    return keys;
}

CString EmployeeList(const std::vector<Keyed>& keys)
{
    // In the position modes an employee appears once per position row, so a number can be listed
    // more than once.
    std::vector<CString> numbers;
    for (const Keyed& k : keys)
        numbers.push_back(k.tn);
    return NumberList(numbers);
}

// The main pay sheet of each listed employee who has one.
bool ReadMainSheets(const CString& employees, std::map<long, CString>& sheets)
{
    // Only employees with a main sheet get an entry, keyed by the number's integer value. The
    // result is true when the read did not fail, even if no row came back.
    return ForEachRow(FormatText("select tn,nv from tn where nv is not null and tn in (%s)", employees),
                      [&](_RecordsetPtr& row) {
                          sheets[atol(SafeArayToString(row->GetCollect(0L)))] = SafeArayToString(row->GetCollect(1L));
                      })
        >= 0;
}

} // namespace

bool TrvModeOf(int kind, TrvMode& mode)
{
    // Only kinds 0 to 2 are modes; on any other kind the result is false and mode keeps its value.
    if (kind < 0 || kind > 2)
        return false;
    mode = TrvMode(kind);
    return true;
}

CString TrvLoadSql(TrvMode mode, const CString& prd)
{
    const CString first = MonthStartLiteral();
    const CString fio = GL_SqlFio();
    if (mode == TrvMode::Employees) {
        // Whether an employee without days is listed is read here too: not
        // when he has rows and every one ended before the month.
        return FormatText(
            "select tn.tn,%s as fio,ssv.name as idol,paymar_trv.dn,paymar_trv.kl,case when exists(select b.npp "
            "from paymar_bux b where b.tn=tn.tn and b.d2<%s) and not exists(select b.npp from paymar_bux b where "
            "b.tn=tn.tn and (b.d2 is null or b.d2>=%s)) then 0 else 1 end as listed from tn left join paymar_trv on "
            "paymar_trv.tn=tn.tn and paymar_trv.g=%ld and paymar_trv.ms=%ld left join ssv on ssv.id=tn.dol where "
            "tn.kat is not null and tn.prd=%s and (tn.du is null or (tn.du is not null and tn.du>=%s)) order by "
            "tn.kat,tn.tn",
            fio, first, first, g_lYear, g_lMonth, prd, first);
    }
    // Both position modes list rows of the department that have a category, belong to an employee
    // not dismissed before the month, and had not ended before it.
    const CString key = PositionKey();
    const CString rest = FormatText(
        "paymar_bux.kat is not null and paymar_bux.prd=%s and (tn.du is null or (tn.du is not null and "
        "tn.du>=%s)) and (paymar_bux.d2 is null or (paymar_bux.d2 is not null and paymar_bux.d2>=%s))",
        prd, first, first);
    // The join on paymar_dopl gives one row per allowance, so the group by sums them per position
    // row. dopls is empty when the row has none; ReadTrvRows reads the pay kind from kou.
    if (mode == TrvMode::Positions) {
        return FormatText(
            "select paymar_bux.kat,sum(paymar_dopl.s) as dopls,%s as tn,%s as fio,spr_paymar_dol.name as "
            "idol,paymar_trv_dol.dn,paymar_bux.kou from paymar_bux left join paymar_trv_dol on "
            "paymar_trv_dol.tn=paymar_bux.tn and paymar_trv_dol.npp=paymar_bux.npp and paymar_trv_dol.g=%ld and "
            "paymar_trv_dol.ms=%ld left join spr_paymar_dol on spr_paymar_dol.id=paymar_bux.dol left join tn on "
            "tn.tn=paymar_bux.tn left join paymar_dopl on paymar_dopl.tn=paymar_bux.tn and "
            "paymar_dopl.npp=paymar_bux.npp and (paymar_dopl.s is not null or paymar_dopl.s>0) where %s group by "
            "paymar_bux.kat,paymar_bux.tn,paymar_bux.npp,tn.f,tn.i,tn.o,spr_paymar_dol.name,paymar_trv_dol.dn,"
            "paymar_bux.kou order by paymar_bux.kat,paymar_bux.tn+0,paymar_bux.npp+0",
            key, fio, g_lYear, g_lMonth, rest);
    }
    // The hours of the employee's main pay sheet only: the other sheets'
    // hours are the hours form's.
    return FormatText(
        "select paymar_bux.kat,%s as tn,%s as fio,spr_paymar_dol.name as idol,paymar_trv_chas.ch as dn from "
        "paymar_bux left join tn on tn.tn=paymar_bux.tn left join paymar_trv_chas on "
        "paymar_trv_chas.tn=paymar_bux.tn and paymar_trv_chas.npp=paymar_bux.npp and paymar_trv_chas.g=%ld and "
        "paymar_trv_chas.ms=%ld and paymar_trv_chas.nv=tn.nv left join spr_paymar_dol on "
        "spr_paymar_dol.id=paymar_bux.dol where (paymar_bux.staj=1 or paymar_trv_chas.ch>0) and %s group by "
        "paymar_bux.kat,paymar_bux.tn,paymar_bux.npp,tn.f,tn.i,tn.o,spr_paymar_dol.name,paymar_trv_chas.ch order by "
        "paymar_bux.kat,paymar_bux.tn+0,paymar_bux.npp+0",
        key, fio, g_lYear, g_lMonth, rest);
}

bool ReadTrvRows(TrvMode mode, const CString& prd, std::vector<std::vector<CString>>& rows)
{
    // The columns are found by name once, at the first row.
    RowFields fields;
    // Rows are appended to rows, which is not cleared first; the result is true when the read did
    // not fail.
    return ForEachRow(TrvLoadSql(mode, prd), [&](_RecordsetPtr& record) {
               auto text = [&](const char* column) { return fields.Text(record, column); };
               const CString days = text("dn");
               // A row with a figure is always shown; a row without one is shown only by its
               // mode's rule below.
               bool listed = !days.IsEmpty();
               if (!listed && mode == TrvMode::Employees)
                   listed = atol(text("listed")) != 0;
               if (!listed && mode == TrvMode::Positions) {
                   // Paid by the piece or by the hour, or with allowances.
                   const long kou = atol(text("kou"));
                   listed = kou == 2 || kou == 3 || !text("dopls").IsEmpty();
               }
               // In the hours mode the query has already chosen the rows, so each one is shown.
               if (!listed && mode == TrvMode::Hours)
                   listed = true;
               if (!listed)
                   return;
               // Key, name, position and figure; the employees mode adds the calendar days as a
               // fifth cell.
               std::vector<CString> cells = {text("tn"), text("fio"), text("idol"), ShownFigure(days)};
               if (mode == TrvMode::Employees)
                   cells.push_back(ShownFigure(text("kl")));
               rows.push_back(std::move(cells));
           })
        >= 0;
}

bool CheckTrvEntries(TrvMode mode, const std::vector<TrvEntry>& entries, long& row, long& col, CString& message)
{
    // Filled as the keys pass, for the main-sheet check after the loop.
    std::vector<Keyed> keys(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const TrvEntry& entry = entries[i];
        // row and col point at the cell at fault: column 0 while the key is checked, then 3 for
        // the figure or 4 for the calendar days. The messages count rows from 1.
        row = long(i);
        col = 0;
        const bool keyed = mode == TrvMode::Employees ? nvenzol::CheckedNumber(entry.key, keys[i].tn)
                                                      : SplitPositionKey(entry.key, keys[i].tn, keys[i].npp);
        if (!keyed) {
            message = mode == TrvMode::Employees
                          ? FormatText("Строка %ld: «%s» не указывает табельный номер", row + 1, entry.key)
                          : PositionKeyRefusal(row, entry.key);
            return false;
        }
        // Each figure must convert with CellFigure, which only tests it here. The calendar column
        // exists only in the employees mode.
        const std::pair<const CString*, long> figures[] = {{&entry.value, 3}, {&entry.calendar, 4}};
        for (const auto& [text, column] : figures) {
            CString sql;
            if (column == 4 && mode != TrvMode::Employees)
                continue;
            if (!CellFigure(*text, sql)) {
                col = column;
                message = FigureRefusal(row, keys[i].tn, FigureCaption(mode, column == 4), *text);
                return false;
            }
        }
    }
    if (mode != TrvMode::Hours)
        return true;
    // Hours are kept on the employee's main pay sheet: he must have one.
    std::map<long, CString> sheets;
    // One read for all the entries' employees. A failed read gives row -1 and an empty message, so
    // no cell is marked at fault.
    if (!entries.empty() && !ReadMainSheets(EmployeeList(keys), sheets)) {
        row = -1;
        message.Empty();
        return false;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        // Only an entry with a figure needs a main sheet. A blank one passes, and WriteTrvEntries
        // skips it.
        if (!entries[i].value.ToQString().trimmed().isEmpty() && !sheets.count(atol(keys[i].tn))) {
            row = long(i);
            col = 3;
            message = FormatText("Строка %ld, таб. № %s: у работника не указана основная ведомость", row + 1,
                                 keys[i].tn);
            return false;
        }
    }
    return true;
}

BOOL WriteTrvEntries(TrvMode mode, const std::vector<TrvEntry>& entries)
{
    // With no entries nothing is locked or written, and the result is TRUE.
    if (entries.empty())
        return TRUE;
    const std::vector<Keyed> keys = KeysOf(mode, entries);
    const long y = g_lYear;
    const long m = g_lMonth;
    CDbTransaction save;
    const CString employees = EmployeeList(keys);
    // The filter of the lock query: the current month's rows of every listed employee.
    const CString month = FormatText("g=%ld and ms=%ld and tn in (%s)", y, m, employees);
    std::map<long, CString> sheets;
    // The main sheets are read again, so hours are matched to the sheet the employee has when
    // saving.
    if (mode == TrvMode::Hours && !ReadMainSheets(employees, sheets))
        return FALSE;
    // The month's stored records of the rows, under their update lock; in
    // the hours mode with whether they keep plan hours.
    std::map<std::string, bool> stored;
    // Table and key columns are picked by the mode's integer value, in the order of the tables the
    // branches below write. In the hours mode the fourth column pl is read only to tell whether
    // plan hours are stored.
    static const char* const tables[] = {"paymar_trv", "paymar_trv_dol", "paymar_trv_chas"};
    static const char* const columns[] = {"tn", "tn,npp", "tn,npp,nv,pl"};
    const long read =
        ForEachRow(SqlLockRow(columns[int(mode)], tables[int(mode)], month), [&](_RecordsetPtr& row) {
            auto text = [&row](long i) { return SafeArayToString(row->GetCollect(i)); };
            if (mode == TrvMode::Employees)
                stored[Key(text(0L))] = false;
            else if (mode == TrvMode::Positions)
                stored[Key(text(0L), text(1L))] = false;
            else
                stored[Key(text(0L), text(1L), text(2L))] = !text(3L).IsEmpty();
        });
    if (read < 0)
        return FALSE;
    CString batch;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CString& tn = keys[i].tn;
        const CString& npp = keys[i].npp;
        CString value, calendar;
        CellFigure(entries[i].value, value);
        CellFigure(entries[i].calendar, calendar);
        // A row is empty when CellFigure gave NULL for its figure and, in the employees mode, for
        // its calendar days as well.
        const bool empty = value == "NULL" && (mode != TrvMode::Employees || calendar == "NULL");
        CString sql;
        if (mode == TrvMode::Employees) {
            // Empty and stored means delete; empty and not stored means nothing; otherwise a
            // stored record is updated and a new one inserted. For example, tn 12 with both cells
            // blank and a stored record gives a delete from paymar_trv for tn 12 in the current
            // month.
            const bool isStored = stored.count(Key(tn)) > 0;
            if (empty)
                sql = isStored ? FormatText("delete from paymar_trv where tn=%s and g=%ld and ms=%ld", tn, y, m)
                               : CString();
            else if (isStored)
                sql = FormatText("update paymar_trv set dn=%s,kl=%s where tn=%s and g=%ld and ms=%ld", value,
                                 calendar, tn, y, m);
            else
                sql = FormatText("insert into paymar_trv (tn,g,ms,dn,kl) values (%s,%ld,%ld,%s,%s)", tn, y, m, value,
                                 calendar);
        } else if (mode == TrvMode::Positions) {
            const bool isStored = stored.count(Key(tn, npp)) > 0;
            if (empty)
                sql = isStored ? FormatText("delete from paymar_trv_dol where tn=%s and g=%ld and ms=%ld and npp=%s",
                                            tn, y, m, npp)
                               : CString();
            else if (isStored)
                sql = FormatText("update paymar_trv_dol set dn=%s where tn=%s and npp=%s and g=%ld and ms=%ld", value,
                                 tn, npp, y, m);
            else
                sql = FormatText("insert into paymar_trv_dol (tn,npp,g,ms,dn) values (%s,%s,%ld,%ld,%s)", tn, npp, y,
                                 m, value);
        } else {
            const auto sheet = sheets.find(atol(tn));
            // Without a main sheet, a blank entry is skipped, but a figure fails the whole save
            // before anything is written.
            if (sheet == sheets.end()) {
                if (empty)
                    continue;
                ReportDBProblem(DbErrorKind::Other,
                                FormatText("Часы не записаны: у работника с таб. № %s нет основной ведомости", tn));
                return FALSE;
            }
            const CString& nv = sheet->second;
            // The record is looked up on the employee's current main sheet, the same nv an insert
            // would use.
            const auto found = stored.find(Key(tn, npp, nv));
            const CString where =
                FormatText("tn=%s and npp=%s and g=%ld and ms=%ld and nv=%s", tn, npp, y, m, nv);
            if (empty && found != stored.end())
                // Plan hours stay: then only the worked hours go.
                sql = found->second ? "update paymar_trv_chas set ch=NULL where " + where
                                    : "delete from paymar_trv_chas where " + where;
            else if (!empty && found != stored.end())
                sql = FormatText("update paymar_trv_chas set ch=%s where ", value) + where;
            else if (!empty)
                sql = FormatText("insert into paymar_trv_chas (tn,npp,g,ms,nv,ch) values (%s,%s,%ld,%ld,%s,%s)", tn,
                                 npp, y, m, nv, value);
        }
        // Each statement ends with ";\n", and the whole batch goes to the database in one
        // ExecuteSql call before the single Commit.
        if (!sql.IsEmpty())
            batch += sql + ";\n";
    }
    if (!batch.IsEmpty() && !ExecuteSql(batch))
        return FALSE;
    return save.Commit();
}

} // namespace npaymar
