// A report's rows read by name through RowFields: the same texts and numbers
// as reads by name of each value, the columns found as the recordset finds
// them, and a name the result lacks failing the read.
#include "DbReportRecorder.h"
#include "FreshDatabase.h"
#include "ndbcore.h"
#include "ValueDate.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Builds a date-only value from its parts. DateTime below passes true and fills the hours, minutes
// and seconds, where this passes false.
_variant_t Date(int year, int month, int day)
{
    vornal::ado::DateParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    return _variant_t::FromDate(parts, false);
}

// The number taken from the value is the very number atof reads from its
// text, bit for bit (a "-0" would print so), for every kind of value.
TEST(RowFieldsNumbers, TheNumberOfTheTextOfEveryKindOfValue)
{
    // Each value goes with the number it must read as. The loop also checks that number against
    // atof of the value's own text, so every expected figure is what that text reads as.
    const struct {
        const char* what;
        _variant_t value;
        double expected;
    } cases[] = {
        {"nothing", _variant_t(), 0},
        {"NULL", _variant_t::Null(), 0},
        {"whole", _variant_t(42L), 42},
        {"negative whole", _variant_t(-7LL), -7},
        {"whole beyond 2^53", _variant_t(9007199254740993LL), 9007199254740992.0},
        {"largest unsigned", _variant_t(std::numeric_limits<unsigned long long>::max()), 18446744073709551616.0},
        {"true reads as its text 1", _variant_t(true), 1},
        {"false", _variant_t(false), 0},
        {"float", _variant_t(0.1f), double(0.1f)},
        {"double half-way to kopecks", _variant_t(2.675), 2.675},
        {"negative zero", _variant_t(-0.0), 0},
        {"huge double", _variant_t(1e300), 1e300},
        {"tiniest double", _variant_t(5e-324), 5e-324},
        {"infinity", _variant_t(std::numeric_limits<double>::infinity()), 0},
        {"no number", _variant_t(std::numeric_limits<double>::quiet_NaN()), 0},
        {"decimal", _variant_t::FromDecimalText("12.50"), 12.5},
        {"small negative decimal", _variant_t::FromDecimalText("-0.05"), -0.05},
        {"zero decimal", _variant_t::FromDecimalText("0.00"), 0},
        {"decimal of 15 digits", _variant_t::FromDecimalText("123456789012.345"), 123456789012.345},
        {"decimal beyond 2^53", _variant_t::FromDecimalText("9007199254740993"), 9007199254740992.0},
        {"decimal of 18 digits", _variant_t::FromDecimalText("811247.875442476454"), 811247.875442476454},
        {"text", _variant_t("12.5"), 12.5},
        {"text with a tail", _variant_t("12.5 %"), 12.5},
        {"text that is no number", _variant_t("нет"), 0},
        {"date", Date(2024, 3, 12), 12.03},
    };
    // Values with no number, such as empty, NULL, infinity, NaN and non-numeric text, must read as
    // 0, the same as their text does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double read = NumberOfValue(c.value);
        const double ofText = AfxAtof(CString(c.value.text()));
        EXPECT_EQ(read, ofText);
        // EXPECT_EQ counts -0.0 as equal to 0. This sign check is the only one that tells a "-0"
        // apart from the text's reading.
        EXPECT_EQ(std::signbit(read), std::signbit(ofText));
        EXPECT_EQ(read, c.expected);
    }
}

_variant_t DateTime(int year, int month, int day, int hour, int minute, int second)
{
    vornal::ado::DateParts parts;
    parts = {year, month, day, hour, minute, second};
    return _variant_t::FromDate(parts, true);
}

