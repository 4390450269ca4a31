/*
 * Runs each form test over a fresh ledger database, with the working year taken from today's date
 * and the period set to the whole of that year. The program is started and the ledger module
 * initialised, and teardown undoes this in the reverse order. Demo data files can be reloaded by
 * running the localdb tool as a separate process.
 */
#include "LedgerProgram.h"

#include "CLedmark.h"
#include "GuiDriver.h"
#include "ndbcore.h"

#include <FreshDatabase.h>

#include <QDate>
#include <QProcess>
#include <QStringList>
#include <cstdlib>

namespace ledgertest {

// The database is prepared before the year, the period and the program are set. TearDown stops the
// program before the database goes.
void LedgerProgram::SetUp()
{
    LedgerDatabase::SetUp();
    g_lYear = QDate::currentDate().year();
    g_lTN = 1;
    SetDPV1(ThisYear("01.01"));
    SetDPV2(ThisYear("31.12"));
    StartProgram();
    EXPECT_EQ(nledmark::CLedmark::Init(), 1);
}

void LedgerProgram::TearDown()
{
    StopProgram();
    LedgerDatabase::TearDown();
}

CString LedgerProgram::ThisYear(const char* dayAndMonth)
{
    return FormatText("%s.%d", dayAndMonth, QDate::currentDate().year());
}

void LedgerProgram::TypeInCell(CCellwork& grid, short col, short row, const QString& text, Qt::Key end)
{
    grid.SetCurCell(col, row);
    grid.SetFocus();
    afxtest::typeKeys(grid.GetQWidget(), text);
    afxtest::pressKey(grid.GetQWidget(), end);
}

void LedgerProgram::LoadDemoFiles(std::initializer_list<const char*> names)
{
    const QString root = QString::fromUtf8(std::getenv("VORNAL_ROOT"));
    QStringList arguments{QStringLiteral("load"), GetDataBaseName().ToQString(), QStringLiteral("--dir"),
                          QString::fromUtf8(std::getenv("VORNAL_TEST_DB_DIR"))};
    // Only driver id 2 gets "--server postgresql". The MySQL directory is added only when its
    // variable is set.
    if (vornal::testing::TestDriverId() == 2) {
        // The run's MariaDB server, which made this server's template.
        arguments << QStringLiteral("--server") << QStringLiteral("postgresql");
        if (const char* mysqlDir = std::getenv("VORNAL_TEST_MYSQL_DIR"))
            arguments << QStringLiteral("--mysql-dir") << QString::fromUtf8(mysqlDir);
    }
    for (const char* name : names)
        arguments << QString::fromUtf8(name);
    QProcess load;
    load.setProcessChannelMode(QProcess::MergedChannels);
    load.start(root + QStringLiteral("/tools/localdb"), arguments);
    // The load may take up to 300000 ms. Each failure repeats the command line, and a failed exit
    // also prints the tool's merged output.
    ASSERT_TRUE(load.waitForFinished(300000)) << "tools/localdb " << arguments.join(' ').toStdString();
    ASSERT_TRUE(load.exitStatus() == QProcess::NormalExit && load.exitCode() == 0)
        << "tools/localdb " << arguments.join(' ').toStdString() << ":\n" << load.readAll().toStdString();
}

} // namespace ledgertest
