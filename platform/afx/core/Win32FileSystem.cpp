/*
 * Maps Windows-style file-system calls onto POSIX and Qt: each name goes through AfxNativePath,
 * and each call answers success or failure with the last error set, errno failures being left to
 * AfxFailWithErrno. Text answers such as the temporary folder, the current folder and the program
 * path are copied out by giveText, which answers the size needed when the buffer is short.
 * Temporary files are created with O_EXCL under names that TempFileNames builds, recorded in
 * TempFiles and unlinked when the program ends.
 */
#include "Win32FileSystem.h"

#include "AfxFileIo.h"
#include "AfxPaths.h"
#include "CString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The native path as UTF-8 bytes for the POSIX calls.
QByteArray native(LPCTSTR path)
{
    return AfxNativePath(path).toUtf8();
}

// Sets the last error and answers FALSE, so a failure is a single return statement.
BOOL fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

BOOL succeed()
{
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

// Copies `text` to a caller's buffer of `size` bytes; answers the length, or the
// size needed (zero included) when it does not fit.
DWORD giveText(const QByteArray& text, LPTSTR buffer, DWORD size)
{
    // For example, "abc" into 3 bytes answers 4 and writes nothing; into 4 bytes it copies "abc"
    // and its zero and answers 3.
    if (!buffer || DWORD(text.size()) + 1 > size)
        return DWORD(text.size()) + 1;
    std::memcpy(buffer, text.constData(), size_t(text.size()) + 1);
    return DWORD(text.size());
}

// Temporary files this program made, removed when it ends.
class TempFiles {
public:
    // Runs during static destruction and unlinks every recorded name, ignoring names already gone.
    ~TempFiles()
    {
        for (const QByteArray& name : m_names)
            ::unlink(name.constData());
    }
    void add(const QByteArray& name)
    {
        // add may be called from several threads at once.
        std::lock_guard lock(m_mutex);
        m_names.push_back(name);
    }

private:
    std::mutex m_mutex;
    std::vector<QByteArray> m_names;
};

TempFiles& tempFiles()
{
    static TempFiles files;
    return files;
}

} // namespace

