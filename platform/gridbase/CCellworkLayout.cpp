// CCellwork: columns, cell and row looks, and the grid's layout.
#include "CCellwork.h"

#include "CellworkModel.h"
#include "CellworkRowHeader.h"
#include "CellworkView.h"
#include "gdi/AfxGdi.h"

using gridbase::CellAttr;
using gridbase::CellworkColumn;
using gridbase::CellworkRow;
using gridbase::CellworkView;

namespace {

// Every column setter goes through here: nothing happens without a view or for a column out of
// range. Only the setters that change how columns share the width (width, hidden) pass
// widths=true, so the view reapplies its widths after the change.
template <class F>
void changeColumn(const CCellwork* grid, long col, F&& change, bool widths = false)
{
    CellworkView* v = grid->View();
    if (!v || !v->cells()->validCol((int)col))
        return;
    v->cells()->changeColumn((int)col, change);
    if (widths)
        v->applyWidths();
}

// Getters read through here and return the caller's `none` (0 or an empty string) when there is no
// view or the column is invalid, so a bad index reads as a default rather than failing.
template <class R, class F>
R readColumn(const CCellwork* grid, long col, R none, F&& read)
{
    CellworkView* v = grid->View();
    return v && v->cells()->validCol((int)col) ? read(v->cells()->column((int)col)) : none;
}

// Cell setters go through here; any cell outside the grid, or a grid with no view, is silently
// ignored.
template <class F>
void changeCell(const CCellwork* grid, long col, long row, F&& change)
{
    CellworkView* v = grid->View();
    if (v && v->cells()->validCell((int)col, (int)row))
        v->cells()->changeCell((int)col, (int)row, change);
}

// Row setters go through here, with the same guard against a missing view or an invalid row.
template <class F>
void changeRow(const CCellwork* grid, long row, F&& change)
{
    CellworkView* v = grid->View();
    if (v && v->cells()->validRow((int)row))
        v->cells()->changeRow((int)row, change);
}

} // namespace

void CCellwork::SetColCaption(long col, LPCTSTR caption)
{
    // The text is converted once, outside the change, which captures it by reference.
    const QString text = AfxQ(caption);
    changeColumn(this, col, [&](CellworkColumn& c) { c.caption = text; });
}

CString CCellwork::GetColCaption(long col) const
{
    return readColumn(this, col, CString(), [](const CellworkColumn& c) { return CString(c.caption); });
}

void CCellwork::SetColWidth(long col, long width)
{
    // The width is held at 1 or more, so 0 or -5 become 1; widths=true makes the view reapply its
    // column widths.
    changeColumn(this, col, [&](CellworkColumn& c) { c.width = std::max(1L, width); }, true);
}

long CCellwork::GetColWidth(long col) const
{
    return readColumn(this, col, 0L, [](const CellworkColumn& c) { return (long)c.width; });
}

void CCellwork::SetColAlign(long col, long align)
{
    changeColumn(this, col, [&](CellworkColumn& c) { c.align = (int)align; });
}

void CCellwork::SetColButton(long col, long button)
{
    changeColumn(this, col, [&](CellworkColumn& c) { c.button = button != 0; });
}

void CCellwork::SetColType(long col, long kind)
{
    changeColumn(this, col, [&](CellworkColumn& c) { c.kind = (int)kind; });
}

long CCellwork::GetColType(long col) const
{
    return readColumn(this, col, 0L, [](const CellworkColumn& c) { return (long)c.kind; });
}

void CCellwork::SetColEditable(long col, long editable)
{
    changeColumn(this, col, [&](CellworkColumn& c) { c.editable = editable != 0; });
}

void CCellwork::SetColLocked(long col, long locked)
{
    changeColumn(this, col, [&](CellworkColumn& c) { c.locked = locked != 0; });
}

long CCellwork::GetColLocked(long col) const
{
    return readColumn(this, col, 0L, [](const CellworkColumn& c) { return c.locked ? 1L : 0L; });
}

void CCellwork::SetColHidden(long col, long hidden)
{
    // Hiding or showing a column changes the layout, so the widths are reapplied as in
    // SetColWidth.
    changeColumn(this, col, [&](CellworkColumn& c) { c.hidden = hidden != 0; }, true);
}

long CCellwork::GetColHidden(long col) const
{
    return readColumn(this, col, 0L, [](const CellworkColumn& c) { return c.hidden ? 1L : 0L; });
}

