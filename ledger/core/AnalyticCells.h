// The analytic cells of a grid row that names an account: the forms with a
// lines grid show, beside each account, one cell per analytic dimension.
#pragma once
#include "afx.h"

class CCellwork;

namespace nledmark {

// For dimension k (1..3) of `account` the cell at firstCol + k - 1 of `row`:
// where the account keeps the dimension the cell takes input and, while
// empty, shows "<...>" (a dimension kept by economic code takes `ekr` first,
// when one is given); where it does not, or where the account may not be
// posted, the cell is emptied and takes none. A cell is written only when its
// text changes.
void ShowAnalyticCells(CCellwork& grid, long row, int firstCol, const CString& account,
                       const CString& ekr = CString());

// The same for a grid whose empty analytic cells show nothing: only which of
// the three cells take input (Tab passes over the others, which are emptied).
void LockUnkeptAnalyticCells(CCellwork& grid, long row, int firstCol, const CString& account);

} // namespace nledmark
