#include "DbSideRead.h"

#include "DbDialect.h"
#include "DbSession.h"

#include <cctype>
#include <string>
#include <thread>

namespace {

// Repeatable read asked for, whatever the server's default: the transaction's
// reads then share the snapshot of its first one.
QString StartText()
{
    if (CurrentDialect() == SqlDialect::PostgreSql)
        return QStringLiteral("start transaction isolation level repeatable read, read only");
    return QStringLiteral("set transaction isolation level repeatable read;start transaction read only");
}

// The snapshot and the reads beside are MariaDB's and PostgreSQL's.
bool Supported()
{
    return CurrentDialect() == SqlDialect::MySql || CurrentDialect() == SqlDialect::PostgreSql;
}
const QString kEnd = QStringLiteral("commit");

void Run(_Connection& connection, const QString& sql)
{
    connection.Execute(_bstr_t(sql), nullptr, adCmdText | adExecuteNoRecords);
}

// A snapshot's name as the server gave it; empty for anything but letters,
// digits and dashes, since a read beside puts it into a statement.
CString SnapshotName(const _variant_t& value)
{
    std::string name;
    value.AppendUtf8(name);
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            return CString();
    return CString(QString::fromStdString(name));
}

void Drop(_ConnectionPtr& connection)
{
    try {
        if (connection && connection->GetState() == adStateOpen)
            connection->Close();
    } catch (const _com_error&) {
        // A broken connection needs no closing.
    }
    connection = nullptr;
}

} // namespace

CDbReadSnapshot::CDbReadSnapshot(bool shareable)
{
    if (!Supported())
        return;
    DbSession* session = SessionOfThisThread();
    if (!session)
        return;
    std::lock_guard lock(session->mutex);
    if (dbsession::HasOpenTransaction(*session))
        return;
    try {
        _Connection& connection = OpenConnectionOf(*session);
        if (shareable && CanShare()) {
            // Named in the statement that starts the transaction: psqlODBC sends a
            // statement of its own inside one behind a savepoint, and a snapshot
            // is not named inside a savepoint's subtransaction.
            try {
                _RecordsetPtr rows = connection.Execute(
                    _bstr_t(StartText() + QStringLiteral(";select pg_export_snapshot()")), nullptr, adCmdText);
                m_open = true;
                if (rows && rows->GetState() == adStateOpen && !rows->GetadoEOF())
                    m_shared = SnapshotName(rows->GetCollect(0l));
                return;
            } catch (const _com_error&) {
                // Whatever began is ended; the snapshot opens unnamed below.
                m_open = false;
                m_shared.Empty();
                Run(connection, kEnd);
            }
        }
        Run(connection, StartText());
        m_open = true;
    } catch (const _com_error&) {
        // The reads run as they did without it, each on its own; the first of
        // them reports a connection that is down.
    }
}

BOOL CDbReadSnapshot::CanShare()
{
    return CurrentDialect() == SqlDialect::PostgreSql;
}

CDbReadSnapshot::~CDbReadSnapshot()
{
    if (!m_open)
        return;
    DbSession* session = SessionOfThisThread();
    std::lock_guard lock(session->mutex);
    try {
        Run(OpenConnectionOf(*session), kEnd);
    } catch (const _com_error&) {
        // Nothing was written; a connection that broke ended the transaction.
    }
}

struct CDbSideRead::Job {
    std::thread thread;
    DbSession* session = nullptr;
    _ConnectionPtr connection;  // the session's kept one, or one opened by the thread
    bool done = false;
};

CDbSideRead::CDbSideRead(std::function<void(const Read&)> work, const CString& snapshot)
{
    if (!Supported())
        return;
    DbSession* session = SessionOfThisThread();
    if (!session)
        return;
    auto job = std::make_shared<Job>();
    job->session = session;
    _bstr_t text;
    {
        std::lock_guard lock(session->mutex);
        if (!session->connection || session->connection->GetState() != adStateOpen)
            return;
        text = session->connection->GetConnectionString();
        // The kept connection serves while the session's settings are those it was opened with.
        if (session->beside && session->beside->GetConnectionString() == text)
            job->connection = std::move(session->beside);
        Drop(session->beside);
    }
    m_job = job;
    // The snapshot is taken in the statement that starts the transaction, as
    // it is named (psqlODBC's savepoint before a statement of its own would
    // come first, and a snapshot is taken before anything else).
    const QString start = snapshot.IsEmpty()
                              ? StartText()
                              : StartText() + QStringLiteral(";set transaction snapshot '%1'").arg(snapshot.ToQString());
    job->thread = std::thread([job = job.get(), text, start, work = std::move(work)] {
        try {
            if (!job->connection) {
                job->connection.CreateInstance(__uuidof(Connection));
                job->connection->Open(text);
            }
            _Connection& connection = *job->connection;
            Run(connection, start);
            work([&connection](const CString& sql, const std::function<void(const Row&)>& each) {
                _RecordsetPtr rows = connection.Execute(_bstr_t(sql.ToQString()), nullptr, adCmdText);
                for (; rows && rows->GetState() == adStateOpen && !rows->GetadoEOF(); rows->MoveNext())
                    each(rows->GetCurrentValues());
            });
            Run(connection, kEnd);
            job->done = true;
        } catch (...) {
            // Not reported: the caller reads on its own connection instead. A
            // connection that failed is not kept (it may be broken or still
            // inside its transaction).
            Drop(job->connection);
        }
    });
}

CDbSideRead::~CDbSideRead()
{
    Wait();
}

BOOL CDbSideRead::Wait()
{
    if (!m_job)
        return FALSE;
    if (m_job->thread.joinable()) {
        m_job->thread.join();
        std::lock_guard lock(m_job->session->mutex);
        if (m_job->done && !m_job->session->beside)
            m_job->session->beside = std::move(m_job->connection);
        Drop(m_job->connection);
    }
    return m_job->done;
}
