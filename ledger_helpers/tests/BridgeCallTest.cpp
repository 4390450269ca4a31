// What each bridge hands to the interpreter (the exact call text and context)
// and how it reads the answer: a number, an empty answer, a failed script.
#include "LedgerScripts.h"
#include "TestedPostingValues.h"
#include "ledmark.h"
#include <CInterpriter.h>
#include <ScriptCallText.h>

#include <ScriptReadCache.h>

#include <functional>
#include <gtest/gtest.h>

namespace {

using ledmark_test::LedgerScripts;

// Defines each listed bridge name as a Lua global that raises an error when FAIL is true and
// otherwise returns ANSWER. Tests steer every stub at once by redefining those two globals, and
// `Echo` hands its argument back unchanged.
const char kStubs[] = R"lua(
ANSWER = ""
FAIL = false
for _, name in ipairs({"GL_Should_Have_Kol", "GL_IsZab", "GL_Get_SB", "GetSchName", "GL_Valid_Sch0", "GL_Get_AP",
    "GL_Printable", "GL_Printable0", "GL_Printable1", "GL_Get_SCH", "GL_Get_EI", "GetWhere", "GL_SB_Name",
    "GL_GetFullSchDeb", "GL_GetFullSchKred", "GL_Verify_Date0", "GL_Verify_Date", "GL_NextNumber",
    "GL_HighestNumberQuery", "GL_TestSch", "GL_TestProvodka", "GL_InsertProvodka", "GL_InsertProvodka0", "GL_GetOst0", "GL_GetOst", "GL_GetOborot",
    "GL_GetDefKBK", "GetFilRukDol", "GetDefSO", "GetFilsSql", "GetFilRuk", "GetFilRuk0", "GetFilName0",
    "GL_JRN_GetNumber", "GetFilName", "GetFilAdres", "GetZaklSch", "GL_SqlProvodki", "local_get_filter"}) do
  _G[name] = function(...)
    if FAIL then error("сбой сценария") end
    return ANSWER
  end
end
function Echo(text) return text end
)lua";

// Each test starts with the stubs defined. `scripts` records every interpreter call as its call
// text and context in `calls`, and every script failure in `errors`. The tests read those two
// records to see what a bridge sent.
class BridgeCall : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scripts.Define(kStubs)); }

    // Redefines globals between asks, e.g. `Answer("ANSWER = 7")` makes every later stub call
    // return 7. The assertion stops the test if the Lua does not compile.
    void Answer(const char* lua) { ASSERT_TRUE(scripts.Define(lua)); }

    LedgerScripts scripts{false};
};

// One bridge under test: the exact call text it must send, whether its context must be
// `Workplace()` rather than empty, and a lambda that invokes it.
struct CallCase {
    const char* expected;
    bool workplace;
    std::function<void()> call;
};

