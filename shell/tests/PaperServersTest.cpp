// The pages of the demo's reports are the same on both servers: the paper
// walk (shell_paper_walk_test) writes the text of every page as it lies on
// its sheets under the server it ran on (VORNAL_PAPER_TEXTS); here each page
// of MariaDB's walk is compared with the same page of PostgreSQL's, line by
// line and sheet by sheet. A row ordered differently, a figure or a sheet's
// break elsewhere is a difference; the date and time of printing were written
// as words by the walk.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

QString Root() { return qEnvironmentVariable("VORNAL_PAPER_TEXTS"); }

QStringList PageFiles(const QString& server)
{
    QStringList files;
    const QDir root(Root() + QLatin1Char('/') + server);
    for (const QString& workplace : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString& page : QDir(root.filePath(workplace)).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
            files << workplace + QLatin1Char('/') + page;
    return files;
}

QString Read(const QString& server, const QString& page)
{
    QFile file(Root() + QLatin1Char('/') + server + QLatin1Char('/') + page);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Where two texts of a page first part: the sheet, the line and both lines;
// with the count of the lines that differ.
QString FirstDifference(const QString& mariadb, const QString& postgresql)
{
    const QStringList a = mariadb.split(QLatin1Char('\n')), b = postgresql.split(QLatin1Char('\n'));
    int first = -1, differ = 0;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString left = i < a.size() ? a[i] : QString(), right = i < b.size() ? b[i] : QString();
        if (left.trimmed() == right.trimmed())
            continue;
        ++differ;
        if (first < 0)
            first = int(i);
    }
    if (first < 0)
        return QString();
    int sheet = 1;
    for (int i = 0; i <= first && i < a.size(); ++i)
        sheet += int(a[i].count(QLatin1Char('\f')));
    return QStringLiteral("%1 lines differ; first on sheet %2, line %3:\n  MariaDB:    %4\n  PostgreSQL: %5")
        .arg(differ)
        .arg(sheet)
        .arg(first + 1)
        .arg(first < a.size() ? a[first].trimmed() : QStringLiteral("(none)"),
             first < b.size() ? b[first].trimmed() : QStringLiteral("(none)"));
}

TEST(PaperServersTest, EveryPageOfTheDemoIsTheSameOnBothServers)
{
    ASSERT_FALSE(Root().isEmpty()) << "VORNAL_PAPER_TEXTS is not set";
    const QStringList mariadb = PageFiles(QStringLiteral("mariadb"));
    const QStringList postgresql = PageFiles(QStringLiteral("postgresql"));
    ASSERT_FALSE(mariadb.isEmpty()) << "no page of MariaDB's walk under " << Root().toStdString();
    for (const QString& page : postgresql)
        EXPECT_TRUE(mariadb.contains(page)) << page.toStdString() << " is printed on PostgreSQL only";
    int compared = 0;
    for (const QString& page : mariadb) {
        if (!postgresql.contains(page)) {
            ADD_FAILURE() << page.toStdString() << " is printed on MariaDB only";
            continue;
        }
        ++compared;
        const QString difference =
            FirstDifference(Read(QStringLiteral("mariadb"), page), Read(QStringLiteral("postgresql"), page));
        EXPECT_TRUE(difference.isEmpty()) << page.toStdString() << ": " << difference.toStdString();
    }
    std::printf("%d pages compared\n", compared);
}

} // namespace
