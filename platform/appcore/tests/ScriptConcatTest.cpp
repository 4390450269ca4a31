// The scripts' table.concat answers as the language's own: every case is run
// through the library's function and ours in one interpreter and the answers
// (the text, or the error's words) compared; a long list is joined whole.
#include "ScriptConcat.h"

#include <lua.hpp>

#include <gtest/gtest.h>

namespace {

// Each case's pcall result is packed as "ok|type:value", so error messages are compared as well as
// values. table.unpack(c, 1, 4) passes exactly four arguments, so nils inside a case still reach
// both functions. The script returns the labels of differing cases joined by newlines, or an empty
// string when all agree.
const char kCompare[] = R"(
local function pack(ok, value) return tostring(ok) .. '|' .. type(value) .. ':' .. tostring(value) end
local with_index = setmetatable({}, {__index = function(_, i) if i <= 3 then return 'm' .. i end end})
local with_len = setmetatable({'a', 'b', 'c'}, {__len = function() return 2 end})
local holes = {'a', nil, 'c'}
local cases = {
  {{}}, {{'a'}}, {{'a', 'b', 'c'}}, {{'a', 'b', 'c'}, ', '}, {{'a', 'b', 'c'}, ''}, {{'a', 'b', 'c'}, nil, 2},
  {{'a', 'b', 'c'}, '-', 2, 3}, {{'a', 'b', 'c'}, '-', 3, 2}, {{'a', 'b', 'c'}, '-', 1, 1}, {{'a', 'b'}, '-', 0, 1},
  {{'a', 'b'}, '-', 1, 5}, {{'a', 'b', 'c'}, '-', 2.0, 3}, {{'a', 'b', 'c'}, '-', 1.5}, {{'a', 'b', 'c'}, '-', '2'},
  {{'a', 'b', 'c'}, 7}, {{'a', 'b', 'c'}, {}}, {{1, 2.5, 'x'}, ','}, {{'x', 3}}, {{'a', true, 'c'}, ','},
  {{'a', {}, 'c'}}, {{'Счёт', '№', 'Иванов'}, ' '}, {{'a\0b', '\0'}, '\0'}, {{'', '', ''}, ','},
  {with_index, '+', 1, 3}, {with_index}, {with_len, '/'}, {holes, ',', 1, 3}, {holes},
  {{'a', 'b'}, '', math.mininteger, math.mininteger + 1}, {{'a'}, '', math.maxinteger - 1, math.maxinteger},
  {'not a list'}, {nil}, {{'a', 'b', 'c'}, nil, nil, 2},
}
local differ = {}
for n, c in ipairs(cases) do
  local mine = pack(pcall(table.concat, table.unpack(c, 1, 4)))
  local theirs = pack(pcall(lualib.concat, table.unpack(c, 1, 4)))
  if mine ~= theirs then differ[#differ + 1] = n .. ': ' .. mine .. ' ~= ' .. theirs end
end
local lines, more = {}, {}
for i = 1, 20000 do lines[i] = '<tr><td>' .. i .. '</td><td>Поставщик</td></tr>' end
for i = 1, 300 do more[i] = string.rep(string.char(65 + i % 26), i) end
for n, c in ipairs({{lines}, {lines, '\n'}, {lines, ', ', 17, 19000}, {more}, {more, '|', 2}}) do
  if table.concat(table.unpack(c)) ~= lualib.concat(table.unpack(c)) then differ[#differ + 1] = 'long ' .. n end
end
return table.concat(differ, '\n')
)";

TEST(ScriptConcatTest, AnswersAsTheLanguagesOwn)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // Copies the library's own table.concat into a new global lualib before OpenSizedConcat runs,
    // because after that call table.concat would give ours.
    lua_newtable(L);
    lua_getglobal(L, "table");
    lua_getfield(L, -1, "concat");
    // The stack is [new table, table, concat], so -3 is the new table that receives the concat
    // field.
    lua_setfield(L, -3, "concat");
    lua_pop(L, 1);
    lua_setglobal(L, "lualib");
    appcore::OpenSizedConcat(L);
    // The stack becomes table, table.concat, lualib, lualib.concat, so -1 and -3 compare the two
    // functions. They are equal only if OpenSizedConcat did not replace table.concat.
    lua_getglobal(L, "table");
    lua_getfield(L, -1, "concat");
    lua_getglobal(L, "lualib");
    lua_getfield(L, -1, "concat");
    EXPECT_FALSE(lua_rawequal(L, -1, -3)) << "the table library holds ours";
    // Empties the stack so the script's single result lands at -1.
    lua_settop(L, 0);
    // On failure luaL_dostring leaves the error text at -1, which the assertion prints.
    ASSERT_EQ(luaL_dostring(L, kCompare), LUA_OK) << lua_tostring(L, -1);
    // An empty string means no case and no long join differed.
    EXPECT_STREQ(lua_tostring(L, -1), "");
    lua_close(L);
}

} // namespace
