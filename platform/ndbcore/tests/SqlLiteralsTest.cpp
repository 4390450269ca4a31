// The literal helpers on hostile input: every value ends up as one SQL value
// (quoted and escaped for the dialect, or a plain number, or NULL).
#include "DecimalText.h"
#include "NumberLiteral.h"
#include "ndbcore.h"

#include <gtest/gtest.h>

namespace {

// SetUp and TearDown both select driver 1. Tests that switch to 0 or 2 then never leak their
// dialect into the next test.
class SqlLiteralsTest : public ::testing::Test {
protected:
    void SetUp() override { SetDriverId(1); }
    void TearDown() override { SetDriverId(1); }
};

// One hostile input, the helper it goes through, and the exact literal expected under driver 1
// (MySQL) and driver 2 (PostgreSQL).
struct LiteralCase {
    const char* what;
    CString (*helper)(LPCTSTR);
    const char* input;
    const char* mysql;
    const char* postgres;
};

// Fixes the second argument so ChangeDateUS0 fits the one-argument helper pointer used by
// LiteralCase.
CString ChangeDate(LPCTSTR text) { return ChangeDateUS0(text, 0); }

TEST_F(SqlLiteralsTest, HostileInputBecomesOneValue)
{
    // MySQL doubles a backslash and PostgreSQL keeps it, while both double a quote. Empty or
    // malformed input becomes NULL rather than a quoted fragment. Grouping spaces, including
    // no-break ones and a trailing tab, are dropped, and a comma becomes the decimal point.
    const LiteralCase cases[] = {
        {"quote", NullStr, "O'Brien", "'O''Brien'", "'O''Brien'"},
        {"backslash before quote", NullStr, "a\\'; drop table tn; --", "'a\\\\''; drop table tn; --'",
         "'a\\''; drop table tn; --'"},
        {"backslash-n stays two characters", NullStr, "c:\\new", "'c:\\\\new'", "'c:\\new'"},
        {"line feed kept inside quotes", NullStr, "a\nb", "'a\nb'", "'a\nb'"},
        {"Cyrillic", NullStr, "Ёлка «№1»", "'Ёлка «№1»'", "'Ёлка «№1»'"},
        {"empty text", NullStr, "", "NULL", "NULL"},
        {"escape only", MakeSqlStr, "it's \\", "it''s \\\\", "it''s \\"},
        {"decimal comma", NullInt0, "12,50", "12.50", "12.50"},
        {"grouped amount", DB_Digit, "1 234 567,891", "1234567.891", "1234567.891"},
        {"no truncation", NullInt0, "0.005", "0.005", "0.005"},
        {"negative", NullFloat, "-.5", "-0.5", "-0.5"},
        {"malformed float", NullFloat, "1.2.3", "NULL", "NULL"},
        {"float with letters", NullFloat, "12abc", "NULL", "NULL"},
        {"float injection", NullFloat, "1 or 1=1", "NULL", "NULL"},
        {"leading zeros", NullInt0, "007", "7", "7"},
        {"empty number", DB_Digit, "", "NULL", "NULL"},
        {"injection in a number", NullInt0, "1); drop table tn; --", "NULL", "NULL"},
        {"two separators", DB_Digit, "1,234.56", "NULL", "NULL"},
        {"no-break spaces and a tab", DB_Digit, "1\u00A0234\u202F567,5\t", "1234567.5", "1234567.5"},
        {"plus sign", NullFloat, "+.5", "0.5", "0.5"},
        {"point without decimals", NullFloat, "12.", "12", "12"},
        {"point alone", NullFloat, ".", "NULL", "NULL"},
        {"sign alone", NullFloat, "-", "NULL", "NULL"},
        {"sign after digits", NullFloat, "5-", "NULL", "NULL"},
        {"two signs", NullFloat, "+-5", "NULL", "NULL"},
        {"spaces alone", DB_Digit, " \t ", "NULL", "NULL"},
        {"a Cyrillic letter after digits", DB_Digit, "12р", "NULL", "NULL"},
        {"a no-break space alone", NullInt0, "\u00A0", "NULL", "NULL"},
        {"date", ChangeDate, "01.03.2024", "'2024-03-01'", "'2024-03-01'"},
        {"short date", ChangeDate, "1.3.2024", "'2024-03-01'", "'2024-03-01'"},
        {"built date", ChangeDate, "2024-3-1", "'2024-03-01'", "'2024-03-01'"},
        {"date with time", ChangeDate, "01.03.2024 08:05:09", "'2024-03-01 08:05:09'", "'2024-03-01 08:05:09'"},
        {"empty date", ChangeDate, "", "NULL", "NULL"},
        {"impossible date", ChangeDate, "31.02.2024", "NULL", "NULL"},
        {"date injection", ChangeDate, "01.01.2024') or ('1", "NULL", "NULL"},
    };
    for (const LiteralCase& c : cases) {
        SetDriverId(1);
        EXPECT_EQ(c.helper(c.input), CString(c.mysql)) << c.what << " (MySQL)";
        SetDriverId(2);
        EXPECT_EQ(c.helper(c.input), CString(c.postgres)) << c.what << " (PostgreSQL)";
        // A number added to a statement's text gives what the helper gives,
        // and leaves the text before it as it was.
        if (c.helper == NullInt0 || c.helper == DB_Digit || c.helper == NullFloat) {
            // This runs after driver 2 is selected, so it compares against the PostgreSQL form.
            // For these number helpers that form equals the MySQL one. The "(1," prefix checks
            // that appending leaves earlier text untouched.
            std::string sql = "(1,";
            AppendNumberLiteral(sql, c.input);
            EXPECT_EQ(sql, "(1," + c.helper(c.input).ToStdString()) << c.what << " (added to a text)";
        }
    }
}

TEST_F(SqlLiteralsTest, SqlServerFormsAndToday)
{
    SetDriverId(0);
    // Under driver 0 a date is written as yyyymmdd in quotes. A backslash is left single and only
    // the quote is doubled.
    EXPECT_EQ(ChangeDateUS("29.02.2024", 0), CString("'20240229'"));
    EXPECT_EQ(MakeSqlStr("c:\\x'"), CString("c:\\x''"));
    SetDriverId(1);
    const CString today = GetCurDateUS0(0);
    const CString now = GetCurDateUS0(1);
    // 10 date characters plus two quotes give 12. Adding a blank and hh:mm:ss gives 21.
    EXPECT_EQ(today.GetLength(), 12);  // 'yyyy-mm-dd'
    EXPECT_EQ(now.GetLength(), 21);    // 'yyyy-mm-dd hh:mm:ss'
    // Left(11) is the opening quote and the date, so today's and now's dates must match.
    EXPECT_EQ(now.Left(11), today.Left(11));
}

TEST_F(SqlLiteralsTest, ReservedColumnNameIsQuotedWhereTheDialectReservesIt)
{
    // Driver 0 brackets the name, driver 1 leaves it bare, driver 2 double-quotes it.
    const std::pair<long, const char*> cases[] = {{0, "[do]"}, {1, "do"}, {2, "\"do\""}};
    for (const auto& [driver, text] : cases) {
        SetDriverId(driver);
        EXPECT_EQ(SqlReservedName("do"), CString(text)) << "driver " << driver;
    }
}

TEST_F(SqlLiteralsTest, NullsComeFirstInEveryDialect)
{
    // MariaDB and SQL Server list nulls first going up and last going down
    // of themselves; PostgreSQL is told so for each item of the list.
    const struct {
        const char* ordering;
        const char* postgres;
    } cases[] = {
        {"kbk", "kbk nulls first"},
        {"sb,kbk", "sb nulls first,kbk nulls first"},
        {"deb3 desc", "deb3 desc nulls last"},
        {"q.col1, coalesce(q.col2,'0') asc,d DESC", "q.col1 nulls first,coalesce(q.col2,'0') asc nulls first,d DESC nulls last"},
        {"kbk nulls first", "kbk nulls first"},
    };
    // Drivers 0 and 1 get the list back unchanged. Driver 2 adds "nulls first" to ascending items
    // and "nulls last" to desc ones, and leaves an item that already says nulls alone.
    for (const auto& c : cases)
        for (long driver : {0L, 1L, 2L}) {
            SetDriverId(driver);
            EXPECT_EQ(SqlNullsFirst(c.ordering), CString(driver == 2 ? c.postgres : c.ordering))
                << "driver " << driver << ": " << c.ordering;
        }
}

TEST_F(SqlLiteralsTest, RowLockInEveryDialect)
{
    const std::pair<long, const char*> cases[] = {
        {0, "select npp from perso_tn_nip with (updlock, rowlock, holdlock) where tn=1 and npp=2"},
        {1, "select npp from perso_tn_nip where tn=1 and npp=2 for update"},
        {2, "select npp from perso_tn_nip where tn=1 and npp=2 for update"},
    };
    for (const auto& [driver, text] : cases) {
        SetDriverId(driver);
        EXPECT_EQ(SqlLockRow("npp", "perso_tn_nip", "tn=1 and npp=2"), CString(text)) << "driver " << driver;
    }
}

TEST_F(SqlLiteralsTest, LikeTextKeepsLikesSignsLiteralInEveryDialect)
{
    struct Case {
        long driver;
        SqlLikeMatch match;
        const char* expected;
    };
    // The input O\'a[%_ shows the layers of escaping. The escape character goes before %, _ and
    // the backslash itself, and the quote is doubled. MySQL then doubles every backslash again for
    // its string rules, so one backslash becomes four. Only driver 0 also escapes "[". BeginsWith
    // adds a trailing %, Contains adds % on both sides, and WholeWord matches the text followed by
    // a blank or the text alone.
    const Case cases[] = {
        {1, SqlLikeMatch::BeginsWith, R"(upper(f) like upper('O\\\\''a[\\%\\_%') escape '\\')"},
        {0, SqlLikeMatch::BeginsWith, R"(upper(f) like upper('O\\''a\[\%\_%') escape '\')"},
        {2, SqlLikeMatch::BeginsWith, R"(upper(f) like upper('O\\''a[\%\_%') escape '\')"},
        {2, SqlLikeMatch::Contains, R"(upper(f) like upper('%O\\''a[\%\_%') escape '\')"},
        {2, SqlLikeMatch::WholeWord,
         R"((upper(f) like upper('O\\''a[\%\_ %') escape '\' or upper(f) like upper('O\\''a[\%\_') escape '\'))"},
    };
    for (const Case& c : cases) {
        SetDriverId(c.driver);
        EXPECT_EQ(SqlLikeText("f", R"(O\'a[%_)", c.match), CString(c.expected)) << c.driver;
    }
}

TEST_F(SqlLiteralsTest, PadRDoesNotCut)
{
    // Width counts characters, not bytes: two Cyrillic letters get three spaces. A longer text is
    // returned whole.
    EXPECT_EQ(PadR("Ёж", 5), CString("Ёж   "));
    EXPECT_EQ(PadR("123456", 3), CString("123456"));
}

TEST(MoneyText, RoundsAsWrittenAndNets)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{2.675, "2.68"}, {-2.675, "-2.68"}, {1234.5, "1234.50"}, {0.004, "0.00"},
                 {-0.004, "0.00"}, {999.995, "1000.00"}, {1e9 + 0.1, "1000000000.10"}, {0, "0.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(ftoa0(c.value), CString(c.text)) << c.value;
    const struct {
        const char* written;
        int places;
        const char* rounded;
    } texts[] = {{" 12.345 ", 2, "12.35"}, {"+1.5", 0, "2"}, {"-0.001", 2, "0.00"}, {"9.995", 2, "10.00"},
                 {"0099.4", 0, "99"},     {".5", 1, "0.5"},  {"7.", 3, "7.000"},   {"-.05", 1, "-0.1"},
                 {"1,5", 2, ""},          {".", 2, ""},      {"", 2, ""},          {"1.2.3", 2, ""},
                 {"12abc", 2, ""},        {"--1", 2, ""},    {"١٢", 0, ""}};
    for (const auto& t : texts)
        EXPECT_EQ(RoundDecimalText(QString::fromUtf8(t.written), t.places), QString::fromUtf8(t.rounded)) << t.written;
    double debit = 100.10, credit = 250.25;
    // Debit and credit are netted into the larger side: 250.25 - 100.10 leaves credit 150.15 and
    // debit 0. Equal sides cancel to zero.
    NormalizeOst(debit, credit);
    EXPECT_DOUBLE_EQ(debit, 0);
    EXPECT_DOUBLE_EQ(credit, 150.15);
    debit = 5;
    credit = 5;
    NormalizeOst(debit, credit);
    EXPECT_DOUBLE_EQ(debit + credit, 0);
}

TEST(DecimalText, APlainNumberIsReadAlikeFromATextAndFromItsBytes)
{
    // A grid's figure is read from its QString, a rounded double from its
    // bytes: one reading for both, the parts found where they stand.
    const struct {
        const char* text;
        bool plain;
        char sign;
        const char* whole;
        const char* fraction;
    } cases[] = {
        {"-12.345", true, '-', "12", "345"}, {"+7", true, '+', "7", ""},  {".5", true, 0, "", "5"},
        {"5.", true, 0, "5", ""},            {"007.250", true, 0, "007", "250"}, {"-.5", true, '-', "", "5"},
        {".", false, 0, "", ""},             {"", false, 0, "", ""},       {"-", false, 0, "", ""},
        {"1.2.3", false, 0, "", ""},         {"1,5", false, 0, "", ""},    {"1e3", false, 0, "", ""},
        {" 1", false, 0, "", ""},            {"1 ", false, 0, "", ""},     {"--1", false, 0, "", ""},
        {"+-1", false, 0, "", ""},           {"1-", false, 0, "", ""},     {"١٢", false, 0, "", ""},
    };
    // The same text is split as UTF-16 and as bytes. Both must agree on acceptance and on the
    // sign, whole part and fraction they find.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::string bytes(c.text);
        PlainNumber<char16_t> wide;
        PlainNumber<char> narrow;
        ASSERT_EQ(SplitPlainNumber(text, wide), c.plain) << c.text;
        ASSERT_EQ(SplitPlainNumber(bytes.data(), bytes.data() + bytes.size(), narrow), c.plain) << c.text;
        if (!c.plain)
            continue;
        EXPECT_EQ(wide.sign, char16_t(c.sign)) << c.text;
        EXPECT_EQ(narrow.sign, c.sign) << c.text;
        // whole..point and fraction..end are ranges into the input, found where they stand. The
        // digits are never copied or trimmed, so "007" stays "007".
        EXPECT_EQ(QStringView(wide.whole, wide.point).toString(), QString::fromLatin1(c.whole)) << c.text;
        EXPECT_EQ(std::string(narrow.whole, narrow.point), c.whole) << c.text;
        EXPECT_EQ(QStringView(wide.fraction, wide.end).toString(), QString::fromLatin1(c.fraction)) << c.text;
        EXPECT_EQ(std::string(narrow.fraction, narrow.end), c.fraction) << c.text;
    }
}

