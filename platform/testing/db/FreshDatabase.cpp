#include "FreshDatabase.h"

#include "DbReportRecorder.h"
#include "TestSqlCalls.h"
#include "ndbcore.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace vornal::testing {

namespace {

QString Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? QString::fromUtf8(value) : QString();
}

// The template every test database of the run is copied from on PostgreSQL
// (the fixture loads it once; a copy takes a moment where a load takes seconds).
const QString kPostgresTemplate = QStringLiteral("vornal_test_template");

QString DatabaseNameForThisBinary()
{
    QString name = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    name = QFileInfo(name).fileName().toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    return QStringLiteral("t_") + name.left(56);
}

::testing::AssertionResult Create(TestServer& server)
{
    const QString root = Env("VORNAL_ROOT");
    const QString dir = Env("VORNAL_TEST_DB_DIR");
    server.port = Env("VORNAL_TEST_DB_PORT").toInt();
    if (server.port <= 0 && !dir.isEmpty()) {
        // "auto": the server took a free port and wrote it into its folder.
        QFile portFile(dir + QStringLiteral("/port"));
        if (portFile.open(QIODevice::ReadOnly))
            server.port = QString::fromUtf8(portFile.readAll()).trimmed().toInt();
    }
    if (root.isEmpty() || dir.isEmpty() || server.port <= 0)
        return ::testing::AssertionFailure()
               << "VORNAL_ROOT, VORNAL_TEST_DB_DIR and VORNAL_TEST_DB_PORT must be set (run through ctest)";
    server.database = DatabaseNameForThisBinary();
    QStringList arguments{QStringLiteral("newdb"), server.database, QStringLiteral("--dir"), dir};
    if (TestDriverId() == 2)
        arguments << QStringLiteral("--server") << QStringLiteral("postgresql") << QStringLiteral("--from")
                  << kPostgresTemplate;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(root + QStringLiteral("/tools/localdb"), arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return ::testing::AssertionFailure() << "tools/localdb newdb " << server.database.toStdString()
                                             << " failed: " << process.readAll().toStdString();
    return ::testing::AssertionSuccess();
}

// A database report that no recorder takes fails the running test.
class FailOnUnexpectedReports : public ::testing::Environment {
public:
    void SetUp() override { SetDbErrorHook(&FailOnDbReport); }
    void TearDown() override { SetDbErrorHook(nullptr); }
};

[[maybe_unused]] ::testing::Environment* const failOnUnexpectedReports =
    ::testing::AddGlobalTestEnvironment(new FailOnUnexpectedReports);

}  // namespace

long TestDriverId()
{
    return Env("VORNAL_TEST_SERVER") == QLatin1String("postgresql") ? 2 : 1;
}

::testing::AssertionResult CreateFreshDatabase(TestServer* out)
{
    static TestServer server;
    static ::testing::AssertionResult result = Create(server);
    if (out)
        *out = server;
    return result;
}

QString TestConnectionString(const TestServer& server)
{
    const CString address(QStringLiteral("%1:%2").arg(server.host).arg(server.port));
    return BuildConnectionString(TestDriverId(), address, CString(server.database), "root", "").ToQString();
}

::testing::AssertionResult UseFreshDatabase()
{
    TestServer server;
    const ::testing::AssertionResult created = CreateFreshDatabase(&server);
    if (!created)
        return created;
    const _ConnectionPtr current = GetConnection();
    if (current && current->GetState() == adStateOpen && GetDataBaseName() == CString(server.database))
        return ::testing::AssertionSuccess();
    SetDriverId(TestDriverId());
    SetServerName(CString(QStringLiteral("%1:%2").arg(server.host).arg(server.port)));
    SetDataBaseName(CString(server.database));
    SetUserID("root");
    SetUserPassword("");
    if (!InitDll())
        return ::testing::AssertionFailure() << "the database layer could not connect to " << server.database.toStdString();
    return ::testing::AssertionSuccess();
}

_ConnectionPtr OpenRawConnection()
{
    TestServer server;
    const ::testing::AssertionResult created = CreateFreshDatabase(&server);
    if (!created)
        throw _com_error(E_FAIL, QString::fromUtf8(created.message()), QStringLiteral("test database"));
    _ConnectionPtr connection;
    connection.CreateInstance(__uuidof(Connection));
    connection->Open(_bstr_t(TestConnectionString(server)));
    return connection;
}

