#include "SoakClientProcess.h"

#include "../LedgerBenchProgram.h"
#include "SoakClient.h"
#include "SoakReplay.h"

#include "CStovan.h"

#include <appcore.h>
#include <ndbcore.h>

#include <QDateTime>
#include <QFile>
#include <QThread>
#include <cstdio>

using namespace nledmark;

namespace {

bool Connect(const SoakClientArgs& args)
{
    SetDriverId(args.driver);
    SetServerName(CString(QStringLiteral("127.0.0.1:") + args.port));
    SetDataBaseName(CString(args.database));
    SetUserID("root");
    SetUserPassword("");
    return InitDll() != 0;
}

bool LoadScripts()
{
    if (!GetDataArchive()->LoadFile(VORNAL_BIN_DIR "/vornal.cfa"))
        return false;
    return CInterpriter::mcc_dll_Global_init0() && CInterpriter::GetMain()->LoadConfiguration(*GetDataArchive());
}

long long NowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void WaitForStart(const SoakClientArgs& args)
{
    if (!args.ready.isEmpty()) {
        QFile ready(args.ready);
        ready.open(QIODevice::WriteOnly);
    }
    while (!args.go.isEmpty() && !QFile::exists(args.go))
        QThread::msleep(5);
}

// The yardstick: every statement the plain client of the same number sent
// for its saves (SoakClient::KeepStatements), replayed through plain unixODBC
// on one connection to a database of its own, each save in the transactions
// it made: what the forms sent, without the program between the statements.
int RunRaw(const SoakClientArgs& args, SoakLogFile& log)
{
    std::vector<CapturedStatements> saves;
    if (!ReadSoakReplay(args.replay.toStdString(), saves)) {
        std::fprintf(stderr, "client %d: the plain client's statements could not be read from %s\n", args.client,
                     qPrintable(args.replay));
        return 1;
    }
    const std::string connection =
        BuildConnectionString(args.driver, GetServerName(), GetDataBaseName(), "root", "").ToStdString();
    long long start = 0;
    std::string error;
    if (RunRawOdbcReplays(connection, saves, [&] { WaitForStart(args); start = NowMs(); }, error) < 0) {
        std::fprintf(stderr, "client %d: raw ODBC failed: %s\n", args.client, error.c_str());
        return 1;
    }
    log.WriteEnd(start, NowMs(), int(saves.size()));
    return 0;
}

} // namespace

int RunSoakClientProcess(const SoakClientArgs& args)
{
    InstallSoakReports();
    SoakLogFile log(args.log.toStdString());
    // A client may start while the server is being killed: it waits as it
    // would for any broken connection.
    bool connected = Connect(args);
    for (int attempt = 0; !connected && attempt < 600; ++attempt) {
        QThread::msleep(100);
        connected = InitDll() != 0;
    }
    if (!log.IsOpen() || !connected || !LoadScripts()) {
        std::fprintf(stderr, "client %d: could not start (log, connection or configuration)\n", args.client);
        return 1;
    }
    g_lTN = 1;
    g_lYear = args.year;
    SoakChart chart;
    bool read = false;
    for (int attempt = 0; !read && attempt < 20; ++attempt) {
        read = SoakClient::WaitForServer(120) && chart.Read();
        if (!read)
            chart = SoakChart();
    }
    if (!read) {
        std::fprintf(stderr, "client %d: the chart could not be read\n", args.client);
        return 1;
    }
    int code = 0;
    if (args.mode == SoakClientArgs::Mode::Raw) {
        code = RunRaw(args, log);
    } else {
        // The program around the forms, offscreen, the working year the run's.
        CMDIFrameWnd* frame = StartLedgerProgram(args.year);
        // The warehouse's forms beside the ledger's, as the program registers them.
        if (frame && nstovan::CStovan::Init() != 1)
            frame = nullptr;
        if (!frame) {
            std::fprintf(stderr, "client %d: the program's frame could not be made\n", args.client);
            return 1;
        }
        WaitForStart(args);
        SoakClient client(chart, &log, args.client, args.seed);
        client.UseForms(frame);
        std::vector<CapturedStatements> kept;
        if (!args.keep.isEmpty())
            client.KeepStatements(&kept);
        const long long start = NowMs();
        const int saved = client.Run(args.docs, args.mode == SoakClientArgs::Mode::Mixed);
        const long long end = NowMs();
        client.Finish();
        log.WriteEnd(start, end, saved);
        if (!args.keep.isEmpty() && !WriteSoakReplay(args.keep.toStdString(), kept)) {
            std::fprintf(stderr, "client %d: its statements could not be written to %s\n", args.client,
                         qPrintable(args.keep));
            code = 1;
        }
    }
    CInterpriter::mcc_dll_Global_uninit();
    UnInitDll();
    return code;
}
