/*
 * Replaces string.find, string.match, string.gmatch and string.gsub with a backtracking pattern
 * matcher that calls a hook every 4096 matching steps, so that a long match can be stopped from
 * inside C. A Matcher holds one match attempt: the subject's bounds, the pattern's end, a stack of
 * captures and a budget of recursion depth. The four entry points build it with Prepared, call
 * restart before each start position, and run match; its captures are then pushed as results or
 * used for replacements. OpenGuardedPatterns must run first: it sets the shared hook and puts the
 * functions into the string table.
 */
#include "ScriptPatterns.h"

#include <lua.hpp>

#include <cctype>
#include <cstring>

namespace appcore {

namespace {

// The hook set by OpenGuardedPatterns and read by look; there is one for the whole process, so the
// last call decides it, and null means matching never looks at the clock.
void (*g_overdue)(lua_State*) = nullptr;

constexpr char kEscape = '%';
// Capture lengths below zero are markers: kUnfinished for a capture opened but not yet closed,
// kPosition for "()", which yields the position as a number instead of text.
constexpr ptrdiff_t kUnfinished = -1;
constexpr ptrdiff_t kPosition = -2;
// The recursion budget of one match attempt; restart refills it, and running out raises "pattern
// too complex".
constexpr int kMaxDepth = 200;
constexpr int kMaxCaptures = 32;  // as the language's own library
// Matching steps between two looks at the clock: a look costs some 20 ns, a
// step a few; a backtracking match makes millions of steps a second.
constexpr unsigned kStepsPerLook = 4096;

// Bytes above 127 become 128 to 255, which keeps them in the range the <cctype> functions accept
// and makes the range comparisons in inSet order them as unsigned.
unsigned char Byte(char c)
{
    return static_cast<unsigned char>(c);
}

struct Capture {
    const char* start;
    ptrdiff_t length;
};

// steps is never reset by restart, so the count runs on across start positions and across calls of
// one gmatch iterator.
struct Matcher {
    lua_State* L;
    const char* subject;
    const char* subjectEnd;
    const char* patternEnd;
    int level = 0;
    int depth = kMaxDepth;
    unsigned steps = 0;
    Capture captures[kMaxCaptures];

    void restart()
    {
        level = 0;
        depth = kMaxDepth;
    }

    // Past the single-character class that starts at p.
    const char* classEnd(const char* p) const
    {
        // For '[' the scan skips escaped characters and only tests for ']' after taking one
        // character, so "[%]a]" is one class holding ']' and 'a', and "[]a]" holds ']' and 'a'.
        if (*p++ == kEscape) {
            if (p == patternEnd)
                luaL_error(L, "malformed pattern (ends with '%%')");
            return p + 1;
        }
        if (p[-1] == '[') {
            if (*p == '^')
                ++p;
            do {  // the first character of a set is never its end
                if (p == patternEnd)
                    luaL_error(L, "malformed pattern (missing ']')");
                if (*(p++) == kEscape && p < patternEnd)
                    ++p;
            } while (*p != ']');
            return p + 1;
        }
        return p;
    }

    static bool inClass(int c, int cl)
    {
        bool found;
        // The class letter picks the test and a capital letter negates it, so %D is any non-digit;
        // any other character matches itself, which is how %% matches '%' and %. matches '.'.
        switch (std::tolower(cl)) {
        case 'a': found = std::isalpha(c); break;
        case 'c': found = std::iscntrl(c); break;
        case 'd': found = std::isdigit(c); break;
        case 'g': found = std::isgraph(c); break;
        case 'l': found = std::islower(c); break;
        case 'p': found = std::ispunct(c); break;
        case 's': found = std::isspace(c); break;
        case 'u': found = std::isupper(c); break;
        case 'w': found = std::isalnum(c); break;
        case 'x': found = std::isxdigit(c); break;
        case 'z': found = c == 0; break;  // kept by the language for old scripts
        default: return cl == c;
        }
        return std::isupper(cl) ? !found : found;
    }

    // p at the set's "[", last at its "]".
    static bool inSet(int c, const char* p, const char* last)
    {
        bool wanted = true;
        if (p[1] == '^') {
            wanted = false;
            ++p;
        }
        // A range needs a character after '-' before the ']', so "[a-]" holds 'a' and '-' as two
        // plain members.
        while (++p < last) {
            if (*p == kEscape) {
                ++p;
                if (inClass(c, Byte(*p)))
                    return wanted;
            } else if (p[1] == '-' && p + 2 < last) {
                p += 2;
                if (Byte(p[-2]) <= c && c <= Byte(*p))
                    return wanted;
            } else if (Byte(*p) == c) {
                return wanted;
            }
        }
        return !wanted;
    }

