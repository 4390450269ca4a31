// CHelpers: evaluation of script calls with the calling thread's interpreter.
#include "CHelpers.h"

#include "CInterpriter.h"
#include "ScriptHooks.h"

#include <cstdlib>

namespace {

// Gives the calling thread's interpreter. When the thread has none, it reports why, adding the
// call text, and returns null: either the main interpreter runs but this thread lacks its own, or
// none has started.
CInterpriter* Interpriter(const char* call)
{
    CInterpriter* current = CInterpriter::GetCurrent();
    if (current)
        return current;
    if (CInterpriter::GetMain())
        appcore::ScriptReportError(std::string("Сценарий не выполнен: у потока нет своего интерпретатора "
                                               "(CThreadInterpriter):\n") + (call ? call : ""));
    else
        appcore::ScriptReportError(std::string("Сценарий не выполнен, интерпретатор не запущен:\n") + (call ? call : ""));
    return nullptr;
}

} // namespace

int CHelpers::EXEC_GetFunctionValue(const char* call, CString& result, const char* context)
{
    // Emptied first, so a failed evaluation never leaves an older value in result.
    result.Empty();
    CInterpriter* current = Interpriter(call);
    return current && current->Evaluate(call, context, result) ? 1 : 0;
}

int CHelpers::EXEC_GetCallValue(const appcore::ScriptCallText& call, const std::function<std::string()>& text,
                                CString& result, const char* context)
{
    result.Empty();
    // Checked here, before text() runs, so the call text is only written out when a missing
    // interpreter has to be reported.
    CInterpriter* current = CInterpriter::GetCurrent();
    if (!current) {
        Interpriter(text().c_str()); // reports why nothing is evaluated
        return 0;
    }
    std::string answer;
    const bool ok = current->EvaluateCall(call, text, context, answer);
    // Copied even on failure: EvaluateCall clears answer then, so result stays empty.
    result = CString(answer.data(), int(answer.size()));
    return ok ? 1 : 0;
}

int CHelpers::EXEC_GetCallList(const appcore::ScriptCallText* call, const std::function<std::string()>& text,
                               std::vector<std::string>& items, const char* context)
{
    items.clear();
    CInterpriter* current = CInterpriter::GetCurrent();
    if (!current) {
        Interpriter(text().c_str()); // reports why nothing is evaluated
        return 0;
    }
    // EvaluateList empties items again on failure.
    return current->EvaluateList(call, text, context, items) ? 1 : 0;
}

int CHelpers::EXEC_Execute(const char* text, const char* context)
{
    CInterpriter* current = Interpriter(text);
    std::string answer;
    if (!current || !current->Evaluate(text, context, answer))
        return 0;
    // A script that returns nothing counts as success, 1.
    if (answer.empty())
        return 1;
    char* end = nullptr;
    long value = std::strtol(answer.c_str(), &end, 10);
    // Leading digits give the result. For example, "42abc" gives 42 and "-3" gives -3, while "ok"
    // has no digits and gives 1.
    return end != answer.c_str() ? int(value) : 1;
}
