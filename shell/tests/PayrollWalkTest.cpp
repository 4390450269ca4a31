// The payroll clerk's road through the program's menus, as a new user takes
// it: the payroll workplace; "Ввод за месяц" → "Больничные листы": a demo
// employee, the blank entry, the first day of illness (the pay code comes by
// itself), a period across the month's end at 80 %; the twelve months, the
// average, the daily amount and the total shown; saved, printed and the page
// saved as PDF. Then "Оплата по среднему": the employee, a start date and
// five days give the average and the amount; saved and printed to PDF.
// "Справочники" → "Виды оплат и удержаний": the night hours' percentage
// changed in the book changes what the next run of the month pays.
#include "CCellwork.h"
#include "CVR_MainFrame.h"
#include "CVR_MenuItem.h"
#include "FreshDatabase.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "MenuCommands.h"
#include "ShellProgram.h"
#include "appcore.h"
#include "ndbcore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using shelltest::ShellProgram;

// The payroll forms' controls.
constexpr int kTn = 112, kCode = 1004, kCertificates = 1002, kIllnessStart = 1003, kCodeName = 1006,
              kPeriods = 1013, kAverage = 1014, kTotal = 1015, kEarnings = 10051, kPrint = 32792,
              kAverageStart = 1090, kAverageDays = 1145, kBookGrid = 10061;
constexpr UINT kCloseAll = 20007, kRunWindow = 395;

// The command of the menu item at `path` ("Ввод за месяц/Больничные листы"),
// its captions without their "&"; 0 when there is none.
UINT MenuCommand(CMenu* menu, const QStringList& path)
{
    for (int i = 0; i < int(menu->GetMenuItemCount()); ++i) {
        const CVR_MenuItem* record = shelltest::MenuItemRecord(menu, i);
        if (!record || QString(record->m_strCaption.ToQString()).remove(u'&') != path.front())
            continue;
        if (path.size() == 1)
            return menu->GetMenuItemID(i);
        if (CMenu* sub = menu->GetSubMenu(i))
            return MenuCommand(sub, path.mid(1));
    }
    return 0;
}

void Settle()
{
    QCoreApplication::processEvents();
    afxtest::deliverPosted();
    QCoreApplication::processEvents();
}

class PayrollWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ShellProgram::Prepare());
        year = QDate::currentDate().year();
        month = QDate::currentDate().month();
        ASSERT_TRUE(ShellProgram::RestoreDemoPeriod());
        {
            afxtest::InteractionScript none;
            ASSERT_TRUE(program.Start(ShellProgram::LoginArguments("1", "123", GetDataArchive()->FindArm("ПАЙМАР"))));
        }
        frame = program.Frame();
        ASSERT_NE(frame, nullptr);
        afxtest::showActive(frame);
    }
    void TearDown() override
    {
        ExecuteSql(FormatText("delete from paymar_bol1 where tn=%d and g=%d and ms=%d\n"
                              "delete from paymar_bol2 where tn=%d and g=%d and ms=%d\n"
                              "delete from paymar_bol where tn=%d and g=%d and ms=%d\n"
                              "delete from paymar_sred1 where tn=%d and g=%d and ms=%d\n"
                              "delete from paymar_sred where tn=%d and g=%d and ms=%d",
                              kEmployee, year, month, kEmployee, year, month, kEmployee, year, month, kEmployee, year,
                              month, kEmployee, year, month));
    }
    // Opens the form of a menu item as the clerk does.
    CWnd* Open(const QStringList& path)
    {
        const UINT command = MenuCommand(&frame->GetMenuBar(), path);
        EXPECT_NE(command, 0u) << path.join(u'/').toStdString();
        if (!command)
            return nullptr;
        frame->SendMessage(WM_COMMAND, command);
        afxtest::deliverPosted();
        CMDIChildWnd* child = frame->MDIGetActive();
        return child ? child->GetActiveView() : nullptr;
    }
    // Types into a field and leaves it, as the clerk does.
    static void Type(CWnd* form, int id, const QString& text)
    {
        afxtest::typeInto(form, id, text);
        afxtest::pressKey(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
    }
    static void TypeCell(CCellwork& grid, int col, long row, const QString& text)
    {
        grid.SetFocus0();
        grid.SetCurCell(col, row);
        afxtest::typeKeys(grid.GetQWidget(), text);
        afxtest::pressKey(grid.GetQWidget(), Qt::Key_Return);
        Settle();
    }
    void Save(CWnd* form, const char* question)
    {
        afxtest::InteractionScript script;
        script.message(question, IDYES);
        afxtest::click(form, IDOK);
        script.verify();
        Settle();
    }
    // Prints the form and saves the page in the report window as PDF through
    // the file chooser; the file's path, or "" when no PDF was written.
    QString PrintToPdf(CWnd* form, const QString& file)
    {
        CMDIChildWnd* before = frame->MDIGetActive();
        afxtest::click(form, kPrint);
        afxtest::deliverPosted();
        CMDIChildWnd* report = frame->MDIGetActive();
        EXPECT_NE(report, before) << "no report window";
        if (!report || report == before)
            return QString();
        const QString path = dir.filePath(file);
        afxtest::InteractionScript script;
        script.chooser(QStringLiteral("savefile"), [&](afxtest::DialogStep& d) {
            d.request().answer = CString(path);
            d.request().result = 1;
        });
        QAction* pdf = report->GetQWidget()->findChild<QAction*>(QStringLiteral("pdf"));
        EXPECT_NE(pdf, nullptr);
        if (pdf)
            pdf->trigger();
        script.verify();
        QFile saved(path);
        if (!saved.open(QIODevice::ReadOnly) || !saved.readAll().startsWith("%PDF-"))
            return QString();
        report->SendMessage(WM_CLOSE);
        Settle();
        return path;
    }
    QString Day(int day, int m) const
    {
        return QDate(year, m, day).toString(QStringLiteral("dd.MM.yyyy"));
    }

    static constexpr int kEmployee = 12;
    ShellProgram program;
    CVR_MainFrame* frame = nullptr;
    int year = 0, month = 0;
    QTemporaryDir dir;
};

