// Column widths of the grid controls. A grid keeps the widths it was given
// (in pixels); with KeepRatio on, the shown columns share the grid's width in
// the ratio of those widths, so a resized form needs no horizontal scrolling.
#pragma once
#include <QFont>
#include <QString>
#include <vector>

class QHeaderView;
class QStyle;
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

// The least widths of a view's column captions (its header's section size
// hints), each measured once for its caption. The header measures a caption
// from its text in the bold header font within the style's margins, none of
// which a refill of the rows changes; the widths are taken again after every
// fill, and shaping each caption again took as long as the rest of the widths'
// work. A changed caption is measured anew, and so is every one in another
// font or style; a caption with a size, font or picture of its own, and a
// hidden section, are left to the header each time.
class CaptionWidths {
public:
    int of(const QHeaderView* header, int section);

private:
    struct Measured {
        QString text;
        int width = -1;
    };
    std::vector<Measured> m_sections;
    QFont m_font;
    const QStyle* m_style = nullptr;
    bool m_sortIndicator = false;
    int m_least = 0;
    int m_most = 0;
};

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
