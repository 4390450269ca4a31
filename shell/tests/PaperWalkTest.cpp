// Every report of every workplace's menu on paper, on the demo data: the
// walk opens each menu item; a page that opens in the report window, and the
// page a print form builds when its OK is pressed with what it proposes, is
// saved to PDF through the window's own action and read back with poppler.
// Nothing may lie outside the sheet, every number, date and code of the page
// is whole on one line, and no word is split; a failure names the workplace,
// the menu item, the page and the value. With VORNAL_PAPER_KEEP naming a
// folder, the PDFs are left there to be looked at.
#include "CCellwork.h"
#include "CReportView.h"
#include "CVR_MainFrame.h"
#include "GuiDriver.h"
#include "MenuCommands.h"
#include "PaperCheck.h"
#include "ReportPage.h"
#include "SheetLayout.h"
#include "ShellProgram.h"
#include "appcore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPrinter>
#include <QTextBrowser>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using shelltest::CancelEverything;
using shelltest::MenuCommand;
using shelltest::ShellProgram;

constexpr UINT kCloseAll = 20007;

std::vector<appcore::ReportPage*> ReportPages(CFrameWnd* frame)
{
    std::vector<appcore::ReportPage*> pages;
    for (auto* page : frame->GetQWidget()->findChildren<appcore::ReportPage*>())
        pages.push_back(page);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* page = qobject_cast<appcore::ReportPage*>(top); page && page->isVisible())
            pages.push_back(page);
    return pages;
}

// The print button of the forms that have one besides OK (the warehouse's
// report forms have it in place of OK).
constexpr int kPrintButton = 32792;

// The button of a form that only chooses what a page shows, which builds the
// page (its OK, or its print button where it has no OK), never a save: its
// class is one of the print forms' (the salary-card lists' too); 0 for any
// other form.
int PrintFormButton(CView* view)
{
    if (!view || dynamic_cast<CReportView*>(view))
        return 0;
    const QString name = QString::fromLatin1(view->GetRuntimeClass()->m_lpszClassName);
    static const QRegularExpression print(QStringLiteral("^C(Prn|Print|Select|Svod|Otchet|Report|Rep|Vbank)"));
    if (!print.match(name).hasMatch())
        return 0;
    return view->GetDlgItem(IDOK) ? IDOK : view->GetDlgItem(kPrintButton) ? kPrintButton : 0;
}

// Forms of the month's input that print what they show: the demo's employee
// with a record of the working month typed in (none for the forms that print
// the whole month), and the form's print button pressed.
struct PrintedRecord {
    const char* workplace;
    const char* command;
    const char* employee;
    int button;
};
constexpr int kVacationNote = 5005, kKtyPrint = 32809;
const PrintedRecord kPrintedRecords[] = {
    // the sick-leave calculation sheet of employee 5's certificate
    {"ПАЙМАР", "/&Ввод за месяц/Больничные листы", "5", kPrintButton},
    // the average-earnings certificate of employee 3's payment by average
    {"ПАЙМАР", "/&Ввод за месяц/Оплата по среднему", "3", kPrintButton},
    // the calculation note of employee 1's vacation
    {"ПАЙМАР", "/&Ввод за месяц/Отпуска", "1", kVacationNote},
    // the month's piece-rate and labour-participation sheets
    {"ПАЙМАР", "/&Ввод за месяц/Косвенно-сдельная (ставки)", "", kPrintButton},
    {"ПАЙМАР", "/&Ввод за месяц/Косвенно-сдельная (УЕТ)", "", kPrintButton},
    {"ПАЙМАР", "/&Ввод за месяц/КТУ", "", kKtyPrint},
    {"ПАЙМАР", "/&Ввод за месяц/Сдельная (УЕТ)", "", kPrintButton},
};
constexpr int kEmployeeField = 112;

const PrintedRecord* PrintedRecordOf(const QString& workplace, const QString& command)
{
    for (const PrintedRecord& r : kPrintedRecords)
        if (workplace == QString::fromUtf8(r.workplace) && command == QString::fromUtf8(r.command))
            return &r;
    return nullptr;
}

void Settle()
{
    QCoreApplication::processEvents();
    afxtest::deliverPosted();
    QCoreApplication::processEvents();
}

