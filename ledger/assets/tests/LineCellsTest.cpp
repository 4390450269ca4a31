// The texts of a material or asset row as the documents read them: a typed
// number (blanks, a decimal comma, blanks around it) and the ids that may
// reach SQL.
#include "LineCells.h"

#include <gtest/gtest.h>

namespace {

using namespace nledmark;

TEST(LineCells, ATypedNumberAndAnIdAsTheDocumentsReadThem)
{
    const struct {
        const char* typed;
        const char* decimal;
        const char* id;
    } cases[] = {
        {"", "", ""},
        {"7", "7", "7"},
        {" 12.50\t", "12.50", ""},
        {"12,50", "12.50", ""},
        {"1 234 567,891", "1234567.891", ""},
        {" 1,5 ", "1.5", ""},
        {" 007 ", "007", "007"},
        {"1234567890", "1234567890", ""},
        {"12a", "12a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CellDecimal(c.typed), CString(c.decimal));
        EXPECT_EQ(CellId(c.typed), CString(c.id));
    }
}

// An id goes into SQL as it is: nine ASCII digits at most and nothing else,
// not even a line break after them or digits of another script.
TEST(LineCells, AnIdIsDigitsAlone)
{
    const struct {
        const char* text;
        bool id;
    } cases[] = {
        {"7", true}, {"123456789", true}, {"007", true}, {"", false}, {"1234567890", false}, {"12\n", false},
        {" 7", false}, {"-7", false}, {"1.0", false}, {"\u0667", false}, {"\uff17", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsIdText(CString(c.text)), c.id);
    }
}

} // namespace
