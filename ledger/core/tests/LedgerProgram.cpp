#include "LedgerProgram.h"

#include "CLedmark.h"
#include "GuiDriver.h"
#include "ndbcore.h"

#include <FreshDatabase.h>

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <map>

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

namespace {

// A demo file's statement as the test run's server takes it. On PostgreSQL
// "set @name = expression" is read there at once (the value as a literal of
// its type: cast('2026-12-01' as date), NULL as a typed NULL) and gives no
// statement; the variables set before are written in as their values.
bool ForDemoServer(QString& statement, std::map<QString, QString>& variables)
{
    if (vornal::testing::TestDriverId() != 2)
        return true;
    static const QRegularExpression used(QStringLiteral("@(\\w+)"));
    const auto withValues = [&](const QString& text) {
        QString written;
        int from = 0;
        for (auto it = used.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const auto value = variables.find(m.captured(1).toLower());
            if (value == variables.end())
                continue;
            written += text.mid(from, m.capturedStart() - from) + value->second;
            from = int(m.capturedEnd());
        }
        return vornal::testing::ForTestServer(written + text.mid(from));
    };
    static const QRegularExpression set(QStringLiteral("^\\s*set\\s+@(\\w+)\\s*=\\s*(.*?)\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch assignment = set.match(statement);
    if (!assignment.hasMatch()) {
        statement = withValues(statement);
        return true;
    }
    const QString expression = withValues(assignment.captured(2));
    const CString literal = ExecuteString(CString(QStringLiteral("select 'cast(' || quote_nullable(cast((%1) as text)) || "
                                                                 "' as ' || cast(pg_typeof(%1) as text) || ')'")
                                                      .arg(expression)));
    EXPECT_FALSE(literal.IsEmpty()) << "set @" << assignment.captured(1).toStdString() << " = " << expression.toStdString();
    variables[assignment.captured(1).toLower()] = literal.ToQString();
    return false;
}

} // namespace

void LedgerProgram::LoadDemoFiles(std::initializer_list<const char*> names)
{
    std::map<QString, QString> variables;
    for (const char* name : names) {
        QFile file(QString::fromUtf8(std::getenv("VORNAL_ROOT")) + "/db/mysql/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QString text;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
            if (!line.trimmed().startsWith("--"))
                text += line + "\n";
        for (const QString& statement : text.split(";\n")) {
            if (statement.trimmed().isEmpty())
                continue;
            QString sql = QString(statement).replace('\n', ' ');
            if (ForDemoServer(sql, variables)) {
                ASSERT_NE(ExecuteSql(CString(sql)), 0) << sql.toStdString();
            }
        }
    }
}

} // namespace ledgertest
