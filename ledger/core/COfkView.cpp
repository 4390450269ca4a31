/*
 * Runs the request form, whose header edits and grid of lines sit over one COfkRecord. SetSql
 * loads a stored request, or proposes a new one, and writes the record's fields into the controls.
 * ValidateDocument checks the controls and copies them into m_record, which the base class's save
 * then writes. Grid chooser clicks remember the clicked row in the base class and open a chooser.
 * The kOfkKbkMsg answer is handled here; the kEkrMsg answer goes through the base class's
 * AnswerColumns routing. Print and export both run one external report file with different calls.
 */
#include "COfkView.h"

#include "FormTitle.h"
#include "SharedCommands.h"
#include "appcore.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ncalcset.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nledmark {

IMPLEMENT_DYNCREATE(COfkView, CPostingDocView)

BEGIN_MESSAGE_MAP(COfkView, CPostingDocView)
    ON_COMMAND(ID_DOCUMENT_PRINT, OnPrint)
    ON_COMMAND(IDC_OFK_EXPORT, OnExport)
    ON_EN_CHANGE(kTnEditId, OnTnChange)
    ON_COMMAND(kTnButtonId, OnTNbtn)
    ON_COMMAND(IDC_OFK_LS_BUTTON, OnLsButton)
    ON_EN_CHANGE(IDC_OFK_LS, OnLsChange)
    ON_MESSAGE(kOfkKbkMsg, OnKbkAnswer)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(COfkView, CPostingDocView)
    ON_EVENT(COfkView, IDC_LINES, 5, OnGridChooser, VTS_I2 VTS_I2)
    ON_EVENT(COfkView, IDC_LINES, 8, OnGridChanged, VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

namespace {

const char* const kConstants = "constants";
const char* const kSelectFil = "select_fil";
// Appended to GetAppPath() in RunReport.
const char* const kReportFile = "\\_sys\\_ExtReports\\ЗаявкаОФК.extr";
// The grid always shows at least this many rows: it is set before and after the stored grid string
// is loaded.
constexpr long kRows = 30;
// Answer message of the OFK_EKR chooser; it is listed in AnswerColumns, so the base class writes
// the answer into the grid.
constexpr UINT kEkrMsg = 0x465;

} // namespace

COfkView::COfkView() : CPostingDocView(IDR_OFK)
{
    // Both date edits are typed as dates.
    m_editDate.SetType(EDIT_KIND_DATE);
    m_editDatePol.SetType(EDIT_KIND_DATE);
}

COfkView::~COfkView() = default;

void COfkView::DoDataExchange(CDataExchange* pDX)
{
    CPostingDocView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINES, m_grid);
    DDX_Control(pDX, IDC_FIL, m_comboFil);
    DDX_Control(pDX, IDC_NUMBER, m_editNumber);
    DDX_Control(pDX, IDC_OFK_DATE, m_editDate);
    DDX_Control(pDX, kTnEditId, m_editTn);
    DDX_Control(pDX, IDC_OFK_DATE_POL, m_editDatePol);
    DDX_Control(pDX, IDC_SUM, m_editSum);
    DDX_Control(pDX, IDC_OFK_SER, m_editSer);
    DDX_Control(pDX, IDC_OFK_N, m_editN);
    DDX_Control(pDX, IDC_OFK_CPEC, m_editCpec);
    DDX_Control(pDX, IDC_OFK_PRIM, m_editPrim);
    DDX_Control(pDX, IDC_OFK_LS, m_editLs);
}

void COfkView::OnInitialUpdate()
{
    CPostingDocView::OnInitialUpdate();
    SetFormTitle(this, "Заявка на получение наличных денег");
    ResizeParentToFit(FALSE);
    m_grid.SetNRows(kRows);
    m_grid.KeepRatio();
    SetSql();
}

UINT COfkView::NumberFieldId() const
{
    return IDC_NUMBER;
}

CString COfkView::Text(UINT id) const
{
    CString text;
    if (CWnd* control = GetDlgItem(id))
        control->GetWindowText(text);
    return text.Trim();
}