    // At the subject's end this answers false, which is what stops every repetition there; for a
    // set, ep - 1 is its closing ']'.
    bool single(const char* s, const char* p, const char* ep) const
    {
        if (s >= subjectEnd)
            return false;
        const int c = Byte(*s);
        switch (*p) {
        case '.': return true;
        case kEscape: return inClass(c, Byte(p[1]));
        case '[': return inSet(c, p, ep - 1);
        default: return Byte(*p) == c;
        }
    }

    // %bxy matches from an x to its balancing y, counting nesting: "%b()" over "(a(b)c)d" ends
    // just before 'd'. Escapes in the subject are not considered.
    const char* balance(const char* s, const char* p) const
    {
        if (p >= patternEnd - 1)
            luaL_error(L, "malformed pattern (missing arguments to '%%b')");
        if (s >= subjectEnd || *s != *p)
            return nullptr;
        const char open = p[0];
        const char close = p[1];
        int depthOpen = 1;
        while (++s < subjectEnd) {
            if (*s == close) {
                if (--depthOpen == 0)
                    return s + 1;
            } else if (*s == open) {
                ++depthOpen;
            }
        }
        return nullptr;
    }

    // Greedy repetition: counts every repeat first, then tries the rest of the pattern from the
    // longest run down to none, so "a*b" over "aab" succeeds at the first try after two repeats.
    const char* longest(const char* s, const char* p, const char* ep)
    {
        ptrdiff_t i = 0;
        while (single(s + i, p, ep))
            ++i;
        for (; i >= 0; --i)
            if (const char* end = match(s + i, ep + 1))
                return end;
        return nullptr;
    }

    // Lazy repetition: tries the rest of the pattern first and takes one more character only when
    // that fails.
    const char* shortest(const char* s, const char* p, const char* ep)
    {
        for (;;) {
            if (const char* end = match(s, ep + 1))
                return end;
            if (!single(s, p, ep))
                return nullptr;
            ++s;
        }
    }

    // On failure the capture is popped again, so backtracking leaves no stale capture behind.
    const char* openCapture(const char* s, const char* p, ptrdiff_t what)
    {
        if (level >= kMaxCaptures)
            luaL_error(L, "too many captures");
        captures[level] = {s, what};
        ++level;
        const char* end = match(s, p);
        if (!end)
            --level;
        return end;
    }

    // Closes the innermost capture still unfinished, which is how nested parentheses pair up; a
    // failed remainder reopens it for backtracking.
    const char* closeCapture(const char* s, const char* p)
    {
        int open = level - 1;
        while (open >= 0 && captures[open].length != kUnfinished)
            --open;
        if (open < 0)
            luaL_error(L, "invalid pattern capture");
        captures[open].length = s - captures[open].start;
        const char* end = match(s, p);
        if (!end)
            captures[open].length = kUnfinished;
        return end;
    }

    // '1' to '9' give indices 0 to 8; a reference to a capture not yet closed, as in "(a%1)", is
    // refused.
    int checkedCapture(int digit) const
    {
        const int n = digit - '1';
        if (n < 0 || n >= level || captures[n].length == kUnfinished)
            luaL_error(L, "invalid capture index %%%d", n + 1);
        return n;
    }

    const char* sameAsCapture(const char* s, int digit) const
    {
        const Capture& c = captures[checkedCapture(digit)];
        if (subjectEnd - s >= c.length && std::memcmp(c.start, s, static_cast<size_t>(c.length)) == 0)
            return s + c.length;
        return nullptr;
    }

    // The hook may raise a Lua error, which ends the match by longjmp; depth is then not restored,
    // but restart refills it for the next attempt.
    void look()
    {
        if (++steps % kStepsPerLook == 0 && g_overdue)
            g_overdue(L);
    }

