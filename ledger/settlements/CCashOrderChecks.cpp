// The cash orders: the checks of a save in their order, and the postings
// they settle.
#include "CCashOrderView.h"
#include "LineChecks.h"

#include "GridTextOfRows.h"
#include "ScriptReadCache.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ncalcset.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <algorithm>

namespace nledmark {

namespace {

bool IsEmptyLine(const std::array<CString, CO_COLUMNS>& cells)
{
    return std::all_of(cells.begin(), cells.end(), [](const CString& cell) { return cell.IsEmpty(); });
}

} // namespace

BOOL CCashOrderView::ValidateDocument()
{
    CCashOrderRecord r(Kind());
    const std::vector<LineCells> lines = ReadLines();
    if (!CheckHeader(r, lines) || !CheckLines(r, lines) || !CheckCodes(r))
        return FALSE;
    m_record = r;
    return TRUE;
}

std::vector<CCashOrderView::LineCells> CCashOrderView::ReadLines() const
{
    std::vector<LineCells> lines(size_t(std::max(0L, m_grid.GetNRows())));
    for (size_t row = 0; row < lines.size(); ++row)
        for (int col = 0; col < CO_COLUMNS; ++col)
            lines[row][col] = Cell(col, long(row));
    return lines;
}

BOOL CCashOrderView::CheckHeader(CCashOrderRecord& r, const std::vector<LineCells>& lines)
{
    r.branch = SelectedBranch(IDC_FIL);
    GetDlgItemText(IDC_NUMBER, r.number);
    GetDlgItemText(KbkFieldId(), r.kbk);
    for (const auto& [id, field] : ShownFields())
        GetDlgItemText(id, r.*field);
    GetDlgItemText(IDC_SUM, r.sum);
    for (CString* code : {&r.main, &r.kbk, &r.division, &r.corrDivision, &r.purpose, &r.tn})
        code->Trim();
    r.sum.Replace(GetNumberDelimiter(), ".");
    r.sum.Replace(",", ".");
    // The lines as the form holds them, without the empty ones at the end.
    long last = long(lines.size()) - 1;
    while (last >= 0 && IsEmptyLine(lines[size_t(last)]))
        --last;
    r.grid = GridTextOfRows(lines, std::size_t(last + 1));
    if (!RequireText(IDC_NUMBER, r.number, "Укажите № документа")
        || !CheckDateControl(IDC_DATE, m_date, "Укажите Дату", r.date))
        return FALSE;
    if (!(atof(r.sum) > 0)) {
        AfxMessageBox("Укажите сумму");
        FocusField(IDC_SUM, FALSE);
        return FALSE;
    }
    if (!RequireText(IDC_CO_MAIN, r.main, "Укажите основной счет"))
        return FALSE;
    if (!GL_Valid_Sch(r.main, 0, -1)) {
        AfxMessageBox("Нет такого счета");
        FocusField(IDC_CO_MAIN, TRUE);
        return FALSE;
    }
    return TRUE;
}

// Each line that holds anything is tested as it will be posted; the first
// refused one is named and its refused cell becomes the current one (the
// script has said why).
BOOL CCashOrderView::CheckLines(CCashOrderRecord& r, const std::vector<LineCells>& lines)
{
    // The lines name the same accounts: the scripts read the chart once.
    appcore::CScriptReadCache reads;
    // The line's own side: the account and its values, its KBK; the amount.
    const bool lineIsCredit = Kind().mainIsDebit;
    const auto cellOf = [lineIsCredit](int code) {
        const int first = lineIsCredit ? 6 : 2;
        if (code >= first && code <= first + 3)
            return int(CO_ACCOUNT) + (code - first);
        if (code == (lineIsCredit ? 13 : 12))
            return int(CO_KBK);
        return code == 11 ? int(CO_SUM) : -1;
    };
    std::vector<CPostingLine> postings;
    std::vector<long> rows;
    postings.reserve(lines.size());
    rows.reserve(lines.size());
    const CPostingLine header = r.HeaderPosting();
    for (size_t row = 0; row < lines.size(); ++row) {
        if (IsEmptyLine(lines[row]))
            continue;
        CString cells[CO_COLUMNS];
        for (int col = 0; col < CO_COLUMNS; ++col)
            cells[col] = CString(lines[row][col]).Trim();
        postings.push_back(r.Posting(header, cells));
        rows.push_back(long(row));
    }
    // The rules are asked about all lines in one call, what they read of the
    // chart and the books read ahead for all; a line is then tested in its
    // order, and only one refused there asks the rules again, which tell why
    // under its number.
    ReadPostingFacts(postings);
    CPostingVerdicts verdicts(r.date, r.branch, true);
    verdicts.Ask(postings);
    for (std::size_t i = 0; i < postings.size(); ++i) {
        if (!TestLinePostings(&m_grid, rows[i], {postings[i]}, verdicts, CO_ACCOUNT, cellOf))
            return FALSE;
        r.postings.push_back(std::move(postings[i]));
        r.postingRows.push_back(rows[i]);
    }
    return TRUE;
}

// The codes of the reference books reach SQL only as whole numbers of rows
// that exist.
BOOL CCashOrderView::CheckCodes(const CCashOrderRecord& r)
{
    if (!CheckCode(IDC_CO_PRD0, r.division, "spr_prd", "Нет такого подразделения")
        || !CheckCode(IDC_CO_PRD1, r.corrDivision, "spr_prd", "Нет такого подразделения")
        || !CheckCode(IDC_SET_SOURCE, r.purpose, "spr_cn", "Нет такого целевого назначения"))
        return FALSE;
    if (!r.tn.IsEmpty() && (!IsDigitsOnly(r.tn) || !TnOk(r.tn))) {
        AfxMessageBox("Нет такого работника");
        FocusField(IDC_SET_TN, FALSE);
        return FALSE;
    }
    return TRUE;
}

BOOL CCashOrderView::CheckCode(UINT ctrlId, const CString& code, const char* table, const char* message)
{
    if (code.IsEmpty() || (IsDigitsOnly(code) && SprOk(table, code)))
        return TRUE;
    AfxMessageBox(message);
    FocusField(ctrlId, ctrlId != IDC_SET_SOURCE);
    return FALSE;
}

} // namespace nledmark
