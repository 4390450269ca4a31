#include "dlg/AfxMessageBox.h"
#include "app/CWinApp.h"
#include "dlg/AfxBoxTextMeasures.h"
#include "dlg/AfxFailureScope.h"
#include "dlg/AfxInteraction.h"
#include "dlg/AfxMessageHold.h"
#include "res/AfxResources.h"
#include "wnd/AfxMessages.h"
#include "wnd/AfxTitleFit.h"
#include "wnd/CWnd.h"
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>
#include <QTranslator>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct ButtonKind {
    int id;
    const char* text;
    QMessageBox::ButtonRole role;
};

std::vector<ButtonKind> buttonsOf(UINT type)
{
    const ButtonKind ok { IDOK, "ОК", QMessageBox::AcceptRole };
    const ButtonKind cancel { IDCANCEL, "Отмена", QMessageBox::RejectRole };
    const ButtonKind yes { IDYES, "Да", QMessageBox::YesRole };
    const ButtonKind no { IDNO, "Нет", QMessageBox::NoRole };
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return { ok, cancel };
    case MB_ABORTRETRYIGNORE:
        return { { IDABORT, "Прервать", QMessageBox::RejectRole },
                 { IDRETRY, "Повтор", QMessageBox::AcceptRole },
                 { IDIGNORE, "Пропустить", QMessageBox::AcceptRole } };
    case MB_YESNOCANCEL: return { yes, no, cancel };
    case MB_YESNO: return { yes, no };
    case MB_RETRYCANCEL: return { { IDRETRY, "Повтор", QMessageBox::AcceptRole }, cancel };
    default: return { ok };
    }
}

QMessageBox::Icon iconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The box's own captions in Russian: the button that shows its details.
class BoxCaptions : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "QMessageBox") != 0)
            return {};
        if (qstrcmp(source, "Show Details...") == 0)
            return QStringLiteral("Подробнее...");
        if (qstrcmp(source, "Hide Details...") == 0)
            return QStringLiteral("Скрыть подробности");
        return {};
    }
    bool isEmpty() const override { return false; }
};

void installBoxCaptions()
{
    static BoxCaptions* captions = nullptr;
    if (!captions) {
        captions = new BoxCaptions;
        QCoreApplication::installTranslator(captions);
    }
}

// A box as Ctrl+C copies it: its title, text and buttons (and its details when
// it has them), each between lines of dashes, as a message is passed on.
QString WholeText(const QMessageBox* box)
{
    const QString line = QStringLiteral("---------------------------\n");
    QString copied = line + box->windowTitle() + QLatin1Char('\n') + line + box->text() + QLatin1Char('\n') + line;
    if (auto* row = box->findChild<QDialogButtonBox*>()) {
        for (const QAbstractButton* button : row->buttons())
            copied += button->text() + QStringLiteral("   ");
        copied += QLatin1Char('\n') + line;
    }
    if (!box->detailedText().isEmpty())
        copied += box->detailedText() + QLatin1Char('\n') + line;
    return copied;
}

// A box set out once, at the size it is shown at. As it is shown, the toolkit
// fixes the box's size from its text and buttons, measuring the text again,
// and the title keeper then widens it to its title. Its layout waits for both:
// set out before, it would be set out at the size the window had (first one of
// its layout's choosing), then at the toolkit's and at the keeper's, the text
// measured and placed each time.
//
// Its text is a plain label: the program's boxes are not selected with the
// mouse (Ctrl+C copies the whole box), and a label that may be selected sets
// its text out through a text document, far dearer at each measure than the
// plain label's lines. The label is made plain before it is given its text:
// the toolkit's box, given its text as it is built, sets it out through a
// document at once (the label may still be selected then), a tenth of all a
// question costs. The text's measures are kept for the next box of the
// same text (AfxBoxTextMeasures.h): the question after each save is set out
// without measuring its text again.
class SizedBox : public QMessageBox {
public:
    SizedBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
        : QMessageBox(icon, QString(), QString(), QMessageBox::NoButton, parent)
        , m_label(findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
    {
        if (m_label) {
            m_label->setTextInteractionFlags(Qt::NoTextInteraction);
            AfxKeepBoxTextPaint(m_label);
        }
        setWindowTitle(title);
        setText(text);
        connect(this, &QMessageBox::buttonClicked, this, [this](QAbstractButton* button) { m_answer = button; });
    }

    // The button that answered this showing: the one clicked (Enter and
    // Escape click theirs), or the escape button of a box closed by its
    // window's close button; none for a box closed without either. Each
    // showing starts without one, whatever answered the box before.
    QAbstractButton* answer() const { return m_answer; }

    // Called once the box has its text, buttons and details, before it is shown.
    void setOutWhenShown()
    {
        if (m_label)
            AfxKeepBoxTextMeasures(m_label);
        if (QLayout* grid = layout())
            grid->setEnabled(false);
        // A size of its own: a window without one is given its layout's
        // choice when shown, and the toolkit's own follows at once.
        resize(size());
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy) && !copiesSelectedDetails()) {
            QGuiApplication::clipboard()->setText(WholeText(this));
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void showEvent(QShowEvent* event) override
    {
        m_answer = nullptr;
        QMessageBox::showEvent(event);
        m_shown.start();
        qApp->installEventFilter(this);
        QLayout* grid = layout();
        if (grid && !grid->isEnabled()) {
            grid->setEnabled(true);
            if (!grid->activate())
                grid->setGeometry(contentsRect());
        }
    }

    void closeEvent(QCloseEvent* event) override
    {
        QMessageBox::closeEvent(event);
        if (event->isAccepted() && !m_answer)
            m_answer = clickedButton();
    }

    void hideEvent(QHideEvent* event) override
    {
        qApp->removeEventFilter(this);
        QMessageBox::hideEvent(event);
    }

    // Keys from the keyboard that reach the box in its first moments were
    // typed before the user could read it (a Tab and Enter typed on after a
    // date that raised the question): they are dropped, so that no habit
    // answers a question. Ctrl+C, which answers nothing, is taken at once.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !event->spontaneous())
            return QMessageBox::eventFilter(watched, event);
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target || target->window() != this || static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return QMessageBox::eventFilter(watched, event);
        return m_shown.isValid() && m_shown.elapsed() < kTypedAheadMs;
    }

private:
    static constexpr qint64 kTypedAheadMs = 400;
    QLabel* m_label;
    QElapsedTimer m_shown;
    QPointer<QAbstractButton> m_answer;

