// A message box looks as the toolkit's own box of its text and buttons, made
// as wide as its title needs: its size, the places of its icon, text and
// buttons and the wrapping of its text. Its text is a plain label, set out as
// lines without a text document, and the box is painted once.
#include "FrameTestKit.h"
#include "GuiDriver.h"
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QFontMetrics>
#include <QLabel>
#include <QTextDocument>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

using namespace frametest;

namespace {

// A child's place, whether it is shown and, for a label, whether it wraps.
struct Part {
    QString name;
    QRect geometry;
    bool visible = false;
    bool wraps = false;
    bool operator==(const Part& o) const
    {
        return name == o.name && geometry == o.geometry && visible == o.visible && wraps == o.wraps;
    }
};

struct Look {
    QSize size;
    QString title;
    QString defaultButton;
    std::vector<Part> parts;
};

Look lookOf(QMessageBox* box)
{
    Look look;
    look.size = box->size();
    look.title = box->windowTitle();
    look.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
    for (QWidget* child : box->findChildren<QWidget*>()) {
        Part part;
        part.name = child->objectName().isEmpty() ? QString::fromLatin1(child->metaObject()->className())
                                                  : child->objectName();
        if (auto* button = qobject_cast<QPushButton*>(child))
            part.name += QLatin1Char(':') + button->text();
        part.geometry = QRect(child->mapTo(box, QPoint(0, 0)), child->size());
        part.visible = child->isVisibleTo(box);
        if (auto* label = qobject_cast<QLabel*>(child))
            part.wraps = label->wordWrap();
        look.parts.push_back(part);
    }
    std::sort(look.parts.begin(), look.parts.end(),
              [](const Part& a, const Part& b) { return a.name < b.name; });
    return look;
}

// Counts the paints of the boxes' windows and the text documents their
// labels set their text out through, shown or being built.
class BoxEvents : public QObject {
public:
    BoxEvents() { qApp->installEventFilter(this); }
    ~BoxEvents() override { qApp->removeEventFilter(this); }
    int boxPaints = 0;
    int documents = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(object);
        if (!w || !qobject_cast<QMessageBox*>(w->window()))
            return false;
        if (event->type() == QEvent::Paint && w->isWindow())
            ++boxPaints;
        if (event->type() == QEvent::Polish && w->objectName() == QLatin1String("qt_msgbox_label"))
            documents += w->findChild<QTextDocument*>() != nullptr;
        // Nor is one made for the text while the box is built (the keeper
        // of a label's document is its only child that is not a widget).
        if (event->type() == QEvent::ChildAdded && w->objectName() == QLatin1String("qt_msgbox_label"))
            documents += !static_cast<QChildEvent*>(event)->child()->isWidgetType();
        return false;
    }
};

class LookAtTheBox : public AfxModalDriver {
public:
    LookAtTheBox() : m_previous(AfxGetModalDriver()) { AfxSetModalDriver(this); }
    ~LookAtTheBox() override { AfxSetModalDriver(m_previous); }
    void run(AfxModalRequest& req) override
    {
        auto* box = qobject_cast<QMessageBox*>(req.widget);
        ASSERT_NE(box, nullptr);
        seen = lookOf(box);
        box->reject();
    }
    void leftOpen(AfxModalRequest&) override {}
    Look seen;

private:
    AfxModalDriver* m_previous;
};

// The width a top-level window's title asks: the title in the bold title
// font with room for the icon and three buttons of the title bar's height.
int titleWidth(const QWidget* window, const QString& title)
{
    QFont font = QApplication::font("QWorkspaceTitleBar").resolve(window->font());
    font.setBold(true);
    const int bar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QFontMetrics(font).horizontalAdvance(title) + 4 * bar + 16;
}

// The toolkit's own box of the same text and buttons, made as wide as its
// title needs (its text a label that may be selected, as the toolkit makes it
// here: the plain label looks the same).
Look expectedLook(QMessageBox::Icon icon, const QString& title, const QString& text, const QString& details,
                  const std::vector<std::pair<QString, QMessageBox::ButtonRole>>& buttons, int defaultButton)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, QApplication::activeWindow());
    if (!details.isEmpty())
        box.setDetailedText(details);
    for (size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* b = box.addButton(buttons[i].first, buttons[i].second);
        if ((int)i == defaultButton)
            box.setDefaultButton(b);
    }
    box.show();
    const int need = titleWidth(&box, title);
    if (box.width() < need)
        box.setFixedWidth(need);
    QApplication::processEvents();
    Look look = lookOf(&box);
    box.hide();
    return look;
}

