// Every form of every workplace's menu, opened as the bookkeeper opens it: it
// opens without a database error, under a caption of its own (never the
// template's document name with a number), asking nothing, with its
// workplace's icon. What a form would ask is cancelled and named in the failure.
#include "CVR_MainFrame.h"
#include "CVR_MenuItem.h"
#include "FormInput.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "MenuCommands.h"
#include "ShellProgram.h"
#include "ShellTestKit.h"
#include "CellworkView.h"
#include "appcore.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

#include <iostream>

namespace {

using shelltest::ShellProgram;

using shelltest::CancelEverything;
using shelltest::MenuCommand;

// Where a form takes its menu item's caption (adding at most what it shows,
// as a year): every workplace but the ledger's, whose document forms are named
// by their documents ("Банковская выписка (поступление)" under "Банк" →
// "Поступление") and the official forms by their numbers; the payroll's
// reports open selection forms named by what they select.
bool TakesMenuCaption(const QString& workplace, const MenuCommand& command)
{
    return workplace != QStringLiteral("ЛЕДМАРК") && !command.caption.startsWith(QStringLiteral("/&Отчеты/"));
}

// The default title a template gives a new document: its document name and a number.
bool IsNumberedDocumentName(CDocument* document, const QString& title)
{
    CString name;
    if (!document || !document->GetDocTemplate() ||
        !document->GetDocTemplate()->GetDocString(name, CDocTemplate::docName) || name.IsEmpty())
        return false;
    const QString n = name.ToQString();
    if (!title.startsWith(n) || title.size() == n.size())
        return false;
    for (int i = n.size(); i < title.size(); ++i)
        if (!title[i].isDigit())
            return false;
    return true;
}

// A form opens at a size that shows it whole, unless it is larger than the
// work area (then its frame takes the whole area).
void ExpectWholeFormShown(CMDIFrameWnd* frame, CMDIChildWnd* child)
{
    auto* view = dynamic_cast<CScrollView*>(child->GetActiveView());
    if (!view || child->IsZoomed())
        return;
    const CSize form = view->GetTotalSize();
    CRect client, outer, area;
    child->GetClientRect(&client);
    child->GetWindowRect(&outer);
    CWnd::FromHandle(frame->m_hWndMDIClient)->GetClientRect(&area);
    EXPECT_TRUE(client.Width() >= form.cx || outer.Width() >= area.Width())
        << "form " << form.cx << " wide in a frame of " << client.Width();
    EXPECT_TRUE(client.Height() >= form.cy || outer.Height() >= area.Height())
        << "form " << form.cy << " high in a frame of " << client.Height();
}

// With VORNAL_FORM_SHOTS naming a folder, the walk leaves there a picture of
// each form at the size it opens at, to be looked at as the user sees it (run
// on a real display: tools/xvfb-run with QT_QPA_PLATFORM=xcb).
void KeepPicture(CMDIChildWnd* child, const QString& workplace, const QString& caption)
{
    const QString folder = qEnvironmentVariable("VORNAL_FORM_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QString name = workplace + caption;
    name.replace(QRegularExpression(QStringLiteral("[/&\\s\\.]+")), QStringLiteral("_"));
    EXPECT_TRUE(afxtest::grab(child).save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

constexpr UINT kCloseAll = 20007;

class MenuWalkTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(ShellProgram::Prepare()); }
    // The program started on the workplace, its frame shown, and the commands of its menu.
    void StartWorkplace(CVR_MainFrame*& frame, std::vector<MenuCommand>& commands)
    {
        {
            afxtest::InteractionScript none;
            ASSERT_TRUE(
                program.Start(ShellProgram::LoginArguments("1", "123", GetDataArchive()->FindArm(GetParam()))));
        }
        frame = program.Frame();
        ASSERT_NE(frame, nullptr);
        commands = shelltest::ShownWorkplaceCommands(frame);
    }
    ShellProgram program;
};

TEST_P(MenuWalkTest, EveryFormOpensUnderItsOwnCaption)
{
    CVR_MainFrame* frame = nullptr;
    std::vector<MenuCommand> commands;
    ASSERT_NO_FATAL_FAILURE(StartWorkplace(frame, commands));
    for (const MenuCommand& command : commands) {
        SCOPED_TRACE(command.caption.toStdString());
        const bool accrualRun = command.caption == QStringLiteral("/&Расчет/Расчет оплат и удержаний");
        {
            CancelEverything modal;
            frame->SendMessage(WM_COMMAND, command.id);
            afxtest::deliverPosted();
            // The monthly accrual run shows its window by design; the walk cancels it.
            if (accrualRun)
                EXPECT_TRUE(!modal.shown.isEmpty() && modal.shown.front() == QStringLiteral("Расчет оплат и удержаний 395"))
                    << modal.shown.join(" // ").toStdString();
            else
                EXPECT_TRUE(modal.shown.isEmpty()) << "shown on opening: " << modal.shown.join(" // ").toStdString();
        }
        if (CMDIChildWnd* child = frame->MDIGetActive()) {
            CString title;
            child->GetWindowText(title);
            EXPECT_FALSE(IsNumberedDocumentName(child->GetActiveDocument(), title.ToQString()))
                << "caption " << title.ToQString().toStdString();
            // The run works on a thread of its own from the moment its window
            // opens, and a run that has written its month closes the window
            // itself before the walk comes to cancel it (a loaded machine
            // lets it): its report of negative nets then follows, as after
            // every run that writes.
            const bool runsReport = accrualRun && title.ToQString() == QStringLiteral("Минусы");
            if (TakesMenuCaption(QString::fromUtf8(GetParam()), command) && !runsReport)
                EXPECT_TRUE(title.ToQString().startsWith(command.item))
                    << "the form takes its menu item's caption: " << title.ToQString().toStdString();
            ExpectWholeFormShown(frame, child);
            KeepPicture(child, QString::fromUtf8(GetParam()), command.caption);
            // No form of the modules has an icon of its own: each shows its
            // workplace's, never another workplace's of the same number.
            EXPECT_EQ(child->GetQWidget()->windowIcon().pixmap(16).toImage(),
                      frame->GetQWidget()->windowIcon().pixmap(16).toImage())
                << "the workplace's icon";
        }
        CancelEverything modal;
        frame->SendMessage(WM_COMMAND, kCloseAll);
        afxtest::deliverPosted();
        afxtest::flushDeletes();
        EXPECT_EQ(frame->MDIGetActive(), nullptr) << "left open";
    }
}

const QString kSaveQuestion = QStringLiteral("Записать изменения ? ");

// Answers the question before unsaved input goes with one answer, counts it,
// and closes every other step, remembering what it was.
class AnswerCloseQuestion : public AfxModalDriver {
public:
    explicit AnswerCloseQuestion(int answer) : m_answer(answer), m_previous(AfxGetModalDriver())
    {
        AfxSetModalDriver(this);
    }
    ~AnswerCloseQuestion() override { AfxSetModalDriver(m_previous); }
    void run(AfxModalRequest& req) override
    {
        if (req.kind != AfxModalKind::Message || req.text.ToQString() != kSaveQuestion) {
            others << (req.kind == AfxModalKind::Message ? req.text : req.caption + " " + req.templateName).ToQString();
            return;
        }
        ++asked;
        QStringList buttons;
        for (QAbstractButton* b : req.widget->findChildren<QAbstractButton*>()) {
            buttons << b->text();
            if (b->property("afx_id").toInt() == m_answer)
                b->click();
        }
        offered = buttons.join(QLatin1Char(' '));
    }
    void leftOpen(AfxModalRequest&) override {}
    int asked = 0;
    QString offered;
    QStringList others;

private:
    int m_answer;
    AfxModalDriver* m_previous;
};

// A form that saves what is typed: it has a "Записать" button.
bool HasSaveButton(CView* view)
{
    for (QPushButton* b : view->GetQWidget()->findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Записать")))
            return true;
    return false;
}

// The fields of the form the user can type into, in their order (a cell
// editor or the text of a date picker aside, and the fields the form looks
// its record up by, whose input changes nothing), then its grids with rows.
QList<QWidget*> TypingFields(CView* view)
{
    QList<QWidget*> fields;
    for (QLineEdit* edit : view->GetQWidget()->findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
            continue;
        bool part = false;
        for (QWidget* p = edit->parentWidget(); p && !part; p = p->parentWidget())
            part = qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p);
        CWnd* control = CWnd::FromQWidget(edit);
        if (!control && edit->parentWidget())
            control = CWnd::FromQWidget(edit->parentWidget());
        if (!part && !(control && appcore::IsLookUpField(view, control->GetDlgCtrlID())))
            fields << edit;
    }
    for (auto* grid : view->GetQWidget()->findChildren<gridbase::CellworkView*>())
        if (grid->isVisible() && grid->isEnabled() && grid->model()->rowCount() > 0)
            fields << grid;
    return fields;
}

// Types one change into the field: a grid takes it into its current cell,
// ended by Enter.
void TypeChange(QWidget* field)
{
    field->setFocus();
    afxtest::typeKeys(field, QStringLiteral("7"));
    if (qobject_cast<gridbase::CellworkView*>(field))
        afxtest::pressKey(QApplication::focusWidget() ? QApplication::focusWidget() : field, Qt::Key_Return);
}

QString FieldText(QWidget* field)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        return edit->text();
    auto* grid = qobject_cast<gridbase::CellworkView*>(field);
    return grid ? grid->currentIndex().data().toString() : QString();
}

// The time sheets' fields choose the rows shown; their input is the grid's
// marks, whose question their own tests walk.
bool ChoosesRowsOnly(const QString& caption)
{
    return caption == QStringLiteral("/&Кадры/Табель за день") || caption == QStringLiteral("/&Кадры/Табель по должности");
}

enum class CloseWay { Escape, CloseButton, CloseCommand };

const char* Named(CloseWay way)
{
    switch (way) {
    case CloseWay::Escape: return "Escape";
    case CloseWay::CloseButton: return "the window's close button";
    default: return "\"Закрыть\"";
    }
}

void Close(CMDIChildWnd* child, QWidget* field, CloseWay way)
{
    switch (way) {
    case CloseWay::Escape:
        afxtest::pressKey(field ? field : child->GetActiveView()->GetQWidget(), Qt::Key_Escape);
        break;
    case CloseWay::CloseButton:
        child->GetQWidget()->close();
        break;
    case CloseWay::CloseCommand:
        afxtest::click(child->GetActiveView(), IDCANCEL);
        break;
    }
    afxtest::deliverPosted();
    afxtest::flushDeletes();
}

// Every document form of the menu, with one change typed into it, asks
// "Записать изменения ? " (Yes, No, Cancel) before it goes, whichever way it
// is closed: Cancel keeps it open with the typed text, No closes it.
TEST_P(MenuWalkTest, EveryDocumentFormAsksBeforeTypedInputGoes)
{
    CVR_MainFrame* frame = nullptr;
    std::vector<MenuCommand> commands;
    ASSERT_NO_FATAL_FAILURE(StartWorkplace(frame, commands));
    QStringList walked, silent, untyped;
    for (const MenuCommand& command : commands) {
        SCOPED_TRACE(command.caption.toStdString());
        for (CloseWay way : {CloseWay::Escape, CloseWay::CloseButton, CloseWay::CloseCommand}) {
            {
                CancelEverything modal;
                frame->SendMessage(WM_COMMAND, command.id);
                afxtest::deliverPosted();
            }
            CMDIChildWnd* child = frame->MDIGetActive();
            CView* view = child ? child->GetActiveView() : nullptr;
            // Reports write files, not input; a form without "Закрыть" is
            // closed the two other ways.
            const bool report = command.caption.startsWith(QStringLiteral("/&Отчеты/"));
            const bool skipWay = way == CloseWay::CloseCommand && view && !view->GetDlgItem(IDCANCEL);
            if (!view || !HasSaveButton(view) || report || ChoosesRowsOnly(command.caption) || skipWay) {
                CancelEverything modal;
                frame->SendMessage(WM_COMMAND, kCloseAll);
                afxtest::deliverPosted();
                afxtest::flushDeletes();
                break;
            }
            CString title;
            child->GetWindowText(title);
            const QString form = title.ToQString() + " (" + command.caption + ")";
            // One change typed: "7" into the first field that takes it (a
            // whole date takes no further digit).
            QWidget* field = nullptr;
            {
                CancelEverything modal;
                for (const QPointer<QWidget> candidate : TypingFields(view)) {
                    const QString before = FieldText(candidate);
                    TypeChange(candidate);
                    afxtest::deliverPosted();
                    if (candidate && FieldText(candidate) != before) {
                        field = candidate;
                        break;
                    }
                }
            }
            if (frame->MDIGetActive() != child) {
                ADD_FAILURE() << form.toStdString() << " closed on typing";
                break;
            }
            if (!field) {
                // Nothing on it to type into (an empty list): no input to lose.
                untyped << form;
                CancelEverything modal;
                frame->SendMessage(WM_COMMAND, kCloseAll);
                afxtest::deliverPosted();
                afxtest::flushDeletes();
                break;
            }
            if (way == CloseWay::Escape)
                walked << form;
            const QPointer<QWidget> typedInto = field;
            CWnd* fieldWnd = CWnd::FromQWidget(field);
            if (!fieldWnd && field->parentWidget())
                fieldWnd = CWnd::FromQWidget(field->parentWidget());
            const QString fieldName = QStringLiteral("%1 %2 \"%3\"")
                                          .arg(field->metaObject()->className())
                                          .arg(fieldWnd ? fieldWnd->GetDlgCtrlID() : -1)
                                          .arg(FieldText(field));
            const QString typed = FieldText(field);
            {
                AnswerCloseQuestion cancel(IDCANCEL);
                Close(child, typedInto.data(), way);
                if (cancel.asked != 1) {
                    silent << form + " by " + Named(way);
                    ADD_FAILURE() << form.toStdString() << " closed by " << Named(way)
                                  << " without asking; typed into " << fieldName.toStdString()
                                  << "; shown: " << cancel.others.join(" // ").toStdString();
                } else {
                    EXPECT_EQ(cancel.offered, QStringLiteral("Да Нет Отмена")) << form.toStdString();
                }
                if (frame->MDIGetActive() != child) {
                    ADD_FAILURE() << form.toStdString() << ": Cancel keeps the form";
                    continue;
                }
                if (typedInto)
                    EXPECT_EQ(FieldText(field), typed) << form.toStdString() << ": Cancel keeps the typed text";
            }
            {
                AnswerCloseQuestion drop(IDNO);
                Close(child, typedInto.data(), way);
                EXPECT_EQ(drop.asked, 1) << form.toStdString() << " by " << Named(way);
            }
            if (frame->MDIGetActive()) {
                ADD_FAILURE() << form.toStdString() << ": No leaves the form open";
                AnswerCloseQuestion drop(IDNO);
                frame->SendMessage(WM_COMMAND, kCloseAll);
                afxtest::deliverPosted();
                afxtest::flushDeletes();
            }
        }
    }
    std::cout << "document forms walked: " << walked.join(" | ").toStdString() << std::endl;
    if (!untyped.isEmpty())
        std::cout << "nothing to type into: " << untyped.join(" | ").toStdString() << std::endl;
    EXPECT_TRUE(silent.isEmpty()) << "forms closing without a question: " << silent.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Workplaces, MenuWalkTest,
                         ::testing::Values("ЛЕДМАРК", "ПАЙМАР", "ПЕРСО", "ВЕНЗОЛ", "СТОВАН"));

} // namespace
