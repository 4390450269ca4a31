// The side-by-side yardstick on the real server: while the form's work runs,
// the yardstick's own connection is already open and idle, its reads of the
// work's statements sent before the work (on PostgreSQL its last statement
// is seen from the work's connection), and its timed reads follow the work.
#include "BenchSupport.h"
#include "FreshDatabase.h"
#include "SideBySide.h"

#include <ndbcore.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// The statement the work reads, and what the work sees of the other
// connections to its database while it runs, which is its second statement:
// on PostgreSQL those idle whose last statement was this one (the yardstick
// sent the work's statements to their last before the work), on MariaDB
// those open (the server shows no last statement of an idle connection).
const char* const kRead = "select id, s from side_rows order by id";

const char* OthersSql()
{
    return vornal::testing::TestDriverId() == 2
               ? "select count(*) from pg_stat_activity where pid <> pg_backend_pid() "
                 "and datname = current_database() and state = 'idle' "
                 "and query like 'select count(*) from pg_stat_activity%'"
               : "select count(*) from information_schema.processlist where id <> connection_id() "
                 "and db = database()";
}

class SideBySideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vornal::testing::UseFreshDatabase());
        ASSERT_TRUE(ExecuteSql("create table if not exists side_rows (id int primary key, s int)"));
        ASSERT_TRUE(ExecuteSql("delete from side_rows"));
        ASSERT_TRUE(ExecuteSql("insert into side_rows (id, s) values (1, 10), (2, 20), (3, 30)"));
    }
};

TEST_F(SideBySideTest, TheYardsticksReadsComeBeforeAndAfterTheWorkOnAConnectionOpenMeanwhile)
{
    constexpr int kRounds = 3;
    std::vector<long long> others; // seen by each run of the work
    const auto work = [&] {
        if (ForEachRow(kRead, [](_RecordsetPtr&) {}) < 0)
            return false;
        // A connection closed before the work has left the server by now;
        // one open and idle is still there.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        others.push_back(ExecuteCount(OthersSql()));
        return true;
    };
    SideBySideFigure figure;
    std::string error;
    ASSERT_TRUE(MeasureSideBySide(kRounds, work, figure, error)) << error;

    // One run more than the rounds: the last round's yardstick reads after it.
    ASSERT_EQ(others.size(), size_t(kRounds + 1));
    EXPECT_EQ(others[0], 0) << "no yardstick before the statements are known";
    for (size_t run = 1; run < others.size(); ++run)
        EXPECT_EQ(others[run], 1) << "run " << run + 1 << ": the round's yardstick, open and read, idle during the work";
    ASSERT_EQ(figure.rounds.size(), size_t(kRounds));
    for (const SideBySideRound& round : figure.rounds) {
        EXPECT_GT(round.seconds, 0.3);
        EXPECT_GT(round.raw, 0);
        // The timed reads are the work's statements alone, not its wait.
        EXPECT_LT(round.raw, round.seconds);
    }
    EXPECT_EQ(figure.statements, size_t(2));
}

// The raw readers ask for texts as the program's layer does, in UTF-8: asked
// for as UTF-16, every cell cost the driver a conversion no form pays, and
// the yardsticks read slower than the statements do.
TEST_F(SideBySideTest, TheRawReadersTakeTextsInTheLayersUtf8)
{
    ASSERT_TRUE(ExecuteSql("update side_rows set s = 7 where id = 1"));
    const std::string sql = "select 'Ёлка «ель»' as t, s from side_rows where id = 1";
    const std::string expected = "Ёлка «ель»@7";
    const std::string connection = BenchConnectionString();
    const RawReadResult alone = RunRawOdbcRead(connection, sql);
    ASSERT_TRUE(alone.error.empty()) << alone.error;
    EXPECT_EQ(alone.firstRow, expected);
    RawOdbcReader reader(connection);
    ASSERT_TRUE(reader.connected()) << reader.error();
    const RawReadResult kept = reader.read(sql);
    EXPECT_EQ(kept.firstRow, expected);
    EXPECT_EQ(kept.rows, 1);
}

} // namespace
