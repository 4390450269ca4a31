#include "ScriptCollectorMakeUp.h"

#include "CInterpriter.h"

#include <lua.hpp>

namespace appcore {

CScriptCollectorMakeUp::CScriptCollectorMakeUp()
    : CScriptCollectorMakeUp(CInterpriter::GetCurrent() ? CInterpriter::GetCurrent()->State() : nullptr)
{
}

CScriptCollectorMakeUp::CScriptCollectorMakeUp(lua_State* state) : m_state(state)
{
    if (m_state)
        m_kilobytes = lua_gc(m_state, LUA_GCCOUNT);
}

CScriptCollectorMakeUp::~CScriptCollectorMakeUp()
{
    // A step is taken even of a stopped collector: a held one is left to
    // its holder.
    if (!m_state || lua_gc(m_state, LUA_GCISRUNNING) == 0)
        return;
    const int grown = lua_gc(m_state, LUA_GCCOUNT) - m_kilobytes;
    // The steps the growth would have paid, as if it were allocated now.
    if (grown > 0)
        lua_gc(m_state, LUA_GCSTEP, grown);
}

} // namespace appcore