TEST_F(BridgeCall, EveryBridgeSendsItsCallTextToItsContext)
{
    // These are kept as named CStrings outside the table because `GL_Get_SCH` takes CString
    // arguments, and its lambda captures them by reference.
    CString s1("1"), s2("304"), s3("05"), s4("");
    // The cases fix several rules. A null text argument is sent as "". Some bridges call a script
    // of another name: `GL_Valid_Sch` calls `GL_Valid_Sch0`, `GL_GetMatEI` calls `GL_Get_EI` with
    // "spr_stovan_mat", and the `Ex` variants call their plain scripts. `GetFilRuk0` drops its
    // second argument. `GL_GetOst0` sends -2 as "" and 3 as "3". 4294967295u is printed unsigned.
    // Both `GL_GetOborot` texts end in ";".
    const CallCase cases[] = {
        {R"(GL_Should_Have_Kol("110536340"))", false, [] { GL_Should_Have_Kol("110536340"); }},
        {R"(GL_IsZab("201700000"))", false, [] { GL_IsZab("201700000"); }},
        {R"(GL_Get_SB("230405000",2))", false, [] { GL_Get_SB("230405000", 2); }},
        {R"(GetSchName("230405000"))", false, [] { GetSchName("230405000"); }},
        {R"(GL_Valid_Sch0("230405000",0,-1))", false, [] { GL_Valid_Sch("230405000", 0, -1); }},
        {R"(GL_Get_AP("230405000"))", false, [] { GL_Get_AP("230405000"); }},
        {R"(GL_Printable("230405000"))", false, [] { GL_Printable("230405000"); }},
        {R"(GL_Printable0("230405000","3",1))", false, [] { GL_Printable0("230405000", "3", 1); }},
        {R"(GL_Printable1("230405000","",0))", false, [] { GL_Printable1("230405000", nullptr, 0); }},
        {R"(GL_Get_SCH("1","304","05",""))", false, [&] { GL_Get_SCH(s1, s2, s3, s4); }},
        {R"(GL_Get_EI("spr_stovan_mat","5"))", false, [] { GL_GetMatEI("5"); }},
        {R"(GetWhere("x"))", false, [] { GetWhere("x"); }},
        {R"(GL_Verify_Date0("31.12.2024"))", false, [] { GL_Verify_Date0("31.12.2024"); }},
        {R"(GL_Verify_Date("31.12.2024",1))", false, [] { GL_Verify_Date("31.12.2024", 1); }},
        {R"(GL_NextNumber("ledmark_oper_by_hand",1))", false, [] { GL_NextNumber("ledmark_oper_by_hand", 1); }},
        {R"(GL_HighestNumberQuery("ledmark_oper_by_hand"))", false, [] { GL_HighestNumberQuery("ledmark_oper_by_hand"); }},
        {R"(GL_TestSch("230221730","4","","",1,-1))", false, [] { GL_TestSch("230221730", "4", nullptr, "", 1, -1); }},
        {R"(GL_TestProvodka("01.02.2024","120104510","","","","","","","","10.50","","1","","",3))", false,
         [] { GL_TestProvodka("01.02.2024", "120104510", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              "10.50", nullptr, 1, nullptr, nullptr, 3); }},
        {R"(GL_InsertProvodka(7,2,"01.02.2024","120104510","","","","120111610","1","","","10.50","","Выдано","1","2",1,0))",
         false, [] { GL_InsertProvodka(7, 2, "01.02.2024", "120104510", "", nullptr, nullptr, "120111610", "1", nullptr,
                                       nullptr, "10.50", nullptr, "Выдано", "1", "2", 1, 0); }},
        {R"(GL_InsertProvodka0(4294967295,1,"01.02.2024","","","","","","","","","0","5","","","",-2,0))", false,
         [] { GL_InsertProvodka0(4294967295u, 1, "01.02.2024", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, "0", "5", nullptr, nullptr, nullptr, -2, 0); }},
        {R"(GL_GetOst0("02.02.2024","020800000","11","","","","",""))", false,
         [] { GL_GetOst0("02.02.2024", "020800000", "11", nullptr, nullptr, -2, nullptr, nullptr); }},
        {R"(GL_GetOst0("02.02.2024","020800000","","","","3","",""))", false,
         [] { GL_GetOst0("02.02.2024", "020800000", nullptr, nullptr, nullptr, 3, nullptr, nullptr); }},
        {R"(GL_GetOst0("02.02.2024","020800000","","","","1,2","5","9"))", false,
         [] { GL_GetOstEx0("02.02.2024", "020800000", nullptr, nullptr, nullptr, "1,2", "5", "9"); }},
        {R"(GL_GetOst("02.02.2024","120104000","","","","","",""))", false,
         [] { GL_GetOst("02.02.2024", "120104000", nullptr, nullptr, nullptr, -2, nullptr, nullptr); }},
        {R"(GL_GetOst("02.02.2024","120104000","","","","1","",""))", false,
         [] { GL_GetOstEx("02.02.2024", "120104000", nullptr, nullptr, nullptr, "1", nullptr, nullptr); }},
        {R"(GL_GetOborot("01.01.2024","31.01.2024","050201000","226000","2","","","","","");)", false,
         [] { GL_GetOborot("01.01.2024", "31.01.2024", "050201000", "226000", "2", nullptr, nullptr, -2, nullptr,
                           nullptr); }},
        {R"(GL_GetOborot("01.01.2024","31.01.2024","120104000","","","","120111000","2","3","");)", false,
         [] { GL_GetOborotEx("01.01.2024", "31.01.2024", "120104000", nullptr, nullptr, nullptr, "120111000", "2", "3",
                             nullptr); }},
        {R"(GL_GetDefKBK("130405000",2,"",1))", false, [] { GL_GetDefKBK("130405000", 2, nullptr, 1); }},
        {R"(GetFilRukDol(2))", false, [] { GetFilRukDol(2); }},
        {R"(GetDefSO("120104510","120111610"))", false, [] { GetDefSO("120104510", "120111610"); }},
        {R"(GetFilsSql("1,3"))", false, [] { GetFilsSql("1,3"); }},
        {R"(GetFilRuk(2,1))", false, [] { GetFilRuk(2, 1); }},
        {R"(GetFilRuk0("2"))", false, [] { GetFilRuk0("2", 5); }},
        {R"(GetFilName0("1,2"))", false, [] { GetFilName0("1,2"); }},
        {R"(GL_JRN_GetNumber("230221830","120111610",""))", false,
         [] { GL_JRN_GetNumber("230221830", "120111610", nullptr); }},
        {R"(GL_SB_Name("230221730",1,"4"))", true, [] { GL_SB_Name("230221730", 1, "4"); }},
        {R"(GL_GetFullSchDeb("120104"))", true, [] { GL_GetFullSchDeb("120104"); }},
        {R"(GL_GetFullSchKred(""))", true, [] { GL_GetFullSchKred(""); }},
        {R"(GL_SqlProvodki("'2024-01-01'","'2024-01-31'","where deb1='201'",1))", true,
         [] { GL_SqlProvodki("'2024-01-01'", "'2024-01-31'", "where deb1='201'", 1); }},
        {R"(GetZaklSch())", true, [] { GetZaklSch(); }},
        {R"(GetFilName(2))", true, [] { GetFilName(2); }},
        {R"(GetFilAdres(2))", true, [] { GetFilAdres(2); }},
    };
    // The record is cleared before each case, so the size check proves that each bridge makes
    // exactly one interpreter call.
    for (const CallCase& c : cases) {
        scripts.Clear();
        c.call();
        ASSERT_EQ(scripts.calls.size(), 1u) << c.expected;
        EXPECT_EQ(scripts.calls[0].call, c.expected);
        EXPECT_EQ(scripts.calls[0].context, c.workplace ? scripts.Workplace() : "") << c.expected;
        // Every stub answers "" here, so an empty errors list shows that an empty answer is not
        // counted as a script failure.
        EXPECT_TRUE(scripts.errors.empty()) << c.expected;
    }
    EXPECT_EQ(GetShould_Have_KBK(), 1);
}

