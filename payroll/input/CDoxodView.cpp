/*
 * Edits the year's incomes from other workplaces in paymar_doxod, one grid line per employee with
 * total income, benefit and amount withheld. Fill reads the year's lines with the employees' names
 * and adds an empty line. The grid's button on the number column opens the employee picker, whose
 * answer arrives through the IDC_TN edit and goes into the line that asked. A changed number
 * refills the name, and after each edit a posted message either appends a line or moves from the
 * number to the income. Save checks every non-empty line, refuses repeated numbers, asks, replaces
 * the year's lines in one transaction, and closes the form.
 */
#include "CDoxodView.h"

#include "MonthlyGrid.h"
#include "appcore.h"
#include "naddviews.h"
#include "ncalcset.h"
#include "ndbcore.h"
#include "res/resource.h"
#include "tariffication/StaffNumbers.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace npaymar {

namespace {

// After the grid's own move on a key: completes the line or passes the name.
constexpr UINT kCompleteRow = WM_USER + 0x47D;

bool Blank(const CString& text)
{
    return CString(text).Trim().IsEmpty();
}

} // namespace

IMPLEMENT_DYNCREATE(CDoxodView, CderivedFormview)

BEGIN_MESSAGE_MAP(CDoxodView, CderivedFormview)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDOK, OnSaveCommand)
    ON_BN_CLICKED(IDC_REC_DELETE, OnRemoveCommand)
    ON_EN_CHANGE(IDC_TN, OnPickedTn)
    ON_MESSAGE(kCompleteRow, OnCompleteRow)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CDoxodView, CderivedFormview)
    ON_EVENT(CDoxodView, IDC_PAY_GRID, 5, OnGridButton, VTS_I2 VTS_I2)
    ON_EVENT(CDoxodView, IDC_PAY_GRID, 8, OnGridChanged, VTS_I2 VTS_I2 VTS_PBSTR)
    ON_EVENT(CDoxodView, IDC_PAY_GRID, 9, OnGridEditEnd, VTS_I2 VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

CDoxodView::CDoxodView() : CderivedFormview(IDD_DOXOD) {}

CDoxodView::~CDoxodView() = default;

void CDoxodView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAY_GRID, m_grid);
}

void CDoxodView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    appcore::SetFormTitle(this, FormatText("Доходы с других мест работы за %ld г.", g_lYear));
    ResizeParentToFit(FALSE);
    Fill();
    m_grid.KeepRatio();
    PostMessage(WM_SIZE);
}

