// The scripts' pattern functions answer as the language's own: every case is
// run through the library's functions and ours in one interpreter and the
// answers (values, or the error's words) compared. In the scripts'
// interpreter they stop a long match at the time limit.
#include "CInterpriter.h"
#include "HookRecorder.h"
#include "ScriptLimits.h"
#include "ScriptPatterns.h"

#include <lua.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs each case through both sets of functions: `lualib.<name>`, the language's own, kept
// before ours took the string table's places.
const char kCompare[] = R"(
local function pack(ok, ...)
  local parts = { tostring(ok) }
  for i = 1, select('#', ...) do parts[#parts + 1] = type((select(i, ...))) .. ':' .. tostring((select(i, ...))) end
  return table.concat(parts, '|')
end
local function iterate(gmatch, ...)
  local parts = {}
  for a, b in gmatch(...) do parts[#parts + 1] = tostring(a) .. ',' .. tostring(b) end
  return table.concat(parts, ';')
end
local cases = {
  {'find', 'hello world', 'o w'}, {'find', 'hello world', 'l+'}, {'find', 'hello', 'l', -2},
  {'find', 'hello', 'l', -10}, {'find', 'hello', '', 10}, {'find', 'hello', '', 6}, {'find', 'a.b', '.', 1, true},
  {'find', 'a+b', '+', 1, true}, {'find', 'abc', '^b'}, {'find', 'abc', 'c$'}, {'find', 'a$c', '$c'},
  {'find', 'key = value', '(%w+)%s*=%s*(%w+)'}, {'find', 'abc', '()b()'}, {'find', '', ''}, {'find', 'abc', 'x*'},
  {'match', 'THE (quick) fox', '%((%a+)%)'}, {'match', 'f(a(b)c)d', '%b()'}, {'match', 'THE', '%f[%a]%a+'},
  {'match', 'hello hello', '(h%a+) %1'}, {'match', '  trim me  ', '^%s*(.-)%s*$'}, {'match', 'x]y', '[]]'},
  {'match', 'a-b', '[a%-]+'}, {'match', 'Z09', '[^%d]'}, {'match', '2024-03-01', '(%d+)-(%d+)-(%d+)'},
  {'match', 'abc', 'a?b?c?d?'}, {'match', 'aaab', 'a-b'}, {'match', 'ab', '[a-'}, {'match', 'x', '%'},
  {'match', 'x', '(x'}, {'match', 'x', 'x)'}, {'match', 'x', '%1'}, {'match', 'x', '%f'}, {'match', 'x', '%b'},
  {'match', 'x', '[x'}, {'match', '\0a\0', '%z?a'}, {'match', 'Счёт 230405', '(%d%d%d)(%d+)'},
  {'match', 'привет', '[\208\209][\128-\191]'}, {'match', 'abc', '.-$'}, {'match', '(', '%('}, {'match', 'a.b', '%.(.)'},
  {'match', 'x=1, y=2', '(%w)=(%d)', 5}, {'match', 'abc', '((a)(b))'}, {'match', string.rep('a', 12), string.rep('a?', 12) .. string.rep('a', 12)},
  {'gsub', 'hello world', 'o', '0'}, {'gsub', 'hello world', '(%w+)', '<%1>'}, {'gsub', 'abc', '', '-'},
  {'gsub', 'abc', '%w', '%0%0'}, {'gsub', 'a,b,,c', ',', ';', 2}, {'gsub', 'abc', '^a', 'x'}, {'gsub', 'aaa', '^a', 'x'},
  {'gsub', 'abc', 'b', '%%'}, {'gsub', 'abc', 'b', '%2'}, {'gsub', 'abc', 'b', '%x'}, {'gsub', 'abc', '()b', '%1'},
  {'gsub', '$name and $other', '%$(%w+)', {name = 'Иван'}}, {'gsub', 'a b c', '%w', function(x) if x == 'b' then return false end return x:upper() end},
  {'gsub', 'a b', '%w', function() return {} end}, {'gsub', 'abc', 'b', 7},
  {'gsub', 'one two', '(%w+) (%w+)', '%2 %1'}, {'gsub', '  x  ', '^%s+', ''}, {'gsub', 'x y', '%s*', '.'},
  {'gsub', 'abc', '.', {a = 1, b = true}},
}
local differ = {}
for n, c in ipairs(cases) do
  local name = c[1]
  local mine = pack(pcall(string[name], table.unpack(c, 2, 6)))
  local theirs = pack(pcall(lualib[name], table.unpack(c, 2, 6)))
  if mine ~= theirs then differ[#differ + 1] = n .. ' ' .. name .. ': ' .. mine .. ' ~= ' .. theirs end
end
local walks = { {'hello world from lua', '%a+'}, {'k=v, a=b', '(%w+)=(%w+)'}, {'abc', ''}, {'abc', 'x*'},
  {'a,b,,c', '([^,]*)'}, {'^a^a', '^a'}, {'one two', '%a+', 4}, {'one', '%a+', 10}, {'a1b2', '()%d()'} }
for n, w in ipairs(walks) do
  local mine = iterate(string.gmatch, table.unpack(w, 1, 3))
  local theirs = iterate(lualib.gmatch, table.unpack(w, 1, 3))
  if mine ~= theirs then differ[#differ + 1] = 'walk ' .. n .. ': ' .. mine .. ' ~= ' .. theirs end
end
return table.concat(differ, '\n')
)";

TEST(ScriptPatternsTest, AnswerAsTheLanguagesOwnFunctions)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_newtable(L);
    for (const char* name : {"find", "match", "gmatch", "gsub"}) {
        lua_getglobal(L, "string");
        lua_getfield(L, -1, name);
        lua_setfield(L, -3, name);
        lua_pop(L, 1);
    }
    lua_setglobal(L, "lualib");
    appcore::OpenGuardedPatterns(L, nullptr);
    lua_getglobal(L, "string");
    lua_getfield(L, -1, "find");
    lua_getglobal(L, "lualib");
    lua_getfield(L, -1, "find");
    EXPECT_FALSE(lua_rawequal(L, -1, -3)) << "the string table holds ours";
    lua_settop(L, 0);
    ASSERT_EQ(luaL_dostring(L, kCompare), LUA_OK) << lua_tostring(L, -1);
    EXPECT_STREQ(lua_tostring(L, -1), "");
    lua_close(L);
}

// A match that backtracks over a long text runs inside one call of the
// library, where the step hook never looks at the clock: the scripts'
// interpreter stops it at its time limit all the same, from inside the match.
// The script catches the stop itself, so an interpreter whose matcher does not
// look at the limit lets each match run to its end (many seconds) and answers
// "дошел".
TEST(ScriptPatternsTest, ABacktrackingMatchIsStoppedWhenTold)
{
    HookRecorder hooks;
    CInterpriter interpriter;
    appcore::SetScriptTimeLimit(1);
    for (const std::string match : {"return string.find(s, 'a*a*a*b')", "for w in s:gmatch('a*a*a*b') do end",
                                    "return s:match('.-.-.-b')", "return s:gsub('a*a*a*b', '')"}) {
        const std::string call = "(function() local s = string.rep('a', 400) local ok, e = pcall(function() " + match
                                 + " end) return ok and 'дошел' or e end)()";
        std::string answer;
        EXPECT_TRUE(interpriter.Evaluate(call.c_str(), nullptr, answer)) << match;
        EXPECT_NE(answer.find("он выполнялся дольше 1 с"), std::string::npos) << match << ": " << answer;
    }
    appcore::SetScriptTimeLimit(0);
    EXPECT_TRUE(hooks.errors.empty());
}

} // namespace
