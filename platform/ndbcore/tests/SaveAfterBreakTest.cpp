// What a save does after its connection broke: the session it saved on is
// known by the server's own id, and that session is ended, what it had not
// committed rolled back, before the save looks for what it wrote. Seen from
// other connections, on either server.
#include "FreshDatabase.h"
#include "InteractionScript.h"
#include "SaveAfterBreak.h"
#include "ndbcore.h"

#include <gtest/gtest.h>

namespace {

long long Scalar(_ConnectionPtr connection, const QString& sql)
{
    _RecordsetPtr rows = connection->Execute(_bstr_t(sql), nullptr, adCmdText);
    return rows->GetCollect(0L).toInt64();
}

TEST(SaveAfterBreak, TheSavingSessionIsTheServersAndAnOldOneEndsBeforeTheLook)
{
    ASSERT_TRUE(vornal::testing::UseFreshDatabase());
    ASSERT_TRUE(ExecuteSql("drop table if exists x_saved\ncreate table x_saved (id int primary key)"));
    _ConnectionPtr watcher = vornal::testing::OpenRawConnection();

    const long saving = SavingSessionId();
    ASSERT_GT(saving, 0) << "the session a save runs on is known";
    EXPECT_EQ(Scalar(watcher, vornal::testing::SessionCountSql(saving)), 1) << "a session the server has";
    EXPECT_EQ(saving, GetServerId());
    EXPECT_EQ(ReadSavingSession().server, saving) << "a save that reads its session with its isolation knows it too";

    // The old session: the document written and not yet committed when the
    // connection broke.
    _ConnectionPtr old = vornal::testing::OpenRawConnection();
    const long oldSession = long(Scalar(old, SqlSessionId().ToQString()));
    old->BeginTrans();
    old->Execute("insert into x_saved values (1)", nullptr, adExecuteNoRecords);

    afxtest::InteractionScript script;
    script.messageContaining(QStringLiteral("Связь с сервером базы данных прервалась во время записи. "
                                            "Документ не записан. Повторите запись."),
                             IDOK);
    EXPECT_FALSE(FindOutWhatWasSaved(oldSession, [] {
        return ExecuteCount("select count(*) as cnt from x_saved") > 0 ? 1 : 0;
    }));
    script.verify();
    EXPECT_EQ(Scalar(watcher, vornal::testing::SessionCountSql(oldSession)), 0) << "the old session is gone";
    EXPECT_THROW(old->CommitTrans(), _com_error) << "nothing of it can be committed after the user was told";
    EXPECT_EQ(Scalar(vornal::testing::OpenRawConnection(), QStringLiteral("select count(*) from x_saved")), 0);
}

} // namespace
