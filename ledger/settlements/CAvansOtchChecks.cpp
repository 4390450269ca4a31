// The advance report: the checks of a save, in their order, and the
// postings they settle.
#include "CAvansOtchView.h"
#include "LineRefusal.h"

#include "GridTextOfRows.h"
#include "ScriptReadCache.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ncalcset.h"
#include "ndbcore.h"

#include <array>
#include <optional>

namespace nledmark {

namespace {

const char* const kConstants = "constants";
const char* const kSelectFil = "select_fil";
const char* const kAccountKey = "ledmark_avans_otch_sch";
const char* const kPairKey = "ledmark_avans_otch_501";

CString WithPoint(CString text)
{
    text.Replace(",", ".");
    return text;
}

// Where the focus goes for a result of the posting test: a cell of the line,
// or a field of the first page (the date, the account, the person).
struct CPostingFault {
    int result;
    int column;   // the cell, or -1
    UINT field;   // the field, or 0
};

const CPostingFault kPostingFaults[] = {
    {1, -1, IDC_AV_DATE},       {2, AV_DEBIT, 0},    {3, AV_DEBIT1, 0},   {4, AV_DEBIT2, 0},
    {5, AV_DEBIT3, 0},          {6, -1, IDC_AV_ACCOUNT}, {7, -1, IDC_SET_TN}, {8, AV_CREDIT, 0},
    {9, AV_CREDIT, 0},          {10, AV_QUANTITY, 0}, {11, AV_CLAIMED, 0},
};

// The debit of a line and the credit of its posting with their analytic
// values, as the account test takes them.
CAccountAsk DebitAsk(const CString* cells)
{
    return {cells[AV_DEBIT], cells[AV_DEBIT1], cells[AV_DEBIT2], cells[AV_DEBIT3]};
}

CAccountAsk CreditAsk(const CPostingLine& main)
{
    return {main.credit, main.credit1, main.credit2, main.credit3};
}

} // namespace

BOOL CAvansOtchView::ValidateDocument()
{
    CAvansOtchRecord r;
    // The header's checks put the focus on the first page's fields: that
    // page is shown while they run, and the page the user was on after.
    const int page = m_nPage;
    if (page != 0)
        ShowPage(0);
    if (!CheckHeader(r) || !CheckReceived(r))
        return FALSE;
    if (page != 0)
        ShowPage(page);
    if (!CheckLines(r))
        return FALSE;
    m_record = std::move(r);
    return TRUE;
}

BOOL CAvansOtchView::CheckHeader(CAvansOtchRecord& r)
{
    r.branch = SelectedBranch(IDC_FIL);
    r.through501 = m_b501;
    GetDlgItemText(IDC_NUMBER, r.number);
    GetDlgItemText(IDC_AV_ACCOUNT, r.account);
    GetDlgItemText(IDC_SET_TN, r.tn);
    GetDlgItemText(IDC_AV_PRD, r.department);
    GetDlgItemText(IDC_AV_ICN, r.icn);
    GetDlgItemText(IDC_SET_NOTE, r.prim);
    GetDlgItemText(IDC_AV_PREVIOUS, r.previousAdvance);
    GetDlgItemText(IDC_AV_SUM, r.sum);
    GetDlgItemText(IDC_AV_KBK_DEBIT, r.kbkDebit);
    GetDlgItemText(IDC_AV_KBK_CREDIT, r.kbkCredit);
    r.tn.Trim();
    r.department.Trim();
    r.previousAdvance = WithPoint(r.previousAdvance);
    r.sum = WithPoint(r.sum);
    if (!RequireText(IDC_NUMBER, r.number, "Укажите № документа")
        || !CheckDateControl(IDC_AV_DATE, m_date, "Укажите Дату", r.date)
        || !RequireText(IDC_AV_ACCOUNT, r.account, "Укажите корреспондирующий счет"))
        return FALSE;
    if (!GL_Valid_Sch(r.account, 0, -1)) {
        AfxMessageBox("Нет такого счета");
        FocusField(IDC_AV_ACCOUNT, TRUE);
        return FALSE;
    }
    if (!RequireText(IDC_SET_TN, r.tn, "Укажите подотчетное лицо"))
        return FALSE;
    if (!TnOk(r.tn)) {
        AfxMessageBox("Нет такого работника");
        FocusField(IDC_SET_TN, TRUE);
        return FALSE;
    }
    if (r.department.IsEmpty()) {
        r.department = GetTN(r.tn, "prd");
        SetDlgItemText(IDC_AV_PRD, r.department);
    }
    if (r.department.IsEmpty()) {
        AfxMessageBox("Не указано основное подразделение у подотчетного лица");
        FocusField(IDC_AV_PRD, TRUE);
        return FALSE;
    }
    if (!RequireText(IDC_AV_ICN, r.icn, "Укажите Назначение аванса"))
        return FALSE;
    if (atof(r.sum) == 0) {
        AfxMessageBox("Укажите сумму");
        FocusField(IDC_AV_SUM, FALSE);
        return FALSE;
    }
    return TRUE;
}

// The advances received: the amounts read as numbers, a filled date
// normalised; a date that is no date is refused with the focus on it.
BOOL CAvansOtchView::CheckReceived(CAvansOtchRecord& r)
{
    for (long row = 0; row < 3; ++row) {
        CString* cells = &r.received[row * 3];
        cells[0] = m_received.GetCellValue(0, row);
        cells[1] = m_received.GetCellValue(1, row);
        cells[2] = m_received.GetCellValue(2, row);
        if (!cells[2].IsEmpty()) {
            cells[2] = ftoa(atof(WithPoint(cells[2])));
            m_received.SetCellValue(2, row, cells[2]);
        }
        if (cells[1].IsEmpty())
            continue;
        const CString date = DMG(cells[1], 1, 0);
        if (date.IsEmpty()) {
            appcore::ShowLineRefusal(m_received, row, 1, "Неверная дата получения аванса: " + cells[1]);
            return FALSE;
        }
        cells[1] = date;
        m_received.SetCellValue(1, row, date);
    }
    return TRUE;
}

BOOL CAvansOtchView::CheckLines(CAvansOtchRecord& r)
{
    // The checks only read: the chart and the books are read once per query.
    appcore::CScriptReadCache reads;
    const CAvansHeader header{r.account, r.tn, r.department, r.kbkDebit, r.kbkCredit};
    m_record.date = r.date;
    m_record.branch = r.branch;
    CAvansChart chart;
    // What the lines' tests ask of the chart and the books is read for all
    // lines at once, before the first line is checked.
    std::vector<CPostingLine> ahead;
    std::vector<CAccountAsk> accounts;
    ahead.reserve(2 * size_t(m_grid.GetNRows()));
    accounts.reserve(2 * size_t(m_grid.GetNRows()));
    // Each line's postings are formed once, here, with its amounts as the
    // save writes them, and its checks below take them as they are: the
    // verdicts asked ahead are then found for every one of them.
    std::vector<std::optional<CAvansLinePostings>> formed(size_t(m_grid.GetNRows()));
    // The grid's lines are read once, their amounts with the point the save
    // writes; the checks below take them from here.
    std::vector<std::array<CString, AV_COLUMNS>> lines(size_t(m_grid.GetNRows()));
    std::vector<bool> empty(lines.size(), true);
    // The lines whose amounts were typed with a comma: only they are given
    // back to the grid with the point.
    std::vector<bool> pointed(lines.size(), false);
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        std::array<CString, AV_COLUMNS>& cells = lines[size_t(row)];
        for (int col = 0; col < AV_COLUMNS; ++col) {
            cells[col] = m_grid.GetCellValue(col, row);
            empty[size_t(row)] = empty[size_t(row)] && cells[col].IsEmpty();
        }
        if (empty[size_t(row)])
            continue;
        for (int col : {AV_CLAIMED, AV_ACCEPTED})
            if (cells[col].Replace(",", ".") > 0)
                pointed[size_t(row)] = true;
        if (cells[AV_DEBIT].IsEmpty())
            continue;
        CAvansLinePostings& line = formed[size_t(row)].emplace();
        line.main = MainPosting(cells.data(), header, chart);
        ahead.push_back(line.main);
        accounts.push_back(DebitAsk(cells.data()));
        accounts.push_back(CreditAsk(line.main));
        if (m_b501)
            line.pair = PairPosting(cells.data(), header, chart);
        if (line.pair.outcome == PairOutcome::Made)
            ahead.push_back(line.pair.posting);
    }
    ReadPostingFacts(ahead);
    // The rules test all those postings, and the lines' accounts, in one
    // call each; each line's own checks come first in its turn, and an
    // account or a posting refused is tested again there, which tells the
    // user why.
    CAccountVerdicts sound(-1);
    sound.Ask(accounts);
    CPostingVerdicts verdicts(m_record.date, m_record.branch, true);
    verdicts.Ask(std::move(ahead));
    std::vector<CPostingLine> postings;
    postings.reserve(2 * size_t(m_grid.GetNRows()));
    bool filled = false;
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        if (empty[size_t(row)])
            continue;
        std::array<CString, AV_COLUMNS>& cells = lines[size_t(row)];
        if (pointed[size_t(row)])
            for (int col : {AV_CLAIMED, AV_ACCEPTED})
                m_grid.SetCellValue(col, row, cells[col]);
        filled = true;
        if (!CheckLine(row, cells.data(), formed[size_t(row)], {sound, verdicts}, postings))
            return FALSE;
    }
    if (!filled) {
        AfxMessageBox("Укажите проводки");
        ShowPage(1);
        m_grid.SetFocus();
        return FALSE;
    }
    r.postings = std::move(postings);
    // The stored text of the lines, of the cells read above (the amounts
    // with the point they were given back to the grid with).
    r.grid = GridTextOfRows(lines);
    return TRUE;
}

