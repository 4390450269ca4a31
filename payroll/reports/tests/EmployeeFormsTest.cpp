// The employees' payroll forms on the employee selection form, as the clerk
// uses them: each form's page read back from the report window (its title,
// style size, page breaks, across the sheet or not, as PDF) after OK, and
// printed at once after print-direct; how each form closes; nobody ticked;
// a database error in the middle of a page; the accrual listing outside the
// payroll workplace.
#include "EmployeeForms.h"
#include "CDataArchive.h"
#include "ConfigRecords.h"
#include "CReportView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "PayrollProgram.h"
#include "SheetLayout.h"
#include "ndbcore.h"

#include <QAction>
#include <QCoreApplication>
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace {

using npaymar::CEmployeePageView;

class EmployeeForms : public paytest::PayrollProgram {
protected:
    void SetUp() override
    {
        PayrollProgram::SetUp();
        // Employees 1 and 2 of the working month: a salary and the tax.
        Run(FormatText("delete from paymar_nuz where g=%ld and ms=%ld and tn in (1,2)\n"
                       "insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) values "
                       "(%ld,%ld,1,1,1,1,30000.00),"
                       "(%ld,%ld,1,1,1,201,3900.00),(%ld,%ld,2,1,1,1,20000.00),(%ld,%ld,2,1,1,"
                       "201,2600.00)",
                       g_lYear, g_lMonth, g_lYear, g_lMonth, g_lYear, g_lMonth, g_lYear, g_lMonth, g_lYear, g_lMonth));
    }

    // Opens the form and ticks the employees.
    CEmployeePageView* OpenTicked(const char* name, std::initializer_list<long> employees)
    {
        CHelpers::FN_OpenDocument0(name, 0, nullptr);
        auto* view = Active<CEmployeePageView>();
        if (!view)
            return nullptr;
        CCellwork& list = view->Employees();
        for (long tn : employees)
            for (long row = 0; row < list.GetNRows(); ++row)
                if (atol(list.GetCellValue(0, row)) == tn)
                    list.SetBCheck(row, 1);
        return view;
    }

    // Whether a PDF file's sheets are wider than tall; false when unreadable.
    static bool Across(const QString& path, bool* read = nullptr)
    {
        QFile file(path);
        if (read)
            *read = false;
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QString body = QString::fromLatin1(file.readAll());
        if (read)
            *read = body.startsWith(QLatin1String("%PDF-"));
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(body);
        return box.hasMatch() && box.captured(1).toDouble() > box.captured(2).toDouble();
    }

    // The report window in front saved as PDF as the user saves it.
    bool SavedAcross(CReportView* report, const QString& path)
    {
        afxtest::InteractionScript script;
        script.chooser(QStringLiteral("savefile"), [&](afxtest::DialogStep& d) {
            d.request().answer = CString(path);
            d.request().result = 1;
        });
        if (QAction* pdf = report->GetPage()->findChild<QAction*>(QStringLiteral("pdf")))
            pdf->trigger();
        script.verify();
        bool read = false;
        const bool across = Across(path, &read);
        EXPECT_TRUE(read) << path.toStdString();
        return across;
    }

    QTemporaryDir dir;
};

struct Route {
    const char* name;
    const char* title; // the report window's
    int size;          // the style's points
    int directSize;    // the same for print-direct
    int breaks;        // page breaks for two employees
    bool across;
    bool directPrints; // print-direct prints without showing
    const char* mark;  // a text of employee 1's piece
};

const Route kRoutes[] = {
    {"PrnDoxGodView", "Справка о доходе за год", 12, 12, 0, false, true, "Справка о доходах за"},
    {"PrnDoxMesView", "Справка о доходе по-месячно", 12, 12, 2, false, true, "Справка о доходе по месяцам"},
    {"PrnDoxMesNarostView", "Справка о доходе по нарастающей", 12, 12, 2, false, true, "нарастающим итогом"},
    {"PrnIndView", "Индивидуальная карточка", 8, 8, 0, true, true, "Индивидуальная карточка за"},
    {"PrnKBView", "Как это было", 11, 8, 0, true, false, "Как это было:"},
    {"PrnKSView", "Карточка справка", 8, 8, 0, true, true, "Карточка-справка за"},
    {"PrnLapshaView", "Лапша", 8, 8, 0, false, true, "К выдаче"},
    {"PrnRaschListView", "Расчетный лист", 10, 10, 0, true, true, "Расчетный лист за"},
    {"prn_zapiska_raschet", "Записка расчет", 9, 9, 0, true, true, "Записка-расчет"},
};

TEST_F(EmployeeForms, EachFormShowsOnePageOfTheTickedEmployeesAndCloses)
{
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(route.name);
        CEmployeePageView* view = OpenTicked(route.name, {1, 2});
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetDocument()->GetTitle(), CString(route.title));
        QCoreApplication::processEvents();
        const QString picture = QCoreApplication::applicationDirPath() + "/paymar_" + route.name;
        EXPECT_TRUE(afxtest::grab(view->GetParentFrame()).save(picture + "_form.png"));
        afxtest::command(view, IDOK);
        Settle();
        EXPECT_TRUE(Open<CEmployeePageView>().empty()) << "the form closes after its report";
        auto* report = Active<CReportView>();
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->GetPage()->Title(), QString(route.title));
        const QString html = report->GetPage()->Html();
        EXPECT_TRUE(html.contains(QStringLiteral("font-size:%1pt").arg(route.size))) << html.toStdString();
        EXPECT_EQ(html.count(QStringLiteral("page-break-before:always")), route.breaks);
        // The page's text, whatever runs Qt parts it into (the first letter of
        // a document kept whole on a sheet bears its mark).
        EXPECT_TRUE(QString(html).remove(QRegularExpression(QStringLiteral("<[^>]*>"))).contains(route.mark));
        EXPECT_EQ(SavedAcross(report, dir.filePath(QString(route.name) + ".pdf")), route.across);
        QCoreApplication::processEvents();
        EXPECT_TRUE(afxtest::grab(report->GetParentFrame()).save(picture + ".png"));
        report->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();

        // Print-direct: the page goes to the printer without the window, but
        // for "Как это было", which is always shown.
        view = OpenTicked(route.name, {2});
        ASSERT_NE(view, nullptr);
        const QString printed = dir.filePath(QString(route.name) + "-printed.pdf");
        {
            afxtest::InteractionScript script;
            if (route.directPrints)
                script.chooser(QStringLiteral("print"), [&](afxtest::DialogStep& d) {
                    EXPECT_EQ(d.request().text, CString("Печать без просмотра"));
                    d.request().answer = CString(printed);
                    d.request().result = 1;
                });
            afxtest::command(view, ID_FILE_PRINT_DIRECT);
            script.verify();
        }
        Settle();
        EXPECT_TRUE(Open<CEmployeePageView>().empty());
        if (route.directPrints) {
            bool read = false;
            EXPECT_EQ(Across(printed, &read), route.across);
            EXPECT_TRUE(read);
            EXPECT_EQ(Active<CReportView>(), nullptr);
        } else {
            report = Active<CReportView>();
            ASSERT_NE(report, nullptr);
            EXPECT_TRUE(report->GetPage()->Html().contains(QStringLiteral("font-size:%1pt").arg(route.directSize)));
            report->GetParentFrame()->SendMessage(WM_CLOSE);
            Settle();
        }
    }
}

