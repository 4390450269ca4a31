// The watch over long evaluations: a short evaluation runs without the step
// hook, a long one gets it and a runaway loop is stopped, and the signal that
// arms it never breaks a wait of the program's own functions.
#include "CInterpriter.h"
#include "HookRecorder.h"
#include "ScriptLimits.h"
#include "ScriptLuaCall.h"
#include "ScriptWatch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <poll.h>

namespace {

int IsArmed(lua_State* L)
{
    lua_pushboolean(L, appcore::scriptwatch::IsArmed());
    return 1;
}

// Waits as a database driver waits for its server: poll() is never resumed
// after a signal, so a signal in the middle would end it early with EINTR.
int Wait(lua_State* L)
{
    const int milliseconds = int(appcore::ScriptArgInteger(L, 1, "Wait"));
    const int result = poll(nullptr, 0, milliseconds);
    lua_pushboolean(L, !(result < 0 && errno == EINTR));
    return 1;
}

const char kScript[] = R"(
function Spin(seconds)
    local from = os.clock()
    while os.clock() - from < seconds do end
    return IsArmed()
end
function Waits(times, milliseconds)
    for i = 1, times do
        if not Wait(milliseconds) then return "прервано" end
    end
    return IsArmed()
end
)";

class ScriptWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lua_register(interpriter.State(), "IsArmed", appcore::ScriptHostFunction<IsArmed>);
        lua_register(interpriter.State(), "Wait", appcore::ScriptHostFunction<Wait>);
        ASSERT_TRUE(interpriter.LoadScript(nullptr, "watch.lua", kScript));
    }

    std::string Eval(const char* call)
    {
        std::string answer;
        EXPECT_TRUE(interpriter.Evaluate(call, nullptr, answer)) << call;
        EXPECT_EQ(lua_gethook(interpriter.State()), nullptr) << "the hook goes with its evaluation: " << call;
        return answer;
    }

    HookRecorder hooks;
    CInterpriter interpriter;
};

} // namespace

TEST_F(ScriptWatchTest, OnlyALongEvaluationIsArmed)
{
    struct Case {
        const char* call;
        const char* answer;
    };
    const Case cases[] = {
        {"Spin(0)", "0"},
        {"Waits(6, 50)", "0"},              // a report's few hundred ms run without the hook
        {"Spin(1.5)", "1"},                 // scripts alone: armed by the signal
        {"Waits(30, 50)", "1"},             // nearly all of it waiting in the program's function
        {"Waits(1, 1500)", "1"},            // one long wait, armed as it returns
        {"Spin(0)", "0"},                  // the next evaluation starts unarmed again
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.call), c.answer) << c.call;
    EXPECT_TRUE(hooks.errors.empty());
}

// A loop of the scripts alone, with no host call on its way to arm it, under
// a lowered time limit, which leaves the arming to the watch: the watch's
// signal arms it and the limit stops it. Left unarmed it would run its five
// seconds to the end and answer.
TEST_F(ScriptWatchTest, ARunawayLoopIsStoppedWithoutAHostCall)
{
    appcore::SetScriptTimeLimit(1);
    EXPECT_EQ(Eval("Spin(0)"), "0") << "armed at once, not by the watch";
    std::string answer;
    EXPECT_FALSE(interpriter.Evaluate(
        "(function() local from = os.clock() while os.clock() - from < 5 do end return 'дошел' end)()", nullptr,
        answer))
        << answer;
    appcore::SetScriptTimeLimit(0);
    ASSERT_EQ(hooks.errors.size(), 1u);
    EXPECT_NE(hooks.errors[0].find("он выполнялся дольше 1 с"), std::string::npos) << hooks.errors[0];
    EXPECT_EQ(Eval("Spin(0)"), "0");
}

// A coroutine runs on a state of its own, which the watch does not arm.
TEST_F(ScriptWatchTest, ARunawayCoroutineIsStoppedToo)
{
    appcore::SetScriptTimeLimit(1);
    std::string answer;
    EXPECT_FALSE(interpriter.Evaluate("coroutine.wrap(function() while true do end end)()", nullptr, answer));
    const std::string resumed = Eval("select(2, coroutine.resume(coroutine.create(function() while true do end end)))");
    appcore::SetScriptTimeLimit(0);
    ASSERT_EQ(hooks.errors.size(), 1u);
    EXPECT_NE(hooks.errors[0].find("он выполнялся дольше 1 с"), std::string::npos) << hooks.errors[0];
    EXPECT_NE(resumed.find("он выполнялся дольше 1 с"), std::string::npos) << resumed;
}