TEST_F(PayrollWalk, ASickLeaveCertificateAndAPaymentByAverageEarningsFromTheMenus)
{
    if (month == 1)
        GTEST_SKIP() << "the period across the month's end starts in the working month's predecessor";
    CWnd* form = Open({"Ввод за месяц", "Больничные листы"});
    ASSERT_NE(form, nullptr);
    Type(form, kTn, QString::number(kEmployee));
    QWidget* list = form->GetDlgItem(kCertificates)->GetQWidget();
    auto* numbers = qobject_cast<QComboBox*>(list);
    if (!numbers)
        numbers = list->findChild<QComboBox*>();
    ASSERT_NE(numbers, nullptr);
    ASSERT_GE(numbers->count(), 1) << "the blank entry";
    numbers->setCurrentIndex(0);
    // The blank entry chosen as the list tells it: a list opened and closed on
    // the offscreen platform stays its active window.
    form->SendMessage(WM_COMMAND, MAKEWPARAM(kCertificates, CBN_SELENDOK),
                      (LPARAM)form->GetDlgItem(kCertificates)->GetSafeHwnd());
    Settle();
    const QString first = Day(26, month - 1), last = Day(3, month);
    Type(form, kIllnessStart, first);
    EXPECT_EQ(afxtest::text(form, kCode), QStringLiteral("5")) << "the code offered";
    EXPECT_FALSE(afxtest::text(form, kCodeName).isEmpty());
    auto* periods = dynamic_cast<CCellwork*>(form->GetDlgItem(kPeriods));
    auto* earnings = dynamic_cast<CCellwork*>(form->GetDlgItem(kEarnings));
    ASSERT_TRUE(periods && earnings);
    TypeCell(*periods, 0, 0, first);
    TypeCell(*periods, 1, 0, last);
    TypeCell(*periods, 3, 0, QStringLiteral("80"));
    // The twelve months before the illness; the demo's pay begins in December
    // of last year, so the earliest of them may have none.
    int months = 0;
    for (long row = 0; row < 12; ++row)
        months += earnings->GetCellValue(1, row).IsEmpty() ? 0 : 1;
    EXPECT_GE(months, 11);
    EXPECT_GT(atof(earnings->GetCellValue(3, 12)), 0) << "the twelve months' earnings";
    EXPECT_GT(atof(CString(afxtest::text(form, kAverage))), 0);
    EXPECT_GT(atof(periods->GetCellValue(4, 0)), 0) << "the daily amount";
    const double total = atof(CString(afxtest::text(form, kTotal)));
    EXPECT_GT(total, 0);
    EXPECT_EQ(atof(periods->GetCellValue(5, 0)), total);
    Save(form, "Добавить новую запись ? ");
    EXPECT_EQ(ExecuteCount(FormatText("select count(*) from paymar_bol where tn=%d and g=%d and ms=%d", kEmployee, year,
                                      month)),
              1);
    EXPECT_DOUBLE_EQ(atof(ExecuteString(FormatText("select sum(s) from paymar_bol2 where tn=%d and g=%d and ms=%d",
                                                   kEmployee, year, month))),
                     total);
    const QString sheet = PrintToPdf(form, QStringLiteral("больничный.pdf"));
    EXPECT_FALSE(sheet.isEmpty()) << "the sick-leave sheet saved as PDF";

    {
        afxtest::InteractionScript any;
        frame->SendMessage(WM_COMMAND, kCloseAll);
        afxtest::deliverPosted();
        afxtest::flushDeletes();
    }
    form = Open({"Ввод за месяц", "Оплата по среднему"});
    ASSERT_NE(form, nullptr);
    Type(form, kTn, QString::number(kEmployee));
    Type(form, kCode, QStringLiteral("35"));
    Type(form, kAverageStart, Day(1, month));
    Type(form, kAverageDays, QStringLiteral("5"));
    auto* grid = dynamic_cast<CCellwork*>(form->GetDlgItem(kEarnings));
    ASSERT_NE(grid, nullptr);
    const double average = atof(CString(afxtest::text(form, kAverage)));
    const double amount = atof(CString(afxtest::text(form, kTotal)));
    EXPECT_GT(average, 0);
    EXPECT_NEAR(amount, average * 5, 0.01);
    Save(form, "Записать изменения ? ");
    EXPECT_EQ(ExecuteCount(FormatText("select count(*) from paymar_sred where tn=%d and g=%d and ms=%d", kEmployee, year,
                                      month)),
              1);
    const QString certificate = PrintToPdf(form, QStringLiteral("средний.pdf"));
    EXPECT_FALSE(certificate.isEmpty()) << "the average-earnings certificate saved as PDF";
}

