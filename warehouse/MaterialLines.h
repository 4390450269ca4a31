// What the warehouse documents' material lines share: reading a typed number,
// the unit of a material, the material's reference book opened for a row
// (its choice comes back as the form's message WM_MATERIAL_CHOSEN with the
// code), the material found by a name fragment (F7) and the grid that holds
// the focus.
#pragma once
#include "afx.h"
#include "gridbase.h"
#include "naddviews.h"

namespace nstovan {

// A number typed into a cell, with "," or "." as the decimal point; 0 for anything else.
double ReadNumber(const CString& text);
// The name of the material's unit; "" for an empty or unknown code.
CString MaterialUnit(const CString& material);
// Opens the material book for a row of the form's grid, on a name fragment when given.
void OpenMaterialBook(CWnd* form, short& waitingRow, long row, const char* fragment);
// The material search of F7 on the grid's current row: asks for the fragment
// (kept in `memory`), writes a single hit's code into the code column, opens
// the book on several, says when nothing is found. TRUE when a code was written.
BOOL SearchMaterial(CWnd* form, CCellwork& grid, int codeColumn, naddviews::SearchMemory& memory,
                    short& waitingRow);
// True when every row of the grid names a known material and a quantity other
// than 0, so the form can offer a new row below them; the materials are looked
// up in one read, not one a row, since this runs after every cell typed.
bool EveryRowComplete(CCellwork& grid, int codeColumn, int quantityColumn);
// The decimals a quantity of a material kept in `kept` decimals is shown
// with: `kept`, or more where the quantity stored has more (up to the six
// the tables keep), so that a page never shows a figure rounded from the stored one.
int QuantityDecimals(double quantity, int kept);
// The first line to be stored (a code and a quantity other than 0) that
// names no material, or whose quantity has more decimals than its material is
// kept in (`okr`, 0 for whole units): its row and the column refused, with
// the refusal in words; row -1 when every line may be stored.
struct MaterialLineFault {
    long row = -1;
    int column = -1;
    CString message;
};
MaterialLineFault RefusedMaterialLine(CCellwork& grid, int codeColumn, int quantityColumn);
// The lines checked before the save's question, then the question when `ask`:
// false when a line is refused (named, its cell made current) or the user
// answers no.
bool LinesPassAndSaveAgreed(CCellwork& grid, int codeColumn, int quantityColumn, bool ask);
// True while the grid or its cell editor has the focus.
bool FocusInGrid(const CCellwork& grid);

} // namespace nstovan
