/*
 * The issue-requisition form. The number field drives LoadRequisition, which reads the requisition
 * through CRashodRecord::Load, fills the header fields and the grid, and always leaves one empty
 * numbered row at the bottom for the next line. Fields copies the form back into a CRashodRecord
 * that carries the loaded stored row. CheckStock uses that record to recompute each coded line's
 * remainder whenever the department, statement, a code or a quantity changes. Edits and material
 * choices post WM_USER + 1, and its handler adds a new row once every row is complete. m_bLoading
 * is held set while a load writes the form.
 */
#include "CRashodView.h"

#include "CPrixodRecord.h"
#include "MaterialLines.h"
#include "appcore.h"
#include "ncalcset.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nstovan {

namespace {

// Grid columns: row number, material code, material name, unit, quantity issued, and the stock
// left after the line.
enum Column { kNumber = 0, kCode = 1, kName = 2, kUnit = 3, kQuantity = 4, kRest = 5 };

} // namespace

IMPLEMENT_DYNCREATE(CRashodView, CMyFormView1)

BEGIN_MESSAGE_MAP(CRashodView, CMyFormView1)
    ON_BN_CLICKED(IDC_JOURNAL_BTN, OnJournal)
    ON_EN_CHANGE(IDC_JOURNAL_ANSWER, OnJournalAnswer)
    ON_EN_CHANGE(IDC_NTREB, OnChangeNumber)
    ON_BN_CLICKED(IDOK, OnSaveCommand)
    ON_BN_CLICKED(ID_PRINT_REQUISITION, OnPrintCommand)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnPrintDirectCommand)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_DIRECT, OnUpdatePrintDirect)
    ON_BN_CLICKED(ID_DELETE_RECEIPT, OnDeleteCommand)
    ON_EN_SETFOCUS(IDC_DATE, OnDateFocus)
    ON_WM_SIZE()
    ON_MESSAGE(WM_USER + 1, OnAppendCheck)
    ON_MESSAGE(WM_MATERIAL_CHOSEN, OnMaterialChosen)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CRashodView, CMyFormView1)
    ON_EVENT(CRashodView, IDC_LINES, 5, OnLinesChooser, VTS_I2 VTS_I2)
    ON_EVENT(CRashodView, IDC_LINES, 8, OnLinesCellChanged, VTS_I2 VTS_I2 VTS_PBSTR)
    ON_EVENT(CRashodView, IDC_LINES, 9, OnLinesEdited, VTS_I2 VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

CRashodView::CRashodView() : CMyFormView1(IDD_RASHOD)
{
    m_editDate.SetType(EDIT_KIND_DATE);
}

CRashodView::~CRashodView() = default;

void CRashodView::DoDataExchange(CDataExchange* pDX)
{
    CMyFormView1::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TN, m_editTn);
    DDX_Control(pDX, IDC_PRD, m_editPrd);
    DDX_Control(pDX, IDC_ORG, m_editOrg);
    DDX_Control(pDX, IDC_NV, m_editNv);
    DDX_Control(pDX, IDC_NTREB, m_editNumber);
    DDX_Control(pDX, IDC_KAB, m_editKab);
    DDX_Control(pDX, IDC_DATE, m_editDate);
    DDX_Control(pDX, IDC_LINES, m_grid);
}

// The load runs at once, so the form opens on whatever number its field holds: an empty number
// gives a new requisition dated today.
void CRashodView::OnInitialUpdate()
{
    CMyFormView1::OnInitialUpdate();
    GetDocument()->SetTitle("Требование (расход)");
    LoadRequisition();
    m_grid.KeepRatio();
    ResizeParentToFit(TRUE);
}

