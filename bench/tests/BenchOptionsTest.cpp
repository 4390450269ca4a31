// The bench programs' command line: wherever a program's own flag without a
// value stands, the server's folder and port, the rounds and the rows given
// are the ones the program uses; a program that missed --dir and --port would
// fill and time on the shared bench server beside whoever else uses it.
#include "BenchSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include <cstdlib>
#include <string>

namespace {

struct Case {
    const char* what;
    QStringList args; // after the program's name
    bool postgres;
    QString dir, port; // "" for the server's default
    int rounds;
    long rows;
};

QString DefaultDir(bool postgres)
{
    return QDir::homePath() + (postgres ? "/.local/share/vornal/bench-localdb-pg" : "/.local/share/vornal/bench-localdb");
}

TEST(BenchOptionsTest, OptionsAreReadWhereverAFlagWithoutValueStands)
{
    // The server named on the command line alone decides, not the caller's environment.
    unsetenv("VORNAL_DB");
    const Case cases[] = {
        {"nothing given", {}, false, "", "", 9, 200000},
        {"pairs only", {"--dir", "/tmp/b", "--port", "33405", "--rounds", "5"}, false, "/tmp/b", "33405", 5, 200000},
        {"a flag between rounds and the folder",
         {"--rounds", "3", "--no-cash-month", "--dir", "/tmp/b", "--port", "33405"}, false, "/tmp/b", "33405", 3,
         200000},
        {"a flag first", {"--no-cash-month", "--dir", "/tmp/b", "--port", "33405", "--rounds", "2"}, false, "/tmp/b",
         "33405", 2, 200000},
        {"a flag last", {"--dir", "/tmp/b", "--port", "33405", "--no-cash-month"}, false, "/tmp/b", "33405", 9, 200000},
        {"the server, then a flag",
         {"--server", "postgresql", "--no-cash-month", "--dir", "/tmp/p", "--port", "35405"}, true, "/tmp/p", "35405", 9,
         200000},
        {"a program's own option with its value", {"--only", "0503121", "--rows", "2000000", "--dir", "/tmp/b"}, false,
         "/tmp/b", "", 9, 2000000},
        {"two flags in a row", {"--no-cash-month", "--no-large", "--port", "33405", "--rows", "500"}, false, "",
         "33405", 9, 1000},
    };
    for (const Case& c : cases) {
        const BenchOptions o = ParseBenchOptions(QStringList{"bench"} + c.args, 9, BenchServers::Both);
        EXPECT_EQ(o.postgres, c.postgres) << c.what;
        EXPECT_EQ(o.dir.toStdString(), (c.dir.isEmpty() ? DefaultDir(c.postgres) : c.dir).toStdString()) << c.what;
        EXPECT_EQ(o.port.toStdString(), c.port.isEmpty() ? std::string(c.postgres ? "35490" : "33390") : c.port.toStdString())
            << c.what;
        EXPECT_EQ(o.rounds, c.rounds) << c.what;
        EXPECT_EQ(o.rows, c.rows) << c.what;
    }
}

TEST(BenchOptionsTest, APageToSaveIsReadWithTheOthers)
{
    const BenchOptions o = ParseBenchOptions(
        QStringList{"bench", "--no-cash-month", "--save-page", "/tmp/page.html", "--port", "33405"}, 9,
        BenchServers::Both);
    EXPECT_EQ(o.savePage.toStdString(), "/tmp/page.html");
    EXPECT_EQ(o.port.toStdString(), "33405") << "the option after the page's file is still read";
    EXPECT_TRUE(ParseBenchOptions(QStringList{"bench"}, 9, BenchServers::Both).savePage.isEmpty());
}

} // namespace
