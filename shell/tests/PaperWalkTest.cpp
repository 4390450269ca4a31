// Every report of every workplace's menu on paper, on the demo data: the
// walk opens each menu item; a page that opens in the report window, and the
// page a print form builds when its OK is pressed with what it proposes, is
// saved to PDF through the window's own action and read back with poppler.
// Nothing may lie outside the sheet, every number, date and code of the page
// is whole on one line, and no word is split; a failure names the workplace,
// the menu item, the page and the value. With VORNAL_PAPER_KEEP naming a
// folder, the PDFs are left there to be looked at; VORNAL_PAPER_ONLY walks
// only the menu items whose caption holds it. With VORNAL_PAPER_TEXTS naming a
// folder, each page's text as it lies on its sheets is written there, under
// the server the walk ran on, for shell_paper_servers_test to compare.
#include "CCellwork.h"
#include "CDocumentView.h"
#include "CHelpers.h"
#include "CReportView.h"
#include "CVR_MainFrame.h"
#include "CellworkView.h"
#include "GuiDriver.h"
#include "MenuCommands.h"
#include "PaperCheck.h"
#include "ReportPage.h"
#include "SheetFaults.h"
#include "SheetLayout.h"
#include "FreshDatabase.h"
#include "ShellProgram.h"
#include "appcore.h"
#include "ndbcore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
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

// Whether a form only chooses what a page shows, and so builds the page, never
// a save: its class is one of the print forms' (the salary-card lists' too).
bool IsPrintForm(CView* view)
{
    if (!view || dynamic_cast<CReportView*>(view) || dynamic_cast<CDocumentView*>(view))
        return false;
    const QString name = QString::fromLatin1(view->GetRuntimeClass()->m_lpszClassName);
    static const QRegularExpression print(QStringLiteral("^C(Prn|Print|Select|Svod|Otchet|Report|Rep|Vbank)"));
    return print.match(name).hasMatch();
}

// The button of a print form that builds the page (its OK, or its print
// button where it has no OK); 0 for any other form.
int PrintFormButton(CView* view)
{
    if (!IsPrintForm(view))
        return 0;
    return view->GetDlgItem(IDOK) ? IDOK : view->GetDlgItem(kPrintButton) ? kPrintButton : 0;
}

// The buttons of a document form that print it: "Печать", or named by the
// form they print ("ОС - 1а", "Ф-230", "0504041", "Сч.Факт.", "Меню-тр.").
std::vector<int> PrintButtons(CView* form)
{
    static const QRegularExpression printing(QStringLiteral(
        "^(Печать|ОС ?- ?\\d.*|Ф-\\d+|0504\\d+|Сч\\.Факт\\.|Счет|Акт вып\\.р\\.|Меню-тр\\.)$"));
    std::vector<int> ids;
    for (QAbstractButton* button : form->GetQWidget()->findChildren<QAbstractButton*>()) {
        const QString caption = button->text().remove(QLatin1Char('&')).trimmed();
        if (!button->isHidden() && printing.match(caption).hasMatch())
            if (CWnd* wnd = CWnd::FromQWidget(button))
                ids.push_back(wnd->GetDlgCtrlID());
    }
    return ids;
}

// A document form's print buttons print the document it shows, and on a new
// one only say that it is not saved yet: the walk prints the newest stored
// document of the form's kind on the demo, opened as its journal opens it,
// with each of its print buttons (with the form's record below, the form is
// filled and saved instead).
bool PrintNewestStored(CVR_MainFrame* frame, CView* view)
{
    auto* form = dynamic_cast<CDocumentView*>(view);
    if (!form || PrintButtons(form).empty())
        return false;
    const CString table = form->StoredTable();
    if (table.IsEmpty())
        return false;
    const long realId = long(ExecuteCount(FormatText("select coalesce(max(real_id),0) from %s", (LPCTSTR)table)));
    if (realId <= 0)
        return false;
    // The kind of the form's document goes with it (the waybill of materials
    // and that of fixed assets are one form of two kinds).
    CconfigDocument* document = form->GetDocument();
    CHelpers::I_OpenDocument(realId, nullptr, form->GetDocumentName(), document ? document->GetParam() : 0);
    afxtest::deliverPosted();
    CMDIChildWnd* child = frame->MDIGetActive();
    auto* stored = child ? dynamic_cast<CDocumentView*>(child->GetActiveView()) : nullptr;
    if (!stored || stored == form || stored->GetRealId() != realId)
        return false;
    for (int id : PrintButtons(stored)) {
        afxtest::click(stored, id);
        afxtest::deliverPosted();
    }
    return true;
}

