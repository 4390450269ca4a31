// Reporting periods in table otp and the user's period in table tn.
#include "DbReportRecorder.h"
#include "FreshDatabase.h"
#include "OtpQueries.h"
#include "SchemaSteps.h"
#include "ndbcore.h"

#include <gtest/gtest.h>

namespace {

// Each test starts on a fresh database; the recorder's reports are counted after each refused call
// to show that a failure was reported exactly once.
class OtpQueriesTest : public ::testing::Test {
protected:
    // Asserting in SetUp stops the test before its body when no fresh database can be had.
    void SetUp() override { ASSERT_TRUE(vornal::testing::UseFreshDatabase()); }
    vornal::testing::DbReportRecorder reports;
};

TEST_F(OtpQueriesTest, AddingYears)
{
    // The table is emptied first, so NextOtpYear sees no stored year and falls back to the year
    // passed in.
    ASSERT_TRUE(ExecuteSql("delete from otp"));
    EXPECT_EQ(NextOtpYear(2024), 2024) << "on an empty table the current year itself";
    ASSERT_TRUE(AddOtpYear(2024));
    EXPECT_EQ(NextOtpYear(2024), 2025);
    ASSERT_TRUE(AddOtpYear(1900));
    // A smaller year stored later leaves the next year at 2025, one past 2024, the largest stored
    // year, not the latest added.
    EXPECT_EQ(NextOtpYear(2024), 2025);

    std::vector<int> years;
    ReadOtpYears(years);
    // Years come back in ascending order, whatever order they were added in.
    EXPECT_EQ(years, (std::vector<int>{1900, 2024}));

    std::vector<OtpMonthRow> rows;
    ReadOtpMonths(2024, rows);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0].month, 1);
    // Adding a year stores twelve months with their calendar bounds: 2024 is a leap year, so
    // February ends on the 29th, while 1900, divisible by 100 but not 400, ends on the 28th.
    EXPECT_EQ(rows[1].firstDay, CString("01.02.2024"));
    EXPECT_EQ(rows[1].lastDay, CString("29.02.2024"));
    EXPECT_EQ(rows[11].lastDay, CString("31.12.2024"));
    rows.clear();
    ReadOtpMonths(1900, rows);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[1].lastDay, CString("28.02.1900"));

    // The refused duplicate leaves exactly the twelve earlier rows of 2024, so no month of it was
    // inserted a second time.
    EXPECT_FALSE(AddOtpYear(2024)) << "a year twice is refused as a whole";
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(ExecuteCount("select count(*) as cnt from otp where g=2024"), 12);
}

TEST_F(OtpQueriesTest, ChangingAMonth)
{
    ASSERT_TRUE(ExecuteSql("delete from otp where g=2030"));
    ASSERT_TRUE(AddOtpYear(2030));
    ASSERT_TRUE(ChangeOtpMonth(2030, 3, "26.02.2030", "25.03.2030"));
    std::vector<OtpMonthRow> rows;
    ReadOtpMonths(2030, rows);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[2].firstDay, CString("26.02.2030"));
    EXPECT_EQ(rows[2].lastDay, CString("25.03.2030"));
    // Changing March's bounds does not touch April, which still starts on the 1st, so neighbouring
    // months are not adjusted to match.
    EXPECT_EQ(rows[3].firstDay, CString("01.04.2030"));
}

TEST_F(OtpQueriesTest, UserPeriod)
{
    ASSERT_TRUE(SaveUserMonthPeriod(1, 2031, 2, "01.02.2031", "28.02.2031"));
    EXPECT_EQ(ExecuteString("select concat(g, '/', ms) as str from tn where tn=1"), CString("2031/2"));
    EXPECT_EQ(ExecuteString("select dpv2 as str from tn where tn=1"), CString("28.02.2031"));
    ASSERT_TRUE(SaveUserKindPeriod(1, 2032, 18, "01.01.2032", "31.12.2032"));
    // A kind period stores its kind, 18 here, in otp_id of the user's tn row.
    EXPECT_EQ(ExecuteCount("select otp_id as cnt from tn where tn=1"), 18);
    EXPECT_EQ(ExecuteString("select dpv1 as str from tn where tn=1"), CString("01.01.2032"));
    EXPECT_TRUE(reports.reports().empty());
}