    // Text selected in the shown details is what Ctrl+C copies.
    bool copiesSelectedDetails() const
    {
        auto* details = findChild<QTextEdit*>();
        return details && details->isVisible() && details->textCursor().hasSelection();
    }
};

// The box of the questions a window asks one after another ("Записать
// изменения ? " before each save, the offer of a new document after it): kept
// hidden for the next question of the same buttons and icon over the same
// window, which only takes its text, title, default and focus, instead of a
// box built, given a window of the system's and destroyed at each question.
// What a showing leaves is made new for the next: its answer, its default
// and focus, its place (centred again). A box with details, one whose default
// is none of its buttons, one asked while the kept box is shown (a box shown
// from a box) and one without a window over it are built for the question
// alone, as before. The kept box goes with its window.
struct KeptBox {
    QPointer<SizedBox> box;
    UINT kind = 0;
    bool inUse = false;
};

KeptBox& keptBox()
{
    static KeptBox kept;
    return kept;
}

void addButtons(SizedBox& box, const std::vector<ButtonKind>& kinds)
{
    for (const ButtonKind& kind : kinds)
        box.addButton(QString::fromUtf8(kind.text), kind.role)->setProperty("afx_id", kind.id);
}

// The default and escape button of the question of `type` (its focus on the
// default), on a box that has its buttons: found by their answers, the box
// listing its buttons by their roles.
// A default beyond the question's buttons leaves the toolkit's own.
void setDefaults(SizedBox& box, const std::vector<ButtonKind>& kinds, UINT type)
{
    const size_t def = (type & MB_DEFMASK) >> 8;
    for (QAbstractButton* b : box.buttons()) {
        const QVariant id = b->property("afx_id");
        if (!id.isValid())
            continue;
        if (def < kinds.size() && id.toInt() == kinds[def].id)
            box.setDefaultButton(qobject_cast<QPushButton*>(b));
        if (id.toInt() == IDCANCEL)
            box.setEscapeButton(b);
    }
}

