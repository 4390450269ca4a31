// The cash orders: construction, loading, the choosers of the header and of
// the lines, the total, "&Новый" and the print.
#include "CCashOrderView.h"

#include "AnalyticCells.h"

#include "CHelpers.h"
#include "CLedmark.h"
#include "FormTitle.h"
#include "SettlementCommands.h"
#include "SharedCommands.h"
#include "gridbase.h"
#include "ledmark.h"
#include "naddviews.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nledmark {

// Kind() reads m_record, so the record is built in the constructor's initializer list and gives
// every override its kind from the start, including KbkFieldId, which DoDataExchange already
// needs.
IMPLEMENT_DYNAMIC(CCashOrderView, CPostingDocView)

BEGIN_MESSAGE_MAP(CCashOrderView, CPostingDocView)
    ON_COMMAND(ID_DOCUMENT_NEW, OnNewOrder)
    ON_COMMAND(ID_DOCUMENT_PRINT, OnPrintOrder)
    ON_COMMAND(IDC_CO_MAIN_PICK, OnMainPick)
    ON_COMMAND(IDC_CO_KBK_DEBIT_PICK, OnKbkPick)
    ON_COMMAND(IDC_CO_KBK_CREDIT_PICK, OnKbkPick)
    ON_COMMAND(IDC_SET_SOURCE_PICK, OnPurposePick)
    ON_COMMAND(IDC_CO_PRD0_PICK, OnDivisionPick)
    ON_COMMAND(IDC_CO_PRD1_PICK, OnCorrDivisionPick)
    ON_COMMAND(IDC_SET_TN_PICK, OnTNbtn)
    ON_EN_CHANGE(IDC_CO_PRD0, OnDivisionChange)
    ON_EN_CHANGE(IDC_CO_PRD1, OnCorrDivisionChange)
    ON_EN_CHANGE(IDC_SET_SOURCE, OnPurposeChange)
    ON_EN_CHANGE(IDC_SET_TN, OnTnChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CCashOrderView, CPostingDocView)
    ON_EVENT(CCashOrderView, IDC_LINES, 5, OnLinesChooser, VTS_I2 VTS_I2)
    ON_EVENT(CCashOrderView, IDC_LINES, 8, OnLinesCellChanged, VTS_I2 VTS_I2 VTS_PBSTR)
    ON_EVENT(CCashOrderView, IDC_LINES, 9, OnLinesEdited, VTS_I2 VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

namespace {

// The profile section of the remembered defaults; kSelectFil holds the branch that SetSql proposes
// for a new order (1 when absent) and RememberDefaults writes back.
const char* const kConstants = "constants";
const char* const kSelectFil = "select_fil";

// The chooser answers of the lines.
constexpr UINT kAccountAnswer = 0x464;
// The three analytic columns answer on kFirstValueAnswer, kFirstValueAnswer + 1 and
// kFirstValueAnswer + 2, computed from the column in OnLinesChooser, so the two codes after this
// one must stay free of other answers.
constexpr UINT kFirstValueAnswer = 0x466;
constexpr UINT kKbkAnswer = 0x46C;

} // namespace

CCashOrderView::CCashOrderView(UINT nIDTemplate, const CCashOrderKind& kind)
    : CPostingDocView(nIDTemplate), m_date(COleDateTime::GetCurrentTime()), m_record(kind)
{
    // The main account's edit is told its side from the kind: 1 for the receipt, whose main
    // account is debited, 0 for the expense order.
    m_editMain.m_bDebit = kind.mainIsDebit ? 1 : 0;
    for (CderivedEdit* code : {&m_editDivision, &m_editCorrDivision, &m_editPurpose, &m_editTn})
        code->SetType(EDIT_KIND_PLAIN);
}

CCashOrderView::~CCashOrderView() = default;

// The receipt shows its main account's KBK in the debit field and the expense order in the credit
// field; only that field is bound to m_editKbk and filled by OnKbkPick.
UINT CCashOrderView::KbkFieldId() const
{
    return Kind().mainIsDebit ? IDC_CO_KBK_DEBIT : IDC_CO_KBK_CREDIT;
}

UINT CCashOrderView::NumberFieldId() const
{
    return IDC_NUMBER;
}

void CCashOrderView::DoDataExchange(CDataExchange* pDX)
{
    CPostingDocView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINES, m_grid);
    DDX_Control(pDX, IDC_FIL, m_comboFil);
    DDX_Control(pDX, IDC_DATE, m_dateCtrl);
    DDX_Control(pDX, IDC_CO_MAIN, m_editMain);
    DDX_Control(pDX, IDC_NUMBER, m_editNumber);
    DDX_Control(pDX, KbkFieldId(), m_editKbk);
    DDX_Control(pDX, IDC_CO_PRD0, m_editDivision);
    DDX_Control(pDX, IDC_CO_PRD1, m_editCorrDivision);
    DDX_Control(pDX, IDC_SET_SOURCE, m_editPurpose);
    DDX_Control(pDX, IDC_SET_SOURCE_NAME, m_editPurposeName);
    DDX_Control(pDX, IDC_SET_TN, m_editTn);
    DDX_Control(pDX, IDC_SET_FIO, m_editFio);
    // The identity document's edit is bound only on a kind that has one; on the receipt
    // m_editDocument stays unattached.
    if (Kind().hasDocument)
        DDX_Control(pDX, IDC_CO_DOC, m_editDocument);
    DDX_Control(pDX, IDC_CO_OSN, m_editBasis);
    DDX_Control(pDX, IDC_CO_PRIL, m_editAttachment);
    DDX_Control(pDX, IDC_CO_PRIM, m_editComment);
    DDX_DateTimeCtrl(pDX, IDC_DATE, m_date);
}

