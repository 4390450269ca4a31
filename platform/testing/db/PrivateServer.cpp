/*
 * Runs a database server for one test through the tools/localdb script, with the object's
 * temporary folder as its data folder, and points the database layer at it. Start asks the script
 * for a free port the first time and reads the chosen port back from a file the script writes;
 * later starts reuse that port. Use connects as root to the admin database, creates the wanted
 * database when absent, then sets the database layer's process-wide connection settings and calls
 * InitDll. The destructor stops the server and, on PostgreSQL, also has the script remove it.
 */
#include "PrivateServer.h"

#include "FreshDatabase.h"
#include "ndbcore.h"

#include <QFile>
#include <QProcess>
#include <cstdlib>

namespace vornal::testing {

PrivateServer::PrivateServer() = default;

namespace {

bool OnPostgres()
{
    return TestDriverId() == 2;
}

}  // namespace

// The remove step runs only once a start has read a port, so an object that was never started
// leaves the script alone.
PrivateServer::~PrivateServer()
{
    Stop();
    // A PostgreSQL cluster started by root lies outside the temporary folder.
    if (OnPostgres() && port_ > 0)
        Tool({QStringLiteral("remove")});
}

QString PrivateServer::AdminDatabase()
{
    return OnPostgres() ? QStringLiteral("postgres") : QStringLiteral("mysql");
}

::testing::AssertionResult PrivateServer::Tool(const QStringList& arguments)
{
    // Every script call needs the repository root from the environment; without it nothing is
    // started.
    const char* root = std::getenv("VORNAL_ROOT");
    if (!root)
        return ::testing::AssertionFailure() << "VORNAL_ROOT must be set (run through ctest)";
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // --dir always comes after the caller's own arguments, so each call acts on this object's
    // folder.
    QStringList all = arguments + QStringList{QStringLiteral("--dir"), dir_.path()};
    if (OnPostgres())
        all << QStringLiteral("--server") << QStringLiteral("postgresql");
    process.start(QString::fromUtf8(root) + QStringLiteral("/tools/localdb"), all);
    // Waits at most 120000 ms, two minutes; a timeout, a crash or a nonzero exit code each fail,
    // with the merged output of the script in the message.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return ::testing::AssertionFailure() << "tools/localdb " << arguments.join(QLatin1Char(' ')).toStdString()
                                             << " failed: " << process.readAll().toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PrivateServer::Start()
{
    // The first start takes a free port; later ones take the same, as a restarted server does.
    const QString port = port_ > 0 ? QString::number(port_) : QStringLiteral("auto");
    ::testing::AssertionResult started =
        Tool({QStringLiteral("start"), QStringLiteral("--port"), port, QStringLiteral("--db"), AdminDatabase()});
    if (!started)
        return started;
    // The script writes the port into a file named port in the data folder, whether it was given
    // "auto" or a number.
    QFile portFile(dir_.path() + QStringLiteral("/port"));
    if (!portFile.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "the private server wrote no port";
    // Text that is not a number yields 0, which leaves the object as if never started: Stop does
    // nothing and the next Start asks for "auto" again.
    port_ = QString::fromUtf8(portFile.readAll()).trimmed().toInt();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PrivateServer::Stop()
{
    // Before any successful start there is no server to stop, so this succeeds without running the
    // script.
    if (port_ == 0)
        return ::testing::AssertionSuccess();
    return Tool({QStringLiteral("stop")});
}

QString PrivateServer::ConnectionString(const QString& database) const
{
    return BuildConnectionString(TestDriverId(), CString(QStringLiteral("127.0.0.1:%1").arg(port_)), CString(database),
                                 "root", "")
        .ToQString();
}

::testing::AssertionResult PrivateServer::Use(const QString& database)
{
    // Any COM error from opening or executing is turned into a test failure carrying its
    // description.
    try {
        _ConnectionPtr admin;
        admin.CreateInstance(__uuidof(Connection));
        admin->Open(_bstr_t(ConnectionString(AdminDatabase())));
        if (!OnPostgres()) {
            admin->Execute(_bstr_t(QStringLiteral("create database if not exists `%1`").arg(database)), nullptr,
                           adExecuteNoRecords);
        } else {
            // PostgreSQL creates no database "if not exists".
            _RecordsetPtr rows = admin->Execute(
                _bstr_t(QStringLiteral("select count(*) from pg_database where datname='%1'").arg(database)), nullptr,
                adCmdText);
            // A count of 0 means the database is new. The double quotes keep the name exactly as
            // given, since PostgreSQL folds unquoted names to lower case.
            if (rows->GetCollect(0L).toInt64() == 0)
                admin->Execute(_bstr_t(QStringLiteral("create database \"%1\"").arg(database)), nullptr,
                               adExecuteNoRecords);
        }
    } catch (const _com_error& e) {
        return ::testing::AssertionFailure() << e.Description().qstring().toStdString();
    }
    // These settings are global to the database layer and are only changed after the database is
    // known to exist; InitDll then makes the connection.
    SetDriverId(TestDriverId());
    SetServerName(CString(QStringLiteral("127.0.0.1:%1").arg(port_)));
    SetDataBaseName(CString(database));
    SetUserID("root");
    SetUserPassword("");
    if (!InitDll())
        return ::testing::AssertionFailure() << "the database layer could not connect to the private server";
    return ::testing::AssertionSuccess();
}

}  // namespace vornal::testing