CString CRashodView::Text(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

// kab is trimmed and every grid row is taken, including the trailing empty one. stored carries the
// row and version that were loaded, so a save can refuse a requisition another user changed since.
CRashodRecord CRashodView::Fields() const
{
    CRashodRecord record;
    record.ntreb = Text(IDC_NTREB);
    record.date = Text(IDC_DATE);
    record.prd = Text(IDC_PRD);
    record.nv = Text(IDC_NV);
    record.kab = Text(IDC_KAB).Trim();
    record.org = Text(IDC_ORG);
    record.tn = Text(IDC_TN);
    record.stored = m_loaded;
    for (long row = 0; row < m_grid.GetNRows(); ++row)
        record.lines.push_back({m_grid.GetCellValue(kCode, row), m_grid.GetCellValue(kName, row),
                                m_grid.GetCellValue(kUnit, row), m_grid.GetCellValue(kQuantity, row),
                                m_grid.GetCellValue(kRest, row)});
    return record;
}

// Does nothing until the grid's window exists.
void CRashodView::LoadRequisition()
{
    if (!m_grid.GetSafeHwnd())
        return;
    m_bLoading = 1;
    // The grid is emptied and the record's lines are cleared, so Load starts from the header key
    // alone and its lines are the only ones shown.
    m_grid.SetNRows(0);
    CRashodRecord record = Fields();
    record.lines.clear();
    const CRashodRecord::Found found = record.Load();
    // m_loaded is replaced on every load, including one that finds nothing, so a later save checks
    // against what this load actually read.
    m_loaded = record.stored;
    SetUnread(found == CRashodRecord::Found::Failed, m_grid);
    if (found == CRashodRecord::Found::SeveralDepartments)
        AfxMessageBox("Укажите подразделение");
    // An empty number (a new requisition) gets today's date. A typed number that is not stored
    // keeps the date typed beside it. A loaded one keeps the date Load read.
    if (WholeNumber(record.ntreb).IsEmpty()) {
        record.date = DMGtoStr(COleDateTime::GetCurrentTime());
    } else if (found != CRashodRecord::Found::Loaded) {
        // A number not saved yet keeps what is typed beside it.
        record.date = Text(IDC_DATE);
    }
    for (long row = 0; row < long(record.lines.size()); ++row) {
        const CRashodLine& line = record.lines[size_t(row)];
        m_grid.SetNRows(row + 1);
        m_grid.SetCellValue(kNumber, row, utoa(row + 1));
        m_grid.SetCellValue(kCode, row, line.id);
        m_grid.SetCellValue(kName, row, line.name);
        m_grid.SetCellValue(kUnit, row, line.unit);
        m_grid.SetCellValue(kQuantity, row, line.kol);
        m_grid.SetCellValue(kRest, row, line.ost);
    }
    // The append check is posted, so it runs after this load has returned and the empty row below
    // has been added.
    if (found == CRashodRecord::Found::Loaded)
        PostMessage(WM_USER + 1);
    // One empty numbered row always follows the lines. For example, three loaded lines fill rows 0
    // to 2, and row 3 is numbered "4".
    const long rows = m_grid.GetNRows();
    m_grid.SetNRows(rows + 1);
    m_grid.SetCellValue(kNumber, rows, utoa(rows + 1));
    // Header fields are written only for a loaded requisition. A typed number with nothing stored
    // keeps the user's header, and an empty number sets only the date.
    if (found == CRashodRecord::Found::Loaded) {
        SetDlgItemText(IDC_DATE, record.date);
        SetDlgItemText(IDC_PRD, record.prd);
        SetDlgItemText(IDC_NV, record.nv);
        SetDlgItemText(IDC_TN, record.tn);
        SetDlgItemText(IDC_ORG, record.org);
        SetDlgItemText(IDC_KAB, record.kab);
    } else if (WholeNumber(record.ntreb).IsEmpty()) {
        SetDlgItemText(IDC_DATE, record.date);
    }
    m_grid.Invalidate();
    BuildPage(record);
    // Cleared only after every field and cell is written, so CheckStock skips the whole time the
    // form is filling itself.
    m_bLoading = 0;
}

void CRashodView::OnChangeNumber()
{
    LoadRequisition();
}

// An empty date gets today's date on focus, selected whole so typing replaces it. A date already
// present is left as it is.
void CRashodView::OnDateFocus()
{
    if (!Text(IDC_DATE).Trim().IsEmpty())
        return;
    SetDlgItemText(IDC_DATE, DMGtoStr(COleDateTime::GetCurrentTime()));
    m_editDate.SendMessage(EM_SETSEL, 0, (LPARAM)-1);
}

void CRashodView::OnChangeOrg()
{
    CMyFormView1::OnChangeOrg();
    TabOverOther(IDC_ORG, IDC_TN);
}

void CRashodView::OnChangeTn()
{
    CMyFormView1::OnChangeTn();
    TabOverOther(IDC_TN, IDC_ORG);
}

// The department and statement are part of the stock's key, so changing either one recomputes
// every remainder.
void CRashodView::OnChangePrd()
{
    CMyFormView1::OnChangePrd();
    CheckStock();
}

void CRashodView::OnChangeNv()
{
    CMyFormView1::OnChangeNv();
    CheckStock();
}

// Builds a record from the form, so the remainders follow the unsaved cells. Only rows with a code
// get a new remainder, matching ComputeRemainders, which leaves codeless lines alone.
void CRashodView::CheckStock()
{
    if (m_bLoading || !m_grid.GetSafeHwnd())
        return;
    CRashodRecord record = Fields();
    record.ComputeRemainders();
    for (long row = 0; row < long(record.lines.size()); ++row)
        if (!record.lines[size_t(row)].id.Trim().IsEmpty())
            m_grid.SetCellValue(kRest, row, record.lines[size_t(row)].ost);
}

// On the number field, F3 opens the journal and F9 prints, both posted as commands. In the grid,
// F3 or F9 opens the material book for the current row. F7 searches by a name fragment and, when a
// code was written, recomputes remainders and checks for a new row. Every handled key returns
// TRUE, so the base class never sees it.
BOOL CRashodView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        const UINT key = UINT(pMsg->wParam);
        CWnd* focus = GetFocus();
        if (focus && focus == GetDlgItem(IDC_NTREB) && (key == VK_F3 || key == VK_F9)) {
            PostMessage(WM_COMMAND, key == VK_F3 ? IDC_JOURNAL_BTN : ID_PRINT_REQUISITION);
            return TRUE;
        }
        if (FocusInGrid(m_grid) && (key == VK_F3 || key == VK_F9)) {
            OpenMaterialBook(this, m_nMaterialRow, m_grid.GetCurRow(), nullptr);
            return TRUE;
        }
        if (FocusInGrid(m_grid) && key == VK_F7) {
            if (SearchMaterial(this, m_grid, kCode, m_memories[0], m_nMaterialRow)) {
                CheckStock();
                PostMessage(WM_USER + 1);
            }
            return TRUE;
        }
    }
    return CMyFormView1::PreTranslateMessage(pMsg);
}

