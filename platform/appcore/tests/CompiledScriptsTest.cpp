// The scripts compiled at one start and loaded as they are at the next: a script is
// taken from the file only for its exact name and text, a damaged or foreign file is
// never run, and what runs from the file behaves as the script compiled from its text.
#include "CDataArchive.h"
#include "CInterpriter.h"
#include "CModuleLoader.h"
#include "ConfigGlobals.h"
#include "CompiledScripts.h"
#include "CHelpers.h"
#include "HookRecorder.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <QFile>
#include <QTemporaryDir>

namespace {

const char kScript[] = "function Answer() return 41 + 1 end\n"
                       "function Broken()\n"
                       "  error(\"счёт не найден\")\n"
                       "end\n";

std::string Eval(CInterpriter& interpriter, const char* call)
{
    std::string answer;
    EXPECT_TRUE(interpriter.Evaluate(call, nullptr, answer)) << call;
    return answer;
}

class CompiledScriptsTest : public ::testing::Test {
protected:
    void SetUp() override { appcore::CompiledScripts::Shared().Clear(); }
    void TearDown() override { appcore::CompiledScripts::Shared().Clear(); }

    QString File() const { return dir.filePath("scripts.compiled"); }
    QTemporaryDir dir;
    HookRecorder hooks;
};

} // namespace

TEST_F(CompiledScriptsTest, AScriptIsTakenFromTheFileOnlyForItsExactNameAndText)
{
    appcore::CompiledScripts& kept = appcore::CompiledScripts::Shared();
    {
        CInterpriter first;
        ASSERT_TRUE(first.LoadScript(nullptr, "global.lua", kScript));
        EXPECT_EQ(Eval(first, "Answer()"), "42");
    }
    ASSERT_TRUE(kept.Changed());
    ASSERT_TRUE(kept.Write(File()));
    EXPECT_FALSE(kept.Changed());

    ASSERT_TRUE(kept.Read(File()));
    std::string compiled;
    EXPECT_TRUE(kept.Find("@global.lua", kScript, compiled));
    EXPECT_EQ(compiled.rfind(LUA_SIGNATURE, 0), 0u) << "kept in the interpreter's compiled form";
    struct Case {
        const char* name;
        std::string text;
    } const others[] = {
        {"@global.lua", std::string(kScript) + " "},      // the text changed by one space
        {"@global.lua", std::string(kScript, 20)},        // cut
        {"@other.lua", kScript},                          // the same text under another name
    };
    for (const Case& c : others)
        EXPECT_FALSE(kept.Find(c.name, c.text, compiled)) << c.name << " / " << c.text;

    // A second start runs the kept form: put another script's compiled form under this
    // text and the interpreter runs that one, which shows the text was not compiled.
    {
        CInterpriter other;
        ASSERT_TRUE(other.LoadScript(nullptr, "global.lua", "function Answer() return 7 end"));
    }
    ASSERT_TRUE(kept.Find("@global.lua", "function Answer() return 7 end", compiled));
    kept.Keep("@global.lua", kScript, compiled);
    CInterpriter second;
    ASSERT_TRUE(second.LoadScript(nullptr, "global.lua", kScript));
    EXPECT_EQ(Eval(second, "Answer()"), "7");
}

