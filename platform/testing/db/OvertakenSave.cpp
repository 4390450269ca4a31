#include "OvertakenSave.h"

#include "FreshDatabase.h"
#include "SaveAfterBreak.h"
#include "ndbcore.h"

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

}  // namespace vornal::testing
