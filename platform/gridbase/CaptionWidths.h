// The least widths of a grid's column captions, kept by the grid between the
// fills of its rows. Apart from the column widths' header: a grid's public
// header holds one, and the widths' helpers stay inside the library.
#pragma once
#include <QFont>
#include <QString>
#include <vector>

class QHeaderView;
class QStyle;

namespace gridbase {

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

} // namespace gridbase
