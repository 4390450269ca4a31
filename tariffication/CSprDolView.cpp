/*
 * Edits one staff position at a time. Typing a code reloads the position's category, grade,
 * allowance and salary group from ssv, and rebuilds the grid with one row per listed pay
 * statement, filled from ssv1. The save reads the fields and every grid row into a PositionRecord,
 * refuses the first bad value, asks, and hands the record to WritePosition. The returned code is
 * written back through SetKeyText, so the same change handler reloads what was stored.
 */
#include "CSprDolView.h"

#include "NipForm.h"
#include "PositionBook.h"
#include "StaffNumbers.h"
#include "appcore.h"
#include "naddviews.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QString>

#include <utility>
#include <vector>

namespace nvenzol {

namespace {

// The position's own fields beside the code, with their columns of ssv.
struct PositionField {
    // column is spliced unquoted into the select text, so it must be a column name of ssv.
    const char* column;
    int control;
};
// OnChangeDol queries and fills the controls by the same index, so each column's text lands in its
// own control.
const PositionField kFields[] = {
    {"kat", IDC_SPR_DOL_KAT},
    {"raz", IDC_SPR_DOL_RAZ},
    {"vr", IDC_SPR_DOL_VR},
    {"gr", IDC_SPR_DOL_GR},
};

// Whitespace-only text counts as blank: "  " is blank, "0" is not.
bool Blank(const CString& text)
{
    return text.ToQString().trimmed().isEmpty();
}

// The listed pay statements (code, name), in the order of their codes.
std::vector<std::pair<CString, CString>> Statements()
{
    std::vector<std::pair<CString, CString>> statements;
    // kUnlistedStatement gets no row, and the rows come in ascending statement code, so only the
    // COL_NV cell ties a row to its statement.
    ForEachRow(FormatText("select id,name from nv where id<>%d order by id", kUnlistedStatement),
               [&statements](_RecordsetPtr& rows) {
                   statements.emplace_back(SafeArayToString(rows->GetCollect("id")),
                                           SafeArayToString(rows->GetCollect("name")));
               });
    return statements;
}

// A number as the grid shows it, or "" when the position has none.
CString Shown(const CString& stored, bool rate)
{
    // A blank stored text stays an empty cell rather than a formatted zero.
    if (Blank(stored))
        return CString();
    const double value = atof(stored);
    // Rates (COL_ST) go through rtz with the "-" argument, contract amounts (COL_S) keep plain
    // two-decimal formatting; atof reads only the leading numeric part and gives 0 when there is
    // none.
    return rate ? rtz(FormatNumber(value, "-", 2)) : FormatNumber(value, "", 2);
}

} // namespace

IMPLEMENT_DYNCREATE(CSprDolView, CMyFormView1)

BEGIN_MESSAGE_MAP(CSprDolView, CMyFormView1)
    ON_EN_CHANGE(IDC_DOL, OnChangeDol)
    ON_BN_CLICKED(IDOK, OnSave)
    ON_BN_CLICKED(IDC_SPR_DOL_WHO, OnWho)
    ON_BN_CLICKED(IDC_SPR_DOL_GR_BTN, OnGRbtn)
END_MESSAGE_MAP()

CSprDolView::CSprDolView() : CMyFormView1(IDD_VENZ_SPR_DOL)
{
    // Both the code and the group field take plain text; their integer checks happen in
    // OnChangeDol and Write.
    m_code.SetType(EDIT_KIND_PLAIN);
    m_group.SetType(EDIT_KIND_PLAIN);
}

CSprDolView::~CSprDolView() = default;

void CSprDolView::DoDataExchange(CDataExchange* pDX)
{
    CMyFormView1::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DOL, m_code);
    DDX_Control(pDX, IDC_SPR_DOL_GR, m_group);
    DDX_Control(pDX, IDC_SPR_DOL_GRID, m_grid);
}

void CSprDolView::OnInitialUpdate()
{
    CMyFormView1::OnInitialUpdate();
    appcore::SetFormTitle(this, "Штатные должности");
    ResizeParentToFit(FALSE);
    // The rates share the grid's width: the bookkeeper sees every column
    // without scrolling sideways.
    m_grid.KeepRatio();
    OnChangeDol();
}

void CSprDolView::OnChangeDol()
{
    // Nothing loads until the grid has a window; OnInitialUpdate calls this handler once it has
    // one.
    if (!m_grid.GetSafeHwnd())
        return;
    CString typed, code;
    GetDlgItemText(IDC_DOL, typed);
    // A code that is not an integer counts as no code: the fields come out empty and the grid
    // lists the statements without rates.
    if (!CheckedNumber(typed, code))
        code.Empty();
    // The rows are removed first because FillRates appends after the current row count.
    m_grid.SetNRows(0);
    CString texts[std::size(kFields)];
    if (!code.IsEmpty())
        for (size_t i = 0; i < std::size(kFields); ++i)
            texts[i] = ExecuteString(FormatText("select %s as str from ssv where id=%s", kFields[i].column, code));
    // A database error while filling the grid is reported, and the field texts read above are
    // still shown.
    try {
        FillRates(code);
    } catch (const _com_error& e) {
        ReportDBError(e, 1, nullptr);
    } catch (...) {
        AfxMessageBox("*** Unhandled Exception from Calcset.dll***");
    }
    for (size_t i = 0; i < std::size(kFields); ++i)
        SetDlgItemText(kFields[i].control, texts[i]);
    CMyFormView1::OnChangeDol();
    // When there is at least one row, the cursor lands on the first rate cell.
    if (m_grid.GetNRows() > 0)
        m_grid.SetCurCell(COL_ST, 0);
    m_grid.Invalidate();
}

