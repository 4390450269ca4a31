// The materials write-off: the lines grid, its choosers and the balance,
// average price and remainder of each row.
#include "CMaterialsSpisView.h"

#include "AccountBalance.h"
#include "CHelpers.h"
#include "CodeRows.h"
#include "gridbase.h"
#include "ledmark.h"
#include "LineCells.h"
#include "naddviews.h"
#include "ndbcore.h"
#include "RowSearch.h"

#include <QPointer>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QWidget>
#include <cmath>
#include <map>
#include <vector>

namespace nledmark {

namespace {

constexpr UINT kSpareRowMessage = 0x464;
constexpr UINT kEkrAnswer = 0x465;
constexpr UINT kRecipientAnswer = 0x470;
constexpr UINT kItemsAnswer = 0x47C;
constexpr COLORREF kRed = RGB(255, 0, 0);

double Rounded2(double value)
{
    return atof(FormatNumber(value, "", 2));
}

// The grid's repaints held back while every row's figures are rewritten: each
// cell changed would otherwise add its rectangle to the region the grid
// waits to paint, at a cost growing with the region; the grid is repainted
// once, whole, when the hold ends. Nothing is held when someone else holds
// the grid's updates already.
class HeldRepaints {
public:
    explicit HeldRepaints(CCellwork& grid) : m_view(grid.GetQWidget())
    {
        if (m_view && m_view->updatesEnabled())
            m_view->setUpdatesEnabled(false);
        else
            m_view = nullptr;
    }
    ~HeldRepaints()
    {
        if (m_view)
            m_view->setUpdatesEnabled(true);
    }
    HeldRepaints(const HeldRepaints&) = delete;
    HeldRepaints& operator=(const HeldRepaints&) = delete;

private:
    QPointer<QWidget> m_view;
};

// The cells of the figures RecalcRow colours itself after writing them all.
bool IsBalanceOrRemainder(short col)
{
    return col == MS_KOL1 || col == MS_SUM1 || col == MS_KOL2 || col == MS_SUM2;
}

} // namespace

std::vector<CAnswerColumn> CMaterialsSpisView::AnswerColumns() const
{
    return {{kEkrAnswer, MS_EKR, false}};
}

LRESULT CMaterialsSpisView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kItemsAnswer) {
        ItemsChosen(reinterpret_cast<const char*>(lParam));
        return 0;
    }
    if (message == kRecipientAnswer) {
        RecipientChosen(long(lParam));
        return 0;
    }
    if (message == kSpareRowMessage) {
        EnsureSpareRow();
        return 0;
    }
    return CPostingDocView::WindowProc(message, wParam, lParam);
}

void CMaterialsSpisView::EnsureSpareRow()
{
    KeepOneEmptyRow(m_grid, MS_ITEM);
}

// Each chosen item fills the row the picker was opened for, then the lowest
// empty rows; the quantity of the first is typed next.
void CMaterialsSpisView::ItemsChosen(const char* answer)
{
    CWaitCursor wait;
    const long first = m_itemRow;
    if (FillPickedRows(m_grid, first, answer, [this](long) { EnsureSpareRow(); })) {
        m_grid.SetCurCell(MS_KOL, first);
        m_grid.SetFocus0();
    }
}

void CMaterialsSpisView::RecipientChosen(long tn)
{
    const long row = m_whomRow;
    if (row < 0 || row >= m_grid.GetNRows() || tn <= 0)
        return;
    m_grid.SetCellValue(MS_WHOM, row, utos(tn));
    m_grid.SetCurCell(MS_WHOM, row);
    EnsureSpareRow();
}

void CMaterialsSpisView::OnLinesChooser(short col, short row)
{
    if (col == MS_ITEM) {
        m_itemRow = row;
        const CString condition = ItemCondition();
        CHelpers::GetInSpr("spr_stovan_mat", this, -1, condition.IsEmpty() ? CString() : "where " + condition,
                           kItemsAnswer, 0, 1, nullptr, nullptr, 0);
    } else if (col == MS_EKR) {
        RememberChooserRow(kEkrAnswer, row);
        CExtFuncs::ShowSpr("spr_ekr", this, 0, 0, nullptr, nullptr, kEkrAnswer, 0);
    } else if (col == MS_WHOM) {
        m_whomRow = row;
        CExtFuncs::OnTNcmd(this, -1, nullptr, nullptr, kRecipientAnswer, 0, 1);
    }
}

void CMaterialsSpisView::OnLinesCellChanged(short col, short row, CString* text)
{
    if (col >= MS_KOL1 && text && !(m_writingFigures && IsBalanceOrRemainder(col))) {
        CString value = *text;
        value.Replace(",", ".");
        m_grid.SetCellFgClr(col, row, atof(value) < 0 ? kRed : 0);
    }
    if (m_bLoading || m_bWriting)
        return;
    if (col == MS_ITEM) {
        FillItem(row);
        EnsureSpareRow();
    }
    if (col != MS_ITEM && col != MS_KOL)
        return;
    // The row and the later rows of its item, whose balance counts it.
    const CString item = m_grid.GetCellValue(MS_ITEM, row);
    RecalcRow(row);
    if (col == MS_KOL && !item.IsEmpty())
        for (long later = row + 1; later < m_grid.GetNRows(); ++later)
            if (m_grid.GetCellValue(MS_ITEM, later) == item)
                RecalcRow(later);
}

