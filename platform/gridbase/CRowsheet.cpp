/*
 * Implements CRowsheet by forwarding each call to the RowsheetView widget found through View();
 * when there is no such widget, each method does nothing or returns a neutral value (0, -1 or
 * null). Column changes go through one helper that checks the index against the records' column
 * count and reapplies the widths after every change. Row arguments are visible rows, so row-based
 * calls add the view's top record to reach a record. Connect builds the connection string from the
 * driver name and settings, then hands the query and the lookup to the view.
 */
#include "CRowsheet.h"

#include "DbSettings.h"
#include "RowsheetModel.h"
#include "RowsheetView.h"

IMPLEMENT_DYNAMIC(CRowsheet, CWnd)

using gridbase::RowsheetColumn;
using gridbase::RowsheetView;

namespace {

// Every column change made here reapplies the widths, whatever field it touched.
template <class F>
void changeColumn(const CRowsheet* grid, long col, F&& change)
{
    RowsheetView* v = grid->View();
    if (!v || col < 0 || col >= v->records()->columnCount())
        return;
    v->records()->changeColumn((int)col, change);
    v->applyWidths();
}

} // namespace

BOOL CRowsheet::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The window class is "Rowsheet", the class a dialog template uses for this grid.
    return CWnd::Create("Rowsheet", nullptr, dwStyle, rect, pParentWnd, nID);
}

RowsheetView* CRowsheet::View() const
{
    // qobject_cast yields null when the window's widget is not a RowsheetView, and every method's
    // guard relies on that.
    return qobject_cast<RowsheetView*>(GetQWidget());
}

void CRowsheet::Connect(LPCTSTR odbcDriver, LPCTSTR server, LPCTSTR database, LPCTSTR sql, LPCTSTR user,
                        LPCTSTR password, std::shared_ptr<const vornal::ado::KeyedLookup> lookup)
{
    RowsheetView* v = View();
    if (!v)
        return;
    const long driverId = DriverIdOfODBCName(odbcDriver);
    const CString connection = BuildConnectionString(driverId, server, database, user, password);
    // An empty connection string means the driver is unknown; it is reported as a
    // provider-not-found COM error that carries the driver name.
    if (connection.IsEmpty())
        throw _com_error(adErrProviderNotFound,
                         QStringLiteral("Драйвер ODBC «%1» не поддерживается").arg(AfxQ(odbcDriver)));
    // The lookup is moved into the view, which keeps it for this query.
    v->connectTo(connection.ToQString(), AfxQ(sql), std::move(lookup));
}

void CRowsheet::SetOrderKey(LPCTSTR columns)
{
    QStringList key;
    // Splits on commas, drops empty and blank pieces and trims the rest: " a , ,b" gives {"a",
    // "b"}.
    for (const QString& column : AfxQ(columns).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!column.trimmed().isEmpty())
            key << column.trimmed();
    if (RowsheetView* v = View())
        v->setOrderKey(key);
}

void CRowsheet::SetCountTable(LPCTSTR table)
{
    if (RowsheetView* v = View())
        v->setCountTable(AfxQ(table));
}

void CRowsheet::CountRecords()
{
    if (RowsheetView* v = View())
        v->adoptCount(true);
}

_RecordsetPtr CRowsheet::GetRecordSet() const
{
    RowsheetView* v = View();
    return v ? v->records()->recordset() : _RecordsetPtr();
}

_variant_t CRowsheet::GetRowBookMark(long row) const
{
    RowsheetView* v = View();
    // A bookmark is a record number counted from 1: with top 40 and row 2, record 42 gives
    // bookmark 43. Rows before the first record or past the last give an empty variant.
    const long record = v ? v->top() + row : -1;
    if (!v || record < 0 || record >= v->records()->rowCount())
        return _variant_t();
    return _variant_t(record + 1);
}

long CRowsheet::GetNRows() const
{
    RowsheetView* v = View();
    return v ? v->wholeRows() : 0;
}