void CSprDolView::FillRates(const CString& code)
{
    for (const auto& [nv, name] : Statements()) {
        // Each statement gets a new row at the end, with its code and name even when the position
        // code is empty.
        const long row = m_grid.GetNRows();
        m_grid.SetNRows(row + 1);
        m_grid.SetCellValue(COL_NV, row, nv);
        m_grid.SetCellValue(COL_NAME, row, name);
        if (code.IsEmpty())
            continue;
        // Both queries share this tail, keyed by position code and statement code; Shown turns a
        // blank answer into an empty cell.
        const CString key = FormatText(" from ssv1 where id=%s and nv=%s", code, nv);
        m_grid.SetCellValue(COL_ST, row, Shown(ExecuteString("select st as str" + key), true));
        m_grid.SetCellValue(COL_S, row, Shown(ExecuteString("select s as str" + key), false));
    }
}

void CSprDolView::OnSave()
{
    Write(1);
}

int CSprDolView::Write(int ask)
{
    CWaitCursor wait;
    // Everything is read before any check, so a refusal changes nothing on the form but the focus.
    PositionRecord record;
    GetDlgItemText(IDC_DOL, record.code);
    GetDlgItemText(IDC_DOL_NAME, record.name);
    GetDlgItemText(IDC_SPR_DOL_KAT, record.kat);
    GetDlgItemText(IDC_SPR_DOL_RAZ, record.raz);
    GetDlgItemText(IDC_SPR_DOL_VR, record.vr);
    GetDlgItemText(IDC_SPR_DOL_GR, record.gr);
    // The rows are taken in grid order, blank ones included; WritePosition decides which of them
    // to store.
    for (long row = 0; row < m_grid.GetNRows(); ++row)
        record.rates.push_back({m_grid.GetCellValue(COL_NV, row), m_grid.GetCellValue(COL_ST, row),
                                m_grid.GetCellValue(COL_S, row)});

    // number receives the integer form of a checked text; SprOk tests the group through it.
    CString number;
    // The checks run in this order and the first failure returns 0: name, code, group, grade and
    // allowance, then the grid cells row by row, with the rate before the contract amount.
    if (Blank(record.name)) {
        RefuseField(this, "Укажите наименование", IDC_DOL_NAME, false);
        return 0;
    }
    // A blank code passes; WritePosition then takes the next code.
    if (!Blank(record.code) && !CheckedNumber(record.code, number)) {
        RefuseField(this, "Код должности должен быть целым числом", IDC_DOL, true);
        return 0;
    }
    if (!Blank(record.gr) && (!CheckedNumber(record.gr, number) || !SprOk("spr_venz_gr", number))) {
        RefuseField(this, "Нет такой группы окладов", IDC_SPR_DOL_GR, true);
        return 0;
    }
    const std::pair<const CString*, std::pair<int, const char*>> numbers[] = {
        {&record.raz, {IDC_SPR_DOL_RAZ, "Укажите число: Разряд"}},
        {&record.vr, {IDC_SPR_DOL_VR, "Укажите число: Надбавка за вредность в %"}},
    };
    QString checked;
    for (const auto& [text, field] : numbers)
        if (!Blank(*text) && !NormalizeNumberText(text->ToQString(), checked)) {
            RefuseField(this, field.second, field.first, true);
            return 0;
        }
    for (size_t row = 0; row < record.rates.size(); ++row)
        for (const CString* cell : {&record.rates[row].st, &record.rates[row].s})
            if (!Blank(*cell) && !NormalizeNumberText(cell->ToQString(), checked)) {
                AfxMessageBox(FormatText("Укажите число: ставка и контракт ведомости %s", record.rates[row].nv));
                // The pointer comparison tells the rate cell from the contract cell, so the cursor
                // lands on the very cell that failed.
                m_grid.SetCurCell(cell == &record.rates[row].st ? COL_ST : COL_S, long(row));
                m_grid.SetFocus0();
                return 0;
            }
    // With ask zero, no question is asked and the record is written at once.
    if (ask && AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION) == IDNO)
        return 0;
    if (WritePosition(record) != PositionWritten::Yes)
        return 0;
    // record.code now holds the code actually written (a new one when the field was blank);
    // SetKeyText makes OnChangeDol reload even when the text is unchanged.
    SetKeyText(this, IDC_DOL, record.code);
    // The code field gets the focus with its whole text selected.
    if (CWnd* code = GetDlgItem(IDC_DOL)) {
        code->SetFocus();
        code->SendMessage(EM_SETSEL, 0, LPARAM(-1));
    }
    InputSaved();
    return 1;
}

void CSprDolView::OnWho()
{
    CString typed, code;
    GetDlgItemText(IDC_DOL, typed);
    // Only an integer code opens the list; any other text does nothing.
    if (!CheckedNumber(typed, code))
        return;
    // Every holder, ended or not; the grouping names each selected column.
    const CString sql = FormatText(
        "select distinct tn.tn,%s as fio,ssv.name,tn.du from tn \t\tleft join perso_tn_nip on perso_tn_nip.tn=tn.tn "
        "\t\tleft join ssv on ssv.id=perso_tn_nip.dol \t\twhere perso_tn_nip.dol=%s \t\tgroup by "
        "tn.tn,tn.f,tn.i,tn.o,ssv.name,tn.du \t\torder by tn.tn",
        GL_SqlFio(), code);
    CExtFuncs::OnTNcmd(nullptr, 0, sql, nullptr, UINT(-1), 0, 1);
}

void CSprDolView::OnGRbtn()
{
    // The salary group is picked from its reference book into the group field.
    CHelpers::GetInSpr("ГруппыОкладов", this, IDC_SPR_DOL_GR, nullptr, UINT(-1), 0, 0, nullptr, nullptr, 0);
}

} // namespace nvenzol
