#include "CScriptCall.h"
#include <appcore.h>
#include <gridbase.h>
#include <cstdlib>
#include <cstring>

CScriptCall::CScriptCall(const char* function)
    : m_text(function ? function : "")
{
    m_text += '(';
}

void CScriptCall::Separate()
{
    if (!m_first)
        m_text += ',';
    m_first = false;
}

void CScriptCall::Quoted(const char* bytes, size_t length)
{
    Separate();
    m_text += '"';
    gridbase::AppendScriptText(m_text, bytes, length);
    m_text += '"';
}

CScriptCall& CScriptCall::Text(const char* value)
{
    Quoted(value ? value : "", value ? std::strlen(value) : 0);
    return *this;
}

CScriptCall& CScriptCall::Text(const CString& value)
{
    // Most values are short texts of ASCII (codes, numbers, amounts): their
    // UTF-16 units are their bytes, taken without a UTF-8 copy of the text.
    // Any other text, and one with a NUL (which ends it), goes through its
    // UTF-8 as before.
    const QString& text = value.ToQString();
    char bytes[64];
    if (text.size() <= qsizetype(sizeof bytes)) {
        qsizetype length = 0;
        for (; length < text.size(); ++length) {
            const char16_t unit = text[length].unicode();
            if (unit == 0 || unit >= 0x80)
                break;
            bytes[length] = static_cast<char>(unit);
        }
        if (length == text.size()) {
            Quoted(bytes, size_t(length));
            return *this;
        }
    }
    return Text(value.GetString());
}

CScriptCall& CScriptCall::Int(long long value)
{
    Separate();
    m_text += std::to_string(value);
    return *this;
}

CScriptCall& CScriptCall::QuotedInt(long long value)
{
    Separate();
    m_text += '"' + std::to_string(value) + '"';
    return *this;
}

CScriptCall& CScriptCall::Branch(int branch)
{
    if (branch == -2)
        return Text("");
    return QuotedInt(branch);
}

CScriptCall& CScriptCall::Tail(const char* tail)
{
    m_tail = tail;
    return *this;
}

std::string CScriptCall::CallText() const
{
    // A document's call is tens of kilobytes: it stays in the UTF-8 it was
    // built in, which the interpreter takes, not turned into a CString and back.
    std::string call;
    call.reserve(m_text.size() + 1 + size_t(m_tail.GetLength()));
    call += m_text;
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
    const std::string call = CallText();
    bool done = CHelpers::EXEC_GetFunctionValue(call.c_str(), answer, workplace ? (const char*)context : nullptr) != 0;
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

long CScriptCall::Number(bool workplace) const
{
    return std::atol(Answer(workplace));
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
    if (answer.IsEmpty() || *end != '\0')
        return -1;
    return int(code);
}

double CScriptCall::Real() const
{
    return std::atof(Answer());
}
