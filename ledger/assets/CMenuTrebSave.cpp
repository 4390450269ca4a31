// The catering menu requirement: the checks of a save, the stored texts and
// one posting per product row from the responsible person's stock.
#include "CMenuTrebView.h"
#include "LineRefusal.h"

#include "AccountBalance.h"
#include "LineCells.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ncalcset.h"
#include "ndbcore.h"

namespace nledmark {

namespace {

// The application profile section shared by the defaults and the branch.
const char* const kConstants = "constants";

CString Trimmed(const CString& text)
{
    return CString(text).Trim();
}

} // namespace

// Each header text control is read through the table of member pointers and trimmed. Unlike the
// materials write-off, the note is trimmed too.
void CMenuTrebView::ReadHeader(CMenuTrebRecord& r)
{
    static const std::pair<UINT, CString CMenuTrebRecord::*> fields[] = {
        {IDC_NUMBER, &CMenuTrebRecord::number},       {IDC_MT_ICN, &CMenuTrebRecord::icn},
        {IDC_MT_NOTE, &CMenuTrebRecord::prim},        {IDC_MT_DEBIT, &CMenuTrebRecord::debit},
        {IDC_MT_CREDIT, &CMenuTrebRecord::credit},    {IDC_SET_TN, &CMenuTrebRecord::tn},
        {IDC_MT_KBK_DEBIT, &CMenuTrebRecord::kbkDebit}, {IDC_MT_KBK_CREDIT, &CMenuTrebRecord::kbkCredit}};
    for (const auto& [id, member] : fields) {
        GetDlgItemText(id, r.*member);
        (r.*member).Trim();
    }
    static const UINT codes[3] = {IDC_MT_SB1, IDC_MT_SB2, IDC_MT_SB3};
    for (int k = 0; k < 3; ++k) {
        GetDlgItemText(codes[k], r.sb[k]);
        r.sb[k].Trim();
    }
    // The date is not read here because CheckDateControl sets it.
    r.branch = SelectedBranch(IDC_FIL);
}

BOOL CMenuTrebView::CheckHeader(const CMenuTrebRecord& r)
{
    if (!RequireText(IDC_NUMBER, r.number, "Укажите № документа", TRUE)
        || !RequireText(IDC_MT_ICN, r.icn, "Укажите основание", TRUE)
        || !RequireText(IDC_SET_TN, r.tn, "Укажите МОЛ", TRUE))
        return FALSE;
    // The person must be a valid id text as well as a known worker.
    if (!IsIdText(r.tn) || !TnOk(r.tn)) {
        AfxMessageBox("Нет такого работника");
        FocusField(IDC_SET_TN, TRUE);
        return FALSE;
    }
    if (!RequireText(IDC_MT_DEBIT, r.debit, "Укажите Дебет счета", TRUE))
        return FALSE;
    if (!GL_Valid_Sch(r.debit, 0, -1)) {
        AfxMessageBox("Нет такого счета по дебету");
        FocusField(IDC_MT_DEBIT, TRUE);
        return FALSE;
    }
    if (!RequireText(IDC_MT_CREDIT, r.credit, "Укажите Кредит счета", TRUE))
        return FALSE;
    if (!GL_Valid_Sch(r.credit, 0, -1)) {
        AfxMessageBox("Нет такого счета по кредиту");
        FocusField(IDC_MT_CREDIT, TRUE);
        return FALSE;
    }
    return TRUE;
}

BOOL CMenuTrebView::CheckCategories()
{
    // Only ticked categories are tested. A ticked count of "0" or an empty count parses to 0 and
    // is refused.
    for (long row = 0; row < m_cats.GetNRows(); ++row)
        if (m_cats.GetBCheck(row) && atof(CellDecimal(m_cats.GetCellValue(1, row))) <= 0) {
            appcore::ShowLineRefusal(m_cats, row, 1, "Укажите кол-во довольствующихся");
            return FALSE;
        }
    return TRUE;
}

// Each row with a product: a known product, a quantity above 0 and a stock
// that could be read; its posting from the stock to the expense account.
BOOL CMenuTrebView::CheckRows(CMenuTrebRecord& r)
{
    // The first total column follows the category columns. With 3 categories the quantity written
    // off is in column 9 and its sum in column 10.
    const long total = TotalColumn();
    // The postings and the total are reset so that a record checked again does not add rows twice.
    r.postings.clear();
    r.total = 0;
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        const CString code = Trimmed(m_grid.GetCellValue(MT_CODE, row));
        const CString quantity = CellDecimal(m_grid.GetCellValue(total, row));
        // A row with both cells empty is skipped. A code with no quantity parses to 0 and is
        // refused below, with the focus on the first category column.
        if (code.IsEmpty() && quantity.IsEmpty())
            continue;
        if (code.IsEmpty()) {
            ShowLineFault(row, MT_CODE, appcore::RowRefusalText(row, "Укажите материал"));
            return FALSE;
        }
        if (!IsIdText(code) || !SprOk("spr_stovan_mat", code)) {
            ShowLineFault(row, MT_CODE, appcore::RowRefusalText(row, "Нет такого материала"));
            return FALSE;
        }
        if (atof(quantity) <= 0) {
            ShowLineFault(row, MT_FIRST_CAT, appcore::RowRefusalText(row, "Укажите количество"));
            return FALSE;
        }
        // Unlike the materials write-off, no recalculation is tried here. An empty stock cell
        // refuses the row at once.
        if (m_grid.GetCellValue(MT_KOL1, row).IsEmpty()) {
            ShowLineFault(row, MT_CODE, appcore::RowRefusalText(row, BalanceUnread(r.credit, code)));
            return FALSE;
        }
        CPostingLine line;
        line.debit = r.debit;
        line.debit1 = r.sb[0];
        line.debit2 = r.sb[1];
        line.debit3 = r.sb[2];
        line.credit = r.credit;
        line.credit1 = code;
        line.credit2 = r.tn;
        // The amount is taken from the written-off sum column, the one next to the quantity.
        line.amount = CellDecimal(m_grid.GetCellValue(total + 1, row));
        line.quantity = quantity;
        line.kbkDebit = r.kbkDebit;
        line.kbkCredit = r.kbkCredit;
        r.postings.push_back(line);
        r.total += atof(line.amount);
    }
    return TRUE;
}