void PrintTo(const Look& look, std::ostream* os)
{
    *os << look.size.width() << 'x' << look.size.height() << " \"" << look.title.toStdString() << "\" default \""
        << look.defaultButton.toStdString() << '"';
    for (const Part& p : look.parts)
        *os << "\n  " << p.name.toStdString() << ' ' << p.geometry.x() << ',' << p.geometry.y() << ' '
            << p.geometry.width() << 'x' << p.geometry.height() << (p.visible ? "" : " hidden")
            << (p.wraps ? " wraps" : "");
}

bool operator==(const Look& a, const Look& b)
{
    return a.size == b.size && a.title == b.title && a.defaultButton == b.defaultButton && a.parts == b.parts;
}

} // namespace

TEST(MessageBoxLookTest, ABoxIsTheToolkitsBoxAsWideAsItsTitleInPlainTextPaintedOnce)
{
    Program p;
    const QString longTitle = QStringLiteral("Закрытие 500-х счетов на конец года по всем источникам");
    const QString longText = QStringLiteral(
        "Строка книги счетов-фактур полученных не записана: документ не записан, его проводки и строки "
        "остались как были, а номер документа свободен для следующего");
    struct Case {
        const char* what;
        QString title;
        QString text;
        UINT type;
        QString details;
    } cases[] = {
        {"a short question under a long title", longTitle, QStringLiteral("Да?"), MB_YESNO | MB_ICONQUESTION, {}},
        {"a question under the program's name", {}, QStringLiteral("Записать изменения ? "),
         MB_YESNO | MB_ICONQUESTION, {}},
        {"a long text that wraps, default second", QStringLiteral("Бухгалтерия"), longText,
         MB_YESNO | MB_DEFBUTTON2, {}},
        {"a text wider than its title", QStringLiteral("Б"),
         QStringLiteral("Номер 15 уже занят другим документом: документ записан под номером 16."), MB_OK, {}},
        {"a long text under a long title", longTitle, longText, MB_OK | MB_ICONSTOP, {}},
        {"an error with its details", {}, QStringLiteral("Не удалось записать документ."), MB_OK | MB_ICONSTOP,
         QStringLiteral("[MariaDB] Lock wait timeout exceeded; try restarting transaction")},
    };
    // Shown again, a box of the same text is set out from its text's kept measures.
    for (int showing = 1; showing <= 2; ++showing)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(showing == 1 ? "shown first" : "shown again");
        LookAtTheBox look;
        int paints = 0, documents = 0;
        {
            BoxEvents events;
            const QByteArray text = c.text.toUtf8(), title = c.title.toUtf8(), details = c.details.toUtf8();
            AfxMessageBoxFor(nullptr, text, c.title.isEmpty() ? nullptr : title.constData(), c.type,
                             c.details.isEmpty() ? nullptr : details.constData());
            paints = events.boxPaints;
            documents = events.documents;
        }
        std::vector<std::pair<QString, QMessageBox::ButtonRole>> buttons;
        if ((c.type & MB_TYPEMASK) == MB_YESNO)
            buttons = {{QStringLiteral("Да"), QMessageBox::YesRole}, {QStringLiteral("Нет"), QMessageBox::NoRole}};
        else
            buttons = {{QStringLiteral("ОК"), QMessageBox::AcceptRole}};
        const QMessageBox::Icon icon = (c.type & MB_ICONMASK) == MB_ICONQUESTION ? QMessageBox::Question
                                       : (c.type & MB_ICONMASK) == MB_ICONSTOP   ? QMessageBox::Critical
                                                                                 : QMessageBox::NoIcon;
        const Look expected = expectedLook(icon, look.seen.title, c.text, c.details, buttons,
                                           (c.type & MB_DEFMASK) >> 8);
        EXPECT_EQ(look.seen, expected);
        EXPECT_EQ(paints, 1);
        // A label that may be selected sets its text out through a document,
        // at each measure and each width; the plain one measures its lines.
        EXPECT_EQ(documents, 0);
    }
}