TEST(DecimalText, AStoredFigureShortensAndRoundsFromItsOwnDigits)
{
    // Shortened: no zeros after the point nor before the number, no "-0";
    // null past 15 digits, for a sign of plus and for any other text.
    const struct {
        const char* stored;
        const char* shortest; // null: none
    } shortened[] = {
        {"21.00", "21"},  {"20.50", "20.5"}, {"0.00", "0"},      {"-0.00", "0"},   {"007.250", "7.25"},
        {".5", "0.5"},    {"-.5", "-0.5"},   {"5.", "5"},        {"-3", "-3"},     {"000", "0"},
        {"123456789012.345", "123456789012.345"},                {"1234567890123456", nullptr},
        {"+5", nullptr},  {"1e3", nullptr},  {" 21", nullptr},   {"", nullptr},    {".", nullptr},
    };
    for (const auto& c : shortened) {
        const QString shortest = ShortestDecimalText(QString::fromLatin1(c.stored));
        if (c.shortest)
            EXPECT_EQ(shortest, QString::fromLatin1(c.shortest)) << c.stored;
        else
            EXPECT_TRUE(shortest.isNull()) << c.stored << " gave " << shortest.toStdString();
    }
    // Rounded where it stands: the same text as RoundDecimalText of it.
    const struct {
        const char* stored;
        int places;
        const char* rounded;
    } rounded[] = {{"9.9995", 3, "10.000"}, {"-0.004", 2, "0.00"}, {"-0.005", 2, "-0.01"}, {"-12.5", 0, "-13"},
                   {"+1.5", 0, "2"},        {".5", 1, "0.5"},      {"7.", 3, "7.000"},     {"0099.4", 0, "99"}};
    for (const auto& c : rounded) {
        const QString text = QString::fromLatin1(c.stored);
        PlainNumber<char16_t> plain;
        ASSERT_TRUE(SplitPlainNumber(text, plain)) << c.stored;
        // out starts non-empty, so the check proves RoundPlainNumber replaces its contents rather
        // than appending.
        std::string out = "left over";
        RoundPlainNumber(plain, c.places, out);
        // Halves round away from zero: -0.005 gives -0.01. A carry can lengthen the whole part, so
        // 9.9995 gives 10.000.
        EXPECT_EQ(out, c.rounded) << c.stored;
        EXPECT_EQ(RoundDecimalText(text, c.places), QString::fromLatin1(c.rounded)) << c.stored;
    }
}

}  // namespace
