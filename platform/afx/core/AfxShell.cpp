/*
 * Stands in for ShellExecute and runs a program to its end; both find their target through locate.
 * locate tries the name as given and, for a name ending in .exe, .bat or .com, also the name
 * without that ending. Each candidate is looked for in the working folder, then as a path through
 * AfxNativePath, then on PATH. ShellExecute starts an executable file detached and hands anything
 * else to xdg-open. AfxRunProgramWait starts a QProcess with no input and merged output, waits for
 * it, and turns each failure into an AfxRunFailure code.
 */
#include "AfxShell.h"

#include "AfxPaths.h"
#include "AfxProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The file `name` stands for, or empty when there is none.
QString locate(const QString& name, const QString& directory)
{
    // "pack.EXE" gives the candidates "pack.EXE" and then "pack", so a Windows name can find an
    // executable that has no ending. The left(size - 4) works because all three endings are 4
    // characters.
    QStringList candidates{name};
    for (const char* ending : {".exe", ".bat", ".com"})
        if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            candidates << name.left(name.size() - 4);
    for (const QString& candidate : candidates) {
        const QFileInfo direct(candidate);
        // A relative name is looked for in the given folder before anywhere else.
        if (direct.isRelative() && !directory.isEmpty()) {
            const QFileInfo inFolder(QDir(directory).filePath(candidate));
            if (inFolder.exists())
                return AfxNativePath(inFolder.absoluteFilePath());
        }
        const QString resolved = AfxNativePath(candidate);
        if (QFileInfo::exists(resolved))
            return QFileInfo(resolved).absoluteFilePath();
        // PATH is searched only for bare names with no folder part.
        if (!candidate.contains(QLatin1Char('/'))) {
            const QString onPath = QStandardPaths::findExecutable(candidate);
            if (!onPath.isEmpty())
                return onPath;
        }
    }
    return QString();
}

} // namespace

INT_PTR ShellExecute(void*, LPCTSTR verb, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory, int)
{
    if (verb && *verb && QString::fromUtf8(verb).compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return SE_ERR_NOASSOC;
    if (!file || !*file)
        return SE_ERR_FNF;
    QString name = QString::fromUtf8(file);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString folder = directory && *directory ? AfxNativePath(directory) : QString();
    const QString target = locate(name, folder);
    if (target.isEmpty())
        return SE_ERR_FNF;
    const QFileInfo info(target);
    // Without a directory, the target runs in its own folder.
    const QString workingFolder = folder.isEmpty() ? info.absolutePath() : folder;
    bool started = false;
    if (info.isFile() && info.isExecutable()) {
        const QStringList arguments = QProcess::splitCommand(QString::fromUtf8(parameters ? parameters : ""));
        started = QProcess::startDetached(target, arguments, workingFolder);
        // ShellExecute callers read any value above 32 as success.
        return started ? 42 : SE_ERR_ACCESSDENIED;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return SE_ERR_NOASSOC;
    started = QProcess::startDetached(opener, {target}, workingFolder);
    return started ? 42 : SE_ERR_NOASSOC;
}

int AfxRunProgramWait(const CString& program, const QStringList& arguments, const CString& directory,
                      int timeoutMs)
{
    QString name = program.ToQString();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString folder = directory.IsEmpty() ? QString() : AfxNativePath(directory.ToQString());
    const QString target = name.isEmpty() ? QString() : locate(name, folder);
    if (target.isEmpty() || !QFileInfo(target).isFile())
        return AFX_RUN_NOT_FOUND;
    QProcess process;
    process.setProgram(target);
    process.setArguments(arguments);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    // Input comes from the null device, so a program that asks for input sees end of file instead
    // of waiting until the time-out.
    process.setStandardInputFile(QProcess::nullDevice());
    // Merging the channels lets readAll below return both output streams for the warning.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted())
        return AFX_RUN_NOT_STARTED;
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        // On time-out the process is killed and given up to 5 seconds to end before the answer is
        // returned.
        process.kill();
        process.waitForFinished(5000);
        return AFX_RUN_TIMED_OUT;
    }
    // A crash is reported as AFX_RUN_CRASHED whatever exit code the process has.
    if (process.exitStatus() != QProcess::NormalExit)
        return AFX_RUN_CRASHED;
    if (process.exitCode() != 0)
        qWarning("%s ended with %d: %s", qPrintable(target), process.exitCode(), process.readAll().constData());
    return process.exitCode();
}
