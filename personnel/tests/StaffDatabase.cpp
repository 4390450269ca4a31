/*
 * Gives each staff test a fresh database and today's month as the working month, with the working
 * period's bounds set from it, and restores the previous year and month afterwards. Run, Text and
 * Count pass a test's SQL through the test server's rewrite before executing it, so SetUp has to
 * run before any of them.
 */
#include "StaffDatabase.h"

#include <FreshDatabase.h>
#include <ndbcore.h>

#include <QDate>

namespace stafftest {

namespace {

// A test's text, written in MariaDB's words, as the run's server takes it.
CString ForServer(const char* sql)
{
    return CString(vornal::testing::ForTestServer(CString(sql).ToQString()));
}

} // namespace


void StaffDatabase::SetUp()
{
    ASSERT_TRUE(vornal::testing::UseFreshDatabase());
    // The global year and month are saved here so TearDown can restore them for whatever runs
    // next.
    m_year = g_lYear;
    m_month = g_lMonth;
    const QDate today = QDate::currentDate();
    g_lYear = today.year();
    g_lMonth = today.month();
    SetDPV1(GetOtpD1(g_lYear, g_lMonth));
    SetDPV2(GetOtpD2(g_lYear, g_lMonth));
    scripts.Clear();
    dbReports.clear(0);
}

void StaffDatabase::TearDown()
{
    g_lYear = m_year;
    g_lMonth = m_month;
    // Any script error not cleared by the test fails it.
    EXPECT_TRUE(scripts.errors.empty()) << scripts.errors.front();
}

void StaffDatabase::Run(const char* sql)
{
    // A failing statement stops the test and shows the SQL.
    ASSERT_NE(ExecuteSql(ForServer(sql)), 0) << sql;
}

CString StaffDatabase::Text(const char* sql)
{
    return ExecuteString(ForServer(sql));
}

long long StaffDatabase::Count(const char* sql)
{
    return ExecuteCount(ForServer(sql));
}

CString StaffDatabase::ThisYear(const char* dayAndMonth)
{
    // For example "10.01" becomes 10.01 with the current year appended.
    return FormatText("%s.%d", dayAndMonth, QDate::currentDate().year());
}

CString StaffDatabase::LastYear(const char* dayAndMonth)
{
    return FormatText("%s.%d", dayAndMonth, QDate::currentDate().year() - 1);
}

} // namespace stafftest
