/*
 * Collects the choice for the age-group contributions report and hands it to the form's script.
 * Three check grids form a cascade. FillMonths fills the months and calls FillSheets, which lists
 * the sheets of the ticked months and calls FillTypes, which lists the age-group codes of the
 * ticked months and sheets. The grid events and the all/none buttons re-enter the cascade at the
 * level below the grid that changed. OnOK requires a tick in each grid before running the call
 * that ScriptCall builds.
 */
#include "CPrnSoshNalogView.h"

#include "CheckLists.h"
#include "MonthLists.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace npaymar {

IMPLEMENT_DYNCREATE(CPrnSoshNalogView, CMyFormView1)

BEGIN_MESSAGE_MAP(CPrnSoshNalogView, CMyFormView1)
    ON_BN_CLICKED(IDC_MONTHS_ALL, OnMonthsAll)
    ON_BN_CLICKED(IDC_MONTHS_CLEAR, OnMonthsNone)
    ON_BN_CLICKED(IDC_SHEETS_ALL, OnSheetsAll)
    ON_BN_CLICKED(IDC_SHEETS_CLEAR, OnSheetsNone)
    ON_BN_CLICKED(IDC_TYPES_ALL, OnTypesAll)
    ON_BN_CLICKED(IDC_TYPES_CLEAR, OnTypesNone)
    ON_COMMAND(IDC_SELECT_PRINT, OnOK)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CPrnSoshNalogView, CMyFormView1)
    ON_EVENT(CPrnSoshNalogView, IDC_SELECT_MONTHS, 8, OnMonthCellText, VTS_I2 VTS_I2 VTS_PBSTR)
    ON_EVENT(CPrnSoshNalogView, IDC_SELECT_MONTHS, 17, FillSheets, VTS_NONE)
    ON_EVENT(CPrnSoshNalogView, IDC_SELECT_SHEETS_LIST, 17, FillTypes, VTS_NONE)
    ON_EVENT(CPrnSoshNalogView, IDC_SELECT_TYPES, 8, OnTypeCellText, VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

CPrnSoshNalogView::CPrnSoshNalogView() : CMyFormView1(IDD_PRN_SOSH_NALOG)
{
    m_bPrintForm = 1;
}

CPrnSoshNalogView::~CPrnSoshNalogView() = default;

void CPrnSoshNalogView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SELECT_MONTHS, m_gridMonths);
    DDX_Control(pDX, IDC_SELECT_SHEETS_LIST, m_gridSheets);
    DDX_Control(pDX, IDC_SELECT_TYPES, m_gridTypes);
    DDX_CBIndex(pDX, IDC_INCOME_BAND, m_nIncome);
}

void CPrnSoshNalogView::OnInitialUpdate()
{
    // The bands in the order of their codes -1, 0, 1 and 2.
    if (auto* bands = static_cast<CComboBox*>(GetDlgItem(IDC_INCOME_BAND))) {
        // The combo is cleared first so that a repeated initial update does not add the bands
        // twice.
        bands->ResetContent();
        for (const char* band : {"Все", "До 280 000", "От 280 001 до 600 000", "После 600 000"})
            bands->AddString(band);
    }
    CderivedFormview::OnInitialUpdate();
    appcore::SetFormTitle(this, "Отчисления по возрастам");
    // The months are filled last, and the whole cascade below them runs from there.
    FillMonths();
}

void CPrnSoshNalogView::FillMonths()
{
    CWaitCursor wait;
    RunFill(m_gridMonths, "CPrnLapshaView", [&] { FillMonthList(m_gridMonths, "paymar_M"); });
    FillSheets();
}

void CPrnSoshNalogView::FillSheets()
{
    CWaitCursor wait;
    RunFill(m_gridSheets, "CPrnLapshaView", [&] {
        naddviews::ClearList(m_gridSheets);
        // With no month ticked the sheets stay empty, and the FillTypes call that follows empties
        // the types too.
        if (!CellworkChecked(m_gridMonths))
            return;
        naddviews::FillList(m_gridSheets,
                            FormatText("select distinct nv,nv.name from paymar_per left join nv on nv.id=paymar_per.nv "
                                       "where g=%ld %s group by nv,nv.name order by nv",
                                       g_lYear, (LPCTSTR)GetMonthCondition()),
                            "nv", "name");
    });
    FillTypes();
}