// The base initialisation binds the controls first; SetSql comes last because ShowRecord writes
// into them and into the grid.
void CCashOrderView::OnInitialUpdate()
{
    CPostingDocView::OnInitialUpdate();
    SetFormTitle(this, Kind().title);
    m_grid.KeepRatio();
    ResizeParentToFit(FALSE);
    SetSql();
}

// A real id of -1 means a new order: a number is proposed from the kind's table, today's date is
// set, and the main account and branch come from the profile. Otherwise the stored row is loaded,
// and a failed load closes the form.
void CCashOrderView::SetSql()
{
    CWaitCursor wait;
    CCashOrderRecord record(Kind());
    CWinApp* app = AfxGetApp();
    if (GetRealId() == -1) {
        record.number = ProposeNumber(GL_NextNumber(Kind().table, 0));
        record.date = DMGtoStr(COleDateTime::GetCurrentTime());
        record.main = app->GetProfileString(kConstants, Kind().accountKey, "");
        record.branch = (int)app->GetProfileInt(kConstants, kSelectFil, 1);
    } else if (!record.Load(GetRealId())) {
        OnCancel();
        return;
    } else {
        SetLoadedDate(record.date);
    }
    ShowRecord(record);
}

// The fields in the order in which the stored names replace those the
// change of a code puts in: the target purpose's name after its code, the
// payer's name (and the identity document) after the personnel number.
std::vector<std::pair<UINT, CString CCashOrderRecord::*>> CCashOrderView::ShownFields() const
{
    std::vector<std::pair<UINT, CString CCashOrderRecord::*>> fields = {
        {IDC_CO_MAIN, &CCashOrderRecord::main},
        {IDC_CO_PRD0, &CCashOrderRecord::division},
        {IDC_CO_PRD1, &CCashOrderRecord::corrDivision},
        {IDC_SET_SOURCE, &CCashOrderRecord::purpose},
        {IDC_SET_SOURCE_NAME, &CCashOrderRecord::purposeName},
        {IDC_SET_TN, &CCashOrderRecord::tn},
        {IDC_SET_FIO, &CCashOrderRecord::fio},
        {IDC_CO_OSN, &CCashOrderRecord::basis},
        {IDC_CO_PRIL, &CCashOrderRecord::attachment},
        {IDC_CO_PRIM, &CCashOrderRecord::comment},
    };
    // Inserting at index 7 puts the identity document after fio and before the basis, so it too is
    // written after the personnel number whose change fills it.
    if (Kind().hasDocument)
        fields.insert(fields.begin() + 7, {IDC_CO_DOC, &CCashOrderRecord::document});
    return fields;
}

// A branch list that cannot be filled closes the form before anything is shown.
void CCashOrderView::ShowRecord(const CCashOrderRecord& record)
{
    if (!FillFils(this, IDC_FIL, record.branch, 0)) {
        OnCancel();
        return;
    }
    // While m_bLoading is set, the grid's change handler neither adds lines nor relocks cells. The
    // edit-change handlers still fire, which is why ShownFields writes the stored names after
    // their codes.
    m_bLoading = TRUE;
    SetDlgItemText(KbkFieldId(), record.kbk);
    SetDlgItemText(IDC_NUMBER, record.number);
    m_date = qwDMG(record.date, 1);
    UpdateData(FALSE);
    for (const auto& [id, field] : ShownFields())
        SetDlgItemText(id, record.*field);
    // The stored sum uses "." as its decimal point, so atof reads it directly; an empty sum leaves
    // the field empty instead of showing zero.
    SetDlgItemText(IDC_SUM, record.sum.IsEmpty() ? CString() : FormatNumber(atof(record.sum), "", 2));
    m_grid.ClearGrid();
    SetGridFromOneString(m_grid, record.grid, 0, 0);
    // One empty line to type the next one into.
    if (m_grid.GetNRows() == 0 || !LineIsEmpty(m_grid.GetNRows() - 1))
        m_grid.SetNRows(m_grid.GetNRows() + 1);
    // Every row, including the empty one just added, gets its analytic cells locked or opened for
    // its account.
    for (long row = 0; row < m_grid.GetNRows(); ++row)
        ShowLineInput(row);
    m_bLoading = FALSE;
}

