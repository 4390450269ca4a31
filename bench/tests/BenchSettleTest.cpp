// The settling that ends every bench fill, on the real server: once settled,
// the server counts nothing written to a filled table since its statistics
// were taken, even after the filling session has handed over all it kept, so
// its autovacuum finds nothing to do there in the middle of the rounds.
#include "BenchSupport.h"
#include "FreshDatabase.h"

#include <ndbcore.h>

#include <gtest/gtest.h>

namespace {

struct Fill {
    const char* name;
    const char* sql; // run as it is after the table is made empty
    long long live;  // the rows left
};

// A fill that only writes rows, and one that deletes rows it wrote and
// writes them again, as the contributions' fill does.
const Fill kFills[] = {
    {"rows written", "insert into settle_rows (id, s) select seq, seq % 7 from seq_1_to_3000", 3000},
    {"rows deleted and written again",
     "insert into settle_rows (id, s) select seq, seq % 7 from seq_1_to_3000\n"
     "delete from settle_rows where id > 1000\n"
     "insert into settle_rows (id, s) select seq, 1 from seq_1_to_3000 where seq > 1000",
     3000},
};

class BenchSettleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vornal::testing::UseFreshDatabase());
        ASSERT_TRUE(ExecuteSql("create table if not exists settle_rows (id int primary key, s int)"));
    }
};

TEST_F(BenchSettleTest, NothingCountedSinceTheStatisticsOnceTheFillerHasHandedItsCountsOver)
{
    if (vornal::testing::TestDriverId() != 2)
        GTEST_SKIP() << "a session that keeps its counts of written rows to itself is PostgreSQL's";
    for (const Fill& fill : kFills) {
        SCOPED_TRACE(fill.name);
        ASSERT_TRUE(ExecuteSql("drop table settle_rows"));
        ASSERT_TRUE(ExecuteSql("create table settle_rows (id int primary key, s int)"));
        // The session hands its counts over now, so that those of the fill,
        // a moment later, wait in it as a quick fill's do.
        ASSERT_TRUE(ExecuteSql("select pg_stat_force_next_flush()"));
        ASSERT_TRUE(ExecuteSql(CString(vornal::testing::ForTestServer(fill.sql))));
        ASSERT_TRUE(BenchSettle("settle_rows"));
        // Whatever the session still kept goes to the server now.
        ASSERT_TRUE(ExecuteSql("select pg_stat_force_next_flush()"));
        ASSERT_TRUE(ExecuteSql("select 1"));

        _ConnectionPtr other = vornal::testing::OpenRawConnection();
        _RecordsetPtr counts = other->Execute(
            "select n_mod_since_analyze, n_ins_since_vacuum, n_dead_tup, n_live_tup, "
            "case when last_analyze is not null and last_vacuum is not null then 1 else 0 end from pg_stat_user_tables "
            "where relname = 'settle_rows'",
            nullptr, adCmdText);
        ASSERT_FALSE(counts->GetadoEOF());
        EXPECT_EQ(counts->GetCollect(0L).toInt64(), 0) << "rows changed since the statistics";
        EXPECT_EQ(counts->GetCollect(1L).toInt64(), 0) << "rows written since the vacuum";
        EXPECT_EQ(counts->GetCollect(2L).toInt64(), 0) << "dead rows";
        EXPECT_EQ(counts->GetCollect(3L).toInt64(), fill.live) << "live rows";
        EXPECT_EQ(counts->GetCollect(4L).toInt64(), 1) << "analyzed and vacuumed";
    }
}

} // namespace
