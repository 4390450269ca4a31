/*
 * Sets up each ledger test on a fresh database with the working year 2024, no postings and no
 * closed period, and restores the year afterwards. Run, Text and Count pass the test's MariaDB SQL
 * through ForTestServer before executing it.
 */
#include "LedgerDatabase.h"

#include <FreshDatabase.h>
#include <ndbcore.h>

namespace ledmark_test {

void LedgerDatabase::SetUp()
{
    ASSERT_TRUE(vornal::testing::UseFreshDatabase());
    // Keeps the user's year so TearDown can put it back after the test changes it.
    m_year = g_lYear;
    g_lYear = 2024;
    Run("delete from ledmark_provodki\n"
        "delete from system_const where name='system_actual_date'");
    scripts.Clear();
    dbReports.clear(0);
}

void LedgerDatabase::TearDown()
{
    g_lYear = m_year;
    // A test that leaves a script error unhandled fails here.
    EXPECT_TRUE(scripts.errors.empty()) << scripts.errors.front();
}

namespace {

// The tests' statements are written in MariaDB's words.
CString ForServer(const char* sql)
{
    return CString(vornal::testing::ForTestServer(QString::fromUtf8(sql)));
}

} // namespace

void LedgerDatabase::Run(const char* sql)
{
    ASSERT_NE(ExecuteSql(ForServer(sql)), 0) << sql;
}

CString LedgerDatabase::Text(const char* sql)
{
    return ExecuteString(ForServer(sql));
}

long long LedgerDatabase::Count(const char* sql)
{
    return ExecuteCount(ForServer(sql));
}

} // namespace ledmark_test