// Ignored: the number of rows shown follows the grid's height.
void CRowsheet::SetNRows(long) {}

long CRowsheet::GetCurRow() const
{
    RowsheetView* v = View();
    return v ? v->curRow() : -1;
}

long CRowsheet::GetCurCol() const
{
    RowsheetView* v = View();
    // Returns -1 when the view has no current cell.
    return v && v->currentIndex().isValid() ? v->currentIndex().column() : -1;
}

void CRowsheet::SetCurRow(long row)
{
    // Keeps the current column, or uses column 0 when there is none.
    const long col = GetCurCol();
    SetCurCell(col >= 0 ? col : 0, row);
}

void CRowsheet::SetCurCell(long col, long row)
{
    if (RowsheetView* v = View())
        v->setCurCell((int)col, (int)row);
}

void CRowsheet::SetFocus0()
{
    if (RowsheetView* v = View())
        v->focusGrid();
}

COLORREF CRowsheet::GetRowFgClr(long row) const
{
    RowsheetView* v = View();
    // The visible row is turned into a record by adding the top record, as in GetRowBookMark.
    return v ? v->records()->recordColor(v->top() + (int)row) : 0;
}

void CRowsheet::SetRowFgClr(long row, COLORREF color)
{
    if (RowsheetView* v = View())
        v->records()->setRecordColor(v->top() + (int)row, color);
}

long CRowsheet::GetNCols() const
{
    RowsheetView* v = View();
    return v ? v->records()->columnCount() : 0;
}

void CRowsheet::SetNCols(long cols)
{
    if (RowsheetView* v = View()) {
        v->records()->setColumnCount((int)cols);
        v->applyWidths();
    }
}

void CRowsheet::SetColField(long col, LPCTSTR field)
{
    const QString name = AfxQ(field);
    changeColumn(this, col, [&](RowsheetColumn& c) { c.field = name; });
}

void CRowsheet::SetColCaption(long col, LPCTSTR caption)
{
    const QString text = AfxQ(caption);
    changeColumn(this, col, [&](RowsheetColumn& c) { c.caption = text; });
}

void CRowsheet::SetColWidth(long col, long width)
{
    // The width is held at 1 or more.
    changeColumn(this, col, [&](RowsheetColumn& c) { c.width = std::max(1L, width); });
}

long CRowsheet::GetColWidth(long col) const
{
    RowsheetView* v = View();
    // Returns 0 for a missing view or a column out of range.
    return v && col >= 0 && col < v->records()->columnCount() ? v->records()->column((int)col).width : 0;
}

void CRowsheet::SetColAlign(long col, long align)
{
    changeColumn(this, col, [&](RowsheetColumn& c) { c.align = (int)align; });
}

void CRowsheet::SetColHidden(long col, long hidden)
{
    changeColumn(this, col, [&](RowsheetColumn& c) { c.hidden = hidden != 0; });
}

void CRowsheet::KeepRatio()
{
    if (RowsheetView* v = View())
        v->setKeepRatio(true);
}

void CRowsheet::KeepTextsWhole()
{
    if (RowsheetView* v = View())
        v->keepTextsWhole();
}

void CRowsheet::SetBShowFullRow(long fullRow)
{
    if (RowsheetView* v = View())
        v->setSelectionBehavior(fullRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void CRowsheet::SetRowHeight(long height)
{
    if (RowsheetView* v = View())
        v->setRowHeight((int)height);
}

// These setters accept any value and change nothing.
void CRowsheet::SetAllowAddNew(long) {}

void CRowsheet::SetUpdatable(long) {}

void CRowsheet::SetConnectionType(long) {}

// Free helpers for a reference or a pointer; the pointer form ignores null.
void KeepRatio(CRowsheet& grid) { grid.KeepRatio(); }

void KeepRatio(CRowsheet* grid)
{
    if (grid)
        grid->KeepRatio();
}
