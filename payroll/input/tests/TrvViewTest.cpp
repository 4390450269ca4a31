// The payroll time sheet: which rows each mode lists, the figures checked
// before anything is written, the save of a whole sheet as one transaction,
// the hours kept on the employee's main pay sheet only, and a kind that is no
// mode.
#include "CTrvView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "MonthlyGrid.h"
#include "PayrollProgram.h"
#include "SelectsHeard.h"
#include "FreshDatabase.h"
#include "ndbcore.h"
#include "../res/resource.h"

#include <QCoreApplication>
#include <QDate>

#include <string>
#include <vector>

namespace {

using npaymar::CTrvView;

// Fixture that rebuilds department 9 with employees 80 to 88 before each test. The helpers open a
// sheet of a given kind with the department already typed, find and edit rows by their key in
// column 0, and save by answering yes to the confirmation prompt.
class TimeSheet : public paytest::PayrollProgram {
protected:
    void SetUp() override
    {
        PayrollProgram::SetUp();
        // first is the working month's first day, converted by ChangeDateUS0 and put unquoted into
        // the SQL. So it must already be a date expression. It places the dismissal of 81 and the
        // row ends of 82, 83 and 85 relative to the month the sheet shows.
        const CString first = ChangeDateUS0(GetOtpD1(g_lYear, g_lMonth), 0);
        // y and m give the seeded paymar_trv, paymar_trv_dol and paymar_trv_chas rows the sheet's
        // own month. The format arguments follow the placeholders in order: four first-day values,
        // then one year/month pair for each of the five figure rows.
        const long y = g_lYear;
        const long m = g_lMonth;
        // Department 9: 80 on an open row, 81 dismissed before the month, 82
        // and 83 with every row ended before it (83 with days), 84 without
        // rows, 85 on a row ending on its first day, 86 without a category,
        // 87 with an allowance, 88 with the days of a row.
        Run(FormatText(
            "delete from spr_prd where id=9\n"
            "insert into spr_prd (id, name) values (9, 'Бассейн')\n"
            "delete from paymar_bux where tn between 80 and 88\n"
            "delete from paymar_trv where tn between 80 and 88\n"
            "delete from paymar_trv_dol where tn between 80 and 88\n"
            "delete from paymar_trv_chas where tn between 80 and 88\n"
            "delete from paymar_dopl where tn between 80 and 88\n"
            "delete from tn where tn between 80 and 88\n"
            "insert into tn (tn, f, i, o, prd, kat, nv, du) values"
            " (80, 'Ершова', 'Ада', 'Ильинична', 9, 1, 1, NULL), (81, 'Жукова', 'Ия', 'Ивановна', 9, 1, 1, %s - interval 1 day),"
            " (82, 'Зуева', 'Ева', 'Петровна', 9, 1, 1, NULL), (83, 'Ильина', 'Ира', 'Львовна', 9, 1, 1, NULL),"
            " (84, 'Карпова', 'Юна', 'Олеговна', 9, 1, NULL, NULL), (85, 'Лосева', 'Ника', 'Юрьевна', 9, 1, 1, NULL),"
            " (86, 'Мухина', 'Зоя', 'Ивановна', 9, NULL, 1, NULL), (87, 'Носова', 'Фея', 'Ильинична', 9, 1, 1, NULL),"
            " (88, 'Орлова', 'Яна', 'Петровна', 9, 1, 1, NULL)\n"
            "insert into paymar_bux (tn, npp, osn, prd, dol, kat, kou, d1, d2, staj) values"
            " (80, 1, 1, 9, 3, 1, 1, '2020-01-01', NULL, 0), (80, 2, 0, 9, 4, 1, 2, '2020-01-01', NULL, 1),"
            " (82, 1, 1, 9, 3, 1, 1, '2020-01-01', %s - interval 1 day, 0),"
            " (83, 1, 1, 9, 3, 1, 1, '2020-01-01', %s - interval 1 day, 0),"
            " (85, 1, 1, 9, 4, 1, 3, '2020-01-01', %s, 0),"
            " (87, 1, 1, 9, 3, 1, 1, '2020-01-01', NULL, 0), (88, 1, 1, 9, 3, 1, 1, '2020-01-01', NULL, 0)\n"
            "insert into paymar_trv (tn, g, ms, dn, kl) values (83, %ld, %ld, 3, 3)\n"
            "insert into paymar_trv_dol (tn, npp, g, ms, dn) values (88, 1, %ld, %ld, 7.5)\n"
            "insert into paymar_dopl (tn, npp, nv, kou, s) values (87, 1, 1, 10, 100)\n"
            "insert into paymar_trv_chas (tn, npp, g, ms, nv, ch, pl) values"
            " (85, 1, %ld, %ld, 1, 10, 40), (85, 1, %ld, %ld, 2, 5, 20), (88, 1, %ld, %ld, 2, 6, NULL)",
            first, first, first, first, y, m, y, m, y, m, y, m, y, m));
    }
    // The kind picks the mode: 0 lists days per employee, 1 days per position, 2 hours. Typing the
    // department is what loads the rows. The result is null when no CTrvView became active.
    CTrvView* OpenSheet(int kind, const char* prd = "9")
    {
        CHelpers::FN_OpenDocument0("TrvView", kind, nullptr);
        CTrvView* form = Active<CTrvView>();
        // The department is typed only into a form that opened, so the caller can still assert on
        // a null result.
        if (form)
            form->SetDlgItemText(IDC_PAY_PRD, prd);
        return form;
    }
    // Column 0 holds the key: a personnel number in kind 0 and "tn.npp" in kinds 1 and 2. The
    // order is the grid's row order, which the expectations compare exactly.
    static QStringList Keys(CTrvView* form)
    {
        QStringList keys;
        for (long row = 0; row < form->m_grid.GetNRows(); ++row)
            keys << form->m_grid.GetCellValue(0, row).ToQString();
        return keys;
    }
    // Linear search over column 0. It returns -1 for a key that is not listed.
    static long RowOf(CTrvView* form, const char* key)
    {
        for (long row = 0; row < form->m_grid.GetNRows(); ++row)
            if (form->m_grid.GetCellValue(0, row) == key)
                return row;
        return -1;
    }
    static void Type(CTrvView* form, const char* key, long col, const char* text)
    {
        const long row = RowOf(form, key);
        // A failed ASSERT in this void helper returns from Type only. The test goes on but is
        // already marked failed, and nothing is typed at row -1.
        ASSERT_GE(row, 0) << key;
        form->m_grid.SetCellValue(col, row, text);
    }
    // Every save in these tests first meets the "Записать изменения ? " prompt. The script answers
    // yes, and verify checks that the script was played.
    void Save(CTrvView* form)
    {
        afxtest::InteractionScript script;
        script.message("Записать изменения ? ", IDYES);
        afxtest::click(form, IDOK);
        script.verify();
    }
    // The query's two %ld placeholders take the year and then the month. A NULL column reads back
    // as an empty string, as the kl check for 84 shows.
    CString Stored(const char* sql) { return Text(FormatText(sql, g_lYear, g_lMonth)); }
};

// For each kind: the title, the exact key list, an enabled grid with the cursor on row 0 at column
// 3 (the first figure column), and five columns for kind 0 but four for the others.
TEST_F(TimeSheet, EachModeListsTheRowsItWants)
{
    struct Case {
        int kind;
        const char* title;
        QStringList keys;
        const char* figureCaption;
    };
    const Case cases[] = {
        // 81 dismissed, 82 ended without days, 86 without a category.
        {0, "Табель", {"80", "83", "84", "85", "87", "88"}, "Дней"},
        // 80.2 by the piece, 85.1 by the hour, 87.1 with an allowance, 88.1 with
        // days; 80.1 has none of them, 82.1 and 83.1 ended.
        {1, "Табель по должностям", {"80.2", "85.1", "87.1", "88.1"}, "Дней"},
        // 80.2 paid by the hour, 85.1 with hours on the main sheet; 88.1's
        // hours are on another sheet.
        {2, "Табель в часах", {"80.2", "85.1"}, "Часы"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CTrvView* form = OpenSheet(c.kind);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->GetParentFrame()->GetQWidget()->windowTitle(), QString(c.title));
        EXPECT_EQ(Keys(form), c.keys);
        EXPECT_TRUE(form->m_grid.IsWindowEnabled());
        EXPECT_EQ(form->m_grid.GetCurRow(), 0);
        EXPECT_EQ(form->m_grid.GetCurCol(), 3);
        EXPECT_EQ(form->m_grid.GetNCols(), c.kind == 0 ? 5 : 4);
        // Each sheet is closed and events are settled before the next kind opens, so only one
        // sheet is open when OpenSheet looks up the active view.
        form->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
    }
    // From here two sheets stay open at once, days (kind 0) and hours (kind 2), so each check goes
    // through its own pointer.
    CTrvView* days = OpenSheet(0);
    ASSERT_NE(days, nullptr);
    const long row = RowOf(days, "83");
    EXPECT_EQ(days->m_grid.GetCellValue(1, row), CString("Ильина Ира Львовна"));
    // 83's seeded paymar_trv row has dn 3 and kl 3. Column 3 shows dn and column 4 shows kl, the
    // same mapping the save test writes back.
    EXPECT_EQ(days->m_grid.GetCellValue(3, row), CString("3"));
    EXPECT_EQ(days->m_grid.GetCellValue(4, row), CString("3"));
    CTrvView* hours = OpenSheet(2);
    ASSERT_NE(hours, nullptr);
    // 85.1 has hour rows for nv 1 (10 hours) and nv 2 (5 hours). The sheet shows 10 because 85's
    // main sheet in tn.nv is 1.
    EXPECT_EQ(hours->m_grid.GetCellValue(3, RowOf(hours, "85.1")), CString("10")) << "the main sheet's hours";
    // Column 2 of a position row carries the position's name, here for dol 4.
    EXPECT_EQ(hours->m_grid.GetCellValue(2, RowOf(hours, "85.1")), CString("Младший воспитатель"));

    // Another department typed over the last one shows its own rows only, as
    // a load of it alone does, and the last one's again when typed back.
    days->SetDlgItemText(IDC_PAY_PRD, "1");
    // Department 1 comes from the base data and must have rows. Its keys and first name are the
    // reference for the reload below.
    const QStringList first = Keys(days);
    const CString firstName = days->m_grid.GetCellValue(1, 0);
    EXPECT_FALSE(first.isEmpty());
    days->SetDlgItemText(IDC_PAY_PRD, "");
    // Blanking the field and typing "1" again must give the same rows and names. A load therefore
    // replaces the grid's rows and does not append to them.
    days->SetDlgItemText(IDC_PAY_PRD, "1");
    EXPECT_EQ(Keys(days), first);
    EXPECT_EQ(days->m_grid.GetCellValue(1, 0), firstName);
    days->SetDlgItemText(IDC_PAY_PRD, "9");
    EXPECT_EQ(Keys(days), cases[0].keys);
    EXPECT_EQ(days->m_grid.GetCellValue(3, RowOf(days, "83")), CString("3"));
    // 80 has no paymar_trv row, so its days cell must be empty. No figure may carry over by row
    // position from the department shown before.
    EXPECT_EQ(days->m_grid.GetCellValue(3, RowOf(days, "80")), CString("")) << "no figure of department 1 left";
    EXPECT_TRUE(days->m_grid.IsWindowEnabled());

    // No department, or one the book lacks: an empty, closed grid.
    for (const char* prd : {"", "77", "9x"}) {
        days->SetDlgItemText(IDC_PAY_PRD, prd);
        EXPECT_EQ(days->m_grid.GetNRows(), 0) << prd;
        EXPECT_FALSE(days->m_grid.IsWindowEnabled()) << prd;
    }
}

// The sheet lists by the working month's first day as table otp has it when
// the department is loaded: set there by another user, it counts at the next
// load; without a date there (or a row), the calendar's first day counts.
TEST_F(TimeSheet, TheSheetListsByTheWorkingMonthsFirstDayAsTheNextLoadFindsIt)
{
    const long y = g_lYear;
    const long m = g_lMonth;
    // calendar is the first day of the working month by the calendar. An otp row for the month,
    // when it has a d1, moves the date the rows are listed by.
    const QDate calendar(int(y), int(m), 1);
    // Quotes an ISO date as an SQL literal for the otp insert.
    const auto literal = [](const QDate& day) { return "'" + day.toString(Qt::ISODate).toStdString() + "'"; };
    // period removes the month's otp row so that each case starts from none. insert is left open
    // for the case to supply d1 and d2.
    const std::string period = "delete from otp where g=" + std::to_string(y) + " and ms=" + std::to_string(m);
    const std::string insert = "insert into otp (g,ms,d1,d2) values (" + std::to_string(y) + "," + std::to_string(m) + ",";
    struct Case {
        const char* what;
        std::string otp; // the other user's row of the month, none when empty
        QStringList keys;
    };
    const QStringList calendarKeys = {"80", "83", "84", "85", "87", "88"};
    const Case cases[] = {
        {"no row: the calendar's day", "", calendarKeys},
        // 81 dismissed and 82's row ended the day before the calendar's first.
        {"five days before the calendar's", insert + literal(calendar.addDays(-5)) + ",NULL)",
         {"80", "81", "82", "83", "84", "85", "87", "88"}},
        {"a row without its first day", insert + "NULL,NULL)", calendarKeys},
        // 85's only row ends on the calendar's first day, 80's open one stays.
        {"the calendar's second day", insert + literal(calendar.addDays(1)) + ",NULL)",
         {"80", "83", "84", "87", "88"}},
    };
    // The otp rows are written over a separate raw connection, outside the form's session, as
    // another user's change would be.
    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    CTrvView* form = OpenSheet(0, "");
    ASSERT_NE(form, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        other->Execute(period.c_str(), nullptr, adExecuteNoRecords);
        if (!c.otp.empty())
            other->Execute(c.otp.c_str(), nullptr, adExecuteNoRecords);
        // Blanking and then retyping "9" forces a fresh load, which must read otp again rather
        // than reuse the date from an earlier load.
        form->SetDlgItemText(IDC_PAY_PRD, "");
        form->SetDlgItemText(IDC_PAY_PRD, "9");
        EXPECT_EQ(Keys(form), c.keys);
    }
    // Removes the last case's otp row so that later tests list by the calendar's first day again.
    other->Execute(period.c_str(), nullptr, adExecuteNoRecords);
}

TEST_F(TimeSheet, DaysWithACommaAreSavedAndClearedCellsDeleteOrEmpty)
{
    CTrvView* form = OpenSheet(0);
    ASSERT_NE(form, nullptr);
    // "20,5" uses a decimal comma and is stored as 20.50. "31" goes to kl in column 4.
    Type(form, "80", 3, "20,5");
    Type(form, "80", 4, "31");
    // 84 gets days only, so it gets a new paymar_trv row whose kl is NULL.
    Type(form, "84", 3, "21");
    // Clearing both cells of 83 deletes its seeded row instead of keeping a row of NULLs.
    Type(form, "83", 3, "");
    Type(form, "83", 4, "");
    Save(form);
    // After a save the focus returns to the department field.
    EXPECT_EQ(CWnd::GetFocus(), form->GetDlgItem(IDC_PAY_PRD));
    EXPECT_EQ(Stored("select dn as str from paymar_trv where tn=80 and g=%ld and ms=%ld"), CString("20.50"));
    EXPECT_EQ(Stored("select kl as str from paymar_trv where tn=80 and g=%ld and ms=%ld"), CString("31.00"));
    EXPECT_EQ(Stored("select kl as str from paymar_trv where tn=84 and g=%ld and ms=%ld"), CString(""));
    EXPECT_EQ(Stored("select count(*) as str from paymar_trv where tn=83 and g=%ld and ms=%ld"), CString("0"))
        << "both cells cleared";

    // One cell cleared: the other stays.
    form->SetDlgItemText(IDC_PAY_PRD, "");
    form->SetDlgItemText(IDC_PAY_PRD, "9");
    // The reload shows the stored 20.50 as "20.5", without the trailing zero.
    EXPECT_EQ(form->m_grid.GetCellValue(3, RowOf(form, "80")), CString("20.5"));
    Type(form, "80", 3, "");
    Save(form);
    // With only dn cleared, the row stays, with dn NULL and kl 31.00.
    EXPECT_EQ(Stored("select concat(coalesce(dn, 'NULL'), '/', kl) as str from paymar_trv where tn=80 and g=%ld and "
                     "ms=%ld"),
              CString("NULL/31.00"));
}

// A department typed wrong lists no sheet; "Записать" names the field.
TEST_F(TimeSheet, ASaveWithoutADepartmentNamesTheField)
{
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {{"", "Укажите подразделение"}, {"12;drop", "Нет такого подразделения"}, {"77", "Нет такого подразделения"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The form opens with the bad text already typed, so no rows load before the save is
        // tried.
        CTrvView* form = OpenSheet(0, c.typed);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->m_grid.GetNRows(), 0);
        afxtest::InteractionScript script;
        script.message(c.message, IDOK);
        afxtest::click(form, IDOK);
        script.verify();
        CWnd* focus = CWnd::GetFocus();
        // GetFocus may return null. 0 then stands in for no control and fails the check.
        EXPECT_EQ(focus ? focus->GetDlgCtrlID() : 0, IDC_PAY_PRD);
    }
}

TEST_F(TimeSheet, AFigureThatIsNoNumberOrAKeyWithoutItsRowStopsTheSaveBeforeAnyWrite)
{
    CTrvView* form = OpenSheet(0);
    ASSERT_NE(form, nullptr);
    // 80 is valid and comes before the bad row, so its 22 not being stored shows that every row is
    // checked before any statement runs.
    Type(form, "80", 3, "22");
    Type(form, "85", 4, "abc");
    afxtest::InteractionScript script;
    script.message("Записать изменения ? ", IDYES)
        .message("Строка 4, таб. № 85: в графе «Кал-х» не число: «abc»", IDOK);
    afxtest::click(form, IDOK);
    script.verify();
    // The cursor is moved onto the offending cell: row 3 counted from zero, column 4.
    EXPECT_EQ(form->m_grid.GetCurRow(), 3);
    EXPECT_EQ(form->m_grid.GetCurCol(), 4);
    EXPECT_EQ(Stored("select count(*) as str from paymar_trv where tn=80 and g=%ld and ms=%ld"), CString("0"))
        << "the row before it is not written either";

    CTrvView* positions = OpenSheet(1);
    ASSERT_NE(positions, nullptr);
    Type(positions, "80.2", 3, "5");
    // Replacing the key 87.1 with "87" leaves a key without its position number. It is the third
    // row (80.2, 85.1, 87.1), and the save is refused before 80.2's 5 is written.
    positions->m_grid.SetCellValue(0, RowOf(positions, "87.1"), "87");
    script.message("Записать изменения ? ", IDYES).message("Строка 3: «87» не указывает должность работника", IDOK);
    afxtest::click(positions, IDOK);
    script.verify();
    EXPECT_EQ(Stored("select count(*) as str from paymar_trv_dol where tn=80 and g=%ld and ms=%ld"), CString("0"));

    struct Key {
        const char* text;
        bool split;
        const char* tn;
        const char* npp;
    };
    // SplitPositionKey splits at the dot: " 12.03" yields "12" and "3", so a space and a leading
    // zero are dropped. Text with no dot, a position that is not a number, or an empty text
    // returns false, and the outputs are checked only on success.
    for (const Key& k : {Key{"12.3", true, "12", "3"}, Key{" 12.03", true, "12", "3"}, Key{"12", false, "", ""},
                         Key{"12.x", false, "", ""}, Key{"", false, "", ""}}) {
        CString tn, npp;
        EXPECT_EQ(npaymar::SplitPositionKey(k.text, tn, npp), k.split) << k.text;
        if (k.split) {
            EXPECT_EQ(tn, CString(k.tn));
            EXPECT_EQ(npp, CString(k.npp));
        }
    }
}

TEST_F(TimeSheet, PositionDaysAreWrittenPerRowOfTheKey)
{
    CTrvView* form = OpenSheet(1);
    ASSERT_NE(form, nullptr);
    // Position days go to paymar_trv_dol keyed by tn and npp. 80.1 is not listed in kind 1, so it
    // gets no row.
    Type(form, "80.2", 3, "12.5");
    // Clearing 88.1 deletes its seeded 7.5 row, so no paymar_trv_dol row of 88 is left.
    Type(form, "88.1", 3, "");
    Save(form);
    EXPECT_EQ(Stored("select dn as str from paymar_trv_dol where tn=80 and npp=2 and g=%ld and ms=%ld"),
              CString("12.50"));
    EXPECT_EQ(Stored("select count(*) as str from paymar_trv_dol where tn=80 and npp=1 and g=%ld and ms=%ld"),
              CString("0"));
    EXPECT_EQ(Stored("select count(*) as str from paymar_trv_dol where tn=88 and g=%ld and ms=%ld"), CString("0"));
}

TEST_F(TimeSheet, HoursAreTheMainSheetsAndThePlanAndOtherSheetsStay)
{
    CTrvView* form = OpenSheet(2);
    ASSERT_NE(form, nullptr);
    // 85.1 already has an nv 1 row with plan 40, so only ch changes. 80.2 has no row, so one is
    // inserted on 80's main sheet 1 with a NULL plan.
    Type(form, "85.1", 3, "12");
    Type(form, "80.2", 3, "8");
    Save(form);
    const char* hours = "select concat(coalesce(ch, 'NULL'), '/', coalesce(pl, 'NULL')) as str from paymar_trv_chas "
                        "where g=%ld and ms=%ld and ";
    EXPECT_EQ(Stored((std::string(hours) + "tn=85 and npp=1 and nv=1").c_str()), CString("12.00/40.00"));
    EXPECT_EQ(Stored((std::string(hours) + "tn=85 and npp=1 and nv=2").c_str()), CString("5.00/20.00"));
    EXPECT_EQ(Stored((std::string(hours) + "tn=80 and npp=2 and nv=1").c_str()), CString("8.00/NULL"));

    // Clearing the hours keeps 85's row because its plan is kept, with ch set to NULL. 80's row
    // has no plan, so it is deleted.
    Type(form, "85.1", 3, "");
    Type(form, "80.2", 3, "");
    Save(form);
    EXPECT_EQ(Stored((std::string(hours) + "tn=85 and npp=1 and nv=1").c_str()), CString("NULL/40.00"))
        << "the plan stays";
    EXPECT_EQ(Stored((std::string(hours) + "tn=85 and npp=1 and nv=2").c_str()), CString("5.00/20.00"));
    EXPECT_EQ(Stored("select count(*) as str from paymar_trv_chas where tn=80 and g=%ld and ms=%ld"), CString("0"));

    // An employee without a main sheet keeps no hours: said before any write.
    Run("update tn set nv=NULL where tn=80");
    Type(form, "85.1", 3, "9");
    Type(form, "80.2", 3, "8");
    afxtest::InteractionScript script;
    // 80.2 is the first row, so the message names row 1. 85.1's 9 comes after it and is not
    // written, so its row stays NULL/40.00.
    script.message("Записать изменения ? ", IDYES)
        .message("Строка 1, таб. № 80: у работника не указана основная ведомость", IDOK);
    afxtest::click(form, IDOK);
    script.verify();
    EXPECT_EQ(Stored((std::string(hours) + "tn=85 and npp=1 and nv=1").c_str()), CString("NULL/40.00"));
}

TEST_F(TimeSheet, AFailedStatementLeavesTheWholeSheetAsItWas)
{
    CTrvView* form = OpenSheet(0);
    ASSERT_NE(form, nullptr);
    // 83 already has a row, so its 4 is an update. 84 has none, so its 21 is an insert, which the
    // trigger below refuses.
    Type(form, "83", 3, "4");
    Type(form, "84", 3, "21");
    Run("create trigger paymar_trv_refuse before insert on paymar_trv for each row "
        "signal sqlstate '45000' set message_text='refused'");
    // The prompt is answered as usual. The failure is reported into dbReports instead of ending
    // the test.
    Save(form);
    Run("drop trigger paymar_trv_refuse");
    EXPECT_FALSE(dbReports.reports().empty());
    dbReports.clear(1);
    // 83 still reads 3.00, so the update made before the refused insert was rolled back with it.
    EXPECT_EQ(Stored("select dn as str from paymar_trv where tn=83 and g=%ld and ms=%ld"), CString("3.00"))
        << "the update before the failed insert is taken back";
}

TEST_F(TimeSheet, AKindThatIsNoModeIsSaidAndShowsNothing)
{
    // The message for an unknown kind comes while the sheet opens, so the script must be set up
    // before OpenSheet.
    afxtest::InteractionScript script;
    script.message("Нет такого вида табеля: 3", IDOK);
    CTrvView* form = OpenSheet(3);
    script.verify();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->m_grid.GetNRows(), 0);
    EXPECT_FALSE(form->m_grid.IsWindowEnabled());
    afxtest::click(form, IDOK);
    // OK on the empty sheet writes nothing: of employees 80 to 88, only 83's seeded row is in
    // paymar_trv.
    EXPECT_EQ(Count("select count(*) from paymar_trv where tn between 80 and 88"), 1);
}