BOOL CMenuTrebView::ValidateDocument()
{
    // UpdateData(TRUE) fills members such as m_date from the controls before the header is read.
    UpdateData(TRUE);
    CMenuTrebRecord r;
    ReadHeader(r);
    if (!CheckDateControl(IDC_MT_DATE, m_date, "Укажите Дату", r.date) || !CheckHeader(r) || !CheckCategories()
        || !CheckRows(r)) {
        // Any failed check posts kFirstAnswerMsg to this view before the save is refused.
        PostMessage(kFirstAnswerMsg);
        return FALSE;
    }
    // m_record changes only when every check passes.
    m_record = r;
    return TRUE;
}

void CMenuTrebView::RememberDefaults()
{
    AfxGetApp()->WriteProfileString(kConstants, "mat_menu_treb_deb", m_record.debit);
    AfxGetApp()->WriteProfileString(kConstants, "mat_menu_treb_kred", m_record.credit);
}

// After "Yes": the stored texts of the categories and the meals, the branch
// of new documents.
BOOL CMenuTrebView::OnSaveConfirmed()
{
    // The shown meal's grid must be stored into m_meals before MealsText serialises them, or its
    // latest edits would be lost.
    StoreGridToMeal(m_meal);
    m_record.katDov = KatDovText(CategoryEntries());
    m_record.grid = MealsText(m_meals);
    AfxGetApp()->WriteProfileInt(kConstants, "select_fil", m_record.branch);
    // The spare empty row is restored after the meal texts are taken.
    EnsureSpareRow();
    return TRUE;
}

void CMenuTrebView::AfterSave()
{
    PostOK(1, 1);
    FocusField(IDC_MT_DATE, TRUE);
}

// Whether the save is declined or completed, the focus returns to the date field.
void CMenuTrebView::OnSaveDeclined()
{
    FocusField(IDC_MT_DATE, TRUE);
}

} // namespace nledmark