// The night hours' pay of the month (code 13) as the run wrote it.
double NightPay(int year, int month)
{
    return atof(ExecuteString(
        FormatText("select coalesce(sum(s),0) as str from paymar_nu where g=%d and ms=%d and kou=13", year, month)));
}

TEST_F(PayrollWalk, ThePayKindBookFromTheMenuChangesTheNextRun)
{
    // The month run through the menu, its window left to the worker, the
    // negative pay list it opens afterwards closed.
    const auto runTheMonth = [&] {
        afxtest::InteractionScript script;
        script.dialog(kRunWindow, [&](afxtest::DialogStep& d) {
            QElapsedTimer timer;
            timer.start();
            while (d.request().widget->isVisible() && timer.elapsed() < 60000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_FALSE(d.request().widget->isVisible()) << "the run's window stays open";
        });
        const UINT command = MenuCommand(&frame->GetMenuBar(), {"Расчет", "Расчет оплат и удержаний"});
        ASSERT_NE(command, 0u);
        frame->SendMessage(WM_COMMAND, command);
        afxtest::deliverPosted();
        Settle();
        script.verify();
        afxtest::InteractionScript any;
        frame->SendMessage(WM_COMMAND, kCloseAll);
        afxtest::deliverPosted();
        afxtest::flushDeletes();
    };
    runTheMonth();
    const double before = NightPay(year, month);
    ASSERT_GT(before, 0) << "the demo month pays night hours at 20 %";

    CWnd* book = Open({"Справочники", "Виды оплат и удержаний"});
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetParentFrame()->GetQWidget()->windowTitle(), QStringLiteral("Виды оплат и удержаний"));
    auto* grid = dynamic_cast<CCellwork*>(book->GetDlgItem(kBookGrid));
    ASSERT_NE(grid, nullptr);
    long night = -1;
    for (long row = 0; row < grid->GetNRows(); ++row)
        if (grid->GetCellValue(0, row).Trim() == CString("13"))
            night = row;
    ASSERT_GE(night, 0) << "the night hours' code is listed";
    EXPECT_DOUBLE_EQ(atof(grid->GetCellValue(2, night)), 20.0);
    QCoreApplication::processEvents();
    afxtest::grab(book->GetParentFrame()).save(QCoreApplication::applicationDirPath() + "/pay_kinds.png");
    TypeCell(*grid, 2, night, QStringLiteral("40"));
    {
        afxtest::InteractionScript none;
        afxtest::command(book, IDOK);
        Settle();
    }
    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    _RecordsetPtr stored = other->Execute("select proc from spr_vou where id=13", nullptr, adCmdText);
    ASSERT_FALSE(stored->adoEOF);
    EXPECT_DOUBLE_EQ(atof(SafeArayToString(stored->GetCollect(0L))), 40.0) << "another user sees the new percentage";
    {
        afxtest::InteractionScript none;
        book->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
        none.verify();
    }

    runTheMonth();
    const double after = NightPay(year, month);
    ExecuteSql("update spr_vou set proc=20 where id=13");
    // Each row doubles, each rounded to the kopeck on its own.
    EXPECT_NEAR(after, 2 * before, 0.05);
    EXPECT_GT(after, before + 100);
}

} // namespace
