// A call text of the simple form the bridges write, Name(arg,...), with
// literal arguments only: texts between double quotes (with Lua's escapes),
// integers, and lists of texts in braces ({"a","b"}, one table). Such a call
// reaches its function without compiling the text; any other text is
// compiled as before.
#pragma once

#include <string>
#include <vector>

namespace appcore {

struct ScriptCallArgument {
    bool isText = true;
    std::string text;
    long long integer = 0;
    // A list of texts: `text` holds their bytes one after another and `ends`
    // where each ends in it. A document's hundreds of values go as one list
    // in one buffer, not as an argument and a text each.
    bool isList = false;
    std::vector<size_t> ends;

    // Appends a text to a list.
    void AddItem(const char* bytes, size_t length)
    {
        text.append(bytes, length);
        ends.push_back(text.size());
    }
};

struct ScriptCallText {
    std::string function;
    std::vector<ScriptCallArgument> arguments;
};

// False when the text is not of that form (then nothing is said of it).
bool ParseScriptCallText(const char* text, ScriptCallText& call);

// Whether a call of that form may begin with `name`: a name of letters,
// digits and "_" that is not a word of the language.
bool IsScriptCallName(const std::string& name);

// Whether an integer argument is written as that form reads one (at most 18
// digits); a longer one is read by the compiler.
bool IsScriptCallInteger(long long value);

} // namespace appcore
