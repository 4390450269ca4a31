/*
 * Builds the date-time picker control out of Qt widgets: Picker puts an optional check box beside
 * a QDateTimeEdit, create makes it from the window style, and connect turns its signals into
 * DTN_DATETIMECHANGE notices and sets up DTN_DROPDOWN and DTN_CLOSEUP for the calendar once one
 * exists. CDateTimeCtrl's Get and Set calls read and write the Picker found behind the window, an
 * unchecked box standing for no value, and proc answers DTM_ messages by calling them. Picker's
 * event filter adds typing a whole date after Ctrl+A, and SetTime blocks signals so a programmatic
 * set sends no change notice.
 */
#include "ctl/CDateTimeCtrl.h"
#include "dlg/CDataExchange.h"
#include "wnd/AfxControlClass.h"
#include "wnd/NativeWindowProc.h"
#include "wnd/WndHandleTable.h"
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QLocale>
#include <optional>
#include <QSignalBlocker>

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

namespace {

// The picker: an optional "has a value" check box and the date edit.
class Picker : public QWidget, public AfxTextWidget {
public:
    // Only DTS_SHOWNONE adds the check box, starting checked. The constructor reads the style
    // argument; the member style is set afterwards by create and is what eventFilter and SetFormat
    // read.
    Picker(DWORD style, QWidget* parent) : QWidget(parent)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        if (style & DTS_SHOWNONE) {
            check = new QCheckBox(this);
            check->setChecked(true);
            layout->addWidget(check);
        }
        edit = new QDateTimeEdit(QDate::currentDate(), this);
        // Month and day names in Russian, the week from Monday, whatever the
        // machine's locale.
        edit->setLocale(russian());
        // DTS_UPDOWN gives spin arrows instead of a popup calendar.
        edit->setCalendarPopup(!(style & DTS_UPDOWN));
        edit->setDisplayFormat(defaultFormat(style));
        layout->addWidget(edit, 1);
        // Focus given to the picker goes on to the date edit.
        setFocusProxy(edit);
        if (check)
            QObject::connect(check, &QCheckBox::toggled, edit, &QWidget::setEnabled);
        edit->installEventFilter(this);
        // The inner line edit is watched too, for the clicks handled in eventFilter.
        if (auto* text = edit->findChild<QLineEdit*>())
            text->installEventFilter(this);
    }
    // Ctrl+A starts a whole date anew: the field's text is selected and the
    // keys typed after it ("15.03.2025", "15032025", "1.3.2025") are taken as
    // one date, set when it is whole. The field's own typing goes part by
    // part, and a selection over every part takes no digit at all.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // A click in the field selects the part clicked (the day, the month,
        // the year): the digits typed next replace it. Left with the cursor
        // inside a whole part, the field took no digit at all.
        if (watched != edit && e->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && !replacing) {
            auto* text = qobject_cast<QLineEdit*>(watched);
            // Acts only when nothing is selected, so a dragged selection is kept.
            if (text && !text->hasSelectedText() && edit->currentSection() != QDateTimeEdit::NoSection)
                edit->setSelectedSection(edit->currentSection());
            return QWidget::eventFilter(watched, e);
        }
        if (watched != edit)
            return QWidget::eventFilter(watched, e);
        // Leaving the field abandons a date typed after Ctrl+A.
        if (e->type() == QEvent::FocusOut)
            replacing.reset();
        if (e->type() != QEvent::KeyPress)
            return QWidget::eventFilter(watched, e);
        auto* key = static_cast<QKeyEvent*>(e);
        // Ctrl+A starts a typed date only for date formats; with the time format it keeps its
        // usual meaning.
        if (key->matches(QKeySequence::SelectAll) && (style & DTS_TIMEFORMAT) != DTS_TIMEFORMAT) {
            edit->selectAll();
            replacing = QString();
            return true;
        }
        if (!replacing)
            return QWidget::eventFilter(watched, e);
        const QString text = key->text();
        // Backspace drops the last typed character; on empty text it does nothing.
        if (key->key() == Qt::Key_Backspace) {
            replacing->chop(1);
            return true;
        }
        // Digits are kept and any of . , / - becomes a dot, so "15/03/2025" is read as
        // "15.03.2025".
        if (text.size() == 1 && (text[0].isDigit() || QStringLiteral(".,/-").contains(text[0]))) {
            *replacing += text[0].isDigit() ? text[0] : QChar(u'.');
            // A valid whole date ends the typing and sets the edit, which emits dateTimeChanged
            // when the date differs. A whole but impossible date such as "31.02.2025" gives a null
            // QDate, so the user hears a beep and starts over; texts not yet whole keep
            // collecting.
            if (const QDate date = WholeDate(*replacing); date.isValid()) {
                replacing.reset();
                edit->setDate(date);
            } else if (date.isNull() && IsWhole(*replacing)) {
                // No such day: the typing starts again.
                QApplication::beep();
                replacing = QString();
            }
            return true;
        }
        // Any other key ends the typed date and reaches the field as usual.
        replacing.reset();
        return QWidget::eventFilter(watched, e);
    }
    // Whether a typed text is a whole date: three parts with a year of four
    // digits, or eight digits.
    static bool IsWhole(const QString& typed)
    {
        const QStringList parts = typed.split(u'.');
        // "1.3.2025" has three parts and a four-digit year, and "15032025" is eight digits with no
        // dot; "1.3.25" is never whole, so typing goes on.
        return (parts.size() == 3 && parts[2].size() == 4) || (parts.size() == 1 && typed.size() == 8);
    }
    static QDate WholeDate(const QString& typed)
    {
        if (!IsWhole(typed))
            return QDate();
        const QStringList parts = typed.split(u'.');
        if (parts.size() == 3)
            return QDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
        // Eight digits are read as day, month, year: "15032025" gives 15 March 2025.
        return QDate(typed.mid(4, 4).toInt(), typed.mid(2, 2).toInt(), typed.left(2).toInt());
    }
    static QLocale russian() { return QLocale(QLocale::Russian, QLocale::Russia); }
    static QString defaultFormat(DWORD style)
    {
        if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
            return QStringLiteral("HH:mm:ss");
        if (style & DTS_LONGDATEFORMAT)
            return QStringLiteral("d MMMM yyyy 'г.'");
        return QStringLiteral("dd.MM.yyyy");
    }
    // Without a check box a value is always present.
    bool hasValue() const { return !check || check->isChecked(); }
    // The window text is empty while unchecked and otherwise the edit's displayed text.
    CString windowText() const override { return hasValue() ? CString(edit->text()) : CString(); }
    // Setting the window text is ignored; the value changes only through SetTime and typing.
    void setWindowText(const CString&) override {}

    QCheckBox* check = nullptr;
    QDateTimeEdit* edit = nullptr;
    DWORD style = 0;
    std::optional<QString> replacing; // the keys typed since Ctrl+A, while a whole date is typed
};

