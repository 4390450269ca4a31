// The pattern functions of the scripts' string library (find, match, gmatch,
// gsub) with the language's own pattern rules, matched by a matcher of ours
// that looks at the evaluation's time limit as it goes. The library's own
// matcher runs inside one C call, where the interpreter's step hook never
// fires: a pattern that backtracks over a long text ran for seconds past the
// limit. Ours stops such a match within a second of the limit with the
// limit's own error.
#pragma once
#include "afx.h"

struct lua_State;

namespace appcore {

// Puts the guarded functions into the string table of `L` (and so into the
// strings' methods). `overdue` is called every few thousand matching steps
// and raises the limit's error when the evaluation ran out of time.
AFX_EXT_API void OpenGuardedPatterns(lua_State* L, void (*overdue)(lua_State*));

} // namespace appcore
