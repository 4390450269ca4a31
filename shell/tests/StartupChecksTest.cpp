// Connecting at start-up: a wrong server or a refused driver brings the
// connection settings back until the connection works or the user cancels;
// the database must belong to the configuration; the archive must be there.
#include "FreshDatabase.h"
#include "InteractionScript.h"
#include "ShellTestKit.h"
#include "StartupChecks.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace {

// Each test starts on a fresh database, with database errors reported through ShowDbErrorReport.
// TearDown puts the hook, the driver and the server back before InitDll runs with them.
class StartupChecksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vornal::testing::UseFreshDatabase());
        // The server is saved so that TearDown can restore it after the tests that point at an
        // unreachable one.
        m_server = GetServerName();
        // The previous hook is kept so that TearDown can reinstall it.
        m_previousHook = SetDbErrorHook(&ShowDbErrorReport);
    }
    void TearDown() override
    {
        SetDbErrorHook(m_previousHook);
        // The driver and server are set back before InitDll so that it runs with the test
        // database's settings, not with those a test left behind.
        SetDriverId(vornal::testing::TestDriverId());
        SetServerName(m_server);
        InitDll();
    }
    CString m_server;
    DbErrorHook m_previousHook = nullptr;
};

TEST_F(StartupChecksTest, WrongServerBringsTheSettingsBack)
{
    // Port 1 on the loopback address gives a server that cannot be reached, which starts the
    // no-connection message and then the settings dialog.
    SetServerName("127.0.0.1:1");
    const QString good = m_server.ToQString();
    afxtest::InteractionScript script;
    script.messageContaining(QStringLiteral("Нет связи с сервером базы данных"), IDOK)
        .dialog(IDD_SQL_PARAMS, [&](afxtest::DialogStep& d) {
            EXPECT_EQ(d.text(IDC_DB_SERVER), QStringLiteral("127.0.0.1:1"));
            d.type(IDC_DB_SERVER, good);
            d.click(IDOK);
        });
    // ConnectDatabase returns 1 only after the dialog has supplied the good server. The script
    // answers the message and then the dialog, in that order.
    EXPECT_EQ(ConnectDatabase(), 1);
    script.verify();
    // The query proves that the retried connection reaches the test database, which has a row for
    // tn 1.
    EXPECT_EQ(ExecuteCount("select count(*) from tn where tn=1"), 1);
}

TEST_F(StartupChecksTest, RefusedDriverIsExplained)
{
    SetDriverId(5);
    afxtest::InteractionScript script;
    script.messageContaining(QStringLiteral("Базы данных MS Access не поддерживаются"), IDOK)
        .dialog(IDD_SQL_PARAMS, [](afxtest::DialogStep& d) {
            EXPECT_EQ(d.text(IDC_DB_DRIVER), QStringLiteral("MS Access"));
            d.choose(IDC_DB_DRIVER, vornal::testing::TestDriverId() == 2 ? QStringLiteral("PostGre Sql")
                                                                         : QStringLiteral("My Sql"));
            d.click(IDOK);
        });
    EXPECT_EQ(ConnectDatabase(), 1);
    EXPECT_EQ(GetDriverId(-1), vornal::testing::TestDriverId());
}

TEST_F(StartupChecksTest, CancelledSettingsEndStartup)
{
    SetServerName("127.0.0.1:1");
    afxtest::InteractionScript script;
    script.messageContaining(QStringLiteral("Нет связи с сервером базы данных"), IDOK)
        .dialog(IDD_SQL_PARAMS, [](afxtest::DialogStep& d) { d.click(IDCANCEL); });
    // Cancelling the settings dialog makes ConnectDatabase return 0, which ends the start.
    EXPECT_EQ(ConnectDatabase(), 0);
}

TEST_F(StartupChecksTest, HashKeyOfTheConfiguration)
{
    ASSERT_TRUE(SetConstant("HashKey", ""));
    EXPECT_EQ(CheckHashKey("B7E4C2A19D5F4E08"), 1) << "an empty constant fits any configuration";
    ASSERT_TRUE(SetConstant("HashKey", "B7E4C2A19D5F4E08"));
    EXPECT_EQ(CheckHashKey("B7E4C2A19D5F4E08"), 1);
    afxtest::InteractionScript script;
    script.message("Неверная структура базы данных " + GetDataBaseName().ToQString() +
                       ",\nпроверьте параметры для имени базы данных",
                   IDOK);
    // A key that differs from the stored HashKey shows the message naming the database, and
    // CheckHashKey returns 0.
    EXPECT_EQ(CheckHashKey("0000"), 0);
    // The constant is put back so later tests find the database as the fresh one had it.
    ASSERT_TRUE(SetConstant("HashKey", ""));
}

TEST_F(StartupChecksTest, ConfigurationArchive)
{
    ASSERT_TRUE(shelltest::LoadDefaultConfiguration());
    // With the archives deleted, LoadConfigurationArchive must read the file again and must yield
    // at least one workplace.
    GetDataArchive()->DeleteArchives();
    EXPECT_EQ(LoadConfigurationArchive(), 1);
    EXPECT_GE(GetDataArchive()->GetArmCount(), 1);
    // The environment variable points the archive path at a missing file, so the load shows its
    // message and returns 0.
    setenv("VORNAL_CONFIG_ARCHIVE", "/nonexistent/vornal.cfa", 1);
    afxtest::InteractionScript script;
    script.message(QStringLiteral("Файл конфигурации не найден"), IDOK);
    EXPECT_EQ(LoadConfigurationArchive(), 0);
    script.verify();
    // The default configuration is loaded again so that later tests find an archive in place.
    ASSERT_TRUE(shelltest::LoadDefaultConfiguration());
}

} // namespace
