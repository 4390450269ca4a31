// The keyboard, the mouse and the edits of a Cellwork grid (CellworkView.h).
#include "CellInput.h"
#include "CellworkDelegate.h"
#include "CellworkModel.h"
#include "CellworkRowHeader.h"
#include "CellworkView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace gridbase {

namespace {

// True for a key that types a character: no Ctrl, Alt or Meta held, and text whose first character
// is neither a control character nor DEL. Shift does not count, so capitals and shifted symbols
// are printable.
bool printable(const QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = e->text();
    return !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7f;
}

} // namespace

bool CellworkView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Only the grid's own edit requests open editors (event 3 comes first).
    return m_opening && QTableView::edit(index, trigger, event);
}

// Opens the editor on a cell once the form's edit-start event allows it. `typed` is the character
// that started the edit, empty for F2 or a double click. Returns false when the index is invalid,
// an editor is already open, the form cancels, or the cell cannot take a value.
bool CellworkView::requestEdit(const QModelIndex& index, const QString& typed)
{
    if (!index.isValid() || editing())
        return false;
    const int col = index.column(), row = index.row();
    // A typed character over a cell that takes none is no edit request.
    if (!typed.isEmpty() && !m_model->editable(col, row))
        return false;
    // The handler may rewrite the text through its pointer; the editor opens with what it leaves
    // there.
    CString text(m_model->text(col, row));
    short cancel = 0;
    // The handler may destroy the view: self then turns null and nothing further touches the
    // members.
    QPointer<CellworkView> self(this);
    fire(EventEditStart, { AfxEventArg((short)col), AfxEventArg((short)row), AfxEventArg(&text), AfxEventArg(&cancel) });
    // The cell is checked again because the handler may have locked it.
    if (!self || cancel || !m_model->editable(col, row))
        return false;
    const QModelIndex cell = m_model->index(row, col);
    // The current cell is set only when it differs, so currentChanged raises its row and cell
    // events only for a real move.
    if (cell != currentIndex())
        setCurrentIndex(cell);
    m_delegate->openWith(text.ToQString());
    m_editIndex = cell;
    // Setting m_opening lets the overridden edit() pass this one request to the table. It is
    // cleared right after, so the table's own triggers stay shut.
    m_opening = true;
    const bool opened = QTableView::edit(cell, AllEditTriggers, nullptr);
    m_opening = false;
    // A refused editor leaves no edit index behind, so finishEdit and commitFromView see no edit.
    if (!opened) {
        m_editIndex = QPersistentModelIndex();
        return false;
    }
    // Focus goes to the editor only if the grid had it or its window is active, so an edit opened
    // from another window does not take the focus.
    if (hasFocus() || (m_delegate->editor() && window()->isActiveWindow()))
        m_delegate->editor()->setFocus(Qt::OtherFocusReason);
    if (!typed.isEmpty())
        m_delegate->typeIntoEditor(typed);
    return true;
}

void CellworkView::commitEdited(int col, int row, int vk, const QString& text)
{
    // m_committing keeps a handler that commits again during event 9 from entering a second
    // commit.
    if (m_committing || !m_model->validCell(col, row))
        return;
    m_committing = true;
    // The cell holds the typed text while event 9 runs, so a handler that
    // reads the grid (to build its lists from the rows) reads what the user
    // typed. Event 8 follows with the text the handler kept, raised as for
    // any change against the text before the edit.
    const QString typed = CleanCellText(FinishedCellText(m_model->column(col).kind, text));
    // The text before the edit, put back below and compared at the end.
    const QString before = m_model->text(col, row);
    m_model->setText(col, row, typed);
    CString answer(typed);
    QPointer<CellworkView> self(this);
    fire(EventCellEdited, { AfxEventArg((short)col), AfxEventArg((short)row), AfxEventArg((short)vk), AfxEventArg(&answer) });
    if (!self)
        return;
    m_committing = false;
    // The old text is put back only if the cell still holds the typed text. A cell the handler
    // wrote itself keeps its value, and setCellText then applies the answer.
    if (m_model->validCell(col, row) && m_model->text(col, row) == typed)
        m_model->setText(col, row, before);
    setCellText(col, row, answer.ToQString());
    // Retyping the value a cell already had raises no userEdited.
    if (self && m_model->validCell(col, row) && m_model->text(col, row) != before)
        emit userEdited();
}

