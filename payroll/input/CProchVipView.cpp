/*
 * Edits the other payments of one employee's position row for the working month g_lYear and
 * g_lMonth. Typing the employee number proposes a position row through ProposedPositionRow and
 * locks the row field unless the employee has more than one; each change of employee or row
 * refills the grid from OtherPaymentRows plus blank lines for new entries. The sheet and code
 * cells open a book chooser that answers with a message carrying the chosen id, and a typed code
 * gets its name in the next column. Save checks the employee, the row and every line through
 * CheckOtherPayments before WriteOtherPayments replaces the month's lines.
 */
#include "CProchVipView.h"

#include "CPaymar.h"
#include "MonthlyGrid.h"
#include "OtherPayments.h"
#include "appcore.h"
#include "naddviews.h"
#include "ncalcset.h"
#include "ndbcore.h"
#include "res/resource.h"
#include "tariffication/StaffNumbers.h"

#include <algorithm>

namespace npaymar {

namespace {

// The messages the two book choosers send back with the chosen id in LPARAM; each is mapped to its
// own handler, so the two values must differ.
constexpr UINT kSheetChosen = 0x47A;
constexpr UINT kCodeChosen = 0x478;

// True for empty or whitespace-only text; trimming a copy leaves the caller's text as it is.
bool Blank(const CString& text)
{
    return CString(text).Trim().IsEmpty();
}

} // namespace

IMPLEMENT_DYNCREATE(CProchVipView, CMyFormView1)

BEGIN_MESSAGE_MAP(CProchVipView, CMyFormView1)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDOK, OnSaveCommand)
    ON_BN_CLICKED(IDC_REC_DELETE, OnClearCommand)
    ON_BN_CLICKED(IDC_TN_LIST, OnListCommand)
    ON_MESSAGE(kSheetChosen, OnSheetChosen)
    ON_MESSAGE(kCodeChosen, OnCodeChosen)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CProchVipView, CMyFormView1)
    ON_EVENT(CProchVipView, IDC_PAY_GRID, 5, OnGridButton, VTS_I2 VTS_I2)
    ON_EVENT(CProchVipView, IDC_PAY_GRID, 8, OnGridChanged, VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

CProchVipView::CProchVipView() : CMyFormView1(IDR_PROCH_VIP) {}

CProchVipView::~CProchVipView() = default;

void CProchVipView::DoDataExchange(CDataExchange* pDX)
{
    CMyFormView1::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAY_GRID, m_grid);
}

void CProchVipView::OnInitialUpdate()
{
    CMyFormView1::OnInitialUpdate();
    appcore::SetFormTitle(this, "Прочие выплаты");
    ResizeParentToFit(FALSE);
    m_grid.KeepRatio();
    PostMessage(WM_SIZE);
    // With one pay sheet its column is the sheet itself.
    if (SheetCount() <= 1)
        m_grid.SetColLocked(SHEET, 1);
    FillGrid();
}

