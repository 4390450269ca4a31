// The cash payment sheet as the clerk uses it: the three lists filled in
// turn, the refusals, the sheets of the ticked combinations or one over
// everything ticked, code mode, the pages read back from the report window
// and a database error in the middle of a sheet.
#include "CPrnPlVedView.h"
#include "InteractionScript.h"
#include "PayrollProgram.h"
#include "ReportFormKit.h"
#include "ReportPage.h"
#include "SelectsHeard.h"
#include "ndbcore.h"
#include "../res/resource.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using npaymar::CPrnPlVedView;
using paytest::ShownReport;
using paytest::Tick;

// Each test runs on April 2011 with that year's accruals replaced by the rows below. The
// one-report profile value is reset to 0, so each form opens with its box unticked.
class PaymentSheet : public paytest::PayrollProgram {
protected:
    void SetUp() override
    {
        PayrollProgram::SetUp();
        g_lYear = 2011;
        g_lMonth = 4;
        // Department 1: employee 1 nets nothing (5000.00 less 5000.00),
        // employee 2 nets 100.00; employee 5, category 2, has 300.00 and a
        // bonus (code 11) of 250.00 on each of two position rows. Department
        // 2: employee 3 has 12345.60 on sheet 2, employee 6 has 100.00 and a
        // returned deduction of 100.00 on sheet 1. Department 3: employee 4
        // has 1000.00 on sheet 1 and 2000.00 on sheet 2. March is another
        // month.
        Run("delete from paymar_nuz where g=2011\n"
            "update tn set prd=1,kat=1 where tn in (1,2)\n"
            "update tn set prd=2,kat=1 where tn in (3,6)\n"
            "update tn set prd=3,kat=1 where tn=4\n"
            "update tn set prd=1,kat=2 where tn=5\n"
            "insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) values "
            "(2011,4,1,1,1,1,5000.00),(2011,4,1,1,1,201,5000.00),(2011,4,2,1,1,1,100.00),"
            "(2011,4,5,1,1,1,300.00),(2011,4,5,1,1,11,250.00),(2011,4,5,2,1,11,250.00),"
            "(2011,4,3,1,2,1,12345.60),(2011,4,6,1,1,1,100.00),(2011,4,6,1,1,202,-100.00),"
            "(2011,4,4,1,1,1,1000.00),(2011,4,4,1,2,1,2000.00),(2011,3,2,1,5,1,700.00)");
        // The form's one-report box starts from this profile value, as the reopened form in
        // OneSheetOverEverythingTickedIsKept shows. Zero here keeps one test's ticked box from
        // reaching the next.
        AfxGetApp()->WriteProfileInt("constants", "prn_plat_ved_paymar", 0);
    }

    // With a code the document opens in code mode (flag 1 and the code text); without one it gets
    // 0 and null. Settle lets the form fill its lists before the active view is taken, and the
    // result is null when no form opened.
    CPrnPlVedView* OpenSheet(const char* code = nullptr)
    {
        CHelpers::FN_OpenDocument0("PrnPlVedView", code ? 1 : 0, code);
        Settle();
        return Active<CPrnPlVedView>();
    }

    // Reads back every report window open at the moment, in whatever order Open returns them.
    std::vector<ShownReport> Shown() const { return paytest::ShownReports(Open<CReportView>()); }

    // Closes every report frame and settles, so a later Shown() or a reopened form finds no
    // leftover windows.
    void CloseReports()
    {
        for (CReportView* report : Open<CReportView>())
            report->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
    }

    // The shown sheet whose title names these three.
    static const ShownReport* SheetOf(const std::vector<ShownReport>& shown, const char* names)
    {
        // A sheet's title is this prefix plus the names joined by ", ", e.g. "Администрация,
        // Основной персонал, Педагогические работники". The pointer returned points into shown and
        // is valid only while that vector lives.
        const QString title = QStringLiteral("Пл. ведомость на з/пл: ") + QString::fromUtf8(names);
        auto found = std::find_if(shown.begin(), shown.end(), [&](const ShownReport& r) { return r.title == title; });
        return found == shown.end() ? nullptr : &*found;
    }
};

