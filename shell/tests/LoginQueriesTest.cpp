// The login's queries on the demo database (user 1, password 123, five
// workplaces): typed text never reaches SQL raw, and letter case counts.
#include "DbReportRecorder.h"
#include "FreshDatabase.h"
#include "LoginQueries.h"
#include "OtpQueries.h"
#include "ndbcore.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class LoginQueriesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(vornal::testing::UseFreshDatabase()); }
    // Collects the reports the database layer raises; the tests expect it to stay empty.
    vornal::testing::DbReportRecorder reports;
};

TEST_F(LoginQueriesTest, PasswordCheck)
{
    // User 40 has a mixed-case Cyrillic password and user 41 a NULL one, alongside the demo user
    // 1.
    ASSERT_TRUE(ExecuteSql("delete from tn where tn in (40, 41);\n"
                           "insert into tn (tn, f, pass) values (40, 'Тест', 'Пароль-1');\n"
                           "insert into tn (tn, f, pass) values (41, 'Без пароля', NULL)"));
    // Each case is a typed number and password, with whether IsUserPassword must accept the pair.
    const struct {
        const char* tn;
        const char* password;
        bool known;
    } cases[] = {
        {"1", "123", true},
        {" 1 ", "123", true},
        {"1", "1234", false},
        {"2", "123", false},
        {"40", "Пароль-1", true},
        {"40", "пароль-1", false},
        {"1", "' or '1'='1", false},
        {"1 or 1=1", "123", false},
        {"1;drop table tn", "x", false},
        {"abc", "123", false},
        {"", "123", false},
        {"41", "", false},
        {"1", "123\\", false},
    };
    // Blanks around the number are accepted. A different letter case, SQL fragments, a number that
    // is not numeric or is empty, an empty password against NULL and a trailing backslash are all
    // refused.
    for (const auto& c : cases)
        EXPECT_EQ(bool(IsUserPassword(c.tn, c.password)), c.known) << c.tn << " / " << c.password;
    EXPECT_TRUE(reports.reports().empty()) << "no check may break the query";
    // User 1 still exists as a single row after the attempts to inject SQL.
    EXPECT_EQ(ExecuteCount("select count(*) as cnt from tn where tn=1"), 1);
}

TEST_F(LoginQueriesTest, PersonnelNumbers)
{
    // Leading zeros and blanks are accepted; a sign, an exponent, ten digits or full-width digits
    // give -1.
    EXPECT_EQ(ParsePersonnelNumber("17"), 17);
    EXPECT_EQ(ParsePersonnelNumber(" 0017 "), 17);
    EXPECT_EQ(ParsePersonnelNumber("-1"), -1);
    EXPECT_EQ(ParsePersonnelNumber("1e3"), -1);
    EXPECT_EQ(ParsePersonnelNumber("1234567890"), -1);
    EXPECT_EQ(ParsePersonnelNumber("１２"), -1);
}

TEST_F(LoginQueriesTest, WorkplacesOfAUser)
{
    // User 51 has ПЕРСО twice and a NULL row: the duplicate counts, the NULL does not.
    ASSERT_TRUE(ExecuteSql("delete from system_tn_arm where tn in (50, 51);\n"
                           "insert into system_tn_arm (tn, arm) values (50, 'СТОВАН');\n"
                           "insert into system_tn_arm (tn, arm) values (51, 'ПЕРСО');\n"
                           "insert into system_tn_arm (tn, arm) values (51, NULL);\n"
                           "insert into system_tn_arm (tn, arm) values (51, 'ЛЕДМАРК');\n"
                           "insert into system_tn_arm (tn, arm) values (51, 'ПЕРСО')"));
    EXPECT_EQ(CountUserArms(50), 1);
    EXPECT_EQ(FirstUserArm(50), CString("СТОВАН"));
    EXPECT_EQ(CountUserArms(51), 3) << "a NULL workplace is not counted";
    // A user with no rows gives a count of 0 and an empty first workplace.
    EXPECT_EQ(CountUserArms(52), 0);
    EXPECT_EQ(FirstUserArm(52), CString(""));

    std::vector<CString> arms;
    ReadUserArms(51, arms);
    ASSERT_EQ(arms.size(), 3u);
    // ЛЕДМАРК comes before ПЕРСО, and the duplicate ПЕРСО is kept.
    EXPECT_EQ(arms[0], CString("ЛЕДМАРК"));
    EXPECT_EQ(arms[1], CString("ПЕРСО"));
    EXPECT_EQ(arms[2], CString("ПЕРСО"));
    arms.clear();
    ReadUserArms(1, arms);
    EXPECT_EQ(arms.size(), 5u);
}

// The server dropped the connection (a restart) before each of the login's
// and the periods' reads and writes: each runs on a new connection, as every
// call of the layer does, and nothing is reported.
TEST_F(LoginQueriesTest, LoginAndPeriodCallsRunAfterTheServerDroppedTheConnection)
{
    std::vector<CString> arms;
    std::vector<int> years;
    std::vector<OtpMonthRow> months;
    // Each call has a name for the failure message and returns whether its answer matches the demo
    // data.
    const struct {
        const char* what;
        std::function<bool()> call;
    } calls[] = {
        {"the password", [] { return IsUserPassword("1", "123") == TRUE; }},
        {"the workplaces' count", [] { return CountUserArms(1) == 5; }},
        {"the first workplace", [] { return !FirstUserArm(1).IsEmpty(); }},
        {"the workplaces", [&arms] { ReadUserArms(1, arms); return arms.size() == 5u; }},
        {"the years", [&years] { ReadOtpYears(years); return !years.empty(); }},
        {"the months", [&years, &months] { ReadOtpMonths(years.front(), months); return !months.empty(); }},
        {"the user's period", [&years] {
             // Sets user 1's period to January of the first year read; this call and the months
             // call depend on the years call running earlier in the array.
             return SaveUserMonthPeriod(1, years.front(), 1, FormatText("01.01.%d", years.front()),
                                        FormatText("31.01.%d", years.front())) != 0;
         }},
    };
    for (const auto& c : calls) {
        // The connection is dropped before every call, not only the first.
        ASSERT_TRUE(vornal::testing::DropTheLayersConnection()) << c.what;
        EXPECT_TRUE(c.call()) << c.what;
    }
    // Reconnecting raised no report.
    EXPECT_TRUE(reports.reports().empty());
}

} // namespace
