/*
 * Reads the grid's first cols columns whole through the model's forEachText and converts each text
 * to a CString, row after row.
 */
#include "CellworkTexts.h"

#include "CellworkModel.h"
#include "CellworkView.h"

std::vector<CString> CellworkTexts(const CCellwork& grid, long cols)
{
    std::vector<CString> texts;
    gridbase::CellworkView* view = grid.View();
    if (!view || cols <= 0)
        return texts;
    const gridbase::CellworkModel* cells = view->cells();
    // Reserves every text at once; for example, 50 rows and 4 columns reserve 200.
    texts.reserve(static_cast<std::size_t>(cells->rows()) * static_cast<std::size_t>(cols));
    cells->forEachText(static_cast<int>(cols), [&texts](const QString& text) { texts.emplace_back(text); });
    return texts;
}