// A text's kept measures are its measures in its font: after the program's
// font changes, a box of a text shown before is set out in the new font, as
// the toolkit's own box of it is, and so is a box in the old font again.
TEST(MessageBoxLookTest, ABoxOfATextShownBeforeFollowsTheProgramsFont)
{
    Program p;
    const QFont was = QApplication::font();
    const QString text = QStringLiteral(
        "Документ успешно записан. Остатки материалов по складу пересчитаны на дату документа, "
        "а проводки переданы в главную книгу.\nЖелаете внести новый документ ? ");
    const std::vector<std::pair<QString, QMessageBox::ButtonRole>> buttons = {
        {QStringLiteral("Да"), QMessageBox::YesRole}, {QStringLiteral("Нет"), QMessageBox::NoRole}};
    QFont larger = was;
    larger.setPointSizeF(was.pointSizeF() * 1.5);
    const struct {
        const char* what;
        QFont font;
    } fonts[] = {{"the program's font", was}, {"a larger font", larger}, {"the program's font again", was}};
    QSize first;
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.what);
        QApplication::setFont(f.font);
        LookAtTheBox look;
        AfxMessageBox(text.toUtf8(), MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(look.seen, expectedLook(QMessageBox::Question, look.seen.title, text, {}, buttons, 0));
        if (first.isEmpty())
            first = look.seen.size;
        else if (f.font == was)
            EXPECT_EQ(look.seen.size, first);
        else
            EXPECT_NE(look.seen.size, first);
    }
    QApplication::setFont(was);
}

// A question over a form takes the activation from the program and the focus
// from the form, and gives both back when it closes. The form's inner window
// stays the active one throughout and looks the same: its title bar and frame
// are not painted again.
TEST(MessageBoxLookTest, TheFormsInnerWindowIsNotRepaintedForAQuestion)
{
    Program p;
    CView* view = firstView(p.open());
    ASSERT_NE(view, nullptr);
    auto* inner = dynamic_cast<QMdiSubWindow*>(view->GetParentFrame()->GetQWidget());
    ASSERT_NE(inner, nullptr);
    QWidget* field = nullptr;
    for (QWidget* w : view->GetQWidget()->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus && w->isVisible() && !field)
            field = w;
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QApplication::processEvents();
    int paints = 0;
    struct InnerPaints : QObject {
        int* count;
        bool eventFilter(QObject*, QEvent* event) override
        {
            *count += event->type() == QEvent::Paint;
            return false;
        }
    } watch;
    watch.count = &paints;
    inner->installEventFilter(&watch);
    {
        LookAtTheBox look;
        AfxMessageBoxFor(nullptr, "Записать изменения ? ", nullptr, MB_YESNO | MB_ICONQUESTION);
    }
    QApplication::processEvents();
    inner->removeEventFilter(&watch);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(QApplication::focusWidget(), field) << "the focus is given back";
    EXPECT_EQ(inner->mdiArea()->activeSubWindow(), inner);
    EXPECT_TRUE(inner->windowState() & Qt::WindowActive);
}

