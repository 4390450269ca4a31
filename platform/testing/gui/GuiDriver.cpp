/*
 * Drives the program's dialogs in tests the way a user would. Each control helper looks up a
 * control by id under a parent, records a test failure through ADD_FAILURE when it is absent, and
 * then does nothing more. Keys are sent as synthetic press and release events to the focused
 * widget inside the target, after that target's window has been made active. Buttons are clicked,
 * combo entries picked through the list as a user opens it, and dates set through the picker's own
 * editor and checkbox. Other helpers show and activate windows, run deferred deletes and posted
 * messages, close the program's windows, and grab a window's image to count its colours.
 */
#include "GuiDriver.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

namespace afxtest {

void showActive(QWidget* w)
{
    // Processing events after activation lets the show and activation finish before a test sends
    // keys.
    w->show();
    QApplication::setActiveWindow(w->window());
    QApplication::processEvents();
}

void showActive(CWnd* w) { showActive(w->GetQWidget()); }

// Runs every pending deleteLater at once, for all objects, so deleted windows are gone before the
// next step.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void closeProgramWindows(CWinApp* app, CWnd* frame)
{
    // Deletes are flushed after the documents close and again after the frame is destroyed, so
    // each step's queued deletes run before the next.
    app->CloseAllDocuments(TRUE);
    flushDeletes();
    if (CWnd* main = frame ? frame : app->m_pMainWnd)
        main->DestroyWindow();
    flushDeletes();
}

void deliverPosted() { AfxDeliverPostedMessages(); }

CWnd* control(CWnd* parent, int id)
{
    // A missing parent is reported the same way as a missing control.
    CWnd* w = parent ? parent->GetDlgItem(id) : nullptr;
    if (!w)
        ADD_FAILURE() << "no control " << id;
    return w;
}

QString text(CWnd* parent, int id)
{
    CWnd* w = control(parent, id);
    if (!w)
        return QString();
    CString s;
    w->GetWindowText(s);
    return s.ToQString();
}

namespace {

Qt::Key keyOf(QChar c)
{
    // Letters of either case map to Key_A..Key_Z, and digits and space have their own keys. Any
    // other character gets Key_unknown but still travels as the event's text.
    QChar u = c.toUpper();
    if (u >= QLatin1Char('A') && u <= QLatin1Char('Z'))
        return Qt::Key(Qt::Key_A + (u.unicode() - 'A'));
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return Qt::Key(Qt::Key_0 + (c.unicode() - '0'));
    if (c == QLatin1Char(' '))
        return Qt::Key_Space;
    return Qt::Key_unknown;
}

// A keyboard types into the active window only: a window still waiting to be
// made active again (a report window just closed over it) is made active
// before its keys, as the window system does, so that they go where its focus
// is and the dialog's own keys (Enter, Escape) ask that widget first.
void activateFor(QWidget* w)
{
    QWidget* window = w ? w->window() : nullptr;
    // Nothing is activated while a modal widget is open, since keys then belong to it.
    if (window && window->isVisible() && !window->isActiveWindow() && !QApplication::activeModalWidget())
        QApplication::setActiveWindow(window);
}

QWidget* target(QWidget* w)
{
    activateFor(w);
    QWidget* focus = QApplication::focusWidget();
    // The focused widget is used only if it is `w` or lies inside it; otherwise the keys go to `w`
    // itself, which may be null.
    return focus && (focus == w || (w && w->isAncestorOf(focus))) ? focus : w;
}

void send(QWidget* w, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text)
{
    QKeyEvent e(type, key, mods, text);
    QApplication::sendEvent(w, &e);
}

} // namespace

void typeKeys(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // The target is found again for every character, since a key may move the focus. The
        // QPointer lets a widget deleted by the press be skipped before its release.
        QPointer<QWidget> t = target(w ? w : QApplication::focusWidget());
        if (!t)
            return;
        send(t, QEvent::KeyPress, keyOf(c), Qt::NoModifier, QString(c));
        if (t)
            send(t, QEvent::KeyRelease, keyOf(c), Qt::NoModifier, QString(c));
    }
}

void pressKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QString text;
    // Return and Enter carry "\r", Escape character 27 and Tab "\t"; other keys carry no text.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (key == Qt::Key_Escape)
        text = QString(QChar(27));
    else if (key == Qt::Key_Tab)
        text = QStringLiteral("\t");
    QPointer<QWidget> t = target(w);
    if (!t)
        return;
    send(t, QEvent::KeyPress, key, modifiers, text);
    if (t)
        send(t, QEvent::KeyRelease, key, modifiers, text);
}

void pressKey(CWnd* parent, int id, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (CWnd* w = control(parent, id)) {
        // Focus is set first so that the key lookup picks this control, or a widget inside it.
        w->SetFocus();
        pressKey(w->GetQWidget(), key, modifiers);
    }
}

void typeInto(CWnd* parent, int id, const QString& text)
{
    CWnd* w = control(parent, id);
    if (!w)
        return;
    w->SetFocus();
    // Selecting everything first makes the typed text replace the old content. An editable combo
    // box selects its line edit's content too and receives the keys there.
    w->SendMessage(EM_SETSEL, 0, (LPARAM)-1);
    if (auto* combo = qobject_cast<QComboBox*>(w->GetQWidget())) {
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
        typeKeys(combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : combo, text);
        return;
    }
    typeKeys(w->GetQWidget(), text);
}

void chooseEntry(CWnd* parent, int id, const QString& entry)
{
    auto* combo = static_cast<CComboBox*>(control(parent, id));
    if (!combo)
        return;
    // The entry is looked for once the list is open: opening may fill it.
    AfxComboUserOpen(combo);
    int index = combo->FindStringExact(-1, CString(entry));
    // The missing entry is recorded as a failure with the text looked for.
    if (index == CB_ERR)
        ADD_FAILURE() << "combo box " << id << " has no entry \"" << entry.toStdString() << "\"";
    AfxComboUserPick(combo, index);
}

void chooseEntry(CWnd* parent, int id, int index)
{
    if (auto* combo = static_cast<CComboBox*>(control(parent, id)))
        AfxComboUserChoice(combo, index);
}

void click(CWnd* parent, int id)
{
    CWnd* w = control(parent, id);
    if (!w)
        return;
    // Only controls that are buttons are clicked; any other control is reported.
    if (auto* b = qobject_cast<QAbstractButton*>(w->GetQWidget()))
        b->click();
    else
        ADD_FAILURE() << "control " << id << " is not a button";
}

void setChecked(CWnd* parent, int id, bool on)
{
    CWnd* w = control(parent, id);
    // The control is clicked only when its state differs, so the change goes through the button's
    // own click handling.
    if (w && (w->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED) != on)
        click(parent, id);
}

void pickDate(CWnd* parent, int id, const QDate& date)
{
    CWnd* w = control(parent, id);
    // A date control is found through its QDateTimeEdit child. A QCheckBox child marks a date that
    // may be left empty.
    auto* edit = w ? w->GetQWidget()->findChild<QDateTimeEdit*>() : nullptr;
    if (!edit) {
        ADD_FAILURE() << "control " << id << " is not a date picker";
        return;
    }
    // The box is checked first, so the date is set on a value that is present.
    if (auto* check = w->GetQWidget()->findChild<QCheckBox*>(); check && !check->isChecked())
        check->click();
    edit->setDate(date);
}

void clearDate(CWnd* parent, int id)
{
    CWnd* w = control(parent, id);
    auto* check = w ? w->GetQWidget()->findChild<QCheckBox*>() : nullptr;
    if (!check) {
        ADD_FAILURE() << "control " << id << " is not a date picker that may be empty";
        return;
    }
    // Unchecking the box leaves the date empty; an unchecked box is left as it is.
    if (check->isChecked())
        check->click();
}

// Sent as a menu command would be: notification code 0 and no control handle.
void command(CWnd* target, UINT id) { target->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

QImage grab(CWnd* w)
{
    QWidget* widget = w ? w->GetQWidget() : nullptr;
    // A missing window gives a null image.
    return widget ? widget->grab().toImage() : QImage();
}

int distinctColours(const QImage& image)
{
    // Pixels count as distinct by their full value, alpha included; a null image gives 0.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return (int)colours.size();
}

} // namespace afxtest