// Forms that ask for what their page is of, filled as a user fills them: the
// demo's employee, account or counterparty typed into a field (the field left
// with Tab, so that it names what was typed), a box ticked; then the button
// that builds the page is pressed (0: the print form's own, as above). The
// forms of the month's input print the record they show, the employee's
// record of the working month, or the whole month's sheet (no employee).
// "%m.%Y" in a typed text stands for the month and year of today (the dates
// of a document's lines and of its cheque).
// A tab control takes the number of the page to show, chosen as the user
// chooses it (the lines of a form on a page of their own).
// A grid's cells are typed in as in the grid itself: the current cell set to
// the row's first, the parts of the text (a tab between them) typed cell by
// cell, Tab between the cells and Enter after the last. Rows a form fills as
// another list is ticked are ticked one by one, as the user ticks them, so
// that the form answers each tick.
// kFirstRow: of the rows ticked, only the first left (a page per employee,
// each laid out alike: one is enough to look at).
constexpr int kControl = -1, kEveryRow = -2, kFirstRow = -3;
struct Field {
    int id;
    const char* text;   // typed in; nullptr: the control is clicked
    int row = kControl; // >= 0: the row of grid `id` typed into; kEveryRow, kFirstRow: its rows ticked
};
struct PrintedRecord {
    const char* workplace;
    const char* command;
    Field fields[8];
    int button;
    // The caption of a dialog the form asks before it builds its page,
    // answered with OK as it proposes (the months of an average), or the
    // question it asks, answered Yes (whether to save the order it prints).
    const char* asked = nullptr;
};
// The question of a document form's save: a record that answers it stores
// the document it prints.
constexpr const char* kSaveQuestion = "Записать изменения ?";
constexpr int kVacationNote = 5005, kKtyPrint = 32809, kEmployeeField = 112;
constexpr int kMainBookAccount = 1020, kSummaryAccount = 1020, kCounterparty = 1033, kTaxCardOk = 32777,
              kCardAnalytic = 1139, kAccountsGrid = 10051, kStatements = 2001, kTariffForms = 2000;
constexpr int kEmployees = 1001;
constexpr int kMainAccount = 1020, kReceiptKbk = 1164, kPaymentKbk = 1165, kOrderLines = 10051;
constexpr int kAdvanceAccount = 1158, kAdvancePurpose = 1041, kAdvanceSum = 1054, kAdvanceTabs = 1046,
              kAdvanceLines = 1091;
constexpr int kRequisitionNumber = 1005;
constexpr int kChequeSeries = 1085, kReceiptDate = 1087, kChequeNumber = 1088, kChequeDate = 1089,
              kPersonalAccount = 1031, kDocumentLines = 10051;