int showBox(CWnd* pOwner, const CString& text, const CString& caption, UINT type, const CString& details)
{
    QWidget* parent = pOwner && pOwner->GetQWidget() ? pOwner->GetQWidget()->window() : QApplication::activeWindow();
    const std::vector<ButtonKind> kinds = buttonsOf(type);
    const QMessageBox::Icon icon = iconOf(type);
    KeptBox& kept = keptBox();
    const bool keeps = parent && details.IsEmpty() && ((type & MB_DEFMASK) >> 8) < kinds.size() && !kept.inUse;
    const UINT kind = type & (MB_TYPEMASK | MB_ICONMASK);
    std::unique_ptr<SizedBox> alone;
    SizedBox* box = nullptr;
    if (keeps && kept.box && kept.box->parentWidget() == parent && kept.kind == kind) {
        box = kept.box;
        box->setWindowTitle(caption.ToQString());
        box->setText(text.ToQString());
        // Centred over its window as a new box is, wherever the last one was.
        box->setAttribute(Qt::WA_Moved, false);
        setDefaults(*box, kinds, type);
    } else {
        auto* made = new SizedBox(icon, caption.ToQString(), text.ToQString(), parent);
        if (!details.IsEmpty()) {
            installBoxCaptions();
            made->setDetailedText(details.ToQString());
        }
        addButtons(*made, kinds);
        setDefaults(*made, kinds, type);
        if (keeps) {
            delete kept.box.data();
            kept.box = made;
            kept.kind = kind;
        } else {
            alone.reset(made);
        }
        box = made;
    }
    if (!details.IsEmpty()) {
        // "Подробнее..." only shows the details: Enter, wherever the focus
        // is, answers the box with its default button and closes it.
        for (QAbstractButton* b : box->buttons())
            if (auto* push = qobject_cast<QPushButton*>(b); push && !b->property("afx_id").isValid())
                push->setAutoDefault(false);
        if (QPushButton* answer = box->defaultButton())
            answer->setFocus();
    }
    AfxKeepTitleWhole(box);
    box->setOutWhenShown();
    AfxModalRequest req;
    req.kind = AfxModalKind::Message;
    req.text = text;
    req.caption = caption;
    req.type = (UINT)type;
    req.details = details;
    req.widget = box;
    QPointer<SizedBox> asked = box;
    const bool usesKept = box == kept.box;
    if (usesKept)
        kept.inUse = true;
    AfxRunModal(req);
    if (usesKept)
        kept.inUse = false;
    // A box whose window was closed while it asked went with the window.
    if (!asked)
        (void)alone.release();
    QAbstractButton* clicked = asked ? asked->answer() : nullptr;
    return clicked ? clicked->property("afx_id").toInt() : IDCANCEL;
}

// The answer of a question that could not be asked.
int refusedAnswer(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
    }
}

} // namespace

int AfxMessageBoxFor(CWnd* pOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return AfxMessageBoxFor(pOwner, lpszText, lpszCaption, nType, nullptr);
}

int AfxMessageBoxWithDetails(LPCTSTR lpszText, LPCTSTR lpszDetails, UINT nType)
{
    return AfxMessageBoxFor(nullptr, lpszText, nullptr, nType, lpszDetails);
}

int AfxMessageBoxFor(CWnd* pOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, LPCTSTR lpszDetails)
{
    const CString details(lpszDetails ? lpszDetails : "");
    CString text(lpszText ? lpszText : "");
    if (AfxMessagesQuietAfterFailure()) {
        // What the work would say after a failure it has reported follows
        // from that failure (a value that could not be read is not wrong).
        std::fprintf(stderr, "not shown after a reported failure: %s\n", (const char*)text);
        return (nType & MB_TYPEMASK) == MB_OK ? IDOK : refusedAnswer(nType);
    }
    if (AfxMessagesHeld()) {
        CString caption(lpszCaption ? lpszCaption : "");
        if ((nType & MB_TYPEMASK) != MB_OK) {
            qCritical("a question while the database holds locks, answered as refused without asking: \"%s\"",
                      (const char*)text);
            return refusedAnswer(nType);
        }
        AfxShowWhenFree([text, caption, nType, details] {
            AfxMessageBoxFor(nullptr, text, caption.IsEmpty() ? nullptr : (LPCTSTR)caption, nType,
                             details.IsEmpty() ? nullptr : (LPCTSTR)details);
        });
        return IDOK;
    }
    if (!qApp) {
        // No windows at all (a tool run without the interface): the text goes to stderr.
        std::fprintf(stderr, "%s\n", (const char*)text);
        if (!details.IsEmpty())
            std::fprintf(stderr, "%s\n", (const char*)details);
        return (nType & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
    }
    // The application's name titles a box, as the window system does; the
    // program sets it to the workplace's caption.
    LPCTSTR appName = AfxGetAppName();
    CString caption(lpszCaption ? lpszCaption
                                : (appName && *appName ? appName : QApplication::applicationName().toUtf8().constData()));
    if (qApp && QThread::currentThread() != qApp->thread()) {
        int result = IDCANCEL;
        QMetaObject::invokeMethod(
            qApp, [&] { result = showBox(nullptr, text, caption, nType, details); }, Qt::BlockingQueuedConnection);
        return result;
    }
    return showBox(pOwner, text, caption, nType, details);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    return AfxMessageBoxFor(nullptr, lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT)
{
    CString text;
    AfxLoadString(nIDPrompt, text, AfxGetResourceHandle());
    return AfxMessageBox(text, nType);
}

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    return AfxMessageBoxFor(CWnd::FromHandle(hWnd), lpText, lpCaption, uType);
}

BOOL MessageBeep(UINT uType)
{
    if (AfxModalDriver* d = AfxGetModalDriver())
        d->beep(uType);
    else
        QApplication::beep();
    return TRUE;
}

UINT RegisterWindowMessage(LPCTSTR lpString)
{
    static QHash<QString, UINT> known;
    QString name = QString::fromUtf8(lpString ? lpString : "");
    auto it = known.constFind(name);
    if (it != known.constEnd())
        return *it;
    UINT id = 0xC000 + (UINT)known.size();
    known.insert(name, id);
    return id;
}
