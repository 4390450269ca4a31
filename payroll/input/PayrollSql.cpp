/*
 * Builds SQL fragments as text by formatting table aliases and the working month's bounds
 * (g_lYear, g_lMonth through GetOtpBounds) into fixed templates, executing nothing. A query using
 * PositionInForce must also join tn, whose du it reads.
 */
#include "PayrollSql.h"

#include "WorkingPeriodBounds.h"
#include "ndbcore.h"

namespace npaymar {

CString PositionInForce(const char* rows)
{
    const OtpBounds month = GetOtpBounds(g_lYear, g_lMonth);
    const CString first = ChangeDateUS0(month.first);
    const CString last = ChangeDateUS0(month.last);
    CString text;
    // The row's start is compared with the month's last day and its end with the first, so a row
    // overlapping any part of the month passes.
    text.Format("(%s.d1 is null or %s.d1<=%s) and (%s.d2 is null or %s.d2>=%s) and (tn.du is null or tn.du>=%s)", rows,
                rows, (LPCTSTR)last, rows, rows, (LPCTSTR)first, (LPCTSTR)first);
    return text;
}

CString PositionKey(const char* rows)
{
    return SqlConcat({SqlAsText(CString(rows) + ".tn"), "'.'", SqlAsText(CString(rows) + ".npp")});
}

CString OfDepartment(const char* table, const CString& prd)
{
    return FormatText("exists (select b.npp from paymar_bux b where b.tn=%s.tn and b.npp=%s.npp and b.prd=%s)", table,
                      table, prd);
}

CString EmployeeListSql(const char* table, const char* condition)
{
    CString text;
    text.Format("select distinct %s.tn,%s as fio,ssv.name,tn.du from %s left join tn on %s.tn=tn.tn left join ssv on "
                "ssv.id=tn.dol",
                table, (LPCTSTR)SqlFullName(), table, table);
    if (condition && *condition)
        text += CString(" where ") + condition;
    return text + " order by " + table + ".tn";
}

} // namespace npaymar
