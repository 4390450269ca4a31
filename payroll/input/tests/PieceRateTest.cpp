// The month's piece-rate and participation input: the rates of indirect piece
// rate with the entry row and their save (replacing only the shown
// employees' rates, a duplicate rate dropped, a failure changing nothing),
// the volumes of three kinds, the participation coefficients with their fund
// and the month's earnings of the code's group, the proposed amounts of the
// detailed form, the labour units, the group payments with the move to
// another code, the statements every server takes, and the printed forms of
// the demo month.
#include "CGroupVyplView.h"
#include "CKosSdView.h"
#include "CKtyView.h"
#include "CSdYetView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "MonthlyGrid.h"
#include "PayrollProgram.h"
#include "PieceRate.h"
#include "ReportShown.h"
#include "SelectsHeard.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "../res/resource.h"

#include <QCoreApplication>
#include <QTableView>

#include <tuple>

namespace {

using namespace npaymar;

class PieceRate : public paytest::PayrollProgram {
protected:
    void SetUp() override
    {
        PayrollProgram::SetUp();
        const CString first = ChangeDateUS0(GetOtpD1(g_lYear, g_lMonth), 0);
        // Department 9: 80 (one row, code 4) with a stored rate, 81 (two rows
        // of code 4), 82 (one row of code 4), 83 dismissed before the month
        // with a stored rate, 84 without a category, 86 paid by code 1;
        // 85 works in department 8.
        Run(FormatText(
            "delete from spr_prd where id in (8, 9)\n"
            "insert into spr_prd (id, name) values (8, 'Прачечная'), (9, 'Бассейн')\n"
            "delete from paymar_bux where tn between 80 and 86\n"
            "delete from tn where tn between 80 and 86\n"
            "delete from paymar_kossd where tn between 80 and 86\n"
            "delete from paymar_kossd1 where prd in (8, 9)\n"
            "insert into tn (tn, f, i, o, prd, kat, nv, du) values"
            " (80, 'Ершова', 'Ада', 'Ильинична', 9, 1, 1, NULL), (81, 'Жукова', 'Ия', 'Ивановна', 9, 1, 1, NULL),"
            " (82, 'Зуева', 'Ева', 'Петровна', 9, 1, 1, NULL),"
            " (83, 'Ильина', 'Ира', 'Львовна', 9, 1, 1, %s - interval 1 day),"
            " (84, 'Карпова', 'Юна', 'Олеговна', 9, 1, 1, NULL), (85, 'Лосева', 'Ника', 'Юрьевна', 8, 1, 1, NULL),"
            " (86, 'Мухина', 'Зоя', 'Ивановна', 9, 1, 1, NULL)\n"
            "insert into paymar_bux (tn, npp, osn, prd, dol, kat, kou, d1, d2, staj) values"
            " (80, 1, 1, 9, 3, 1, 4, '2020-01-01', NULL, 0), (81, 1, 1, 9, 3, 1, 4, '2020-01-01', NULL, 0),"
            " (81, 2, 0, 9, 1, 1, 4, '2020-01-01', NULL, 0), (82, 1, 1, 9, 3, 2, 4, '2020-01-01', NULL, 0),"
            " (83, 1, 1, 9, 3, 1, 4, '2020-01-01', NULL, 0), (84, 1, 1, 9, 1, NULL, 1, '2020-01-01', NULL, 0),"
            " (85, 1, 1, 8, 3, 1, 4, '2020-01-01', NULL, 0), (86, 1, 1, 9, 3, 1, 1, '2020-01-01', NULL, 0)\n"
            "insert into paymar_kossd (tn, npp, g, ms, st, dn) values (80, 1, %ld, %ld, 1.25, 12),"
            " (83, 1, %ld, %ld, 2, 5), (85, 1, %ld, %ld, 3, 7)",
            first, g_lYear, g_lMonth, g_lYear, g_lMonth, g_lYear, g_lMonth));
    }
    template <class T>
    T* OpenInput(const char* name, const char* prd = "9", const char* nv = "1")
    {
        T* form = OpenDocument<T>(name);
        if (form) {
            form->SetDlgItemText(IDC_NV, nv);
            form->SetDlgItemText(IDC_PAY_PRD, prd);
        }
        return form;
    }
    static QStringList Rows(CMonthlyInputView* form, std::initializer_list<long> cols = {0, 3, 4})
    {
        QStringList rows;
        for (long row = 0; row < form->m_grid.GetNRows(); ++row) {
            QStringList cells;
            for (long col : cols)
                cells << form->m_grid.GetCellValue(col, row).ToQString();
            rows << cells.join('|');
        }
        return rows;
    }
    static long RowOf(CMonthlyInputView* form, const char* key)
    {
        for (long row = 0; row < form->m_grid.GetNRows(); ++row)
            if (form->m_grid.GetCellValue(0, row) == key)
                return row;
        return -1;
    }
    void TypeCell(CMonthlyInputView* form, long col, long row, const char* text)
    {
        form->m_grid.SetFocus0();
        form->m_grid.SetCurCell(col, row);
        afxtest::typeKeys(form->m_grid.GetQWidget(), QString::fromUtf8(text));
        afxtest::pressKey(form->m_grid.GetQWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        Settle();
    }
    void Picture(CView* form, const char* file)
    {
        Settle();
        QCoreApplication::processEvents();
        const QImage picture = afxtest::grab(form->GetParentFrame());
        EXPECT_GT(afxtest::distinctColours(picture), 20);
        EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/" + file));
    }
    // A table's rows of the working month, "figures" joined by " " in order.
    CString Stored(const char* table, const char* figures, const char* where, const char* order = "tn, npp")
    {
        return Text(FormatText("select group_concat(concat(%s) order by %s separator ' ') as str from %s where g=%ld "
                               "and ms=%ld and %s",
                               figures, order, table, g_lYear, g_lMonth, where));
    }
};

TEST_F(PieceRate, RatesListStoredRatesFirstAndAnEntryPerPositionOfTheCode)
{
    auto* form = OpenInput<CKosSdDnView>("KosSdDnView");
    ASSERT_NE(form, nullptr);
    CString code;
    form->GetDlgItemText(IDC_VOU, code);
    EXPECT_EQ(code, CString("4"));
    EXPECT_FALSE(form->GetDlgItem(IDC_VOU_BTN)->IsWindowEnabled());
    // 83 left before the month, 84 and 86 are paid by another code, 85 works
    // elsewhere; 82 is of category 2.
    EXPECT_EQ(Rows(form), QStringList({"80.1|1.250|12.00", "80.1||", "81.1||", "81.2||", "82.1||"}));
    EXPECT_TRUE(form->m_grid.IsWindowEnabled());
    Picture(form, "piece_rate_rates_form.png");
}

// A department's load checks its codes and reads the sheet's volume in one
// statement beside the department's name, the month's bounds and the rates,
// whatever the number of rows; the volume shown is the typed sheet's, none
// for a sheet that is not in its book.
TEST_F(PieceRate, TheRatesLoadSendsAsManyReadsForFortyMoreRowsAndShowsTheSheetsVolume)
{
    Run(FormatText("insert into paymar_kossd1 (prd, g, ms, nv, kou, yet) values (9, %ld, %ld, 1, 4, 1234.5)", g_lYear,
                   g_lMonth));
    auto* form = OpenInput<CKosSdDnView>("KosSdDnView", "");
    ASSERT_NE(form, nullptr);
    auto load = [&](long long& selects) {
        form->SetDlgItemText(IDC_PAY_PRD, "");
        vornal::testing::SelectsHeard heard;
        form->SetDlgItemText(IDC_PAY_PRD, "9");
        selects = heard.count();
    };
    long long few = 0, many = 0;
    load(few);
    const long fewRows = form->m_grid.GetNRows();
    AddFortyEmployees(true);
    load(many);
    EXPECT_EQ(form->m_grid.GetNRows(), fewRows + 40);
    EXPECT_EQ(few, 4);
    EXPECT_EQ(many, few);
    RemoveFortyEmployees();

    struct Case {
        const char* prd;
        const char* nv;
        const char* volume;
        bool open;
    };
    const Case cases[] = {
        {"9", "1", "1234.50", true}, {"9", "99999", "", true}, {"8", "1", "", true}, {"99999", "1", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatText("%s/%s", c.prd, c.nv).ToStdString());
        form->SetDlgItemText(IDC_PAY_PRD, "");
        form->SetDlgItemText(IDC_NV, c.nv);
        form->SetDlgItemText(IDC_PAY_PRD, c.prd);
        CString volume;
        form->GetDlgItemText(IDC_KOSSD_YET, volume);
        EXPECT_EQ(volume, CString(c.volume));
        EXPECT_EQ(bool(form->m_grid.IsWindowEnabled()), c.open);
    }
}

// The rates' grid fills its lines itself: the form looks the same, pixel for
// pixel, as with the lines stroked by the table, the department's rows shown
// and the current cell in the rates.
TEST_F(PieceRate, TheRatesFormLooksAsWithTheTablesOwnLines)
{
    auto* form = OpenInput<CKosSdDnView>("KosSdDnView");
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->m_grid.GetNRows(), 3);
    form->m_grid.SetCurCell(3, 1);
    auto* view = qobject_cast<QTableView*>(form->m_grid.GetQWidget());
    ASSERT_EQ(view->gridStyle(), Qt::NoPen);
    const auto picture = [&] {
        Settle();
        QCoreApplication::processEvents();
        return afxtest::grab(form->GetParentFrame());
    };
    const QImage filled = picture();
    view->setGridStyle(Qt::SolidLine);
    const QImage stroked = picture();
    view->setGridStyle(Qt::NoPen);
    EXPECT_EQ(filled, stroked);
}

TEST_F(PieceRate, AnEntryRowFollowsOnceEveryRowOfTheEmployeeHasRateAndDays)
{
    struct Case {
        const char* name;
        std::vector<std::tuple<const char*, long, const char*>> typed; // key, column, text
        QStringList rows;
        long current; // the row made current, -1 when none was added
    };
    const std::vector<Case> cases = {
        {"rate only", {{"82.1", 3, "1,5"}}, {"80.1|1.250|12.00", "80.1||", "81.1||", "81.2||", "82.1|1.500|"}, -1},
        {"days only", {{"82.1", 4, "20"}}, {"80.1|1.250|12.00", "80.1||", "81.1||", "81.2||", "82.1||20.00"}, -1},
        {"both on the only row",
         {{"82.1", 3, "1.5"}, {"82.1", 4, "20"}},
         {"80.1|1.250|12.00", "80.1||", "81.1||", "81.2||", "82.1|1.500|20.00", "82.1||"},
         5},
        {"one of two rows incomplete",
         {{"81.1", 3, "1"}, {"81.1", 4, "10"}},
         {"80.1|1.250|12.00", "80.1||", "81.1|1.000|10.00", "81.2||", "82.1||"},
         -1},
        {"both rows complete",
         {{"81.1", 3, "1"}, {"81.1", 4, "10"}, {"81.2", 3, "2"}, {"81.2", 4, "5"}},
         {"80.1|1.250|12.00", "80.1||", "81.1|1.000|10.00", "81.2|2.000|5.00", "81.2||", "82.1||"},
         4},
    };
    for (const Case& c : cases) {
        auto* form = OpenInput<CKosSdDnView>("KosSdDnView");
        ASSERT_NE(form, nullptr) << c.name;
        for (const auto& [key, col, text] : c.typed)
            TypeCell(form, col, RowOf(form, key), text);
        EXPECT_EQ(Rows(form), c.rows) << c.name;
        if (c.current >= 0) {
            EXPECT_EQ(form->m_grid.GetCurRow(), c.current) << c.name;
            // The new row keeps the employee's name and position.
            EXPECT_EQ(form->m_grid.GetCellValue(1, c.current), form->m_grid.GetCellValue(1, c.current - 1)) << c.name;
            EXPECT_EQ(form->m_grid.GetCellValue(2, c.current), form->m_grid.GetCellValue(2, c.current - 1)) << c.name;
            EXPECT_FALSE(form->m_grid.GetCellValue(1, c.current).IsEmpty()) << c.name;
        }
        form->GetParentFrame()->DestroyWindow();
        Settle();
    }
}

TEST_F(PieceRate, ASaveReplacesTheShownEmployeesRatesAndAFailureChangesNothing)
{
    Run(FormatText("insert into paymar_kossd (tn, npp, g, ms, st, dn) values (81, 2, %ld, %ld, 9, 9)", g_lYear, g_lMonth));
    auto* form = OpenInput<CKosSdDnView>("KosSdDnView");
    ASSERT_NE(form, nullptr);
    // 80's stored rate cleared, two rows of 81.1 with one rate (the first
    // wins), 81.2's stored rate replaced, exact decimals.
    form->m_grid.SetCellValue(3, 0, "");
    form->m_grid.SetCellValue(3, RowOf(form, "81.1"), "1.125");
    form->m_grid.SetCellValue(4, RowOf(form, "81.1"), "20,5");
    Settle();
    long second = RowOf(form, "81.1") + 1;
    form->m_grid.RowInsert(second);
    for (auto [col, text] : {std::pair{0L, "81.1"}, {3L, "1.125"}, {4L, "3"}})
        form->m_grid.SetCellValue(col, second, text);
    Settle();
    form->m_grid.SetCellValue(3, RowOf(form, "81.2"), "0.5");
    form->m_grid.SetCellValue(4, RowOf(form, "81.2"), "1");
    Settle();
    form->SetDlgItemText(IDC_KOSSD_YET, "1234,5");
    {
        afxtest::InteractionScript script;
        script.message("Записать изменения ? ", IDYES);
        afxtest::click(form, IDOK);
        script.verify();
    }
    // 83 is not shown: his rate stays; 85 is of another department.
    EXPECT_EQ(Stored("paymar_kossd", "tn, '.', npp, ':', st, '/', dn", "tn between 80 and 86", "tn, npp, st"),
              CString("81.1:1.125/20.50 81.2:0.500/1.00 83.1:2.000/5.00 85.1:3.000/7.00"));
    EXPECT_EQ(Stored("paymar_kossd1", "nv, '/', kou, '/', yet", "prd=9", "nv"), CString("1/4/1234.50"));
    // The grid shows what was stored.
    EXPECT_EQ(Rows(form), QStringList({"80.1||", "81.1|1.125|20.50", "81.1||", "81.2|0.500|1.00", "81.2||", "82.1||"}));

    // A rate that is no number is refused naming its row; nothing written.
    form->m_grid.SetCellValue(3, RowOf(form, "82.1"), "abc");
    form->m_grid.SetCellValue(4, RowOf(form, "82.1"), "2");
    {
        afxtest::InteractionScript script;
        script.message("Строка 6, таб. № 82: в графе «Ставка» не число: «abc»", IDOK);
        afxtest::click(form, IDOK);
        script.verify();
    }
    // A refused insert takes back the deletes before it.
    form->m_grid.SetCellValue(3, RowOf(form, "82.1"), "4");
    Run("create trigger paymar_kossd_refuse before insert on paymar_kossd for each row "
        "set new.st=if(new.tn=82, NULL, new.st)");
    {
        afxtest::InteractionScript script;
        script.message("Записать изменения ? ", IDYES);
        afxtest::click(form, IDOK);
        script.verify();
    }
    Run("drop trigger paymar_kossd_refuse");
    EXPECT_FALSE(dbReports.reports().empty());
    dbReports.clear(1);
    EXPECT_EQ(Stored("paymar_kossd", "tn, '.', npp, ':', st, '/', dn", "tn between 80 and 86", "tn, npp, st"),
              CString("81.1:1.125/20.50 81.2:0.500/1.00 83.1:2.000/5.00 85.1:3.000/7.00"));
}

TEST_F(PieceRate, TheDepartmentsStatementsAreOneTextEveryServerTakes)
{
    const long saved = GetDriverId(-1);
    const std::vector<RateRow> rows = {{"80", "1", "1.25", "12"}};
    const CString remove = "delete from paymar_kossd where g=%ld and ms=%ld and tn in (80,81) and exists (select "
                           "b.npp from paymar_bux b where b.tn=paymar_kossd.tn and b.npp=paymar_kossd.npp and "
                           "b.prd=9);\n";
    const CString move = "update paymar_proch_vip set kou=11 where g=%ld and ms=%ld and nv=1 and kou=10 and exists "
                         "(select b.npp from paymar_bux b where b.tn=paymar_proch_vip.tn and "
                         "b.npp=paymar_proch_vip.npp and b.prd=9)";
    for (long driver : {0L, 1L, 2L}) {
        SetDriverId(driver);
        const CString save = RatesSaveSql("9", "1", "4", "NULL", {"81", "80"}, rows);
        EXPECT_TRUE(save.Find(FormatText(remove, g_lYear, g_lMonth)) == 0) << driver << " " << save;
        EXPECT_EQ(MovePayCodeSql("9", "1", "10", "11"), FormatText(move, g_lYear, g_lMonth)) << driver;
    }
    SetDriverId(saved);
    // MariaDB runs them.
    EXPECT_TRUE(ExecuteSql(RatesSaveSql("9", "1", "4", "NULL", {"81", "80"}, rows)));
    EXPECT_TRUE(ExecuteSql(MovePayCodeSql("9", "1", "10", "11")));
    EXPECT_EQ(Stored("paymar_kossd", "tn, '.', npp, ':', st", "tn between 80 and 82"), CString("80.1:1.250"));
}

TEST_F(PieceRate, UnitVolumesRefuseACodeAbove200AndThreeZerosClearTheRow)
{
    Run("delete from paymar_kossdyet where prd=9");
    auto* form = OpenInput<CKosSdYetView>("KosSdYetView");
    ASSERT_NE(form, nullptr);
    form->SetDlgItemText(IDC_KOSSD_YET1, "10,5");
    form->SetDlgItemText(IDC_KOSSD_YET2, "");
    form->SetDlgItemText(IDC_KOSSD_YET3, "3");
    {
        afxtest::InteractionScript script;
        script.message("Записать изменения ? ", IDYES);
        EXPECT_TRUE(form->Save());
        script.verify();
    }
    EXPECT_EQ(Stored("paymar_kossdyet", "kou, '/', yet1, '/', coalesce(yet2, '-'), '/', yet3", "prd=9", "nv"),
              CString("3/10.50/-/3.00"));
    // Read again, the volumes are shown.
    form->Load();
    CString shown;
    form->GetDlgItemText(IDC_KOSSD_YET1, shown);
    EXPECT_EQ(shown, CString("10.50"));
    Picture(form, "piece_rate_volumes_form.png");

    form->SetDlgItemText(IDC_VOU, "201");
    {
        afxtest::InteractionScript script;
        script.message("Код оплат не должен превышать 200", IDOK);
        EXPECT_FALSE(form->Save());
        script.verify();
    }
    form->SetDlgItemText(IDC_VOU, "3");
    for (int id : {IDC_KOSSD_YET1, IDC_KOSSD_YET2, IDC_KOSSD_YET3})
        form->SetDlgItemText(id, "0");
    {
        afxtest::InteractionScript script;
        script.message("Записать изменения ? ", IDYES);
        EXPECT_TRUE(form->Save());
        script.verify();
    }
    EXPECT_EQ(Count(FormatText("select count(*) as cnt from paymar_kossdyet where prd=9 and g=%ld and ms=%ld", g_lYear,
                               g_lMonth)),
              0);
}

TEST_F(PieceRate, CoefficientsShowTheGroupsEarningsAndKeepTheFund)
{
    // Group 27: codes 1 and 11 (the demo's) and the deduction 202 added.
    Run(FormatText("delete from paymar_nu where tn between 80 and 86\n"
                   "delete from paymar_kty where tn between 80 and 86\n"
                   "delete from paymar_kty1 where prd=9\n"
                   "insert ignore into spr_tvx (kou, id) values (27, 202)\n"
                   "insert into paymar_nu (g, ms, tn, npp, nv, kou, s) values (%ld, %ld, 80, 1, 3, 1, 1000),"
                   " (%ld, %ld, 80, 1, 3, 11, 250.5), (%ld, %ld, 80, 1, 3, 202, 100), (%ld, %ld, 80, 1, 3, 3, 999),"
                   " (%ld, %ld, 80, 1, 1, 1, 777), (%ld, %ld, 83, 1, 3, 1, 500)\n"
                   "insert into paymar_kty (tn, npp, g, ms, nv, kou, kty, l) values (81, 1, %ld, %ld, 3, 27, 1.2, 300)",
                   g_lYear, g_lMonth, g_lYear, g_lMonth, g_lYear, g_lMonth, g_lYear, g_lMonth, g_lYear, g_lMonth,
                   g_lYear, g_lMonth, g_lYear, g_lMonth));
    auto* form = OpenDocument<CKtyView>("KtyView");
    ASSERT_NE(form, nullptr);
    form->SetDlgItemText(IDC_PAY_KAT, "1");
    form->SetDlgItemText(IDC_PAY_PRD, "9");
    // 80 earned 1000 + 250.50 - 100 on sheet 3; 83 left but earned; 82 is of
    // category 2, 84 has none.
    EXPECT_EQ(Rows(form, {0, 3, 4, 5}),
              QStringList({"80.1||1150.50|", "81.1|1.200||300.00", "81.2|||", "83.1||500.00|", "86.1|||"}));
    CString fund;
    form->GetDlgItemText(IDC_KTY_FUND, fund);
    EXPECT_EQ(fund, CString(""));
    Picture(form, "piece_rate_kty_form.png");

    // 80 gets a coefficient of zero (kept), 81's is cleared (its row goes),
    // 86 gets one; the fund is stored.
    form->m_grid.SetCellValue(3, RowOf(form, "80.1"), "0");
    form->m_grid.SetCellValue(5, RowOf(form, "80.1"), "10");
    form->m_grid.SetCellValue(3, RowOf(form, "81.1"), "");
    form->m_grid.SetCellValue(3, RowOf(form, "86.1"), "0,75");
    form->SetDlgItemText(IDC_KTY_FUND, "15000,5");
    EXPECT_EQ(form->Write(0), 1);
    EXPECT_EQ(Stored("paymar_kty", "tn, ':', kty, '/', coalesce(l, '-')", "tn between 80 and 86"),
              CString("80:0.000/10.00 86:0.750/-"));
    EXPECT_EQ(Stored("paymar_kty1", "kat, '/', nv, '/', kou, '/', s", "prd=9", "kat"), CString("1/3/27/15000.50"));
    form->Load();
    form->GetDlgItemText(IDC_KTY_FUND, fund);
    EXPECT_EQ(fund, CString("15000.50"));
    // An empty fund replaces the row with none.
    form->SetDlgItemText(IDC_KTY_FUND, "");
    EXPECT_EQ(form->Write(0), 1);
    EXPECT_EQ(Stored("paymar_kty1", "kat, '/', coalesce(s, 'none')", "prd=9", "kat"), CString("1/none"));
    form->Load();
    form->GetDlgItemText(IDC_KTY_FUND, fund);
    EXPECT_EQ(fund, CString(""));
    Run("delete from spr_tvx where kou=27 and id=202");
}

TEST_F(PieceRate, TheDetailedFormProposesTheContractOrTheSalaryByProjectType)
{
    // Position 3 on sheet 5: a salary okl, a salary okl2 and a contract;
    // position 1: okl2 only; the days of 80.
    Run(FormatText("delete from spr_paymar_dol1 where nv=5\n"
                   "delete from paymar_kty where tn between 80 and 86\n"
                   "delete from paymar_trv_dol where tn between 80 and 86\n"
                   "insert into spr_paymar_dol1 (id, nv, okl, okl2, kontr) values (3, 5, 900, 0, 700), (1, 5, 0, 400, NULL)\n"
                   "insert into paymar_trv_dol (tn, npp, g, ms, dn) values (80, 1, %ld, %ld, 18.5)\n"
                   "insert into paymar_kty (tn, npp, g, ms, nv, kou, kty, l) values (86, 1, %ld, %ld, 5, 27, 1.5, 250)",
                   g_lYear, g_lMonth, g_lYear, g_lMonth));
    const long saved = g_lProjectType;
    struct Case {
        long projectType;
        QStringList rows;
        bool codeFixed;
    };
    // Type 3 shows okl and lists the positions that have it; the others okl2
    // (position 3 has none, so only 81.2 stays), the contract proposed first.
    const std::vector<Case> cases = {
        {3, {"80.1||700|18.5", "81.1||700|", "82.1||700|", "86.1|1.5|250|"}, false},
        {0, {"81.2||400|", "84.1||400|"}, false},
        {1, {"81.2||400|", "84.1||400|"}, true},
    };
    for (const Case& c : cases) {
        g_lProjectType = c.projectType;
        auto* form = OpenInput<CKtyDetView>("KtyDetView", "9", "5");
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(Rows(form, {0, 3, 4, 5}), c.rows) << c.projectType;
        EXPECT_EQ(!form->GetDlgItem(IDC_VOU_BTN)->IsWindowEnabled(), c.codeFixed) << c.projectType;
        form->GetParentFrame()->DestroyWindow();
        Settle();
    }
    // Saving stores the proposed amount with the coefficient; a zero removes.
    g_lProjectType = 3;
    auto* form = OpenInput<CKtyDetView>("KtyDetView", "9", "5");
    ASSERT_NE(form, nullptr);
    form->m_grid.SetCellValue(3, RowOf(form, "80.1"), "1,1");
    form->m_grid.SetCellValue(3, RowOf(form, "86.1"), "0");
    EXPECT_EQ(form->Write(0), 1);
    g_lProjectType = saved;
    EXPECT_EQ(Stored("paymar_kty", "tn, ':', kty, '/', l", "tn between 80 and 86"), CString("80:1.100/700.00"));
}

TEST_F(PieceRate, UnitsListPositionsWithACategoryAndLockTheSecondKindInDepartment3)
{
    Run(FormatText("delete from paymar_sd_yet where tn between 80 and 86\n"
                   "insert into paymar_sd_yet (tn, npp, g, ms, nv, kou, yet1, yet2) values"
                   " (83, 1, %ld, %ld, 1, 1, 5, NULL), (84, 1, %ld, %ld, 1, 1, 7, 7)",
                   g_lYear, g_lMonth, g_lYear, g_lMonth));
    auto* form = OpenInput<CSdYetView>("SdYetView");
    ASSERT_NE(form, nullptr);
    // 83 left but keeps units; 84 has no category; by category, then number.
    EXPECT_EQ(Rows(form), QStringList({"80.1||", "81.1||", "81.2||", "83.1|5.00|", "86.1||", "82.1||"}));
    EXPECT_EQ(form->m_grid.GetColLocked(4), 0);
    Picture(form, "piece_rate_units_form.png");
    form->m_grid.SetCellValue(3, RowOf(form, "83.1"), "");
    form->m_grid.SetCellValue(4, RowOf(form, "80.1"), "2,5");
    EXPECT_EQ(form->Write(0), 1);
    EXPECT_EQ(Stored("paymar_sd_yet", "tn, ':', coalesce(yet1, '-'), '/', yet2", "tn between 80 and 86"),
              CString("80:-/2.50 84:7.00/7.00"));
    form->SetDlgItemText(IDC_PAY_PRD, "3");
    EXPECT_EQ(form->m_grid.GetColLocked(4), 1);
}

// A department too long for the grid's height, shown on one sheet and then
// on another: the next sheet's rows take the place of those shown. Every
// monthly input form loads through the same start; the units form stands for
// them.
TEST_F(PieceRate, AnotherSheetsRowsTakeThePlaceOfThoseShownWithoutTheBarGoingAndComing)
{
    AddFortyEmployees(true);
    auto* form = OpenInput<CSdYetView>("SdYetView");
    ASSERT_NE(form, nullptr);
    Settle();
    EXPECT_TRUE(RowsTakeThePlaceOfThoseShown(form->m_grid, [form] { form->SetDlgItemText(IDC_NV, "2"); }));
    // A sheet that is not in its book leaves the grid empty and closed.
    form->SetDlgItemText(IDC_NV, "999");
    EXPECT_EQ(form->m_grid.GetNRows(), 0);
    EXPECT_FALSE(form->m_grid.IsWindowEnabled());
    RemoveFortyEmployees();
}

TEST_F(PieceRate, GroupPaymentsDeleteAZeroAmountAndMoveIntoTheNewCode)
{
    Run(FormatText("delete from paymar_proch_vip where tn between 80 and 86\n"
                   "insert into paymar_proch_vip (tn, npp, g, ms, nv, kou, s, dn, ch) values"
                   " (80, 1, %ld, %ld, 1, 10, 100, 2, NULL), (81, 1, %ld, %ld, 1, 10, 200, NULL, 8),"
                   " (81, 1, %ld, %ld, 1, 11, 50, 1, 1), (85, 1, %ld, %ld, 1, 10, 300, NULL, NULL),"
                   " (86, 1, %ld, %ld, 2, 10, 400, NULL, NULL), (86, 1, %ld, %ld, 1, 12, 500, NULL, NULL)",
                   g_lYear, g_lMonth, g_lYear, g_lMonth, g_lYear, g_lMonth, g_lYear, g_lMonth, g_lYear, g_lMonth,
                   g_lYear, g_lMonth));
    auto* form = OpenDocument<CGroupVyplView>("паймарРасчетГупВыплаты");
    ASSERT_NE(form, nullptr);
    form->SetDlgItemText(IDC_NV, "1");
    form->SetDlgItemText(IDC_VOU, "10");
    form->SetDlgItemText(IDC_PAY_PRD, "9");
    EXPECT_EQ(Rows(form, {0, 3, 4, 5}),
              QStringList({"80.1|100|2|", "81.1|200||8", "81.2|||", "82.1|||", "84.1|||", "86.1|||"}));
    Picture(form, "piece_rate_group_form.png");
    // 82 gets an amount; 84 days without an amount (no row).
    form->m_grid.SetCellValue(3, RowOf(form, "82.1"), "75,25");
    form->m_grid.SetCellValue(4, RowOf(form, "84.1"), "3");
    EXPECT_EQ(form->Write(0), 1);
    EXPECT_EQ(Stored("paymar_proch_vip", "tn, ':', s", "kou=10 and nv=1 and tn between 80 and 86"),
              CString("80:100.00 81:200.00 82:75.25 85:300.00"));
    // 80's amount cleared: its row goes although it has days.
    form->Load();
    form->m_grid.SetCellValue(3, RowOf(form, "80.1"), "0");
    EXPECT_EQ(form->Write(0), 1);
    EXPECT_EQ(Count(FormatText("select count(*) as cnt from paymar_proch_vip where tn=80 and g=%ld and ms=%ld",
                               g_lYear, g_lMonth)),
              0);

    // The move to 11: only department 9's rows of sheet 1 and code 10; 81's
    // row is added into the one it has under 11.
    form->SetDlgItemText(IDC_GROUP_NEW_VOU, "11");
    {
        afxtest::InteractionScript script;
        script.message("Сменить код оплат/удержаний 10 на 11 ?", IDYES);
        EXPECT_TRUE(form->ChangeCode());
        script.verify();
    }
    EXPECT_EQ(Stored("paymar_proch_vip", "tn, ':', nv, '/', kou, '/', s, '/', coalesce(dn, '-'), '/', coalesce(ch, '-')",
                     "tn between 80 and 86", "tn, nv, kou"),
              CString("81:1/11/250.00/1.00/9.00 82:1/11/75.25/-/- 85:1/10/300.00/-/- 86:1/12/500.00/-/- "
                      "86:2/10/400.00/-/-"));
    CString code, newCode;
    form->GetDlgItemText(IDC_VOU, code);
    form->GetDlgItemText(IDC_GROUP_NEW_VOU, newCode);
    EXPECT_EQ(code, CString("11"));
    EXPECT_EQ(newCode, CString(""));
    EXPECT_EQ(Rows(form, {0, 3}).first(), QString("80.1|"));

    // A code not in the book is refused before the question.
    form->SetDlgItemText(IDC_GROUP_NEW_VOU, "999");
    {
        afxtest::InteractionScript script;
        script.message("Нет такого кода оплат", IDOK);
        EXPECT_FALSE(form->ChangeCode());
        script.verify();
    }
}

TEST_F(PieceRate, ThePrintedFormsShowTheDemoMonthOfEveryDepartment)
{
    struct Case {
        const char* form;
        const char* document;
        int print;
        const char* picture;
        std::vector<const char*> texts;
        bool across;
    };
    const std::vector<Case> cases = {
        {"ПечатьКосвенноСдельнаяСтавки", "KosSdDnView", IDC_PAY_PRINT, "piece_rate_rates.png",
         {"Косвенно-сдельная оплата: ставки", "Пищеблок", "Кузнецова Ольга Ивановна", "1.125", "УЕТ к распределению: 1250.50",
          "Всего"},
         false},
        {"ПечатьКосвенноСдельнаяУЕТ", "KosSdYetView", IDC_PAY_PRINT, "", {"УЕТ к распределению", "Администрация", "120.50", "45.25"}, true},
        {"ПечатьСведКТУ", "KtyView", IDC_KTY_PRINT, "piece_rate_kty.png",
         {"Сведения о КТУ", "Группы", "Иванова Мария Петровна", "1.200", "15000.00", "Итого по подразделению"},
         true},
        {"ПечатьСдельнаяУЕТ", "SdYetView", IDC_PAY_PRINT, "", {"Сдельная оплата: УЕТ", "Смирнова", "35.50", "Всего"}, true},
    };
    for (const Case& c : cases) {
        // The form's print command, whatever its header holds.
        CView* form = OpenDocument<CView>(c.document);
        ASSERT_NE(form, nullptr) << c.form;
        afxtest::click(form, c.print);
        Settle();
        const ledgertest::SavedReport page = ledgertest::SaveShownReport(*this, QString::fromUtf8(c.picture));
        EXPECT_TRUE(page.saved) << c.form;
        EXPECT_EQ(page.across, c.across) << c.form;
        for (const char* text : c.texts)
            EXPECT_TRUE(page.text.contains(QString::fromUtf8(text))) << c.form << ": " << text;
        ledgertest::ShownReportText(*this);
        form->GetParentFrame()->DestroyWindow();
        Settle();
    }
}

TEST(MonthlyFigures, AFigureShowsWithItsDecimalsAsReadOrTypedAndANonNumberAsTyped)
{
    // Figures as the database writes them and as they are typed: the same
    // rounding of one number; zero shows empty, no number as it was typed.
    const struct {
        const char* typed;
        int decimals;
        const char* shown;
    } cases[] = {
        {"1.125", 3, "1.125"}, {"15.5", 2, "15.50"},   {"-.5", 2, "-0.50"},     {"5.", 2, "5.00"},
        {"007.50", 2, "7.50"}, {"2.675", 2, "2.68"},   {"0", 2, ""},            {"0.000", 3, ""},
        {"15,5", 2, "15.50"},  {" 1 000,5", 2, "1000.50"}, {"", 2, ""},         {"abc", 2, "abc"},
        {"1.2.3", 2, "1.2.3"}, {"--1", 2, "--1"},       {"-", 2, "-"},           {"1-", 2, "1-"},
        // Carries, a negative rounded to zero, the widest figure a rate is
        // stored with; past 15 digits the figure is its double's, as typed
        // figures always were (1.005 there, not 1.00).
        {"9.9995", 3, "10.000"}, {"-0.004", 2, ""},      {"-0.005", 2, "-0.01"},  {"-12.5", 0, "-13"},
        {"123456789012.345", 2, "123456789012.35"},     {"1.00499999999999999999", 2, "1.01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormattedFigure(c.typed, c.decimals), CString(c.shown)) << c.typed;
}

TEST(MonthlyFigures, AStoredFigureShowsAsItsShortestNumber)
{
    // The time sheets' days and hours as stored and as the grid shows them:
    // no zeros after the point, none before the number, no "-0"; past 15
    // digits and for any other text, the number the text reads as.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"", ""},           {"21.00", "21"},       {"20.50", "20.5"},   {"0.00", "0"},          {"-0.00", "0"},
        {"007.250", "7.25"}, {".5", "0.5"},        {"-.5", "-0.5"},     {"5.", "5"},            {"-3", "-3"},
        {"123456789012.345", "123456789012.345"},  {"0.10000000000000000555", "0.1"},
        {"1e3", "1000"},    {" 21", "21"},         {"abc", "0"},        {"1.2.3", "1.2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownFigure(c.stored), CString(c.shown)) << c.stored;
}

} // namespace
