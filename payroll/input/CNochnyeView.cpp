/*
 * Edits the month's night hours as one grid of lines, each with personnel and position numbers,
 * hours and a pay code. Load reads every line with ReadNightLines, adds an empty entry line and
 * enables the grid only when the read succeeded. Pick records the line in m_pickedRow and opens a
 * chooser, which answers through the IDC_TN and IDC_NPP edits or through the kCodeAnswer message;
 * each of those handlers writes into that line. Edits to the number cells refill the names through
 * FillNames. LeaveLine adds a line when the last one is left complete. Write gathers the lines,
 * checks them, asks, writes them, then calls InputSaved and OnCancel.
 */
#include "CNochnyeView.h"

#include "CPaymar.h"
#include "MonthlyGrid.h"
#include "NightHours.h"
#include "appcore.h"
#include "naddviews.h"
#include "ndbcore.h"
#include "res/resource.h"
#include "tariffication/StaffNumbers.h"

namespace npaymar {

namespace {

// CODE is the last column, so DeleteLine's loop from TN to CODE clears a whole line.
enum Column { TN = 0, FIO = 1, NPP = 2, POSITION = 3, HOURS = 4, CODE = 5 };
// The pay-code book's answer, the chosen code in lParam.
constexpr UINT kCodeAnswer = 0x478;
// The delete button's command id, used by both the message map and OnSize.
constexpr int kDeleteLine = 32790;

// Trims a temporary copy, because the cell text is a const reference; text made only of spaces
// counts as blank.
bool Blank(const CString& text)
{
    return CString(text).Trim().IsEmpty();
}

} // namespace

IMPLEMENT_DYNCREATE(CNochnyeView, CMyFormView1)

BEGIN_MESSAGE_MAP(CNochnyeView, CMyFormView1)
    ON_WM_SIZE()
    ON_EN_CHANGE(IDC_TN, OnChangeTn)
    ON_EN_CHANGE(IDC_NPP, OnChangeNpp)
    ON_BN_CLICKED(IDOK, OnSaveCommand)
    ON_BN_CLICKED(kDeleteLine, OnDeleteCommand)
    ON_MESSAGE(kCodeAnswer, OnCodeAnswer)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CNochnyeView, CMyFormView1)
    ON_EVENT(CNochnyeView, IDC_PAY_GRID, 2, OnGridRowEnter, VTS_I2 VTS_I2 VTS_PI2)
    ON_EVENT(CNochnyeView, IDC_PAY_GRID, 5, OnGridPick, VTS_I2 VTS_I2)
    ON_EVENT(CNochnyeView, IDC_PAY_GRID, 8, OnGridChanged, VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

CNochnyeView::CNochnyeView() : CMyFormView1(IDD_NOCHNYE) {}

CNochnyeView::~CNochnyeView() = default;

void CNochnyeView::DoDataExchange(CDataExchange* pDX)
{
    CMyFormView1::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAY_GRID, m_grid);
}

void CNochnyeView::OnInitialUpdate()
{
    CMyFormView1::OnInitialUpdate();
    appcore::SetFormTitle(this, "Ночные часы");
    m_grid.KeepRatio();
    PostMessage(WM_SIZE);
    Load();
}

void CNochnyeView::Load()
{
    CWaitCursor wait;
    m_grid.SetNRows(0);
    std::vector<std::vector<CString>> rows;
    // A failed read is reported; the lines read before it are shown, but a
    // save would replace the month by them: the list stays closed.
    m_loaded = ReadNightLines(rows);
    // The entry line is added even after a failed read.
    rows.emplace_back();
    m_grid.SetRows(rows);
    m_grid.EnableWindow(m_loaded);
    m_grid.SetCurCell(TN, 0);
    // Kept in step with the current cell, so OnGridRowEnter knows which line is left first.
    m_row = 0;
    m_grid.SetFocus0();
    m_grid.Invalidate();
}

