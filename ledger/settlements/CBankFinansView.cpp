// Financing received: construction, loading, the rows and the save's checks.
#include "CBankFinansView.h"
#include "LineChecks.h"

#include "CBankStatementView.h"
#include "CHelpers.h"
#include "CodeRows.h"
#include "FormTitle.h"
#include "ScriptReadCache.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nledmark {

IMPLEMENT_DYNCREATE(CBankFinansView, CPostingDocView)

BEGIN_MESSAGE_MAP(CBankFinansView, CPostingDocView)
    ON_WM_SIZE()
    ON_COMMAND(IDC_BANK_KBK_DEBIT_PICK, OnKbkPick)
    ON_COMMAND(IDC_FINANS_CONTR_PICK, OnContrPick)
    ON_EN_CHANGE(IDC_FINANS_CONTR, OnContrChange)
    ON_EN_CHANGE(IDC_BANK_KBK_DEBIT, OnHeaderChange)
    ON_CBN_SELCHANGE(IDC_FIL, OnHeaderChange)
    ON_MESSAGE(kBankTrailingRowMsg, OnTrailingRow)
    ON_MESSAGE(0x465, OnEkrAnswer)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CBankFinansView, CPostingDocView)
    ON_EVENT(CBankFinansView, IDC_LINES, 5, OnLinesChooser, VTS_I2 VTS_I2)
    ON_EVENT(CBankFinansView, IDC_LINES, 9, OnLinesEdited, VTS_I2 VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

namespace {

const char* const kConstants = "constants";
const char* const kSelectFil = "select_fil";
const char* const kSourceKey = "bank_finans_if";
const char* const kContrKey = "bank_finans_kontr";
// The chooser answers arrive as these messages. The row that asked is remembered under each one by
// RememberChooserRow.
constexpr UINT kEkrAnswer = 0x465;
constexpr UINT kKbkAnswer = 0x469;

} // namespace

CBankFinansView::CBankFinansView() : CPostingDocView(IDR_BANK_FINANS), m_date(COleDateTime::GetCurrentTime()) {}

CBankFinansView::~CBankFinansView() = default;

void CBankFinansView::DoDataExchange(CDataExchange* pDX)
{
    CPostingDocView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINES, m_grid);
    DDX_Control(pDX, IDC_FIL, m_comboFil);
    DDX_Control(pDX, IDC_BANK_SOURCE, m_comboSource);
    DDX_Control(pDX, IDC_DATE, m_dateCtrl);
    DDX_Control(pDX, IDC_NUMBER, m_editNumber);
    DDX_Control(pDX, IDC_BANK_BASE_DOC, m_editIcn);
    DDX_Control(pDX, IDC_BANK_KBK_DEBIT, m_editKbk);
    DDX_Control(pDX, IDC_FINANS_CONTR, m_editContr);
    DDX_Control(pDX, IDC_BANK_NOTE, m_editPrim);
    DDX_Text(pDX, IDC_BANK_KBK_DEBIT, m_strKbk);
    DDX_DateTimeCtrl(pDX, IDC_DATE, m_date);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
    DDX_Text(pDX, IDC_BANK_NOTE, m_strPrim);
    DDX_Text(pDX, IDC_BANK_BASE_DOC, m_strIcn);
    DDX_Text(pDX, IDC_FINANS_CONTR, m_strContr);
}

void CBankFinansView::OnInitialUpdate()
{
    CPostingDocView::OnInitialUpdate();
    SetFormTitle(this, "Поступление финансирования");
    // The row KBK column is shown only when g_lProjectType is 9.
    m_grid.SetColHidden(FINANS_KBK, g_lProjectType == 9 ? 0 : 1);
    m_grid.KeepRatio();
    // Posting WM_SIZE makes OnSize lay out the form again once the initial update has returned.
    PostMessage(WM_SIZE);
    SetSql();
}

UINT CBankFinansView::NumberFieldId() const
{
    return IDC_NUMBER;
}

int CBankFinansView::Source() const
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_BANK_SOURCE));
    const int selected = combo ? combo->GetCurSel() : -1;
    // With no combo, or with nothing selected, the source is 1, the same default the profile key
    // uses. Otherwise the selected item's data is the source.
    return selected < 0 ? 1 : (int)(LONG_PTR)combo->GetItemData(selected);
}

