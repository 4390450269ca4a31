// A scope whose end takes the scripts' collector steps for what the scripts
// allocated within it while their collector was held off
// (ScriptCollectorHold.h): made where nobody waits for the work any more,
// around a whole save with its questions, so that its end comes after the
// user has answered the last of them.
//
// A hold defers the steps its allocations would have paid; the steps are
// driven on by the allocations outside holds. A user who only saves (one
// document after another, the form filled from the choosers and saved
// again) makes none: the scripts' garbage was then never collected, the
// scripts' memory grew by what every save left (some 220 KB for a receipt
// of 50 lines, and the lists the posting rules keep for its statements with
// it), and every save allocated on pages the program had never touched
// (some 50-70 page faults a save, each a trip into the kernel).
//
// Nothing is taken when the scripts' memory did not grow, nor while the
// collector is held (an outer hold, or the scripts stopped it themselves):
// whoever holds it then is the one to make it up.
#pragma once

struct lua_State;

namespace appcore {

class CScriptCollectorMakeUp {
public:
    // The calling thread's interpreter (none: the scope changes nothing).
    CScriptCollectorMakeUp();
    // The interpreter of `state` (the tests' own interpreters).
    explicit CScriptCollectorMakeUp(lua_State* state);
    ~CScriptCollectorMakeUp();
    CScriptCollectorMakeUp(const CScriptCollectorMakeUp&) = delete;
    CScriptCollectorMakeUp& operator=(const CScriptCollectorMakeUp&) = delete;

private:
    lua_State* m_state = nullptr;
    int m_kilobytes = 0;  // the scripts' memory when the scope began
};

} // namespace appcore