void CNochnyeView::Pick(long col, long row)
{
    if (row < 0 || row >= m_grid.GetNRows())
        return;
    // The answer arrives later, so each answer handler checks again that this line still exists.
    m_pickedRow = row;
    if (col == TN) {
        // Emptied first, so choosing the number it holds still answers.
        SetDlgItemText(IDC_TN, "");
        CExtFuncs::OnTNcmd(this, IDC_TN, nullptr, nullptr, UINT(-1), 0, 1);
    } else if (col == NPP) {
        CString tn;
        // The position picker opens only when the line's personnel number is a whole number.
        if (nvenzol::CheckedNumber(m_grid.GetCellValue(TN, row), tn)) {
            SetDlgItemText(IDC_NPP, "");
            CPaymar::ShowBookList(this, tn);
        }
    } else if (col == CODE) {
        // The chosen code comes back through kCodeAnswer.
        CExtFuncs::ShowSpr("spr_vou", this, 1, 0, nullptr, nullptr, kCodeAnswer, 0);
    }
}

void CNochnyeView::OnGridPick(short col, short row)
{
    Pick(col, row);
}

void CNochnyeView::OnChangeTn()
{
    CString tn;
    GetDlgItemText(IDC_TN, tn);
    // Emptying the field in Pick also raises this change, and the empty text returns here.
    if (tn.IsEmpty() || m_pickedRow >= m_grid.GetNRows())
        return;
    m_grid.SetCellValue(TN, m_pickedRow, tn);
    m_grid.SetCurCell(TN, m_pickedRow);
}

void CNochnyeView::OnChangeNpp()
{
    CString npp;
    GetDlgItemText(IDC_NPP, npp);
    if (npp.IsEmpty() || m_pickedRow >= m_grid.GetNRows())
        return;
    m_grid.SetCellValue(NPP, m_pickedRow, npp);
    m_grid.SetCurCell(NPP, m_pickedRow);
}

LRESULT CNochnyeView::OnCodeAnswer(WPARAM, LPARAM lParam)
{
    if (m_pickedRow < m_grid.GetNRows()) {
        // lParam is the chosen code, written in decimal.
        m_grid.SetCellValue(CODE, m_pickedRow, FormatText("%d", int(lParam)));
        m_grid.SetCurCell(CODE, m_pickedRow);
    }
    return 0;
}

void CNochnyeView::OnGridChanged(short col, short row, CString*)
{
    if (col == TN || col == NPP)
        FillNames(col, row);
}

void CNochnyeView::FillNames(long col, long row)
{
    CString tn;
    // Names are looked up only for a whole personnel number; otherwise they are cleared.
    const bool known = nvenzol::CheckedNumber(m_grid.GetCellValue(TN, row), tn);
    if (col == TN) {
        m_grid.SetCellValue(FIO, row, known ? GetFio(tn) : CString());
        // An employee with one position row: its number, and on to the hours.
        if (known && ExecuteCount(FormatText("select count(npp) as cnt from paymar_bux where tn=%s", tn)) == 1) {
            m_grid.SetCellValue(NPP, row, ExecuteString(FormatText("select npp as str from paymar_bux where tn=%s", tn)));
            m_grid.SetCurCell(HOURS, row);
        }
        return;
    }
    CString npp;
    // The position's name comes through the join on paymar_bux.dol; without both numbers it is
    // cleared.
    if (known && nvenzol::CheckedNumber(m_grid.GetCellValue(NPP, row), npp))
        m_grid.SetCellValue(POSITION, row,
                            ExecuteString(FormatText("select spr_paymar_dol.name as str from paymar_bux left join "
                                                     "spr_paymar_dol on paymar_bux.dol=spr_paymar_dol.id where "
                                                     "tn=%s and npp=%s",
                                                     tn, npp)));
    else
        m_grid.SetCellValue(POSITION, row, "");
}

void CNochnyeView::OnGridRowEnter(short, short row, short*)
{
    // Another line chosen: the line left may give the entry line, and the
    // cursor stays where the clerk put it.
    const long left = m_row;
    m_row = row;
    // Only leaving the last line can add one, and with moveInto false the cursor is not moved.
    if (left != row && left == m_grid.GetNRows() - 1)
        LeaveLine(left, false);
}

void CNochnyeView::LeaveLine(long row, bool moveInto)
{
    const long rows = m_grid.GetNRows();
    if (row != rows - 1)
        return;
    // A new line needs TN, NPP and HOURS filled in every line; the code may be empty. For example,
    // with three lines and one empty hours cell, no line is added.
    for (long r = 0; r < rows; ++r)
        for (long col : {TN, NPP, HOURS})
            if (Blank(m_grid.GetCellValue(col, r)))
                return;
    // The new line's index is `rows`; it becomes current only when moveInto is set.
    m_grid.SetNRows(rows + 1);
    if (moveInto)
        m_grid.SetCurCell(TN, rows);
}

