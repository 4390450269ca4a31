// The calendar lists of days: a day set, cleared and set again; each mode's
// table; an unknown mode; a failing insert; the month's grid with its ticks.
#include "CSprSubView.h"
#include "CalendarDays.h"
#include "FreshDatabase.h"
#include "InteractionScript.h"
#include "StaffProgram.h"
#include "ndbcore.h"

#include <QDate>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace {

using namespace nperso;

// Fixture for the calendar lists. It counts a day's rows in a table, opens the list in a given
// mode, finds a day's row in the grid and ticks a row's box the way the view receives it.
class Calendar : public stafftest::StaffProgram {
protected:
    // The table name and the day, after ChangeDateUS0(day, 0), are formatted straight into the
    // query text. The result is 0 when the day is not stored, and the tests expect 1 once it is
    // set.
    long long Rows(const char* table, const CString& day)
    {
        return ExecuteCount(FormatText("select count(*) from %s where d=%s", table, ChangeDateUS0(day, 0)));
    }
    // Opens the "spr_sub" document with the mode as its second argument and returns the active
    // view cast to CSprSubView. Every test checks that result for null before using it.
    CSprSubView* OpenList(int mode)
    {
        CHelpers::FN_OpenDocument0("spr_sub", mode, nullptr);
        return Active<CSprSubView>();
    }
    // The row of the day in the grid, -1 when it is not there.
    static long RowOf(CSprSubView* view, const CString& day)
    {
        // Compares column 0 as exact text, so the day passed in must be written the way the grid
        // shows it; the tests build it as dd.MM.yyyy.
        for (long r = 0; r < view->m_grid.GetNRows(); ++r)
            if (view->m_grid.GetCellValue(0, r) == day)
                return r;
        return -1;
    }
    // The row is made current, then its box is set, then the grid's event 17 is fired. The tests
    // read the table right after this call, so they expect the fired event to write the day.
    static void Tick(CSprSubView* view, long row, bool on)
    {
        view->m_grid.SetCurRow(row);
        view->m_grid.SetBCheck(row, on ? 1 : 0);
        AfxFireEvent(&view->m_grid, 17, {});
    }
};

// CalendarTable maps 0 and 1 to their two tables and any other mode, here 2 and -2, to null. Each
// of the two lists is then checked for one day.
TEST_F(Calendar, EachModeKeepsOneRowPerSetDayInItsOwnTable)
{
    EXPECT_STREQ(CalendarTable(0), "spr_sub");
    EXPECT_STREQ(CalendarTable(1), "spr_vix_prazd");
    EXPECT_EQ(CalendarTable(2), nullptr);
    EXPECT_EQ(CalendarTable(-2), nullptr);

    const CString day = ThisYear("17.06");
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        const char* table = CalendarTable(mode);
        // 1 - mode picks the other list: mode 0 gives table 1's list and mode 1 gives mode 0's.
        const char* other = CalendarTable(1 - mode);
        // Counted first, so the check below compares against whatever the other table already held
        // rather than against zero.
        const long long otherBefore = Rows(other, day);
        EXPECT_TRUE(SetCalendarDay(table, day, true));
        // The expectations show that the return follows the requested state: true when setting a
        // day and false when clearing it.
        EXPECT_FALSE(SetCalendarDay(table, day, false));
        EXPECT_EQ(Rows(table, day), 0);
        EXPECT_TRUE(SetCalendarDay(table, day, true));
        // Setting a day that is already set must not add a second row, so the count stays at 1.
        EXPECT_TRUE(SetCalendarDay(table, day, true));
        EXPECT_EQ(Rows(table, day), 1) << "on, off, on, on leaves one row";
        EXPECT_EQ(Rows(other, day), otherBefore) << "the other list is untouched";
        // Clears the day so the next mode, and later tests, start without it; the return is not
        // checked here.
        SetCalendarDay(table, day, false);
    }
}

TEST_F(Calendar, TheMonthShowsItsDaysWithTheStoredOnesTicked)
{
    auto* view = OpenList(1);
    ASSERT_NE(view, nullptr);
    // The month's first and last days come as dd.MM.yyyy text for g_lYear and g_lMonth and are
    // parsed with that format. A mismatch gives an invalid QDate, which the next assert catches.
    const QDate first = QDate::fromString(GetOtpD1(g_lYear, g_lMonth).ToQString(), "dd.MM.yyyy");
    const QDate last = QDate::fromString(GetOtpD2(g_lYear, g_lMonth).ToQString(), "dd.MM.yyyy");
    ASSERT_TRUE(first.isValid() && last.isValid());
    // One row per day, both ends included: a month from the 1st to the 30th gives daysTo 29, plus
    // 1, so 30 rows.
    ASSERT_EQ(view->m_grid.GetNRows(), first.daysTo(last) + 1);
    long ticked = 0;
    for (long r = 0; r < view->m_grid.GetNRows(); ++r) {
        const CString day = view->m_grid.GetCellValue(0, r);
        const QDate date = QDate::fromString(day.ToQString(), "dd.MM.yyyy");
        EXPECT_EQ(date, first.addDays(r));
        // Qt numbers Monday 1 to Sunday 7, so % 7 + 1 maps Monday to 2, Saturday to 7 and Sunday
        // to 1 before the name is looked up.
        EXPECT_EQ(view->m_grid.GetCellValue(1, r), GetDayOfWeekName(date.dayOfWeek() % 7 + 1));
        // A box is ticked exactly when spr_vix_prazd holds that day.
        EXPECT_EQ(view->m_grid.GetBCheck(r) != 0, Rows("spr_vix_prazd", day) > 0) << day.ToStdString();
        ticked += view->m_grid.GetBCheck(r) ? 1 : 0;
    }
    EXPECT_GE(ticked, 8) << "the demo's weekends";

    // A tick writes at once.
    const long row = RowOf(view, CString(first.addDays(2).toString("dd.MM.yyyy")));
    ASSERT_GE(row, 0);
    const bool was = view->m_grid.GetBCheck(row) != 0;
    // The box is flipped and then flipped back, so the table ends as it began; each flip must be
    // written at once.
    Tick(view, row, !was);
    EXPECT_EQ(Rows("spr_vix_prazd", view->m_grid.GetCellValue(0, row)), was ? 0 : 1);
    Tick(view, row, was);
    EXPECT_EQ(Rows("spr_vix_prazd", view->m_grid.GetCellValue(0, row)), was ? 1 : 0);
}