// Both dates of a line must be given and be dates; a text that is no date
// gets the focus without a message.
BOOL CAvansOtchView::CheckLineDates(long row, const CString* cells)
{
    const std::pair<int, const char*> dates[] = {{AV_FROM, "Укажите дату начала"}, {AV_TO, "Укажите дату по"}};
    for (const auto& [col, message] : dates) {
        if (!cells[col].IsEmpty() && !DMG(cells[col], 0, 0).IsEmpty())
            continue;
        ShowPage(1);
        appcore::ShowLineRefusal(m_grid, row, col, cells[col].IsEmpty() ? CString(message) : CString());
        return FALSE;
    }
    return TRUE;
}

BOOL CAvansOtchView::CheckLine(long row, CString* cells, std::optional<CAvansLinePostings>& formed,
                               const CAvansVerdicts& asked, std::vector<CPostingLine>& postings)
{
    const CPostingVerdicts& verdicts = asked.postings;
    if (!CheckLineDates(row, cells))
        return FALSE;
    const std::pair<int, const char*> required[] = {{AV_CLAIMED, "Укажите Сумму по отчету"},
                                                     {AV_ACCEPTED, "Укажите Сумму принятую"}};
    for (const auto& [col, message] : required)
        if (atof(cells[col]) == 0) {
            ShowPage(1);
            ShowLineFault(row, col, appcore::RowRefusalText(row, message));
            return FALSE;
        }
    if (cells[AV_DEBIT].IsEmpty()) {
        ShowPage(1);
        ShowLineFault(row, AV_DEBIT, appcore::RowRefusalText(row, "Укажите счет по дебету"));
        return FALSE;
    }
    const int debit = asked.accounts.Test(DebitAsk(cells));
    if (debit != 0) {
        ShowPage(1);
        m_grid.SetFocus();
        m_grid.SetCurCell(debit >= 1 && debit <= 4 ? AV_DEBIT + debit - 1 : AV_DEBIT, row);
        return FALSE;
    }
    // A line with a debit had its postings formed ahead.
    CPostingLine& main = formed->main;
    if (asked.accounts.Test(CreditAsk(main)) != 0) {
        ShowPage(1);
        m_grid.SetFocus();
        m_grid.SetCurCell(AV_CREDIT, row);
        return FALSE;
    }
    if (!TestPosting(row, main, verdicts))
        return FALSE;
    postings.push_back(std::move(main));
    if (!m_b501)
        return TRUE;
    CAvansPair& pair = formed->pair;
    if (pair.outcome == PairOutcome::Made) {
        if (!TestPosting(row, pair.posting, verdicts))
            return FALSE;
        postings.push_back(std::move(pair.posting));
    } else if (!pair.message.IsEmpty()) {
        AfxMessageBox(pair.message);
    }
    return TRUE;
}

// The posting's test with the document's date, branch and codes.
BOOL CAvansOtchView::TestPosting(long row, const CPostingLine& p, const CPostingVerdicts& verdicts)
{
    const int result = verdicts.Test(p);
    if (result == 0)
        return TRUE;
    ShowPostingFault(row, result);
    return FALSE;
}

// Every refusal stops the save; the script has told the user why. A result
// without a place of its own puts the focus on the line's debit.
void CAvansOtchView::ShowPostingFault(long row, int result)
{
    CPostingFault fault{result, AV_DEBIT, 0};
    for (const CPostingFault& known : kPostingFaults)
        if (known.result == result)
            fault = known;
    if (fault.field) {
        ShowPage(0);
        FocusField(fault.field, fault.field != IDC_AV_DATE);
        return;
    }
    ShowPage(1);
    m_grid.SetFocus();
    m_grid.SetCurCell(fault.column, row);
}

void CAvansOtchView::RememberDefaults()
{
    CWinApp* app = AfxGetApp();
    app->WriteProfileString(kConstants, kAccountKey, m_record.account);
    app->WriteProfileInt(kConstants, kPairKey, m_record.through501);
    app->WriteProfileInt(kConstants, kSelectFil, m_record.branch);
}

} // namespace nledmark
