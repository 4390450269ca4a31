// Column widths of the grid controls. A grid keeps the widths it was given
// (in pixels); with KeepRatio on, the shown columns share the grid's width in
// the ratio of those widths, so a resized form needs no horizontal scrolling.
#pragma once
#include "CaptionWidths.h"

#include <vector>

class QTableView;

namespace gridbase {

// The widths that fill `available` pixels in the ratio of `given`; hidden
// columns get 0, and the last shown column takes what rounding leaves over.
std::vector<int> RatioWidths(const std::vector<int>& given, const std::vector<bool>& hidden, int available);

// The same with a least width per column (its caption's): a column whose share
// would be narrower takes its least, and the others share what remains in
// their ratio. When the least widths alone take more than `available`, each
// column has its least and the grid scrolls.
std::vector<int> RatioWidths(const std::vector<int>& given, const std::vector<bool>& hidden,
                             const std::vector<int>& least, int available);

// A view's scroll bars as they will be once they have come or gone: the
// vertical one for the rows the view has, the horizontal one for columns at
// least `least` pixels wide together; and the width its cells have then. A
// view whose columns share its width takes the widths for that width at once:
// widths taken for the width of the moment would bring the horizontal scroll
// bar for a moment when the vertical one comes, and each bar that comes or
// goes lays the grid out and paints it again.
struct SettledScrollBars {
    bool vertical = false;
    int cellsWidth = 0;
};
SettledScrollBars SettleScrollBars(const QTableView* view, int least);

// Sets the header sections of the view: the given widths, or their ratio of
// the viewport's settled width with each column at least as wide as its
// caption (and as `texts`, when given: the widest text each column has
// shown), and the hidden columns hidden. The captions' widths are the view's
// `captions`.
void ApplyColumnWidths(QTableView* view, const std::vector<int>& given, const std::vector<bool>& hidden,
                       bool keepRatio, CaptionWidths& captions, const std::vector<int>& texts = {});

// The widest text of each column in the rows the view shows now, margins
// included. Each text is measured from its shape in the view's font
// (TextAdvance), kept for the cells' paint: a text shown again (a date, an
// account, the same screen once more) is not shaped again.
std::vector<int> ShownTextWidths(const QTableView* view);

} // namespace gridbase
