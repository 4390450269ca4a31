// The parents' fee documents' shared form: header fields, the children grid,
// the choosers and the save's checks.
#include "CRodFeeView.h"

#include "CChartFacts.h"
#include "CHelpers.h"
#include "CLedmark.h"
#include "ChildrenBook.h"
#include "FormLayout.h"
#include "ScriptReadCache.h"
#include "gridbase.h"
#include "ledmark.h"
#include "naddviews.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <algorithm>
#include <iterator>

namespace nledmark {

// Registered as dynamic, not dyncreate: the constructor needs a template, a table, a mode and an
// account field, so MFC cannot build this class by name and only its runtime class is recorded.
IMPLEMENT_DYNAMIC(CRodFeeView, CPostingDocView)

BEGIN_MESSAGE_MAP(CRodFeeView, CPostingDocView)
    ON_WM_SIZE()
    ON_COMMAND(IDC_ROD_DEBIT_PICK, OnDebitPick)
    ON_COMMAND(IDC_ROD_CREDIT_PICK, OnCreditPick)
    ON_COMMAND(IDC_ROD_KBK_DEBIT_PICK, OnKbkDebitPick)
    ON_COMMAND(IDC_ROD_KBK_CREDIT_PICK, OnKbkCreditPick)
    ON_COMMAND_EX(IDC_ROD_SB1_PICK, OnAnalyticPickCommand)
    ON_COMMAND_EX(IDC_ROD_SB2_PICK, OnAnalyticPickCommand)
    ON_COMMAND_EX(IDC_ROD_SB3_PICK, OnAnalyticPickCommand)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ROD_SB1, IDC_ROD_SB3, OnAnalyticChange)
    ON_COMMAND(ID_DELETE_LINE, OnClearRow)
    ON_MESSAGE(kAddRowMsg, OnAddRow)
    ON_MESSAGE(kTeacherAnswer, OnTeacherAnswer)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CRodFeeView, CPostingDocView)
    ON_EVENT(CRodFeeView, IDC_LINES, 5, OnLinesChooser, VTS_I2 VTS_I2)
    ON_EVENT(CRodFeeView, IDC_LINES, 8, OnLinesCellChanged, VTS_I2 VTS_I2 VTS_PBSTR)
    ON_EVENT(CRodFeeView, IDC_LINES, 9, OnLinesEdited, VTS_I2 VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

namespace {

// Index k holds analytic class k+1. Each entry names the value edit, its chooser button, its
// caption and its name field; the handlers match .value, .button and .name against these.
const CAnalyticRow kAnalyticRows[3] = {
    {IDC_ROD_SB1, IDC_ROD_SB1_PICK, IDC_ROD_SB1_LABEL, IDC_ROD_SB1_NAME},
    {IDC_ROD_SB2, IDC_ROD_SB2_PICK, IDC_ROD_SB2_LABEL, IDC_ROD_SB2_NAME},
    {IDC_ROD_SB3, IDC_ROD_SB3_PICK, IDC_ROD_SB3_LABEL, IDC_ROD_SB3_NAME},
};

// The index of the first of the postings the rules refuse, the user told
// why, or -1 when all may be written. What the tests ask of the chart and the
// books is read ahead for all of them.
long RefusedPosting(const std::vector<CPostingLine>& lines, const CString& date, int branch)
{
    // With no postings there is nothing to test, so the answer is -1 at once.
    if (lines.empty())
        return -1;
    appcore::CScriptReadCache reads;
    ReadPostingFacts(lines);
    const std::vector<int> codes = TestPostings(date, lines, branch, true, true);
    // The codes end at the refused posting; a call that failed answers -1
    // for the first.
    const auto refused = std::find_if(codes.begin(), codes.end(), [](int code) { return code != 0; });
    // A nonzero code marks the refused posting, and its index in codes is its index in lines:
    // codes {0,0,3} give 2.
    if (refused != codes.end())
        return long(refused - codes.begin());
    // A shorter list means the tests stopped. With 5 lines and codes {0,0}, the answer is
    // min(2,4)=2, the posting after the last one passed. An empty list answers 0. A list longer
    // than the lines is clamped to the last line.
    return codes.size() == lines.size() ? -1 : long(std::min(codes.size(), lines.size() - 1));
}

} // namespace

// The table goes to the record and to the number counter in NewHeader. The through flag goes to
// the record. analyticAccount is a control id: that field's account decides which analytic rows
// show.
CRodFeeView::CRodFeeView(UINT nIDTemplate, const char* table, bool through, UINT analyticAccount)
    : CPostingDocView(nIDTemplate), m_record(table, through), m_analyticAccount(analyticAccount)
{
    // The date is a plain edit exchanged as text, so it gets the date kind, and ValidateDocument
    // checks it.
    m_editDate.SetType(EDIT_KIND_DATE);
    // The credit account edit is told it holds the credit side.
    m_editCredit.m_bDebit = 0;
}

CRodFeeView::~CRodFeeView() = default;

void CRodFeeView::DoDataExchange(CDataExchange* pDX)
{
    CPostingDocView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINES, m_grid);
    DDX_Control(pDX, IDC_FIL, m_comboFil);
    DDX_Control(pDX, IDC_ROD_DATE, m_editDate);
    DDX_Control(pDX, IDC_NUMBER, m_editNumber);
    DDX_Control(pDX, IDC_ROD_DEBIT, m_editDebit);
    DDX_Control(pDX, IDC_ROD_CREDIT, m_editCredit);
    DDX_Control(pDX, IDC_ROD_KBK_DEBIT, m_editKbkDebit);
    DDX_Control(pDX, IDC_ROD_KBK_CREDIT, m_editKbkCredit);
    DDX_Control(pDX, IDC_ROD_CONTENT, m_editContent);
    DDX_Control(pDX, IDC_ROD_NOTE, m_editPrim);
    DDX_Text(pDX, IDC_ROD_DATE, m_strDate);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
    DDX_Text(pDX, IDC_ROD_DEBIT, m_strDebit);
    DDX_Text(pDX, IDC_ROD_CREDIT, m_strCredit);
    DDX_Text(pDX, IDC_ROD_KBK_DEBIT, m_strKbkDebit);
    DDX_Text(pDX, IDC_ROD_KBK_CREDIT, m_strKbkCredit);
    DDX_Text(pDX, IDC_ROD_CONTENT, m_strContent);
    DDX_Text(pDX, IDC_ROD_NOTE, m_strPrim);
    // The three analytic edits are bound from kAnalyticRows, field k to m_editValues[k] and
    // m_strValues[k].
    for (int k = 0; k < 3; ++k) {
        DDX_Control(pDX, kAnalyticRows[k].value, m_editValues[k]);
        DDX_Text(pDX, kAnalyticRows[k].value, m_strValues[k]);
    }
}

