/*
 * Prepares the analytic cells that sit beside an account in one grid row. SetCellsInput reads
 * which of the three dimensions the account keeps, then empties and locks the cells of the others.
 * ShowAnalyticCells then fills each kept cell that is still empty, with the economic code or the
 * placeholder. LockUnkeptAnalyticCells stops after the locking.
 */
#include "AnalyticCells.h"

#include "AccountDimensions.h"
#include "CCellwork.h"
#include "OperByHandLines.h"
#include "ledmark.h"

namespace nledmark {

namespace {

void SetCell(CCellwork& grid, int col, long row, const CString& text)
{
    // Comparing first leaves a cell alone when its text already matches, so calling again for an
    // unchanged row writes nothing.
    if (grid.GetCellValue(col, row) != text)
        grid.SetCellValue(col, row, text);
}

// The dimension tables of an account that may be posted (empty for none);
// the cells of the dimensions it does not keep are emptied and take no input.
void SetCellsInput(CCellwork& grid, long row, int firstCol, const CString& account, CString (&tables)[3])
{
    // An empty account, or one GL_Valid_Sch refuses, gets three empty tables, so all three cells
    // are emptied and locked.
    const bool valid = !account.IsEmpty() && GL_Valid_Sch(account, 0, -1);
    for (int k = 1; k <= 3; ++k) {
        const int col = firstCol + k - 1;
        tables[k - 1] = valid ? DimensionTable(account, k) : CString();
        if (tables[k - 1].IsEmpty()) {
            SetCell(grid, col, row, CString());
            grid.SetCellEditable(col, row, 0);
        } else {
            grid.SetCellEditable(col, row, 1);
        }
    }
}

} // namespace

void ShowAnalyticCells(CCellwork& grid, long row, int firstCol, const CString& account, const CString& ekr)
{
    CString tables[3];
    SetCellsInput(grid, row, firstCol, account, tables);
    for (int k = 1; k <= 3; ++k) {
        const int col = firstCol + k - 1;
        if (tables[k - 1].IsEmpty())
            continue;
        // The economic code goes only into an empty cell whose book is spr_ekr, so a value the
        // user typed stays. Any kept cell still empty after that gets kAnalyticPlaceholder on the
        // next step.
        if (tables[k - 1] == "spr_ekr" && !ekr.IsEmpty() && grid.GetCellValue(col, row).IsEmpty())
            SetCell(grid, col, row, ekr);
        if (grid.GetCellValue(col, row).IsEmpty())
            SetCell(grid, col, row, kAnalyticPlaceholder);
    }
}

void LockUnkeptAnalyticCells(CCellwork& grid, long row, int firstCol, const CString& account)
{
    CString tables[3];
    SetCellsInput(grid, row, firstCol, account, tables);
}

} // namespace nledmark