// The department's load reads its name, the month's first day and its rows,
// whatever their number: the name's read tells whether the book has the
// department too, and a department that is not there shows no name and no
// rows.
TEST_F(TimeSheet, ALoadReadsTheDepartmentOnceAndItsRowsInOneQuery)
{
    CTrvView* form = OpenSheet(0, "");
    ASSERT_NE(form, nullptr);
    // The field is blanked before counting starts, so only the selects made while typing prd are
    // counted.
    auto load = [&](const char* prd, long long& selects) {
        form->SetDlgItemText(IDC_PAY_PRD, "");
        vornal::testing::SelectsHeard heard;
        form->SetDlgItemText(IDC_PAY_PRD, prd);
        selects = heard.count();
    };
    long long few = 0, many = 0;
    load("9", few);
    const long fewRows = form->m_grid.GetNRows();
    // The forty new employees must be listed in department 9, since the grid is expected to grow
    // by exactly 40 rows.
    AddFortyEmployees(false);
    load("9", many);
    EXPECT_EQ(form->m_grid.GetNRows(), fewRows + 40);
    // Three selects, for the name, the month's first day and the rows, whatever the number of
    // rows.
    EXPECT_EQ(few, 3);
    EXPECT_EQ(many, few);
    RemoveFortyEmployees();

    struct Case {
        const char* prd;
        const char* name;
        bool open;
    };
    // " 09 " is read as department 9 despite its spaces and leading zero. "99999" and "9а" show no
    // name and no rows.
    const Case cases[] = {{"9", "Бассейн", true}, {"99999", "", false}, {"9а", "", false}, {" 09 ", "Бассейн", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prd);
        form->SetDlgItemText(IDC_PAY_PRD, "");
        form->SetDlgItemText(IDC_PAY_PRD, c.prd);
        CString name;
        form->GetDlgItemText(IDC_PAY_PRD_NAME, name);
        EXPECT_EQ(name, CString(c.name));
        EXPECT_EQ(bool(form->m_grid.IsWindowEnabled()), c.open);
        EXPECT_EQ(form->m_grid.GetNRows() > 0, c.open);
    }
}

TEST_F(TimeSheet, TheSheetOfADepartment)
{
    CTrvView* form = OpenSheet(0, "1");
    ASSERT_NE(form, nullptr);
    EXPECT_GT(form->m_grid.GetNRows(), 0);
    // Settling and processing events let the frame paint before it is grabbed.
    Settle();
    QCoreApplication::processEvents();
    const QImage picture = afxtest::grab(form->GetParentFrame());
    // More than 20 distinct colours is taken as the sign that the frame and grid were painted.
    EXPECT_GT(afxtest::distinctColours(picture), 20);
    // The picture is saved beside the test executable.
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/time_sheet.png"));
}

} // namespace