// Null when the window's widget is not a Picker.
Picker* picker(const CWnd* w) { return dynamic_cast<Picker*>(w->GetQWidget()); }

QWidget* create(const AfxControlCreate& cc)
{
    auto* p = new Picker(cc.style, cc.parent);
    p->style = cc.style;
    p->setGeometry(cc.rect);
    // WS_TABSTOP allows focus by tab; otherwise only a click focuses it.
    p->setFocusPolicy(cc.style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    return p;
}

SYSTEMTIME systemTimeOf(const QDateTime& t)
{
    // Milliseconds stay zero.
    SYSTEMTIME st = {};
    st.wYear = (WORD)t.date().year();
    st.wMonth = (WORD)t.date().month();
    st.wDay = (WORD)t.date().day();
    // Qt numbers weekdays from Monday 1 to Sunday 7; % 7 makes Sunday 0 and leaves Monday 1.
    st.wDayOfWeek = (WORD)(t.date().dayOfWeek() % 7);
    st.wHour = (WORD)t.time().hour();
    st.wMinute = (WORD)t.time().minute();
    st.wSecond = (WORD)t.time().second();
    return st;
}

void notifyChange(HWND h)
{
    // Looks the window up again on each signal, so a signal for a window no longer live sends
    // nothing.
    WndRecord* rec = WndHandleTable::findLive(h);
    auto* p = rec ? dynamic_cast<Picker*>(rec->widget.data()) : nullptr;
    if (!p)
        return;
    NMDATETIMECHANGE change = {};
    change.nmhdr.code = DTN_DATETIMECHANGE;
    // The time is sent even when unchecked, with GDT_NONE telling the parent to disregard it.
    change.dwFlags = p->hasValue() ? GDT_VALID : GDT_NONE;
    change.st = systemTimeOf(p->edit->dateTime());
    AfxNotifyParentNM(h, &change.nmhdr);
}

void notifyCode(HWND h, UINT code)
{
    NMHDR hdr = {};
    hdr.code = code;
    AfxNotifyParentNM(h, &hdr);
}

// The calendar's window opening and closing become DTN_DROPDOWN/DTN_CLOSEUP.
class CalendarWatch : public QObject {
public:
    explicit CalendarWatch(HWND h, QObject* parent) : QObject(parent), m_h(h) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            notifyCode(m_h, DTN_DROPDOWN);
        else if (e->type() == QEvent::Hide)
            notifyCode(m_h, DTN_CLOSEUP);
        // Never consumes the event, so the calendar shows and hides as usual.
        return false;
    }

private:
    HWND m_h;
};

