/*
 * Gives the stock reports list filling under one failure handler, a prefix rewrite for statements
 * that join headers and lines, and the working month and report period as SQL date literals.
 */
#include "CheckList.h"

#include "CPrixodRecord.h"
#include "WorkingPeriodBounds.h"
#include "ReportRows.h"
#include "ndbcore.h"

namespace nstovan {

const char* const kStockReportHandler = "OnChangeDzf";

BOOL FillList(CCellwork& grid, const CString& sql, const char* codeField, const char* nameField)
{
    return FillList(grid, sql, {codeField, nameField});
}

BOOL FillList(CCellwork& grid, const CString& sql, std::initializer_list<const char*> fields)
{
    BOOL filled = FALSE;
    // filled is read only after ReadReportRows returns. The result is TRUE only when both the
    // guard and the fill succeed.
    return ReadReportRows(kStockReportHandler, [&] { filled = naddviews::FillList(grid, sql, fields); }) && filled;
}

CString QualifiedClause(const CString& clause, const char* prefix, const char* qualified)
{
    CString text = clause;
    text.Replace(prefix, qualified);
    return text;
}

MonthBounds WorkingMonth()
{
    const OtpBounds month = GetOtpBounds(g_lYear, g_lMonth);
    return {month.first, month.last, ChangeDateUS0(month.first, 0), ChangeDateUS0(month.last, 0)};
}

bool ReportPeriod(const COleDateTime& from, const COleDateTime& to, CString& fromSql, CString& toSql)
{
    fromSql = ChangeDateUS0(DMGtoStr(from), 0);
    toSql = ChangeDateUS0(DMGtoStr(to), 0);
    // Only two valid dates in the wrong order return false. An invalid picker still yields
    // literals and true.
    return !(from.GetStatus() == COleDateTime::valid && to.GetStatus() == COleDateTime::valid && from > to);
}

} // namespace nstovan
