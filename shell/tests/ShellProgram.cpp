/*
 * Starts and stops the program in-process for shell tests. Prepare switches to a fresh database
 * and configuration, and RestoreDemoPeriod moves employee 1's working period to the current month.
 * LoginArguments builds the command line, with a new database made by ConnectionArguments on each
 * call. Start runs Begin and then Finish, which waits for startup to end. Stop tears everything
 * down, runs before each new Begin and from the destructor, so one ShellProgram holds at most one
 * app.
 */
#include "ShellProgram.h"

#include "CVR_MainFrame.h"
#include "FreshDatabase.h"
#include "GuiDriver.h"
#include "ShellTestKit.h"
#include "app/AfxCommandLine.h"
#include "appcore.h"
#include "ndbcore.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <vector>

namespace shelltest {

ShellProgram::ShellProgram() = default;

ShellProgram::~ShellProgram()
{
    Stop();
}

bool ShellProgram::Prepare()
{
    g_bAskExit = FALSE;
    // The chain stops at its first failure, so configuration is not loaded into a database that
    // could not be made fresh.
    return vornal::testing::UseFreshDatabase() && LoadDefaultConfiguration() && SetConstant("HashKey", "");
}

bool ShellProgram::RestoreDemoPeriod()
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // dpv2 is the first day plus one month minus one day, the 30th in a 30-day month; true only
    // when ExecuteSql returns non-zero.
    return ExecuteSql(CString(QStringLiteral("update tn set otp_id=NULL, g=%1, ms=%2, dpv1='%3', dpv2='%4' where tn=1")
                                  .arg(today.year())
                                  .arg(today.month())
                                  .arg(first.toString(Qt::ISODate), first.addMonths(1).addDays(-1).toString(Qt::ISODate))))
           != 0;
}

QString ShellProgram::ConnectionArguments()
{
    vornal::testing::TestServer server;
    // On failure the empty string leaves LoginArguments with no connection part.
    if (!vornal::testing::CreateFreshDatabase(&server))
        return QString();
    return QStringLiteral("-%1 - -%2 -root -%3:%4")
        .arg(vornal::testing::TestDriverId())
        .arg(server.database, server.host)
        .arg(server.port);
}

QString ShellProgram::LoginArguments(const QString& tn, const QString& password, int arm)
{
    return QStringLiteral("-%1 -%2 %3 -%4").arg(tn, password, ConnectionArguments()).arg(arm);
}

BOOL ShellProgram::Start(const QString& arguments)
{
    return Begin(arguments) && Finish();
}

bool ShellProgram::Finish()
{
    QDeadlineTimer deadline(30000);
    // Events are pumped for at most 30 seconds; a timeout or any stage other than done gives
    // false.
    while (m_app && m_app->GetStartupStage() == CVornalApp::kStartupRunning && !deadline.hasExpired())
        QCoreApplication::processEvents();
    return m_app && m_app->GetStartupStage() == CVornalApp::kStartupDone;
}

BOOL ShellProgram::Begin(const QString& arguments)
{
    Stop();
    std::vector<QByteArray> words{QByteArray("vornal")};
    // Words split on single spaces with empty pieces dropped, so no argument may contain a space.
    for (const QString& word : arguments.split(' ', Qt::SkipEmptyParts))
        words.push_back(word.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    AfxSetCommandLine(int(argv.size()), argv.data());
    m_app = std::make_unique<CVornalApp>();
    // Set before InitInstance, so Stop still calls ExitInstance after a failed start.
    m_started = true;
    return m_app->InitInstance();
}

CVR_MainFrame* ShellProgram::Frame() const
{
    return m_app ? dynamic_cast<CVR_MainFrame*>(m_app->m_pMainWnd) : nullptr;
}

bool ShellProgram::Close()
{
    CVR_MainFrame* frame = Frame();
    if (!frame)
        return true;
    const HWND hwnd = frame->GetSafeHwnd();
    frame->SendMessage(WM_CLOSE);
    afxtest::flushDeletes();
    // The frame survived WM_CLOSE, so m_pMainWnd is kept for Stop to destroy.
    if (::IsWindow(hwnd))
        return false;
    m_app->m_pMainWnd = nullptr;
    return true;
}

// What AfxWinMain does once the program's loop has ended.
void ShellProgram::Stop()
{
    if (!m_app)
        return;
    if (m_app->m_pMainWnd && m_app->m_pMainWnd->GetSafeHwnd())
        m_app->m_pMainWnd->DestroyWindow();
    afxtest::flushDeletes();
    m_app->m_pMainWnd = nullptr;
    if (m_started)
        m_app->ExitInstance();
    m_app->CloseAllDocuments(TRUE);
    afxtest::flushDeletes();
    m_app->DeleteTemplates();
    m_app.reset();
    m_started = false;
    // The program's end gives up its one-instance claims, as the process's end would.
    SetMyClassName("");
}

} // namespace shelltest