TEST_F(EmployeeForms, ThePaySlipsOfThreeEmployeesStandOnOnePage)
{
    Run(FormatText("delete from paymar_nuz where g=%ld and ms=%ld and tn=3\n"
                   "insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) values "
                   "(%ld,%ld,3,1,1,1,15000.50)",
                   g_lYear, g_lMonth, g_lYear, g_lMonth));
    CEmployeePageView* view = OpenTicked("PrnRaschListView", {1, 2, 3});
    ASSERT_NE(view, nullptr);
    afxtest::command(view, IDOK);
    Settle();
    auto* report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    const QString text = report->GetPage()->Browser()->toPlainText();
    EXPECT_EQ(text.count(QStringLiteral("Расчетный лист за")), 3);
    // Net pay of each: 26100.00, 17400.00 and 15000.50.
    for (const char* net : {"26100.00", "17400.00", "15000.50"})
        EXPECT_TRUE(text.contains(net)) << net;
    QCoreApplication::processEvents();
    const QImage picture = afxtest::grab(report->GetParentFrame());
    EXPECT_GT(afxtest::distinctColours(picture), 8);
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/paymar_prn_rasch_list.png"));
}

TEST_F(EmployeeForms, NobodyTickedIsRefusedAndTheFormStays)
{
    CEmployeePageView* view = OpenTicked("PrnDoxMesView", {});
    ASSERT_NE(view, nullptr);
    afxtest::InteractionScript script;
    script.message(QStringLiteral("Выберите работника"), IDOK);
    afxtest::command(view, IDOK);
    script.verify();
    Settle();
    EXPECT_EQ(Active<CEmployeePageView>(), view);
    EXPECT_EQ(Active<CReportView>(), nullptr);
}