TEST_F(PaymentSheet, TheListsFollowTheTicksAboveThem)
{
    CPrnPlVedView* view = OpenSheet();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetParentFrame()->GetQWidget()->windowTitle(), QString("Платежная ведомость"));
    EXPECT_EQ(paytest::Column(view->m_gridDepartments, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(paytest::Column(view->m_gridDepartments, 1), QStringList({"Администрация", "Пищеблок", "Группы"}));
    // Until a department is ticked there is nothing to list below it.
    EXPECT_EQ(view->m_gridSheets.GetNRows(), 0);
    EXPECT_EQ(view->m_gridCategories.GetNRows(), 0);

    // Department 1 has net rows on sheet 1 only, in both categories (employee
    // 1's nothing to pay still lists them).
    Tick(view->m_gridDepartments, "1");
    EXPECT_EQ(paytest::Column(view->m_gridSheets, 0), QStringList({"1"}));
    Tick(view->m_gridSheets, "1");
    EXPECT_EQ(paytest::Column(view->m_gridCategories, 0), QStringList({"1", "2"}));
    // Ticking department 3 refills the sheets with 1 and 2 and drops the tick on sheet 1, so the
    // categories empty again.
    Tick(view->m_gridDepartments, "3");
    EXPECT_EQ(paytest::Column(view->m_gridSheets, 0), QStringList({"1", "2"}));
    EXPECT_EQ(view->m_gridCategories.GetNRows(), 0) << "the refilled sheets lost their ticks";

    // The buttons tick first and refill once; clearing the departments
    // empties both lists below.
    afxtest::click(view, IDC_SHEETS_ALL);
    EXPECT_EQ(paytest::Column(view->m_gridCategories, 0), QStringList({"1", "2"}));
    afxtest::click(view, IDC_MONTHS_CLEAR);
    EXPECT_EQ(view->m_gridSheets.GetNRows(), 0);
    EXPECT_EQ(view->m_gridCategories.GetNRows(), 0);

    // The lists' texts are not edited.
    const CString name = view->m_gridDepartments.GetCellValue(1, 0);
    // The cell is forced into editing and sent a key; the unchanged value shows the key is not
    // taken as text.
    view->m_gridDepartments.ForceEditCell(1, 0);
    Settle();
    afxtest::pressKey(view->m_gridDepartments.GetQWidget(), Qt::Key_X);
    Settle();
    EXPECT_EQ(view->m_gridDepartments.GetCellValue(1, 0), name);
    // Keeps a picture of the filled form for visual checks.
    EXPECT_TRUE(paytest::SavePicture(view->GetParentFrame(), "paymar_PrnPlVedView_form"));
    view->GetParentFrame()->SendMessage(WM_CLOSE);
    Settle();
}

TEST_F(PaymentSheet, PrintingRefusesAListWithNothingTicked)
{
    CPrnPlVedView* view = OpenSheet();
    ASSERT_NE(view, nullptr);
    // Each step ticks one list more than the last, so the refusal moves down: nothing ticked asks
    // for a department, a department ticked asks for a sheet, a sheet ticked asks for a category.
    const struct {
        const char* tick; // the list ticked before the print: d, s or k
        const char* message;
    } steps[] = {{"", "Выберите подразделение"}, {"d", "Выберите ведомость"}, {"s", "Выберите категорию"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.message);
        // Ticks accumulate across iterations because the same form stays open throughout.
        if (*step.tick == 'd')
            Tick(view->m_gridDepartments, "1");
        if (*step.tick == 's')
            Tick(view->m_gridSheets, "1");
        afxtest::InteractionScript script;
        script.message(QString::fromUtf8(step.message), IDOK);
        // The script expects exactly this message answered with OK; verify fails if the message
        // was not shown or was different.
        afxtest::command(view, IDC_SELECT_PRINT);
        script.verify();
        Settle();
        EXPECT_EQ(Active<CPrnPlVedView>(), view) << "the form stays open";
        EXPECT_TRUE(Open<CReportView>().empty());
    }
    view->GetParentFrame()->SendMessage(WM_CLOSE);
    Settle();
}

TEST_F(PaymentSheet, EachCombinationWithSomethingToPayIsOneSheet)
{
    CPrnPlVedView* view = OpenSheet();
    ASSERT_NE(view, nullptr);
    // Ticks every department, then IDC_SHEETS_ALL ticks every sheet they list; only category 1 is
    // ticked, which leaves out employee 5 in category 2.
    afxtest::click(view, IDC_MONTHS_ALL);
    afxtest::click(view, IDC_SHEETS_ALL);
    Tick(view->m_gridCategories, "1");
    afxtest::command(view, IDC_SELECT_PRINT);
    Settle();
    EXPECT_TRUE(Open<CPrnPlVedView>().empty()) << "the form closes after the print";
    // The default 7 makes a missing value fail; 0 shows the unticked box was stored by the print.
    EXPECT_EQ(AfxGetApp()->GetProfileInt("constants", "prn_plat_ved_paymar", 7), 0u);

    // Three departments by two sheets in category 1: department 1 has nothing
    // on sheet 2, so five sheets.
    const std::vector<ShownReport> shown = Shown();
    // Department 1 has employee 2's 100.00, department 2 has employee 6's 200.00 and 12345.60 on
    // sheet 2, and department 3 has 1000.00 and 2000.00. Employee 1's zero net prints no line.
    EXPECT_EQ(shown.size(), 5u);
    const struct {
        const char* names;
        // Every text here must appear in the sheet, while the absent text must not.
        std::vector<const char*> lines; // what the sheet's text holds
        const char* absent;             // and does not
    } sheets[] = {
        {"Администрация, Основной персонал, Педагогические работники",
         {"100.00", "Итого 100.00"},
         "5000.00"},
        {"Пищеблок, Основной персонал, Педагогические работники", {"200.00", "Итого 200.00"}, "12 345.60"},
        {"Пищеблок, Совместители, Педагогические работники", {"12 345.60", "в сумме 12 345.60"}, "12,345"},
        {"Группы, Основной персонал, Педагогические работники", {"1 000.00"}, "2 000.00"},
        {"Группы, Совместители, Педагогические работники", {"2 000.00"}, "1 000.00"},
    };
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.names);
        const ShownReport* report = SheetOf(shown, sheet.names);
        ASSERT_NE(report, nullptr);
        for (const char* line : sheet.lines)
            EXPECT_TRUE(report->text.contains(QString::fromUtf8(line))) << line << "\n" << report->text.toStdString();
        EXPECT_FALSE(report->text.contains(QString::fromUtf8(sheet.absent)));
        EXPECT_TRUE(report->text.contains(QStringLiteral("Платежная ведомость № ___________")));
        EXPECT_TRUE(report->text.contains(QStringLiteral("Форма № 389")));
        EXPECT_TRUE(report->text.contains(QStringLiteral("Кассир ____")));
        EXPECT_FALSE(report->html.contains(QStringLiteral("soild")));
        EXPECT_FALSE(report->text.contains(QStringLiteral("Отчет неполный")));
    }
    const ShownReport* one = SheetOf(shown, "Администрация, Основной персонал, Педагогические работники");
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->text.contains(QRegularExpression(QStringLiteral("Расписка в получении 1 2 [^0-9]+ 100\\.00 Итого"))))
        << "employee 2 alone on line 1: " << one->text.toStdString();
    const ShownReport* words = SheetOf(shown, "Пищеблок, Совместители, Педагогические работники");
    ASSERT_NE(words, nullptr);
    // The amount in words must be exactly what GetWrittenRubles gives for 12345.6.
    EXPECT_TRUE(words->text.contains(CHelpers::GetWrittenRubles(12345.6, 0).ToQString()));

    // The sheet of department 1 as the cashier sees it and as PDF.
    CReportView* first = nullptr;
    // Picks the department-1 sheet by title prefix; when several match, the last one wins.
    for (CReportView* report : Open<CReportView>())
        if (report->GetPage()->Title().startsWith(QStringLiteral("Пл. ведомость на з/пл: Администрация")))
            first = report;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(paytest::SavePicture(first->GetParentFrame(), "paymar_PrnPlVedView"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    ASSERT_TRUE(appcore::WritePdf(*first->GetPage()->Browser()->document(), pdf, false));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A written PDF starts with these five header bytes.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    CloseReports();
}

TEST_F(PaymentSheet, OneSheetOverEverythingTickedIsKept)
{
    CPrnPlVedView* view = OpenSheet();
    ASSERT_NE(view, nullptr);
    // The box starts unticked because SetUp stored 0 in the profile.
    EXPECT_EQ(view->m_bOneReport, 0);
    afxtest::click(view, IDC_MONTHS_ALL);
    afxtest::click(view, IDC_SHEETS_ALL);
    afxtest::click(view, IDC_CATEGORIES_ALL);
    // The box is set directly, so the print has to read its state from the dialog.
    view->CheckDlgButton(IDC_ONE_REPORT, BST_CHECKED);
    afxtest::command(view, IDC_SELECT_PRINT);
    Settle();
    // Printing one sheet stores 1 in the profile.
    EXPECT_EQ(AfxGetApp()->GetProfileInt("constants", "prn_plat_ved_paymar", 0), 1u);
    const std::vector<ShownReport> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    const ShownReport& sheet = shown.front();
    EXPECT_EQ(sheet.title, QStringLiteral("Пл. ведомость на з/пл: Администрация, Пищеблок, Группы, Основной персонал, "
                                          "Совместители, Педагогические работники, Прочий персонал"));
    EXPECT_TRUE(sheet.text.contains(QStringLiteral("Структурное подразделение: Администрация, Пищеблок, Группы")));
    // 100.00 + 300.00 + 500.00 (employee 5: 300.00 and the bonus) + 12345.60
    // + 200.00 + 3000.00.
    EXPECT_TRUE(sheet.text.contains(QStringLiteral("Итого 16 445.60"))) << sheet.text.toStdString();
    // Employee 5's line of 300.00 + 250.00 + 250.00.
    EXPECT_TRUE(sheet.text.contains(QStringLiteral("800.00")));
    CloseReports();

    // The next form starts with the box as it was left.
    view = OpenSheet();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_bOneReport, 1);
    EXPECT_EQ(view->IsDlgButtonChecked(IDC_ONE_REPORT), UINT(BST_CHECKED));
    view->GetParentFrame()->SendMessage(WM_CLOSE);
    Settle();
}

