// CCellwork: size, content, current cell and editing (the layout calls are in
// CCellworkLayout.cpp). Every call goes to the grid's window, so it does
// nothing before the grid exists.
#include "CCellwork.h"

#include "CellworkModel.h"
#include "CellworkRowHeader.h"
#include "CellworkView.h"

IMPLEMENT_DYNAMIC(CCellwork, CWnd)

using gridbase::CellworkModel;
using gridbase::CellworkView;

BOOL CCellwork::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, LPCTSTR layout)
{
    // The layout string goes in as the window text of a window of the "Cellwork" class. A null
    // layout, the default, is passed on as it is.
    return CWnd::Create("Cellwork", layout, dwStyle, rect, pParentWnd, nID);
}

CellworkView* CCellwork::View() const
{
    // Null until the window has a CellworkView as its widget. Every call below checks for that
    // first, and with no view it does nothing or reads 0, empty or -1.
    return qobject_cast<CellworkView*>(GetQWidget());
}

long CCellwork::GetNRows() const
{
    CellworkView* v = View();
    return v ? v->cells()->rows() : 0;
}

void CCellwork::SetNRows(long rows)
{
    if (CellworkView* v = View())
        v->setRowCount((int)rows);
}

long CCellwork::GetNCols() const
{
    CellworkView* v = View();
    return v ? v->cells()->cols() : 0;
}

void CCellwork::SetNCols(long cols)
{
    if (CellworkView* v = View())
        v->setColCount((int)cols);
}

CString CCellwork::GetCellValue(long col, long row) const
{
    CellworkView* v = View();
    // With no view the result is an empty CString. Otherwise the model's text is wrapped as it
    // comes back, always column first.
    return v ? CString(v->cells()->text((int)col, (int)row)) : CString();
}

void CCellwork::SetCellValue(long col, long row, LPCTSTR text)
{
    if (CellworkView* v = View())
        v->setCellText((int)col, (int)row, AfxQ(text));
}

void CCellwork::SetRows(const std::vector<std::vector<CString>>& cells, const std::vector<_variant_t>& data)
{
    // Each CString is converted to a QString, row by row. The rows may differ in length, and each
    // row reserves its own width up front.
    std::vector<std::vector<QString>> texts(cells.size());
    for (std::size_t r = 0; r < cells.size(); ++r) {
        texts[r].reserve(cells[r].size());
        for (const CString& text : cells[r])
            texts[r].push_back(text.ToQString());
    }
    // The converted texts are moved on, so this conversion is their only copy.
    SetRowTexts(std::move(texts), data);
}

void CCellwork::SetRowTexts(std::vector<std::vector<QString>> cells, std::vector<_variant_t> data)
{
    CellworkView* v = View();
    if (!v)
        return;
    // `data` may be shorter than `cells`. Rows past its end keep a default _variant_t, and values
    // past the last row are dropped. For example, with 3 rows and 1 value, only row 0 gets
    // data[0].
    std::vector<gridbase::CellworkRow> rows(cells.size());
    for (std::size_t r = 0; r < cells.size(); ++r) {
        rows[r].cells = std::move(cells[r]);
        if (r < data.size())
            rows[r].data = std::move(data[r]);
    }
    // The whole set reaches the view in one setRows call, not one call per cell.
    v->setRows(std::move(rows));
}

void CCellwork::RowInsert(long row)
{
    if (CellworkView* v = View())
        v->insertRow((int)row);
}

void CCellwork::RowRemove(long row)
{
    if (CellworkView* v = View())
        v->removeRow((int)row);
}

void CCellwork::RowMove(long from, long to)
{
    if (CellworkView* v = View())
        v->moveRow((int)from, (int)to);
}

void CCellwork::ClearGrid()
{
    if (CellworkView* v = View())
        v->clearGrid();
}

_variant_t CCellwork::GetRowData(long row) const
{
    CellworkView* v = View();
    // validRow is checked before row() is indexed, so a row outside the grid reads as an empty
    // variant.
    return v && v->cells()->validRow((int)row) ? v->cells()->row((int)row).data : _variant_t();
}

void CCellwork::SetRowData(long row, const _variant_t& value)
{
    CellworkView* v = View();
    // A row outside the grid is ignored without a sign.
    if (v && v->cells()->validRow((int)row))
        v->cells()->setRowValue((int)row, value);
}

_variant_t CCellwork::GetColData(long col) const
{
    CellworkView* v = View();
    return v && v->cells()->validCol((int)col) ? v->cells()->column((int)col).data : _variant_t();
}

void CCellwork::SetColData(long col, const _variant_t& value)
{
    CellworkView* v = View();
    if (v && v->cells()->validCol((int)col))
        v->cells()->setColumnValue((int)col, value);
}

long CCellwork::GetBCheck(long row) const
{
    CellworkView* v = View();
    // Reads strictly 1 or 0, and 0 for a row outside the grid or with no view.
    return v && v->cells()->validRow((int)row) && v->cells()->row((int)row).checked ? 1 : 0;
}

void CCellwork::SetBCheck(long row, long check)
{
    // Any non-zero `check` ticks the row.
    if (CellworkView* v = View())
        v->setChecked((int)row, check != 0);
}

void CCellwork::SetBCheckAll(long check)
{
    if (CellworkView* v = View()) {
        // Makes one setChecked call per row, so 500 rows make 500 calls.
        for (int r = 0; r < v->cells()->rows(); ++r)
            v->setChecked(r, check != 0);
    }
}

void CCellwork::SetBShowCheck(long show)
{
    if (CellworkView* v = View())
        v->setChecks(show != 0);
}

long CCellwork::GetCurRow() const
{
    CellworkView* v = View();
    // Reads -1 when no cell is current.
    return v && v->currentIndex().isValid() ? v->currentIndex().row() : -1;
}

long CCellwork::GetCurCol() const
{
    CellworkView* v = View();
    return v && v->currentIndex().isValid() ? v->currentIndex().column() : -1;
}

void CCellwork::SetCurRow(long row)
{
    // Keeps the current column. With no current cell it falls back to column 0, so SetCurRow(4)
    // then becomes SetCurCell(0, 4).
    const long col = GetCurCol();
    SetCurCell(col >= 0 ? col : 0, row);
}

void CCellwork::SetCurCol(long col)
{
    const long row = GetCurRow();
    // Likewise keeps the current row, and falls back to row 0.
    SetCurCell(col, row >= 0 ? row : 0);
}

void CCellwork::SetCurCell(long col, long row)
{
    // Bounds are not checked here; the view's setCurCell receives the cell as given.
    if (CellworkView* v = View())
        v->setCurCell((int)col, (int)row);
}

void CCellwork::ForceEditCell(long col, long row)
{
    if (CellworkView* v = View())
        v->forceEdit((int)col, (int)row);
}

void CCellwork::SetFocus0()
{
    if (CellworkView* v = View())
        v->focusGrid();
}

void CCellwork::ShowFirstUnLockedCol0()
{
    if (CellworkView* v = View())
        v->showFirstUnlocked();
}

void CCellwork::SetFillingGrid(long filling)
{
    // Any non-zero value opens the filling bracket, and zero closes it.
    if (CellworkView* v = View())
        v->setFilling(filling != 0);
}