void COfkView::SetSql()
{
    CWaitCursor wait;
    COfkRecord record;
    // -1 means the request is not stored yet. ProposeNumber remembers the proposed number, so a
    // save can tell whether the user kept it. The branch comes from the profile, with 1 as the
    // default.
    if (GetRealId() == -1) {
        record.number = ProposeNumber(GL_NextNumber(COfkRecord::kTable, 0));
        record.date = DMGtoStr(COleDateTime::GetCurrentTime());
        record.branch = (int)AfxGetApp()->GetProfileInt(kConstants, kSelectFil, 1);
        // An empty loaded date lets the base class's stored-date check pass for a new request.
        SetLoadedDate(CString());
    } else if (!record.Load(GetRealId())) {
        // A request whose row cannot be read is not opened for editing.
        OnCancel();
        return;
    } else {
        SetLoadedDate(record.date);
    }
    // ClearGrid comes first, so rows of a previous request never remain under the loaded ones.
    m_grid.SetFillingGrid(1);
    m_grid.ClearGrid();
    m_grid.SetNRows(kRows);
    SetGridFromOneString(m_grid, record.grid, 0, 0);
    // The stored string may bring fewer rows; the form still shows kRows.
    if (m_grid.GetNRows() < kRows)
        m_grid.SetNRows(kRows);
    m_grid.SetFillingGrid(0);
    // Each control id is paired with the record field it shows, and all of them are written in one
    // loop.
    const std::pair<UINT, const CString*> fields[] = {
        {IDC_OFK_LS, &record.ls},       {IDC_OFK_DATE, &record.date}, {IDC_NUMBER, &record.number},
        {IDC_OFK_PRIM, &record.prim},   {kTnEditId, &record.tn},      {IDC_OFK_CPEC, &record.cpec},
        {IDC_OFK_DATE_POL, &record.datePol}, {IDC_OFK_SER, &record.ser}, {IDC_OFK_N, &record.n},
    };
    for (const auto& [id, text] : fields)
        SetDlgItemText(id, *text);
    // The total follows from the table: a re-save keeps it.
    ShowTotal();
    // If the branch combo cannot be filled, the form is cancelled.
    if (!FillFils(this, IDC_FIL, record.branch, 0))
        OnCancel();
    FocusField(IDC_NUMBER, TRUE);
}

CString COfkView::Total() const
{
    double total = 0;
    // Every row is summed, and an empty cell adds 0. Commas become dots so that atof reads them:
    // rows "100,5" and "20" give 120.5, formatted with 2 decimals.
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        CString amount = m_grid.GetCellValue(OFK_SUM, row);
        amount.Replace(",", ".");
        total += atof(amount);
    }
    return FormatNumber(total, "", 2);
}

void COfkView::ShowTotal()
{
    // The total goes through text once more and is shown with FormatNumber0.
    SetDlgItemText(IDC_SUM, FormatNumber0(atof(Total()), "", 2));
}

BOOL COfkView::ValidateDocument()
{
    // Checks run in this order: date, number, tn, worker exists, ls present, ls digits and in
    // spr_ls, cheque number, date of receipt. The first failure focuses its control and stops the
    // save.
    const CString dateText = Text(IDC_OFK_DATE);
    if (dateText.IsEmpty()) {
        AfxMessageBox("Укажите Дату");
        FocusField(IDC_OFK_DATE, FALSE);
        return FALSE;
    }
    // DMG normalises the typed date. An empty result or a failed GL_Verify_Date only moves focus
    // here; no message is shown at this point.
    const CString date = DMG(dateText, 1, 0);
    if (date.IsEmpty() || !GL_Verify_Date(date, 1)) {
        FocusField(IDC_OFK_DATE, TRUE);
        return FALSE;
    }
    const CString number = Text(IDC_NUMBER);
    const CString tn = Text(kTnEditId);
    const CString ls = Text(IDC_OFK_LS);
    if (!RequireText(IDC_NUMBER, number, "Укажите № документа")
        || !RequireText(kTnEditId, tn, "Укажите Кому выдана доверенность"))
        return FALSE;
    if (!TnOk(tn)) {
        AfxMessageBox("Нет такого Работника");
        FocusField(kTnEditId, TRUE);
        return FALSE;
    }
    if (!RequireText(IDC_OFK_LS, ls, "Укажите лиц.счет"))
        return FALSE;
    // The account reaches SQL as a number only.
    if (!IsDigitsOnly(ls) || !SprOk("spr_ls", ls)) {
        AfxMessageBox("Нет такого лиц.счета");
        FocusField(IDC_OFK_LS, TRUE);
        return FALSE;
    }
    // Both fields are optional: empty text passes, and datePol stays empty then.
    const CString chequeNumber = Text(IDC_OFK_N);
    CString datePol;
    if (!CheckOptionalDigits(IDC_OFK_N, chequeNumber, "Номер чека должен быть числом")
        || !CheckOptionalDate(IDC_OFK_DATE_POL, Text(IDC_OFK_DATE_POL), "Неверная дата получения", datePol))
        return FALSE;
    // m_record is written only after every check passed, so a refused save leaves it unchanged.
    m_record.number = number;
    m_record.date = date;
    m_record.prim = Text(IDC_OFK_PRIM);
    m_record.tn = tn;
    m_record.cpec = Text(IDC_OFK_CPEC);
    m_record.ser = Text(IDC_OFK_SER);
    m_record.n = chequeNumber;
    m_record.datePol = datePol;
    // IDC_OFK_FIO is read through GetDlgItem; if no such control exists, Text gives an empty
    // string.
    m_record.icn = Text(IDC_OFK_FIO);
    m_record.grid = GetGridInOneString(m_grid, 0);
    // The stored sum is recomputed from the grid, not read from the IDC_SUM edit.
    m_record.sum = Total();
    m_record.ls = ls;
    m_record.branch = SelectedBranch(IDC_FIL);
    return TRUE;
}