// The edit index is cleared before the editor closes, so commitFromView then drops any commit for
// this editor. NoHint asks the view for no move and no commit of its own.
void CellworkView::closeEditorQuietly()
{
    QWidget* editor = m_delegate->editor();
    m_editIndex = QPersistentModelIndex();
    if (editor)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void CellworkView::finishEdit(int vk, bool backwards)
{
    if (!m_delegate->editor() || !m_editIndex.isValid())
        return;
    const int col = m_editIndex.column(), row = m_editIndex.row();
    // The text is read before the editor closes. vk is the key that ended the edit, 0 when none
    // moves on.
    const QString text = m_delegate->editorText();
    closeEditorQuietly();
    QPointer<CellworkView> self(this);
    commitEdited(col, row, vk, text);
    // The form may have moved the current cell itself while handling the edit.
    if (self && vk != 0 && currentIndex() == m_model->index(row, col))
        moveOn(vk, backwards);
}

void CellworkView::cancelEdit()
{
    closeEditorQuietly();
}

void CellworkView::commitFromView(const QModelIndex& index, const QString& text)
{
    // Only the cell now being edited commits. Clearing the index first lets a second call for the
    // same editor commit nothing.
    if (!index.isValid() || index != QModelIndex(m_editIndex))
        return;
    m_editIndex = QPersistentModelIndex();
    commitEdited(index.column(), index.row(), 0, text);
}

void CellworkView::chooserFromEditor()
{
    // The cell is copied because closeEditorQuietly clears m_editIndex. The text is committed
    // before the chooser event, so its handler sees it.
    const QModelIndex cell = m_editIndex;
    if (!cell.isValid() || !cell.data(CellworkModel::ButtonRole).toBool())
        return;
    const QString text = m_delegate->editorText();
    closeEditorQuietly();
    QPointer<CellworkView> self(this);
    commitEdited(cell.column(), cell.row(), 0, text);
    if (self)
        pressChooser(cell);
}

void CellworkView::pressChooser(const QModelIndex& index)
{
    if (index.isValid() && index.data(CellworkModel::ButtonRole).toBool())
        fire(EventChooser, { AfxEventArg((short)index.column()), AfxEventArg((short)index.row()) });
}

// Scans forward or backward from the cell beside the current one, row by row, to the first cell
// that takes input and is editable. Returns false past the last row, which lets Tab leave the
// grid. With 4 columns, a forward move from column 3 of row 2 goes on at column 0 of row 3.
bool CellworkView::moveNext(bool backwards)
{
    const QModelIndex from = currentIndex();
    if (!from.isValid())
        return false;
    const int step = backwards ? -1 : 1;
    int col = from.column() + step;
    // Only cells that can take a value: a cell locked for its row (an
    // analytic value the line's account does not keep) is passed over.
    for (int row = from.row(); m_model->validRow(row); row += step) {
        for (; col >= 0 && col < m_model->cols(); col += step) {
            if (takesInput(col) && m_model->editable(col, row)) {
                setCurCell(col, row);
                return true;
            }
        }
        // Each following row is scanned from its first column, or from its last when moving
        // backwards.
        col = backwards ? m_model->cols() - 1 : 0;
    }
    return false;
}

// Return and Tab go to the next cell that takes a value. Up and Down keep the column and step one
// row. Other keys leave the current cell where it is.
void CellworkView::moveOn(int vk, bool backwards)
{
    const QModelIndex from = currentIndex();
    if (vk == VK_RETURN || vk == VK_TAB)
        moveNext(backwards);
    else if ((vk == VK_UP || vk == VK_DOWN) && from.isValid())
        setCurCell(from.column(), from.row() + (vk == VK_UP ? -1 : 1));
}

void CellworkView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_F2:
        requestEdit(current, QString());
        return;
    case Qt::Key_F4:
        pressChooser(current);
        return;
    case Qt::Key_Down:
        if (alt) {
            pressChooser(current);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // An Enter the grid does not take is ignored, and so goes on to the parent widget.
        if (!takesEnter()) {
            event->ignore();
            return;
        }
        moveNext(false);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // A Tab with no cell left to move to is ignored, so focus can leave the grid.
        if (!moveNext(event->key() == Qt::Key_Backtab))
            event->ignore();
        return;
    case Qt::Key_Space:
        // Without row checks, Space falls through and starts an edit with a space, as any
        // printable key does.
        if (m_rowHeader->checks() && current.isValid()) {
            toggleCheckByUser(current.row());
            return;
        }
        break;
    default:
        break;
    }
    if (printable(event)) {
        requestEdit(current, event->text());
        return;
    }
    QTableView::keyPressEvent(event);
}

