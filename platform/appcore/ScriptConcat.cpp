#include "ScriptConcat.h"

#include <lua.hpp>

#include <cstring>

namespace appcore {

namespace {

// The language's own table.concat (upvalue 1) with the arguments as given.
int LanguagesOwn(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// The optional argument at `index` as a whole number (`fallback` when it is
// absent); false when it is given as anything else.
bool WholeArgument(lua_State* L, int index, lua_Integer fallback, lua_Integer& value)
{
    if (lua_isnoneornil(L, index)) {
        value = fallback;
        return true;
    }
    if (!lua_isinteger(L, index))
        return false;
    value = lua_tointeger(L, index);
    return true;
}

int SizedConcat(lua_State* L)
{
    const int given = lua_gettop(L);
    if (given < 1 || given > 4 || lua_type(L, 1) != LUA_TTABLE)
        return LanguagesOwn(L);
    if (lua_getmetatable(L, 1)) { // its pieces may come through __index
        lua_pop(L, 1);
        return LanguagesOwn(L);
    }
    size_t separatorLength = 0;
    const char* separator = "";
    if (!lua_isnoneornil(L, 2)) {
        if (lua_type(L, 2) != LUA_TSTRING)
            return LanguagesOwn(L);
        separator = lua_tolstring(L, 2, &separatorLength);
    }
    lua_Integer first = 1, last = 0;
    if (!WholeArgument(L, 3, 1, first) || !WholeArgument(L, 4, lua_Integer(lua_rawlen(L, 1)), last))
        return LanguagesOwn(L);
    if (first > last) {
        lua_pushliteral(L, "");
        return 1;
    }
    // The text's size: every piece must be a text.
    size_t total = 0;
    for (lua_Integer i = first;; ++i) {
        if (lua_rawgeti(L, 1, i) != LUA_TSTRING) {
            lua_pop(L, 1);
            return LanguagesOwn(L);
        }
        total += lua_rawlen(L, -1);
        lua_pop(L, 1);
        if (i == last)
            break;
        total += separatorLength;
    }
    const int top = lua_gettop(L);
    luaL_Buffer buffer;
    char* const start = luaL_buffinitsize(L, &buffer, total);
    // The buffer's making may run the collector, and a finalizer may change
    // the list: the pieces are looked at again as they are written.
    char* at = start;
    for (lua_Integer i = first;; ++i) {
        size_t length = 0;
        const char* piece = lua_rawgeti(L, 1, i) == LUA_TSTRING ? lua_tolstring(L, -1, &length) : nullptr;
        if (!piece || length > total - size_t(at - start)) {
            lua_settop(L, top);
            return LanguagesOwn(L);
        }
        std::memcpy(at, piece, length);
        at += length;
        lua_pop(L, 1);
        if (i == last)
            break;
        if (separatorLength > total - size_t(at - start)) {
            lua_settop(L, top);
            return LanguagesOwn(L);
        }
        std::memcpy(at, separator, separatorLength);
        at += separatorLength;
    }
    if (size_t(at - start) != total) {
        lua_settop(L, top);
        return LanguagesOwn(L);
    }
    luaL_pushresultsize(&buffer, total);
    return 1;
}

} // namespace

void OpenSizedConcat(lua_State* L)
{
    lua_getglobal(L, LUA_TABLIBNAME);
    lua_getfield(L, -1, "concat");
    lua_pushcclosure(L, SizedConcat, 1);
    lua_setfield(L, -2, "concat");
    lua_pop(L, 1);
}

} // namespace appcore