// The analytic cells of a line take input only where its account keeps a value.
void CCashOrderView::ShowLineInput(long row)
{
    // The three analytic cells start at CO_SB1, and which of them take input is judged by the
    // line's account.
    LockUnkeptAnalyticCells(m_grid, row, CO_SB1, Cell(CO_ACCOUNT, row));
}

void CCashOrderView::OnAnswered(UINT msg, long row)
{
    // Only a chosen account changes which analytic cells are open; value and KBK answers need
    // nothing more.
    if (msg == kAccountAnswer)
        ShowLineInput(row);
}

BOOL CCashOrderView::LineIsEmpty(long row) const
{
    for (int col = 0; col < CO_COLUMNS; ++col)
        if (!Cell(col, row).IsEmpty())
            return FALSE;
    return TRUE;
}

// A comma is turned into a point so "10,5" and "4.25" add up to 14.75, shown with two decimals; a
// cell that is no number counts as 0 in atof.
void CCashOrderView::ShowTotal()
{
    double total = 0;
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        CString amount = Cell(CO_SUM, row);
        amount.Replace(",", ".");
        total += atof(amount);
    }
    SetDlgItemText(IDC_SUM, FormatNumber(total, "", 2));
}

// Each chooser message is paired with the grid column its answer fills.
std::vector<CAnswerColumn> CCashOrderView::AnswerColumns() const
{
    return {{kAccountAnswer, CO_ACCOUNT, true},
            {kFirstValueAnswer, CO_SB1, false},
            {kFirstValueAnswer + 1, CO_SB2, false},
            {kFirstValueAnswer + 2, CO_SB3, false},
            {kKbkAnswer, CO_KBK, false}};
}

// The row is remembered before each chooser opens, so its answer lands in the line it was asked
// for.
void CCashOrderView::OnLinesChooser(short col, short row)
{
    const CString account = Cell(CO_ACCOUNT, row);
    CString main;
    GetDlgItemText(IDC_CO_MAIN, main);
    if (col == CO_KBK) {
        RememberChooserRow(kKbkAnswer, row);
        // The KBK list is for the line's account, or for the header's main account while the line
        // has none, on the selected branch.
        GL_GetDefKBKList(this, -1, account.IsEmpty() ? main : account, SelectedBranch(IDC_FIL), kKbkAnswer, nullptr, 0);
    } else if (col == CO_ACCOUNT) {
        RememberChooserRow(kAccountAnswer, row);
        // The side passed is the opposite of OnMainPick's (2 against 1 on the receipt), so the
        // lines choose accounts of the other side.
        CExtFuncs::OnSprPlanSch0(this, -1, (int)kAccountAnswer, account, Kind().mainIsDebit ? 2 : 1, main, nullptr);
    } else if (col >= CO_SB1 && col <= CO_SB3) {
        // For example, column CO_SB3 (4) asks with kFirstValueAnswer + 2 for analytic value 3.
        const UINT msg = kFirstValueAnswer + (col - CO_SB1);
        RememberChooserRow(msg, row);
        CLedmark::GetSB(this, UINT(-1), msg, account, short(col - CO_SB1 + 1), 0);
    }
}

void CCashOrderView::OnLinesCellChanged(short col, short row, CString* text)
{
    // The total is redone on every sum change, while loading too, so the shown sum follows the
    // loaded grid.
    if (col == CO_SUM)
        ShowTotal();
    if (col == CO_ACCOUNT && !m_bLoading)
        ShowLineInput(row);
    // Typing into the last line appends a fresh empty one, keeping one empty line at the bottom as
    // ShowRecord leaves it.
    if (!m_bLoading && row == m_grid.GetNRows() - 1 && text && !text->IsEmpty()) {
        m_grid.SetNRows(m_grid.GetNRows() + 1);
        ShowLineInput(m_grid.GetNRows() - 1);
    }
}

// A short account typed into a line is completed for the line's side.
void CCashOrderView::OnLinesEdited(short col, short row, short key, CString* text)
{
    if (col != CO_ACCOUNT || !text || text->IsEmpty())
        return;
    // Because the main account is debited on the receipt, its lines are completed as credit
    // accounts, and the expense order's as debit ones.
    const CString full = Kind().mainIsDebit ? GL_GetFullSchKred(*text) : GL_GetFullSchDeb(*text);
    // An empty completion or one equal to the text leaves the typed account untouched.
    if (!full.IsEmpty() && full != *text)
        *text = full;
}

