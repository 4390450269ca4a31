#include "SelectionQueries.h"

#include "gridbase.h"
#include "ndbcore.h"

namespace naddviews {

namespace {

// The source as a plain table name; false (reported) when it is not one.
bool SourceTable(const CString& source, CString& table)
{
    table = source;
    table.Trim();
    if (table.IsEmpty() || IsSqlIdentifier(table.ToQString()))
        return true;
    AfxMessageBox(CString("Неверное имя таблицы списка: ") + table, MB_OK | MB_ICONSTOP);
    return false;
}

CString Period(const CString& table, long year, long month)
{
    CString period;
    if (year)
        period.Format(" and %s.g=%ld", (LPCTSTR)table, year);
    if (month)
        period.AppendFormat(" and %s.ms=%ld", (LPCTSTR)table, month);
    return period;
}

// "" when no source narrows the list, " and <key> in (select ...)" when one
// does; false when the source is not a plain table name. A table without
// the column does not narrow the list.
bool Narrowing(const CString& source, const char* key, const char* column, long year, long month, CString& text)
{
    text.Empty();
    CString table;
    if (!SourceTable(source, table))
        return false;
    if (table.IsEmpty() || !TableHasColumn(table, column))
        return true;
    text.Format(" and %s in (select %s from %s where %s is not null%s)", key, column, (LPCTSTR)table, column,
                (LPCTSTR)Period(table, year, month));
    return true;
}

} // namespace

CString EmployeesQuery()
{
    CString sql;
    sql.Format("select tn.tn, %s as fio, ssv.name, tn.du from tn left join ssv on ssv.id=tn.dol "
               "order by fio, tn.tn",
               (LPCTSTR)GL_SqlFio());
    return sql;
}

CString DepartmentsQuery(const CString& source, long year, long month)
{
    CString narrowing;
    if (!Narrowing(source, "id", "prd", year, month, narrowing))
        return CString();
    CString table;
    SourceTable(source, table);
    // A table of position rows without a department of its own (the days
    // worked, a worker's units) gives the departments of its rows' positions.
    if (narrowing.IsEmpty() && !table.IsEmpty() && TableHasColumn(table, "tn") && TableHasColumn(table, "npp"))
        narrowing.Format(" and id in (select paymar_bux.prd from %s join paymar_bux on paymar_bux.tn=%s.tn and "
                         "paymar_bux.npp=%s.npp where paymar_bux.prd is not null%s)",
                         (LPCTSTR)table, (LPCTSTR)table, (LPCTSTR)table, (LPCTSTR)Period(table, year, month));
    return "select id, name from spr_prd where dt_del is null" + narrowing + " order by name, id";
}

CString SheetsQuery(const CString& source, long year, long month)
{
    CString narrowing;
    if (!Narrowing(source, "id", "nv", year, month, narrowing))
        return CString();
    return "select id, name from nv where 1=1" + narrowing + " order by id";
}

} // namespace naddviews