void CBankFinansView::SetSql()
{
    CWaitCursor wait;
    m_bLoading = TRUE;
    m_grid.ClearGrid();
    m_grid.SetNRows(0);
    CWinApp* app = AfxGetApp();
    // The remembered branch and source apply only to a new document, because LoadStored overwrites
    // them with the stored values.
    int branch = (int)app->GetProfileInt(kConstants, kSelectFil, 1);
    int source = (int)app->GetProfileInt(kConstants, kSourceKey, 1);
    // A real id of -1 means a new document. It gets the next number of the table, today's date,
    // the base document "Выписка банка", the remembered contractor, and an empty code and note.
    if (GetRealId() == -1) {
        m_strNumber = ProposeNumber(GL_NextNumber(CBankFinansRecord::kTable, 0));
        m_date = COleDateTime::GetCurrentTime();
        m_strIcn = "Выписка банка";
        m_strContr = utos((long long)app->GetProfileInt(kConstants, kContrKey, 1));
        m_strKbk.Empty();
        m_strPrim.Empty();
    } else if (!LoadStored(branch, source)) {
        // A failed load has already cancelled the view inside LoadStored.
        return;
    }
    // The branch and source combos are filled with the chosen values, and if either cannot be
    // filled the view is cancelled.
    if (!FillFils(this, IDC_FIL, branch, 0) || !FilIF(&m_comboSource, source)) {
        OnCancel();
        return;
    }
    // The members are pushed to the controls before the loading flag is cleared. The trailing-row
    // message is posted, so it runs after the grid has been filled.
    UpdateData(FALSE);
    m_bLoading = FALSE;
    PostMessage(kBankTrailingRowMsg);
}

// A stored document; one that cannot be read does not stay open.
BOOL CBankFinansView::LoadStored(int& branch, int& source)
{
    if (!m_record.Load(GetRealId())) {
        OnCancel();
        return FALSE;
    }
    const CBankFinansRecord& r = m_record;
    branch = r.branch;
    source = r.source;
    SetLoadedDate(r.date);
    m_date = qwDMG(r.date, 1);
    m_strKbk = r.kbk;
    m_strNumber = r.number;
    m_strPrim = r.prim;
    m_strIcn = r.icn;
    m_strContr = r.contr;
    // The rows come back from the serialized grid that ValidateDocument stored through
    // GetGridInOneString.
    SetGridFromOneString(m_grid, r.grid, 0, 0);
    return TRUE;
}

std::vector<CAnswerColumn> CBankFinansView::AnswerColumns() const
{
    // kKbkAnswer, which OnLinesChooser passes to the KBK list, is tied to the FINANS_KBK column.
    // After such an answer, OnAnswered moves the cursor to that row's content cell.
    return {{kKbkAnswer, FINANS_KBK, false}};
}

void CBankFinansView::OnAnswered(UINT msg, long row)
{
    m_grid.SetCurCell(FINANS_CONTENT, row);
}

void CBankFinansView::OnLinesChanged()
{
    PostMessage(kBankTrailingRowMsg);
}

void CBankFinansView::OnKbkPick()
{
    UpdateData(TRUE);
    CChartFacts chart;
    // The header pick fills the IDC_BANK_KBK_DEBIT edit directly, with UINT(-1) as the message.
    // The row pick in OnLinesChooser passes -1 as the control and kKbkAnswer as the message
    // instead. Here the account is taken for the selected source with an empty economic code.
    GL_GetDefKBKList(this, IDC_BANK_KBK_DEBIT, FinancingAccount(chart, Source(), CString(), 1), SelectedBranch(IDC_FIL),
                     UINT(-1), nullptr, 0);
}

void CBankFinansView::OnContrPick()
{
    CHelpers::GetInSpr("spr_contr", this, IDC_FINANS_CONTR, nullptr, UINT(-1), 0, 0);
}

void CBankFinansView::OnContrChange()
{
    CString code;
    GetDlgItemText(IDC_FINANS_CONTR, code);
    // An empty code clears the name without looking it up in spr_contr.
    SetDlgItemText(IDC_FINANS_CONTR_NAME, code.IsEmpty() ? CString() : GetFromSPR("spr_contr", code, nullptr));
}

void CBankFinansView::OnHeaderChange()
{
    PostMessage(kBankTrailingRowMsg);
}

LRESULT CBankFinansView::OnTrailingRow(WPARAM, LPARAM)
{
    KeepOneEmptyRow(m_grid, FINANS_EKR);
    return 0;
}