const PrintedRecord kPrintedRecords[] = {
    // the sick-leave calculation sheet of employee 5's certificate
    {"ПАЙМАР", "/&Ввод за месяц/Больничные листы", {{kEmployeeField, "5"}}, kPrintButton},
    // the average-earnings certificate of employee 3's payment by average
    {"ПАЙМАР", "/&Ввод за месяц/Оплата по среднему", {{kEmployeeField, "3"}}, kPrintButton},
    // the calculation note of employee 1's vacation
    {"ПАЙМАР", "/&Ввод за месяц/Отпуска", {{kEmployeeField, "1"}}, kVacationNote},
    // the month's piece-rate and labour-participation sheets
    {"ПАЙМАР", "/&Ввод за месяц/Косвенно-сдельная (ставки)", {}, kPrintButton},
    {"ПАЙМАР", "/&Ввод за месяц/Косвенно-сдельная (УЕТ)", {}, kPrintButton},
    {"ПАЙМАР", "/&Ввод за месяц/КТУ", {}, kKtyPrint},
    {"ПАЙМАР", "/&Ввод за месяц/Сдельная (УЕТ)", {}, kPrintButton},
    // the main book and the summary of postings of the cash account, the act
    // of reconciliation with the demo's counterparty 1, the tax cards of every
    // employee (ticked; its own OK)
    {"ЛЕДМАРК", "/Ре&гистры учета/&Главная книга", {{kMainBookAccount, "120104000"}}, 0},
    {"ЛЕДМАРК", "/Ре&гистры учета/Сво&д проводок по счету", {{kSummaryAccount, "120104000"}}, 0},
    {"ЛЕДМАРК", "/Ре&гистры учета/&Акт сверки с контрагентом", {{kCounterparty, "1"}}, 0},
    {"ПАЙМАР", "/&Отчеты/Печать/Налоговая карточка", {}, kTaxCardOk},
    // the card 0504051 of analytic code 1 of the account and kind it proposes
    {"ЛЕДМАРК", "/От&четность/Карточка учета 0504051", {{kCardAnalytic, "1"}}, 0},
    // a cash receipt and a cash payment filled as the demo's orders are (a
    // receipt of paid services, the wages paid to employee 2), saved by the
    // first press of their print button and printed by the second
    {"ЛЕДМАРК", "/&Касса/&Приходный кассовый ордер",
     {{kMainAccount, "220104510"}, {kReceiptKbk, "3"}, {kOrderLines, "4\t240101130\t1300", 0}, {kPrintButton, nullptr}},
     kPrintButton, kSaveQuestion},
    {"ЛЕДМАРК", "/&Касса/&Расходный кассовый ордер",
     {{kMainAccount, "120104610"}, {kPaymentKbk, "1"}, {kOrderLines, "1\t130201830\t2\t25000", 0}, {kPrintButton, nullptr}},
     kPrintButton, kSaveQuestion},
    // an advance report of employee 1 on the demo's advance (208.26), its
    // expense on the page of lines, and a treasury cash request and a power
    // of attorney for a cheque for employee 1: each saved by "Записать", its
    // question answered, then printed
    {"ЛЕДМАРК", "/&Расчеты/&Авансовый отчет",
     {{kAdvanceAccount, "220826660"},
      {kEmployeeField, "1"},
      {kAdvancePurpose, "Хозяйственные нужды"},
      {kAdvanceSum, "1500"},
      {kAdvanceTabs, "1"},
      {kAdvanceLines, "01.%m.%Y\t02.%m.%Y\t15\tООО \"Продторг\", канцелярские товары\t1500\t1500\t226000\t240102226", 0},
      {IDOK, nullptr}},
     kPrintButton, kSaveQuestion},
    {"ЛЕДМАРК", "/&Операции/&Заявка на получение наличных денег",
     {{kEmployeeField, "1"},
      {kReceiptDate, "03.%m.%Y"},
      {kChequeSeries, "АБ"},
      {kChequeNumber, "1234567"},
      {kDocumentLines, "07507010100000590111\t211000\t25000", 0},
      {kPersonalAccount, "1"},
      {IDOK, nullptr}},
     kPrintButton, kSaveQuestion},
    {"ЛЕДМАРК", "/&Расчеты/Доверенность на получение &чека",
     {{kEmployeeField, "1"},
      {kChequeSeries, "АБ"},
      {kChequeNumber, "1234567"},
      {kChequeDate, "02.%m.%Y"},
      {kReceiptDate, "03.%m.%Y"},
      {kDocumentLines, "03234012345\t211000\tЗаработная плата за ноябрь\t40\t25000", 0},
      {IDOK, nullptr}},
     kPrintButton, kSaveQuestion},
    // the warehouse's requisition 2 of the demo, loaded as its number is
    // typed, and printed
    {"СТОВАН", "/&Документы/&Требование (расход)", {{kRequisitionNumber, "2"}}, kPrintButton},
    // the turnover sheet and the journal of operations of the cash account,
    // typed into their grids of accounts
    {"ЛЕДМАРК", "/Ре&гистры учета/Оборотная ведомость по &счету", {{kAccountsGrid, "201\t34", 0}}, 0},
    {"ЛЕДМАРК", "/Ре&гистры учета/Журнал операций по &выбранным счетам", {{kAccountsGrid, "201\t34", 0}}, 0},
    // the average-earnings certificates of the first employee for the six
    // months the form proposes
    {"ПАЙМАР", "/&Отчеты/Печать/Справка о среднем заработке для субсидии", {{kEmployees, nullptr, kFirstRow}}, 0,
     "Справка о среднем заработке для субсидии"},
    {"ПАЙМАР", "/&Отчеты/Печать/Справка о среднем заработке для банка", {{kEmployees, nullptr, kFirstRow}}, 0,
     "Справка о среднем заработке для банка"},
    // the inventory lists of materials and fixed assets and the cards of
    // materials (0504041) of every account they list
    {"ЛЕДМАРК", "/&Материалы/&Инвентаризационная опись МЗ", {{kAccountsGrid, nullptr, kEveryRow}}, IDOK},
    {"ЛЕДМАРК", "/Основные сре&дства/Инвентари&зационная опись ОС", {{kAccountsGrid, nullptr, kEveryRow}}, IDOK},
    {"ЛЕДМАРК", "/&Материалы/&Карточки учета МЗ", {{kAccountsGrid, nullptr, kEveryRow}}, kPrintButton},
    // the tariff list of every statement and every form of them: the forms
    // are listed as the statements are ticked
    {"ВЕНЗОЛ", "/&Тарификация/Тарификационный список", {{kStatements, nullptr, kEveryRow}, {kTariffForms, nullptr, kEveryRow}},
     0},
};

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

