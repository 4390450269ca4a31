/*
 * Reads and writes reporting periods: table otp holds one row per year (g) and month (ms) with
 * first and last dates (d1, d2), and table tn holds a user's current period. The two list reads
 * run a lambda per row through ForEachRow. The writes build SQL text in which years and months go
 * in as %d and dates go through ChangeDateUS0, then run it with ExecuteSql. SaveUserMonthPeriod is
 * the one write that runs inside a CDbTransaction, and it puts the session globals g_lYear and
 * g_lMonth back when any of its steps fails.
 */
#include "OtpQueries.h"

#include "appcore.h"
#include "gridbase.h"
#include "ndbcore.h"

namespace {

CString MonthDay(int year, int month, int day)
{
    CString text;
    // Day first: MonthDay(2024, 2, 29) gives "29.02.2024", the dd.mm.yyyy form then handed to
    // ChangeDateUS0.
    text.Format("%02d.%02d.%04d", day, month, year);
    return text;
}

} // namespace

void ReadOtpYears(std::vector<int>& years)
{
    ForEachRow("Select distinct g from otp order by g",
               [&](_RecordsetPtr& row) { years.push_back(int(atol(SafeArayToString(row->GetCollect("g"))))); });
}

void ReadOtpMonths(int year, std::vector<OtpMonthRow>& rows)
{
    CString sql;
    sql.Format("Select ms,d1,d2 from otp where g=%d order by ms", year);
    ForEachRow(sql, [&](_RecordsetPtr& found) {
        OtpMonthRow row;
        row.month = int(atol(SafeArayToString(found->GetCollect("ms"))));
        row.firstDay = SafeArayToString(found->GetCollect("d1"));
        row.lastDay = SafeArayToString(found->GetCollect("d2"));
        rows.push_back(row);
    });
}

int NextOtpYear(int currentYear)
{
    const long last = long(ExecuteCount("select max(g) from otp"));
    // A last year that is not positive falls back to currentYear; with 2025 stored, the answer is
    // 2026.
    return last > 0 ? int(last + 1) : currentYear;
}

bool ReadOtpYearReach(int currentYear, OtpYearReach& reach)
{
    bool ok = true;
    // Takes the earliest year over otp, paymar_m and the year part of ledmark_provodki.d, read
    // back as text under the alias str; ok turns false when the query fails.
    const long earliest = atol(ExecuteString(
        FormatText("select min(y) as str from (select min(g) as y from otp union all select min(g) from paymar_m "
                   "union all select min(%s) from ledmark_provodki) q",
                   (LPCTSTR)SqlYear("d")),
        ok));
    // On failure reach is left untouched.
    if (!ok)
        return false;
    // An earliest year that does not parse as a positive number falls back to currentYear.
    reach.first = earliest > 0 ? int(earliest) : currentYear;
    reach.last = NextOtpYear(currentYear);
    return true;
}

int AddOtpYear(int year)
{
    CString batch;
    for (int month = 1; month <= 12; ++month) {
        // The month's day count gives the row's last day, so April's d2 is the 30th of that year.
        const int days = int(atol(GetDaysPerMonth(month, year)));
        batch.AppendFormat("insert into otp (g,ms,d1,d2) values (%d,%d,%s,%s);\n", year, month,
                           ChangeDateUS0(MonthDay(year, month, 1), 0), ChangeDateUS0(MonthDay(year, month, days), 0));
    }
    // All twelve inserts go in a single ExecuteSql call, and its result is returned unchanged.
    return ExecuteSql(batch);
}

int ChangeOtpMonth(int year, int month, const CString& firstDay, const CString& lastDay)
{
    CString batch;
    // Delete, then insert, so the month ends with exactly one row whether or not it had one
    // before.
    batch.Format("delete from otp where g=%d and ms=%d;\n\t\t\tinsert into otp (g,ms,d1,d2) values (%d,%d,%s,%s)",
                 year, month, year, month, ChangeDateUS0(firstDay, 0), ChangeDateUS0(lastDay, 0));
    return ExecuteSql(batch);
}

int SaveUserMonthPeriod(long tn, int year, int month, const CString& firstDay, const CString& lastDay)
{
    // The session's year and month before SetOtpTn, to put back if a later step fails.
    const long year0 = g_lYear, month0 = g_lMonth;
    CString sql;
    sql.Format("update tn set dpv1=%s,dpv2=%s where tn=%d", ChangeDateUS0(firstDay, 0), ChangeDateUS0(lastDay, 0),
               tn);
    CDbTransaction save;
    // Short-circuit order: the update runs only after SetOtpTn succeeds, and the commit only after
    // both succeed.
    if (SetOtpTn(tn, year, month) && ExecuteSql(sql) && save.Commit())
        return 1;
    // SetOtpTn takes the user's year and month at once; nothing was stored.
    g_lYear = year0;
    g_lMonth = month0;
    return 0;
}

int SaveUserKindPeriod(long tn, int year, int kind, const CString& firstDay, const CString& lastDay)
{
    CString sql;
    sql.Format("update tn set g=%d,otp_id=%d,dpv1=%s,dpv2=%s where tn=%d", year, kind, ChangeDateUS0(firstDay, 0),
               ChangeDateUS0(lastDay, 0), tn);
    // Unlike SaveUserMonthPeriod, there is no transaction and the session globals are not touched.
    return ExecuteSql(sql);
}