void CPrnSoshNalogView::FillTypes()
{
    CWaitCursor wait;
    RunFill(m_gridTypes, "CPrnLapshaView", [&] {
        naddviews::ClearList(m_gridTypes);
        if (!CellworkChecked(m_gridSheets))
            return;
        // Only non-null age-group codes are listed, narrowed by the year, the ticked months and
        // the ticked sheets. OnTypeCellText writes each code's text into the second column.
        naddviews::FillList(m_gridTypes,
                            FormatText("select distinct tp from paymar_per where g=%ld %s %s and tp is not null "
                                       "group by tp order by tp",
                                       g_lYear, (LPCTSTR)GetMonthCondition(), (LPCTSTR)GetSheetCondition()),
                            {"tp"});
    });
}

CString CPrnSoshNalogView::AgeGroupText(long group, long year)
{
    // Up to 2004 there are three groups; from 2005 there are two. Group 3 in a later year gives an
    // empty text, as any unknown group does. For example, group 2 in 2004 gives the men-and-women
    // text, and in 2006 the text for those born 1967 and younger.
    const bool early = year <= 2004;
    switch (group) {
    case 1:
        return early ? "муж. 1952г и старше и жен. 1956г и старше" : "Для лиц 1966г и старше";
    case 2:
        return early ? "муж. 1953г и старше и жен. 1966г и старше" : "Для лиц 1967 года и моложе";
    case 3:
        return early ? "Для лиц 1967 года и моложе" : "";
    default:
        return "";
    }
}

void CPrnSoshNalogView::OnMonthCellText(short col, short row, CString* text)
{
    NameMonthRow(m_gridMonths, col, row, *text);
}

void CPrnSoshNalogView::OnTypeCellText(short col, short row, CString* text)
{
    // Acts only on the first column, whose text is the group code. The code's description goes
    // into column 1 of the same row.
    if (col == 0 && text)
        m_gridTypes.SetCellValue(1, row, AgeGroupText(atol(*text), g_lYear));
}

CString CPrnSoshNalogView::GetMonthCondition()
{
    return TickedMonthsCondition(m_gridMonths, "paymar_per.ms=%s");
}

CString CPrnSoshNalogView::GetSheetCondition()
{
    // When every sheet is ticked no sheet test is added, so the types are not narrowed by sheet.
    return CellworkCheckedAll(&m_gridSheets) ? CString() : naddviews::ListClause(m_gridSheets, "paymar_per.nv=%s");
}

CString CPrnSoshNalogView::ScriptCall()
{
    // When every age group is ticked, an empty group list goes to the script.
    const CString groups = CellworkCheckedAll(&m_gridTypes) ? CString() : naddviews::CheckedKeys(m_gridTypes);
    // Combo index 0 means all bands and becomes -1. Indices 1 to 3 become band codes 0 to 2, so
    // "От 280 001 до 600 000" at index 2 is sent as 1.
    const int band = m_nIncome == 0 ? -1 : m_nIncome - 1;
    // The lists are keys checked as whole numbers; quoted all the same.
    return FormatText("prn(\"%s\", \"%s\",\"%s\",%d)", (LPCTSTR)MakeParam(naddviews::CheckedKeys(m_gridMonths)),
                      (LPCTSTR)MakeParam(naddviews::CheckedKeys(m_gridSheets)), (LPCTSTR)MakeParam(groups), band);
}

void CPrnSoshNalogView::OnOK()
{
    UpdateData(TRUE);
    if (!CellworkChecked(m_gridMonths)) {
        AfxMessageBox("Выберите месяц", MB_OK);
        return;
    }
    if (!CellworkChecked(m_gridSheets)) {
        AfxMessageBox("Выберите ведомость", MB_OK);
        return;
    }
    if (!CellworkChecked(m_gridTypes)) {
        AfxMessageBox("Выберите тип возраста", MB_OK);
        return;
    }
    EXEC_Execute(ScriptCall(), 0);
}

void CPrnSoshNalogView::OnMonthsAll()
{
    // Ticking months changes which sheets exist, so the sheets and then the types are refilled.
    naddviews::CheckAll(m_gridMonths, true);
    FillSheets();
}

void CPrnSoshNalogView::OnMonthsNone()
{
    naddviews::CheckAll(m_gridMonths, false);
    FillSheets();
}

void CPrnSoshNalogView::OnSheetsAll()
{
    // The sheets bound the types, so only the types are refilled.
    naddviews::CheckAll(m_gridSheets, true);
    FillTypes();
}

void CPrnSoshNalogView::OnSheetsNone()
{
    naddviews::CheckAll(m_gridSheets, false);
    FillTypes();
}

void CPrnSoshNalogView::OnTypesAll()
{
    naddviews::CheckAll(m_gridTypes, true);
}

void CPrnSoshNalogView::OnTypesNone()
{
    naddviews::CheckAll(m_gridTypes, false);
}

} // namespace npaymar
