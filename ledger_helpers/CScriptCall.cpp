/*
 * Builds the call of a configuration script function one argument at a time and evaluates it.
 * Texts are kept as UTF-8 bytes, integers as values, and a list as one byte buffer with item end
 * offsets. m_plain starts from the function name, and only Int and Tail can clear it; it decides
 * whether Evaluate and AnswerList hand over the stored values or the rendered call text. CallText
 * renders the arguments in the order they were added and also keys KeptNumber's cache entries.
 * Callers add the arguments in the function's order, then ask one answer method.
 */
#include "CScriptCall.h"
#include <ScriptReadCache.h>
#include <appcore.h>
#include <gridbase.h>
#include <any>
#include <cstdlib>
#include <cstring>

CScriptCall::CScriptCall(const char* function)
{
    m_call.function = function ? function : "";
    m_plain = appcore::IsScriptCallName(m_call.function);
}

void CScriptCall::Quoted(const char* bytes, size_t length)
{
    appcore::ScriptCallArgument& argument = m_call.arguments.emplace_back();
    // Only the bytes are set; Int and the List forms turn isText off on their own arguments.
    argument.text.assign(bytes, length);
}

CScriptCall& CScriptCall::Text(const char* value)
{
    Quoted(value ? value : "", value ? std::strlen(value) : 0);
    return *this;
}

namespace {

// Appends the UTF-8 of `units` to `bytes` when each is a character of its own
// (no NUL, no half of a surrogate pair); false, with `bytes` as it was, for
// any other text. A character of one unit has one UTF-8 form: a note in
// Cyrillic is written without a text of its own made for it.
bool AppendPlainUtf8(std::string& bytes, const QChar* units, qsizetype count)
{
    const size_t start = bytes.size();
    // Every UTF-16 unit is below 0x10000, so three bytes each is the most needed; the unused room
    // is cut off at the end. "Ж" (0x0416) becomes 0xD0 0x96.
    bytes.resize(start + size_t(count) * 3);
    char* out = bytes.data() + start;
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t unit = units[i].unicode();
        // A NUL or any surrogate unit undoes this call's bytes, so the caller falls back to its
        // own path.
        if (unit == 0 || (unit >= 0xD800 && unit < 0xE000)) {
            bytes.resize(start);
            return false;
        }
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
        } else if (unit < 0x800) {
            *out++ = static_cast<char>(0xC0 | (unit >> 6));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            *out++ = static_cast<char>(0xE0 | (unit >> 12));
            *out++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    bytes.resize(size_t(out - bytes.data()));
    return true;
}

// Appends the UTF-8 of `value` to `bytes`. Most values are texts of ASCII
// (codes, numbers, amounts): their UTF-16 units are their bytes, written
// straight in. A text of other characters of one unit each is written as its
// UTF-8 straight too; any other text, and one with a NUL (which ends it),
// goes through its UTF-8 as the string gives it.
void AppendText(std::string& bytes, const CString& value)
{
    const QString& text = value.ToQString();
    const size_t start = bytes.size();
    // Room for one byte per unit, filled while the units are ASCII; at the first NUL or unit of
    // 0x80 or more the buffer is cut back to that prefix.
    bytes.resize(start + size_t(text.size()));
    const QChar* units = text.constData();
    qsizetype length = 0;
    for (; length < text.size(); ++length) {
        const char16_t unit = units[length].unicode();
        if (unit == 0 || unit >= 0x80)
            break;
        bytes[start + size_t(length)] = static_cast<char>(unit);
    }
    if (length != text.size()) {
        bytes.resize(start + size_t(length));
        if (!AppendPlainUtf8(bytes, units + length, text.size() - length)) {
            const char* utf8 = value.GetString();
            // The fallback drops the ASCII prefix too and appends the whole text from GetString,
            // which append stops at its first NUL.
            bytes.resize(start);
            bytes.append(utf8 ? utf8 : "");
        }
    }
}

} // namespace

CScriptCall& CScriptCall::Text(const CString& value)
{
    AppendText(m_call.arguments.emplace_back().text, value);
    return *this;
}

CScriptCall& CScriptCall::List(const std::vector<CString>& values)
{
    appcore::ScriptCallArgument& argument = m_call.arguments.emplace_back();
    argument.isText = false;
    argument.isList = true;
    argument.ends.reserve(values.size());
    // Codes and amounts of a few bytes, a note of a few dozen.
    argument.text.reserve(values.size() * 12);
    for (const CString& value : values) {
        AppendText(argument.text, value);
        // ends holds cumulative end offsets: items "a" and "bc" give text "abc" and ends {1,3},
        // which CallText splits back into {"a","bc"}.
        argument.ends.push_back(argument.text.size());
    }
    return *this;
}

