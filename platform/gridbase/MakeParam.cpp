#include "MakeParam.h"

#include "afx.h"

#include <cstdio>
#include <cstring>

namespace gridbase {

namespace {

// Whether `c` stands in a script's text as itself.
bool Plain(unsigned char c)
{
    return c >= 0x20 && c != 0x7F && c != '\\' && c != '"' && c != ']';
}

} // namespace

void AppendScriptText(std::string& out, const char* text, size_t length)
{
    size_t i = 0;
    while (i < length) {
        // A run of plain characters goes in at once: most texts are nothing else.
        size_t plain = i;
        while (plain < length && Plain(static_cast<unsigned char>(text[plain])))
            ++plain;
        out.append(text + i, plain - i);
        if (plain == length)
            break;
        i = plain;
        unsigned char c = static_cast<unsigned char>(text[i++]);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case ']': out += "\\093"; break;
        default: {
            // Always three digits, so a following digit cannot join the escape.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03u", static_cast<unsigned>(c));
            out += escape;
        }
        }
    }
}

std::string EscapeScriptText(const char* text, size_t length)
{
    std::string out;
    out.reserve(length + 8);
    AppendScriptText(out, text, length);
    return out;
}

std::string EscapeScriptText(const std::string& text)
{
    return EscapeScriptText(text.data(), text.size());
}

} // namespace gridbase

CString MakeParam(const char* text)
{
    return CString(gridbase::EscapeScriptText(text ? text : ""));
}

CString MakeParam(const CString& text)
{
    // Through the text's own length, so that a NUL inside it is escaped too.
    std::string utf8 = text.ToStdString();
    return CString(gridbase::EscapeScriptText(utf8.data(), utf8.size()));
}