// "Лапша" is printed upright in small type for the payroll clerk; opened from
// any other workplace it goes across the sheet in the size 10.
TEST_F(EmployeeForms, TheAccrualListingOutsideThePayrollWorkplaceGoesAcrossTheSheet)
{
    const LONG arm = g_lARM;
    for (int i = 0; i < GetDataArchive()->GetArmCount(); ++i)
        if (GetDataArchive()->GetArm(i)->m_strId != CString("ПАЙМАР"))
            g_lARM = i;
    ASSERT_NE(I_GetArmId(), CString("ПАЙМАР"));
    CEmployeePageView* view = OpenTicked("PrnLapshaView", {1, 2});
    ASSERT_NE(view, nullptr);
    afxtest::command(view, IDOK);
    Settle();
    g_lARM = arm;
    auto* report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    const QString html = report->GetPage()->Html();
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:10pt"))) << html.toStdString();
    EXPECT_EQ(html.count(QStringLiteral("К выдаче")), 2);
    EXPECT_TRUE(SavedAcross(report, dir.filePath("lapsha-across.pdf")));
}

// "Лапша" of every employee on paper, upright for the payroll clerk and
// across the sheet elsewhere: each sheet takes the strips its rows hold, so
// every sheet begins with a strip, no strip is split over two sheets (its
// title and its net pay on one sheet), and no sheet is left short before a
// break the page asks for (the sheets are one more than the breaks).
TEST_F(EmployeeForms, TheAccrualListingPutsWholeStripsOnEverySheet)
{
    CEmployeePageView* view = OpenTicked("PrnLapshaView", {});
    ASSERT_NE(view, nullptr);
    std::vector<long> employees;
    for (long row = 0; row < view->Employees().GetNRows(); ++row)
        if (const long tn = atol(view->Employees().GetCellValue(0, row)); tn > 0)
            employees.push_back(tn);
    view->GetParentFrame()->SendMessage(WM_CLOSE);
    Settle();
    ASSERT_GE(employees.size(), 20u);
    // From one to eleven accruals and as many deductions an employee.
    CString rows;
    for (size_t i = 0; i < employees.size(); ++i)
        for (int k = 0; k < 1 + int(i * 7 % 11); ++k)
            rows += FormatText("%s(%ld,%ld,%ld,1,1,%d,%d.50),(%ld,%ld,%ld,1,1,%d,%d.25)", rows.IsEmpty() ? "" : ",",
                               g_lYear, g_lMonth, employees[i], 1 + k, 1000 + k, g_lYear, g_lMonth, employees[i],
                               201 + k, 100 + k);
    Run(FormatText("delete from paymar_nuz where g=%ld and ms=%ld\n"
                   "insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) values ",
                   g_lYear, g_lMonth) +
        rows);
    const LONG arm = g_lARM;
    for (const bool payroll : {true, false}) {
        SCOPED_TRACE(payroll ? "upright" : "across");
        for (int i = 0; i < GetDataArchive()->GetArmCount(); ++i)
            if ((GetDataArchive()->GetArm(i)->m_strId == CString("ПАЙМАР")) == payroll)
                g_lARM = i;
        ASSERT_EQ(I_GetArmId() == CString("ПАЙМАР"), payroll);
        CHelpers::FN_OpenDocument0("PrnLapshaView", 0, nullptr);
        auto* form = Active<CEmployeePageView>();
        ASSERT_NE(form, nullptr);
        form->Employees().SetBCheckAll(1);
        afxtest::command(form, IDOK);
        Settle();
        g_lARM = arm;
        auto* report = Active<CReportView>();
        ASSERT_NE(report, nullptr);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const appcore::SheetLayout laid = appcore::LayOutOnSheet(
            *report->GetPage()->Browser()->document(), printer, report->GetPage()->property("landscape").toBool());
        EXPECT_EQ(laid.landscape, !payroll);
        ASSERT_GE(laid.sheets, 3);
        std::vector<int> strips(size_t(laid.sheets), 0);
        int titleSheet = -1, whole = 0;
        for (QTextBlock block = laid.doc->begin(); block.isValid(); block = block.next()) {
            const int sheet = laid.SheetAt(laid.doc->documentLayout()->blockBoundingRect(block).top());
            if (block.text().startsWith(QStringLiteral("Таб.№"))) {
                titleSheet = sheet;
                ++strips[size_t(sheet)];
            } else if (block.text() == QStringLiteral("К выдаче")) {
                EXPECT_EQ(sheet, titleSheet) << "the strip before net pay " << whole + 1 << " is split";
                ++whole;
            }
        }
        EXPECT_EQ(whole, int(employees.size()));
        for (int i = 0; i < laid.sheets; ++i)
            EXPECT_GT(strips[size_t(i)], 0) << "sheet " << i + 1 << " begins with no strip";
        EXPECT_EQ(laid.sheets, report->GetPage()->Html().count(QStringLiteral("page-break-before:always")) + 1);
        report->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
    }
}

