#include "OvertakenSave.h"

#include "FreshDatabase.h"
#include "InteractionScript.h"
#include "SaveAfterBreak.h"
#include "ndbcore.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vornal::testing {

namespace {

// One step of the two threads, told from one to the other.
class Step {
public:
    void Done()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
    }
    void Wait()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return done_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
};

// The program's statements on the document's version sleep two seconds in
// the server (any other session's do not).
void MakeVersionsSleep(_ConnectionPtr raw, long session)
{
    for (const char* when : {"insert", "update"}) {
        const QString name = QStringLiteral("x_overtaken_%1").arg(QLatin1String(when));
        raw->Execute(_bstr_t(ForTestServer(QStringLiteral("drop trigger if exists %1").arg(name))), nullptr,
                     adExecuteNoRecords);
        if (session > 0)
            raw->Execute(_bstr_t(ForTestServer(QStringLiteral("create trigger %1 before %2 on system_doc_version for "
                                                              "each row set @x_slept=sleep(if(connection_id()=%3,2,0))")
                                                   .arg(name, QLatin1String(when))
                                                   .arg(session))),
                         nullptr, adExecuteNoRecords);
    }
}

}  // namespace

bool SaveOvertakenByAnother(CuttingProxy& relay, const std::function<bool()>& otherOpens,
                            const std::function<void()>& save, const std::function<bool()>& otherSaves)
{
    Step opened, asleep;
    bool open = false, saved = false, slept = false;
    std::thread other([&] {
        {
            // Made before the layer goes through the relay: the other
            // clerk's connection is not the one cut.
            CDbThreadSession session;
            open = session.IsOpen() && otherOpens();
            opened.Done();
            asleep.Wait();
            if (open && slept)
                saved = otherSaves();
        }
        // The program may connect again now.
        relay.Admit();
    });
    opened.Wait();
    const long program = relay.Use() ? SavingSessionId() : 0;
    _ConnectionPtr raw = OpenRawConnection();
    MakeVersionsSleep(raw, program);
    // The look-out: once the program's save sleeps with the row held, its
    // commit (the first it sends from then on) is to be cut, the program
    // kept from the server, and the other clerk saves.
    std::thread lookout([&] {
        slept = program > 0 && WaitForCount(OpenRawConnection(), SleepingCountSql(program),
                                            [](long long n) { return n > 0; }, 20000);
        if (slept) {
            relay.CutAt(QByteArray("COMMIT"), CuttingProxy::Cut::Before);
            relay.Refuse();
        }
        asleep.Done();
    });
    save();
    lookout.join();
    other.join();
    MakeVersionsSleep(raw, 0);
    return open && saved && slept && relay.HasCut();
}

namespace {

const QString kBroke = QStringLiteral("Связь с сервером базы данных прервалась во время записи. ");
const QString kChanged = QStringLiteral("Документ изменен другим пользователем. Откройте его заново.");

// The document saved once and opened by the program's clerk with "Мое": her
// open document and the version it was loaded at; null when either failed.
std::shared_ptr<OpenPaper> SavedOnceAndOpened(const PaperKind& kind, long& loaded)
{
    const auto first = kind.open("Сохранено");
    if (!first || !first->save()) {
        ADD_FAILURE() << "the document was not opened and saved once";
        return nullptr;
    }
    loaded = first->version();
    auto mine = kind.open("Мое");
    if (!mine || loaded <= 0 || mine->version() != loaded) {
        ADD_FAILURE() << "the document saved at version " << loaded << " was not opened at it";
        return nullptr;
    }
    return mine;
}

}  // namespace

void CheckSaveOvertakenAtItsCommit(const PaperKind& kind)
{
    long loaded = 0;
    const auto mine = SavedOnceAndOpened(kind, loaded);
    if (!mine)
        return;
    const CString theirsSeen = FormatText("Чужое|%ld", loaded + 1);
    std::shared_ptr<OpenPaper> theirs;
    bool saved = true;
    {
        CuttingProxy relay;
        afxtest::InteractionScript script;
        script.messageContaining(kBroke + QStringLiteral("Документ не записан. Повторите запись."), IDOK);
        EXPECT_TRUE(SaveOvertakenByAnother(
            relay,
            [&] {
                theirs = kind.open("Чужое");
                return theirs && theirs->version() == loaded;
            },
            [&] { saved = mine->save(); },
            [&] { return kind.saveElsewhere ? kind.saveElsewhere(*theirs) : theirs->save(); }));
        script.verify();
        EXPECT_FALSE(saved);
        EXPECT_EQ(mine->version(), loaded) << "the form keeps the version it loaded";
        EXPECT_EQ(kind.seen(), theirsSeen);

        afxtest::InteractionScript again;
        again.message(kChanged, IDOK);
        EXPECT_FALSE(mine->save());
        again.verify();
    }
    EXPECT_EQ(kind.seen(), theirsSeen) << "the other's change stays";
}

void CheckSaveCutAfterItsCommit(const PaperKind& kind)
{
    long loaded = 0;
    const auto mine = SavedOnceAndOpened(kind, loaded);
    if (!mine)
        return;
    {
        CuttingProxy relay;
        ASSERT_TRUE(relay.Use());
        relay.CutAt(QByteArray("COMMIT"), CuttingProxy::Cut::After, QByteArray("system_doc_version"));
        afxtest::InteractionScript script;
        script.messageContaining(kBroke + QStringLiteral("Документ записан."), IDOK);
        EXPECT_TRUE(mine->save());
        script.verify();
        EXPECT_TRUE(relay.HasCut());
    }
    EXPECT_EQ(mine->version(), loaded + 1);
    EXPECT_EQ(kind.seen(), FormatText("Мое|%ld", loaded + 1));
    mine->retype("Мое снова");
    EXPECT_TRUE(mine->save());
    EXPECT_EQ(kind.seen(), FormatText("Мое снова|%ld", loaded + 2));
}

}  // namespace vornal::testing
