/*
 * Reads a call text such as Name("a",12,{"b","c"}) byte by byte into a ScriptCallText, with no
 * compiling. ParseScriptCallText reads the name, then hands each argument by its first byte to
 * ParseText, ParseList or ParseInteger; each reader leaves `p` just past what it read. No spaces
 * are allowed anywhere, so a call written with them is refused. IsScriptCallName and
 * IsScriptCallInteger check a name or an integer against the same rules the reader keeps.
 */
#include "ScriptCallText.h"

#include <cstring>

namespace appcore {

namespace {

bool IsNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Lua's reserved words: a call named "end" or "nil" would not compile as a call, so it is refused
// here too.
bool IsReserved(const std::string& name)
{
    static const char* const words[] = {"and", "break", "do", "else", "elseif", "end", "false", "for", "function",
                                        "goto", "if", "in", "local", "nil", "not", "or", "repeat", "return", "then",
                                        "true", "until", "while"};
    for (const char* word : words)
        if (name == word)
            return true;
    return false;
}

// A text between double quotes; `p` is on the opening quote.
bool ParseText(const char*& p, std::string& out)
{
    // The loop stops on the closing quote; a `break` inside also leaves `p` on it, and the `++p`
    // after the loop steps past it.
    for (++p; *p != '"'; ++p) {
        // The bytes up to the next quote, escape or line end are taken at once.
        const char* plain = p;
        while (*p != '"' && *p != '\\' && *p != '\0' && *p != '\n' && *p != '\r')
            ++p;
        out.append(plain, size_t(p - plain));
        if (*p == '"')
            break;
        // A text with no closing quote, or with a raw line break inside it, is refused.
        if (*p == '\0' || *p == '\n' || *p == '\r')
            return false;
        ++p;
        switch (*p) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case '\'': out += '\''; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        default: {
            if (!IsDigit(*p))
                return false;  // \x, \z, \u{...} and a line break: left to the compiler
            // A decimal escape takes at most three digits: "\0651" reads 065 as byte 65 and then
            // '1' as a plain byte; "\256" is refused.
            int value = 0;
            for (int digits = 0; digits < 3 && IsDigit(*p); ++digits, ++p)
                value = value * 10 + (*p - '0');
            if (value > 255)
                return false;
            out += static_cast<char>(value);
            // Steps back onto the last digit, because the loop's own `++p` moves on.
            --p;
        }
        }
    }
    ++p;
    return true;
}

// A decimal integer that Lua reads as an integer (at most 18 digits).
bool ParseInteger(const char*& p, long long& out)
{
    const bool negative = *p == '-';
    if (negative)
        ++p;
    if (!IsDigit(*p))
        return false;
    long long value = 0;
    int digits = 0;
    for (; IsDigit(*p); ++p, ++digits) {
        // A 19th digit refuses the number. This keeps the value at most 999999999999999999, so the
        // `long long` cannot overflow, and it matches IsScriptCallInteger. A lone "-" is refused
        // at the check above.
        if (digits == 18)
            return false;
        value = value * 10 + (*p - '0');
    }
    out = negative ? -value : value;
    return true;
}

// A list of texts in braces; `p` is on the opening brace.
bool ParseList(const char*& p, ScriptCallArgument& argument)
{
    argument.isText = false;
    argument.isList = true;
    ++p;
    if (*p == '}') {
        ++p;
        return true;
    }
    for (;;) {
        // Only a text may follow "{" or ",", so a trailing comma as in {"a",} is refused.
        if (*p != '"')
            return false;
        std::string item;
        if (!ParseText(p, item))
            return false;
        argument.AddItem(item.data(), item.size());
        if (*p == '}') {
            ++p;
            return true;
        }
        if (*p != ',')
            return false;
        ++p;
    }
}

} // namespace

bool IsScriptCallName(const std::string& name)
{
    if (name.empty() || !IsNameStart(name[0]))
        return false;
    for (char c : name)
        if (!IsNameStart(c) && !IsDigit(c))
            return false;
    return !IsReserved(name);
}

bool IsScriptCallInteger(long long value)
{
    constexpr long long kLimit = 999999999999999999LL; // 18 digits
    return value >= -kLimit && value <= kLimit;
}

bool ParseScriptCallText(const char* text, ScriptCallText& call)
{
    // Clears the output first, so no function name or arguments from an earlier parse stay in it.
    call = ScriptCallText();
    if (!text || !IsNameStart(*text))
        return false;
    const char* p = text;
    while (IsNameStart(*p) || IsDigit(*p))
        call.function += *p++;
    if (IsReserved(call.function) || *p != '(')
        return false;
    ++p;
    if (*p != ')') {
        for (;;) {
            ScriptCallArgument argument;
            if (*p == '"') {
                if (!ParseText(p, argument.text))
                    return false;
            } else if (*p == '{') {
                // A list must be followed directly by "," or ")". After a text, the checks at the
                // loop's end do this.
                if (!ParseList(p, argument) || (*p != ',' && *p != ')'))
                    return false;
            } else {
                argument.isText = false;
                if (!ParseInteger(p, argument.integer))
                    return false;
                // "1.5", "1e3", "0x10" and the like are read by the compiler.
                if (*p != ',' && *p != ')')
                    return false;
            }
            call.arguments.push_back(std::move(argument));
            if (*p == ')')
                break;
            if (*p != ',')
                return false;
            ++p;
        }
    }
    // Steps past ")". One ";" may follow, and nothing else.
    ++p;
    if (*p == ';')
        ++p;
    return *p == '\0';
}

} // namespace appcore