LRESULT CBankFinansView::OnEkrAnswer(WPARAM, LPARAM lParam)
{
    // The row stored when the chooser opened is used only if it still exists. A -1, or an index at
    // or past the current row count, drops the answer.
    const long first = RememberedRow(kEkrAnswer);
    if (first < 0 || first >= m_grid.GetNRows())
        return 0;
    // lParam carries the chosen codes as text, and they are written from the first row onwards.
    // For each row filled, the callback sets the content from the row's code and sends, rather
    // than posts, the trailing-row message, so KeepOneEmptyRow runs before the callback returns.
    FillRowsWithCodes(m_grid, FINANS_EKR, first, CString(reinterpret_cast<const char*>(lParam)), [this](long row) {
        ContentOf(row, Cell(FINANS_EKR, row));
        SendMessage(kBankTrailingRowMsg);
    });
    m_grid.SetCurCell(FINANS_SUM, first);
    m_grid.SetFocus();
    return 0;
}

void CBankFinansView::ContentOf(long row, const CString& ekr)
{
    // The members are refreshed from the controls before the accounts are chosen.
    UpdateData(TRUE);
    const int source = Source();
    CChartFacts chart;
    // The content is what GetDefSO gives for the two FinancingAccount results of the source and
    // the economic code, with 1 and 2 as the last argument.
    m_grid.SetCellValue(FINANS_CONTENT, row,
                        GetDefSO(FinancingAccount(chart, source, ekr, 1), FinancingAccount(chart, source, ekr, 2)));
}

void CBankFinansView::OnLinesChooser(short col, short row)
{
    UpdateData(TRUE);
    if (col == FINANS_EKR) {
        RememberChooserRow(kEkrAnswer, row);
        CHelpers::GetInSpr("spr_ekr", this, -1, nullptr, kEkrAnswer, 0, 1);
    } else if (col == FINANS_KBK) {
        RememberChooserRow(kKbkAnswer, row);
        CChartFacts chart;
        GL_GetDefKBKList(this, -1, FinancingAccount(chart, Source(), Cell(FINANS_EKR, row).Trim(), 1),
                         SelectedBranch(IDC_FIL), kKbkAnswer, nullptr, 0);
    }
}

// A typed economic code gives the row its content.
void CBankFinansView::OnLinesEdited(short col, short row, short key, CString* text)
{
    // Only a non-empty typed economic code sets the content, but the trailing row is re-checked
    // after every edit.
    if (col == FINANS_EKR && text && !text->IsEmpty())
        ContentOf(row, text->Trim());
    PostMessage(kBankTrailingRowMsg);
}

void CBankFinansView::FocusRow(long row, int col)
{
    m_grid.SetFocus();
    m_grid.SetCurCell(col, row);
}

BOOL CBankFinansView::CheckRow(long row, const CString& headerKbk)
{
    // The checks run in a fixed order: the economic code is present, the sum is not zero, the
    // economic code is in spr_ekr, a code is present, and that code is in spr_kbk. The first
    // failure shows its message, moves the focus and stops.
    CString ekr = Cell(FINANS_EKR, row);
    ekr.Trim();
    if (ekr.IsEmpty()) {
        AfxMessageBox("Укажите ЭКР");
        FocusRow(row, FINANS_EKR);
        return FALSE;
    }
    // Any sum that atof reads as 0 is refused, whether it is empty, "0" or not a number.
    if (atof(DecimalPoint(Cell(FINANS_SUM, row))) == 0) {
        AfxMessageBox("Укажите сумму");
        FocusRow(row, FINANS_SUM);
        return FALSE;
    }
    if (!SprOk("spr_ekr", ekr)) {
        AfxMessageBox("Нет такого ЭКР в справочнике");
        FocusRow(row, FINANS_EKR);
        return FALSE;
    }
    // The row's own KBK wins. An empty cell falls back to the header's code, so when both are
    // empty the focus goes to the header field and not to the cell.
    const CString code = Cell(FINANS_KBK, row).IsEmpty() ? headerKbk : Cell(FINANS_KBK, row);
    if (code.IsEmpty()) {
        AfxMessageBox("Укажите КБК");
        FocusField(IDC_BANK_KBK_DEBIT, FALSE);
        return FALSE;
    }
    if (!SprOk("spr_kbk", code)) {
        AfxMessageBox("Нет такого КБК в справочнике");
        FocusRow(row, FINANS_KBK);
        return FALSE;
    }
    return TRUE;
}

