// A scope whose end makes up the scripts' collector steps for what the
// scripts allocated within it while their collector was held off
// (ScriptCollectorHold.h), around a whole save with its questions.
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
// The steps of the thread's own interpreter are taken when the program's
// loop next runs, after the save has returned to it: nobody waits for them
// there, where a form without a question after its save (the cash order,
// the form staying open on its number) would have the user wait for them
// inside the save. An interpreter named by the caller (the tests' own) has
// them taken as the scope ends.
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
    int m_kilobytes = 0;     // the scripts' memory when the scope began
    bool m_later = false;    // taken when the program's loop next runs
};

} // namespace appcore
