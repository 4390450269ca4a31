#include "LedgerProgram.h"

#include "CLedmark.h"
#include "GuiDriver.h"
#include "ndbcore.h"

#include <QDate>
#include <QFile>

namespace ledgertest {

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
    for (const char* name : names) {
        QFile file(QString::fromUtf8(std::getenv("VORNAL_ROOT")) + "/db/mysql/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QString text;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
            if (!line.trimmed().startsWith("--"))
                text += line + "\n";
        for (const QString& statement : text.split(";\n")) {
            if (!statement.trimmed().isEmpty()) {
                ASSERT_NE(ExecuteSql(CString(QString(statement).replace('\n', ' '))), 0) << statement.toStdString();
            }
        }
    }
}

} // namespace ledgertest
