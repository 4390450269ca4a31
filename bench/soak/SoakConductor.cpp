#include "SoakConductor.h"

#include "../BenchFigure.h"

#include "SoakChecker.h"
#include "SoakClient.h"
#include "SoakKinds.h"
#include "SoakRandom.h"
#include "SoakTransfer.h"

#include <appcore.h>
#include <ndbcore.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const char* const kDatabase = "vornal_save_soak";
// The rates' yardstick replays the plain clients' statements into a database
// of its own, made as the run's is (RunSoakRates).
const char* const kRawDatabase = "vornal_save_soak_raw";

// The run's server: MariaDB, or PostgreSQL when asked.
bool g_postgres = false;

bool Localdb(QStringList arguments)
{
    if (g_postgres)
        arguments = QStringList{QStringLiteral("--server"), QStringLiteral("postgresql")} + arguments;
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A MariaDB server the tool starts on its own (the one a PostgreSQL
    // database is made through) takes a free port, never the fixed default
    // another server of the machine may hold.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("VORNAL_LOCALDB_PORT")))
        environment.insert(QStringLiteral("VORNAL_LOCALDB_PORT"), QStringLiteral("auto"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(VORNAL_SOURCE_DIR "/tools/localdb"), arguments);
    // Making a PostgreSQL database through MariaDB takes minutes on a loaded
    // machine: a tool given up on would be left running and the run lost.
    tool.waitForFinished(600000);
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

// The database every server has, which start loads nothing into.
QString ServerOwnDatabase()
{
    return g_postgres ? QStringLiteral("postgres") : QStringLiteral("mysql");
}

// The MariaDB server a PostgreSQL database is made through (tools/localdb-pg).
QString SourceDir(const SoakOptions& options)
{
    return options.dir + "/mariadb-source";
}

// A fresh database `name` of the schema and demo data on the run's server.
bool MakeDatabase(const SoakOptions& options, const char* name)
{
    bool made = false;
    if (g_postgres) {
        // Made from db/mysql through a MariaDB server of the run's own, stopped
        // once the database is made. Every commit reaches the disk before it
        // is answered, as on the MariaDB server: the private server's setting
        // of not waiting would lose the last commits with the killed server,
        // which the run would then report as lost saves.
        made = Localdb({"newdb", name, "--dir", options.dir, "--mysql-dir", SourceDir(options)});
        g_postgres = false;
        Localdb({"stop", "--dir", SourceDir(options)});
        g_postgres = true;
        made = made
               && Localdb({"sql", "--dir", options.dir, "--db", "postgres", "--", "-c",
                           QStringLiteral("alter database %1 set synchronous_commit = on").arg(name)});
    } else {
        made = Localdb({"newdb", name, "--dir", options.dir});
    }
    // The working year stays open whatever the demo closed.
    return made
           && Localdb({"sql", "--dir", options.dir, "--db", name, "--", g_postgres ? "-c" : "-e",
                       "delete from system_const where name='system_actual_date'"});
}

// The server of the run with a fresh database; its port once it runs.
QString StartServer(const SoakOptions& options)
{
    QDir().mkpath(options.dir);
    g_postgres = options.postgres;
    if (!Localdb({"start", "--dir", options.dir, "--port", options.port, "--db", ServerOwnDatabase()}))
        return QString();
    return MakeDatabase(options, kDatabase) ? ReadText(options.dir + "/port") : QString();
}

bool Connect(const QString& port)
{
    SetDriverId(g_postgres ? 2 : 1);
    SetServerName(CString(QStringLiteral("127.0.0.1:") + port));
    SetDataBaseName(kDatabase);
    SetUserID("root");
    SetUserPassword("");
    return InitDll() != 0;
}

// The server is the run's own: nothing else uses it once the run is over.
void StopServer(const SoakOptions& options)
{
    UnInitDll();
    Localdb({"stop", "--dir", options.dir});
}

// The processes whose parent is `parent` (PostgreSQL's server processes
// under its postmaster).
std::vector<pid_t> ChildrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number)
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, the fields after it not.
        const QString stat = ReadText(QStringLiteral("/proc/%1/stat").arg(pid));
        const QStringList after = stat.mid(stat.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (after.size() > 1 && after[1].toInt() == parent)
            children.push_back(pid);
    }
    return children;
}

// Kills the server's processes outright, as a power cut would end them, and
// starts it again on the same port once they are gone.
bool KillAndRestart(const SoakOptions& options, const QString& port, SoakRandom& random)
{
    const QString pidFile = options.postgres ? options.dir + "/data/postmaster.pid" : options.dir + "/mysqld.pid";
    const pid_t pid = ReadText(pidFile).section(QLatin1Char('\n'), 0, 0).toInt();
    if (pid <= 0)
        return false;
    std::vector<pid_t> processes = ChildrenOf(pid);
    if (::kill(pid, SIGKILL) != 0)
        return false;
    for (pid_t child : processes)
        ::kill(child, SIGKILL);
    processes.push_back(pid);
    for (int i = 0; i < 500 && std::any_of(processes.begin(), processes.end(), [](pid_t p) { return ::kill(p, 0) == 0; });
         ++i)
        QThread::msleep(10);
    QThread::msleep(random.Between(0, 400));  // the clients meet a server that is not there
    return Localdb({"start", "--dir", options.dir, "--port", port, "--db", kDatabase});
}

long long LinesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().count('\n');
}