bool WaitForCount(_ConnectionPtr connection, const QString& count, const std::function<bool(long long)>& holds,
                  int milliseconds)
{
    for (int waited = 0;; waited += 10) {
        _RecordsetPtr rows = connection->Execute(_bstr_t(count), nullptr, adCmdText);
        if (holds(rows && !rows->GetadoEOF() ? rows->GetCollect(0L).toInt64() : 0))
            return true;
        if (waited >= milliseconds)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

QString ForTestServer(const QString& mariaDbSql)
{
    if (TestDriverId() != 2)
        return mariaDbSql;
    QString text = mariaDbSql;
    const auto word = [](const char* pattern) {
        return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption);
    };
    text.replace(word("\\bdatetime\\b"), QStringLiteral("timestamp(0)"));
    text.replace(word("\\bdouble\\b(?!\\s+precision)"), QStringLiteral("double precision"));
    text.replace(word("\\bbit(\\(1\\))?(?=[\\s,)])"), QStringLiteral("boolean"));
    text.replace(word("\\s+from\\s+dual\\b"), QString());
    // MariaDB's sequence tables: the same numbers under the same name.
    text.replace(word("\\bseq_1_to_(\\d+)\\b"), QStringLiteral("generate_series(1, \\1) as seq_1_to_\\1(seq)"));
    // The identity follows keys written explicitly, as the suite's own tables' do.
    const QRegularExpressionMatch counted =
        word("create\\s+table\\s+(?:if\\s+not\\s+exists\\s+)?(\\w+)\\s*\\(\\s*(\\w+)\\s+int\\s+auto_increment").match(text);
    text.replace(word("\\bint\\s+auto_increment\\b"), QStringLiteral("int generated by default as identity"));
    // An index named inside the table's text is one of its own on PostgreSQL.
    const QRegularExpressionMatch created = word("create\\s+table\\s+(?:if\\s+not\\s+exists\\s+)?(\\w+)").match(text);
    const QRegularExpression inlineKey = word(",\\s*key\\s*\\(([^)]*)\\)");
    QStringList indexes;
    for (auto keys = inlineKey.globalMatch(text); created.hasMatch() && keys.hasNext();)
        indexes << QStringLiteral(";\ncreate index if not exists %1_%2 on %1 (%3)")
                       .arg(created.captured(1))
                       .arg(indexes.size() + 1)
                       .arg(keys.next().captured(1));
    if (!indexes.isEmpty())
        text.replace(inlineKey, QString());
    text += indexes.join(QString());
    if (counted.hasMatch())
        text += QStringLiteral(";\ncreate or replace trigger %1_identity_follows after insert on %1 referencing new table "
                               "as inserted for each statement execute function vornal_identity_follows('%2')")
                    .arg(counted.captured(1), counted.captured(2));
    text.replace(word("\\s*\\bengine\\s*=\\s*\\w+"), QString());
    text.replace(word("\\bconnection_id\\(\\)"), QStringLiteral("pg_backend_pid()"));
    // Dates counted from today's year: the day of the year (makedate), the
    // year itself, today, and whole days, months or years added or taken.
    text.replace(word("\\bmakedate\\(\\s*year\\(\\s*curdate\\(\\)\\s*\\)\\s*([-+]\\s*\\d+)?\\s*,\\s*(\\d+)\\s*\\)"),
                 QStringLiteral("(make_date(extract(year from current_date)::int \\1, 1, 1) + (\\2 - 1))"));
    text.replace(word("\\byear\\(\\s*curdate\\(\\)\\s*\\)"), QStringLiteral("extract(year from current_date)::int"));
    text.replace(word("\\bcurdate\\(\\)"), QStringLiteral("current_date"));
    text.replace(word("\\binterval\\s+(\\d+)\\s+(day|month|year)\\b"), QStringLiteral("interval '\\1 \\2'"));
    return TestCallsForPostgres(text);
}

QString EndSessionSql(long id)
{
    return (TestDriverId() == 2 ? QStringLiteral("select pg_terminate_backend(%1)") : QStringLiteral("kill %1")).arg(id);
}

QString SessionCountSql(long id)
{
    return (TestDriverId() == 2 ? QStringLiteral("select count(*) from pg_stat_activity where pid=%1")
                                : QStringLiteral("select count(*) from information_schema.processlist where id=%1"))
        .arg(id);
}

QString SleepSql(double seconds)
{
    return (TestDriverId() == 2 ? QStringLiteral("select pg_sleep(%1)") : QStringLiteral("do sleep(%1)")).arg(seconds);
}

QString SleepingCountSql(long id)
{
    return (TestDriverId() == 2
                ? QStringLiteral("select count(*) from pg_stat_activity where pid=%1 and wait_event='PgSleep'")
                : QStringLiteral("select count(*) from information_schema.processlist where id=%1 and state='User sleep'"))
        .arg(id);
}

QString LockWaitingCountSql(long id)
{
    return (TestDriverId() == 2 ? QStringLiteral("select count(*) from pg_stat_activity where pid=%1 and wait_event_type='Lock'")
                                : QStringLiteral("select count(*) from information_schema.innodb_trx "
                                                 "where trx_state='LOCK WAIT' and trx_mysql_thread_id=%1"))
        .arg(id);
}

bool DropTheLayersConnection()
{
    const long id = GetServerId();
    if (id <= 0)
        return false;
    _ConnectionPtr administrator = OpenRawConnection();
    administrator->Execute(_bstr_t(EndSessionSql(id)), nullptr, adExecuteNoRecords);
    // The server answers before the connection is gone.
    return WaitForCount(administrator, SessionCountSql(id), [](long long alive) { return alive == 0; }, 2000);
}

}  // namespace vornal::testing
