#include "SaveAfterBreak.h"

#include "ndbcore.h"
#include "DbLossWatch.h"

#include <QStringList>
#include <QThread>

namespace {

// How long a save whose connection broke waits for the server to come back
// before it says that it cannot tell whether the document was written.
constexpr int kSecondsToReconnect = 5;

// The server may still be running the broken call on the old connection:
// its session is ended (a transaction it has not committed is rolled back)
// and the save waits until it is gone, so what is read next is the outcome.
// False when it did not go.
bool EndOldSession(long server)
{
    if (server <= 0)
        return true;
    const CString alive = SqlSessionAliveCount(server);
    if (ExecuteCount(alive) > 0)
        ExecuteSqlUnlessRefused(SqlEndSession(server));
    for (int wait = 0; wait < kSecondsToReconnect * 10; ++wait) {
        if (ExecuteCount(alive) == 0)
            return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace

long SavingSessionId()
{
    // MariaDB's connection id or PostgreSQL's backend pid; on SQL Server the
    // old session is not ended after a break, as before.
    return CurrentDialect() == SqlDialect::SqlServer ? 0 : (long)ExecuteCount(SqlSessionId());
}

SavingSession ReadSavingSession()
{
    SavingSession session;
    // Elsewhere the session is known by the dialect's own id (PostgreSQL's
    // backend pid): a save that breaks at its commit must end that session
    // before it looks, or it may find nothing while the commit still runs.
    if (CurrentDialect() != SqlDialect::MySql) {
        session.server = SavingSessionId();
        return session;
    }
    const QStringList facts =
        ExecuteString("select concat(connection_id(),'|',(@@log_bin=1 and @@binlog_format='STATEMENT')) as str")
            .ToQString()
            .split(QLatin1Char('|'));
    session.server = facts.value(0).toLong();
    session.readsCommitted = facts.value(1) != QLatin1String("1");
    return session;
}

bool FindOutWhatWasSaved(long server, const std::function<int()>& look)
{
    const char* const broke = "Связь с сервером базы данных прервалась во время записи. ";
    if (!ConnectAgain(kSecondsToReconnect) || !EndOldSession(server)) {
        AfxMessageBox(CString(broke)
                          + "Подключиться к серверу заново не удалось: неизвестно, записан ли документ. "
                            "Прежде чем записывать его снова, найдите его в журнале.",
                      MB_OK | MB_ICONWARNING);
        return false;
    }
    const int found = look();
    if (found < 0) {
        AfxMessageBox(CString(broke) + "Неизвестно, записан ли документ: прежде чем записывать его снова, найдите "
                                       "его в журнале.",
                      MB_OK | MB_ICONWARNING);
        return false;
    }
    if (found == 0) {
        AfxMessageBox(CString(broke) + "Документ не записан. Повторите запись.", MB_OK | MB_ICONWARNING);
        return false;
    }
    AfxMessageBox(CString(broke) + "Документ записан.", MB_OK | MB_ICONINFORMATION);
    return true;
}