// The two scripts hand back their text arguments. Any quoting or escaping the bridge adds must
// therefore round-trip to the original bytes.
TEST_F(BridgeCall, HostileTextReachesTheScriptUnchangedInEveryTextArgument)
{
    ASSERT_TRUE(scripts.Define("function GetDefSO(a, b) return a .. '|' .. b end\n"
                               "function GL_SqlProvodki(a, b, c, d) return c end"));
    // The texts are: an embedded quote, a backslash-quote sequence that would close the string and
    // call os.exit if pasted unescaped, line breaks with CR and tab, a Lua long-bracket close, and
    // a lone backslash.
    const char* hostile[] = {"a\"b", "a\\\"),os.exit(1),(\"", "строка 1\nстрока 2\r\tконец", "]] ..", "\\"};
    for (const char* text : hostile) {
        // `GetDefSO` exercises the first text argument and `GL_SqlProvodki` the third, so a
        // position-specific escape would show up in one of them.
        EXPECT_EQ(GetDefSO(text, "x"), CString(text) + "|x");
        EXPECT_EQ(GL_SqlProvodki("", "", text, 1), CString(text));
    }
    // A document's values, most of them short ASCII texts, reach it as they are too.
    ASSERT_TRUE(scripts.Define("function GL_TestProvodki(date, mode, accounts, ...) return table.concat({...}, '|') end"));
    // The hostile texts are joined by control bytes, an empty text, a number-like text, and long
    // texts of 100 characters and of 70 characters plus quoted Cyrillic.
    std::vector<CString> values(std::begin(hostile), std::end(hostile));
    values.insert(values.end(), {CString("a\x01b\x1f\x7f c"), CString(""), CString("1000.50"),
                                 CString(std::string(100, 'x').c_str()),
                                 CString((std::string(70, 'x') + "\"конец\"").c_str())});
    // Texts of characters of one, two and three bytes, of two units (a
    // surrogate pair), mixed with ASCII on either side, each at the edges of
    // its width.
    values.insert(values.end(), {CString("Основание: счет № 5 — 10 €"), CString("ёЁ\u00e9\u00ff\u0100"),
                                 CString("\x7f\u0080\u07ff\u0800\ud7ff\ue000\uffff"),
                                 CString("x\U0001F600y\U00010000"), CString("\U0001F600")});
    // Builds the expected answer in the same order the script's `table.concat` joins the arguments
    // after the first three.
    CString joined = values.front();
    for (size_t i = 1; i < values.size(); ++i)
        joined += "|" + values[i];
    // Half of a surrogate pair reaches it as the string's own UTF-8 has it.
    const CString half(QString(QChar(0xD83D)) + QStringLiteral("конец"));
    values.push_back(half);
    joined += "|" + CString(half.GetString());
    // Here `values` is spread into separate script arguments after date, mode and accounts.
    EXPECT_EQ(GL_TestProvodki("15.03.2024", 0, 0, values), joined);
    // Handed as one list, they reach it as the same texts, and the call's
    // text the hook sees reads back as the same list, compiled or not.
    ASSERT_TRUE(scripts.Define("function GL_TestProvodkiKept(token, date, mode, accounts, list)\n"
                               "  return type(list) .. #list .. tostring(list.n) .. ':' .. table.concat(list, '|')\n"
                               "end"));
    // The script reports the argument's type, its length and its `n` field. With the 16 values
    // built above, the expected text starts "table16nil:": a plain Lua table with no `n` field,
    // followed by the joined texts.
    const CString listed = FormatText("table%dnil:", int(values.size())) + joined;
    scripts.Clear();
    // The leading 7 is the token argument the script receives first.
    EXPECT_EQ(GL_TestProvodkiKept(7, "15.03.2024", 0, 0, values), listed);
    ASSERT_EQ(scripts.calls.size(), 1u);
    // The recorded call text must parse back into five arguments. The fifth must be a list with
    // one end per value, so the parser and the bridge agree on how lists are written.
    const std::string text = scripts.calls[0].call;
    appcore::ScriptCallText parsed;
    ASSERT_TRUE(appcore::ParseScriptCallText(text.c_str(), parsed)) << text;
    ASSERT_EQ(parsed.arguments.size(), 5u);
    ASSERT_TRUE(parsed.arguments[4].isList);
    EXPECT_EQ(parsed.arguments[4].ends.size(), values.size());
    CString compiled;
    // Wrapping the recorded text in parentheses and evaluating it directly runs it through the
    // interpreter a second time. It must yield the same answer as the bridge's own call.
    ASSERT_TRUE(CInterpriter::GetMain()->Evaluate(("(" + text + ")").c_str(), nullptr, compiled));
    EXPECT_EQ(compiled, listed);
    // An empty list still reaches the script as an empty table, not as nil.
    EXPECT_EQ(GL_TestProvodkiKept(8, "15.03.2024", 0, 0, {}), CString("table0nil:"));
    EXPECT_TRUE(scripts.errors.empty());
}

