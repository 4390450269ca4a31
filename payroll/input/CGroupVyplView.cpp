/*
 * Holds the month's group entry of other payments for a department. Load has the base form check
 * the department, sheet and code fields, then fills the grid with the rows of
 * GroupPaymentsLoadSql, showing the amount, days and hours as figures. Write checks the same codes
 * and reads the grid's three number columns into position records. It marks each record without an
 * amount for removal, asks, and writes the records into paymar_proch_vip, scoped to the month,
 * sheet and code. ChangeCode checks the codes plus the new-code field, asks, and moves the rows
 * with MovePayCode.
 */
#include "CGroupVyplView.h"

#include "MonthlyGrid.h"
#include "PieceRate.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace npaymar {

namespace {

// These are the grid columns of the three figures; Load fills the columns before them with the tn,
// fio and idol texts.
enum Column { AMOUNT = 3, DAYS = 4, HOURS = 5 };

} // namespace

IMPLEMENT_DYNCREATE(CGroupVyplView, CMonthlyInputView)

BEGIN_MESSAGE_MAP(CGroupVyplView, CMonthlyInputView)
    ON_BN_CLICKED(IDOK, OnSaveCommand)
    ON_BN_CLICKED(IDC_GROUP_CHANGE, OnChangeCommand)
    ON_BN_CLICKED(IDC_GROUP_NEW_VOU_BTN, OnNewVouButton)
END_MESSAGE_MAP()

CGroupVyplView::CGroupVyplView() : CMonthlyInputView(IDR_GROUP_VYPL, 115)
{
    m_newVou.SetType(EDIT_KIND_PLAIN);
}

CGroupVyplView::~CGroupVyplView() = default;

void CGroupVyplView::DoDataExchange(CDataExchange* pDX)
{
    CMonthlyInputView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GROUP_NEW_VOU, m_newVou);
}

void CGroupVyplView::OnInitialUpdate()
{
    CMonthlyInputView::OnInitialUpdate();
    appcore::SetFormTitle(this, "Групповые выплаты");
    m_grid.KeepRatio();
    PostMessage(WM_SIZE);
    Load();
}




void CGroupVyplView::Load()
{
    CWaitCursor wait;
    std::vector<CString> codes;
    // A failed check leaves the grid as it is. The codes come back in field order, so codes[1] is
    // the sheet and codes[2] the pay code, as Write and ChangeCode index them.
    if (!BeginLoad(DepartmentSheetCode(), codes))
        return;
    ShowQuery(GroupPaymentsLoadSql(codes[0], codes[1], codes[2]), [](const ColumnText& text) {
        return std::vector<CString>{text("tn"), text("fio"), text("idol"), ShownFigure(text("s")),
                                    ShownFigure(text("dn")), ShownFigure(text("ch"))};
    });
}

int CGroupVyplView::Write(int ask)
{
    std::vector<CString> codes;
    if (!CheckedCodes(DepartmentSheetCode(), codes))
        return 0;
    std::vector<PositionRecord> records;
    if (!ReadRecords({{AMOUNT, "Сумма"}, {DAYS, "Дни"}, {HOURS, "Часы"}}, records))
        return 0;
    // A row without an amount goes, whatever its days and hours.
    for (PositionRecord& record : records)
        record.remove = NoFigure(record.values[0]);
    if (ask && !AskSave())
        return 0;
    BOOL saved = FALSE;
    {
        CWaitCursor wait;
        // The column names pair with each record's values in ReadRecords' order: amount to s, days
        // to dn, hours to ch.
        saved = WritePositionRecords(MonthScope("paymar_proch_vip", {{"nv", codes[1]}, {"kou", codes[2]}}),
                                     {"s", "dn", "ch"}, records);
    }
    return EndSave(saved);
}

bool CGroupVyplView::ChangeCode()
{
    std::vector<CodeField> fields = DepartmentSheetCode();
    fields.push_back({IDC_GROUP_NEW_VOU, "spr_vou", "Укажите код оплат", "Нет такого кода оплат"});
    std::vector<CString> codes;
    if (!CheckedCodes(fields, codes))
        return false;
    // The new-code field is appended after the department's fields, so codes[2] is the current
    // code and codes[3] the new one.
    if (AfxMessageBox(FormatText("Сменить код оплат/удержаний %s на %s ?", codes[2], codes[3]),
                      MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return false;
    BOOL moved = FALSE;
    {
        CWaitCursor wait;
        moved = MovePayCode(codes[0], codes[1], codes[2], codes[3]);
    }
    if (!moved)
        return false;
    // The fields change only after a confirmed and successful move; a "no" or a failed move leaves
    // both as typed.
    SetDlgItemText(IDC_GROUP_NEW_VOU, "");
    // The grid is shown anew under the new code.
    SetDlgItemText(IDC_VOU, codes[3]);
    FocusCodeField(m_vou);
    return true;
}

void CGroupVyplView::OnSaveCommand()
{
    Write(1);
}

void CGroupVyplView::OnChangeCommand()
{
    ChangeCode();
}

void CGroupVyplView::OnNewVouButton()
{
    CHelpers::GetInSpr("spr_vou", this, IDC_GROUP_NEW_VOU, "", 0);
}

} // namespace npaymar
