// A scope in which the scripts' garbage collector of the calling thread's
// interpreter takes no steps. The collector steps as the scripts allocate: a
// save's checks and posting statements allocate some 200 KB for a hundred
// lines, and a step that fell due among them (a sweep of the dead objects
// the work between two saves had left: some 3 M instructions, in one save of
// several) made the user wait at the save for garbage that was not the
// save's. A save holds the steps off; what it allocated is not made up
// afterwards: the collector's cycle ends that much later, driven on by the
// allocations outside such scopes, and frees the save's garbage with the
// rest. An allocation beyond the scripts' memory limit still collects at
// once, so a script's errors are the same with or without a hold. Scopes
// nest and belong to the thread that made them; one made where the
// collector was stopped already (or with no interpreter on the thread)
// changes nothing.
#pragma once

struct lua_State;

namespace appcore {

class CScriptCollectorHold {
public:
    CScriptCollectorHold();
    // Holds the collector of `state` (the tests' own interpreters).
    explicit CScriptCollectorHold(lua_State* state);
    ~CScriptCollectorHold();
    CScriptCollectorHold(const CScriptCollectorHold&) = delete;
    CScriptCollectorHold& operator=(const CScriptCollectorHold&) = delete;

private:
    // The interpreter whose collector this scope stopped; null when it
    // stopped none.
    lua_State* m_stopped = nullptr;
};

} // namespace appcore
