#include "FreshDatabase.h"

#include "DbReportRecorder.h"
#include "TestSqlCalls.h"
#include "ndbcore.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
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
    if (IsConnected() && GetDataBaseName() == CString(server.database))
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

bool WaitFor(const std::function<long long()>& count, const std::function<bool(long long)>& holds, int milliseconds)
{
    // The clock, not the sleeps: on a loaded machine each question takes its
    // own time too.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (holds(count()))
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool WaitForCount(_ConnectionPtr connection, const QString& count, const std::function<bool(long long)>& holds,
                  int milliseconds)
{
    return WaitFor(
        [&]() -> long long {
            _RecordsetPtr rows = connection->Execute(_bstr_t(count), nullptr, adCmdText);
            return rows && !rows->GetadoEOF() ? rows->GetCollect(0L).toInt64() : 0;
        },
        holds, milliseconds);
}

namespace {

// A test's one-line MariaDB trigger that refuses a row (signal; a column set
// to NULL or to a subquery of two rows when a condition holds), sleeps
// (sleep(if(condition, seconds, 0))) or updates another table's rows (an
// update statement), as a PL/pgSQL function of the trigger's
// name and the trigger: the body quoted as a text, so the statement splitter
// keeps it whole. "drop trigger N" drops the function and with it the trigger.
QString TriggersForPostgres(QString text)
{
    const auto pattern = [](const char* p) {
        return QRegularExpression(QString::fromLatin1(p), QRegularExpression::CaseInsensitiveOption);
    };
    static const QRegularExpression create =
        pattern("create\\s+trigger\\s+(\\w+)\\s+(before|after)\\s+(insert|update|delete)\\s+on\\s+(\\w+)\\s+for\\s+each\\s+row\\s+([^\\n]*)");
    static const QRegularExpression signal = pattern("^signal\\s+sqlstate\\s+'(\\w+)'\\s+set\\s+message_text\\s*=\\s*'([^']*)'$");
    static const QRegularExpression refuse =
        pattern("^set\\s+new\\.\\w+\\s*=\\s*if\\((.*?),\\s*(?:null|\\(select 1 union select 2\\))\\s*,\\s*new\\.\\w+\\)$");
    static const QRegularExpression sleep =
        pattern("^set\\s+@\\w+\\s*=\\s*sleep\\((?:if\\((.*?),\\s*([\\d.]+)\\s*,\\s*0\\)|([\\d.]+))\\)$");
    static const QRegularExpression update = pattern("^update\\s+\\w+\\s+set\\s+[^;]*$");
    for (QRegularExpressionMatch m = create.match(text); m.hasMatch(); m = create.match(text, m.capturedStart() + 1)) {
        const QString body = m.captured(5).trimmed();
        QString action;
        if (const QRegularExpressionMatch s = signal.match(body); s.hasMatch())
            action = QStringLiteral("raise exception ''%1'' using errcode = ''%2''").arg(s.captured(2), s.captured(1));
        else if (const QRegularExpressionMatch r = refuse.match(body); r.hasMatch())
            action = QStringLiteral("if %1 then raise exception ''refused''; end if").arg(r.captured(1));
        else if (const QRegularExpressionMatch z = sleep.match(body); z.hasMatch())
            action = z.captured(3).isEmpty()
                         ? QStringLiteral("if %1 then perform pg_sleep(%2); end if").arg(z.captured(1), z.captured(2))
                         : QStringLiteral("perform pg_sleep(%1)").arg(z.captured(3));
        else if (update.match(body).hasMatch())
            action = QString(body).replace(QLatin1Char('\''), QStringLiteral("''"));
        else
            continue;
        const QString name = m.captured(1);
        text.replace(m.capturedStart(), m.capturedLength(),
                     QStringLiteral("create or replace function %1() returns trigger language plpgsql as "
                                    "'begin %2; return coalesce(new, old); end';\n"
                                    "create trigger %1 %3 %4 on %5 for each row execute function %1()")
                         .arg(name, action, m.captured(2), m.captured(3), m.captured(4)));
    }
    static const QRegularExpression drop = pattern("\\bdrop\\s+trigger\\s+(?:if\\s+exists\\s+)?(\\w+)");
    text.replace(drop, QStringLiteral("drop function if exists \\1() cascade"));
    return text;
}

}  // namespace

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
    text.replace(word("\\bdatabase\\(\\)"), QStringLiteral("current_schema()"));
    text.replace(word("\\bcurdate\\(\\)"), QStringLiteral("current_date"));
    // A quoted name.
    text.replace(QLatin1Char('`'), QLatin1Char('"'));
    text = TriggersForPostgres(text);
    // A temporary table dropped; a whole number of a text, a text of a number
    // (char alone is one character there); a column's type changed or the
    // column renamed.
    text.replace(word("\\bdrop\\s+temporary\\s+table\\b"), QStringLiteral("drop table"));
    text.replace(word("\\bas\\s+unsigned\\b"), QStringLiteral("as bigint"));
    text.replace(word("\\bas\\s+char\\b"), QStringLiteral("as varchar"));
    text.replace(word("\\balter\\s+table\\s+(\\w+)\\s+modify\\s+(\\w+)\\s+(\\w+(?:\\(\\d+(?:,\\d+)?\\))?)[^\\n;]*"),
                 QStringLiteral("alter table \\1 alter column \\2 type \\3"));
    text.replace(word("\\balter\\s+table\\s+(\\w+)\\s+change\\s+(\\w+)\\s+(\\w+)\\s[^\\n;]*"),
                 QStringLiteral("alter table \\1 rename column \\2 to \\3"));
    // PostgreSQL always refuses a column neither grouped nor aggregated: the
    // stricter mode a test sets on MariaDB is that server's own.
    text.replace(QRegularExpression(QStringLiteral("^\\s*set\\s+session\\s+sql_mode\\s*=.*$"),
                                    QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption),
                 QStringLiteral("select 1"));
    text.replace(word("\\bset\\s+session\\s+innodb_lock_wait_timeout\\s*=\\s*(\\d+)"),
                 QStringLiteral("set session lock_timeout='\\1s'"));
    // A date plus or less a whole number of days, months or years; a table
    // renamed; a row already there skipped by "insert ignore" (a statement a line).
    text.replace(word("('\\d{4}-\\d\\d-\\d\\d')(\\s*[-+]\\s*interval\\s+\\d)"), QStringLiteral("date \\1\\2"));
    text.replace(word("\\binterval\\s+(\\d+)\\s+(day|month|year)\\b"), QStringLiteral("interval '\\1 \\2'"));
    text.replace(word("\\brename\\s+table\\s+(\\w+)\\s+to\\s+(\\w+)"), QStringLiteral("alter table \\1 rename to \\2"));
    text.replace(QRegularExpression(QStringLiteral("^(\\s*)insert\\s+ignore\\s+into\\b(.*)$"),
                                    QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption),
                 QStringLiteral("\\1insert into\\2 on conflict do nothing"));
    // group_concat, if(), coalesce(column, 'text'), date_format, str_to_date,
    // year(), month(), makedate, call by call (an inner call first).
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

QString SleepingInTheDatabaseCountSql()
{
    return TestDriverId() == 2
               ? QStringLiteral("select count(*) from pg_stat_activity where wait_event='PgSleep' and "
                                "datname=current_database()")
               : QStringLiteral("select count(*) from information_schema.processlist where state='User sleep' and "
                                "db=database()");
}

long long RowLockWaitCount(_ConnectionPtr connection, long id, const QString& table)
{
    if (TestDriverId() == 2) {
        // A session that waits for a row another transaction holds first
        // takes the lock of that row's tuple (granted or waited for), then
        // waits for the holder's transaction.
        const QString sql = QStringLiteral("select count(*) from pg_stat_activity a where a.pid=%1 and "
                                           "a.wait_event_type='Lock' and exists (select 1 from pg_locks l where "
                                           "l.pid=a.pid and l.locktype='tuple' and l.relation=to_regclass('%2'))")
                                .arg(id)
                                .arg(table);
        _RecordsetPtr rows = connection->Execute(_bstr_t(sql), nullptr, adCmdText);
        return rows && !rows->GetadoEOF() ? rows->GetCollect(0L).toInt64() : 0;
    }
    // The engine's own report lists each transaction with its session and,
    // when it waits, the lock it waits for, taken from the lock manager as
    // the report is asked for.
    TestServer server;
    CreateFreshDatabase(&server);
    _RecordsetPtr rows = connection->Execute(_bstr_t("show engine innodb status"), nullptr, adCmdText);
    if (!rows || rows->GetadoEOF())
        return 0;
    const QString report = rows->GetCollect(2L).text();
    static const QRegularExpression session(QStringLiteral("\\b(?:MySQL|MariaDB) thread id (\\d+),"));
    const QString waitedRow = QStringLiteral(" of table `%1`.`%2` ").arg(server.database, table);
    long long waiting = 0;
    for (const QString& transaction : report.split(QStringLiteral("\n---TRANSACTION "))) {
        const QRegularExpressionMatch of = session.match(transaction);
        const qsizetype waits = transaction.indexOf(QStringLiteral("TRX HAS BEEN WAITING"));
        if (!of.hasMatch() || of.captured(1).toLong() != id || waits < 0)
            continue;
        // The line after that header names the lock waited for.
        const qsizetype from = transaction.indexOf(QLatin1Char('\n'), waits) + 1;
        const QString lock = transaction.mid(from, transaction.indexOf(QLatin1Char('\n'), from) - from);
        if (from > 0 && lock.startsWith(QStringLiteral("RECORD LOCKS ")) && lock.contains(waitedRow))
            ++waiting;
    }
    return waiting;
}

bool WaitForRowLockWait(_ConnectionPtr connection, long id, const QString& table, const std::function<bool()>& over,
                        int milliseconds)
{
    bool seen = false;
    WaitFor([&] { return RowLockWaitCount(connection, id, table); },
            [&](long long waiting) {
                seen = waiting > 0;
                return seen || (over && over());
            },
            milliseconds);
    return seen;
}

QString IdleSessionBesideSql()
{
    return TestDriverId() == 2
               ? QStringLiteral("select max(pid) from pg_stat_activity where datname=current_database() and "
                                "pid<>pg_backend_pid() and state='idle'")
               : QStringLiteral("select max(id) from information_schema.processlist where db=database() and "
                                "id<>connection_id() and command='Sleep'");
}

bool DropTheLayersConnection()
{
    return DropSession(GetServerId());
}

bool DropSession(long id)
{
    if (id <= 0)
        return false;
    _ConnectionPtr administrator = OpenRawConnection();
    administrator->Execute(_bstr_t(EndSessionSql(id)), nullptr, adExecuteNoRecords);
    // The server answers before the connection is gone.
    return WaitForCount(administrator, SessionCountSql(id), [](long long alive) { return alive == 0; }, 2000);
}

QString LastStatementOfSessionSql(long id)
{
    return TestDriverId() == 2 ? QStringLiteral("select query from pg_stat_activity where pid=%1").arg(id) : QString();
}

long long TransactionsBesideCount(_ConnectionPtr connection)
{
    const auto number = [&connection](const char* sql) {
        _RecordsetPtr rows = connection->Execute(_bstr_t(sql), nullptr, adCmdText);
        return rows && !rows->GetadoEOF() ? rows->GetCollect(0L).toInt64() : 0;
    };
    if (TestDriverId() == 2)
        return number("select count(*) from pg_stat_activity where datname=current_database() and "
                      "pid<>pg_backend_pid() and xact_start is not null");
    // The sessions of the test database beside this one, then the engine's
    // report of the transactions begun (ACTIVE), each with its session.
    QSet<long long> beside;
    _RecordsetPtr sessions = connection->Execute(
        _bstr_t("select id from information_schema.processlist where db=database() and id<>connection_id()"), nullptr,
        adCmdText);
    for (; sessions && !sessions->GetadoEOF(); sessions->MoveNext())
        beside.insert(sessions->GetCollect(0L).toInt64());
    _RecordsetPtr rows = connection->Execute(_bstr_t("show engine innodb status"), nullptr, adCmdText);
    if (!rows || rows->GetadoEOF())
        return 0;
    const QString report = rows->GetCollect(2L).text();
    static const QRegularExpression session(QStringLiteral("\\b(?:MySQL|MariaDB) thread id (\\d+),"));
    long long inside = 0;
    for (const QString& transaction : report.split(QStringLiteral("\n---TRANSACTION ")).mid(1)) {
        const QString head = transaction.left(transaction.indexOf(QLatin1Char('\n')));
        const QRegularExpressionMatch of = session.match(transaction);
        if (head.contains(QStringLiteral(", ACTIVE")) && of.hasMatch() && beside.contains(of.captured(1).toLongLong()))
            ++inside;
    }
    return inside;
}

}  // namespace vornal::testing