// Integer bridges read a number or numeric text as its value. Empty text, non-numeric text and a
// failed script all give 0.
TEST_F(BridgeCall, IntegerAnswersAreReadAsNumbersAndFailuresAsZero)
{
    struct Case {
        const char* lua;
        int expected;
    } cases[] = {
        {"ANSWER = 7", 7}, {"ANSWER = '12'", 12}, {"ANSWER = ''", 0}, {"ANSWER = 'нет'", 0}, {"FAIL = true", 0},
    };
    for (const Case& c : cases) {
        // Resets both globals first, so a FAIL set by the previous case does not leak into this
        // one.
        Answer("ANSWER = ''; FAIL = false");
        Answer(c.lua);
        EXPECT_EQ(GL_Get_SB("230221730", 1), c.expected) << c.lua;
        EXPECT_EQ(GL_Valid_Sch("230221730", 0, -1), c.expected) << c.lua;
        EXPECT_EQ(GL_InsertProvodka(1, 1, "", "", "", "", "", "", "", "", "", "", "", "", "", "", 1, 0), c.expected)
            << c.lua;
    }
}

// For these checks 0 means good and -1 means refuse. Text is trimmed (' 11 ' reads 11) but must be
// wholly numeric ('0x' refuses). A failure or a missing function refuses instead of passing.
TEST_F(BridgeCall, ChecksThatAnswerZeroForGoodRefuseWhenTheScriptFails)
{
    struct Case {
        const char* lua;
        int expected;
    } cases[] = {
        {"ANSWER = 0", 0},   {"ANSWER = '0'", 0},   {"ANSWER = 3", 3},  {"ANSWER = ' 11 '", 11},
        {"ANSWER = ''", -1}, {"ANSWER = 'x'", -1},  {"ANSWER = '0x'", -1}, {"FAIL = true", -1},
        {"GL_TestSch = nil; GL_TestProvodka = nil", -1}, // no such function
    };
    for (const Case& c : cases) {
        // The stubs are redefined for every case because the last case removes two of the
        // functions.
        ASSERT_TRUE(scripts.Define(kStubs));
        Answer(c.lua);
        // Clearing here means the error count below covers only this case's two calls.
        scripts.Clear();
        EXPECT_EQ(GL_TestSch("230221730", "", "", "", 1, -1), c.expected) << c.lua;
        EXPECT_EQ(GL_TestProvodka("01.02.2024", "", "", "", "", "", "", "", "", "", "", 1, "", "", 1), c.expected)
            << c.lua;
        // A failing script is shown to the user by the interpreter, never silently accepted.
        EXPECT_EQ(scripts.errors.size(), std::string(c.lua).find("ANSWER") == 0 ? 0u : 2u) << c.lua;
    }
}

