/*
 * Edits two kinds of labour units per position of a department on a pay sheet and pay code for the
 * working month, on top of CMonthlyInputView. Load checks the three codes through BeginLoad and
 * shows UnitsLoadSql's rows. Write checks the codes again, reads the two unit columns as records,
 * marks empty ones for removal and hands them to WritePositionRecords for paymar_sd_yet in the
 * month, sheet and code.
 */
#include "CSdYetView.h"

#include "MonthlyGrid.h"
#include "PieceRate.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace npaymar {

namespace {

// The grid columns of the two unit kinds, after tn, fio and idol.
enum Column { YET1 = 3, YET2 = 4 };

} // namespace

IMPLEMENT_DYNCREATE(CSdYetView, CMonthlyInputView)

BEGIN_MESSAGE_MAP(CSdYetView, CMonthlyInputView)
    ON_BN_CLICKED(IDOK, OnSaveCommand)
    ON_BN_CLICKED(IDC_PAY_PRINT, OnPrintCommand)
END_MESSAGE_MAP()

CSdYetView::CSdYetView() : CMonthlyInputView(IDR_SD_YET, 110)
{
    // Both unit columns are shown with two decimals.
    m_formatted = {{YET1, 2}, {YET2, 2}};
}

CSdYetView::~CSdYetView() = default;

void CSdYetView::OnInitialUpdate()
{
    CMonthlyInputView::OnInitialUpdate();
    appcore::SetFormTitle(this, "Сдельная (УЕТ)");
    m_grid.KeepRatio();
    PostMessage(WM_SIZE);
    // The grid stays disabled until a load.
    m_grid.EnableWindow(FALSE);
    SetDlgItemText(IDC_VOU, "1");
}




void CSdYetView::Load()
{
    CWaitCursor wait;
    std::vector<CString> codes;
    if (!BeginLoad(DepartmentSheetCode(), codes))
        return;
    ShowQuery(UnitsLoadSql(codes[0], codes[1], codes[2]), [](const ColumnText& text) {
        return std::vector<CString>{text("tn"), text("fio"), text("idol"), FormattedFigure(text("yet1"), 2),
                                    FormattedFigure(text("yet2"), 2)};
    });
    // Department 3 keeps units of the first kind only.
    m_grid.SetColLocked(YET2, codes[0] == "3" ? 1 : 0);
}

int CSdYetView::Write(int ask)
{
    std::vector<CString> codes;
    if (!CheckedCodes(DepartmentSheetCode(), codes))
        return 0;
    std::vector<PositionRecord> records;
    if (!ReadRecords({{YET1, "УЕТ 1"}, {YET2, "УЕТ 2"}}, records))
        return 0;
    // A position with neither unit given is removed rather than written with empty values.
    for (PositionRecord& record : records)
        record.remove = NoFigure(record.values[0]) && NoFigure(record.values[1]);
    if (ask && !AskSave())
        return 0;
    BOOL saved = FALSE;
    {
        CWaitCursor wait;
        saved = WritePositionRecords(MonthScope("paymar_sd_yet", {{"nv", codes[1]}, {"kou", codes[2]}}),
                                     {"yet1", "yet2"}, records);
    }
    return EndSave(saved);
}

void CSdYetView::OnSaveCommand()
{
    Write(1);
}

void CSdYetView::OnPrintCommand()
{
    PrintForm("ПечатьСдельнаяУЕТ");
}

} // namespace npaymar
