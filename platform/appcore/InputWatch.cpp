/*
 * Sorts each child widget of a form into a kind of field, connects each kind to a signal that
 * fires on the user's input only, and marks the widget so later sweeps skip it. FieldValue turns
 * each kind into one string, parts split by 0x1f and ticks set off by 0x1e, so two ReadInputFields
 * snapshots compare by plain equality. KindOf decides both what is watched and what is read, so
 * the two always cover the same widgets.
 */
#include "InputWatch.h"

#include "CellworkView.h"
#include "afx.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

namespace appcore {

namespace {

// Dynamic property set once a widget's signals are connected; Watch returns early on it, so a
// second sweep adds no duplicate connections or filters.
const char* const kWatched = "vornalInputWatched";

// An edit that belongs to a composite field (a grid's cell editor, the text
// of a date picker) is watched through that field.
bool PartOfComposite(const QWidget* w)
{
    // Every ancestor is checked, so an editor at any depth under a grid view or spin box counts as
    // part of it; QDateTimeEdit is a QAbstractSpinBox.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

enum class Kind { None, Grid, Date, Line, Text, List, Box, Ticks };

// Grids, list widgets and date edits are classified before PartOfComposite is asked, so they keep
// their kind even inside a composite; only line, text, combo and button widgets under one become
// None.
Kind KindOf(const QWidget* w)
{
    if (qobject_cast<const gridbase::CellworkView*>(w))
        return Kind::Grid;
    // A check list: its ticks are the field (a list to choose from is none).
    if (qobject_cast<const QListWidget*>(w))
        return dynamic_cast<CCheckListBox*>(CWnd::FromQWidget(w)) ? Kind::Ticks : Kind::None;
    if (qobject_cast<const QDateTimeEdit*>(w))
        return Kind::Date;
    if (PartOfComposite(w))
        return Kind::None;
    if (qobject_cast<const QLineEdit*>(w))
        return Kind::Line;
    if (qobject_cast<const QPlainTextEdit*>(w))
        return Kind::Text;
    if (qobject_cast<const QComboBox*>(w))
        return Kind::List;
    if (auto* box = qobject_cast<const QAbstractButton*>(w))
        return box->isCheckable() ? Kind::Box : Kind::None;
    return Kind::None;
}

// Tells the form of a field taking the focus: what the field holds then is
// what the user starts from.
class FocusTell : public QObject {
public:
    // Parented to the field, so the filter is deleted with it.
    FocusTell(QWidget* field, std::function<void(QWidget*)> focused) : QObject(field), m_focused(std::move(focused)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && m_focused)
            m_focused(static_cast<QWidget*>(watched));
        // False lets the focus event reach the field as usual.
        return false;
    }

private:
    std::function<void(QWidget*)> m_focused;
};

void Watch(QWidget* w, const std::function<void(QWidget*)>& note, const std::function<void(QWidget*)>& focused)
{
    if (w->property(kWatched).toBool())
        return;
    // Each connection below uses the field as its context object, so it is dropped when the field
    // is destroyed.
    const auto tell = [w, note] { note(w); };
    switch (KindOf(w)) {
    case Kind::Grid:
        QObject::connect(static_cast<gridbase::CellworkView*>(w), &gridbase::CellworkView::userEdited, w, tell);
        break;
    case Kind::Date:
        // The program's own dates are set without a signal (CDateTimeCtrl::SetTime).
        QObject::connect(static_cast<QDateTimeEdit*>(w), &QDateTimeEdit::dateTimeChanged, w, tell);
        break;
    case Kind::Line:
        // textEdited, unlike textChanged, is not emitted by setText, so the program's own text is
        // no input.
        QObject::connect(static_cast<QLineEdit*>(w), &QLineEdit::textEdited, w, tell);
        break;
    case Kind::Text: {
        auto* text = static_cast<QPlainTextEdit*>(w);
        // textChanged also fires on setPlainText; requiring focus keeps text the program sets
        // while the user is elsewhere from counting.
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [text, tell] {
            if (text->hasFocus())
                tell();
        });
        break;
    }
    case Kind::List:
        // activated fires on the user's choice only, not on setCurrentIndex.
        QObject::connect(static_cast<QComboBox*>(w), &QComboBox::activated, w, tell);
        break;
    case Kind::Box:
        // clicked, unlike toggled, is not emitted by setChecked.
        QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, w, tell);
        break;
    case Kind::Ticks: {
        // The program ticks the list while the user is elsewhere (a load).
        auto* list = static_cast<QListWidget*>(w);
        QObject::connect(list, &QListWidget::itemChanged, list, [list, tell] {
            if (list->hasFocus())
                tell();
        });
        break;
    }
    case Kind::None:
        // Returns before the filter and the property, so a widget of no kind is classified again
        // at each sweep.
        return;
    }
    if (focused)
        w->installEventFilter(new FocusTell(w, focused));
    w->setProperty(kWatched, true);
}

