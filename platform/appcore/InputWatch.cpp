#include "InputWatch.h"

#include "CellworkView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

namespace appcore {

namespace {

const char* const kWatched = "vornalInputWatched";

// An edit that belongs to a composite field (a grid's cell editor, the text
// of a date picker) is watched through that field.
bool PartOfComposite(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return true;
    return false;
}

void Watch(QWidget* w, const std::function<void()>& note)
{
    if (w->property(kWatched).toBool())
        return;
    if (auto* grid = qobject_cast<gridbase::CellworkView*>(w)) {
        QObject::connect(grid, &gridbase::CellworkView::userEdited, grid, note);
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
        // The program's own dates are set without a signal (CDateTimeCtrl::SetTime).
        QObject::connect(date, &QDateTimeEdit::dateTimeChanged, date, note);
    } else if (PartOfComposite(w)) {
        return;
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        QObject::connect(edit, &QLineEdit::textEdited, edit, note);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [text, note] {
            if (text->hasFocus())
                note();
        });
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        QObject::connect(list, &QComboBox::activated, list, note);
    } else if (auto* box = qobject_cast<QAbstractButton*>(w)) {
        if (!box->isCheckable())
            return;
        QObject::connect(box, &QAbstractButton::clicked, box, note);
    } else {
        return;
    }
    w->setProperty(kWatched, true);
}

void WatchNow(QWidget* form, const std::function<void()>& note)
{
    for (QWidget* w : form->findChildren<QWidget*>())
        Watch(w, note);
}

} // namespace

void WatchUserInput(QWidget* form, const std::function<void()>& note)
{
    if (!form)
        return;
    WatchNow(form, note);
    QPointer<QWidget> later(form);
    QTimer::singleShot(0, form, [later, note] {
        if (later)
            WatchNow(later, note);
    });
}

} // namespace appcore