// Ctrl+C in a box copies the whole box, wherever the focus is in it: its
// title, text and buttons, so that a bookkeeper can pass a message on as it
// was shown; the details of an error follow when the box has them.
TEST(MessageBoxLookTest, CtrlCCopiesTheWholeBox)
{
    Program p;
    struct CopyTheBox : AfxModalDriver {
        AfxModalDriver* previous = AfxGetModalDriver();
        CopyTheBox() { AfxSetModalDriver(this); }
        ~CopyTheBox() override { AfxSetModalDriver(previous); }
        void run(AfxModalRequest& req) override
        {
            QGuiApplication::clipboard()->clear();
            QWidget* at = QApplication::focusWidget();
            if (!at || at->window() != req.widget)
                at = req.widget;
            QTest::keyClick(at, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            req.widget->reject();
        }
        void leftOpen(AfxModalRequest&) override {}
        QString copied;
    };
    const QString line = QStringLiteral("---------------------------\n");
    struct Case {
        const char* what;
        const char* text;
        UINT type;
        const char* details;
        QString copied;
    } cases[] = {
        {"a question", "Записать изменения ? ", MB_YESNO | MB_ICONQUESTION, nullptr,
         line + "Тестовая бухгалтерия\n" + line + "Записать изменения ? \n" + line + "Да   Нет   \n" + line},
        {"an error with its details", "Не удалось записать документ.", MB_OK | MB_ICONSTOP,
         "Lock wait timeout exceeded",
         line + "Тестовая бухгалтерия\n" + line + "Не удалось записать документ.\n" + line + "ОК   Подробнее...   \n"
             + line + "Lock wait timeout exceeded\n" + line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CopyTheBox copy;
        AfxMessageBoxFor(nullptr, c.text, nullptr, c.type, c.details);
        EXPECT_EQ(copy.copied, c.copied);
    }
}

namespace {

// A Tab and Enter typed on right after the key that raised a question do not
// answer it: the box drops keys that come before it could be read, and its
// default, Enter once it is read, answers Yes.
TEST(MessageBoxLookTest, KeysTypedAheadDoNotAnswerAQuestion)
{
    Program p;
    struct TypeAhead : AfxModalDriver {
        AfxModalDriver* previous = AfxGetModalDriver();
        TypeAhead() { AfxSetModalDriver(this); }
        ~TypeAhead() override { AfxSetModalDriver(previous); }
        void run(AfxModalRequest& req) override
        {
            const auto press = [&](Qt::Key key) {
                QWidget* at = QApplication::focusWidget();
                QTest::keyClick(at && at->window() == req.widget ? at : static_cast<QWidget*>(req.widget), key);
            };
            press(Qt::Key_Tab);
            press(Qt::Key_Return);
            openAfterTypeAhead = req.widget->isVisible();
            QTest::qWait(500);
            if (req.widget && req.widget->isVisible())
                press(Qt::Key_Return);
        }
        void leftOpen(AfxModalRequest&) override {}
        bool openAfterTypeAhead = false;
    } typing;
    EXPECT_EQ(AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_TRUE(typing.openAfterTypeAhead);
}

} // namespace

namespace {

// What a user does to a question: a key on the button that has the focus, a
// click, the window's close button, or nothing (the box is closed without an
// answer).
enum class Act { Enter, Escape, TabEnter, ClickYes, Close, Leave };

// Takes the questions in turn: each is checked for its own text, title,
// default and focus before it is acted on.
class ActOnTheBox : public AfxModalDriver {
public:
    struct Step {
        QString text;
        QString defaultButton;
        Act act;
        std::function<void()> before; // a question asked from this one
    };
    ActOnTheBox() : m_previous(AfxGetModalDriver()) { AfxSetModalDriver(this); }
    ~ActOnTheBox() override { AfxSetModalDriver(m_previous); }
    std::deque<Step> steps;

    void run(AfxModalRequest& req) override
    {
        auto* box = qobject_cast<QMessageBox*>(req.widget);
        ASSERT_NE(box, nullptr);
        ASSERT_FALSE(steps.empty()) << "unexpected " << box->text().toStdString();
        const Step step = steps.front();
        steps.pop_front();
        EXPECT_EQ(box->text(), step.text);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Тестовая бухгалтерия"));
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), step.defaultButton);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, box->defaultButton()) << "the focus is on the default";
        EXPECT_EQ(box->findChildren<QLabel*>(QStringLiteral("qt_msgbox_label")).value(0)->text(), step.text);
        if (step.before)
            step.before();
        const auto key = [&](Qt::Key k) {
            QWidget* at = QApplication::focusWidget();
            afxtest::pressKey(at && at->window() == box ? at : box, k);
        };
        switch (step.act) {
        case Act::Enter: key(Qt::Key_Return); break;
        case Act::Escape: key(Qt::Key_Escape); break;
        case Act::TabEnter:
            key(Qt::Key_Tab);
            key(Qt::Key_Return);
            break;
        case Act::ClickYes:
            for (QAbstractButton* b : box->buttons())
                if (b->property("afx_id").toInt() == IDYES)
                    b->click();
            break;
        case Act::Close: box->close(); break;
        case Act::Leave: break;
        }
    }
    void leftOpen(AfxModalRequest&) override {}

private:
    AfxModalDriver* m_previous;
};

} // namespace