// A calendar is a large widget with its own icons: building one for every
// date field made a form with two dates open several milliseconds slower.
// It is made when the user first presses a key or the mouse in the field
// (before the field itself opens it), and watched from then on.
class CalendarOnDemand : public QObject {
public:
    CalendarOnDemand(HWND h, QDateTimeEdit* edit) : QObject(edit), m_h(h), m_edit(edit) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        // Only the first mouse press or key press acts; the filter then removes itself and is
        // deleted later, so the setup runs once.
        if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress)
            return false;
        m_edit->removeEventFilter(this);
        if (QCalendarWidget* cal = m_edit->calendarWidget()) {
            cal->setLocale(Picker::russian());
            cal->setFirstDayOfWeek(Qt::Monday);
            // The watcher is owned by the picker, so it lives as long as the control.
            cal->window()->installEventFilter(new CalendarWatch(m_h, m_edit->parent()));
        }
        deleteLater();
        return false;
    }

private:
    HWND m_h;
    QDateTimeEdit* m_edit;
};

void connect(QWidget* w, HWND h)
{
    auto* p = static_cast<Picker*>(w);
    // The lambdas hold the HWND rather than a pointer, so notifyChange can check that the window
    // is still live.
    QObject::connect(p->edit, &QDateTimeEdit::dateTimeChanged, p, [h] { notifyChange(h); });
    if (p->check)
        QObject::connect(p->check, &QCheckBox::toggled, p, [h] { notifyChange(h); });
    // Only popup pickers get the deferred calendar setup; DTS_UPDOWN pickers have no calendar.
    if (p->edit->calendarPopup())
        p->edit->installEventFilter(new CalendarOnDemand(h, p->edit));
}

LRESULT proc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    auto* ctl = static_cast<CDateTimeCtrl*>(pWnd);
    // handled tells the caller whether the message was answered here; it is reset for messages
    // left to default handling.
    handled = true;
    switch (message) {
    case DTM_GETSYSTEMTIME: return (LRESULT)ctl->GetTime(reinterpret_cast<LPSYSTEMTIME>(lParam));
    case DTM_SETSYSTEMTIME:
        // GDT_NONE clears the value, which succeeds only with a check box; otherwise lParam points
        // at a SYSTEMTIME.
        return ctl->SetTime(wParam == GDT_NONE ? nullptr : reinterpret_cast<LPSYSTEMTIME>(lParam));
    case DTM_SETFORMAT: return ctl->SetFormat(reinterpret_cast<LPCTSTR>(lParam));
    // The picker keeps arrow and character keys instead of leaving them to the dialog.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    }
    handled = false;
    return 0;
}

} // namespace

