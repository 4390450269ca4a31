// Reads beside the layer's connection against the real server: inside a read
// snapshot the layer's reads keep the state of their first one while another
// user commits, and a read beside sees what was committed before it began; the
// connection beside is the layer's second one, kept for the next read beside,
// and one whose read failed answers FALSE, reports nothing and is not kept.
#include "DbSideRead.h"
#include "FreshDatabase.h"
#include "ndbcore.h"

#include <gtest/gtest.h>

namespace {

class SideRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vornal::testing::UseFreshDatabase());
        ASSERT_TRUE(ExecuteSql("create table if not exists side_rows (n int)"));
        ASSERT_TRUE(ExecuteSql("delete from side_rows"));
        ASSERT_TRUE(ExecuteSql("insert into side_rows (n) values (1)"));
    }

    // The first value of the first row of `sql`, read beside (in `snapshot`'s
    // state when given); -1 when the read failed.
    static long long Beside(const char* sql, const CString& snapshot = CString())
    {
        long long value = -1;
        CDbSideRead side(
            [&](const CDbSideRead::Read& read) {
                read(sql, [&](const CDbSideRead::Row& row) { value = row.at(0).toInt64(); });
            },
            snapshot);
        return side.Wait() ? value : -1;
    }
};

TEST_F(SideRead, TheSnapshotKeepsItsStateAndAReadBesideSeesWhatWasCommittedBefore)
{
    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    {
        CDbReadSnapshot snapshot;
        ASSERT_TRUE(snapshot.IsOpen());
        EXPECT_EQ(ExecuteCount("select count(*) from side_rows"), 1);
        other->Execute("insert into side_rows (n) values (2)", nullptr, adCmdText | adExecuteNoRecords);
        EXPECT_EQ(ExecuteCount("select count(*) from side_rows"), 1) << "the snapshot's first state";
        EXPECT_EQ(Beside("select count(*) from side_rows"), 2);
    }
    EXPECT_EQ(ExecuteCount("select count(*) from side_rows"), 2) << "the snapshot ended";

    // Inside a transaction of the layer's own no snapshot opens: its reads already share one.
    CDbTransaction save;
    CDbReadSnapshot inside;
    EXPECT_FALSE(inside.IsOpen());
}

// Where the server hands a snapshot to another session (PostgreSQL), a read
// beside given its name sees the snapshot's state, not what another user
// committed after it began; a name the server does not know fails the read
// beside, which then answers FALSE. Elsewhere a snapshot has no name.
TEST_F(SideRead, AReadBesideTakesTheSharedSnapshotsState)
{
    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    CDbReadSnapshot snapshot(true);
    ASSERT_TRUE(snapshot.IsOpen());
    if (!CDbReadSnapshot::CanShare()) {
        EXPECT_TRUE(snapshot.Shared().IsEmpty());
        return;
    }
    ASSERT_FALSE(snapshot.Shared().IsEmpty());
    other->Execute("insert into side_rows (n) values (2)", nullptr, adCmdText | adExecuteNoRecords);
    EXPECT_EQ(Beside("select count(*) from side_rows", snapshot.Shared()), 1) << "the shared state";
    EXPECT_EQ(ExecuteCount("select count(*) from side_rows"), 1);
    EXPECT_EQ(Beside("select count(*) from side_rows"), 2) << "a read beside of its own";
    EXPECT_EQ(Beside("select count(*) from side_rows", "00000000-00000000-1"), -1);
}

TEST_F(SideRead, TheConnectionBesideIsKeptUntilAReadOnItFails)
{
    const long long layers = ExecuteCount(SqlSessionId());
    const long long first = Beside(SqlSessionId());
    ASSERT_GT(first, 0);
    EXPECT_NE(first, layers);
    EXPECT_EQ(Beside(SqlSessionId()), first);

    EXPECT_EQ(Beside("select n from no_such_table"), -1) << "a failure answers FALSE and is not reported";
    const long long after = Beside(SqlSessionId());
    ASSERT_GT(after, 0);
    EXPECT_NE(after, first);
    EXPECT_EQ(Beside(SqlSessionId()), after);
}

}  // namespace