TEST_F(EmployeeForms, ADatabaseErrorShowsThePageMarkedIncomplete)
{
    CEmployeePageView* view = OpenTicked("PrnRaschListView", {1, 2});
    ASSERT_NE(view, nullptr);
    Run("rename table paymar_nuz to paymar_nuz_away");
    afxtest::command(view, IDOK);
    Run("rename table paymar_nuz_away to paymar_nuz");
    dbReports.clear(1);
    Settle();
    auto* report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    const QString text = report->GetPage()->Browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Отчет неполный"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Расчетный лист за"))) << "the page stops at the failure";
    EXPECT_TRUE(Open<CEmployeePageView>().empty());
}

} // namespace

namespace {

// A strip of the accrual listing whose text splits into `rows` parts at "<tr".
CString Strip(int rows)
{
    CString text = "<table>";
    for (int i = 1; i < rows; ++i)
        text += "<tr><td>1</td></tr>";
    return text + "</table>";
}

TEST(PayslipStrips, AreCountedByRowsPaddedWhenShortAndStartASheetTheyWouldOverfill)
{
    const CString pageBreak = npaymar::kPayrollPageBreak;
    const struct {
        int rows;
        bool padded;
        bool breaks; // a break before the strip
        int count;   // after the strip
    } strips[] = {{3, true, false, 4},   {30, false, false, 34}, {30, false, true, 30},
                  {4, true, false, 35},  {13, false, false, 48}, {4, true, true, 5}};
    npaymar::StripPager pager(48);
    for (const auto& s : strips) {
        SCOPED_TRACE(s.rows);
        const CString written = pager.Next(Strip(s.rows));
        EXPECT_EQ(written.Find("</table><br>") >= 0, s.padded);
        EXPECT_EQ(written.Left(pageBreak.GetLength()) == pageBreak, s.breaks);
        EXPECT_EQ(written.Find(pageBreak, 1) < 0, true) << "one break at most, before the strip";
        EXPECT_EQ(pager.Count(), s.count);
    }
}

} // namespace
