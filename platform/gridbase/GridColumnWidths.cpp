#include "GridColumnWidths.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace gridbase {

std::vector<int> RatioWidths(const std::vector<int>& given, const std::vector<bool>& hidden, int available)
{
    std::vector<int> widths(given.size(), 0);
    long long total = 0;
    int last = -1;
    for (std::size_t c = 0; c < given.size(); ++c) {
        if (!hidden[c]) {
            total += std::max(1, given[c]);
            last = static_cast<int>(c);
        }
    }
    if (total == 0 || available <= 0)
        return widths;
    int used = 0;
    for (std::size_t c = 0; c < given.size(); ++c) {
        if (hidden[c])
            continue;
        widths[c] = static_cast<int>(static_cast<long long>(std::max(1, given[c])) * available / total);
        used += widths[c];
    }
    widths[static_cast<std::size_t>(last)] += available - used;
    return widths;
}

std::vector<int> RatioWidths(const std::vector<int>& given, const std::vector<bool>& hidden,
                             const std::vector<int>& least, int available)
{
    // Columns held at their least width leave the share; the rest is shared
    // again until no share falls below its column's least.
    std::vector<bool> held(given.size(), false);
    for (;;) {
        std::vector<bool> shared = hidden;
        int left = available;
        for (std::size_t c = 0; c < given.size(); ++c)
            if (held[c]) {
                shared[c] = true;
                left -= least[c];
            }
        std::vector<int> widths = RatioWidths(given, shared, std::max(0, left));
        bool more = false;
        for (std::size_t c = 0; c < given.size(); ++c) {
            if (hidden[c])
                continue;
            if (held[c]) {
                widths[c] = least[c];
            } else if (widths[c] < least[c]) {
                held[c] = true;
                more = true;
            }
        }
        if (!more)
            return widths;
    }
}

void ApplyColumnWidths(QTableView* view, const std::vector<int>& given, const std::vector<bool>& hidden,
                       bool keepRatio)
{
    QHeaderView* header = view->horizontalHeader();
    std::vector<int> least(given.size(), 0);
    if (keepRatio)
        for (std::size_t c = 0; c < given.size(); ++c)
            least[c] = hidden[c] ? 0 : header->sectionSizeHint(static_cast<int>(c));
    const std::vector<int> widths = keepRatio ? RatioWidths(given, hidden, least, view->viewport()->width()) : given;
    for (std::size_t c = 0; c < given.size(); ++c) {
        const int column = static_cast<int>(c);
        view->setColumnHidden(column, hidden[c]);
        if (!hidden[c] && header->sectionSize(column) != widths[c])
            header->resizeSection(column, std::max(1, widths[c]));
    }
}

} // namespace gridbase
