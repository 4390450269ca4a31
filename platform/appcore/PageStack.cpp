/*
 * A scroll area that shows several documents, each laid out on its own, stacked one under another
 * at the tops the caller gives, with grid lines drawn over a piece when it has them. Add makes
 * each document a child of the widget and widens the content size and scroll ranges. Clear deletes
 * every document. Painting takes the scroll bars' values and moves each visible piece into place.
 */
#include "PageStack.h"
#include "PageGrids.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace appcore {

PageStack::PageStack(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::WheelFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

void PageStack::Clear()
{
    // Deleting a document also takes it off this widget's children, which Add made it one of.
    for (const Piece& piece : m_pieces)
        delete piece.doc;
    m_pieces.clear();
    m_height = m_width = 0;
    SetRanges();
    viewport()->update();
}

void PageStack::Add(QTextDocument* doc, double top, std::shared_ptr<const PageGrids> grids)
{
    doc->setParent(this);
    const QSizeF size = doc->documentLayout()->documentSize();
    m_pieces.push_back({doc, top, std::move(grids)});
    // The content height is the lowest bottom of any piece, so pieces may be added out of order: a
    // piece at top 1000 and 500 high gives 1500, even if a later piece sits higher.
    m_height = std::max(m_height, top + size.height());
    m_width = std::max(m_width, size.width());
    SetRanges();
    const int y = verticalScrollBar()->value();
    // This repaints only when the new piece meets the shown band. With y = 0 and a viewport 600
    // high, a piece at top 700 is not repainted.
    if (top - y < viewport()->height() && top + size.height() > y)
        viewport()->update();
}

void PageStack::SetRanges()
{
    const QSize shown = viewport()->size();
    // The range is the content height less the view height, so 1500 against 600 gives 0 to 900.
    // The max keeps a short page at 0.
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(m_height)) - shown.height()));
    verticalScrollBar()->setPageStep(shown.height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(m_width)) - shown.width()));
    horizontalScrollBar()->setPageStep(shown.width());
    horizontalScrollBar()->setSingleStep(20);
}

void PageStack::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    const int x = horizontalScrollBar()->value(), y = verticalScrollBar()->value();
    for (const Piece& piece : m_pieces) {
        QAbstractTextDocumentLayout* layout = piece.doc->documentLayout();
        const double height = layout->documentSize().height();
        // QRect::bottom is one less than top plus height, hence the +1.
        if (piece.top + height < y + dirty.top() || piece.top > y + dirty.bottom() + 1)
            continue;
        painter.save();
        painter.translate(-x, piece.top - y);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette();
        // The dirty rectangle is turned into the piece's own coordinates, so the layout draws only
        // what must be redrawn.
        context.clip = QRectF(dirty).translated(x, y - piece.top);
        layout->draw(&painter, context);
        if (piece.grids)
            DrawGrids(painter, *piece.grids, context.clip.top(), context.clip.bottom() + 1);
        painter.restore();
    }
}

void PageStack::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    SetRanges();
}

// Painting reads the scroll values itself, so a scroll only asks for a repaint of the whole view.
void PageStack::scrollContentsBy(int, int) { viewport()->update(); }

void PageStack::keyPressEvent(QKeyEvent* event)
{
    // The page's start and its end (the totals) at a key, as in the browser.
    if (event == QKeySequence::MoveToStartOfDocument || event->key() == Qt::Key_Home) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    }
    if (event == QKeySequence::MoveToEndOfDocument || event->key() == Qt::Key_End) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

} // namespace appcore