TEST_F(PaymentSheet, ACodePaysEveryRowOfTheCode)
{
    // Code 11 exists only for employee 5 (department 1, sheet 1, category 2), so each list offers
    // only those.
    CPrnPlVedView* view = OpenSheet("11");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetParentFrame()->GetQWidget()->windowTitle(), QString("Платежная ведомость по коду 11"));
    EXPECT_EQ(paytest::Column(view->m_gridDepartments, 0), QStringList({"1"}));
    Tick(view->m_gridDepartments, "1");
    EXPECT_EQ(paytest::Column(view->m_gridSheets, 0), QStringList({"1"}));
    Tick(view->m_gridSheets, "1");
    EXPECT_EQ(paytest::Column(view->m_gridCategories, 0), QStringList({"2"}));
    Tick(view->m_gridCategories, "2");
    afxtest::command(view, IDC_SELECT_PRINT);
    Settle();
    const std::vector<ShownReport> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    // Two equal bonuses of employee 5: one line of their sum, equal to the total.
    EXPECT_TRUE(shown.front().text.contains(QRegularExpression(QStringLiteral("получении 1 5 [^0-9]+ 500\\.00 Итого"))))
        << shown.front().text.toStdString();
    EXPECT_TRUE(shown.front().text.contains(QStringLiteral("Итого 500.00")));
    // The 500.00 appears on the line, in the total and in the upper block, and nowhere else.
    EXPECT_EQ(shown.front().text.count(QStringLiteral("500.00")), 3) << "the line, the total, the upper block";
    // The two 250.00 rows print only as their sum.
    EXPECT_FALSE(shown.front().text.contains(QStringLiteral("250.00")));
    CloseReports();
}