// The user's year and month change only with the stored period: when the
// update of tn fails after the year was taken, the session keeps its own.
TEST_F(OtpQueriesTest, AFailedUpdateOfTheUsersPeriodLeavesTheSessionsYearAsItWas)
{
    const long year = g_lYear, month = g_lMonth;
    g_lYear = 2024;
    g_lMonth = 5;
    // The constraint refuses only this last day, so the update of tn fails although the year and
    // month handed in are valid.
    ASSERT_TRUE(ExecuteSql("alter table tn add constraint tn_refused_period check (dpv2 is null or dpv2<>'2031-02-28')"));
    EXPECT_FALSE(SaveUserMonthPeriod(1, 2031, 2, "01.02.2031", "28.02.2031"));
    ASSERT_TRUE(ExecuteSql("alter table tn drop constraint tn_refused_period"));
    // The session keeps 2024 and 5 only if the globals are assigned after the update of tn
    // succeeds.
    EXPECT_EQ(g_lYear, 2024);
    EXPECT_EQ(g_lMonth, 5);
    EXPECT_NE(ExecuteCount("select g as cnt from tn where tn=1"), 2031) << "nothing stored";
    EXPECT_EQ(reports.reports().size(), 1u);
    // The globals are restored so that later tests in the same process see them as before.
    g_lYear = year;
    g_lMonth = month;
}

TEST_F(OtpQueriesTest, OneTimeSchemaSteps)
{
    ASSERT_TRUE(ExecuteSql(CString(vornal::testing::ForTestServer(
        "drop table if exists spr_old_a;\ndrop table if exists spr_new_b;\n"
        "create table spr_old_a (id int, date_deleted date);\n"
        "create table spr_new_b (id int, dt_del datetime);\n"
        "insert into spr_old_a values (1, '2020-05-01')"))));
    ASSERT_TRUE(SetConstant("system_spr_del", "0"));
    // Of these names, only spr_old_a has the old column; an upper-case twin, an empty name, a name
    // carrying SQL and a missing table must all pass without a report.
    const std::vector<CString> tables = {"spr_old_a", "spr_new_b", "SPR_OLD_A", "", "spr_x; drop table tn",
                                         "spr_missing"};
    EXPECT_TRUE(RunSprDelStep(tables));
    EXPECT_TRUE(reports.reports().empty()) << "tables without the old column are left alone";
    EXPECT_EQ(GetConstant("system_spr_del"), CString("1"));
    // The date of date_deleted comes back from dt_del as a datetime at midnight.
    EXPECT_EQ(ExecuteString("select dt_del as str from spr_old_a"), CString("01.05.2020 00:00:00"));
    EXPECT_GE(ExecuteCount("select count(*) as cnt from tn"), 1) << "a table name is never SQL text";

    // A rename that fails leaves the step to be done again at the next start.
    ASSERT_TRUE(ExecuteSql(CString(vornal::testing::ForTestServer(
        "drop table if exists spr_both_c;\ncreate table spr_both_c (id int, date_deleted date, dt_del datetime)"))));
    ASSERT_TRUE(SetConstant("system_spr_del", "0"));
    // spr_both_c already has dt_del, so the rename fails, and the step returns false with the
    // constant still 0.
    EXPECT_FALSE(RunSprDelStep({"spr_both_c"}));
    EXPECT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(GetConstant("system_spr_del"), CString("0"));
    reports.clear(1);

    ASSERT_TRUE(SetConstant("system_mono", "0"));
    EXPECT_TRUE(RunMonoStep());
    EXPECT_EQ(GetConstant("system_mono"), CString("1"));
    // A row put into the table lets the second run show that the table was not made again: the
    // count stays 1.
    EXPECT_TRUE(ExecuteSql("insert into system_mono (id) values (7)"));
    EXPECT_TRUE(RunMonoStep()) << "done once: the table is not made again";
    EXPECT_EQ(ExecuteCount("select count(*) as cnt from system_mono"), 1);
}

} // namespace
