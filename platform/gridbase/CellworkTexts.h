// A grid's texts read whole: every row's texts of its first columns at once,
// row after row, each as CCellwork::GetCellValue reads it (a column the grid
// lacks reads empty). A form that reads its lines whole for its save asks the
// grid once, where a read cell by cell finds the grid's view and model again
// for each cell.
#pragma once
#include "CCellwork.h"

#include <vector>

// GetNRows() * cols texts, row after row; none for a grid without its window.
std::vector<CString> CellworkTexts(const CCellwork& grid, long cols);