UINT CRodFeeView::NumberFieldId() const
{
    return IDC_NUMBER;
}

// Copies the record of GetRealId into the string members and the grid. When the record cannot be
// read, the form closes and the answer is FALSE, with branch left unset. Only the grid reaches the
// screen here; the other fields show after ShowHeader's UpdateData(FALSE).
BOOL CRodFeeView::LoadStoredHeader(int& branch)
{
    if (!m_record.Load(GetRealId())) {
        OnCancel();
        return FALSE;
    }
    const CRodFeeRecord& r = m_record;
    m_strKbkCredit = r.kbkCredit;
    m_strKbkDebit = r.kbkDebit;
    branch = r.branch;
    // The stored date is kept apart from m_strDate, which the user may edit.
    SetLoadedDate(r.date);
    m_strDate = r.date;
    m_strNumber = r.number;
    m_strCredit = r.credit;
    m_strDebit = r.debit;
    for (int k = 0; k < 3; ++k)
        m_strValues[k] = r.values[k];
    m_strPrim = r.prim;
    // The children grid is rebuilt from its single stored string.
    SetGridFromOneString(m_grid, r.grid, 0, 0);
    m_strContent = r.icn;
    return TRUE;
}

// Fills only the members for a new document. The number is the table's next one and the date is
// today. The accounts are the ones RememberAccounts last wrote under the given keys, or the
// defaults when none were written. The KBKs, analytic codes and note start empty.
void CRodFeeView::NewHeader(const char* content, const char* creditKey, const char* creditDefault,
                            const char* debitKey, const char* debitDefault)
{
    CWinApp* app = AfxGetApp();
    // The counter is read from m_record.table, so each derived form numbers its own table.
    m_strNumber = ProposeNumber(GL_NextNumber(m_record.table, 0));
    m_strDate = DMGtoStr(COleDateTime::GetCurrentTime());
    m_strContent = content;
    m_strCredit = app->GetProfileString("constants", creditKey, creditDefault);
    m_strDebit = app->GetProfileString("constants", debitKey, debitDefault);
    m_strKbkDebit.Empty();
    m_strKbkCredit.Empty();
    for (CString& value : m_strValues)
        value.Empty();
    m_strPrim.Empty();
}

