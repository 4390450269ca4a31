// The materials receipt: the lines grid, its choosers and the balances of a
// row before and after the receipt.
#include "CMatPrixView.h"

#include "AccountBalance.h"
#include "CHelpers.h"
#include "CodeRows.h"
#include "gridbase.h"
#include "ledmark.h"
#include "LineCells.h"
#include "naddviews.h"
#include "ndbcore.h"
#include "RowSearch.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

#include <map>
#include <utility>

namespace nledmark {

namespace {

constexpr UINT kSpareRowMessage = 0x464;
constexpr UINT kEkrAnswer = 0x465;
constexpr UINT kItemsAnswer = 0x47C;
constexpr COLORREF kRed = RGB(255, 0, 0);

void Paint(CCellwork& grid, long col, long row, double value)
{
    grid.SetCellFgClr(col, row, value < 0 ? kRed : 0);
}

// The colour of a balance cell as its number says, when its text's change
// did not paint it so already (OnLinesCellChanged paints from the text,
// which for a tiny negative shown as zero says otherwise).
double TextValue(const CString& text)
{
    CString value = text;
    value.Replace(",", ".");
    return atof(value);
}

void SetBalanceCell(CCellwork& grid, long col, long row, const CString& text, double value)
{
    const CString before = grid.GetCellValue(col, row);
    grid.SetCellValue(col, row, text);
    const CString after = grid.GetCellValue(col, row);
    if (after == before || (TextValue(after) < 0) != (value < 0))
        Paint(grid, col, row, value);
}

} // namespace

std::vector<CAnswerColumn> CMatPrixView::AnswerColumns() const
{
    return {{kEkrAnswer, MP_EKR, false}};
}

LRESULT CMatPrixView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kItemsAnswer) {
        ItemsChosen(reinterpret_cast<const char*>(lParam));
        return 0;
    }
    if (message == kSpareRowMessage) {
        EnsureSpareRow();
        return 0;
    }
    return CPostingDocView::WindowProc(message, wParam, lParam);
}

void CMatPrixView::EnsureSpareRow()
{
    KeepOneEmptyRow(m_grid, MP_ITEM);
}

// Each chosen item fills the row the picker was opened for, then the lowest
// empty rows; the quantity of the first is typed next.
void CMatPrixView::ItemsChosen(const char* answer)
{
    const long first = m_itemRow;
    if (FillPickedRows(m_grid, first, answer, [this](long) { EnsureSpareRow(); })) {
        m_grid.SetCurCell(MP_KOL, first);
        m_grid.SetFocus0();
    }
}

void CMatPrixView::OnLinesChooser(short col, short row)
{
    if (col == MP_ITEM) {
        m_itemRow = row;
        const CString condition = ItemCondition();
        CHelpers::GetInSpr("spr_stovan_mat", this, -1, condition.IsEmpty() ? CString() : "where " + condition,
                           kItemsAnswer, 0, 1, nullptr, nullptr, 0);
    } else if (col == MP_EKR) {
        RememberChooserRow(kEkrAnswer, row);
        CExtFuncs::ShowSpr("spr_ekr", this, 0, 0, nullptr, nullptr, kEkrAnswer, 0);
    }
}

void CMatPrixView::OnLinesCellChanged(short col, short row, CString* text)
{
    if (col >= MP_KOL1 && col <= MP_SUM2 && text) {
        CString value = *text;
        value.Replace(",", ".");
        Paint(m_grid, col, row, atof(value));
    }
    if (m_bLoading || m_bWriting)
        return;
    GetDocument()->SetModifiedFlag(TRUE);
    if (col == MP_ITEM) {
        FillItem(row);
        EnsureSpareRow();
    }
    if (col != MP_ITEM && col != MP_KOL && col != MP_SUM)
        return;
    // A typed cell was recalculated when its editing ended; a cell the
    // program sets (a chosen item, a loaded or pasted line) is recalculated
    // as it changes.
    const EditedCell edited = std::exchange(m_edited, EditedCell());
    if (edited.col == col && edited.row == row && text && edited.text == *text)
        return;
    RecalcFrom(col, row);
}