struct Clients {
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList logs;
};

// The rates' clients: the plain ones keep their saves' statements in
// `statementsDir`, the raw ones replay those of the plain client of their
// number from there ("" for the soak's own run).
void StartClients(Clients& clients, const SoakOptions& options, const QString& port, int count, const QString& mode,
                  const QString& runDir, const QString& go, const QString& statementsDir = QString())
{
    const bool raw = mode == QLatin1String("raw");
    for (int i = 1; i <= count; ++i) {
        const QString log = QStringLiteral("%1/client-%2.log").arg(runDir).arg(i);
        QStringList args{"--client", QString::number(i), "--docs", QString::number(options.docs), "--seed",
                         QString::number(options.seed), "--port", port, "--db", raw ? kRawDatabase : kDatabase,
                         "--log", log, "--year", QString::number(options.year), "--mode", mode};
        if (options.postgres)
            args << "--server" << "postgresql";
        if (!go.isEmpty())
            args << "--ready" << QStringLiteral("%1/ready-%2").arg(runDir).arg(i) << "--go" << go;
        if (!statementsDir.isEmpty())
            args << (raw ? "--replay" : "--keep") << QStringLiteral("%1/statements-%2").arg(statementsDir).arg(i);
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(QCoreApplication::applicationFilePath(), args);
        clients.processes.push_back(std::move(process));
        clients.logs << log;
    }
}

bool WaitClients(Clients& clients)
{
    bool ok = true;
    for (auto& process : clients.processes) {
        process->waitForFinished(-1);
        ok = ok && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    }
    return ok;
}

QString FreshRunDir(const SoakOptions& options, const QString& name)
{
    const QString runDir = options.dir + "/" + name;
    QDir(runDir).removeRecursively();
    QDir().mkpath(runDir);
    return runDir;
}

// The documents saved and the seconds from the first client's start to the last one's end.
bool Rate(const QStringList& logs, std::vector<SoakEvent>& events, int& saved, double& seconds)
{
    long long first = 0, last = 0;
    saved = 0;
    for (const QString& log : logs) {
        SoakClientEnd end;
        if (!ReadSoakLog(log.toStdString(), events, &end) || !end.present)
            return false;
        first = first == 0 ? end.startMs : std::min(first, end.startMs);
        last = std::max(last, end.endMs);
        saved += end.saved;
    }
    seconds = std::max(1e-3, (last - first) / 1000.0);
    return true;
}

} // namespace