// Every row of the form's lists ticked (the employees, the accounts, the
// months and sheets a page is made for), so that OK builds the page for all
// of the demo's rows. A list that the ticks of another fill (the sheets of
// the ticked months, the statements of the ticked departments) is filled by
// the form's own "select all" buttons, pressed in their order round after
// round, as deep as such lists go (departments, statements, groups,
// employees).
void TickEveryRow(CView* view)
{
    std::vector<int> selectAll;
    for (QAbstractButton* button : view->GetQWidget()->findChildren<QAbstractButton*>()) {
        const QString caption = button->text().remove(QLatin1Char('&')).toLower();
        if (caption == QStringLiteral("выбрать все") || caption == QStringLiteral("отметить все"))
            if (CWnd* wnd = CWnd::FromQWidget(button))
                selectAll.push_back(wnd->GetDlgCtrlID());
    }
    for (int round = 0; round < 4; ++round) {
        for (QWidget* widget : view->GetQWidget()->findChildren<QWidget*>()) {
            CWnd* wnd = CWnd::FromQWidget(widget);
            if (auto* grid = dynamic_cast<CCellwork*>(wnd))
                grid->SetBCheckAll(1);
            else if (auto* list = dynamic_cast<CCheckListBox*>(wnd))
                for (int i = 0; i < list->GetCount(); ++i)
                    list->SetCheck(i, 1);
        }
        if (selectAll.empty())
            break;
        for (int id : selectAll)
            afxtest::click(view, id);
        Settle();
    }
}

QString KeptPdf(const QString& workplace, const QString& caption, int n)
{
    const QString folder = qEnvironmentVariable("VORNAL_PAPER_KEEP");
    if (folder.isEmpty())
        return QString();
    QDir().mkpath(folder);
    QString name = workplace + QString(caption).remove(QLatin1Char('&')) + QString::number(n);
    name.replace(QRegularExpression(QStringLiteral("[/\\s\\.\"]+")), QStringLiteral("_"));
    return folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
}

// With VORNAL_PAPER_KEEP set, the scale the page is drawn at on its sheet
// (one more layout of it), to be told in the walk's output.
QString ScaleOf(appcore::ReportPage* page)
{
    if (qEnvironmentVariable("VORNAL_PAPER_KEEP").isEmpty())
        return QString();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const appcore::SheetLayout laid =
        appcore::LayOutOnSheet(*page->Browser()->document(), printer, page->property("landscape").toBool());
    return QStringLiteral(", scale %1%").arg(laid.scale * 100, 0, 'f', 0);
}

// Pages still excused from the check, by workplace and menu item, with what
// is wrong with them on paper; each leaves the list once it is mended.
struct Excused {
    const char* workplace;
    const char* command;
    const char* why;
};
const Excused kExcused[] = {
    {"ЛЕДМАРК", "/&Бюджетные обязательства/&Плановые ЛБО по месяцам",
     "twelve months of limits side by side need a third of a landscape sheet: to be laid out anew, a quarter a sheet"},
    {"ЛЕДМАРК", "/От&четность/0503130 Баланс/0503130 по КБК (72n)",
     "five budget codes side by side at the year's start and end need 41 % of a landscape sheet: to be laid out anew, "
     "a code or two a sheet"},
    {"ЛЕДМАРК", "/От&четность/0503130 Баланс/0503230 по КБК (72n)",
     "five budget codes side by side at the year's start and end need 41 % of a landscape sheet: to be laid out anew, "
     "a code or two a sheet"},
    {"ЛЕДМАРК", "/От&четность/0503130 Баланс/0503130 по КБК (128n)",
     "five budget codes side by side at the year's start and end need 41 % of a landscape sheet: to be laid out anew, "
     "a code or two a sheet"},
    {"ПАЙМАР", "/&Отчеты/Печать/Как это было",
     "a cell's lines parted by a sheet's end: the line above the cut is drawn again, hidden, over the next sheet's top"},
};

const char* ExcuseOf(const QString& workplace, const QString& command)
{
    for (const Excused& e : kExcused)
        if (workplace == QString::fromUtf8(e.workplace) && command == QString::fromUtf8(e.command))
            return e.why;
    return nullptr;
}

class PaperWalkTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ShellProgram::Prepare());
        // The external report files (the official forms) where the build
        // copies them, beside the program.
        if (const QByteArray bin = qgetenv("VORNAL_BIN"); !bin.isEmpty())
            qputenv("VORNAL_PROGRAM_DIR", bin);
    }
    void TearDown() override { qunsetenv("VORNAL_PROGRAM_DIR"); }
    ShellProgram program;
};

TEST_P(PaperWalkTest, EveryReportIsWholeOnPaper)
{
    const QString workplace = QString::fromUtf8(GetParam());
    {
        CancelEverything none;
        ASSERT_TRUE(program.Start(ShellProgram::LoginArguments("1", "123", GetDataArchive()->FindArm(GetParam()))));
    }
    CVR_MainFrame* frame = program.Frame();
    ASSERT_NE(frame, nullptr);
    const std::vector<MenuCommand> commands = shelltest::ShownWorkplaceCommands(frame);
    int pages = 0;
    for (const MenuCommand& command : commands) {
        // The monthly accrual run writes the month; it is no page.
        if (command.caption == QStringLiteral("/&Расчет/Расчет оплат и удержаний"))
            continue;
        {
            CancelEverything modal;
            frame->SendMessage(WM_COMMAND, command.id);
            afxtest::deliverPosted();
            CMDIChildWnd* child = frame->MDIGetActive();
            CView* view = child ? child->GetActiveView() : nullptr;
            const int button = PrintFormButton(view);
            if (ReportPages(frame).empty() && button) {
                TickEveryRow(view);
                afxtest::click(view, button);
                afxtest::deliverPosted();
            } else if (const PrintedRecord* record = PrintedRecordOf(workplace, command.caption); record && view) {
                if (*record->employee) {
                    afxtest::typeInto(view, kEmployeeField, QString::fromUtf8(record->employee));
                    afxtest::pressKey(QApplication::focusWidget(), Qt::Key_Tab);
                    Settle();
                }
                afxtest::click(view, record->button);
                afxtest::deliverPosted();
            }
            if (ReportPages(frame).empty())
                std::printf("no page: %s %s (%s)%s%s\n", GetParam(), command.caption.toUtf8().constData(),
                            view ? view->GetRuntimeClass()->m_lpszClassName : "no form",
                            modal.shown.isEmpty() ? "" : ", said: ", modal.shown.join(QStringLiteral(" | ")).toUtf8().constData());
        }
        int n = 0;
        for (appcore::ReportPage* page : ReportPages(frame)) {
            ++pages;
            const afxtest::PaperReading paper =
                afxtest::SaveAndReadPaper(page, KeptPdf(workplace, command.caption, n++));
            std::printf("page: %s %s \"%s\", %d sheet(s)%s%s\n", GetParam(), command.caption.toUtf8().constData(),
                        page->Title().toUtf8().constData(), paper.sheets, paper.across ? ", across" : "",
                        ScaleOf(page).toUtf8().constData());
            if (const char* why = ExcuseOf(workplace, command.caption)) {
                std::printf("excused: %s %s (%s), %d faults\n", GetParam(), command.caption.toUtf8().constData(), why,
                            int(paper.faults.size()));
                continue;
            }
            EXPECT_TRUE(paper.faults.isEmpty())
                << workplace.toStdString() << " " << command.caption.toStdString() << ", page \""
                << page->Title().toStdString() << "\" on paper:\n"
                << paper.faults.join(QLatin1Char('\n')).toStdString();
        }
        CancelEverything modal;
        frame->SendMessage(WM_COMMAND, kCloseAll);
        afxtest::deliverPosted();
        afxtest::flushDeletes();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<appcore::ReportPage*>(top))
                top->close();
        afxtest::flushDeletes();
    }
    std::printf("%s: %d menu commands, %d pages on paper\n", GetParam(), int(commands.size()), pages);
}

INSTANTIATE_TEST_SUITE_P(Workplaces, PaperWalkTest,
                         ::testing::Values("ЛЕДМАРК", "ПАЙМАР", "ПЕРСО", "ВЕНЗОЛ", "СТОВАН"));

} // namespace
