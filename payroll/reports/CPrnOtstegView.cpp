/*
 * Contribution report form for the ticked months: it shows either one page per ticked pay sheet
 * or, with the one-report box, one page whose sheet condition covers every ticked sheet. Each page
 * is HTML with a heading of months, year and sheet names, followed by the output of
 * ContributionTable, and is shown through DisplayMessage. The form closes after its pages.
 */
#include "CPrnOtstegView.h"

#include "CheckLists.h"
#include "ContributionTable.h"
#include "EmployeePages.h"
#include "PayrollPage.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace npaymar {

IMPLEMENT_DYNCREATE(CPrnOtstegView, CSelectMonthNV)

CPrnOtstegView::CPrnOtstegView() : CSelectMonthNV(IDD_SELECT_MONTH_NV) {}

CPrnOtstegView::~CPrnOtstegView() = default;

void CPrnOtstegView::OnInitialUpdate()
{
    CSelectMonthNV::OnInitialUpdate();
    // The one-report box is shown only when the dialog has it.
    if (CWnd* box = GetDlgItem(IDC_ONE_REPORT))
        box->ShowWindow(SW_SHOW);
    appcore::SetFormTitle(this, "Сколько отстегнуть");
}

CString CPrnOtstegView::BuildContributionTable(const char* monthCond, const char* sheetCond)
{
    return ContributionTable(g_lYear, monthCond, sheetCond);
}

void CPrnOtstegView::ShowPage(const CString& sheets, const CString& monthCond, const CString& sheetCond)
{
    CString page = FormatText("<html><head>%s<title>Сколько отстегнуть</title></head><body bgcolor=#FAF6E4>",
                              (LPCTSTR)GetHtmlStyle(11, "Arial", 1));
    // The doubled percent sign keeps width=100% literal through FormatText.
    page += FormatText("<table width=740><tr><td><table width=100%%><tr><td colspan=2 align=center><b><font size=4>"
                       "Сколько надо (было) перечислить</font><br><b>за %s %ldг.<br>%s</b></td></tr></table>",
                       (LPCTSTR)HtmlText(naddviews::JoinCheckedNames(m_gridMonths)), g_lYear,
                       (LPCTSTR)HtmlText(sheets));
    page += BuildContributionTable(monthCond, sheetCond);
    CHelpers::DisplayMessage(page, "Сколько отстегнуть", 0, 11, "#f5f5FF", -1, -1);
}

void CPrnOtstegView::BuildReport(int)
{
    // Reads the box before choosing between the summed page and the per-sheet pages.
    UpdateData(TRUE);
    if (m_bOneReport) {
        ShowSummedReport();
        return;
    }
    {
        CWaitCursor wait;
        const CString months = GetMonthCondition();
        // The sheet goes into the condition as the number it is.
        for (long sheet : TickedNumbers(m_gridSheets)) {
            const CString code = FormatText("%ld", sheet);
            // Sheet 3 yields a page titled with sheet 3's name under the condition "and nv=3".
            ShowPage(GetFromSPR("nv", code), months, "and nv=" + code);
        }
    }
    OnCancel();
}

void CPrnOtstegView::ShowSummedReport()
{
    {
        CWaitCursor wait;
        ShowPage(naddviews::JoinCheckedNames(m_gridSheets), GetMonthCondition(), GetSheetCondition());
    }
    OnCancel();
}

} // namespace npaymar