// The date taken from the value is the very date qwDMG reads from its text,
// its status and time of day included, for every kind of value.
TEST(RowFieldsDates, TheDateOfTheTextOfEveryKindOfValue)
{
    // valid says whether both readings must give a valid date. The two readings must also agree on
    // status and on the date itself.
    const struct {
        const char* what;
        _variant_t value;
        bool valid;
    } cases[] = {
        {"nothing", _variant_t(), false},
        {"NULL", _variant_t::Null(), false},
        {"date", Date(2024, 3, 12), true},
        {"29 February", Date(2024, 2, 29), true},
        {"first day of the count", Date(1899, 12, 30), true},
        {"before the count", Date(1812, 9, 7), true},
        {"year of three digits", Date(999, 1, 1), true},
        {"last day of 9999", Date(9999, 12, 31), true},
        {"date with a time", DateTime(2024, 6, 30, 23, 59, 58), true},
        {"date at midnight with a time", DateTime(2024, 6, 1, 0, 0, 0), true},
        {"a date number past 9999", _variant_t(2958466.0, VT_DATE), false},
        {"text dd.mm.yyyy", _variant_t("05.07.2024"), true},
        {"text yyyy-mm-dd", _variant_t("2024-07-05"), true},
        {"text that is no date", _variant_t("31.02.2024"), false},
        {"number", _variant_t(45000L), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const COleDateTime read = DateOfValue(c.value);
        const COleDateTime ofText = qwDMG(CString(c.value.text()));
        EXPECT_EQ(read.GetStatus(), ofText.GetStatus());
        EXPECT_EQ(read.GetStatus() == COleDateTime::valid, c.valid);
        // Invalid dates are compared by status alone, so their values are never checked against
        // each other.
        if (read.GetStatus() == COleDateTime::valid && ofText.GetStatus() == COleDateTime::valid)
            EXPECT_EQ(double(DATE(read)), double(DATE(ofText))) << CString(c.value.text()).GetString();
    }
}

// Each test gets a fresh database and a table refilled with three rows. Rows 2 and 3 hold nulls in
// different columns, so text, decimal, double and date columns each meet a NULL.
class RowFieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vornal::testing::UseFreshDatabase());
        ASSERT_TRUE(ExecuteSql(CString(vornal::testing::ForTestServer("create table if not exists x_fields (id int primary key, t varchar(20), "
                               "s decimal(15,2), r double, d date)"))));
        ASSERT_TRUE(ExecuteSql("delete from x_fields"));
        ASSERT_TRUE(ExecuteSql("insert into x_fields values (1, 'один', 12.50, 0.1, '2024-03-12'), "
                               "(2, null, -0.05, null, null), (3, '7 дней', null, 1e300, '2024-12-31')"));
    }
    vornal::testing::DbReportRecorder reports;
};

// Names in any case, a name the statement gives twice, and the columns
// reached in another order on each row: every text and number is the one a
// read by name gives.
TEST_F(RowFieldsTest, EveryRowReadsAsByName)
{
    RowFields fields;
    int rows = 0;
    // "S2" is asked for as "s2" and "id" as "ID". "t" appears twice: the column and the alias of
    // id+100. The names are read in a different order from the select list. Each read must agree
    // with GetCollect of the same name, whichever column that finds. ForEachRow answers the row
    // count, here 3.
    EXPECT_EQ(ForEachRow("select id, t, s, r, d, s*2 as S2, id+100 as t from x_fields order by id",
                         [&](_RecordsetPtr& row) {
                             ++rows;
                             SCOPED_TRACE(rows);
                             for (const char* name : {"ID", "t", "s2", "r", "d", "s"}) {
                                 const CString byName(row->GetCollect(name).text());
                                 EXPECT_EQ(fields.Text(row, name), byName) << name;
                                 EXPECT_EQ(fields.Number(row, name), AfxAtof(byName)) << name;
                                 // FieldDate must match qwDMG of the by-name text, including its
                                 // status for text and number columns.
                                 const COleDateTime date = FieldDate(fields, row, name), ofText = qwDMG(byName);
                                 EXPECT_EQ(date.GetStatus(), ofText.GetStatus()) << name;
                                 if (date.GetStatus() == COleDateTime::valid)
                                     EXPECT_EQ(double(DATE(date)), double(DATE(ofText))) << name;
                             }
                         }),
              3);
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(reports.reports().empty());
}

TEST_F(RowFieldsTest, ANameTheResultLacksFailsTheRead)
{
    RowFields fields;
    // Reading a name the select lacks fails the row. ForEachRow then answers -1 and one report is
    // recorded.
    EXPECT_EQ(ForEachRow("select id from x_fields", [&](_RecordsetPtr& row) { fields.Number(row, "nothing"); }), -1);
    EXPECT_EQ(reports.reports().size(), 1u);
    reports.clear(1);
}

} // namespace