TEST_F(PaymentSheet, ACodeThatIsNoNumberReachesNoStatement)
{
    // Records the SQL text sent while it lives, so the loop below can check that none carried the
    // code's text.
    vornal::testing::StatementsHeard heard;
    afxtest::InteractionScript script;
    script.message(QStringLiteral("Код оплаты должен быть целым числом: 1 or 1=1"), IDOK);
    // The message comes while the form opens, and the form then opens with empty lists.
    CPrnPlVedView* view = OpenSheet("1 or 1=1");
    script.verify();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_gridDepartments.GetNRows(), 0);
    for (const QString& sql : heard.texts())
        EXPECT_FALSE(sql.contains(QStringLiteral("1=1"))) << sql.toStdString();
    view->GetParentFrame()->SendMessage(WM_CLOSE);
    Settle();
}

TEST_F(PaymentSheet, ADatabaseErrorInTheRowsLeavesASheetWithoutTotal)
{
    CPrnPlVedView* view = OpenSheet();
    ASSERT_NE(view, nullptr);
    Tick(view->m_gridDepartments, "2");
    Tick(view->m_gridSheets, "2");
    Tick(view->m_gridCategories, "1");
    // The total reads no name, the rows do.
    Run("alter table tn change f f_away varchar(60) null");
    afxtest::command(view, IDC_SELECT_PRINT);
    Run("alter table tn change f_away f varchar(60) null");
    dbReports.clear(1);
    Settle();
    const std::vector<ShownReport> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    // The failed rows leave a sheet marked incomplete, with no amounts, total or cashier block.
    EXPECT_TRUE(shown.front().text.contains(QStringLiteral("Отчет неполный"))) << shown.front().text.toStdString();
    EXPECT_FALSE(shown.front().text.contains(QStringLiteral("12 345.60")));
    EXPECT_FALSE(shown.front().text.contains(QStringLiteral("Итого")));
    EXPECT_FALSE(shown.front().text.contains(QStringLiteral("Кассир")));
    // Even so, the form closes as it does after a print that succeeded.
    EXPECT_TRUE(Open<CPrnPlVedView>().empty());
    CloseReports();
}

} // namespace