    // Answers the end of the match or null. Plain single characters advance in the loop without
    // recursion; captures, optional items and repetitions recurse and then break, since the
    // recursive call has already matched the rest of the pattern.
    const char* match(const char* s, const char* p)
    {
        if (depth-- == 0)
            luaL_error(L, "pattern too complex");
        look();
        while (s && p != patternEnd) {
            if (*p == '(') {
                s = p[1] == ')' ? openCapture(s, p + 2, kPosition) : openCapture(s, p + 1, kUnfinished);
                break;
            }
            if (*p == ')') {
                s = closeCapture(s, p + 1);
                break;
            }
            // '$' is an anchor only as the pattern's last character; anywhere else it is matched
            // as itself.
            if (*p == '$' && p + 1 == patternEnd) {
                if (s != subjectEnd)
                    s = nullptr;
                break;
            }
            // On success four pattern characters are consumed: '%', 'b' and the two delimiters.
            if (*p == kEscape && p[1] == 'b') {
                s = balance(s, p + 2);
                if (s)
                    p += 4;
                continue;
            }
            // A frontier matches the empty string where the previous byte is outside the set and
            // the current one inside it; the subject's start and end count as '\0', so "%f[%w]"
            // matches at the start of "ab".
            if (*p == kEscape && p[1] == 'f') {
                p += 2;
                if (*p != '[')
                    luaL_error(L, "missing '[' after '%%f' in pattern");
                const char* ep = classEnd(p);
                const int before = s == subject ? 0 : Byte(s[-1]);
                const int at = s < subjectEnd ? Byte(*s) : 0;
                if (!inSet(before, p, ep - 1) && inSet(at, p, ep - 1))
                    p = ep;
                else
                    s = nullptr;
                continue;
            }
            if (*p == kEscape && std::isdigit(Byte(p[1]))) {
                s = sameAsCapture(s, Byte(p[1]));
                if (s)
                    p += 2;
                continue;
            }
            const char* ep = classEnd(p);
            // '\0' at the pattern's end means the item has no repetition suffix.
            const char repeat = ep < patternEnd ? *ep : '\0';
            // An item under '*', '?' or '-' may be repeated zero times, so a failed test skips it
            // instead of failing the match.
            if (!single(s, p, ep)) {
                if (repeat == '*' || repeat == '?' || repeat == '-')
                    p = ep + 1;
                else
                    s = nullptr;
                continue;
            }
            if (repeat == '?') {
                if (const char* end = match(s + 1, ep + 1)) {
                    s = end;
                    break;
                }
                p = ep + 1;
                continue;
            }
            // The first repeat of '+' has just been tested, so the greedy run starts one character
            // later.
            if (repeat == '+') {
                s = longest(s + 1, p, ep);
                break;
            }
            if (repeat == '*') {
                s = longest(s, p, ep);
                break;
            }
            if (repeat == '-') {
                s = shortest(s, p, ep);
                break;
            }
            ++s;
            p = ep;
        }
        ++depth;
        return s;
    }

    // Pushes capture i (the whole match for i 0 without captures).
    void pushCapture(int i, const char* s, const char* e)
    {
        if (i >= level) {
            if (i != 0)
                luaL_error(L, "invalid capture index %%%d", i + 1);
            lua_pushlstring(L, s, static_cast<size_t>(e - s));
            return;
        }
        const Capture& c = captures[i];
        if (c.length == kUnfinished)
            luaL_error(L, "unfinished capture");
        if (c.length == kPosition)
            lua_pushinteger(L, static_cast<lua_Integer>(c.start - subject) + 1);
        else
            lua_pushlstring(L, c.start, static_cast<size_t>(c.length));
    }

