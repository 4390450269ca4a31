// Parts and characters of texts: lists the forms split and the serialized
// grid's separators; Cyrillic counts in characters.
#include "gridbase.h"

#include <gtest/gtest.h>

namespace {

// One GetPart case: the text, the delimiter, the first and last part asked for, and the expected
// text.
struct PartCase {
    const char* text;
    const char* delimiter;
    int from, to;
    const char* part;
};

TEST(GridText, GetPartCountsPartsFromOneAndKeepsDelimitersInsideARange)
{
    // Parts count from 1. Zero, -1 and any number past the last give "", as do empty fields
    // between or after delimiters. An empty delimiter leaves the whole text as part 1.
    const PartCase cases[] = {
        {"230405000@12.50@3@0", "@", 1, 1, "230405000"},
        {"230405000@12.50@3@0", "@", 4, 4, "0"},
        {"230405000@12.50@3@0", "@", 5, 5, ""},
        {"230405000@12.50@3@0", "@", 0, 0, ""},
        {"230405000@12.50@3@0", "@", -1, -1, ""},
        {"a,,c", ",", 2, 2, ""},
        {"a,,c", ",", 3, 3, "c"},
        {"a,b,", ",", 3, 3, ""},
        {"", ",", 1, 1, ""},
        {"один", ",", 1, 1, "один"},
        {"Счёт: Касса: 201", ": ", 2, 2, "Касса"},
        {"Иванов Иван Иванович ст. бухгалтер", " ", 3, 255, "Иванович ст. бухгалтер"},
        {"a b c d", " ", 2, 3, "b c"},
        {"a b c d", " ", 3, 2, ""},
        {"a b c d", " ", 5, 9, ""},
        {"a<tr>b<tr>c", "<tr", 2, 2, ">b"},
        {"abc", "", 1, 1, "abc"},
        {"abc", "", 2, 2, ""},
    };
    for (const PartCase& c : cases) {
        // A range keeps its inner delimiters ("a b c d", 2..3 gives "b c"). It runs to the end
        // when the last index exceeds the count and is empty when reversed.
        const CString part = c.from == c.to ? GetPart(c.text, c.delimiter, c.from)
                                            : GetPart(c.text, c.delimiter, c.from, c.to);
        EXPECT_EQ(part, CString(c.part)) << c.text << " [" << c.delimiter << "] " << c.from << ".." << c.to;
    }
}

TEST(GridText, LengthOfAnEmptyTextIsZeroSoListLoopsRunNoTimes)
{
    // A trailing delimiter adds an empty last part ("1,2," has 3, "," has 2). "" has none, so a
    // loop from 1 to Length does not run.
    const struct {
        const char* text;
        const char* delimiter;
        int length;
    } cases[] = {
        {"", ",", 0}, {"1", ",", 1}, {"1,2,3", ",", 3}, {"1,2,", ",", 3}, {",", ",", 2},
        {"<table><tr><td>1<tr><td>2", "<tr", 3}, {"ёлка,ель", ",", 2}, {"abc", "", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Length(c.text, c.delimiter), c.length) << c.text;
}

TEST(GridText, GridSeparatorsSplitRowsAndCellsWithoutClashingWithTypedText)
{
    // The row and cell separators are single, distinct characters that no typed text here holds,
    // including quotes, commas and line breaks.
    const CString row = GetDelimiter(), cell = GetDelimiter0();
    EXPECT_EQ(row.GetLength(), 1);
    EXPECT_EQ(cell.GetLength(), 1);
    EXPECT_NE(row, cell);
    for (const char* typed : {"\n", "\r", ";", ",", "\"", " ", "\t", "'", "@", ":"}) {
        EXPECT_EQ(row.Find(typed), -1) << int(typed[0]);
        EXPECT_EQ(cell.Find(typed), -1) << int(typed[0]);
    }
    // Two rows: "Касса", "12.50", "" and then "", "\"x\"; y, z". Empty cells at a row's end or
    // start still count.
    const CString grid = CString("Касса") + cell + "12.50" + cell + "" + row + "" + cell + "\"x\"; y, z";
    EXPECT_EQ(Length(grid, row), 2);
    EXPECT_EQ(GetPart(GetPart(grid, row, 1), cell, 1), CString("Касса"));
    EXPECT_EQ(GetPart(GetPart(grid, row, 1), cell, 3), CString(""));
    EXPECT_EQ(GetPart(GetPart(grid, row, 2), cell, 2), CString("\"x\"; y, z"));
    EXPECT_EQ(Length(GetPart(grid, row, 2), cell), 2);
}

TEST(GridText, GetFromToTakesCharactersNotBytesAndClipsToTheText)
{
    // Indexes are zero-based, inclusive and in characters. A negative start clips to 0, an end
    // past the text clips to its last character, and each Cyrillic letter counts as one.
    const struct {
        const char* text;
        int from, to;
        const char* part;
    } cases[] = {
        {"230405000", 0, 0, "2"},
        {"230405000", 1, 3, "304"},
        {"230405000", 6, 8, "000"},
        {"230405000", 0, 5, "230405"},
        {"230405000", 6, 20, "000"},
        {"230405000", -2, 1, "23"},
        {"230405000", 9, 9, ""},
        {"230405000", 4, 2, ""},
        {"Ёжик в тумане", 0, 3, "Ёжик"},
        {"Ёжик в тумане", 7, 12, "тумане"},
        {"", 0, 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFromTo(c.text, c.from, c.to), CString(c.part)) << c.text << " " << c.from << ".." << c.to;
    // With one index it gives that single character, or "" when the index is negative or past the
    // end, as index 4 of the four letters of "Щука".
    EXPECT_EQ(GetFromTo("230405000", 0), CString("2"));
    EXPECT_EQ(GetFromTo("Щука", 3), CString("а"));
    EXPECT_EQ(GetFromTo("Щука", 4), CString(""));
    EXPECT_EQ(GetFromTo("Щука", -1), CString(""));
}

TEST(GridText, FiopNormalisesCapitalsOfEachWordAndHyphenatedPart)
{
    // FIOP trims, collapses inner spaces, and writes each word and each hyphenated part with one
    // capital followed by lower-case letters.
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {"иванов", "Иванов"},
        {"ИВАНОВ", "Иванов"},
        {"  петров   пётр ", "Петров Пётр"},
        {"салтыков-щедрин", "Салтыков-Щедрин"},
        {"ёлкина", "Ёлкина"},
        {"Smith", "Smith"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FIOP(c.typed), CString(c.name)) << c.typed;
}

} // namespace

namespace {

// A text stands between double quotes in a script call as the script must
// read it back: plain runs as they are, each special character escaped, a
// control character always in three digits, a NUL inside the text too.
TEST(GridText, ATextIsEscapedForAScriptCallCharacterByCharacter)
{
    const struct {
        // std::string keeps the NUL case at three characters; a plain C string would cut it at the
        // NUL.
        std::string text;
        std::string escaped;
    } cases[] = {
        {"", ""},
        {"Оплата поставщику", "Оплата поставщику"},
        {"a\\b\"c]]d", "a\\\\b\\\"c\\093\\093d"},
        {"строка\nвторая\r\tконец", "строка\\nвторая\\r\\tконец"},
        {std::string("x\0" "1", 3), "x\\0001"},
        {"\x01" "2\x7f", "\\0012\\127"},
        {"\"", "\\\""},
        {"конец]", "конец\\093"},
    };
    for (const auto& c : cases) {
        // A control character takes three decimal digits even when fewer would do: in "x\0001" the
        // literal 1 after the NUL stays apart from the code.
        EXPECT_EQ(gridbase::EscapeScriptText(c.text), c.escaped) << c.text;
        std::string out = "f(\"";
        // The append form takes a pointer and length, so the inner NUL passes through. It adds to
        // what out already holds and closes no quote.
        gridbase::AppendScriptText(out, c.text.data(), c.text.size());
        EXPECT_EQ(out, "f(\"" + c.escaped) << c.text;
    }
}

} // namespace
