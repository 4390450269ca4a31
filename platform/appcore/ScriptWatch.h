// The watch over long evaluations: the scripts' step and time checks are
// armed only once an evaluation has run a while.
//
// The checks are an instruction hook of the interpreter, and a hook in place
// sends every instruction of every script through the interpreter's tracing
// path, a tenth of the time of a save and up to a third of a long page's
// making. Almost every evaluation ends in milliseconds and a report's page of
// thousands of entries within a second, so the hook is set only for one that
// is still running after ten ticks (1.0-1.1 s) of the watch thread; a runaway
// loop is then stopped as before, a second later at most (the limits are
// 2,000,000,000 steps and minutes).
//
// The watch thread cannot set a hook on a running interpreter of another
// thread: the interpreter is not safe for that. It sends the evaluating
// thread a signal, whose handler sets the hook on that thread, the way the
// interpreter allows a hook to be set from a signal. A signal can break a
// wait of a database driver or a file write in the middle, so it is sent only
// while the thread runs the scripts themselves: a host function (the program's
// app.* and db.* calls) marks itself in and out, the watch never signals a
// thread inside one, and a thread entering one with a signal on its way
// takes the signal first. An evaluation that sits long inside a host function
// is armed without a signal, as the host function returns or calls the next.
#pragma once
#include "afx.h"

struct lua_State;

namespace appcore::scriptwatch {

using ArmHook = void (*)(lua_State*);

// One outermost evaluation of the thread, around its protected call. `arm`
// sets the step hook on `L`; with `armAtOnce` (a lowered step or time limit counts
// from the first step) it is set at once. The hook is removed at the end.
class AFX_EXT_API Evaluation {
public:
    Evaluation(lua_State* L, ArmHook arm, bool armAtOnce);
    ~Evaluation();
    Evaluation(const Evaluation&) = delete;
    Evaluation& operator=(const Evaluation&) = delete;

private:
    bool m_nested = false;
    bool m_leftHost = false;
    lua_State* m_otherState = nullptr; // another interpreter of the thread, armed for the nested call
};

// A host function's body runs between these (ScriptHostFunction), and so does
// the host's code around an evaluation nested in a host function.
AFX_EXT_API void EnterHost();
AFX_EXT_API bool LeaveHost(); // false when the thread was in no host function

// Whether the thread's evaluation has its step hook set (for tests).
AFX_EXT_API bool IsArmed();

} // namespace appcore::scriptwatch
