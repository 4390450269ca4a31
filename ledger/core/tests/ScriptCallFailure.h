// A failure that is not the database's for the tests of a page's guard: while
// alive, the scripts' hook throws at the nth call of a script function.
#pragma once
#include "ScriptHooks.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace ledgertest {

class ThrowAtScriptCall {
public:
    ThrowAtScriptCall(std::string function, int nth, std::string message)
        : m_function(std::move(function) + "("), m_nth(nth), m_message(std::move(message))
    {
        appcore::ScriptHooks& hooks = appcore::GetScriptHooks();
        m_recording = hooks.evaluating;
        hooks.evaluating = [this](const std::string& call, const std::string& context) {
            if (m_recording)
                m_recording(call, context);
            if (call.rfind(m_function, 0) == 0 && ++m_calls == m_nth)
                throw std::runtime_error(m_message);
        };
    }
    ~ThrowAtScriptCall() { appcore::GetScriptHooks().evaluating = m_recording; }
    ThrowAtScriptCall(const ThrowAtScriptCall&) = delete;
    ThrowAtScriptCall& operator=(const ThrowAtScriptCall&) = delete;

    // The calls of the function so far.
    int Calls() const { return m_calls; }

private:
    std::string m_function;
    int m_nth;
    std::string m_message;
    int m_calls = 0;
    std::function<void(const std::string&, const std::string&)> m_recording;
};

} // namespace ledgertest