// Questions asked one after another, over the same window or over one gone
// since: each answers as a box of its own would, whatever the question before
// it was answered with (a key, a click, its close button, nothing), with its
// own text, default and focus.
TEST(MessageBoxLookTest, AQuestionAnswersAsItsOwnBoxWhateverTheOneBeforeLeft)
{
    Program p;
    const QString yes = QStringLiteral("Да"), no = QStringLiteral("Нет");
    struct Question {
        const char* text;
        UINT type;
        Act act;
        int answer;
    };
    const UINT q = MB_ICONQUESTION;
    struct Case {
        const char* what;
        std::vector<Question> questions;
    } cases[] = {
        {"Escape, then a question of another default",
         {{"Записать изменения ? ", MB_YESNOCANCEL | q, Act::Escape, IDCANCEL},
          {"Удалить эту строку ? ", MB_YESNOCANCEL | q | MB_DEFBUTTON2, Act::Enter, IDNO},
          {"Записать изменения ? ", MB_YESNOCANCEL | q, Act::Enter, IDYES}}},
        {"the focus moved off the default, then Enter",
         {{"Записать изменения ? ", MB_YESNO | q, Act::TabEnter, IDNO},
          {"Ввести новый документ ? ", MB_YESNO | q, Act::Enter, IDYES},
          {"Удалить эту строку ? ", MB_YESNO | q | MB_DEFBUTTON2, Act::TabEnter, IDYES},
          {"Удалить эту строку ? ", MB_YESNO | q | MB_DEFBUTTON2, Act::Enter, IDNO}}},
        {"a click, then boxes closed without one",
         {{"Записать изменения ? ", MB_YESNO | q, Act::ClickYes, IDYES},
          {"Записать изменения ? ", MB_YESNO | q, Act::Leave, IDCANCEL},
          {"Записать изменения ? ", MB_YESNOCANCEL | q, Act::ClickYes, IDYES},
          {"Записать изменения ? ", MB_YESNOCANCEL | q, Act::Close, IDCANCEL},
          {"Записать изменения ? ", MB_YESNOCANCEL | q, Act::Leave, IDCANCEL},
          {"Записать изменения ? ", MB_YESNO | q, Act::ClickYes, IDYES},
          {"Записать изменения ? ", MB_YESNO | q, Act::Close, IDNO},
          {"Записать изменения ? ", MB_YESNO | q, Act::Escape, IDNO}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActOnTheBox acting;
        for (const Question& question : c.questions)
            acting.steps.push_back({QString::fromUtf8(question.text),
                                    (question.type & MB_DEFMASK) == MB_DEFBUTTON2 ? no : yes, question.act, {}});
        for (const Question& question : c.questions) {
            SCOPED_TRACE(question.text);
            EXPECT_EQ(AfxMessageBox(question.text, question.type), question.answer);
        }
        EXPECT_TRUE(acting.steps.empty());
    }

    // A question asked from a question: both answer, each with its own default.
    {
        SCOPED_TRACE("a box shown from a box");
        ActOnTheBox acting;
        int inner = 0;
        acting.steps.push_back({QStringLiteral("Записать изменения ? "), yes, Act::Enter, [&] {
                                    inner = AfxMessageBox("Удалить эту строку ? ", MB_YESNO | q | MB_DEFBUTTON2);
                                }});
        acting.steps.push_back({QStringLiteral("Удалить эту строку ? "), no, Act::Enter, {}});
        acting.steps.push_back({QStringLiteral("Записать изменения ? "), yes, Act::Escape, {}});
        EXPECT_EQ(AfxMessageBox("Записать изменения ? ", MB_YESNO | q), IDYES);
        EXPECT_EQ(inner, IDNO);
        EXPECT_EQ(AfxMessageBox("Записать изменения ? ", MB_YESNO | q), IDNO);
        EXPECT_TRUE(acting.steps.empty());
    }

    // A question over a window of its own, then over the program again once
    // that window is gone, then over a new window.
    {
        SCOPED_TRACE("a box shown after its window was destroyed");
        ActOnTheBox acting;
        for (int i = 0; i < 3; ++i)
            acting.steps.push_back({QStringLiteral("Записать изменения ? "), no, Act::Enter, {}});
        for (int round = 0; round < 2; ++round) {
            auto* window = new QWidget;
            window->resize(300, 200);
            window->show();
            QApplication::setActiveWindow(window);
            QApplication::processEvents();
            EXPECT_EQ(AfxMessageBox("Записать изменения ? ", MB_YESNO | q | MB_DEFBUTTON2), IDNO);
            delete window;
            QApplication::setActiveWindow(p.frame->GetQWidget());
            QApplication::processEvents();
            if (round == 0) {
                EXPECT_EQ(AfxMessageBox("Записать изменения ? ", MB_YESNO | q | MB_DEFBUTTON2), IDNO);
            }
        }
        EXPECT_TRUE(acting.steps.empty());
    }
}

// A box's text shown again is painted from an image kept of it: the very
// pixels the toolkit paints for it, also after the program's colours or font
// changed, and again when they are back.
TEST(MessageBoxLookTest, ATextShownAgainIsPaintedAsTheToolkitPaintsIt)
{
    Program p;
    // What the box shows as it is asked (the program's box is painted by
    // then, and its text's image is made once it is closed).
    const auto textOf = [](QMessageBox* box) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        return box->screen()->grabWindow(box->winId()).toImage().copy(label->geometry());
    };
    struct GrabTheText : AfxModalDriver {
        AfxModalDriver* previous = AfxGetModalDriver();
        GrabTheText() { AfxSetModalDriver(this); }
        ~GrabTheText() override { AfxSetModalDriver(previous); }
        std::function<QImage(QMessageBox*)> grab;
        QImage seen;
        void run(AfxModalRequest& req) override
        {
            seen = grab(qobject_cast<QMessageBox*>(req.widget));
            req.widget->reject();
        }
        void leftOpen(AfxModalRequest&) override {}
    } grabbing;
    grabbing.grab = textOf;
    const QString text = QStringLiteral("Документ успешно записан.\nЖелаете внести новый документ ? ");
    // The toolkit's own box of the text, its label plain as the program's.
    const auto toolkits = [&] {
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::NoButton, QApplication::activeWindow());
        box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->setTextInteractionFlags(Qt::NoTextInteraction);
        box.setWindowTitle(QStringLiteral("Тестовая бухгалтерия"));
        box.setText(text);
        box.setDefaultButton(box.addButton(QStringLiteral("Да"), QMessageBox::YesRole));
        box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        box.show();
        QApplication::setActiveWindow(&box);
        QApplication::processEvents();
        const QImage painted = textOf(&box);
        box.hide();
        QApplication::setActiveWindow(p.frame->GetQWidget());
        QApplication::processEvents();
        return painted;
    };
    const QPalette was = QApplication::palette();
    const QFont wasFont = QApplication::font();
    QPalette red = was;
    red.setColor(QPalette::WindowText, QColor(160, 0, 0));
    QPalette grey = was;
    grey.setColor(QPalette::Window, QColor(200, 200, 200));
    QFont larger = wasFont;
    larger.setPointSizeF(wasFont.pointSizeF() * 1.5);
    const struct {
        const char* what;
        QPalette palette;
        QFont font;
    } looks[] = {{"the program's colours", was, wasFont},
                 {"another colour of text", red, wasFont},
                 {"another colour of the window", grey, wasFont},
                 {"a larger font", was, larger},
                 {"the program's colours again", was, wasFont}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.what);
        QApplication::setPalette(look.palette);
        QApplication::setFont(look.font);
        const QImage expected = toolkits();
        for (int showing = 1; showing <= 3; ++showing) {
            SCOPED_TRACE(showing);
            AfxMessageBox(text.toUtf8(), MB_YESNO | MB_ICONQUESTION);
            EXPECT_FALSE(grabbing.seen.isNull());
            EXPECT_TRUE(grabbing.seen == expected);
        }
    }
    QApplication::setPalette(was);
    QApplication::setFont(wasFont);
}