CScriptCall& CScriptCall::List(const std::vector<std::string>& values)
{
    appcore::ScriptCallArgument& argument = m_call.arguments.emplace_back();
    argument.isText = false;
    argument.isList = true;
    argument.ends.reserve(values.size());
    for (const std::string& value : values)
        argument.AddItem(value.data(), value.size());
    return *this;
}

CScriptCall& CScriptCall::Int(long long value)
{
    appcore::ScriptCallArgument& argument = m_call.arguments.emplace_back();
    argument.isText = false;
    argument.integer = value;
    // An integer that IsScriptCallInteger rejects moves the whole call to the rendered-text path.
    m_plain = m_plain && appcore::IsScriptCallInteger(value);
    return *this;
}

CScriptCall& CScriptCall::QuotedInt(long long value)
{
    const std::string digits = std::to_string(value);
    Quoted(digits.data(), digits.size());
    return *this;
}

CScriptCall& CScriptCall::Branch(int branch)
{
    // -2 is sent as "", and 5 as the text "5"; as texts, neither clears m_plain.
    if (branch == -2)
        return Text("");
    return QuotedInt(branch);
}

CScriptCall& CScriptCall::Tail(const char* tail)
{
    m_tail = tail;
    // Any tail other than "" or ";" forces the rendered-text path.
    m_plain = m_plain && (m_tail.IsEmpty() || m_tail == ";");
    return *this;
}

std::string CScriptCall::CallText() const
{
    std::string call = m_call.function;
    call += '(';
    bool first = true;
    for (const appcore::ScriptCallArgument& argument : m_call.arguments) {
        if (!first)
            call += ',';
        first = false;
        if (argument.isList) {
            call += '{';
            size_t start = 0;
            for (size_t i = 0; i < argument.ends.size(); ++i) {
                if (i != 0)
                    call += ',';
                call += '"';
                gridbase::AppendScriptText(call, argument.text.data() + start, argument.ends[i] - start);
                call += '"';
                start = argument.ends[i];
            }
            call += '}';
        } else if (argument.isText) {
            call += '"';
            gridbase::AppendScriptText(call, argument.text.data(), argument.text.size());
            call += '"';
        } else {
            call += std::to_string(argument.integer);
        }
    }
    call += ')';
    if (!m_tail.IsEmpty())
        call += m_tail.GetString();
    return call;
}

bool CScriptCall::Evaluate(bool workplace, CString& answer) const
{
    answer.Empty();
    CString context;
    if (workplace)
        context = "Arm." + I_GetArmId();
    const char* in = workplace ? (const char*)context : nullptr;
    bool done = false;
    if (m_plain)
        done = CHelpers::EXEC_GetCallValue(m_call, [this] { return CallText(); }, answer, in) != 0;
    else
        done = CHelpers::EXEC_GetFunctionValue(CallText().c_str(), answer, in) != 0;
    // The answer is cleared on failure, so a failed evaluation always leaves it empty for Answer,
    // Number and CheckCode.
    if (!done)
        answer.Empty();
    return done;
}

CString CScriptCall::Answer(bool workplace) const
{
    CString answer;
    Evaluate(workplace, answer);
    return answer;
}

bool CScriptCall::AnswerList(std::vector<std::string>& items) const
{
    // The values are handed over only for a plain call; otherwise null makes the text the source.
    // The context is always global.
    return CHelpers::EXEC_GetCallList(m_plain ? &m_call : nullptr, [this] { return CallText(); }, items, nullptr) != 0;
}

long CScriptCall::Number(bool workplace) const
{
    return std::atol(Answer(workplace));
}

long CScriptCall::KeptNumber() const
{
    if (!appcore::CScriptReadCache::Active())
        return Number();
    // The key is the whole call text, so each combination of arguments keeps its own number.
    const std::string key = "call:" + CallText();
    if (const std::any* kept = appcore::CScriptReadCache::Find(key))
        return std::any_cast<long>(*kept);
    CString answer;
    if (!Evaluate(false, answer))
        return 0;
    const long number = std::atol(answer);
    appcore::CScriptReadCache::Keep(key, number);
    return number;
}

int CScriptCall::CheckCode() const
{
    CString answer;
    if (!Evaluate(false, answer))
        return -1;
    answer.Trim();
    const char* text = answer;
    char* end = nullptr;
    long code = std::strtol(text, &end, 10);
    // The whole trimmed answer must be the integer: " 0 " gives 0, while "" or "12a" gives -1.
    if (answer.IsEmpty() || *end != '\0')
        return -1;
    return int(code);
}

double CScriptCall::Real() const
{
    // A failed evaluation gives "" and so 0.0.
    return std::atof(Answer());
}