void CMaterialsSpisView::OnLinesEditEnded(short, short, short, CString*)
{
    PostMessage(kSpareRowMessage);
}

void CMaterialsSpisView::FillItem(long row)
{
    const QScopedValueRollback<BOOL> writing(m_bWriting, TRUE);
    const CString id = CellId(m_grid.GetCellValue(MS_ITEM, row));
    if (id.IsEmpty()) {
        for (int col : {MS_NAME, MS_UNIT, MS_NORM, MS_EKR})
            m_grid.SetCellValue(col, row, "");
        return;
    }
    m_grid.SetCellValue(MS_NAME, row, ExecuteString(FormatText("select name as str from spr_stovan_mat where id=%s", id)));
    m_grid.SetCellValue(MS_UNIT, row,
                        ExecuteString(FormatText("select spr_ei.name as str from spr_stovan_mat left join spr_ei on "
                                                 "spr_ei.id=spr_stovan_mat.ei where spr_stovan_mat.id=%s",
                                                 id)));
    m_grid.SetCellValue(MS_NORM, row,
                        rtz(ExecuteString(FormatText("select norm as str from spr_stovan_mat where id=%s", id))));
    m_grid.SetCellValue(MS_EKR, row, ExecuteString(FormatText("select ekr as str from spr_stovan_mat where id=%s", id)));
}

void CMaterialsSpisView::RecalcAll()
{
    if (m_bLoading || m_noRecalc || !m_grid.GetSafeHwnd())
        return;
    CWaitCursor wait;
    const LineHeader header = ReadLineHeader();
    if (!header.dateValid)
        return;
    // Every row's figures change at once: the grid is repainted once, whole,
    // after them, not cell by cell as each is written.
    const HeldRepaints held(m_grid);
    // One read of what the stored write-off took, not one per row.
    const std::optional<OwnTakes> takes = ReadOwnTakes(CString());
    // The balances of the rows that read one (an item, a credit account and
    // a day), read in one evaluation: their statements, the same as the rows'
    // one by one and in the rows' order, differ only by the item.
    std::vector<long> rows;
    std::vector<CString> ids, items;
    BalanceDay day;
    if (takes && !header.credit.IsEmpty() && BalanceDayOf(DMGtoStr(header.date), header.credit, day))
        for (long row = 0; row < m_grid.GetNRows(); ++row) {
            const CString item = m_grid.GetCellValue(MS_ITEM, row);
            const CString id = CellId(item);
            if (!item.IsEmpty() && !id.IsEmpty()) {
                rows.push_back(row);
                ids.push_back(id);
                items.push_back(item);
            }
        }
    std::vector<LedgerBalance> balances;
    std::vector<bool> read;
    if (!ids.empty())
        ReadDayBalances(day, ids, header.tn, nullptr, SelectedBranch(IDC_FIL), header.kbk, nullptr, balances, read);
    // A row's balance counts the earlier rows of its item: their quantities
    // and sums gathered as the rows go, each row's read only when a later row
    // of its item follows, instead of every row looking through all the rows
    // above it. A row's sum is written before a later row reads it, as when
    // each row looked for itself.
    std::map<CString, int> left;
    for (const CString& item : items)
        ++left[item];
    std::map<CString, EarlierRows> earlier;
    static const EarlierRows kNone;
    size_t next = 0;
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        if (next < rows.size() && rows[next] == row) {
            const CString& item = items[next];
            const LineBalance given{read[next], balances[next]};
            const auto found = earlier.find(item);
            ++next;
            RecalcRow(row, header, &takes, &given, found == earlier.end() ? &kNone : &found->second);
            if (--left[item] > 0)
                earlier[item].emplace_back(CellNumber(m_grid, MS_KOL, row), CellNumber(m_grid, MS_SUM, row));
        } else {
            RecalcRow(row, header, &takes);
        }
    }
}

std::optional<CMaterialsSpisView::OwnTakes> CMaterialsSpisView::ReadOwnTakes(const CString& item) const
{
    OwnTakes takes;
    const long realId = GetRealId();
    if (realId == -1)
        return takes;
    const CString sql = FormatText("select id,coalesce(sum(s),0) as s,coalesce(sum(kol),0) as kol from ledmark_mat_spis1 "
                                   "where real_id=%d%s group by id",
                                   realId, item.IsEmpty() ? CString() : " and id=" + item);
    const long rows = ForEachRow(sql, [&](_RecordsetPtr& rs) {
        takes[atol(SafeArayToString(rs->GetCollect(0L)))] = {atof(SafeArayToString(rs->GetCollect(1L))),
                                                             atof(SafeArayToString(rs->GetCollect(2L)))};
    });
    if (rows < 0)
        return std::nullopt;
    return takes;
}

