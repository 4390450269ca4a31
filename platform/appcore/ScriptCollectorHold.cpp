#include "ScriptCollectorHold.h"

#include "CInterpriter.h"

#include <lua.hpp>

namespace appcore {

namespace {

lua_State* CurrentState()
{
    CInterpriter* interpriter = CInterpriter::GetCurrent();
    return interpriter ? interpriter->State() : nullptr;
}

} // namespace

CScriptCollectorHold::CScriptCollectorHold() : CScriptCollectorHold(CurrentState()) {}

CScriptCollectorHold::CScriptCollectorHold(lua_State* state)
{
    // An outer hold, or a collector stopped by anyone else, stays as it is:
    // only the scope that stopped it starts it again.
    if (state && lua_gc(state, LUA_GCISRUNNING) != 0) {
        lua_gc(state, LUA_GCSTOP);
        m_stopped = state;
    }
}

CScriptCollectorHold::~CScriptCollectorHold()
{
    if (m_stopped)
        lua_gc(m_stopped, LUA_GCRESTART);
}

} // namespace appcore