// Text bridges hand the answer back as is, and a number answer comes back as its text ("42").
// `GL_GetOst` parses the text as a double. Under FAIL the text bridges give an empty CString and
// `GL_GetOstEx` gives 0.0. Each of the four failures is reported.
TEST_F(BridgeCall, TextAndNumberAnswers)
{
    Answer("ANSWER = '1200.50@0.00@3@0'");
    EXPECT_EQ(GL_GetOst0("01.01.2024", "120104000", "", "", "", -2, "", ""), CString("1200.50@0.00@3@0"));
    Answer("ANSWER = '-15.25'");
    EXPECT_DOUBLE_EQ(GL_GetOst("01.01.2024", "120104000", "", "", "", -2, "", ""), -15.25);
    Answer("ANSWER = 42");
    EXPECT_EQ(GL_NextNumber("ledmark_avans_otch", 0), CString("42"));
    Answer("FAIL = true");
    EXPECT_EQ(GL_GetOst0("01.01.2024", "120104000", "", "", "", -2, "", ""), CString());
    EXPECT_EQ(GL_GetOborot("01.01.2024", "31.01.2024", "120104000", "", "", "", "", -2, "", ""), CString());
    EXPECT_DOUBLE_EQ(GL_GetOstEx("01.01.2024", "120104000", "", "", "", "", "", ""), 0.0);
    EXPECT_EQ(GL_InsertProvodka0(1, 1, "", "", "", "", "", "", "", "", "", "", "", "", "", "", 1, 0), CString());
    EXPECT_EQ(scripts.errors.size(), 4u);
}

TEST_F(BridgeCall, ChartFactsAreAskedOncePerOpenReadCacheAndFailuresAgain)
{
    using Bridge = std::function<long()>;
    // Four chart bridges, each asked with fixed arguments, so repeated asks share one cache key.
    const Bridge bridges[] = {
        [] { return GL_Get_SB("230221730", 1); },
        [] { return GL_IsZab("230221730"); },
        [] { return GL_Should_Have_Kol("230221730"); },
        [] { return GL_Valid_Sch("230221730", 0, 2); },
    };
    Answer("ANSWER = 2");
    for (const Bridge& bridge : bridges) {
        // Outside a read cache every ask reaches the script.
        scripts.Clear();
        EXPECT_EQ(bridge(), 2);
        EXPECT_EQ(bridge(), 2);
        EXPECT_EQ(scripts.calls.size(), 2u);
        {
            // The cache lasts only as long as this block. Leaving the block ends the keeping,
            // which the next loop pass relies on when it starts with two uncached asks.
            appcore::CScriptReadCache reads;
            scripts.Clear();
            EXPECT_EQ(bridge(), 2);
            // The script's answer changes while the cached 2 is still returned, which proves the
            // second ask never reached the script.
            Answer("ANSWER = 3");
            EXPECT_EQ(bridge(), 2) << "kept for the scope";
            EXPECT_EQ(scripts.calls.size(), 1u);
            // A write forgets what was read: the chart may have changed.
            appcore::CScriptReadCache::Forget();
            EXPECT_EQ(bridge(), 3);
            EXPECT_EQ(scripts.calls.size(), 2u);
            // A failure is not kept: the next ask tries again.
            appcore::CScriptReadCache::Forget();
            Answer("FAIL = true");
            // The failed ask returns 0 and is not kept. The retry reaches the script again, which
            // makes four calls: first ask, after Forget, the failure, and the retry.
            EXPECT_EQ(bridge(), 0);
            Answer("FAIL = false; ANSWER = 2");
            EXPECT_EQ(bridge(), 2);
            EXPECT_EQ(scripts.calls.size(), 4u);
        }
        // The FAIL step adds one error per bridge, so errors are cleared before the next bridge.
        scripts.errors.clear();
    }
    // The call's own values tell its answers apart.
    appcore::CScriptReadCache reads;
    ASSERT_TRUE(scripts.Define("function GL_Get_SB(account, n) return n * 10 end"));
    EXPECT_EQ(GL_Get_SB("230221730", 1), 10);
    EXPECT_EQ(GL_Get_SB("230221730", 3), 30);
    EXPECT_EQ(GL_Get_SB("230221730", 1), 10);
}

} // namespace