void CCashOrderView::OnMainPick()
{
    CString text;
    GetDlgItemText(IDC_CO_MAIN, text);
    // The chooser writes straight into the main account's field; the last argument is passed as it
    // stands.
    CExtFuncs::OnSprPlanSch0(this, IDC_CO_MAIN, -1, text, Kind().mainIsDebit ? 1 : 2, nullptr, "020104000");
}

void CCashOrderView::OnKbkPick()
{
    CString main;
    GetDlgItemText(IDC_CO_MAIN, main);
    // The chosen KBK goes straight into the kind's KBK field, for the main account shown and the
    // selected branch.
    GL_GetDefKBKList(this, (int)KbkFieldId(), main, SelectedBranch(IDC_FIL), UINT(-1), nullptr, 0);
}

void CCashOrderView::OnPurposePick()
{
    // The list of target purposes offered is the kind's own.
    OnCNbtn(this, Kind().purposes);
}

void CCashOrderView::OnDivisionPick()
{
    // The chosen code lands in the edit, and its change handler then shows the name.
    CHelpers::GetInSpr("spr_prd", this, IDC_CO_PRD0, nullptr, UINT(-1), 0, 0, nullptr, nullptr, 0);
}

void CCashOrderView::OnCorrDivisionPick()
{
    CHelpers::GetInSpr("spr_prd", this, IDC_CO_PRD1, nullptr, UINT(-1), 0, 0, nullptr, nullptr, 0);
}

void CCashOrderView::OnDivisionChange()
{
    CString code;
    GetDlgItemText(IDC_CO_PRD0, code);
    // The name is looked up again on every change of the code, typed or chosen.
    SetDlgItemText(IDC_CO_PRD0_NAME, GetFromSPR("spr_prd", code));
}

void CCashOrderView::OnCorrDivisionChange()
{
    CString code;
    GetDlgItemText(IDC_CO_PRD1, code);
    SetDlgItemText(IDC_CO_PRD1_NAME, GetFromSPR("spr_prd", code));
}

void CCashOrderView::OnPurposeChange()
{
    CString code;
    GetDlgItemText(IDC_SET_SOURCE, code);
    SetDlgItemText(IDC_SET_SOURCE_NAME, GetFromSPR("spr_cn", code));
}

void CCashOrderView::OnTnChange()
{
    ShowPerson();
}

// Virtual, so the view of one kind can do more on the same change of the personnel number.
void CCashOrderView::ShowPerson()
{
    nledmark::OnChangeTn(this);
}

void CCashOrderView::OnNewOrder()
{
    if (AfxMessageBox(Kind().newQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Nothing of the current form is kept: SetSql then builds a new record with a fresh number,
    // today's date and the profile defaults, and ShowRecord clears the grid.
    SetRealId(-1);
    SetLoadedDate(CString());
    SetSql();
}

// An order not stored yet is saved (with every question and check of the
// save) instead of printed; the next print prints it.
void CCashOrderView::OnPrintOrder()
{
    if (GetRealId() == -1) {
        // Posted, not sent, so the save runs after this handler returns.
        PostMessage(WM_COMMAND, IDOK);
        return;
    }
    CString call;
    // The report script gets the stored id as a quoted string.
    call.Format("PrepareTheReport(\"%d\")", GetRealId());
    EXEC_ShowFormReport(call, 0, 1);
}

BOOL CCashOrderView::WritePostings(long id)
{
    if (m_record.WritePostings(id))
        return TRUE;
    // A posting the script refused puts the cursor on that line's account cell; other failures
    // only return FALSE.
    if (m_record.refusedRow >= 0) {
        m_grid.SetFocus();
        m_grid.SetCurCell(CO_ACCOUNT, m_record.refusedRow);
    }
    return FALSE;
}

void CCashOrderView::RememberDefaults()
{
    // The branch comes from the record the save checked, and becomes the default of the next new
    // order.
    AfxGetApp()->WriteProfileInt(kConstants, kSelectFil, m_record.branch);
}

void CCashOrderView::AfterSave()
{
    CPostingDocView::AfterSave();
    // The main account is remembered under the kind's own key after the base's steps, so each kind
    // proposes its own last account next time.
    AfxGetApp()->WriteProfileString(kConstants, Kind().accountKey, m_record.main);
}

void CCashOrderView::OnSaveDeclined()
{
    // A declined save returns the user to the number field.
    FocusField(IDC_NUMBER, TRUE);
}

} // namespace nledmark