// Writes the shown accounts and m_record.branch, which ValidateDocument or Load set, so that the
// next NewHeader and the branch list start from them.
void CRodFeeView::RememberAccounts(const char* creditKey, const char* debitKey)
{
    CWinApp* app = AfxGetApp();
    app->WriteProfileString("constants", creditKey, m_strCredit);
    app->WriteProfileString("constants", debitKey, m_strDebit);
    app->WriteProfileInt("constants", "select_fil", m_record.branch);
}

void CRodFeeView::ShowHeader(int branch)
{
    // The members reach the controls first, so the analytic account that the row rule reads below
    // is the one just loaded or proposed.
    UpdateData(FALSE);
    // The codes were written before the account's rows were known: the rule
    // hides the rows the account lacks and keeps the codes of the others.
    const CString values[3] = {m_strValues[0], m_strValues[1], m_strValues[2]};
    OnAnalyticAccountChange();
    // Only the fields the rule left visible get their codes back; hidden rows stay as the rule
    // left them.
    for (int k = 0; k < 3; ++k)
        if (GetDlgItem(kAnalyticRows[k].value)->IsWindowVisible())
            SetDlgItemText(kAnalyticRows[k].value, values[k]);
    // A branch list that cannot be filled closes the form.
    if (!FillFils(this, IDC_FIL, branch, 0))
        OnCancel();
}

// The dimension rule of the header's analytic account.
void CRodFeeView::OnAnalyticAccountChange()
{
    CString account;
    // m_analyticAccount is a control id, so the account is read from whichever field the derived
    // form named.
    GetDlgItemText(m_analyticAccount, account);
    ShowAnalyticRows(this, account, kAnalyticRows);
}

// One handler serves all three value edits; the loop finds the row whose edit changed. When either
// the account or the code is empty, the name field keeps its old text and is not cleared.
void CRodFeeView::OnAnalyticChange(UINT id)
{
    for (short k = 0; k < 3; ++k) {
        if (kAnalyticRows[k].value != id)
            continue;
        CString account, value;
        GetDlgItemText(m_analyticAccount, account);
        GetDlgItemText(id, value);
        if (!account.IsEmpty() && !value.IsEmpty())
            SetDlgItemText(kAnalyticRows[k].name, GL_SB_Name(account, short(k + 1), value));
    }
}

// Answers TRUE for any of the three buttons, which ends the command's routing. The loop matches
// the button to its row and opens the chooser for class k+1 of the analytic account.
BOOL CRodFeeView::OnAnalyticPickCommand(UINT id)
{
    for (short k = 0; k < 3; ++k) {
        if (kAnalyticRows[k].button != id)
            continue;
        CString account;
        GetDlgItemText(m_analyticAccount, account);
        CLedmark::GetSB(this, kAnalyticRows[k].value, (UINT)-1, account, k + 1, 0);
    }
    return TRUE;
}

void CRodFeeView::OnDebitPick()
{
    CString text;
    GetDlgItemText(IDC_ROD_DEBIT, text);
    // m_debitAccounts is passed as the chooser's last argument; the credit chooser passes
    // m_creditAccounts the same way.
    CExtFuncs::OnSprPlanSch0(this, IDC_ROD_DEBIT, -1, text, 1, nullptr, m_debitAccounts);
}

