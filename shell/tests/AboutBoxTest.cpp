// The about box shows the versions of program, archive and configuration,
// and where the database is.
#include "CAboutDlg.h"
#include "DbReportRecorder.h"
#include "FreshDatabase.h"
#include "InteractionScript.h"
#include "ShellTestKit.h"
#include "appcore.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace {

TEST(AboutBoxTest, VersionsAndDatabase)
{
    ASSERT_TRUE(vornal::testing::UseFreshDatabase());
    ASSERT_TRUE(shelltest::LoadDefaultConfiguration());
    // Records any report raised during the test; the last check requires that there are none.
    vornal::testing::DbReportRecorder reports;
    // The demo data carries the configuration's own version.
    EXPECT_EQ(GetConstant("CONFIG_VERSION0", 0) + "." + GetConstant("CONFIG_VERSION1", 0) + "."
                  + GetConstant("CONFIG_VERSION2", 0),
              GetDataArchive()->GetVersion());
    // New version parts, so the dialog's configuration line has to read 2.4.17 from these
    // constants.
    ASSERT_TRUE(SetConstant("CONFIG_VERSION0", "2"));
    ASSERT_TRUE(SetConstant("CONFIG_VERSION1", "4"));
    ASSERT_TRUE(SetConstant("CONFIG_VERSION2", "17"));
    afxtest::InteractionScript script;
    // The script answers the modal dialog when DoModal below shows it, and its checks run at that
    // moment.
    script.dialog(IDD_ABOUTBOX, [](afxtest::DialogStep& d) {
        EXPECT_EQ(d.text(IDC_ABOUT_AUTHOR), QStringLiteral("Автор конфигурации:\nОтдел разработки Vornal"));
        EXPECT_EQ(d.text(IDC_ABOUT_RELEASE), GetProductVersion().ToQString());
        EXPECT_EQ(d.text(IDC_ABOUT_ARCHIVE), QString::number(CDataArchive::kFileVersion));
        EXPECT_EQ(d.text(IDC_ABOUT_CONFIG), QStringLiteral("2.4.17"));
        // A driver id of 2 selects the PostgreSQL expectations; any other id expects the MariaDB
        // driver and server.
        const bool postgres = vornal::testing::TestDriverId() == 2;
        EXPECT_TRUE(d.text(IDC_ABOUT_DRIVER).endsWith(postgres ? QStringLiteral("psqlodbcw.so") : QStringLiteral("libmaodbc.so")))
            << d.text(IDC_ABOUT_DRIVER).toStdString();
        // The driver line shows a plain file name, with no braces around it.
        EXPECT_FALSE(d.text(IDC_ABOUT_DRIVER).contains(QLatin1Char('{')));
        EXPECT_TRUE(d.text(IDC_ABOUT_SERVER).contains(postgres ? QStringLiteral("PostgreSQL") : QStringLiteral("MariaDB")))
            << d.text(IDC_ABOUT_SERVER).toStdString();
        EXPECT_EQ(d.text(IDC_ABOUT_IP), GetServerName().ToQString());
        EXPECT_EQ(d.text(IDC_ABOUT_DATABASE), GetDataBaseName().ToQString());
        EXPECT_EQ(d.text(IDC_ABOUT_PATH), GetAppPath().ToQString());
        // Closing with OK is what makes DoModal below return IDOK.
        d.click(IDOK);
    });
    CAboutDlg about;
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_TRUE(reports.reports().empty());
}

} // namespace