void CCellwork::SetColNoFocus(long col, long noFocus)
{
    changeColumn(this, col, [&](CellworkColumn& c) { c.noFocus = noFocus != 0; });
}

void CCellwork::SetColList(long col, LPCTSTR entries)
{
    const QString text = AfxQ(entries);
    changeColumn(this, col, [&](CellworkColumn& c) {
        // Entries are separated by newlines, so "A\nB" gives two items. An empty text gives no
        // items rather than one empty item, and the delegate then opens a line edit instead of a
        // list.
        c.items = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    });
}

void CCellwork::SetColumnSpan(long col, long row, long span)
{
    CellworkView* v = View();
    if (!v || !v->cells()->validCell((int)col, (int)row))
        return;
    // The span is held between 1 and the columns left from col: with 10 columns, col 8 and span 5
    // give 2; the last column always gets 1.
    const int columns = (int)std::clamp(span, 1L, (long)v->cells()->cols() - col);
    // spanColumns is called only to make a span or to undo an existing one; a span of 1 on a cell
    // with no span changes nothing.
    if (columns > 1 || v->columnSpan((int)row, (int)col) > 1)
        v->spanColumns((int)row, (int)col, columns);
}

void CCellwork::SetCellEditable(long col, long row, long editable)
{
    // The attribute is stored as 1 or 0, so any nonzero argument counts as editable.
    changeCell(this, col, row, [&](CellAttr& a) { a.editable = editable != 0 ? 1 : 0; });
}

void CCellwork::SetCellAlign(long col, long row, long align)
{
    changeCell(this, col, row, [&](CellAttr& a) { a.align = (signed char)align; });
}

void CCellwork::SetCellFontBold(long col, long row, long bold)
{
    changeCell(this, col, row, [&](CellAttr& a) { a.bold = bold != 0; });
}

void CCellwork::SetCellFgClr(long col, long row, COLORREF color)
{
    changeCell(this, col, row, [&](CellAttr& a) { a.fg = color; });
}

COLORREF CCellwork::GetCellFgClr(long col, long row) const
{
    CellworkView* v = View();
    if (!v)
        return 0;
    // A cell with no colour of its own (kNoColor) falls back to its row's colour, which is 0 when
    // the row has none either.
    const COLORREF c = v->cells()->cellAttr((int)col, (int)row).fg;
    return c == gridbase::kNoColor ? GetRowFgClr(row) : c;
}

void CCellwork::SetCellBkClr(long col, long row, COLORREF color)
{
    changeCell(this, col, row, [&](CellAttr& a) { a.bk = color; });
}

void CCellwork::SetRowFgClr(long row, COLORREF color)
{
    changeRow(this, row, [&](CellworkRow& r) { r.fg = color; });
}

COLORREF CCellwork::GetRowFgClr(long row) const
{
    CellworkView* v = View();
    // Returns 0 when there is no view, when the row is invalid, or when the row has no colour set.
    if (!v || !v->cells()->validRow((int)row) || v->cells()->row((int)row).fg == gridbase::kNoColor)
        return 0;
    return v->cells()->row((int)row).fg;
}

void CCellwork::SetRowIcon(long row, HBITMAP bitmap)
{
    // A null bitmap clears the row's icon.
    const QPixmap picture = bitmap ? AfxQPixmap(bitmap) : QPixmap();
    changeRow(this, row, [&](CellworkRow& r) { r.icon = picture; });
}

void CCellwork::SetVHeaderWidth(long width)
{
    if (CellworkView* v = View())
        v->rowHeader()->setWidth((int)width);
}

void CCellwork::SetRowHeight(long height)
{
    if (CellworkView* v = View())
        v->setRowHeight((int)height);
}

void CCellwork::SetShowFullRow(long fullRow)
{
    if (CellworkView* v = View())
        v->setFullRow(fullRow != 0);
}

void CCellwork::SetReportType(long type)
{
    // Only type 4 turns the report look on; any other value turns it off.
    if (CellworkView* v = View())
        v->setReport(type == 4);
}

void CCellwork::SetHScrollBar(long show)
{
    if (CellworkView* v = View())
        v->setHScroll(show != 0);
}

void CCellwork::KeepRatio()
{
    if (CellworkView* v = View())
        v->setKeepRatio(true);
}

// Free helpers for callers that hold a reference or a pointer; the pointer form ignores null.
void KeepRatio(CCellwork& grid) { grid.KeepRatio(); }

void KeepRatio(CCellwork* grid)
{
    if (grid)
        grid->KeepRatio();
}