// The name of a file of the `n`th page of a menu item.
QString PageFileName(const QString& caption, int n)
{
    QString name = QString(caption).remove(QLatin1Char('&')) + QString::number(n);
    return name.replace(QRegularExpression(QStringLiteral("[/\\s\\.\"]+")), QStringLiteral("_"));
}

QString KeptPdf(const QString& workplace, const QString& caption, int n)
{
    const QString folder = qEnvironmentVariable("VORNAL_PAPER_KEEP");
    if (folder.isEmpty())
        return QString();
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + workplace + PageFileName(caption, n) + QStringLiteral(".pdf");
}

// The folder of the pages' texts of this walk: VORNAL_PAPER_TEXTS, the
// server, the workplace; made empty when the walk begins. Empty when unset.
QString PaperTextsFolder(const QString& workplace)
{
    const QString root = qEnvironmentVariable("VORNAL_PAPER_TEXTS");
    if (root.isEmpty())
        return QString();
    const QString server = vornal::testing::TestDriverId() == 2 ? QStringLiteral("postgresql") : QStringLiteral("mariadb");
    return root + QLatin1Char('/') + server + QLatin1Char('/') + workplace;
}

// The page's text on its sheets (sheets parted by form feeds), written for the
// comparison of the servers: the date and the time of printing, which differ
// between two runs, are written as words.
void WritePaperText(const QString& folder, const QString& caption, int n, const QString& text)
{
    if (folder.isEmpty())
        return;
    QString masked = text;
    const QDate today = QDate::currentDate();
    for (const QString& form : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("dd.MM.yy"), QStringLiteral("d MMMM yyyy")})
        masked.replace(QLocale(QLocale::Russian).toString(today, form), QStringLiteral("<дата печати>"));
    static const QRegularExpression time(QStringLiteral("\\b\\d{1,2}:\\d{2}(:\\d{2})?\\b"));
    masked.replace(time, QStringLiteral("<время печати>"));
    QFile file(folder + QLatin1Char('/') + PageFileName(caption, n) + QStringLiteral(".txt"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(caption.toUtf8() + '\n' + masked.toUtf8());
}

// Accounts printed with the source digit 0: an account of every source is
// printed without a source digit ("208 00 000"), there is no source 0.
QStringList SourceZeroAccounts(const QString& text)
{
    QStringList faults;
    static const QRegularExpression account(QStringLiteral("(?<![\\d\\S])0 \\d{3} \\d{2} \\d{3}(?![\\d.,])"));
    int sheet = 1;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        sheet += int(line.count(QLatin1Char('\f')));
        if (const QRegularExpressionMatch m = account.match(line); m.hasMatch())
            faults << QStringLiteral("sheet %1: account \"%2\" printed with the source 0").arg(sheet).arg(m.captured(0));
    }
    return faults;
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
// None now: the obligations' execution, whose 18 columns are laid out in two
// parts, was the last.
const std::vector<Excused> kExcused;

// Pages whose tables still run on onto a later sheet without their column
// heads (head rows not marked <thead>): that fault is told, not failed; every
// other check holds for them. Each leaves the list once its heads repeat. None
// now: the employees' payroll documents were the last.
const std::vector<Excused> kHeadsNotRepeatedYet;

bool HeadsNotRepeatedYet(const QString& workplace, const QString& command)
{
    for (const Excused& e : kHeadsNotRepeatedYet)
        if (workplace == QString::fromUtf8(e.workplace) && command == QString::fromUtf8(e.command))
            return true;
    return false;
}

const char* ExcuseOf(const QString& workplace, const QString& command)
{
    for (const Excused& e : kExcused)
        if (workplace == QString::fromUtf8(e.workplace) && command == QString::fromUtf8(e.command))
            return e.why;
    return nullptr;
}

// The record's fields filled in as the user fills them.
QString Typed(const char* text)
{
    return QString::fromUtf8(text).replace(QStringLiteral("%m.%Y"),
                                            QDate::currentDate().toString(QStringLiteral("MM.yyyy")));
}

void FillIn(CView* view, const PrintedRecord& record)
{
    for (const Field& field : record.fields) {
        if (!field.id)
            break;
        if (field.row != kControl) {
            auto* grid = dynamic_cast<CCellwork*>(view->GetDlgItem(field.id));
            if (!grid || !grid->View()) {
                ADD_FAILURE() << record.command << ": no grid " << field.id;
                continue;
            }
            if (field.row == kEveryRow || field.row == kFirstRow) {
                grid->SetBCheckAll(0);
                for (int row = 0; row < (field.row == kFirstRow ? 1 : grid->GetNRows()); ++row)
                    grid->View()->toggleCheckByUser(row);
            } else {
                if (grid->GetNRows() <= field.row)
                    grid->SetNRows(field.row + 1);
                grid->SetCurCell(0, short(field.row));
                grid->SetFocus();
                const QStringList cells = Typed(field.text).split(QLatin1Char('\t'));
                for (int i = 0; i < cells.size(); ++i) {
                    afxtest::typeKeys(grid->GetQWidget(), cells[i]);
                    afxtest::pressKey(grid->GetQWidget(), i + 1 < cells.size() ? Qt::Key_Tab : Qt::Key_Return);
                }
            }
        } else if (auto* tabs = dynamic_cast<CTabCtrl*>(view->GetDlgItem(field.id))) {
            AfxTabUserChoice(tabs, QString::fromUtf8(field.text).toInt());
        } else if (!field.text) {
            afxtest::click(view, field.id);
        } else {
            afxtest::typeInto(view, field.id, Typed(field.text));
            afxtest::pressKey(QApplication::focusWidget(), Qt::Key_Tab);
        }
        Settle();
    }
}

// Closes every modal step, but for the one dialog a form asks before its
// page (by its caption), which takes OK with what it proposes, and the one
// question (by its text), answered Yes.
class TakeAsked : public CancelEverything {
public:
    void run(AfxModalRequest& req) override
    {
        CancelEverything::run(req);
        if (!asked)
            return;
        const QString wanted = QString::fromUtf8(asked);
        if (req.kind == AfxModalKind::Dialog && req.wnd && req.caption.ToQString() == wanted) {
            afxtest::click(req.wnd, IDOK);
        } else if (req.kind == AfxModalKind::Message && req.widget && req.text.ToQString().trimmed() == wanted) {
            for (QAbstractButton* b : req.widget->findChildren<QAbstractButton*>())
                if (b->property("afx_id").toInt() == IDYES) {
                    b->click();
                    return;
                }
        }
    }
    const char* asked = nullptr;
};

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
    const QString texts = PaperTextsFolder(workplace);
    if (!texts.isEmpty()) {
        QDir(texts).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(texts)) << texts.toStdString();
    }
    // VORNAL_PAPER_ONLY, part of a menu item's caption: only those items
    // walked (to look at a few pages at once).
    const QString only = qEnvironmentVariable("VORNAL_PAPER_ONLY");
    for (const MenuCommand& command : commands) {
        // The monthly accrual run writes the month; it is no page.
        if (command.caption == QStringLiteral("/&Расчет/Расчет оплат и удержаний"))
            continue;
        if (!only.isEmpty() && !command.caption.contains(only))
            continue;
        {
            TakeAsked modal;
            frame->SendMessage(WM_COMMAND, command.id);
            afxtest::deliverPosted();
            CMDIChildWnd* child = frame->MDIGetActive();
            CView* view = child ? child->GetActiveView() : nullptr;
            const PrintedRecord* record = view ? PrintedRecordOf(workplace, command.caption) : nullptr;
            modal.asked = record ? record->asked : nullptr;
            const int button = record && record->button ? record->button : PrintFormButton(view);
            if (ReportPages(frame).empty() && button) {
                if (IsPrintForm(view))
                    TickEveryRow(view);
                if (record)
                    FillIn(view, *record);
                afxtest::click(view, button);
                afxtest::deliverPosted();
                // A document form filled here prints what it stored: a save
                // refused would print only that the document is not saved.
                if (auto* form = dynamic_cast<CDocumentView*>(view); form && record && record->asked == kSaveQuestion) {
                    EXPECT_GT(form->GetRealId(), 0)
                        << command.caption.toStdString() << " not saved: "
                        << modal.shown.join(QStringLiteral(" | ")).toStdString();
                }
            }
            if (ReportPages(frame).empty() && !record)
                PrintNewestStored(frame, view);
            if (ReportPages(frame).empty())
                std::printf("no page: %s %s (%s)%s%s\n", GetParam(), command.caption.toUtf8().constData(),
                            view ? view->GetRuntimeClass()->m_lpszClassName : "no form",
                            modal.shown.isEmpty() ? "" : ", said: ", modal.shown.join(QStringLiteral(" | ")).toUtf8().constData());
        }
        int n = 0;
        for (appcore::ReportPage* page : ReportPages(frame)) {
            ++pages;
            afxtest::PaperReading paper = afxtest::SaveAndReadPaper(page, KeptPdf(workplace, command.caption, n));
            paper.faults << SourceZeroAccounts(paper.text)
                         << afxtest::SheetFaults(*page->Browser()->document(), page->property("landscape").toBool());
            WritePaperText(texts, command.caption, n++, paper.text);
            if (HeadsNotRepeatedYet(workplace, command.caption)) {
                const QStringList heads =
                    paper.faults.filter(QStringLiteral("run on without its column heads"));
                for (const QString& fault : heads)
                    std::printf("heads not repeated yet: %s %s, %s\n", GetParam(), command.caption.toUtf8().constData(),
                                fault.toUtf8().constData());
                paper.faults.removeIf([](const QString& fault) { return fault.contains(QStringLiteral("run on without its column heads")); });
            }
            std::printf("page: %s %s \"%s\", %d sheet(s)%s%s\n", GetParam(), command.caption.toUtf8().constData(),
                        page->Title().toUtf8().constData(), paper.sheets, paper.across ? ", across" : "",
                        ScaleOf(page).toUtf8().constData());
            if (const char* why = ExcuseOf(workplace, command.caption)) {
                std::printf("excused: %s %s (%s), %d faults%s%s\n", GetParam(), command.caption.toUtf8().constData(), why,
                            int(paper.faults.size()), paper.faults.isEmpty() ? "" : ":\n",
                            paper.faults.join(QLatin1Char('\n')).toUtf8().constData());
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