// A box ticked with the mouse on a row that was not current stores that row's
// day, and the box shows what the table holds.
TEST_F(Calendar, AClickOnTheBoxOfAnotherRowStoresThatDay)
{
    auto* view = OpenList(1);
    ASSERT_NE(view, nullptr);
    afxtest::showActive(view->GetParentFrame());
    // Row 0 is made current so that row 5, clicked below, is not the current row.
    view->m_grid.SetCurCell(0, 0);
    auto* table = qobject_cast<QTableView*>(view->m_grid.GetQWidget());
    ASSERT_NE(table, nullptr);
    QHeaderView* rows = table->verticalHeader();
    // Row 5 always exists, since every month has at least 28 days.
    const long row = 5;
    const CString day = view->m_grid.GetCellValue(0, row);
    const bool was = view->m_grid.GetBCheck(row) != 0;
    for (bool on : {!was, was}) {
        // The row is scrolled into view first, because sectionViewportPosition only gives a usable
        // position for a visible section.
        table->scrollTo(table->model()->index(int(row), 0));
        // Clicks 8 pixels from the left and 5 pixels below the top of row 5's section in the
        // vertical header's viewport.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, QPoint(8, rows->sectionViewportPosition(int(row)) + 5));
        EXPECT_EQ(view->m_grid.GetBCheck(row) != 0, on);
        EXPECT_EQ(Rows("spr_vix_prazd", day), on ? 1 : 0) << day.ToStdString();
        // Row 0's box must still agree with the table, so the click acted only on row 5.
        EXPECT_EQ(Rows("spr_vix_prazd", view->m_grid.GetCellValue(0, 0)) > 0, view->m_grid.GetBCheck(0) != 0)
            << "the current row before the click is untouched";
    }
}

TEST_F(Calendar, AnUnknownModeSaysSoAndEditsNothing)
{
    // Both tables are summed, so a write to either one shows up in the final comparison.
    const long long before = Count("select count(*) from spr_sub") + Count("select count(*) from spr_vix_prazd");
    afxtest::InteractionScript script;
    // The message naming mode 2 is expected while the list opens, and it is answered with OK.
    script.message("Неизвестный вид списка дат: 2", IDOK);
    auto* view = OpenList(2);
    script.verify();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_grid.GetNRows(), 0);
    // Firing the grid's event on the empty grid must not write to either table.
    AfxFireEvent(&view->m_grid, 17, {});
    EXPECT_EQ(Count("select count(*) from spr_sub") + Count("select count(*) from spr_vix_prazd"), before);
}

TEST_F(Calendar, AFailingInsertLeavesTheDayAndItsBoxAsTheyWere)
{
    auto* view = OpenList(0);
    ASSERT_NE(view, nullptr);
    const CString stored = view->m_grid.GetCellValue(0, 3);
    const CString free = view->m_grid.GetCellValue(0, 4);
    // Row 3's day is made stored and row 4's made free, then Fill reloads the grid so their boxes
    // match.
    SetCalendarDay("spr_sub", stored, true);
    SetCalendarDay("spr_sub", free, false);
    view->Fill();
    // Driver 2 takes the PostgreSQL path, where the trigger needs a function of its own; the other
    // branch puts the signal in the trigger body.
    const bool postgres = vornal::testing::TestDriverId() == 2;
    if (postgres)
        vornal::testing::OpenRawConnection()->Execute(
            "create or replace function spr_sub_refuse() returns trigger language plpgsql as $$ begin "
            "raise exception 'refused'; end $$;\n"
            "create trigger spr_sub_refuse before insert on spr_sub for each row execute function spr_sub_refuse()",
            nullptr, adExecuteNoRecords);
    else
        Run("create trigger spr_sub_refuse before insert on spr_sub for each row "
            "signal sqlstate '45000' set message_text='refused'");
    Tick(view, 3, true);  // a day already set, set again: delete and insert fail together
    EXPECT_EQ(Rows("spr_sub", stored), 1) << "the stored day stays";
    // The box of the stored day stays ticked after the failed rewrite.
    EXPECT_EQ(view->m_grid.GetBCheck(3), 1);
    Tick(view, 4, true);
    EXPECT_EQ(Rows("spr_sub", free), 0);
    EXPECT_EQ(view->m_grid.GetBCheck(4), 0) << "the box shows what the table holds";
    dbReports.clear(2);  // each tick's failure is reported
    Run("drop trigger spr_sub_refuse");  // on PostgreSQL its function, and the trigger with it
    // Runs after the trigger is dropped, so clearing the stored day is not refused.
    SetCalendarDay("spr_sub", stored, false);
}

} // namespace