void CRashodView::OnLinesChooser(short col, short row)
{
    // The row is remembered in m_nMaterialRow so that OnMaterialChosen knows where the chosen code
    // goes.
    if (col == kCode)
        OpenMaterialBook(this, m_nMaterialRow, row, nullptr);
}

LRESULT CRashodView::OnMaterialChosen(WPARAM, LPARAM lParam)
{
    const long row = m_nMaterialRow;
    // The code arrives in lParam. A remembered row that is no longer inside the grid drops the
    // choice.
    if (row < 0 || row >= m_grid.GetNRows())
        return 0;
    m_grid.SetCellValue(kCode, row, FormatText("%d", int(lParam)));
    m_grid.SetCurCell(kCode, row);
    m_grid.SetFocus();
    CheckStock();
    PostMessage(WM_USER + 1);
    return 0;
}

void CRashodView::OnLinesCellChanged(short col, short row, CString* text)
{
    // During a load the name and unit come from the record, so the book lookup runs only for codes
    // the user typed. A typed quantity or remainder is rewritten in FormatNumber's form, and only
    // when that form differs from the text.
    if (col == kCode && !m_bLoading) {
        m_grid.SetCellValue(kName, row, GetFromSPR("spr_stovan_mat", *text, nullptr));
        m_grid.SetCellValue(kUnit, row, MaterialUnit(*text));
    } else if ((col == kQuantity || col == kRest) && !text->Trim().IsEmpty()) {
        const CString value = FormatNumber(ReadNumber(*text), "-", 4);
        if (value != *text)
            *text = value;
    }
}

void CRashodView::OnLinesEdited(short col, short row, short key, CString* text)
{
    // Only the code and the quantity affect the stock, so edits to other columns do not recompute
    // it.
    if (col != kCode && col != kQuantity)
        return;
    // The cell takes the text after this event: the check reads it from here.
    m_grid.SetCellValue(col, row, *text);
    CheckStock();
    PostMessage(WM_USER + 1);
}

// Adds and selects a numbered empty row only when every row names a known material with a nonzero
// quantity. Since the last row is normally the empty one, this happens once that row is filled:
// with rows 1 and 2 complete, row 3 is added.
LRESULT CRashodView::OnAppendCheck(WPARAM, LPARAM)
{
    if (!EveryRowComplete(m_grid, kCode, kQuantity))
        return 0;
    const long rows = m_grid.GetNRows();
    m_grid.SetNRows(rows + 1);
    m_grid.SetCellValue(kNumber, rows, utoa(rows + 1));
    m_grid.SetCurRow(rows);
    return 0;
}

void CRashodView::OnSize(UINT nType, int cx, int cy)
{
    CMyFormView1::OnSize(nType, cx, cy);
    if (!m_grid.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The grid starts 200 pixels below the top and ends 40 above the bottom. The buttons sit 25
    // above the bottom, 100 apart. For example, a client area 600 high puts the grid from 200 to
    // 560 and the buttons at 575.
    m_grid.MoveWindow(client.left, client.top + 200, client.Width(), client.bottom - 240);
    const int x[] = {10, 110, 210, 310};
    const int buttons[] = {IDOK, IDCANCEL, ID_DELETE_RECEIPT, ID_PRINT_REQUISITION};
    for (int i = 0; i < 4; ++i)
        if (CWnd* button = GetDlgItem(buttons[i]))
            button->SetWindowPos(nullptr, x[i], client.bottom - 25, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CRashodView::OnSaveCommand()
{
    // Asks before writing.
    SaveRequisition(1);
}

void CRashodView::OnDeleteCommand()
{
    DeleteRequisition();
}

void CRashodView::OnPrintCommand()
{
    PrintRequisition(0);
}

void CRashodView::OnPrintDirectCommand()
{
    PrintRequisition(1);
}

void CRashodView::OnUpdatePrintDirect(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

} // namespace nstovan