BOOL CBankFinansView::ValidateDocument()
{
    const int branch = SelectedBranch(IDC_FIL);
    const int source = Source();
    CString date;
    // The header checks short-circuit, so only the first missing field is reported.
    if (!CheckDateControl(IDC_DATE, m_date, "Укажите Дату", date)
        || !RequireText(IDC_NUMBER, m_strNumber, "Укажите № документа")
        || !RequireText(IDC_BANK_BASE_DOC, m_strIcn, "Укажите наименование документа")
        || !RequireText(IDC_FINANS_CONTR, m_strContr, "Укажите код контрагента"))
        return FALSE;
    if (!SprOk("spr_contr", m_strContr)) {
        AfxMessageBox("Нет такого контрагента");
        FocusField(IDC_FINANS_CONTR, TRUE);
        return FALSE;
    }
    // The code the check accepts for rows without their own is the one
    // their postings and the document carry.
    CChartFacts chart;
    // With the header KBK left empty, the default for the financing account and branch is used.
    // That value is then checked against, posted and stored as r.kbk.
    const CString headerKbk =
        m_strKbk.IsEmpty() ? GL_GetDefKBK(FinancingAccount(chart, source, CString(), 1), branch, "", 1) : m_strKbk;
    // The rows name the same accounts: the scripts read the chart once.
    appcore::CScriptReadCache reads;
    std::vector<CPostingLine> postings;
    double total = 0;
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        const CBankRow cells = {Cell(FINANS_EKR, row), Cell(FINANS_SUM, row), Cell(FINANS_KBK, row),
                                Cell(FINANS_CONTENT, row)};
        // A row with neither an economic code nor a sum is skipped, whatever its KBK or content
        // cells hold, which covers the trailing empty row.
        if (cells[FINANS_EKR].IsEmpty() && cells[FINANS_SUM].IsEmpty())
            continue;
        if (!CheckRow(row, headerKbk))
            return FALSE;
        const CString code = cells[FINANS_KBK].IsEmpty() ? headerKbk : cells[FINANS_KBK];
        const CPostingLine line = FinancingPosting(chart, source, m_strContr, cells, code);
        // Each row's posting is tested with the document's date and branch right after the row's
        // own checks, before the next row is read. A refusal stops the validation.
        if (!TestLinePostings(&m_grid, row, {line}, date, branch, FINANS_EKR))
            return FALSE;
        postings.push_back(line);
        // The total adds the postings' amounts as atof reads them. For example, 100.50 and 20 give
        // 120.5, which is stored through ftoa0.
        total += atof(line.amount);
    }
    // When every row was skipped, nothing is posted and the save is refused.
    if (postings.empty()) {
        AfxMessageBox("Укажите что поступило на счет");
        m_grid.SetFocus();
        return FALSE;
    }
    // m_record is changed only after every row has passed, so a refusal leaves the previously
    // validated record as it was.
    CBankFinansRecord& r = m_record;
    r.date = date;
    r.number = m_strNumber;
    r.prim = m_strPrim;
    r.icn = m_strIcn;
    r.grid = GetGridInOneString(m_grid, 0);
    r.source = source;
    r.total = ftoa0(total);
    r.kbk = headerKbk;
    r.branch = branch;
    r.contr = m_strContr;
    r.postings = std::move(postings);
    return TRUE;
}

void CBankFinansView::RememberDefaults()
{
    CWinApp* app = AfxGetApp();
    app->WriteProfileInt(kConstants, kSourceKey, m_record.source);
    app->WriteProfileInt(kConstants, kSelectFil, m_record.branch);
    // The contractor code is remembered as an integer through atoi. SetSql reads it back through
    // utos for a new document.
    app->WriteProfileInt(kConstants, kContrKey, atoi(m_record.contr));
}

void CBankFinansView::AfterSave()
{
    OfferNewDocument(IDC_DATE);
}

void CBankFinansView::OnSaveDeclined()
{
    FocusField(IDC_DATE, FALSE);
}

void CBankFinansView::OnSize(UINT nType, int cx, int cy)
{
    CPostingDocView::OnSize(nType, cx, cy);
    LayOutBankForm(this, m_grid, 255);
}

} // namespace nledmark
