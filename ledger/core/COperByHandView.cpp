// The manual operation form: construction, loading and the checks of a save.
#include "COperByHandView.h"
#include "LineRefusal.h"
#include "FormTitle.h"

#include "CellworkTexts.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <utility>

namespace nledmark {

IMPLEMENT_DYNCREATE(COperByHandView, CPostingDocView)

BEGIN_MESSAGE_MAP(COperByHandView, CPostingDocView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(COperByHandView, CPostingDocView)
    ON_EVENT(COperByHandView, IDC_LINES, 2, OnLinesRowEnter, VTS_I2 VTS_I2 VTS_PI2)
    ON_EVENT(COperByHandView, IDC_LINES, 5, OnLinesChooser, VTS_I2 VTS_I2)
    ON_EVENT(COperByHandView, IDC_LINES, 8, OnLinesCellChanged, VTS_I2 VTS_I2 VTS_PBSTR)
    ON_EVENT(COperByHandView, IDC_LINES, 9, OnLinesEdited, VTS_I2 VTS_I2 VTS_I2 VTS_PBSTR)
    ON_EVENT(COperByHandView, IDC_LINES, 15, OnLinesCellMoved, VTS_I2 VTS_I2)
END_EVENTSINK_MAP()

namespace {

const char* const kConstants = "constants";
const char* const kSelectFil = "select_fil";
// The grid starts with this many rows; ShowLines adds more when a stored operation has more lines.
constexpr long kInitialRows = 100;

} // namespace

// m_date starts as today; LoadDocument replaces it.
COperByHandView::COperByHandView() : CPostingDocView(IDD_OPER_BY_HAND), m_date(COleDateTime::GetCurrentTime())
{
    m_editSum.SetType(EDIT_KIND_AMOUNT);
}

COperByHandView::~COperByHandView() = default;

void COperByHandView::DoDataExchange(CDataExchange* pDX)
{
    CPostingDocView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINES, m_grid);
    DDX_Control(pDX, IDC_DOC_NAME, m_editPrim);
    DDX_Control(pDX, IDC_NUMBER, m_editNumber);
    DDX_Control(pDX, IDC_SUM, m_editSum);
    DDX_Control(pDX, IDC_FIL, m_comboFil);
    DDX_Control(pDX, IDC_DATE, m_dateCtrl);
    // The date control and the three text members are bound here, so UpdateData(FALSE) in
    // LoadDocument shows them and UpdateData(TRUE) in the save reads them back.
    DDX_DateTimeCtrl(pDX, IDC_DATE, m_date);
    DDX_Text(pDX, IDC_DOC_NAME, m_strPrim);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
    DDX_Text(pDX, IDC_SUM, m_strSum);
}

void COperByHandView::OnInitialUpdate()
{
    CPostingDocView::OnInitialUpdate();
    SetFormTitle(this, "Операция вручную");
    m_grid.SetNRows(kInitialRows);
    // Posted rather than sent, so OnSize lays out the grid and buttons once the message queue
    // runs.
    PostMessage(WM_SIZE);
    m_grid.KeepRatio();
    SetSql();
}

UINT COperByHandView::NumberFieldId() const
{
    return IDC_NUMBER;
}

BOOL COperByHandView::LoadDocument()
{
    CWaitCursor wait;
    m_grid.SetFillingGrid(1);
    m_bLoading = TRUE;
    // Default branch from the profile (1 if unset); LoadStored replaces it for a stored operation.
    int branch = (int)AfxGetApp()->GetProfileInt(kConstants, kSelectFil, 1);
    CString date;
    m_grid.ClearGrid();
    // A new operation gets a proposed number from GL_NextNumber, today's date and a default name.
    if (GetRealId() == -1) {
        m_strSum.Empty();
        m_grid.SetCurRow(0);
        m_strNumber = ProposeNumber(GL_NextNumber(COperByHandRecord::kTable, 1));
        date = DMGtoStr(COleDateTime::GetCurrentTime());
        m_strPrim = "Справка";
    } else if (!LoadStored(branch, date)) {
        m_bLoading = FALSE;
        m_grid.SetFillingGrid(0);
        return FALSE;
    }
    // qwDMG turns the text date back into the COleDateTime the date control is bound to.
    m_date = qwDMG(date, 1);
    UpdateData(FALSE);
    // If the branch combo cannot be filled, the form is cancelled.
    if (!FillFils(this, IDC_FIL, branch, 0))
        OnCancel();
    m_bLoading = FALSE;
    m_grid.ShowFirstUnLockedCol0();
    FocusField(IDC_NUMBER, TRUE);
    m_grid.SetFillingGrid(0);
    return TRUE;
}

// A stored operation, its header in one query and its postings as lines;
// FALSE when it could not be read whole (the reason has been shown).
BOOL COperByHandView::LoadStored(int& branch, CString& date)
{
    COperByHandRecord record;
    try {
        // Exceptions from Load are reported and count as a failed read, like a FALSE return.
        if (!record.Load(GetRealId()))
            return FALSE;
    } catch (...) {
        AfxReportCurrentException("COperByHandView::SetSql");
        return FALSE;
    }
    branch = record.branch;
    date = record.date;
    SetLoadedDate(date);
    m_strNumber = record.number;
    m_strPrim = record.prim;
    m_strSum = record.sum;
    ShowLines(record.lines);
    m_grid.SetFocus();
    return TRUE;
}

void COperByHandView::ShowLines(const std::vector<COperLine>& lines)
{
    // The grid grows to fit the lines and is never shrunk here.
    for (long row = 0; row < (long)lines.size(); ++row) {
        if (m_grid.GetNRows() <= row)
            m_grid.SetNRows(row + 1);
        for (int col = 0; col < OPER_COLUMNS; ++col)
            m_grid.SetCellValue(col, row, lines[row][col]);
    }
}

namespace {

// A line made of the texts of its cells, each moved into its place (no empty
// text made first and replaced).
template <std::size_t... Col>
COperLine LineOfTexts(std::vector<CString>::iterator cells, std::index_sequence<Col...>)
{
    // Col runs 0..OPER_COLUMNS-1, so a row's texts become the line's fields in column order.
    return COperLine{std::move(cells[Col])...};
}

} // namespace

std::vector<COperLine> COperByHandView::ReadLines() const
{
    // The grid's texts read at once, row after row, not asked cell by cell.
    std::vector<CString> texts = CellworkTexts(m_grid, OPER_COLUMNS);
    std::vector<COperLine> lines;
    lines.reserve(texts.size() / OPER_COLUMNS);
    // The loop stops when fewer than OPER_COLUMNS texts remain, so a partial row is dropped. For
    // example, 25 texts with 12 columns give 2 lines.
    for (auto row = texts.begin(); texts.end() - row >= OPER_COLUMNS; row += OPER_COLUMNS)
        lines.push_back(LineOfTexts(row, std::make_index_sequence<OPER_COLUMNS>()));
    return lines;
}

// The checks clear cells the accounts do not use; the grid shows what is
// stored. Only the cells the checks changed are written: the grid's own texts
// are the lines as they were read.
void COperByHandView::ShowCheckedLines(const std::vector<COperLine>& read, const std::vector<COperLine>& checked)
{
    // Only rows present in both vectors are compared.
    for (long row = 0; row < (long)checked.size() && row < (long)read.size(); ++row)
        for (int col = 0; col < OPER_COLUMNS; ++col)
            if (checked[row][col] != read[row][col])
                m_grid.SetCellValue(col, row, checked[row][col]);
}

BOOL COperByHandView::ValidateDocument()
{
    const int branch = SelectedBranch(IDC_FIL);
    CString date;
    if (!CheckDateControl(IDC_DATE, m_date, "Укажите дату", date)
        || !RequireText(IDC_DOC_NAME, m_strPrim, "Укажите наименование документа")
        || !RequireText(IDC_NUMBER, m_strNumber, "Укажите № документа"))
        return FALSE;
    CString sum = m_strSum;
    // The locale's decimal delimiter becomes a dot in the stored sum.
    sum.Replace(GetNumberDelimiter(), ".");
    const std::vector<COperLine> read = ReadLines();
    // A copy is checked, so the original read is kept for ShowCheckedLines to compare against.
    std::vector<COperLine> lines = read;
    COperLineFault fault;
    const BOOL passed = CheckOperLines(lines, date, branch, fault);
    // The cleared cells are shown even when the check fails, before the refusal is displayed.
    ShowCheckedLines(read, lines);
    if (!passed) {
        // The fault's row and column become the grid's current cell.
        ShowLineFault(fault.row, fault.column, appcore::RowRefusalText(fault.row, fault.message));
        return FALSE;
    }
    m_record.date = date;
    m_record.number = m_strNumber;
    // KeptProposal is non-empty only for a new operation whose number is still the proposed one.
    m_record.proposedNumber = KeptProposal(m_strNumber);
    m_record.sum = sum;
    m_record.prim = m_strPrim;
    m_record.branch = branch;
    // m_record is filled only after every check passed.
    m_record.lines = std::move(lines);
    return TRUE;
}

void COperByHandView::RememberDefaults()
{
    AfxGetApp()->WriteProfileInt(kConstants, kSelectFil, m_record.branch);
}

void COperByHandView::AfterSave()
{
    OfferNewDocument(IDC_DOC_NAME);
}

void COperByHandView::OnSize(UINT nType, int cx, int cy)
{
    CPostingDocView::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the grid window exists; layout waits until it does.
    if (!m_grid.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The grid starts at y=40 and leaves 81 pixels for the header above and the buttons below; a
    // 600-pixel client gives a 519-pixel grid.
    m_grid.MoveWindow(0, 40, client.Width(), client.Height() - 81);
    // The buttons sit at fixed x positions, 25 pixels above the bottom, and are moved but never
    // resized.
    const std::pair<int, int> buttons[] = {{IDOK, 10}, {ID_DELETE_LINE, 210}, {ID_BUH_SPRAVKA, 310}, {IDCANCEL, 410}};
    for (const auto& [id, x] : buttons)
        if (CWnd* button = GetDlgItem(id))
            button->SetWindowPos(nullptr, x, client.Height() - 25, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

} // namespace nledmark
