// Dates as dd.mm.yyyy texts.
#include "gridbase.h"

#include <gtest/gtest.h>

namespace {

// Each call shows that DMGtoStr keeps only the day part, dropping the 17:45 time, and gives an
// empty text for a date whose status is null or invalid.
TEST(GridDates, DmgToStrGivesTheDayOrNothingForAnEmptyDate)
{
    EXPECT_EQ(DMGtoStr(COleDateTime(2024, 3, 5, 17, 45, 0)), CString("05.03.2024"));
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    EXPECT_EQ(DMGtoStr(none), CString(""));
    none.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(DMGtoStr(none), CString(""));
}

// The leap rules are traced by year: 2024 and 2000 have 29 February, 2023 and 1900 do not; 31
// April and months 0 and 13 must also give an empty text.
TEST(GridDates, GetLocalDateWritesOnlyDaysThatExist)
{
    const struct {
        int year, month, day;
        // An empty expected text marks a day that GetLocalDate must reject.
        const char* text;
    } cases[] = {
        {2024, 1, 1, "01.01.2024"}, {2024, 2, 29, "29.02.2024"}, {2023, 2, 29, ""},
        {1900, 2, 29, ""},          {2000, 2, 29, "29.02.2000"}, {2024, 4, 31, ""},
        {2024, 12, 31, "31.12.2024"}, {2024, 13, 1, ""},         {2024, 0, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetLocalDate(c.year, c.month, c.day), CString(c.text)) << c.year << "-" << c.month << "-" << c.day;
}

TEST(GridDates, DmgNormalisesTypedDatesAndGivesNothingForNoDate)
{
    const struct {
        const char* typed;
        // Going by the cases, 0 rejects short forms such as "05.03.24" and "050324" while 1 reads
        // both as 05.03.2024. With 1, a two-digit year "95" becomes 1995 and "24" becomes 2024.
        int shortForms;
        const char* date;
    } cases[] = {
        {"05.03.2024", 0, "05.03.2024"},
        {"5.3.2024", 0, "05.03.2024"},
        {"05.03.2024", 0, "05.03.2024"},
        {"05.03.0024", 1, ""},
        {"0a.03.2024", 1, ""},
        {"05,03.2024", 0, ""},
        {" 05.03.2024 ", 0, "05.03.2024"},
        {"2024-03-05", 0, "05.03.2024"},
        {"2024-3-1", 1, "01.03.2024"},
        {"05.03.2024 10:15:00", 0, "05.03.2024"},
        {"05.03.2024 25:00", 1, ""},
        {"29.02.2024", 1, "29.02.2024"},
        {"29.02.2023", 1, ""},
        {"31.02.2024", 1, ""},
        {"31.04.2024", 0, ""},
        {"29.02.1900", 1, ""},
        {"29.02.2000", 1, "29.02.2000"},
        {"31.12.1899", 1, ""},
        {"01.01.1900", 0, "01.01.1900"},
        {"05.03.24", 0, ""},
        {"05.03.24", 1, "05.03.2024"},
        {"05.03.95", 1, "05.03.1995"},
        {"29.02.00", 1, "29.02.2000"},
        {"050324", 0, ""},
        {"050324", 1, "05.03.2024"},
        {"05032024", 1, "05.03.2024"},
        {"5/3/2024", 1, "05.03.2024"},
        {"5,3,24", 1, "05.03.2024"},
        {"5-3-24", 1, "05.03.2024"},
        {"32.01.2024", 1, ""},
        {"00.01.2024", 1, ""},
        {"15.13.2024", 1, ""},
        {"", 1, ""},
        {"сегодня", 1, ""},
        {"1.2", 1, ""},
        {"12.03.2024г", 1, ""},
        {"12.03.2024; drop table x", 1, ""},
        {"5032024", 1, ""},
    };
    // The third argument is 0 in every case. The message names the typed text and the flag, so a
    // failing row can be told apart from the repeated "05.03.2024" rows.
    for (const auto& c : cases)
        EXPECT_EQ(DMG(c.typed, c.shortForms, 0), CString(c.date)) << c.typed << " " << c.shortForms;
}

} // namespace