TEST_F(CompiledScriptsTest, ADamagedOrForeignFileIsNeverRunAndTheScriptIsCompiledAgain)
{
    appcore::CompiledScripts& kept = appcore::CompiledScripts::Shared();
    {
        CInterpriter first;
        ASSERT_TRUE(first.LoadScript(nullptr, "global.lua", kScript));
    }
    ASSERT_TRUE(kept.Write(File()));
    QFile file(File());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();

    QByteArray flipped = whole;
    flipped[flipped.size() - 12] = char(flipped[flipped.size() - 12] ^ 0x5A);  // inside the compiled chunk
    QByteArray otherVersion = whole;
    otherVersion[15] = char(otherVersion[15] + 1);
    struct Case {
        const char* what;
        QByteArray bytes;
        bool reads;  // the file's frame is whole: only the chunk's checksum tells
    } const cases[] = {
        {"a byte of the chunk changed", flipped, true},
        {"cut short", whole.left(whole.size() - 3), false},
        {"another interpreter's version", otherVersion, false},
        {"not ours", QByteArray("function Answer() return 0 end"), false},
        {"empty", QByteArray(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile out(File());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        EXPECT_EQ(kept.Read(File()), c.reads);
        std::string compiled;
        EXPECT_FALSE(kept.Find("@global.lua", kScript, compiled));
        CInterpriter again;
        ASSERT_TRUE(again.LoadScript(nullptr, "global.lua", kScript));
        EXPECT_EQ(Eval(again, "Answer()"), "42");
        EXPECT_TRUE(kept.Changed()) << "compiled anew, so the file is written again";
    }
    EXPECT_TRUE(hooks.errors.empty());
    EXPECT_FALSE(kept.Read(dir.filePath("missing")));
}

TEST_F(CompiledScriptsTest, AScriptRunFromTheFileNamesItsLinesInErrorsAsFromItsText)
{
    appcore::CompiledScripts& kept = appcore::CompiledScripts::Shared();
    std::vector<std::string> errors;
    for (int start = 0; start < 2; ++start) {
        if (start == 1) {
            ASSERT_TRUE(kept.Write(File()));
            ASSERT_TRUE(kept.Read(File()));
        }
        CInterpriter interpriter;
        ASSERT_TRUE(interpriter.LoadScript(nullptr, "global.lua", kScript));
        std::string answer;
        hooks.errors.clear();
        EXPECT_FALSE(interpriter.Evaluate("Broken()", nullptr, answer));
        ASSERT_EQ(hooks.errors.size(), 1u);
        EXPECT_NE(hooks.errors[0].find("global.lua:3:"), std::string::npos) << hooks.errors[0];
        errors.push_back(hooks.errors[0]);
    }
    EXPECT_EQ(errors[0], errors[1]);
    EXPECT_FALSE(kept.Changed()) << "the second start compiled nothing";

    // A script that does not compile is reported as before and nothing is kept for it.
    CInterpriter interpriter;
    hooks.errors.clear();
    EXPECT_FALSE(interpriter.LoadScript(nullptr, "bad.lua", "function ("));
    ASSERT_EQ(hooks.errors.size(), 1u);
    EXPECT_NE(hooks.errors[0].find("bad.lua"), std::string::npos);
    std::string compiled;
    EXPECT_FALSE(kept.Find("@bad.lua", "function (", compiled));
}

TEST(CompiledScriptsAtStart, TheFirstStartWritesTheFileAndTheNextCompilesNothing)
{
    HookRecorder hooks;
    appcore::CompiledScripts& kept = appcore::CompiledScripts::Shared();
    kept.Clear();
    QFile::remove(appcore::CompiledScriptsFile());
    ASSERT_TRUE(GetDataArchive()->LoadFile((std::string(std::getenv("VORNAL_BIN")) + "/vornal.cfa").c_str()));
    CModuleLoader::SetFolder(std::getenv("VORNAL_BIN"));
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        kept.Clear();
        ASSERT_EQ(CInterpriter::mcc_dll_Global_init(), 1);
        EXPECT_TRUE(QFile::exists(appcore::CompiledScriptsFile()));
        EXPECT_FALSE(kept.Changed());
        CString answer;
        EXPECT_NE(CHelpers::EXEC_GetFunctionValue("Load()", answer, nullptr), 0);
        EXPECT_EQ(atol(answer), 1);
        CInterpriter::mcc_dll_Global_uninit();
    }
    // The second start found every script in the file: reading it again and asking for
    // each of the archive's scripts finds them all.
    ASSERT_TRUE(kept.Read(appcore::CompiledScriptsFile()));
    int found = 0;
    std::string compiled;
    for (const CScriptRecord& script : GetDataArchive()->GetScripts())
        found += kept.Find("@" + script.m_strName.ToStdString(), script.m_strText, compiled) ? 1 : 0;
    EXPECT_EQ(found, int(GetDataArchive()->GetScripts().size()));
    EXPECT_TRUE(hooks.errors.empty()) << hooks.errors.front();
    kept.Clear();
    CModuleLoader::SetFolder("");
}
