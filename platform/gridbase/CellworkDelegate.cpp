/*
 * Creates the editors for a Cellwork grid's cells and paints the cells. createEditor builds a
 * combo box when the column has list items; otherwise it builds a line edit with a CellValidator
 * for the column's kind, plus a trailing chooser action when the column has a button. The open
 * editor is remembered in m_editor. setEditorData fills it once from the pending text, and
 * editorText and typeIntoEditor read and feed it. setModelData and the key filter pass the result
 * to the view (commitFromView, finishEdit, cancelEdit) rather than writing it to the model. paint
 * adds a push button at the right of the current cell when its column has a chooser.
 */
#include "CellworkDelegate.h"

#include "CellInput.h"
#include "CellworkModel.h"
#include "CellworkView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace gridbase {

namespace {

// The chooser's picture: three dots, as on the button of a chooser field.
QIcon chooserIcon()
{
    // The icon is built once, on first use, and shared by every editor.
    static QIcon icon = [] {
        QPixmap pixmap(12, 12);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // Three 2x2 squares at x 1, 5 and 9, near the bottom of a 12x12 transparent picture.
        for (int x : { 1, 5, 9 })
            p.drawRect(x, 8, 2, 2);
        return QIcon(pixmap);
    }();
    return icon;
}

Qt::Alignment lineAlign(int align)
{
    // Any align other than AlignRight or AlignCenter gives left; the text is always centred
    // vertically.
    return (align == AlignRight ? Qt::AlignRight : (align == AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft))
        | Qt::AlignVCenter;
}

} // namespace

CellworkDelegate::CellworkDelegate(CellworkView* view) : PlainCellDelegate(view), m_view(view) {}

QRect CellworkDelegate::chooserRect(const QRect& cell)
{
    // The width is the cell height held between 12 and 18: a 24-pixel cell gets 18, a 10-pixel
    // cell gets 12. The button sits flush with the cell's right edge.
    const int w = std::min(18, std::max(12, cell.height()));
    return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

QWidget* CellworkDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const CellworkColumn& column = m_view->cells()->column(index.column());
    QWidget* editor;
    // A column with list items gets a combo box; every other column gets a line edit.
    if (!column.items.isEmpty()) {
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("cellList"));
        list->addItems(column.items);
        editor = list;
    } else {
        editor = lineEditor(parent, index);
    }
    editor->setAutoFillBackground(true);
    // The editor is remembered so that setModelData, destroyEditor and the key filter act only on
    // this editor.
    m_editor = editor;
    return editor;
}

QWidget* CellworkDelegate::lineEditor(QWidget* parent, const QModelIndex& index) const
{
    const CellworkColumn& column = m_view->cells()->column(index.column());
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("cellEditor"));
    edit->setFrame(false);
    edit->setAlignment(lineAlign(column.align));
    // The edit owns the validator, which checks typing against the column's kind.
    edit->setValidator(new CellValidator(column.kind, edit));
    if (column.button) {
        QAction* choose = edit->addAction(chooserIcon(), QLineEdit::TrailingPosition);
        choose->setToolTip(QStringLiteral("Выбрать (F4)"));
        // Triggering the action opens the chooser through the view, as F4 does.
        connect(choose, &QAction::triggered, m_view, [view = m_view] { view->chooserFromEditor(); });
        // Names the tool buttons QLineEdit made for the action, so they can be found by object
        // name.
        for (QToolButton* b : edit->findChildren<QToolButton*>())
            b->setObjectName(QStringLiteral("chooserButton"));
    }
    return edit;
}

void CellworkDelegate::setEditorData(QWidget* editor, const QModelIndex&) const
{
    // Only when the editor opens: later refreshes must not undo what is typed.
    if (!m_hasPending)
        return;
    m_hasPending = false;
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // Delimiter characters in the pending text become spaces, and the whole text is selected
        // so typing replaces it.
        edit->setText(CleanCellText(m_pending));
        edit->selectAll();
    } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // A text that is not in the list selects the first item, since findText gives -1.
        list->setCurrentIndex(std::max(0, list->findText(m_pending)));
    }
}

QString CellworkDelegate::editorText() const
{
    // Reads from whichever kind of editor is open; gives an empty string when none is.
    if (auto* edit = qobject_cast<QLineEdit*>(m_editor.data()))
        return edit->text();
    if (auto* list = qobject_cast<QComboBox*>(m_editor.data()))
        return list->currentText();
    return QString();
}

void CellworkDelegate::typeIntoEditor(const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(m_editor.data())) {
        // Selecting everything first makes the inserted text replace the whole content.
        edit->selectAll();
        edit->insert(text);
    } else if (auto* list = qobject_cast<QComboBox*>(m_editor.data())) {
        // A combo box takes the first item that starts with the text; with no match the choice
        // stays.
        const int i = list->findText(text, Qt::MatchStartsWith);
        if (i >= 0)
            list->setCurrentIndex(i);
    }
}

void CellworkDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    // Focus leaving the editor, or the current cell moved by a click: the
    // item view commits through here.
    if (editor == m_editor)
        m_view->commitFromView(index, editorText());
}

void CellworkDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    // The editor covers exactly the cell's rectangle.
    editor->setGeometry(option.rect);
}

void CellworkDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // The remembered editor is cleared when it is the one going away, before the base class
    // destroys it.
    if (editor == m_editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void CellworkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    PlainCellDelegate::paint(painter, option, index);
    // The button is drawn only on the current cell, and only when its index reports ButtonRole.
    if (!index.data(CellworkModel::ButtonRole).toBool() || index != m_view->currentIndex())
        return;
    QStyleOptionButton button;
    button.rect = chooserRect(option.rect);
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.text = QStringLiteral("…");
    // Drawn with the application's style, with an ellipsis as its text.
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
}

bool CellworkDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    // Only key presses in the remembered editor are intercepted; everything else goes to the base
    // filter.
    if (editor && editor == m_editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (editorKey(editor, key->key(), key->modifiers()))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

bool CellworkDelegate::editorKey(QWidget* editor, int key, Qt::KeyboardModifiers modifiers)
{
    // Up, Down and F4 are handled only for a line edit.
    const bool line = qobject_cast<QLineEdit*>(editor) != nullptr;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_view->finishEdit(VK_RETURN, false);
        return true;
    case Qt::Key_Tab:
        m_view->finishEdit(VK_TAB, false);
        return true;
    case Qt::Key_Backtab:
        m_view->finishEdit(VK_TAB, true);
        return true;
    case Qt::Key_Escape:
        m_view->cancelEdit();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // In a combo box, Up and Down stay with the list to change its choice.
        if (!line)
            return false;
        // Alt+Down opens the chooser instead of moving to another row.
        if (key == Qt::Key_Down && (modifiers & Qt::AltModifier)) {
            m_view->chooserFromEditor();
            return true;
        }
        m_view->finishEdit(key == Qt::Key_Up ? VK_UP : VK_DOWN, false);
        return true;
    case Qt::Key_F4:
        // A combo box keeps F4 for itself.
        if (!line)
            return false;
        m_view->chooserFromEditor();
        return true;
    default:
        // Keys not handled here return false, so the base filter gets them.
        return false;
    }
}

} // namespace gridbase
