/*
 * Joins the grid's model, delegate and both headers into one table view and turns content and
 * layout requests into model calls. Row and column changes follow one order: any open editor
 * closes without events, a QuietCurrent scope counts so current-cell moves raise nothing, the
 * model changes, then settleRows brings the column widths in line with the vertical scroll bar.
 * setCellText alone raises event 8 here, and only once at a time for each cell. Events reach the
 * form holding the grid through fire.
 */
#include "CellworkView.h"

#include "CellInput.h"
#include "ActivationPaint.h"
#include "CellworkColumnHeader.h"
#include "CellworkDelegate.h"
#include "CellworkModel.h"
#include "CellworkRowHeader.h"
#include "GridColumnWidths.h"
#include "GridLinesPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollBar>

namespace gridbase {

namespace {

// Moves of the current cell that a change of the rows makes raise no event.
class QuietCurrent {
public:
    // m_quietCurrent stays above zero while any scope lives; a counter rather than a flag keeps it
    // raised when scopes nest.
    explicit QuietCurrent(int& depth) : m_depth(depth) { ++m_depth; }
    ~QuietCurrent() { --m_depth; }

private:
    int& m_depth;
};

} // namespace

CellworkView::CellworkView(QWidget* parent)
    : QTableView(parent), m_model(new CellworkModel(this)), m_delegate(new CellworkDelegate(this)),
      m_rowHeader(new CellworkRowHeader(this))
{
    setVerticalHeader(m_rowHeader);
    setHorizontalHeader(new CellworkColumnHeader(this));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(true);
    setCornerButtonEnabled(false);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    // The grid keeps its cells' room for the lines and fills them itself (paintEvent).
    setGridStyle(Qt::NoPen);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    m_rowHeader->setDefaultSectionSize(19);
    m_rowHeader->setMinimumSectionSize(8);
    m_model->setBoldFont(font());
}

bool CellworkView::fire(long id, const AfxEventArgs& args)
{
    CWnd* wnd = CWnd::FromQWidget(this);
    return wnd ? AfxFireEvent(wnd, id, args) : FALSE;
}

void CellworkView::setCellText(int col, int row, const QString& text, bool events)
{
    if (!m_model->validCell(col, row))
        return;
    // The text is cleaned before comparing, so a text that cleans to the stored one changes
    // nothing and raises nothing.
    const QString kept = CleanCellText(text);
    if (m_model->text(col, row) == kept)
        return;
    m_model->setText(col, row, kept);
    const std::pair<int, int> cell(col, row);
    // A cell whose event 8 is already being handled takes a new text from its handler without a
    // second event 8, so a handler that sets its own cell never recurses.
    if (!events || std::find(m_inCellChanged.begin(), m_inCellChanged.end(), cell) != m_inCellChanged.end())
        return;
    m_inCellChanged.push_back(cell);
    CString answer(kept);
    // The handler may destroy the grid; the QPointer then reads null and the method returns
    // without touching its members.
    QPointer<CellworkView> self(this);
    fire(EventCellChanged, { AfxEventArg((short)col), AfxEventArg((short)row), AfxEventArg(&answer) });
    if (!self)
        return;
    m_inCellChanged.erase(std::find(m_inCellChanged.begin(), m_inCellChanged.end(), cell));
    // The handler may hand back another text for the cell.
    if (answer.ToQString() != kept)
        m_model->setText(col, row, CleanCellText(answer.ToQString()));
}

void CellworkView::setRowCount(int n)
{
    if (n == m_model->rows())
        return;
    // Only an edit on a row about to go is closed: editing row 5, a count of 3 closes it and a
    // count of 10 keeps it open.
    if (editing() && m_editIndex.isValid() && m_editIndex.row() >= n)
        closeEditorQuietly();
    QuietCurrent quiet(m_quietCurrent);
    m_model->setRowCount(n);
    settleRows();
}

void CellworkView::setRows(std::vector<CellworkRow> rows)
{
    if (editing())
        closeEditorQuietly();
    // The given texts are cleaned as setCellText cleans a single cell.
    for (CellworkRow& r : rows) {
        for (QString& text : r.cells)
            text = CleanCellText(text);
    }
    QuietCurrent quiet(m_quietCurrent);
    m_model->replaceRows(std::move(rows));
    settleRows();
}

void CellworkView::setColCount(int n)
{
    if (editing())
        closeEditorQuietly();
    QuietCurrent quiet(m_quietCurrent);
    m_model->setColCount(n);
    applyWidths();
}

void CellworkView::insertRow(int row)
{
    if (editing())
        closeEditorQuietly();
    QuietCurrent quiet(m_quietCurrent);
    m_model->insertRowAt(row);
    settleRows();
}

void CellworkView::removeRow(int row)
{
    // An invalid row returns before any editor is closed.
    if (!m_model->validRow(row))
        return;
    if (editing())
        closeEditorQuietly();
    QuietCurrent quiet(m_quietCurrent);
    m_model->removeRowAt(row);
    settleRows();
}

void CellworkView::moveRow(int from, int to)
{
    if (editing())
        closeEditorQuietly();
    QuietCurrent quiet(m_quietCurrent);
    // The row count is unchanged, so settleRows has nothing to settle.
    m_model->moveRow(from, to);
}

void CellworkView::clearGrid()
{
    if (editing())
        closeEditorQuietly();
    m_model->clearContent();
}

void CellworkView::setCurCell(int col, int row)
{
    if (!m_model->validCell(col, row))
        return;
    const QModelIndex target = m_model->index(row, col);
    // The current index is set only when it differs, so the same cell raises no move; scrollTo
    // always runs, bringing a current cell scrolled away back into sight.
    if (target != currentIndex())
        setCurrentIndex(target);
    scrollTo(target);
}

// Searches right from col, then left from col - 1: with 5 columns, col 2 and columns 2 to 4
// hidden, it checks 2, 3, 4, then 1, 0. It returns -1 when no column is focusable; a negative col
// searches only rightward from 0.
int CellworkView::focusableNear(int col) const
{
    for (int c = std::max(0, col); c < m_model->cols(); ++c) {
        if (focusable(c))
            return c;
    }
    for (int c = std::min(col, m_model->cols()) - 1; c >= 0; --c) {
        if (focusable(c))
            return c;
    }
    return -1;
}

void CellworkView::showFirstUnlocked()
{
    // Stays in the current row (row 0 without one) and stops at the first column that is visible,
    // focusable, unlocked and editable.
    int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (!m_model->validRow(row))
        return;
    for (int c = 0; c < m_model->cols(); ++c) {
        if (takesInput(c)) {
            setCurCell(c, row);
            return;
        }
    }
}

void CellworkView::focusGrid()
{
    setFocus(Qt::OtherFocusReason);
    // A cell is chosen only when there is no current cell, so a grid refocused keeps where the
    // user was.
    if (!currentIndex().isValid() && m_model->rows() > 0) {
        const int col = focusableNear(0);
        if (col >= 0)
            setCurCell(col, 0);
    }
}

void CellworkView::forceEdit(int col, int row)
{
    if (!m_model->validCell(col, row))
        return;
    setFocus(Qt::OtherFocusReason);
    setCurCell(col, row);
    // An open edit ends through finishEdit with key 0, forwards, before the new edit opens with no
    // typed text.
    if (editing())
        finishEdit(0, false);
    requestEdit(m_model->index(row, col), QString());
}

void CellworkView::setChecks(bool on)
{
    m_rowHeader->setChecks(on);
}

void CellworkView::setChecked(int row, bool on)
{
    if (m_model->validRow(row) && m_model->row(row).checked != on)
        m_model->changeRow(row, [on](CellworkRow& r) { r.checked = on; });
}

void CellworkView::toggleCheckByUser(int row)
{
    if (!m_rowHeader->checks() || !m_model->validRow(row))
        return;
    // The row ticked becomes current first: the form's answer to the tick
    // reads the current row, which must be the row the user ticked.
    const int col = currentIndex().isValid() ? currentIndex().column() : focusableNear(0);
    setCurCell(col >= 0 ? col : 0, row);
    setChecked(row, !m_model->row(row).checked);
    // Event 17 comes after the mark has flipped and carries no arguments; the form reads the
    // current row set above.
    fire(EventCheckChanged, {});
}

void CellworkView::applyWidths()
{
    std::vector<int> widths;
    std::vector<bool> hidden;
    for (int c = 0; c < m_model->cols(); ++c) {
        widths.push_back(m_model->column(c).width);
        hidden.push_back(m_model->column(c).hidden);
    }
    ApplyColumnWidths(this, widths, hidden, m_keepRatio, m_captionWidths);
}

void CellworkView::setKeepRatio(bool on)
{
    m_keepRatio = on;
    applyWidths();
}

void CellworkView::setFullRow(bool on)
{
    // A report grid always selects whole rows, whatever on says. The current cell is then selected
    // again, as its whole row when on and as the cell alone otherwise.
    setSelectionBehavior(on || m_model->readOnly() ? SelectRows : SelectItems);
    if (currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect
                                     | (on ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
}

void CellworkView::setReport(bool on)
{
    if (on && editing())
        closeEditorQuietly();
    m_model->setReadOnly(on);
    setSelectionBehavior(on ? SelectRows : SelectItems);
}

void CellworkView::setRowHeight(int height)
{
    // The minimum never exceeds the height asked: 5 gives minimum 5 and default 5, 19 gives
    // minimum 8 and default 19; the default is at least 1.
    m_rowHeader->setMinimumSectionSize(std::min(8, height));
    m_rowHeader->setDefaultSectionSize(std::max(1, height));
}

void CellworkView::setHScroll(bool on)
{
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void CellworkView::setFilling(bool on)
{
    // Updates stay off while filling; the end applies the widths once and repaints once.
    setUpdatesEnabled(!on);
    if (!on) {
        applyWidths();
        viewport()->update();
    }
}

void CellworkView::focusInEvent(QFocusEvent* event)
{
    AnswerFocusChange(this, [&] { QTableView::focusInEvent(event); });
}

void CellworkView::focusOutEvent(QFocusEvent* event)
{
    AnswerFocusChange(this, [&] { QTableView::focusOutEvent(event); });
}

void CellworkView::spanColumns(int row, int col, int columns)
{
    // m_spans stays true once any row was joined over more than one column, even after the cells
    // are parted again.
    m_spans = m_spans || columns > 1;
    setSpan(row, col, 1, columns);
}

void CellworkView::paintEvent(QPaintEvent* event)
{
    // The base paints the cells first; FillGridLines then fills the room kept for the lines over
    // them.
    QTableView::paintEvent(event);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    FillGridLines(this, option, event->region(), m_spans);
}

bool CellworkView::viewportEvent(QEvent* event)
{
    if (ActivationKeepsLook(this, event))
        return QAbstractScrollArea::viewportEvent(event);
    const bool handled = QTableView::viewportEvent(event);
    // With KeepRatio the widths are recomputed after each resize of the viewport, once the base
    // has handled it.
    if (event->type() == QEvent::Resize && m_keepRatio)
        applyWidths();
    return handled;
}

void CellworkView::settleRows()
{
    // Nothing is done unless KeepRatio is on, the grid is shown with updates enabled, and the
    // vertical bar SettleScrollBars reports differs from the bar now visible.
    if (!m_keepRatio || !isVisible() || !updatesEnabled()
        || SettleScrollBars(this, 0).vertical == verticalScrollBar()->isVisibleTo(this))
        return;
    // The columns take their widths for the width the bar leaves, and the bar
    // comes or goes now: otherwise the grid is painted at the old width, then
    // laid out and painted again for the vertical bar, and again for the
    // horizontal one that the old widths bring for a moment.
    applyWidths();
    // Lays the items out now, rather than when the queued layout would run.
    executeDelayedItemsLayout();
    // A scroll bar shown asks to be painted later, after whatever paint comes
    // first: a form that paints its grid at once painted the bar, the frame
    // under it and the form's strip behind it twice. Asked now, that paint is
    // the one the grid's layout already needs.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        QCoreApplication::sendPostedEvents(bar->parentWidget(), QEvent::UpdateLater);
        QCoreApplication::sendPostedEvents(bar, QEvent::UpdateLater);
    }
}

bool CellworkView::takesInput(int col) const
{
    const CellworkColumn& c = m_model->column(col);
    // Taking input needs the column visible, focusable, unlocked and editable; focusable needs
    // only the first two.
    return !c.hidden && !c.noFocus && !c.locked && c.editable;
}

bool CellworkView::focusable(int col) const
{
    const CellworkColumn& c = m_model->column(col);
    return !c.hidden && !c.noFocus;
}

bool CellworkView::takesEnter() const
{
    // An open edit always takes Enter; a report grid never does; otherwise Enter is the grid's
    // only when some column takes input, judged by column properties alone.
    if (editing())
        return true;
    if (m_model->readOnly())
        return false;
    for (int c = 0; c < m_model->cols(); ++c) {
        if (takesInput(c))
            return true;
    }
    return false;
}

} // namespace gridbase