void CProchVipView::OnSize(UINT nType, int cx, int cy)
{
    CMyFormView1::OnSize(nType, cx, cy);
    if (!m_grid.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The grid leaves 83 pixels at the top and 40 at the bottom for the buttons; a small client
    // area gives it zero height.
    m_grid.MoveWindow(0, 83, client.Width(), std::max(0, int(client.Height()) - 123));
    m_grid.Invalidate();
    const int buttons[] = {IDOK, IDC_REC_DELETE, IDCANCEL};
    for (int i = 0; i < 3; ++i)
        if (CWnd* button = GetDlgItem(buttons[i])) {
            CRect rect;
            button->GetWindowRect(&rect);
            // The three buttons sit 200 pixels apart from x = 10, 25 pixels above the bottom.
            button->MoveWindow(10 + 200 * i, client.Height() - 25, rect.Width(), rect.Height());
        }
}

void CProchVipView::OnChangeTn()
{
    CMyFormView1::OnChangeTn();
    CWnd* row = GetDlgItem(IDC_NPP);
    if (!row)
        return;
    CString typed, tn;
    GetDlgItemText(IDC_TN, typed);
    // An employee number that does not parse leaves the row field open and empty, so FillGrid then
    // empties the grid.
    if (!nvenzol::CheckedNumber(typed, tn)) {
        row->EnableWindow(TRUE);
        SetDlgItemText(IDC_NPP, "");
        FillGrid();
        return;
    }
    CString npp;
    // ProposedPositionRow writes the proposed row into npp and returns how many rows the employee
    // has; only with more than one may the user pick another.
    const long long rows = ProposedPositionRow(tn, npp);
    SetDlgItemText(IDC_NPP, npp);
    row->EnableWindow(rows > 1 ? TRUE : FALSE);
    FillGrid();
}

void CProchVipView::OnChangeNpp()
{
    CMyFormView1::OnChangeNpp();
    FillGrid();
}

void CProchVipView::FillGrid()
{
    if (!m_grid.GetSafeHwnd())
        return;
    // The grid stays disabled and empty whenever the employee or row is not a number; only a
    // completed read enables it again.
    m_grid.EnableWindow(FALSE);
    m_grid.ClearGrid();
    CString typedTn, typedNpp, tn, npp;
    GetDlgItemText(IDC_TN, typedTn);
    GetDlgItemText(IDC_NPP, typedNpp);
    if (!nvenzol::CheckedNumber(typedTn, tn) || !nvenzol::CheckedNumber(typedNpp, npp))
        return;
    const std::vector<std::vector<CString>> rows = OtherPaymentRows(tn, npp, g_lYear, g_lMonth);
    // The stored lines, then empty lines to type new ones into.
    std::vector<std::vector<CString>> shown = rows;
    // Example: with 3 stored lines the grid gets 3 + kEntryLines lines, but never fewer than
    // kGridLines, so a short list still fills the grid.
    shown.resize(std::max<size_t>(rows.size() + kEntryLines, kGridLines));
    m_grid.SetRows(shown);
    // The cursor goes to the first line's sheet cell only when stored lines exist.
    if (!rows.empty())
        m_grid.SetCurCell(SHEET, 0);
    m_grid.EnableWindow(TRUE);
    m_grid.Invalidate();
}

void CProchVipView::ClearRow()
{
    // Only the cells are blanked; nothing is written until Save.
    const long row = m_grid.GetCurRow();
    if (row >= 0 && row < m_grid.GetNRows())
        for (long col = 0; col < m_grid.GetNCols(); ++col)
            m_grid.SetCellValue(col, row, "");
    m_grid.SetFocus0();
}

BOOL CProchVipView::Save(BOOL ask)
{
    CString typed, tn, npp;
    GetDlgItemText(IDC_TN, typed);
    // The checks run in order, employee, position row, then lines, and the first one that fails
    // refuses with its message and returns FALSE.
    if (Blank(typed))
        return Refuse(IDC_TN, "Укажите табельный №", false);
    if (!nvenzol::CheckedNumber(typed, tn) || !TnOk(tn))
        return Refuse(IDC_TN, "Нет такого работника", true);
    GetDlgItemText(IDC_NPP, typed);
    if (Blank(typed))
        return Refuse(IDC_NPP, "Укажите должность", false);
    // The row must exist in paymar_bux for this employee; a count of 0 refuses it.
    if (!nvenzol::CheckedNumber(typed, npp) ||
        ExecuteCount(FormatText("select count(npp) as cnt from paymar_bux where tn=%s and npp=%s", tn, npp)) == 0)
        return Refuse(IDC_NPP, "Нет такого н/п в бухгалтерской книге", false);
    // Every grid line is passed, blank ones included; CheckOtherPayments picks the lines that go
    // into checked, and a refusal names the cell to focus.
    std::vector<OtherPaymentLine> lines(size_t(m_grid.GetNRows()));
    for (long row = 0; row < m_grid.GetNRows(); ++row)
        lines[size_t(row)] = {m_grid.GetCellValue(SHEET, row), m_grid.GetCellValue(CODE, row),
                              m_grid.GetCellValue(SUM, row), m_grid.GetCellValue(DAYS, row),
                              m_grid.GetCellValue(HOURS, row)};
    std::vector<OtherPaymentLine> checked;
    const OtherPaymentRefusal refusal = CheckOtherPayments(lines, checked);
    if (!refusal.message.IsEmpty()) {
        RefuseCell(m_grid, refusal.col, refusal.row, refusal.message);
        return FALSE;
    }
    // The question comes after every check, so a refused form never asks.
    if (ask && AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    // Only the checked lines are written; a failed write returns FALSE and leaves the focus where
    // it was.
    if (!WriteOtherPayments(tn, npp, g_lYear, g_lMonth, checked))
        return FALSE;
    // After a write the employee number is focused and selected whole, ready for the next entry.
    if (CWnd* number = GetDlgItem(IDC_TN)) {
        number->SetFocus();
        number->SendMessage(EM_SETSEL, 0, (LPARAM)-1);
    }
    return TRUE;
}

void CProchVipView::OnSaveCommand()
{
    Write(1);
}

int CProchVipView::Write(int ask)
{
    if (!Save(ask))
        return 0;
    // InputSaved runs only after a completed save.
    InputSaved();
    return 1;
}

void CProchVipView::OnClearCommand()
{
    ClearRow();
}

void CProchVipView::OnListCommand()
{
    CPaymar::ShowProchVip(this);
}

void CProchVipView::OnGridButton(short col, short row)
{
    if (col == SHEET) {
        // The line is kept because the chooser answers later by message.
        m_chooserRow = row;
        CExtFuncs::ShowSpr("nv", this, 1, 0, nullptr, nullptr, kSheetChosen, 0);
    } else if (col == CODE) {
        m_chooserRow = row;
        CExtFuncs::ShowSpr("spr_vou", this, 1, 0, nullptr, nullptr, kCodeChosen, 0);
    }
}

void CProchVipView::Chosen(long col, LPARAM id)
{
    // The grid may have been refilled with fewer lines while the chooser was open, so the kept
    // line is checked again.
    if (m_chooserRow < 0 || m_chooserRow >= m_grid.GetNRows())
        return;
    // The id arrives in LPARAM and is written as a whole number.
    m_grid.SetCellValue(col, m_chooserRow, FormatText("%d", int(id)));
    m_grid.SetCurCell(col, m_chooserRow);
}

LRESULT CProchVipView::OnSheetChosen(WPARAM, LPARAM id)
{
    Chosen(SHEET, id);
    return 0;
}

LRESULT CProchVipView::OnCodeChosen(WPARAM, LPARAM id)
{
    Chosen(CODE, id);
    return 0;
}

void CProchVipView::OnGridChanged(short col, short row, CString* text)
{
    if (col == SHEET || col == CODE) {
        CString code;
        const bool number = nvenzol::CheckedNumber(*text, code);
        // The name goes to the column after the code, SHEET_NAME after SHEET and CODE_NAME after
        // CODE, so the Column order must keep each name right after its code; text that is not a
        // number clears the name.
        m_grid.SetCellValue(col + 1, row,
                            number ? GetFromSPR(col == SHEET ? "nv" : "spr_vou", code, nullptr) : CString());
    } else if (col == SUM || col == DAYS) {
        // A figure shown with its two decimals, as it is kept.
        CString figure;
        // Zero, NULL and text that is not a number stay as typed; replacing *text changes what the
        // cell keeps.
        if (nvenzol::NumberLiteral(*text, figure) && figure != "NULL" && atof(figure) != 0) {
            const CString shown = FormatNumber(atof(figure), "", 2);
            if (shown != *text)
                *text = shown;
        }
    }
}

} // namespace npaymar