// Lets the table pick its target and, if that column takes no focus, searches onward in the move's
// direction. If no column in that direction takes focus, it stays in the current column on the
// target row. MoveEnd searches leftwards from the last column.
QModelIndex CellworkView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (!next.isValid() || focusable(next.column()))
        return next;
    // Columns that take no focus are stepped over in the direction of the move.
    const int step = action == MoveLeft || action == MovePrevious || action == MoveEnd ? -1 : 1;
    for (int c = next.column(); c >= 0 && c < m_model->cols(); c += step) {
        if (focusable(c))
            return m_model->index(next.row(), c);
    }
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_model->index(next.row(), current.column()) : next;
}

void CellworkView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // Taken before the base handler moves the current cell. The click that makes a cell current
    // therefore never presses its chooser on release.
    m_pressOnCurrent = at.isValid() && at == currentIndex();
    QTableView::mousePressEvent(event);
    const QModelIndex current = currentIndex();
    // A click in a column that takes no focus moves to a column near it that does. focusableNear
    // gives a negative value when there is none, and the cell stays.
    if (current.isValid() && !focusable(current.column())) {
        const int col = focusableNear(current.column());
        if (col >= 0)
            setCurCell(col, current.row());
    }
}

void CellworkView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    const QPoint pos = event->position().toPoint();
    const QModelIndex at = indexAt(pos);
    // The chooser fires only for a left button pressed and released on the same current cell that
    // has a button, with the release inside the chooser's rectangle.
    if (event->button() == Qt::LeftButton && m_pressOnCurrent && at == currentIndex()
        && at.data(CellworkModel::ButtonRole).toBool() && CellworkDelegate::chooserRect(visualRect(at)).contains(pos))
        pressChooser(at);
}

void CellworkView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (!at.isValid() || event->button() != Qt::LeftButton) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    // The double-clicked cell becomes current only if its column takes focus. Then the
    // double-click event is raised, and after it the chooser or an edit.
    if (at != currentIndex() && focusable(at.column()))
        setCurrentIndex(at);
    QPointer<CellworkView> self(this);
    fire(DISPID_DBLCLICK, {});
    if (!self || !at.isValid())
        return;
    if (at.data(CellworkModel::ButtonRole).toBool())
        pressChooser(at);
    else
        requestEdit(at, QString());
}

void CellworkView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // The chooser button is drawn on the current cell only.
    viewport()->update(visualRect(previous));
    viewport()->update(visualRect(current));
    // While m_quietCurrent is above zero, or with no current cell, the cell is repainted but no
    // event is raised.
    if (m_quietCurrent > 0 || !current.isValid())
        return;
    QPointer<CellworkView> self(this);
    // The row set-up event comes only when the row changes or there was no previous cell, and
    // always before the current-cell event.
    if (!previous.isValid() || previous.row() != current.row()) {
        short flag = 0;
        fire(EventRowSetUp, { AfxEventArg((short)current.column()), AfxEventArg((short)current.row()), AfxEventArg(&flag) });
        if (!self)
            return;
    }
    fire(EventCurrentCell, { AfxEventArg((short)current.column()), AfxEventArg((short)current.row()) });
}

} // namespace gridbase
