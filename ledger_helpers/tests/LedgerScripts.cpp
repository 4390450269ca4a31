/*
 * Sets up the application's interpreter for one test. The constructor saves the global script
 * hooks and workplace index, then sends error reports, message boxes and evaluated call texts into
 * the public vectors. It loads the archive from VORNAL_BIN, selects the workplace by id, and
 * either loads the configuration or only adds the workplace context. The destructor shuts the
 * interpreter down and restores the saved index and hooks. PostingsTested counts postings from the
 * recorded call texts.
 */
#include "LedgerScripts.h"

#include <ScriptCallText.h>
#include <appcore.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace ledmark_test {

// The hooks and workplace index found at construction, which the destructor puts back.
struct LedgerScripts::Saved {
    appcore::ScriptHooks hooks;
    LONG arm = 0;
};

LedgerScripts::LedgerScripts(bool configuration, const char* workplace)
    : m_saved(new Saved)
{
    appcore::ScriptHooks& hooks = appcore::GetScriptHooks();
    m_saved->hooks = hooks;
    m_saved->arm = g_lARM;
    hooks.reportError = [this](const std::string& text) { errors.push_back(text); };
    hooks.log = [](const std::string&) {};
    // Every box is answered with OK, so a script goes on as if the user had confirmed.
    hooks.messageBox = [this](const std::string& text, const std::string&, unsigned) {
        messages.push_back(text);
        return appcore::kIdOk;
    };
    hooks.evaluating = [this](const std::string& call, const std::string& context) {
        calls.push_back({call, context});
    };
    EXPECT_TRUE(GetDataArchive()->LoadFile((std::string(std::getenv("VORNAL_BIN")) + "/vornal.cfa").c_str()));
    // If several workplaces share the id, the last one wins; if none matches, g_lARM keeps its old
    // value and the check below fails.
    for (int i = 0; i < GetDataArchive()->GetArmCount(); ++i)
        if (GetDataArchive()->GetArm(i)->m_strId == workplace)
            g_lARM = i;
    EXPECT_EQ(I_GetArmId(), CString(workplace));
    EXPECT_EQ(CInterpriter::mcc_dll_Global_init0(), 1);
    if (configuration)
        EXPECT_TRUE(CInterpriter::GetMain()->LoadConfiguration(*GetDataArchive()));
    else
        CInterpriter::GetMain()->AddContext(Workplace().c_str());
    // Drops what loading the configuration recorded, so a test sees only its own calls, errors and
    // messages.
    Clear();
}

LedgerScripts::~LedgerScripts()
{
    CInterpriter::mcc_dll_Global_uninit();
    g_lARM = m_saved->arm;
    appcore::GetScriptHooks() = m_saved->hooks;
    delete m_saved;
}

bool LedgerScripts::Define(const std::string& lua)
{
    return CInterpriter::GetMain()->LoadScript(nullptr, "test.lua", lua);
}

std::string LedgerScripts::Workplace() const
{
    return "Arm." + I_GetArmId().ToStdString();
}

void LedgerScripts::Clear()
{
    calls.clear();
    errors.clear();
    messages.clear();
}

} // namespace ledmark_test

namespace ledmark_test {

int LedgerScripts::PostingsTested() const
{
    int tested = 0;
    for (const Evaluation& e : calls) {
        // rfind at position 0 tests whether the call text starts with the name.
        if (e.call.rfind("GL_TestProvodka(", 0) == 0) {
            ++tested;
        } else if (e.call.rfind("GL_TestProvodki(", 0) == 0) {
            // The date, the mode and `accounts`, then 13 values per posting.
            appcore::ScriptCallText parsed;
            // For example, 3 + 26 arguments count as (29 - 3) / 13 = 2 postings.
            if (appcore::ParseScriptCallText(e.call.c_str(), parsed) && parsed.arguments.size() >= 3)
                tested += int(parsed.arguments.size() - 3) / 13;
        } else if (e.call.rfind("GL_TestProvodkiKept(", 0) == 0) {
            // The token, the date, the mode and `accounts`, then the list of
            // 13 values per posting.
            appcore::ScriptCallText parsed;
            // ends has one entry per list element, so 26 elements count as 2 postings.
            if (appcore::ParseScriptCallText(e.call.c_str(), parsed) && parsed.arguments.size() == 5
                && parsed.arguments[4].isList)
                tested += int(parsed.arguments[4].ends.size()) / 13;
        } else if (e.call.rfind("GL_TestProvodkiShaped(", 0) == 0) {
            // The token, the date, the mode and `accounts`, the list of the
            // postings' sets, then the list of 3 values per posting.
            appcore::ScriptCallText parsed;
            if (appcore::ParseScriptCallText(e.call.c_str(), parsed) && parsed.arguments.size() == 6
                && parsed.arguments[5].isList)
                tested += int(parsed.arguments[5].ends.size()) / 3;
        }
    }
    return tested;
}

} // namespace ledmark_test
