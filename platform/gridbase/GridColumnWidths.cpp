#include "GridColumnWidths.h"

#include "ShapedText.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QMetaObject>
#include <QScrollBar>
#include <QSignalBlocker>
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

SettledScrollBars SettleScrollBars(const QTableView* view, int least)
{
    const QScrollBar* vbar = view->verticalScrollBar();
    const QScrollBar* hbar = view->horizontalScrollBar();
    const QWidget* viewport = view->viewport();
    if (view->verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded)
        return {vbar->isVisibleTo(view), viewport->width()};
    // The cells' room without the bars that come and go, and the bars' room
    // as the scroll area takes it.
    const int vbarWidth = vbar->sizeHint().width();
    const int hbarHeight = hbar->sizeHint().height();
    const bool hbarComes = view->horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    const int width = viewport->width() + (vbar->isVisibleTo(view) ? vbarWidth : 0);
    const int height = viewport->height() + (hbarComes && hbar->isVisibleTo(view) ? hbarHeight : 0);
    const int rows = view->verticalHeader()->length();
    // The horizontal bar takes height, which may bring the vertical one,
    // which takes width, which may bring the horizontal one.
    SettledScrollBars settled;
    bool hbarShown = false;
    for (int pass = 0; pass < 2; ++pass) {
        settled.vertical = rows > height - (hbarShown ? hbarHeight : 0);
        settled.cellsWidth = width - (settled.vertical ? vbarWidth : 0);
        const bool more = hbarComes && least > settled.cellsWidth;
        if (more == hbarShown)
            break;
        hbarShown = more;
    }
    return settled;
}

int CaptionWidths::of(const QHeaderView* header, int section)
{
    const QAbstractItemModel* model = header->model();
    const Qt::Orientation side = header->orientation();
    if (!model || header->isSectionHidden(section) || model->headerData(section, side, Qt::SizeHintRole).isValid()
        || model->headerData(section, side, Qt::FontRole).isValid()
        || model->headerData(section, side, Qt::DecorationRole).isValid())
        return header->sectionSizeHint(section);
    if (header->font() != m_font || header->style() != m_style || header->isSortIndicatorShown() != m_sortIndicator
        || header->minimumSectionSize() != m_least || header->maximumSectionSize() != m_most) {
        m_sections.clear();
        m_font = header->font();
        m_style = header->style();
        m_sortIndicator = header->isSortIndicatorShown();
        m_least = header->minimumSectionSize();
        m_most = header->maximumSectionSize();
    }
    if (m_sections.size() <= static_cast<std::size_t>(section))
        m_sections.resize(static_cast<std::size_t>(section) + 1);
    Measured& measured = m_sections[static_cast<std::size_t>(section)];
    QString text = model->headerData(section, side, Qt::DisplayRole).toString();
    if (measured.width < 0 || measured.text != text) {
        measured.width = header->sectionSizeHint(section);
        measured.text = std::move(text);
    }
    return measured.width;
}

void ApplyColumnWidths(QTableView* view, const std::vector<int>& given, const std::vector<bool>& hidden,
                       bool keepRatio, CaptionWidths& captions, const std::vector<int>& texts)
{
    QHeaderView* header = view->horizontalHeader();
    std::vector<int> least(given.size(), 0);
    int leastTotal = 0;
    if (keepRatio)
        for (std::size_t c = 0; c < given.size(); ++c) {
            least[c] = hidden[c] ? 0
                                 : std::max(captions.of(header, static_cast<int>(c)),
                                            c < texts.size() ? texts[c] : 0);
            leastTotal += least[c];
        }
    const std::vector<int> widths =
        keepRatio ? RatioWidths(given, hidden, least, SettleScrollBars(view, leastTotal).cellsWidth) : given;
    // The view answers each section resized or hidden with a timer that lays
    // it out and repaints it from that column on, after whatever paint comes
    // first: the sections change quietly, and the view is laid out and
    // repainted once, now.
    bool changed = false;
    {
        const QSignalBlocker quiet(header);
        for (std::size_t c = 0; c < given.size(); ++c) {
            const int column = static_cast<int>(c);
            if (view->isColumnHidden(column) != hidden[c]) {
                view->setColumnHidden(column, hidden[c]);
                changed = true;
            }
            if (!hidden[c] && header->sectionSize(column) != widths[c]) {
                header->resizeSection(column, std::max(1, widths[c]));
                changed = true;
            }
        }
    }
    if (changed) {
        QMetaObject::invokeMethod(view, "updateGeometries", Qt::DirectConnection);
        view->viewport()->update();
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
