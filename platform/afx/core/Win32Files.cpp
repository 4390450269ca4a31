/*
 * Gives Windows file handles over POSIX descriptors: CreateFile and AfxCreateTempFile open a
 * descriptor and register a FileHandle for it in one shared handle table. The read, write, seek,
 * size and flush calls look the handle up, act on its descriptor and turn errno into the last
 * error. CloseHandle removes the entry from the table, then closes the descriptor and deletes the
 * entry.
 */
#include "Win32Files.h"

#include "AfxFileIo.h"
#include "AfxHandleTable.h"
#include "AfxPaths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FileHandle {
    int fd;
};

AfxHandleTable<FileHandle>& table()
{
    // Allocated once and never destroyed, so it stays usable however late during exit a handle is
    // closed.
    static auto* t = new AfxHandleTable<FileHandle>;
    return *t;
}

// The descriptor of an open handle, or -1 with ERROR_INVALID_HANDLE.
int descriptor(HANDLE file)
{
    int fd = -1;
    // Reads the descriptor through use, which answers false for a handle the table does not hold.
    if (!table().use(file, [&](FileHandle& h) { fd = h.fd; }))
        SetLastError(ERROR_INVALID_HANDLE);
    return fd;
}

int openFlags(DWORD access, DWORD disposition)
{
    int f = O_CLOEXEC;
    const bool read = access & GENERIC_READ;
    const bool write = access & GENERIC_WRITE;
    // Access bits pick the open mode: both give O_RDWR, write alone O_WRONLY, and anything else,
    // even no bits, O_RDONLY.
    f |= read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    switch (disposition) {
    case CREATE_NEW: return f | O_CREAT | O_EXCL;
    case CREATE_ALWAYS: return f | O_CREAT | O_TRUNC;
    case OPEN_ALWAYS: return f | O_CREAT;
    case TRUNCATE_EXISTING: return f | O_TRUNC;
    // OPEN_EXISTING and any other value open without creating or truncating.
    default: return f;
    }
}

} // namespace

HANDLE CreateFile(LPCTSTR fileName, DWORD access, DWORD, void*, DWORD disposition, DWORD attributes, HANDLE)
{
    // Only dispositions from CREATE_NEW to TRUNCATE_EXISTING are accepted; others fail before any
    // file is touched.
    if (!fileName || disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // FILE_ATTRIBUTE_READONLY makes a newly created file 0444; an existing file keeps its mode.
    const int mode = (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    // A file opened for writing "created always" is emptied only when it
    // holds something. The usual one is the empty file GetTempFileName has
    // just made for a page, and emptying an empty file is not free: ext4 then
    // writes the file out when it is closed (its guard for files rewritten
    // in place), a third of a millisecond for every page of a report.
    const bool emptyIfFull = disposition == CREATE_ALWAYS && (access & GENERIC_WRITE);
    const int fd = ::open(AfxNativePath(fileName).toUtf8().constData(),
                          openFlags(access, emptyIfFull ? OPEN_ALWAYS : disposition), mode);
    if (fd < 0) {
        // EEXIST, raised by CREATE_NEW on an existing file, maps to ERROR_FILE_EXISTS.
        SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : AfxErrnoToWin32(errno));
        return INVALID_HANDLE_VALUE;
    }
    struct stat st{};
    // Truncates only when fstat shows data; if fstat or ftruncate fails, errno is saved before
    // close, which may change it, and the descriptor is closed.
    if (emptyIfFull && (::fstat(fd, &st) != 0 || (st.st_size > 0 && ::ftruncate(fd, 0) != 0))) {
        const int error = errno;
        ::close(fd);
        SetLastError(AfxErrnoToWin32(error));
        return INVALID_HANDLE_VALUE;
    }
    SetLastError(ERROR_SUCCESS);
    return table().add(new FileHandle{fd});
}

HANDLE AfxCreateTempFile(LPCTSTR folder, LPCTSTR prefix, LPTSTR name)
{
    unsigned number = 0;
    const int fd = AfxCreateTempFileDescriptor(folder, prefix, name, number);
    return fd < 0 ? INVALID_HANDLE_VALUE : table().add(new FileHandle{fd});
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD bytes, LPDWORD bytesRead, void*)
{
    // The counts are zeroed first so they read 0 even when the handle is unknown.
    if (bytesRead)
        *bytesRead = 0;
    const int fd = descriptor(file);
    if (fd < 0)
        return FALSE;
    size_t done = 0;
    // Reports the bytes AfxReadFully moved even when it also answers an error.
    const int error = AfxReadFully(fd, buffer, bytes, done);
    if (bytesRead)
        *bytesRead = DWORD(done);
    return error ? (SetLastError(AfxErrnoToWin32(error)), FALSE) : TRUE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytes, LPDWORD bytesWritten, void*)
{
    if (bytesWritten)
        *bytesWritten = 0;
    const int fd = descriptor(file);
    if (fd < 0)
        return FALSE;
    size_t done = 0;
    const int error = AfxWriteFully(fd, buffer, bytes, done);
    if (bytesWritten)
        *bytesWritten = DWORD(done);
    return error ? (SetLastError(AfxErrnoToWin32(error)), FALSE) : TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method)
{
    const int fd = descriptor(file);
    if (fd < 0)
        return INVALID_SET_FILE_POINTER;
    // With distanceHigh the two halves form one 64-bit offset, the low half taken unsigned: high 1
    // and low 0 give 4294967296. Without it distance is sign-extended, so -10 with FILE_END moves
    // back ten bytes.
    const long long offset = distanceHigh ? (static_cast<long long>(*distanceHigh) << 32) | DWORD(distance) : distance;
    // Any unknown method is taken as FILE_BEGIN.
    const int whence = method == FILE_END ? SEEK_END : method == FILE_CURRENT ? SEEK_CUR : SEEK_SET;
    const off_t at = ::lseek(fd, off_t(offset), whence);
    if (at < 0) {
        AfxFailWithErrno();
        return INVALID_SET_FILE_POINTER;
    }
    // The high half of the new position goes back through distanceHigh; the low half is the
    // answer.
    if (distanceHigh)
        *distanceHigh = LONG(at >> 32);
    SetLastError(ERROR_SUCCESS);
    return DWORD(at);
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh)
{
    const int fd = descriptor(file);
    struct stat st{};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        // An unknown handle has already set ERROR_INVALID_HANDLE in descriptor, so only an fstat
        // failure sets the error here.
        if (fd >= 0)
            AfxFailWithErrno();
        return INVALID_FILE_SIZE;
    }
    if (sizeHigh)
        *sizeHigh = DWORD(static_cast<unsigned long long>(st.st_size) >> 32);
    return DWORD(st.st_size);
}

BOOL FlushFileBuffers(HANDLE file)
{
    const int fd = descriptor(file);
    if (fd < 0)
        return FALSE;
    return ::fsync(fd) == 0 ? TRUE : AfxFailWithErrno();
}

BOOL CloseHandle(HANDLE object)
{
    FileHandle* handle = table().remove(object);
    if (!handle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const int r = ::close(handle->fd);
    delete handle;
    // EINTR from close counts as success; the entry is gone from the table either way.
    return r == 0 || errno == EINTR ? TRUE : AfxFailWithErrno();
}
