// The contract breakdown: the line check and the checks of a save.
#include "CBudgRasshView.h"
#include "LineRefusal.h"

#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nledmark {

namespace {

const char* const kConstants = "constants";

// A row counts as empty only when every column's cell is empty. CheckRows skips such rows, so
// blank lines in the grid never block a save.
bool RowIsEmpty(const CCellwork& grid, long row)
{
    for (long col = 0; col < grid.GetNCols(); ++col)
        if (!grid.GetCellValue(col, row).IsEmpty())
            return false;
    return true;
}

} // namespace

// Always returns FALSE, so each check can return it directly. The refusal is shown at the cell
// only when messages is set, which lets callers check silently.
BOOL CBudgRasshView::RowFault(long row, int col, const char* message, BOOL messages)
{
    if (messages)
        appcore::ShowLineRefusal(m_grid, row, col, message);
    return FALSE;
}

// Checks run in column order and stop at the first fault. ЭКР must be given and present in
// spr_ekr. The source must be given but is not looked up. КБК must be given and present in
// spr_kbk.
BOOL CBudgRasshView::CheckRow(long row, BOOL messages)
{
    const CString ekr = Cell(RASSH_EKR, row);
    const CString kbk = Cell(RASSH_KBK, row);
    if (ekr.IsEmpty())
        return RowFault(row, RASSH_EKR, "Укажите ЭКР", messages);
    if (!SprOk("spr_ekr", ekr))
        return RowFault(row, RASSH_EKR, "Нет такого ЭКР", messages);
    if (Cell(RASSH_SOURCE, row).IsEmpty())
        return RowFault(row, RASSH_SOURCE, "Укажите Источник финансирования", messages);
    if (kbk.IsEmpty())
        return RowFault(row, RASSH_KBK, "Укажите КБК", messages);
    if (!SprOk("spr_kbk", kbk))
        return RowFault(row, RASSH_KBK, "Нет такого КБК", messages);
    return TRUE;
}

// Every line that holds anything is checked; the month amounts of all lines
// make the total.
BOOL CBudgRasshView::CheckRows(double& total)
{
    // A save needs at least one non-empty month cell across all checked lines. total is added to,
    // not reset, so the caller must start it at zero.
    bool anyMonth = false;
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        if (RowIsEmpty(m_grid, row))
            continue;
        if (!CheckRow(row, TRUE))
            return FALSE;
        for (int col = RASSH_JANUARY; col <= RASSH_DECEMBER; ++col) {
            const CString amount = Cell(col, row);
            if (amount.IsEmpty())
                continue;
            // Non-numeric text adds 0 through atof, yet it still counts as a filled month.
            total += atof(amount);
            anyMonth = true;
        }
    }
    if (!anyMonth) {
        AfxMessageBox("Укажите помесячно");
        m_grid.SetFocus();
        return FALSE;
    }
    return TRUE;
}

// Header fields are checked first: date, number, contract, then the contract in spr_dogovora.
// Lines are checked after that. Fields are copied into m_record only once every check passes, so a
// failed check leaves the record as it was.
BOOL CBudgRasshView::ValidateDocument()
{
    const int branch = SelectedBranch(IDC_FIL);
    CString supplier;
    GetDlgItemText(IDC_BUDG_SUPPLIER_NAME, supplier);
    // icn joins the contract's directory name with the supplier name shown on the form.
    const CString icn = GetFromSPR("spr_dogovora", m_strContract) + ", " + supplier;
    CString date;
    double total = 0;
    if (!CheckDateText(IDC_BUDG_DATE_TEXT, m_strDate, "Укажите Дату", date)
        || !RequireText(IDC_NUMBER, m_strNumber, "Укажите № документа")
        || !RequireText(IDC_BUDG_CONTRACT, m_strContract, "Укажите Договор"))
        return FALSE;
    if (!SprOk("spr_dogovora", m_strContract)) {
        AfxMessageBox("Нет такого Договора");
        FocusField(IDC_BUDG_CONTRACT, TRUE);
        return FALSE;
    }
    if (!CheckRows(total))
        return FALSE;
    // Records whether the document had no real id before saving. AfterSave uses this to choose
    // between renewing the form and closing it.
    m_bWasNew = GetRealId() == -1;
    m_record.date = date;
    m_record.number = m_strNumber;
    m_record.contract = m_strContract;
    m_record.icn = icn;
    m_record.prim = m_strPrim;
    m_record.grid = GetGridInOneString(m_grid, 0);
    m_record.total = ftoa0(total);
    m_record.branch = branch;
    return TRUE;
}

void CBudgRasshView::RememberDefaults()
{
    // The branch is remembered under constants/select_fil for the next form.
    AfxGetApp()->WriteProfileInt(kConstants, "select_fil", m_record.branch);
}

// A new breakdown renews the form for the next one; a stored one closes it.
void CBudgRasshView::AfterSave()
{
    PostOK(1, 1);
    if (m_bWasNew) {
        // A real id of -1 and an empty loaded date make the next save insert a new breakdown
        // rather than update this one.
        SetRealId(-1);
        SetLoadedDate(CString());
        SetSql();
    } else {
        OnCancel();
    }
}

} // namespace nledmark