BOOL DeleteFile(LPCTSTR fileName)
{
    const QByteArray path = native(fileName);
    struct stat st{};
    // A directory is refused as ERROR_ACCESS_DENIED before unlink is tried.
    if (::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return fail(ERROR_ACCESS_DENIED);
    return ::unlink(path.constData()) == 0 ? succeed() : AfxFailWithErrno();
}

BOOL CopyFile(LPCTSTR source, LPCTSTR target, BOOL failIfExists)
{
    const QString to = AfxNativePath(target);
    QFile in(AfxNativePath(source));
    // A source that cannot be opened reports access denied when it exists and file-not-found
    // otherwise.
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.exists() ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
    if (failIfExists && QFileInfo::exists(to))
        return fail(ERROR_FILE_EXISTS);
    // QSaveFile replaces the target only at commit, so a copy that fails leaves any existing
    // target untouched.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QFileInfo(to).absoluteDir().exists() ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
    char chunk[65536];
    // Copies in 64 KiB pieces; a short write is reported as a full disk.
    for (qint64 n; (n = in.read(chunk, sizeof chunk)) > 0;)
        if (out.write(chunk, n) != n)
            return fail(ERROR_DISK_FULL);
    return out.commit() ? succeed() : fail(ERROR_DISK_FULL);
}

BOOL MoveFile(LPCTSTR source, LPCTSTR target)
{
    const QByteArray from = native(source);
    const QByteArray to = native(target);
    struct stat st{};
    // Any existing target, a dangling link included since lstat is used, fails the move before
    // rename could replace it.
    if (::lstat(to.constData(), &st) == 0)
        return fail(ERROR_ALREADY_EXISTS);
    if (::rename(from.constData(), to.constData()) == 0)
        return succeed();
    // EXDEV means the paths are on different file systems; only then is the copy-and-delete route
    // taken, and if removing the source fails the copy stays.
    if (errno != EXDEV)
        return AfxFailWithErrno();
    // Another file system: copy, then remove the original.
    if (!CopyFile(source, target, TRUE))
        return FALSE;
    return ::unlink(from.constData()) == 0 ? succeed() : AfxFailWithErrno();
}

BOOL CreateDirectory(LPCTSTR path, void*)
{
    return ::mkdir(native(path).constData(), 0777) == 0 ? succeed() : AfxFailWithErrno();
}

BOOL RemoveDirectory(LPCTSTR path)
{
    return ::rmdir(native(path).constData()) == 0 ? succeed() : AfxFailWithErrno();
}

DWORD GetFileAttributes(LPCTSTR path)
{
    const QByteArray p = native(path);
    struct stat st{};
    if (::stat(p.constData(), &st) != 0) {
        AfxFailWithErrno();
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = S_ISDIR(st.st_mode) ? 0x10 /* directory */ : 0;
    // Read-only here means this process may not write the path.
    if (::access(p.constData(), W_OK) != 0)
        attributes |= 0x01; // read-only
    // A writable plain file has no bits set and so answers the normal attribute.
    return attributes ? attributes : 0x80; // normal
}

BOOL PathFileExists(LPCTSTR path)
{
    return path && QFileInfo::exists(AfxNativePath(path)) ? TRUE : FALSE;
}

DWORD GetTempPath(DWORD size, LPTSTR buffer)
{
    // The answer ends in a slash, so a file name can be appended directly.
    return giveText(QDir::tempPath().toUtf8() + '/', buffer, size);
}

namespace {

// The names "<prefix, 3 characters><hex>.tmp" of a folder, by their number.
class TempFileNames {
public:
    // m_start is the folder, a slash, then at most three characters of prefix: a folder whose
    // native form is /tmp, prefix "page" and number 26 give /tmp/pag1A.tmp.
    TempFileNames(LPCTSTR folder, LPCTSTR prefix)
        : m_start(AfxNativePath(folder))
    {
        if (!m_start.endsWith(QLatin1Char('/')))
            m_start += QLatin1Char('/');
        m_start += QString::fromUtf8(prefix ? prefix : "").left(3);
    }
    QByteArray operator()(UINT n) const
    {
        return (m_start + QString::number(n, 16).toUpper() + QStringLiteral(".tmp")).toUtf8();
    }

private:
    QString m_start;
};

} // namespace

int AfxCreateTempFileDescriptor(LPCTSTR folder, LPCTSTR prefix, LPTSTR name, UINT& number)
{
    // Each search goes on after the last number given: the files a session
    // has made stay until it ends, and a search from one fixed start would
    // try every one of them again for each new page.
    static std::atomic<UINT> next{UINT(::getpid())};
    // n runs over 1..0xFFFF starting just after the last number given: with seed 5 the first try
    // is 6, and after 0xFFFF it wraps to 1, so each number is tried at most once per call.
    const UINT seed = next.load();
    const TempFileNames form(folder, prefix);
    for (UINT i = 0; i < 0xFFFF; ++i) {
        const UINT n = (seed + i) % 0xFFFF + 1;
        const QByteArray path = form(n);
        // A name reaching MAX_PATH ends the search with ERROR_FILENAME_EXCED_RANGE.
        if (path.size() >= MAX_PATH)
            return SetLastError(ERROR_FILENAME_EXCED_RANGE), -1;
        // O_EXCL makes the open fail on an existing name, so two callers never get the same file;
        // a taken name moves on to the next number, and any other error ends the search.
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return AfxFailWithErrno(), -1;
        // The number is kept as the next start, the file recorded for removal at exit and its name
        // copied into name.
        next.store(n);
        tempFiles().add(path);
        giveText(path, name, MAX_PATH);
        SetLastError(ERROR_SUCCESS);
        number = n;
        return fd;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return -1;
}

UINT GetTempFileName(LPCTSTR folder, LPCTSTR prefix, UINT unique, LPTSTR name)
{
    if (unique) {
        // A nonzero unique only forms a name from its low 16 bits, so 0x12345 names file 2345; no
        // file is made or checked.
        unique &= 0xFFFF;
        const QByteArray path = TempFileNames(folder, prefix)(unique);
        if (path.size() >= MAX_PATH)
            return SetLastError(ERROR_FILENAME_EXCED_RANGE), 0;
        giveText(path, name, MAX_PATH);
        return unique;
    }
    UINT n = 0;
    // With unique zero a new empty file is created and closed, and its number is answered.
    const int fd = AfxCreateTempFileDescriptor(folder, prefix, name, n);
    if (fd < 0)
        return 0;
    ::close(fd);
    return n;
}

DWORD GetCurrentDirectory(DWORD size, LPTSTR buffer)
{
    return giveText(QDir::currentPath().toUtf8(), buffer, size);
}

BOOL SetCurrentDirectory(LPCTSTR path)
{
    return ::chdir(native(path).constData()) == 0 ? succeed() : AfxFailWithErrno();
}

DWORD GetModuleFileName(void*, LPTSTR buffer, DWORD size)
{
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    // Only the executable's file name is kept; the folder comes from AfxGetProgramFolder.
    const QString file = n > 0 ? QFileInfo(QString::fromUtf8(exe, n)).fileName() : QStringLiteral("vornal");
    const QByteArray path = (AfxGetProgramFolder().ToQString() + QLatin1Char('/') + file).toUtf8();
    // A null buffer or size 0 answers 0; a short buffer gets the path cut by AfxCopyText,
    // ERROR_INSUFFICIENT_BUFFER and size as the answer.
    if (!buffer || size == 0)
        return 0;
    if (DWORD(path.size()) + 1 > size) {
        AfxCopyText(buffer, size, CString(QString::fromUtf8(path)));
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(buffer, path.constData(), size_t(path.size()) + 1);
    SetLastError(ERROR_SUCCESS);
    return DWORD(path.size());
}