void CRodFeeView::OnCreditPick()
{
    CString text;
    GetDlgItemText(IDC_ROD_CREDIT, text);
    CExtFuncs::OnSprPlanSch0(this, IDC_ROD_CREDIT, -1, text, 2, nullptr, m_creditAccounts);
}

void CRodFeeView::OnKbkDebitPick()
{
    CString account;
    GetDlgItemText(IDC_ROD_DEBIT, account);
    // The KBK list is scoped by the account in the debit field and by the branch chosen in the
    // combo.
    GL_GetDefKBKList(this, IDC_ROD_KBK_DEBIT, account, SelectedBranch(IDC_FIL), (UINT)-1, nullptr, 0);
}

void CRodFeeView::OnKbkCreditPick()
{
    CString account;
    GetDlgItemText(IDC_ROD_CREDIT, account);
    GL_GetDefKBKList(this, IDC_ROD_KBK_CREDIT, account, SelectedBranch(IDC_FIL), (UINT)-1, nullptr, 0);
}

// The row stays, emptied.
void CRodFeeView::OnClearRow()
{
    if (AfxMessageBox("Удалить эту строку ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const long row = m_grid.GetCurRow();
    // When the grid has no current cell the answer is -1, and nothing is cleared even after a yes.
    if (row < 0)
        return;
    // Every column is emptied, so the row's code and sum are empty and ValidateDocument skips it.
    for (long col = 0; col < m_grid.GetNCols(); ++col)
        m_grid.SetCellValue(col, row, "");
}

LRESULT CRodFeeView::OnAddRow(WPARAM, LPARAM)
{
    // Reached only through PostMessage, so the row is appended after the handler that posted it
    // and the grid's own event have returned.
    AppendRowWhenFull(m_grid);
    return 0;
}

std::vector<CAnswerColumn> CRodFeeView::AnswerColumns() const
{
    // Only the child chooser is listed, answering into the code column; the teacher's answer goes
    // apart to OnTeacherAnswer.
    return {{kChildAnswer, ROD_CODE, false}};
}

// The chosen child's cell has its name and fee (the cell-change rule); its
// teacher is the book's.
void CRodFeeView::OnAnswered(UINT, long row)
{
    m_grid.SetCurCell(ROD_FEE, row);
    // Queued, so the append sees the cells this handler sets.
    PostMessage(kAddRowMsg);
    m_grid.SetFocus();
    const CString code = ChildCode(Cell(ROD_CODE, row));
    // The teacher comes from the children book's tnp field; a cell from which ChildCode yields no
    // code clears it.
    m_grid.SetCellValue(ROD_TEACHER, row, code.IsEmpty() ? CString() : GetFromSPR("spr_deti", code, "tnp"));
}

LRESULT CRodFeeView::OnTeacherAnswer(WPARAM, LPARAM lParam)
{
    // m_teacherRow was set by OpenTeacherChooser. A row that is -1 or beyond the grid by the time
    // the answer comes drops the answer.
    const long row = m_teacherRow;
    if (row < 0 || row >= m_grid.GetNRows())
        return 0;
    m_grid.SetCellValue(ROD_TEACHER, row, utos((long long)lParam));
    m_grid.SetCurCell(ROD_TEACHER, row);
    PostMessage(kAddRowMsg);
    m_grid.SetFocus();
    return 0;
}

void CRodFeeView::OpenChildBook(long row)
{
    // The row is remembered before the book opens, because the choice comes back later as a
    // kChildAnswer message.
    RememberChooserRow(kChildAnswer, row);
    CExtFuncs::ShowSpr("spr_deti", this, 0, 0, nullptr, nullptr, kChildAnswer, 0);
}

void CRodFeeView::OpenTeacherChooser(long row)
{
    m_teacherRow = row;
    CHelpers::GetInSpr("tn", this, -1, nullptr, kTeacherAnswer, 0, 0, nullptr, nullptr, 0);
}

void CRodFeeView::OnLinesChooser(short col, short row)
{
    if (col == ROD_CODE)
        OpenChildBook(row);
    else if (col == ROD_TEACHER)
        OpenTeacherChooser(m_grid.GetCurRow() >= 0 ? m_grid.GetCurRow() : row);
}

// The cell-change rule of the code column: the child's name and fee, the fee
// also as the amount, unless the form fills the grid itself; the leaving mark
// always.
void CRodFeeView::OnLinesCellChanged(short col, short row, CString* text)
{
    if (col != ROD_CODE)
        return;
    // The new text when the event carries it, else the cell's value.
    const CString code = text ? *text : Cell(ROD_CODE, row);
    if (code.IsEmpty()) {
        // During a load, the stored name, fee and sum stay as they were.
        if (!m_bLoading)
            for (int c : {ROD_NAME, ROD_FEE, ROD_SUM})
                m_grid.SetCellValue(c, row, "");
        ShowLeavingMark(m_grid, row, CString());
        return;
    }
    // The fill shows the marks of the rows it adds.
    if (m_bFilling)
        return;
    // Read even while loading, since the leaving mark is shown either way.
    const CChildFacts child = ChildOf(code, !m_bLoading);
    if (!m_bLoading) {
        m_grid.SetCellValue(ROD_NAME, row, child.name);
        m_grid.SetCellValue(ROD_FEE, row, child.fee);
        m_grid.SetCellValue(ROD_SUM, row, child.fee);
    }
    ShowLeavingMark(m_grid, row, child.leaving);
}

// An amount left empty takes the fee back; every edit may complete the grid.
void CRodFeeView::OnLinesEdited(short col, short row, short, CString* text)
{
    // Trims the sum in place. A sum cleared on a row with fee 1500 becomes 1500; only the sum
    // column is touched.
    if (col == ROD_SUM && text && text->Trim().IsEmpty())
        *text = Cell(ROD_FEE, row);
    PostMessage(kAddRowMsg);
}

void CRodFeeView::FocusRow(long row, int col)
{
    m_grid.SetFocus();
    m_grid.SetCurCell(col, row);
}

BOOL CRodFeeView::ValidateDocument()
{
    const int branch = SelectedBranch(IDC_FIL);
    CString date;
    // date receives the checked date, which the tests and the record use; m_strDate keeps the
    // typed text.
    if (!CheckDateText(IDC_ROD_DATE, m_strDate, "Укажите Дату", date)
        || !RequireText(IDC_NUMBER, m_strNumber, "Укажите № документа")
        || !RequireText(IDC_ROD_DEBIT, m_strDebit, "Укажите Дебет счета"))
        return FALSE;
    if (!GL_Valid_Sch(m_strDebit, 0, -1)) {
        AfxMessageBox("Нет такого счета по дебету");
        FocusField(IDC_ROD_DEBIT, TRUE);
        return FALSE;
    }
    if (!RequireText(IDC_ROD_CREDIT, m_strCredit, "Укажите Кредит счета"))
        return FALSE;
    if (!GL_Valid_Sch(m_strCredit, 0, -1)) {
        AfxMessageBox("Нет такого счета по кредиту");
        FocusField(IDC_ROD_CREDIT, TRUE);
        return FALSE;
    }
    if (!RequireText(IDC_ROD_CONTENT, m_strContent, "Укажите содержание операции"))
        return FALSE;
    // Each row's child code is read from its cell once, for the look-up of
    // the counterparties and for the row's posting.
    const long rows = m_grid.GetNRows();
    std::vector<CString> codes;
    // The max keeps a negative row count from becoming a huge size_t.
    codes.reserve(size_t(std::max(rows, 0L)));
    for (long row = 0; row < rows; ++row)
        codes.push_back(ChildCode(Cell(ROD_CODE, row)));
    // The counterparties of all codes are looked up at once, not row by row.
    const std::map<CString, CString> counterparties = ChildCounterparties(codes);
    // The rows' postings up to the first child without a counterparty, each
    // with its row, are tested in one call of the rules, which stops at the
    // first refused posting as a test row by row would.
    CChartFacts chart;
    std::vector<CPostingLine> postings;
    std::vector<long> rowOf;
    long withoutCounterparty = -1;
    double total = 0;
    postings.reserve(size_t(std::max(rows, 0L)));
    rowOf.reserve(size_t(std::max(rows, 0L)));
    for (long row = 0; row < rows; ++row) {
        const CString amount = Cell(ROD_SUM, row);
        // A row without a sum or a code is skipped, not refused.
        if (amount.IsEmpty() || Cell(ROD_CODE, row).IsEmpty())
            continue;
        const auto found = counterparties.find(codes[size_t(row)]);
        const CString contr = found == counterparties.end() ? CString() : found->second;
        if (contr.IsEmpty()) {
            // The loop stops here, but the earlier rows' postings are still tested first. With
            // rows 0 and 1 valid and row 2 lacking a counterparty, a refusal in row 1 is reported
            // before row 2's missing counterparty.
            withoutCounterparty = row;
            break;
        }
        const CString sum = DecimalPoint(amount);
        std::vector<CPostingLine> lines = RowPostings(RowPosting(contr, Cell(ROD_TEACHER, row), sum), chart);
        // One row can give several postings, so rowOf repeats the row once per posting: row 3
        // giving 2 lines adds 3,3, and a refused index maps back to its row.
        rowOf.insert(rowOf.end(), lines.size(), row);
        std::move(lines.begin(), lines.end(), std::back_inserter(postings));
        // The total adds the sums as converted by DecimalPoint, so a decimal comma still counts.
        total += atof(sum);
    }
    // A refusal has already been explained to the user by RefusedPosting; only the focus is left
    // to set.
    const long refused = RefusedPosting(postings, date, branch);
    if (refused >= 0) {
        FocusRow(rowOf[size_t(refused)], ROD_SUM);
        return FALSE;
    }
    if (withoutCounterparty >= 0) {
        RefuseChildWithoutCounterparty(Cell(ROD_CODE, withoutCounterparty));
        FocusRow(withoutCounterparty, ROD_CODE);
        return FALSE;
    }
    // Reached when no row has both a code and a sum.
    if (postings.empty()) {
        AfxMessageBox(NoRowsMessage());
        m_grid.SetFocus();
        return FALSE;
    }
    // Only here, after every check has passed, is m_record changed; any FALSE above leaves it as
    // it was.
    CRodFeeRecord& r = m_record;
    r.date = date;
    r.number = m_strNumber;
    r.debit = m_strDebit;
    r.credit = m_strCredit;
    for (int k = 0; k < 3; ++k)
        r.values[k] = m_strValues[k];
    r.prim = m_strPrim;
    r.icn = m_strContent;
    r.grid = GetGridInOneString(m_grid, 0);
    // Stored with two decimals: 1500 and 250.5 give a total of 1750.50.
    r.total = FormatNumber(total, "", 2);
    r.kbkDebit = m_strKbkDebit;
    r.kbkCredit = m_strKbkCredit;
    r.branch = branch;
    r.postings = std::move(postings);
    return TRUE;
}

void CRodFeeView::AfterSave()
{
    // After a save the form closes rather than showing the document again.
    OnCancel();
    PostOK(1, 1);
}

void CRodFeeView::OnSaveDeclined()
{
    FocusField(IDC_ROD_DATE, TRUE);
}

void CRodFeeView::OnSize(UINT nType, int cx, int cy)
{
    CPostingDocView::OnSize(nType, cx, cy);
    // Sizes arrive before the controls exist; until the grid has a window nothing is placed.
    if (!m_grid.GetSafeHwnd())
        return;
    // The layout is measured once, at the first size with a grid, and reused so every later size
    // places the parts from the same margins.
    if (!m_layoutRead) {
        m_layout = MeasureFormLayout(this, &m_grid, IDC_ROD_NOTE_LABEL, IDC_ROD_NOTE, IDOK);
        m_layoutRead = TRUE;
    }
    // The buttons sit 100 apart from x 10. Cancel takes the reload button's slot at 410 when the
    // form has no reload button, and moves to 510 when it has one.
    PlaceFormParts(this, &m_grid, m_layout,
                   {{IDOK, 10},
                    {IDC_ROD_DELETE, 110},
                    {ID_DELETE_LINE, 210},
                    {ID_BUH_SPRAVKA, 310},
                    {IDC_ROD_RELOAD, 410},
                    {IDCANCEL, GetDlgItem(IDC_ROD_RELOAD) ? 510 : 410}});
}

} // namespace nledmark