void COfkView::RememberDefaults()
{
    // The saved request's branch becomes the default for the next new one.
    AfxGetApp()->WriteProfileInt(kConstants, kSelectFil, m_record.branch);
}

void COfkView::OnSaveDeclined()
{
    FocusField(IDC_OFK_DATE, TRUE);
}

std::vector<CAnswerColumn> COfkView::AnswerColumns() const
{
    // The third field is false, so TakeAnswer writes the numeric lParam as decimal text.
    return {{kEkrMsg, OFK_EKR, false}};
}

void COfkView::OnTnChange()
{
    OnChangeTn(this);
}

void COfkView::OnLsButton()
{
    CHelpers::GetInSpr("spr_ls", this, IDC_OFK_LS, nullptr, UINT(-1), 0, 0, nullptr, nullptr, 0);
}

void COfkView::OnLsChange()
{
    SetDlgItemText(IDC_OFK_LS_NAME, GetFromSPR("spr_ls", Text(IDC_OFK_LS), nullptr));
}

void COfkView::OnGridChooser(short col, short row)
{
    // Only these two columns open choosers. The remembered row sends the answer to the clicked row
    // even if the cursor has moved meanwhile.
    if (col == OFK_FKR) {
        RememberChooserRow(kOfkKbkMsg, row);
        GL_GetDefKBKList(this, -1, nullptr, SelectedBranch(IDC_FIL), kOfkKbkMsg, nullptr, 0);
    } else if (col == OFK_EKR) {
        RememberChooserRow(kEkrMsg, row);
        CHelpers::GetInSpr("spr_ekr", this, -1, nullptr, kEkrMsg, 0, 0, nullptr, nullptr, 0);
    }
}

// The budget classification chooser answers with the code's key; the table
// keeps its expense code (rasx).
LRESULT COfkView::OnKbkAnswer(WPARAM, LPARAM lParam)
{
    // -1 (never remembered) and rows past the grid's end are ignored.
    const long row = RememberedRow(kOfkKbkMsg);
    if (row < 0 || row >= m_grid.GetNRows())
        return 0;
    // lParam is the key looked up in spr_kbk; its rasx field is what the cell receives.
    m_grid.SetCellValue(OFK_FKR, row, GetFromSPR("spr_kbk", utos((long long)lParam), "rasx"));
    m_grid.SetCurCell(OFK_FKR, row);
    return 0;
}

void COfkView::OnGridChanged(short col, short, CString*)
{
    // Only edits of the amount column change the total.
    if (col == OFK_SUM)
        ShowTotal();
}

void COfkView::RunReport(const CString& call)
{
    CHelpers::EXEC_ShowExternalReport(GetAppPath() + kReportFile, call);
}

void COfkView::OnPrint()
{
    CString call;
    // For a form that was never saved, GetRealId() is -1 and goes into the call as it is.
    call.Format("Prn(%d,0)", GetRealId());
    RunReport(call);
}

void COfkView::OnExport()
{
    // Export refuses an unsaved request, since the call needs a stored id.
    if (GetRealId() == -1) {
        AfxMessageBox("Документ надо записать");
        FocusField(IDC_NUMBER, FALSE);
        return;
    }
    CString call;
    call.Format("Export(\"%d\")", GetRealId());
    RunReport(call);
}

} // namespace nledmark
