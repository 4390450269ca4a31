// The layout the ledger's document forms share: the grid across the form between a
// header of fixed height and the note, the note's label and field, and a row
// of buttons, all placed from the bottom of the form's client area.
#pragma once
#include "afx.h"

#include <initializer_list>
#include <utility>

namespace nledmark {

struct CFormLayout {
    int gridTop;         // pixels below the top
    int gridBottomGap;   // pixels between the grid's bottom and the client's
    UINT noteLabel, noteField;
    int noteFieldX;      // the label stands at x 10
    int noteFromBottom;
    int buttonsFromBottom;
};

// The layout as the form's template draws it, in the pixels of the font the
// form shows: the grid's top, what lies below the grid, the note field's x and
// the note's and the button's distances from the bottom of the template. Read
// before the parts are first placed, so the form keeps its template's
// proportions whatever the font (fixed pixel figures left a grid a strip).
CFormLayout MeasureFormLayout(CScrollView* form, CWnd* grid, UINT noteLabel, UINT noteField, UINT button);

// Places the parts; buttons are (id, x), those the form lacks are passed over.
void PlaceFormParts(CWnd* form, CWnd* grid, const CFormLayout& layout,
                    std::initializer_list<std::pair<UINT, int>> buttons);

} // namespace nledmark