void CMatPrixView::OnLinesEdited(short col, short row, short, CString* text)
{
    m_edited = EditedCell();
    if (m_bLoading || m_bWriting || (col != MP_ITEM && col != MP_KOL && col != MP_SUM))
        return;
    // The end of editing an item, a quantity or a sum recalculates the row,
    // typed text changed or not (another user's receipt since shows at
    // once); the cell holds the typed text while this runs.
    RecalcFrom(col, row);
    if (text)
        m_edited = {col, row, *text};
}

void CMatPrixView::RecalcFrom(long col, long row)
{
    // The row and the later rows of its item, whose balance before counts it.
    const CString item = m_grid.GetCellValue(MP_ITEM, row);
    RecalcRow(row);
    if (col != MP_ITEM && !item.IsEmpty())
        for (long later = row + 1; later < m_grid.GetNRows(); ++later)
            if (m_grid.GetCellValue(MP_ITEM, later) == item)
                RecalcRow(later);
}

void CMatPrixView::FillItem(long row)
{
    const QScopedValueRollback<BOOL> writing(m_bWriting, TRUE);
    const CString id = CellId(m_grid.GetCellValue(MP_ITEM, row));
    if (id.IsEmpty()) {
        m_grid.SetCellValue(MP_NAME, row, "");
        m_grid.SetCellValue(MP_UNIT, row, "");
        return;
    }
    m_grid.SetCellValue(MP_NAME, row, ExecuteString(FormatText("select name as str from spr_stovan_mat where id=%s", id)));
    m_grid.SetCellValue(MP_UNIT, row,
                        ExecuteString(FormatText("select spr_ei.name as str from spr_stovan_mat left join spr_ei on "
                                                 "spr_ei.id=spr_stovan_mat.ei where spr_stovan_mat.id=%s",
                                                 id)));
    m_grid.SetCellValue(MP_EKR, row, ExecuteString(FormatText("select ekr as str from spr_stovan_mat where id=%s", id)));
}

void CMatPrixView::RecalcAll()
{
    if (m_bLoading || m_noRecalc || !m_grid.GetSafeHwnd())
        return;
    CWaitCursor wait;
    const CBalanceHeader header = BalanceHeader();
    if (!header.dateValid)
        return;
    // The rows that read a balance (an item, a debit account and a day), read
    // in one evaluation: their statements differ only by the item.
    std::vector<long> rows;
    std::vector<CString> ids, items;
    if (!header.debit.IsEmpty() && header.dayValid)
        for (long row = 0; row < m_grid.GetNRows(); ++row) {
            const CString item = m_grid.GetCellValue(MP_ITEM, row);
            const CString id = CellId(item);
            if (!id.IsEmpty()) {
                rows.push_back(row);
                ids.push_back(id);
                items.push_back(item);
            }
        }
    std::vector<LedgerBalance> balances;
    std::vector<bool> read;
    if (!ids.empty())
        ReadDayBalances(header.day, ids, header.tn, nullptr, header.branch, header.kbk, nullptr, balances, read);
    // A row's balance before counts the earlier rows of its item: gathered
    // here as the rows go, each row's quantity and sum read only when a later
    // row of its item follows, instead of every row looking through all the
    // rows above it. Only rows with an item's id reach that sum, and their
    // received cells do not change while the balances are shown.
    std::map<CString, int> left;
    for (const CString& item : items)
        ++left[item];
    std::map<CString, std::vector<std::pair<double, double>>> earlier;
    static const std::vector<std::pair<double, double>> kNone;
    size_t next = 0;
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        if (next < rows.size() && rows[next] == row) {
            const CString& item = items[next];
            const auto found = earlier.find(item);
            const CLineBalance given{read[next], balances[next], found == earlier.end() ? &kNone : &found->second};
            ++next;
            RecalcRow(row, header, &given);
            if (--left[item] > 0)
                earlier[item].emplace_back(CellNumber(m_grid, MP_KOL, row), CellNumber(m_grid, MP_SUM, row));
        } else {
            RecalcRow(row, header);
        }
    }
}

