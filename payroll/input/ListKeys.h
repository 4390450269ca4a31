// The keys of the payroll's read-only lists that answer the form which asked.
#pragma once
#include "afx.h"

namespace npaymar {

// Enter picks the current row once: the keystrokes already queued go, and
// true is answered for the press itself (the list picks and consumes it).
bool EnterPicks(const MSG* pMsg);

} // namespace npaymar
