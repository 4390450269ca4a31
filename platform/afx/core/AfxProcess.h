// Running another program to its end: the counterpart of ShellExecute (which
// starts a program detached and never learns how it ended) for the steps whose
// result the caller needs, as packing the bank files into an archive.
#pragma once

#include "CString.h"

#include <QStringList>

// What AfxRunProgramWait answers besides the program's own exit status.
enum AfxRunFailure {
    AFX_RUN_NOT_FOUND = -1,   // no such program (in `directory`, as a path, or on PATH)
    AFX_RUN_NOT_STARTED = -2, // it could not be started
    AFX_RUN_TIMED_OUT = -3,   // it did not end within the limit and was stopped
    AFX_RUN_CRASHED = -4,     // it ended by a crash
};

// Starts `program` with `arguments` in the working folder `directory` (paths
// written the Windows way are read as AfxNativePath reads them; a relative
// program name is looked for in `directory`, then on PATH), waits at most
// `timeoutMs` for its end and answers its exit status (0 for success as the
// program sees it), or one of AfxRunFailure. The program gets no input.
int AfxRunProgramWait(const CString& program, const QStringList& arguments, const CString& directory,
                      int timeoutMs);
