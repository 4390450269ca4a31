// The file that carries a plain client's statements to the raw client of the
// rates: every statement comes back byte for byte (Russian texts, line feeds
// and a batch's own ";" lines inside one statement), each save with its
// transaction marks, and a file cut short is refused rather than replayed in
// part.
#include "SoakReplay.h"

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(SoakReplay, SavesComeBackAsSentAndACutFileIsRefused)
{
    const std::vector<CapturedStatements> saves = {
        {{"select max(cast(number as unsigned)) as str from ledmark_pko where d>='2026-01-01'",
          "set transaction isolation level read committed\n;\nstart transaction\n;\ninsert into ledmark_pko "
          "(id,prim) values (7,'Справка 1-2\nвторая строка')\n;\ncommit",
          "", "save 2 1\n12\n"},
         {}},
        {{}, {}},
        {{"insert into stovan_prix (id) values (1)", "update stovan_prix set n=2 where id=1"},
         {{0, ReplayStep::Begins}, {2, ReplayStep::Commits}}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("statements-1").toStdString();
    ASSERT_TRUE(WriteSoakReplay(path, saves));
    std::vector<CapturedStatements> read;
    ASSERT_TRUE(ReadSoakReplay(path, read));
    ASSERT_EQ(read.size(), saves.size());
    for (std::size_t i = 0; i < saves.size(); ++i) {
        EXPECT_EQ(read[i].statements, saves[i].statements) << "save " << i;
        EXPECT_EQ(read[i].marks, saves[i].marks) << "save " << i;
    }

    std::ifstream in(path, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t cut : {whole.size() - 1, whole.size() / 2, std::size_t(7)}) {
        const std::string cutPath = dir.filePath("cut").toStdString();
        std::ofstream(cutPath, std::ios::binary) << whole.substr(0, cut);
        std::vector<CapturedStatements> partial;
        EXPECT_FALSE(ReadSoakReplay(cutPath, partial)) << "cut at " << cut;
    }
}

} // namespace
