#include "ScriptCollectorMakeUp.h"

#include "CInterpriter.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <lua.hpp>

namespace appcore {

namespace {

lua_State* CurrentState()
{
    CInterpriter* interpriter = CInterpriter::GetCurrent();
    return interpriter ? interpriter->State() : nullptr;
}

// The steps `kilobytes` of allocation would have paid, unless the collector
// is held.
void TakeSteps(lua_State* state, int kilobytes)
{
    if (state && lua_gc(state, LUA_GCISRUNNING) != 0)
        lua_gc(state, LUA_GCSTEP, kilobytes);
}

} // namespace

CScriptCollectorMakeUp::CScriptCollectorMakeUp() : CScriptCollectorMakeUp(CurrentState())
{
    const QCoreApplication* app = QCoreApplication::instance();
    m_later = app && app->thread() == QThread::currentThread();
}

CScriptCollectorMakeUp::CScriptCollectorMakeUp(lua_State* state) : m_state(state)
{
    if (m_state)
        m_kilobytes = lua_gc(m_state, LUA_GCCOUNT);
}

CScriptCollectorMakeUp::~CScriptCollectorMakeUp()
{
    // A held collector is left to its holder.
    if (!m_state || lua_gc(m_state, LUA_GCISRUNNING) == 0)
        return;
    const int grown = lua_gc(m_state, LUA_GCCOUNT) - m_kilobytes;
    if (grown <= 0)
        return;
    if (!m_later) {
        TakeSteps(m_state, grown);
        return;
    }
    // The interpreter is asked for again when the loop runs: the program's
    // lives as long as the program, and none left by then takes nothing.
    QTimer::singleShot(0, QCoreApplication::instance(), [grown] { TakeSteps(CurrentState(), grown); });
}

} // namespace appcore