// Registers the class name used by Create with the functions that build the widget, make the
// CDateTimeCtrl, answer messages and connect signals.
void AfxRegisterDateTimeClass()
{
    AfxRegisterControlClass(
        { "SysDateTimePick32", &create, [] { return static_cast<CWnd*>(new CDateTimeCtrl); }, &proc, &connect });
}

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysDateTimePick32", nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    Picker* p = picker(this);
    // GDT_ERROR when the window has no Picker behind it.
    if (!p)
        return (DWORD)GDT_ERROR;
    if (!p->hasValue()) {
        // An unchecked picker marks the destination invalid and answers GDT_NONE.
        timeDest.SetStatus(COleDateTime::invalid);
        return GDT_NONE;
    }
    QDateTime t = p->edit->dateTime();
    timeDest.SetDateTime(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                         t.time().second());
    return GDT_VALID;
}

DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const
{
    Picker* p = picker(this);
    if (!p || !pTimeDest)
        return (DWORD)GDT_ERROR;
    *pTimeDest = systemTimeOf(p->edit->dateTime());
    return p->hasValue() ? GDT_VALID : GDT_NONE;
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    Picker* p = picker(this);
    if (!p)
        return FALSE;
    // Signals are blocked so setting the value sends no DTN_DATETIMECHANGE.
    QSignalBlocker block(p->edit);
    QSignalBlocker blockCheck(p->check);
    if (timeNew.GetStatus() != COleDateTime::valid) {
        // Without a check box there is no empty state, so an invalid or null time is refused.
        if (!p->check)
            return FALSE;
        p->check->setChecked(false);
        p->edit->setEnabled(false);
        return TRUE;
    }
    if (p->check) {
        p->check->setChecked(true);
        p->edit->setEnabled(true);
    }
    p->edit->setDateTime(QDateTime(QDate(timeNew.GetYear(), timeNew.GetMonth(), timeNew.GetDay()),
                                   QTime(timeNew.GetHour(), timeNew.GetMinute(), timeNew.GetSecond())));
    return TRUE;
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime* pTimeNew)
{
    if (pTimeNew)
        return SetTime(*pTimeNew);
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    return SetTime(none);
}

BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew)
{
    // A null pointer clears the value as SetTime(nullptr) does.
    if (!pTimeNew)
        return SetTime(static_cast<const COleDateTime*>(nullptr));
    return SetTime(COleDateTime(pTimeNew->wYear, pTimeNew->wMonth, pTimeNew->wDay, pTimeNew->wHour,
                                pTimeNew->wMinute, pTimeNew->wSecond));
}

BOOL CDateTimeCtrl::SetFormat(LPCTSTR pstrFormat)
{
    Picker* p = picker(this);
    if (!p)
        return FALSE;
    QString format = AfxQ(pstrFormat);
    // An empty or null format goes back to the style's default format.
    p->edit->setDisplayFormat(format.isEmpty() ? Picker::defaultFormat(p->style) : format);
    return TRUE;
}

BOOL CDateTimeCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    Picker* p = picker(this);
    if (!p)
        return FALSE;
    // A null or invalid bound leaves that end as it was; only dates are bounded, not times.
    if (pMinRange && pMinRange->GetStatus() == COleDateTime::valid)
        p->edit->setMinimumDate(QDate(pMinRange->GetYear(), pMinRange->GetMonth(), pMinRange->GetDay()));
    if (pMaxRange && pMaxRange->GetStatus() == COleDateTime::valid)
        p->edit->setMaximumDate(QDate(pMaxRange->GetYear(), pMaxRange->GetMonth(), pMaxRange->GetDay()));
    return TRUE;
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value)
{
    auto* ctl = static_cast<CDateTimeCtrl*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
    if (!ctl)
        return;
    // On save the control's value goes into value, an unchecked picker giving an invalid date;
    // otherwise value is shown in the control.
    if (pDX->m_bSaveAndValidate)
        ctl->GetTime(value);
    else
        ctl->SetTime(value);
}
