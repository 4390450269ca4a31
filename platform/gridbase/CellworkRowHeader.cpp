/*
 * Draws the grid's row-header strip and turns left clicks on it into row ticks while check marks
 * are on. The width shown is derived in applyWidth from the width asked and whether checks are on,
 * and sizeHint reports only that width, so the table's layout follows it. paintSection draws the
 * style's plain header, then the row's check box and icon read from the view's model.
 * mousePressEvent hands a tick to the view, which makes the row current, flips the mark and raises
 * the event.
 */
#include "CellworkRowHeader.h"

#include "ActivationPaint.h"
#include "CellworkModel.h"
#include "CellworkView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace gridbase {

namespace {

// kCheckBox is the box's side in pixels; kCheckStrip is the narrowest strip that holds it with its
// margins (13 + 7 = 20).
const int kCheckBox = 13;
const int kCheckStrip = kCheckBox + 7;

} // namespace

CellworkRowHeader::CellworkRowHeader(CellworkView* view) : QHeaderView(Qt::Vertical, view), m_view(view)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(true);
    setHighlightSections(false);
}

bool CellworkRowHeader::viewportEvent(QEvent* event)
{
    // When ActivationKeepsLook claims the event, QHeaderView's own handling is skipped and the
    // scroll area's base handles it.
    if (ActivationKeepsLook(this, event))
        return QAbstractScrollArea::viewportEvent(event);
    return QHeaderView::viewportEvent(event);
}

void CellworkRowHeader::setChecks(bool on)
{
    m_checks = on;
    applyWidth();
    viewport()->update();
}

void CellworkRowHeader::setWidth(int width)
{
    m_asked = std::max(0, width);
    applyWidth();
}

void CellworkRowHeader::applyWidth()
{
    // For example, with checks on an asked width of 0 still shows a 20-pixel strip, while with
    // checks off the same 0 hides the header.
    m_width = m_checks ? std::max(m_asked, kCheckStrip) : m_asked;
    setVisible(m_width > 0);
    updateGeometry();
    // The table and the view's geometries are redone at once, so the viewport moves over by the
    // new strip width without waiting for a later layout.
    if (auto* table = qobject_cast<QTableView*>(parentWidget()))
        table->updateGeometry();
    m_view->refreshGeometries();
}

QSize CellworkRowHeader::sizeHint() const
{
    // The table takes only the width of its row header's hint. Qt's own hint
    // measures the headers of up to 200 rows from their contents after every
    // change of the rows, which each refill of the grid paid for.
    return QSize(m_width, defaultSectionSize());
}

void CellworkRowHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The style's header drawing leaves the painter clipped to nothing.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    const CellworkModel* cells = m_view->cells();
    if (!cells->validRow(logicalIndex))
        return;
    const CellworkRow& row = cells->row(logicalIndex);
    // Items start 3 pixels in from the section's left edge, and x moves right past each one drawn.
    int x = rect.left() + 3;
    if (m_checks) {
        QStyleOptionButton box;
        box.initFrom(this);
        box.rect = QRect(x, rect.top() + (rect.height() - kCheckBox) / 2, kCheckBox, kCheckBox);
        box.state = QStyle::State_Enabled | (row.checked ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, this);
        // The icon starts 15 pixels (13 + 2) after the box's left edge.
        x += kCheckBox + 2;
    }
    if (!row.icon.isNull() && x < rect.right()) {
        // The icon is at most 16 pixels square and 2 less than the row height: a 19-pixel row
        // gives 16, a 12-pixel row gives 10.
        const int side = std::min(rect.height() - 2, 16);
        const QRect target(x, rect.top() + (rect.height() - side) / 2, side, side);
        // The target is clipped to the section, so a wide icon in a narrow strip never paints into
        // the cells.
        painter->drawPixmap(target.intersected(rect), row.icon.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void CellworkRowHeader::mousePressEvent(QMouseEvent* event)
{
    // Below the last row logicalIndexAt gives -1, which validRow rejects, so such a press goes to
    // QHeaderView.
    const int row = logicalIndexAt(event->position().toPoint());
    if (m_checks && event->button() == Qt::LeftButton && m_view->cells()->validRow(row)) {
        m_view->toggleCheckByUser(row);
        event->accept();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

} // namespace gridbase
