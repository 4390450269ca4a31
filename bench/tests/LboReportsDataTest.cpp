// The limits reports' fill on the real server: once filled, no table it wrote
// is left with rows counted since its statistics, so the server's autovacuum
// finds nothing of the fill to do in the middle of the rounds (where it came
// to the obligations' tables a minute into them).
#include "BenchSupport.h"
#include "FreshDatabase.h"
#include "LboReportsData.h"

#include <gridbase.h>
#include <ndbcore.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LboReportsDataTest, EveryTableTheFillWritesIsSettled)
{
    if (vornal::testing::TestDriverId() != 2)
        GTEST_SKIP() << "a server that comes back to written tables on its own is PostgreSQL";
    ASSERT_TRUE(vornal::testing::UseFreshDatabase());
    ASSERT_TRUE(FillLboReportsYear());
    // Whatever the filling session still kept goes to the server now.
    ASSERT_TRUE(ExecuteSql("select pg_stat_force_next_flush()"));
    ASSERT_TRUE(ExecuteSql("select 1"));

    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    _RecordsetPtr left = other->Execute("select relname, n_mod_since_analyze, n_ins_since_vacuum from "
                                        "pg_stat_user_tables where n_mod_since_analyze > 0 or n_ins_since_vacuum > 0 "
                                        "order by relname",
                                        nullptr, adCmdText);
    std::string unsettled;
    for (; !left->GetadoEOF(); left->MoveNext())
        unsettled += SafeArayToString(left->GetCollect(0L)).ToStdString() + " ("
                     + SafeArayToString(left->GetCollect(1L)).ToStdString() + " changed, "
                     + SafeArayToString(left->GetCollect(2L)).ToStdString() + " written) ";
    EXPECT_EQ(unsettled, "") << "tables written since their statistics";
}

} // namespace