CMaterialsSpisView::LineHeader CMaterialsSpisView::ReadLineHeader() const
{
    LineHeader header;
    header.dateValid = m_dateCtrl.GetSafeHwnd() && m_dateCtrl.GetTime(header.date) == GDT_VALID;
    GetDlgItemText(IDC_MS_CREDIT, header.credit);
    GetDlgItemText(IDC_SET_TN, header.tn);
    GetDlgItemText(IDC_MS_KBK_CREDIT, header.kbk);
    header.credit.Trim();
    header.tn.Trim();
    header.kbk.Trim();
    return header;
}

// Available: the person's balance of the item as of the end of the document's
// day, this document's own write-off added back, the earlier rows of the item
// taken off. The average price at two decimals; the last units take the
// whole remaining sum.
void CMaterialsSpisView::RecalcRow(long row)
{
    if (m_bLoading || m_noRecalc || row < 0 || row >= m_grid.GetNRows())
        return;
    RecalcRow(row, ReadLineHeader(), nullptr);
}

void CMaterialsSpisView::RecalcRow(long row, const LineHeader& header, const std::optional<OwnTakes>* takes,
                                   const LineBalance* given, const EarlierRows* earlier)
{
    if (m_bLoading || m_noRecalc || row < 0 || row >= m_grid.GetNRows() || !header.dateValid)
        return;
    const QScopedValueRollback<BOOL> writing(m_bWriting, TRUE);
    const CString item = m_grid.GetCellValue(MS_ITEM, row);
    if (item.IsEmpty()) {
        for (int col : {MS_NAME, MS_UNIT, MS_KOL1, MS_SUM1, MS_PRICE, MS_SUM, MS_KOL2, MS_SUM2})
            m_grid.SetCellValue(col, row, "");
        return;
    }
    double available = 0, availableSum = 0;
    if (!header.credit.IsEmpty()) {
        const CString id = CellId(item);
        LedgerBalance balance;
        if (given)
            balance = given->balance;
        std::optional<OwnTakes> ownRead;
        const std::optional<OwnTakes>& own =
            takes ? *takes : (ownRead = id.IsEmpty() ? std::nullopt : ReadOwnTakes(id));
        if (id.IsEmpty() || !own
            || !(given ? given->read
                       : ReadAccountBalance(DMGtoStr(header.date), header.credit, id, header.tn, nullptr,
                                            SelectedBranch(IDC_FIL), header.kbk, nullptr, balance))) {
            // A balance that could not be read is shown as none, never as zero.
            for (int col : {MS_KOL1, MS_SUM1, MS_PRICE, MS_SUM, MS_KOL2, MS_SUM2})
                m_grid.SetCellValue(col, row, "");
            return;
        }
        available = balance.Quantity();
        availableSum = balance.Sum();
        if (const auto taken = own->find(atol(id)); taken != own->end()) {
            availableSum += taken->second.first;
            available += taken->second.second;
        }
        if (earlier) {
            for (const auto& [quantity, sum] : *earlier) {
                available -= quantity;
                availableSum -= sum;
            }
        } else {
            for (long above = 0; above < row; ++above)
                if (m_grid.GetCellValue(MS_ITEM, above) == item) {
                    available -= CellNumber(m_grid, MS_KOL, above);
                    availableSum -= CellNumber(m_grid, MS_SUM, above);
                }
        }
    }
    const CString quantityText = CString(m_grid.GetCellValue(MS_KOL, row)).Trim();
    const double quantity = CellNumber(m_grid, MS_KOL, row);
    const double price = available != 0 ? Rounded2(availableSum / available) : 0;
    double sum = quantityText.IsEmpty() ? 0 : Rounded2(quantity * price);
    const double remaining = available - quantity;
    if (std::fabs(remaining) < 1e-9)
        sum = availableSum;
    const double remainingSum = availableSum - sum;
    {
        // Coloured below, each cell once (a colour set again is the grid's repaint again).
        const QScopedValueRollback<bool> figures(m_writingFigures, true);
        m_grid.SetCellValue(MS_KOL1, row, rtz(FormatNumber(available, "-", 10)));
        m_grid.SetCellValue(MS_SUM1, row, FormatNumber(availableSum, "", 2));
        m_grid.SetCellValue(MS_PRICE, row, FormatNumber(price, "", 2));
        m_grid.SetCellValue(MS_SUM, row, FormatNumber(sum, "", 2));
        m_grid.SetCellValue(MS_KOL2, row, rtz(FormatNumber(remaining, "-", 10)));
        m_grid.SetCellValue(MS_SUM2, row, FormatNumber(remainingSum, "", 2));
    }
    for (int col : {MS_KOL1, MS_SUM1, MS_KOL2, MS_SUM2})
        m_grid.SetCellFgClr(col, row, CellNumber(m_grid, col, row) < 0 ? kRed : 0);
}

} // namespace nledmark