void CDoxodView::OnSize(UINT nType, int cx, int cy)
{
    CderivedFormview::OnSize(nType, cx, cy);
    if (!m_grid.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The grid takes the client area except a 35-pixel strip at the bottom for the buttons, and
    // its height never goes negative.
    m_grid.MoveWindow(0, 0, client.Width(), std::max(0, int(client.Height()) - 35));
    m_grid.Invalidate();
    const struct {
        int id;
        int x;
    } buttons[] = {{IDOK, 10}, {IDC_REC_DELETE, 200}, {IDCANCEL, 400}};
    // The buttons keep their size and sit 25 pixels above the bottom edge at fixed x positions.
    for (const auto& b : buttons)
        if (CWnd* button = GetDlgItem(b.id)) {
            CRect rect;
            button->GetWindowRect(&rect);
            button->MoveWindow(b.x, client.Height() - 25, rect.Width(), rect.Height());
        }
}

void CDoxodView::Fill()
{
    CWaitCursor wait;
    std::vector<std::vector<CString>> rows;
    // The names are read with the lines: a fill raises no change of a cell.
    ForEachRow(FormatText("select paymar_doxod.tn,%s as fio,sov,lg,ud from paymar_doxod left join tn on "
                          "tn.tn=paymar_doxod.tn where paymar_doxod.g=%ld order by paymar_doxod.tn",
                          GL_SqlFio(), g_lYear),
               [&rows](_RecordsetPtr& row) {
                   std::vector<CString> cells;
                   for (const char* column : {"tn", "fio", "sov", "lg", "ud"})
                       cells.push_back(SafeArayToString(row->GetCollect(column)));
                   rows.push_back(std::move(cells));
               });
    // The trailing empty line is where a new employee is typed; with no stored lines it is the
    // only line.
    rows.emplace_back();
    m_grid.SetRows(rows);
    m_grid.SetCurCell(TN, 0);
    m_grid.SetFocus0();
    m_grid.Invalidate();
}

void CDoxodView::OnGridButton(short col, short row)
{
    if (col != TN)
        return;
    // The row is remembered because the picker answers through IDC_TN, not through the grid.
    m_pickerRow = row;
    CExtFuncs::OnTNcmd(this, IDC_TN, nullptr, nullptr, UINT(-1), 0, 1);
}

void CDoxodView::OnPickedTn()
{
    // A row outside the grid's range, for example after lines were removed, is ignored.
    if (m_pickerRow < 0 || m_pickerRow >= m_grid.GetNRows())
        return;
    CString tn;
    GetDlgItemText(IDC_TN, tn);
    m_grid.SetCellValue(TN, m_pickerRow, tn);
    m_grid.SetCurCell(TN, m_pickerRow);
}

void CDoxodView::OnGridChanged(short col, short row, CString* text)
{
    // Only the number column has a name that follows it.
    if (col == TN)
        m_grid.SetCellValue(NAME, row, GetFio(*text));
}

void CDoxodView::OnGridEditEnd(short col, short row, short, CString*)
{
    // Posted so the completion runs after the grid's own move of the cursor.
    PostMessage(kCompleteRow, WPARAM(col), LPARAM(row));
}

LRESULT CDoxodView::OnCompleteRow(WPARAM col, LPARAM row)
{
    const long rows = m_grid.GetNRows();
    // A line is appended only when editing ends on the last line and every line has its number,
    // income and withheld filled; the benefit is not looked at here.
    if (long(row) == rows - 1) {
        bool complete = true;
        for (long r = 0; r < rows && complete; ++r)
            for (long c : {long(TN), long(INCOME), long(WITHHELD)})
                complete = complete && !Blank(m_grid.GetCellValue(c, r));
        if (complete) {
            m_grid.SetNRows(rows + 1);
            m_grid.SetCurCell(TN, rows);
            return 0;
        }
    }
    // Otherwise, finishing the number moves the cursor to the income of the same line.
    if (long(col) == TN)
        m_grid.SetCurCell(INCOME, long(row));
    return 0;
}

void CDoxodView::RemoveRow()
{
    const long row = m_grid.GetCurRow();
    const long rows = m_grid.GetNRows();
    if (row >= 0 && row < rows) {
        // A line other than the last is removed; the last line, or the only one, is emptied
        // instead, so an empty line for typing always remains.
        if (row < rows - 1 && rows > 1) {
            m_grid.RowRemove(row);
        } else {
            for (long col = 0; col < m_grid.GetNCols(); ++col)
                m_grid.SetCellValue(col, row, "");
        }
    }
    m_grid.SetFocus0();
}

BOOL CDoxodView::Save(BOOL ask)
{
    struct Line {
        CString tn, income, benefit, withheld;
    };
    std::vector<Line> lines;
    std::map<long, long> seen;  // personnel number: its first line
    // Lines blank in every column are skipped, including the trailing typing line.
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        bool empty = true;
        for (long col = 0; col < m_grid.GetNCols(); ++col)
            empty = empty && Blank(m_grid.GetCellValue(col, row));
        if (empty)
            continue;
        Line line;
        const CString typed = m_grid.GetCellValue(TN, row);
        // The number is checked first: blank, not a number, or no such employee each refuses that
        // cell.
        if (Blank(typed)) {
            RefuseCell(m_grid, TN, row, "Укажите Табельный №");
            return FALSE;
        }
        if (!nvenzol::CheckedNumber(typed, line.tn) || !TnOk(line.tn)) {
            RefuseCell(m_grid, TN, row, "Нет такого Табельного номера");
            return FALSE;
        }
        const struct {
            long col;
            const char* empty;
            const char* label;
            CString* literal;
        } figures[] = {{INCOME, "Укажите совокупный доход", "Доход", &line.income},
                       {BENEFIT, "Укажите льготу", "Льгота", &line.benefit},
                       {WITHHELD, "Укажите сколько удержано", "Удержано", &line.withheld}};
        // Each figure must be present and pass CellFigure, which also yields the text that is
        // inserted; the line in the message counts from 1.
        for (const auto& figure : figures) {
            const CString text = m_grid.GetCellValue(figure.col, row);
            if (Blank(text)) {
                RefuseCell(m_grid, figure.col, row, figure.empty);
                return FALSE;
            }
            if (!CellFigure(text, *figure.literal)) {
                RefuseCell(m_grid, figure.col, row,
                           FormatText("Укажите число: %s (строка %ld)", figure.label, row + 1));
                return FALSE;
            }
        }
        // One line per employee and year: the tax reports read one.
        if (const auto first = seen.find(std::atol(line.tn)); first != seen.end()) {
            RefuseCell(m_grid, TN, row,
                       FormatText("Табельный № %s уже указан в строке %ld", line.tn, first->second + 1));
            return FALSE;
        }
        seen.emplace(std::atol(line.tn), row);
        lines.push_back(line);
    }
    // A no keeps the form open with the focus back on the grid.
    if (ask && AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        m_grid.SetFocus0();
        return FALSE;
    }
    {
        // The year's lines are replaced whole: a failed insert leaves the stored ones.
        CDbTransaction save;
        // All of the year's lines are deleted, so lines removed from the grid leave the table too,
        // and an empty grid clears the year.
        if (!ExecuteSql(FormatText("delete from paymar_doxod where g=%ld", g_lYear)))
            return FALSE;
        for (const Line& line : lines)
            if (!ExecuteSql(FormatText("insert into paymar_doxod (g,tn,sov,lg,ud) values (%ld,%s,%s,%s,%s)", g_lYear,
                                       line.tn, line.income, line.benefit, line.withheld)))
                return FALSE;
        if (!save.Commit())
            return FALSE;
    }
    // The form closes only after the commit.
    OnCancel();
    return TRUE;
}

void CDoxodView::OnSaveCommand()
{
    Write(1);
}

// Reports the input saved and returns 1 only when Save wrote; a refusal or a no returns 0.
int CDoxodView::Write(int ask)
{
    if (!Save(ask))
        return 0;
    InputSaved();
    return 1;
}

void CDoxodView::OnRemoveCommand()
{
    RemoveRow();
}

} // namespace npaymar