CMatPrixView::CBalanceHeader CMatPrixView::BalanceHeader()
{
    CBalanceHeader header;
    COleDateTime date;
    header.dateValid = m_dateCtrl.GetSafeHwnd() && m_dateCtrl.GetTime(date) == GDT_VALID;
    if (!header.dateValid)
        return header;
    GetDlgItemText(IDC_MP_DEBIT, header.debit);
    GetDlgItemText(IDC_SET_TN, header.tn);
    GetDlgItemText(IDC_MP_KBK_DEBIT, header.kbk);
    header.tn.Trim();
    header.branch = SelectedBranch(IDC_FIL);
    header.dayValid = BalanceDayOf(DMGtoStr(date), header.debit, header.day);
    return header;
}

void CMatPrixView::RecalcRow(long row)
{
    if (m_bLoading || m_noRecalc || row < 0 || row >= m_grid.GetNRows())
        return;
    RecalcRow(row, BalanceHeader());
}

void CMatPrixView::RecalcRow(long row, const CBalanceHeader& header, const CLineBalance* given)
{
    if (m_bLoading || m_noRecalc || row < 0 || row >= m_grid.GetNRows() || !header.dateValid)
        return;
    const QScopedValueRollback<BOOL> writing(m_bWriting, TRUE);
    const CString item = m_grid.GetCellValue(MP_ITEM, row);
    if (item.IsEmpty()) {
        for (int col : {MP_NAME, MP_UNIT, MP_KOL1, MP_SUM1, MP_KOL, MP_SUM, MP_KOL2, MP_SUM2})
            m_grid.SetCellValue(col, row, "");
        return;
    }
    if (header.debit.IsEmpty())
        return;
    const CString id = CellId(item);
    LedgerBalance balance;
    if (given)
        balance = given->balance;
    if (id.IsEmpty() || !header.dayValid
        || !(given ? given->read
                   : ReadDayBalance(header.day, id, header.tn, nullptr, header.branch, header.kbk, nullptr, balance))) {
        // A balance that could not be read is shown as none, never as zero.
        for (int col : {MP_KOL1, MP_SUM1, MP_KOL2, MP_SUM2})
            m_grid.SetCellValue(col, row, "");
        return;
    }
    double quantity = balance.Quantity();
    double sum = balance.Sum();
    const long realId = GetRealId();
    if (realId != -1) {
        const CString table = m_record.HeaderTable();
        sum -= atof(ExecuteString(
            FormatText("select sum(s) as str from %s1 where real_id=%d and id=%s", table, realId, id)));
        quantity -= atof(ExecuteString(
            FormatText("select sum(kol) as str from %s1 where real_id=%d and id=%s", table, realId, id)));
    }
    if (given && given->earlier) {
        for (const auto& [earlierQuantity, earlierSum] : *given->earlier) {
            quantity += earlierQuantity;
            sum += earlierSum;
        }
    } else {
        for (long earlier = 0; earlier < row; ++earlier)
            if (m_grid.GetCellValue(MP_ITEM, earlier) == item) {
                quantity += CellNumber(m_grid, MP_KOL, earlier);
                sum += CellNumber(m_grid, MP_SUM, earlier);
            }
    }
    const double received = CellNumber(m_grid, MP_KOL, row);
    const double receivedSum = CellNumber(m_grid, MP_SUM, row);
    const double price = received == 0 ? 0 : receivedSum / received;
    SetBalanceCell(m_grid, MP_KOL1, row, Number_(quantity), quantity);
    SetBalanceCell(m_grid, MP_SUM1, row, FormatNumber(sum, "", 2), sum);
    m_grid.SetCellValue(MP_PRICE, row, FormatNumber(price, "", 2));
    SetBalanceCell(m_grid, MP_KOL2, row, FormatNumber1(quantity + received, "-", 10), quantity + received);
    SetBalanceCell(m_grid, MP_SUM2, row, FormatNumber(sum + receivedSum, "", 2), sum + receivedSum);
}

} // namespace nledmark