int RunSoak(const SoakOptions& options)
{
    const QString port = StartServer(options);
    if (port.isEmpty() || !Connect(port)) {
        std::fprintf(stderr, "save_soak: the server in %s did not start\n", qPrintable(options.dir));
        return 1;
    }
    SoakBaseline baseline;
    if (!WriteSoakPayroll(options.year) || !WriteSoakStock(options.year, int(g_lMonth))
        || !WriteSoakLedgerHoldings(options.year)
        || !ReadSoakBaseline(baseline))
        return 1;
    std::printf("save_soak: %d clients x %d documents, %d kills, seed %llu, year %d, server %s 127.0.0.1:%s\n",
                options.clients, options.docs, options.kills, options.seed, options.year,
                options.postgres ? "PostgreSQL" : "MariaDB", qPrintable(port));
    std::fflush(stdout);

    // The kills fall at random points of the run's progress, counted in the
    // lines the clients have logged.
    SoakRandom random(options.seed, 0, 0, 7);
    std::vector<long long> killAt;
    const long long expected = (long long)options.clients * options.docs;
    for (int k = 0; k < options.kills; ++k)
        killAt.push_back(expected / 20 + random.Below(int(std::max(1LL, expected * 7 / 10))));
    std::sort(killAt.begin(), killAt.end());

    const QString runDir = FreshRunDir(options, "run");
    Clients clients;
    StartClients(clients, options, port, options.clients, "mixed", runDir, QString());
    int kills = 0;
    QElapsedTimer clock;
    clock.start();
    auto running = [&] {
        return std::any_of(clients.processes.begin(), clients.processes.end(),
                           [](const auto& p) { return p->state() != QProcess::NotRunning; });
    };
    while (kills < (int)killAt.size()) {
        // Clients that ended before a kill point (on a loaded machine they may
        // save the rest while the server is started again) leave the kill to be
        // taken at once: the server then dies with every save committed and must
        // come back with all of them.
        const bool ended = !running();
        long long lines = 0;
        for (const QString& log : clients.logs)
            lines += LinesOf(log);
        if (ended || lines >= killAt[kills]) {
            if (!KillAndRestart(options, port, random)) {
                std::fprintf(stderr, "save_soak: the server could not be killed and started again\n");
                return 1;
            }
            ++kills;
            std::printf("save_soak: server killed at %.1f s after %lld logged saves, started again (%d of %d)\n",
                        clock.elapsed() / 1000.0, lines, kills, options.kills);
            std::fflush(stdout);
        }
        for (auto& p : clients.processes)
            p->waitForFinished(20);
    }
    const bool clientsOk = WaitClients(clients);

    std::vector<SoakEvent> events;
    int saved = 0;
    double seconds = 0;
    if (!Rate(clients.logs, events, saved, seconds) || !clientsOk) {
        std::fprintf(stderr, "save_soak: a client did not end its stream (see its log in %s)\n", qPrintable(runDir));
        return 1;
    }
    int outcomes[3] = {0, 0, 0};
    for (const SoakEvent& e : events)
        ++outcomes[int(e.outcome)];
    std::printf("save_soak: %zu saves and deletes logged: %d committed, %d refused, %d cut by a kill\n",
                events.size(), outcomes[0], outcomes[1], outcomes[2]);
    PrintSoakCounts(events, stdout);

    // The conductor's own connection died with the server: it is opened again
    // quietly before the checker reads.
    InstallSoakReports();
    SoakClient::WaitForServer(120);
    SetDbErrorHook(nullptr);
    const int failed = PrintSoakVerdicts(CheckSoakRun(events, baseline, options.year), stdout);
    std::printf("save_soak: %d new documents saved in %.1f s, %.1f documents per second, %d of %d kills\n", saved,
                seconds, saved / seconds, kills, options.kills);
    StopServer(options);
    if (kills < options.kills) {
        std::fprintf(stderr, "save_soak: the run ended before its %d kills\n", options.kills);
        return 1;
    }
    return failed == 0 ? 0 : 1;
}

int RunSoakRates(const SoakOptions& options)
{
    const QString port = StartServer(options);
    if (port.isEmpty() || !MakeDatabase(options, kRawDatabase) || !Connect(port)
        || !WriteSoakLedgerHoldings(options.year))
        return 1;
    std::printf("documents of 1-20 lines saved per second through their forms, %d per process; the statements the "
                "forms sent replayed through raw unixODBC into a database of their own\n",
                options.docs);
    std::printf("  processes   saves/s   raw/s   ratio\n");
    double lastRatio = 0;
    for (int count : {1, 4, 8}) {
        double rates[2] = {0, 0};
        const char* modes[2] = {"plain", "raw"};
        // The raw clients replay what the plain ones of the same count sent.
        QString plainDir;
        for (int m = 0; m < 2; ++m) {
            SoakOptions phase = options;
            phase.seed = options.seed + count;
            const QString runDir = FreshRunDir(options, QStringLiteral("rates-%1-%2").arg(modes[m]).arg(count));
            const QString go = runDir + "/go";
            Clients clients;
            if (m == 0)
                plainDir = runDir;
            StartClients(clients, phase, port, count, modes[m], runDir, go, plainDir);
            for (int i = 1; i <= count; ++i)
                while (!QFile::exists(QStringLiteral("%1/ready-%2").arg(runDir).arg(i))
                       && clients.processes[i - 1]->state() != QProcess::NotRunning)
                    clients.processes[i - 1]->waitForFinished(5);
            QFile(go).open(QIODevice::WriteOnly);
            std::vector<SoakEvent> events;
            int saved = 0;
            double seconds = 0;
            if (!WaitClients(clients) || !Rate(clients.logs, events, saved, seconds)) {
                std::fprintf(stderr, "save_soak: a %s client failed (see %s)\n", modes[m], qPrintable(runDir));
                return 1;
            }
            rates[m] = saved / seconds;
        }
        lastRatio = rates[1] / rates[0];
        std::printf("  %9d %9.1f %7.1f %7.2f\n", count, rates[0], rates[1], lastRatio);
        std::fflush(stdout);
        if (count == 8)
            PrintFigure("raw / save rate at 8 processes", lastRatio, 2.5);
    }
    StopServer(options);
    return lastRatio <= 2.5 ? 0 : 2;
}
