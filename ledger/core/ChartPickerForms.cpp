/*
 * Builds and reads the colon-separated parameter passed to a chart-of-accounts picker, and fills a
 * two-column grid with one level of the chart from spr_plan_sch. PickerParameter writes the
 * parent, the control id and the message, followed by up to two column codes. ReadPickerParameter
 * reads these back by position. ChartLevelQuery picks the query for the synthetic, analytic or
 * KOSGU level, with each deeper level narrowed by the codes above it. FillChartGrid resets the
 * grid and appends one row per record.
 */
#include "ChartPickerForms.h"

#include "CCellwork.h"
#include "gridbase.h"
#include "ndbcore.h"

#include <cstdlib>

namespace nledmark {

namespace {

const CString kSeparator = ":";

void PrepareGrid(CCellwork& grid)
{
    grid.SetNRows(0);
    grid.SetNCols(2);
    grid.SetColCaption(0, "Код");
    grid.SetColCaption(1, "Наименование");
    grid.SetColWidth(0, 10);
    grid.SetColWidth(1, 100);
    grid.SetShowFullRow(1);
    grid.SetColAlign(0, 2);
    grid.KeepRatio();
}

} // namespace

CString PickerParameter(CWnd* parent, UINT ctrlId, UINT msg)
{
    // ReadPickerParameter reads this first field back as a window handle through CWnd::FromHandle.
    return FormatText("%s:%d:%d", utoa(parent), (int)ctrlId, (int)msg);
}

CString PickerParameter(CWnd* parent, UINT ctrlId, UINT msg, const CString& col1)
{
    return PickerParameter(parent, ctrlId, msg) + kSeparator + col1;
}

CString PickerParameter(CWnd* parent, UINT ctrlId, UINT msg, const CString& col1, const CString& col2)
{
    return PickerParameter(parent, ctrlId, msg, col1) + kSeparator + col2;
}

CPickerTarget ReadPickerParameter(const CString& parameter)
{
    CPickerTarget t;
    // Fields are taken by position 1 to 5 and split on the same ':', so the column codes must not
    // contain one.
    const long long handle = std::atoll(GetPart(parameter, kSeparator, 1));
    t.parent = CWnd::FromHandle(reinterpret_cast<HWND>(static_cast<UINT_PTR>(handle)));
    t.ctrlId = std::atoi(GetPart(parameter, kSeparator, 2));
    t.msg = std::atoi(GetPart(parameter, kSeparator, 3));
    t.col1 = GetPart(parameter, kSeparator, 4);
    t.col2 = GetPart(parameter, kSeparator, 5);
    return t;
}

CString ChartLevelQuery(ChartLevel level, const CString& col1, const CString& col2)
{
    switch (level) {
    case ChartLevel::Synthetic:
        return "select distinct col1,name from spr_plan_sch where col0=0 and col2='00' and col3='000' order by col1";
    case ChartLevel::Analytic:
        // Lists the analytics of one synthetic, meaning rows with col2 other than '00'. Only under
        // synthetic '000' is the '00' row kept as well.
        return FormatText("select distinct col2,name from spr_plan_sch where col0=0 and col1='%s' "
                          "and (col1='000' or col2<>'00') and col3='000' order by col2",
                          MakeSqlStr(col1));
    case ChartLevel::Kosgu:
        return FormatText("select distinct col3,name from spr_plan_sch where col0=0 and col1='%s' and col2='%s' "
                          "and col3<>'000' order by col3",
                          MakeSqlStr(col1), MakeSqlStr(col2));
    }
    return CString();
}

BOOL FillChartGrid(CCellwork& grid, ChartLevel level, const CString& col1, const CString& col2)
{
    PrepareGrid(grid);
    long row = 0;
    // The row count grows by one per record, because the count is not known in advance. The result
    // is FALSE only when ForEachRow returns a negative value.
    return ForEachRow(ChartLevelQuery(level, col1, col2), [&](_RecordsetPtr& rs) {
        grid.SetNRows(row + 1);
        grid.SetCellValue(0, row, SafeArayToString(rs->GetCollect(0L)));
        grid.SetCellValue(1, row, SafeArayToString(rs->GetCollect(1L)));
        ++row;
    }) >= 0;
}

} // namespace nledmark
