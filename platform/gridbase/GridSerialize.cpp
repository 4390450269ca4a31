/*
 * Converts a grid's cells to and from one text, with rows separated by GetDelimiter() and the
 * cells of a row by GetDelimiter0(), and tells whether any or all rows are checked. Each function
 * reaches the cells through grid->View(). A null grid or view gives an empty text, leaves the grid
 * as it is, or returns the default answer.
 */
#include "GridSerialize.h"

#include "CellInput.h"
#include "CellworkModel.h"
#include "CellworkView.h"
#include "GridText.h"
#include "GridTextOfRows.h"

#include <vector>

using gridbase::CellworkModel;
using gridbase::CellworkView;

// With flag 1 only the checked rows are joined, in row order; any other flag joins every row.
CString GetGridInOneString(CCellwork* grid, int flag)
{
    CellworkView* view = grid ? grid->View() : nullptr;
    if (!view)
        return CString();
    const CellworkModel* cells = view->cells();
    // flag 1: the checked rows' numbers, in their order.
    std::vector<int> checked;
    if (flag == 1)
        for (int r = 0; r < cells->rows(); ++r)
            if (cells->row(r).checked)
                checked.push_back(r);
    const qsizetype rows = flag == 1 ? qsizetype(checked.size()) : cells->rows();
    // The cells as the grid keeps them: every text it takes, by whatever way,
    // has the separators replaced in it already (CleanCellText), so none is
    // copied or searched again here.
    static const QString none;
    return CString(JoinGridRows(rows, cells->cols(), [&](qsizetype r, qsizetype c) -> const QString& {
        const std::vector<QString>& texts = cells->row(flag == 1 ? checked[std::size_t(r)] : int(r)).cells;
        // A row holding fewer texts than the grid has columns gives empty cells for the rest.
        return std::size_t(c) < texts.size() ? texts[std::size_t(c)] : none;
    }));
}

void SetGridFromOneString(CCellwork* grid, const CString& text, int f1, int)
{
    CellworkView* view = grid ? grid->View() : nullptr;
    if (!view)
        return;
    const QString all = text.ToQString();
    // An empty text gives zero rows, not one empty row.
    const QStringList rows = all.isEmpty() ? QStringList() : all.split(GetDelimiter().ToQString());
    // Filling is bracketed only while the view updates, so a caller's own bracket is not ended
    // here.
    const bool bracket = view->updatesEnabled();
    if (bracket)
        view->setFilling(true);
    view->clearGrid();
    view->setRowCount(static_cast<int>(rows.size()));
    const QString cellDelimiter = GetDelimiter0().ToQString();
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(cellDelimiter);
        // Cells beyond the grid's column count are dropped.
        for (int c = 0; c < cells.size() && c < view->cells()->cols(); ++c)
            view->setCellText(c, r, cells[c], f1 != 1);
    }
    if (bracket)
        view->setFilling(false);
}

int CellworkChecked(CCellwork* grid)
{
    CellworkView* view = grid ? grid->View() : nullptr;
    for (int r = 0; view && r < view->cells()->rows(); ++r) {
        if (view->cells()->row(r).checked)
            return 1;
    }
    return 0;
}

// A null view or a grid with no rows counts as all checked (1).
int CellworkCheckedAll(CCellwork* grid)
{
    CellworkView* view = grid ? grid->View() : nullptr;
    for (int r = 0; view && r < view->cells()->rows(); ++r) {
        if (!view->cells()->row(r).checked)
            return 0;
    }
    return 1;
}