    // The captures, or the whole match for a pattern without any (none for
    // s null).
    int pushCaptures(const char* s, const char* e)
    {
        // find passes null for s, so a pattern without captures gives no extra results there,
        // while match gives the whole match.
        const int count = level == 0 && s ? 1 : level;
        luaL_checkstack(L, count, "too many captures");
        for (int i = 0; i < count; ++i)
            pushCapture(i, s, e);
        return count;
    }
};

Matcher Prepared(lua_State* L, const char* s, size_t ls, const char* p, size_t lp)
{
    Matcher m;
    m.L = L;
    m.subject = s;
    m.subjectEnd = s + ls;
    m.patternEnd = p + lp;
    return m;
}

// A start position as the string functions read it: negative from the end,
// 0 and below the start as 1.
size_t StartIndex(lua_Integer position, size_t length)
{
    // Gives a position from 1: with a length of 5, -2 gives 4, while 0 and -10 both give 1; a
    // position past the end is returned as it is for the caller to refuse.
    if (position > 0)
        return static_cast<size_t>(position);
    if (position == 0 || position < -static_cast<lua_Integer>(length))
        return 1;
    return length + static_cast<size_t>(position) + 1;
}

// The '\0' test is needed because strchr also finds its argument string's terminator, so a zero
// byte would otherwise count as special.
bool HasSpecials(const char* p, size_t lp)
{
    for (size_t i = 0; i < lp; ++i)
        if (std::strchr("^$*+?.([%-", p[i]) && p[i] != '\0')
            return true;
    return false;
}

// memchr finds each candidate for the first byte and memcmp checks the rest; last is the final
// start where the pattern still fits, and an empty pattern matches at s.
const char* FindPlain(const char* s, size_t ls, const char* p, size_t lp)
{
    if (lp == 0)
        return s;
    if (lp > ls)
        return nullptr;
    const char* const last = s + (ls - lp);
    for (const char* at = s; at <= last;) {
        at = static_cast<const char*>(std::memchr(at, *p, static_cast<size_t>(last - at) + 1));
        if (!at)
            return nullptr;
        if (std::memcmp(at + 1, p + 1, lp - 1) == 0)
            return at;
        ++at;
    }
    return nullptr;
}

int FindOrMatch(lua_State* L, bool find)
{
    size_t ls = 0;
    size_t lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    const size_t init = StartIndex(luaL_optinteger(L, 3, 1), ls) - 1;
    // init equal to ls is still allowed, so an empty pattern can match at the very end.
    if (init > ls) {
        luaL_pushfail(L);
        return 1;
    }
    // Results count from 1 and include both ends: finding "ll" in "hello" lands at offset 2 and
    // gives 3 and 4.
    if (find && (lua_toboolean(L, 4) || !HasSpecials(p, lp))) {
        if (const char* at = FindPlain(s + init, ls - init, p, lp)) {
            lua_pushinteger(L, static_cast<lua_Integer>(at - s) + 1);
            lua_pushinteger(L, static_cast<lua_Integer>(at - s + lp));
            return 2;
        }
        luaL_pushfail(L);
        return 1;
    }
    // With '^' the loop below tries only the first start position.
    const bool anchored = *p == '^';
    if (anchored) {
        ++p;
        --lp;
    }
    Matcher m = Prepared(L, s, ls, p, lp);
    const char* from = s + init;
    do {
        m.restart();
        if (const char* end = m.match(from, p)) {
            if (!find)
                return m.pushCaptures(from, end);
            lua_pushinteger(L, static_cast<lua_Integer>(from - s) + 1);
            lua_pushinteger(L, static_cast<lua_Integer>(end - s));
            return m.pushCaptures(nullptr, nullptr) + 2;
        }
    } while (from++ < m.subjectEnd && !anchored);
    luaL_pushfail(L);
    return 1;
}

int Find(lua_State* L)
{
    return FindOrMatch(L, true);
}

int Match(lua_State* L)
{
    return FindOrMatch(L, false);
}

// Kept in a userdata so it survives between calls of the iterator; its pointers point into the
// text and pattern held by upvalues 1 and 2.
struct Iteration {
    Matcher matcher;
    const char* from;
    const char* pattern;
    const char* lastEnd;
};

// Upvalues: the text, the pattern (kept alive for the pointers) and the
// iteration.
int NextMatch(lua_State* L)
{
    auto* it = static_cast<Iteration*>(lua_touserdata(L, lua_upvalueindex(3)));
    Matcher& m = it->matcher;
    // The iterator can be called from another coroutine than the one that made it, so errors and
    // results must go to the calling state.
    m.L = L;
    for (const char* from = it->from; from <= m.subjectEnd; ++from) {
        m.restart();
        const char* end = m.match(from, it->pattern);
        // An empty match at the spot where the previous match ended is skipped; gmatch("ab", "x*")
        // thus yields three empty matches, at offsets 0, 1 and 2, and then stops.
        if (end && end != it->lastEnd) {
            it->from = it->lastEnd = end;
            return m.pushCaptures(from, end);
        }
    }
    return 0;
}

int Gmatch(lua_State* L)
{
    size_t ls = 0;
    size_t lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    size_t init = StartIndex(luaL_optinteger(L, 3, 1), ls) - 1;
    // Drops the start argument, so the closure's upvalues come out as text, pattern and iteration
    // in that order.
    lua_settop(L, 2);
    auto* it = static_cast<Iteration*>(lua_newuserdatauv(L, sizeof(Iteration), 0));
    // A start past the end is clamped to ls + 1, so the iterator's loop fails its first test and
    // yields nothing.
    if (init > ls)
        init = ls + 1;
    it->matcher = Prepared(L, s, ls, p, lp);
    it->from = s + init;
    it->pattern = p;
    it->lastEnd = nullptr;
    lua_pushcclosure(L, NextMatch, 3);
    return 1;
}

// Appends the replacement text (argument 3) with its captures put in.
void AppendReplacement(Matcher& m, luaL_Buffer& b, const char* s, const char* e)
{
    lua_State* L = m.L;
    size_t left = 0;
    // A numeric replacement is read as its text by lua_tolstring; "%0" is the whole match and "%%"
    // a percent, so gsub("ab", "(a)", "[%1]") gives "[a]b".
    const char* text = lua_tolstring(L, 3, &left);
    while (const char* at = static_cast<const char*>(std::memchr(text, kEscape, left))) {
        luaL_addlstring(&b, text, static_cast<size_t>(at - text));
        ++at;
        if (*at == kEscape) {
            luaL_addchar(&b, *at);
        } else if (*at == '0') {
            luaL_addlstring(&b, s, static_cast<size_t>(e - s));
        } else if (std::isdigit(Byte(*at))) {
            m.pushCapture(*at - '1', s, e);
            luaL_addvalue(&b);  // a position's number as its text
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", kEscape);
        }
        // Subtracts the text copied before the '%' and the two characters of the escape.
        left -= static_cast<size_t>(at + 1 - text);
        text = at + 1;
    }
    luaL_addlstring(&b, text, left);
}

// Appends the match's replacement; false when the match stays as it was.
bool AppendValue(Matcher& m, luaL_Buffer& b, const char* s, const char* e, int kind)
{
    lua_State* L = m.L;
    // A function receives the captures; a table is indexed by the first capture, or by the whole
    // match without captures. A false or nil answer keeps the matched text as it was and reports
    // no change.
    if (kind == LUA_TFUNCTION) {
        lua_pushvalue(L, 3);
        const int count = m.pushCaptures(s, e);
        lua_call(L, count, 1);
    } else if (kind == LUA_TTABLE) {
        m.pushCapture(0, s, e);
        lua_gettable(L, 3);
    } else {
        AppendReplacement(m, b, s, e);
        return true;
    }
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        luaL_addlstring(&b, s, static_cast<size_t>(e - s));
        return false;
    }
    if (!lua_isstring(L, -1))
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    luaL_addvalue(&b);
    return true;
}

int Gsub(lua_State* L)
{
    size_t ls = 0;
    size_t lp = 0;
    const char* src = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    const int kind = lua_type(L, 3);
    // ls + 1 replacements cover a match at every position, the end included, so the default never
    // limits.
    const lua_Integer most = luaL_optinteger(L, 4, static_cast<lua_Integer>(ls) + 1);
    luaL_argexpected(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE,
                     3, "string/function/table");
    const bool anchored = *p == '^';
    if (anchored) {
        ++p;
        --lp;
    }
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    Matcher m = Prepared(L, src, ls, p, lp);
    const char* lastEnd = nullptr;
    lua_Integer count = 0;
    bool changed = false;
    // A match appends its replacement and jumps to its end; otherwise one byte is copied and the
    // next start tried. gsub("ab", "x*", "-") gives "-a-b-" and a count of 3.
    while (count < most) {
        m.restart();
        const char* end = m.match(src, p);
        if (end && end != lastEnd) {
            ++count;
            changed = AppendValue(m, b, src, end, kind) || changed;
            src = lastEnd = end;
        } else if (src < m.subjectEnd) {
            luaL_addchar(&b, *src++);
        } else {
            break;
        }
        if (anchored)
            break;
    }
    // Without a change the first argument is answered as it is and the buffer is dropped; only a
    // function or table replacement can leave changed false.
    if (!changed) {
        lua_pushvalue(L, 1);
    } else {
        luaL_addlstring(&b, src, static_cast<size_t>(m.subjectEnd - src));
        luaL_pushresult(&b);
    }
    lua_pushinteger(L, count);
    return 2;
}

} // namespace

// Expects the string library to be open under its global name; the hook applies to every state,
// since it is kept in one global.
void OpenGuardedPatterns(lua_State* L, void (*overdue)(lua_State*))
{
    g_overdue = overdue;
    static const luaL_Reg functions[] = {
        {"find", Find}, {"match", Match}, {"gmatch", Gmatch}, {"gsub", Gsub}, {nullptr, nullptr},
    };
    lua_getglobal(L, LUA_STRLIBNAME);
    luaL_setfuncs(L, functions, 0);
    lua_pop(L, 1);
}

} // namespace appcore
