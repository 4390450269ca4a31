#include "GridColumnWidths.h"

#include "ShapedText.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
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
                       bool keepRatio, const std::vector<int>& texts)
{
    QHeaderView* header = view->horizontalHeader();
    std::vector<int> least(given.size(), 0);
    if (keepRatio)
        for (std::size_t c = 0; c < given.size(); ++c)
            least[c] = hidden[c] ? 0
                                 : std::max(header->sectionSizeHint(static_cast<int>(c)),
                                            c < texts.size() ? texts[c] : 0);
    const std::vector<int> widths = keepRatio ? RatioWidths(given, hidden, least, view->viewport()->width()) : given;
    for (std::size_t c = 0; c < given.size(); ++c) {
        const int column = static_cast<int>(c);
        view->setColumnHidden(column, hidden[c]);
        if (!hidden[c] && header->sectionSize(column) != widths[c])
            header->resizeSection(column, std::max(1, widths[c]));
    }
}

std::vector<int> ShownTextWidths(const QTableView* view)
{
    const QAbstractItemModel* model = view->model();
    std::vector<int> widths(model ? static_cast<std::size_t>(model->columnCount()) : 0, 0);
    if (!model || model->rowCount() == 0)
        return widths;
    const QFont font = view->font();
    const int first = std::max(0, view->rowAt(0));
    int last = view->rowAt(view->viewport()->height() - 1);
    if (last < 0)
        last = model->rowCount() - 1;
    // The cell's text with the margins the item view draws around it.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 2;
    // A screen repeats its dates, accounts and document names, and a grid
    // takes its widths again for every scroll and refill: each text is
    // shaped once, for this and for its paint.
    for (int row = first; row <= last; ++row)
        for (int col = 0; col < model->columnCount(); ++col) {
            const QString text = model->index(row, col).data().toString();
            if (text.isEmpty())
                continue;
            int& width = widths[static_cast<std::size_t>(col)];
            width = std::max(width, TextAdvance(text, font) + margins);
        }
    return widths;
}

} // namespace gridbase
