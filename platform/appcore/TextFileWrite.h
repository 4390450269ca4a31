// Files the scripts write without asking for them: a copy of a file and a
// text written under a name the script gives (an export into a folder the
// user chose on the form). Through the file layer, so paths may be written
// the Windows way. A failure is shown to the user with its reason and
// answers FALSE; nothing is left half written.
#pragma once

#include "afx.h"

namespace appcore {

// Copies `source` over `target` (an older target is replaced in one step).
BOOL CopyFileReported(const CString& source, const CString& target);
// Writes `text` into `path` as UTF-8, replacing an older file in one step.
BOOL WriteTextFileReported(const CString& path, const CString& text);

} // namespace appcore