void WatchNow(QWidget* form, const std::function<void(QWidget*)>& note, const std::function<void(QWidget*)>& focused)
{
    for (QWidget* w : form->findChildren<QWidget*>())
        Watch(w, note, focused);
}

QString GridValue(const gridbase::CellworkView* grid)
{
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return QString();
    // The shape comes first ("2x3" for 2 rows, 3 columns), so grids with equal cell texts but
    // different shapes differ.
    QString value = QString::number(model->rowCount()) + QChar(u'x') + QString::number(model->columnCount());
    for (int row = 0; row < model->rowCount(); ++row)
        for (int col = 0; col < model->columnCount(); ++col) {
            const QModelIndex cell = model->index(row, col);
            value += QChar(0x1f) + cell.data(Qt::EditRole).toString();
            const QVariant tick = cell.data(Qt::CheckStateRole);
            if (tick.isValid())
                value += QChar(0x1e) + QString::number(tick.toInt());
        }
    return value;
}

} // namespace

void WatchUserInput(QWidget* form, const std::function<void(QWidget*)>& note,
                    const std::function<void(QWidget*)>& focused)
{
    if (!form)
        return;
    WatchNow(form, note, focused);
    // The timer is bound to the form and the pointer checked again, so the second sweep is skipped
    // once the form is gone.
    QPointer<QWidget> later(form);
    QTimer::singleShot(0, form, [later, note, focused] {
        if (later)
            WatchNow(later, note, focused);
    });
}

QString FieldValue(const QWidget* field)
{
    switch (KindOf(field)) {
    case Kind::Grid:
        return GridValue(static_cast<const gridbase::CellworkView*>(field));
    case Kind::Date: {
        auto* date = static_cast<const QDateTimeEdit*>(field);
        // The shown text is added so typing that has not yet changed the date-time still differs.
        return date->dateTime().toString(Qt::ISODate) + QChar(0x1f) + date->text();
    }
    case Kind::Line:
        return static_cast<const QLineEdit*>(field)->text();
    case Kind::Text:
        return static_cast<const QPlainTextEdit*>(field)->toPlainText();
    case Kind::List: {
        auto* list = static_cast<const QComboBox*>(field);
        // Index and text, so text typed into an editable combo counts even at the same index.
        return QString::number(list->currentIndex()) + QChar(0x1f) + list->currentText();
    }
    case Kind::Box:
        return static_cast<const QAbstractButton*>(field)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::Ticks: {
        auto* list = static_cast<const QListWidget*>(field);
        QString ticks;
        for (int i = 0; i < list->count(); ++i)
            ticks += list->item(i)->text() + QChar(0x1e) + QString::number(int(list->item(i)->checkState())) + QChar(0x1f);
        return ticks;
    }
    case Kind::None:
        break;
    }
    return QString();
}

FieldValues ReadInputFields(QWidget* form)
{
    FieldValues values;
    if (!form)
        return values;
    // Keys are widget pointers, so two snapshots compare only while the same widgets live.
    for (const QWidget* w : form->findChildren<QWidget*>())
        if (KindOf(w) != Kind::None)
            values.insert(w, FieldValue(w));
    return values;
}

} // namespace appcore