bool CNochnyeView::InGrid(HWND hwnd) const
{
    for (HWND h = hwnd; h; h = ::GetParent(h))
        if (h == m_grid.GetSafeHwnd())
            return true;
    return false;
}

BOOL CNochnyeView::PreTranslateMessage(MSG* pMsg)
{
    const bool key = pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP;
    // Both key-down and key-up are swallowed in the grid, and only key-up picks, so one press
    // opens one picker.
    if (key && pMsg->wParam == VK_F3 && InGrid(pMsg->hwnd)) {
        // F3 in the number columns opens their picker when released.
        const long col = m_grid.GetCurCol();
        if (pMsg->message == WM_KEYUP && (col == TN || col == NPP))
            Pick(col, m_grid.GetCurRow());
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && InGrid(pMsg->hwnd)) {
        // Down from the last line, or Enter past its last cell, leaves it.
        const long row = m_grid.GetCurRow();
        const bool last = row >= 0 && row == m_grid.GetNRows() - 1;
        // Down works in any column; Enter works only in the code column.
        if (last && (pMsg->wParam == VK_DOWN || (pMsg->wParam == VK_RETURN && m_grid.GetCurCol() == CODE))) {
            LeaveLine(row, true);
            // When a line was added, the key is swallowed so the grid does not move a second time;
            // otherwise it goes on as usual.
            if (m_grid.GetNRows() > row + 1)
                return TRUE;
        }
    }
    return CMyFormView1::PreTranslateMessage(pMsg);
}

void CNochnyeView::DeleteLine()
{
    const long row = m_grid.GetCurRow();
    if (row < 0)
        return;
    // Lines other than the last are removed; the last line is only emptied, so the entry line
    // stays.
    if (row < m_grid.GetNRows() - 1) {
        m_grid.RowRemove(row);
    } else {
        for (long col = TN; col <= CODE; ++col)
            m_grid.SetCellValue(col, row, "");
    }
    m_grid.SetFocus0();
}

void CNochnyeView::OnDeleteCommand()
{
    DeleteLine();
}

int CNochnyeView::Write(int ask)
{
    // A list that was not read whole is never written, and nothing is reported.
    if (!m_loaded)
        return 0;
    std::vector<NightLine> lines;
    // Every grid line is collected, the entry line included.
    for (long row = 0; row < m_grid.GetNRows(); ++row)
        lines.push_back({m_grid.GetCellValue(TN, row), m_grid.GetCellValue(NPP, row), m_grid.GetCellValue(HOURS, row),
                         m_grid.GetCellValue(CODE, row)});
    long row = 0, col = 0;
    CString message;
    bool checked = false;
    {
        CWaitCursor wait;
        // On failure, row, col and message give the cell and the reason shown by RefuseCell.
        checked = CheckNightLines(lines, row, col, message);
    }
    if (!checked) {
        RefuseCell(m_grid, col, row, message);
        return 0;
    }
    // Any answer other than Yes cancels the save.
    if (ask && AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    BOOL written = FALSE;
    {
        CWaitCursor wait;
        written = WriteNightLines(lines);
    }
    // A failed write returns 0 and leaves the form open.
    if (!written)
        return 0;
    InputSaved();
    OnCancel();
    return 1;
}

void CNochnyeView::OnSaveCommand()
{
    Write(1);
}

void CNochnyeView::OnSize(UINT nType, int cx, int cy)
{
    CMyFormView1::OnSize(nType, cx, cy);
    if (!m_grid.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The height is clamped at 0. The grid leaves a 35-pixel strip, and the buttons' tops sit 25
    // pixels above the bottom: for a client height of 400, the grid is 365 high and the buttons
    // start at 375.
    const int height = std::max(0, int(client.Height()));
    m_grid.MoveWindow(0, 0, client.Width(), std::max(0, height - 35));
    // The buttons in a row under the grid.
    const struct {
        int id;
        int x;
    } buttons[] = {{IDOK, 10}, {kDeleteLine, 200}, {IDCANCEL, 400}};
    for (const auto& button : buttons)
        if (CWnd* item = GetDlgItem(button.id)) {
            CRect r;
            item->GetWindowRect(&r);
            item->MoveWindow(button.x, height - 25, r.Width(), r.Height());
        }
    m_grid.Invalidate();
}

} // namespace npaymar
