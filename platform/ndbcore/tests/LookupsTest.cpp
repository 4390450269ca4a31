// Reference-book and employee lookups, the session's ids and period dates.
#include "DbReportRecorder.h"
#include "FreshDatabase.h"
#include "SelectsHeard.h"
#include "WorkingPeriodBounds.h"
#include "ndbcore.h"

#include <gtest/gtest.h>

namespace {

class LookupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vornal::testing::UseFreshDatabase());
        ASSERT_TRUE(ExecuteSql(CString(vornal::testing::ForTestServer("create table if not exists spr_test (id int auto_increment primary key, "
                               "name varchar(100), ls varchar(20))"))));
        ASSERT_TRUE(ExecuteSql("delete from spr_test"));
        ASSERT_TRUE(ExecuteSql("insert into spr_test (id, name, ls) values (1, 'Молоко 3,2%', '40')\n"
                               "insert into spr_test (id, name, ls) values (2, 'Молоко_топлёное', '41')\n"
                               "insert into spr_test (id, name, ls) values (3, 'Хлеб ржаной', null)\n"
                               "insert into spr_test (id, name, ls) values (7, 'Д''Артаньян и сыновья', null)"));
        ASSERT_TRUE(ExecuteSql(CString("insert into spr_test (id, name) values (8, '") + MakeSqlStr("Папка C:\\Документы")
                               + "')"));
    }
    vornal::testing::DbReportRecorder reports;
};

TEST_F(LookupsTest, ReferenceBookRows)
{
    EXPECT_EQ(GetFromSPR("spr_test", "3", NULL), CString("Хлеб ржаной"));
    EXPECT_EQ(GetFromSPR("spr_test", "1", "ls"), CString("40"));
    EXPECT_EQ(GetFromSPR("spr_test", "99"), CString(""));
    EXPECT_EQ(GetFromSPR("spr_test", ""), CString(""));
    EXPECT_EQ(GetFromSPR("spr_test", "1' or '1'='1"), CString(""));
    EXPECT_TRUE(SprOk("spr_test", "2"));
    EXPECT_FALSE(SprOk("spr_test", "4"));
    EXPECT_FALSE(SprOk("spr_test", "2abc")) << "a code is the whole id, not a number's prefix";
    EXPECT_TRUE(reports.reports().empty());
    EXPECT_EQ(GetFromSPR("spr_test; drop table tn", "1"), CString(""));
    EXPECT_EQ(reports.reports().size(), 1u) << "a table name that is no identifier is refused";
}

// Many lines' codes are checked in one read: each code as it was typed comes
// back when it names a row, whatever blanks or leading zeros it carries, and
// nothing that is not a whole number does.
TEST_F(LookupsTest, KnownCodesOfManyLines)
{
    const std::vector<CString> typed = {"1", " 3 ", "03", "4", "2abc", "", "3", "1' or '1'='1", "-7", "99999999999999999999",
                                       "+3", "3.0", "- 3"};
    const std::set<CString> known = SprKnownCodes("spr_test", typed);
    EXPECT_EQ(known, (std::set<CString>{"1", " 3 ", "03", "3"}));
    for (const CString& code : typed)
        EXPECT_EQ(known.count(code) == 1, SprOk("spr_test", code) != 0) << "as SprOk answers for «" << code << "»";
    EXPECT_TRUE(SprKnownCodes("spr_test", {}).empty());
    EXPECT_TRUE(reports.reports().empty());
    EXPECT_TRUE(SprKnownCodes("spr_test; drop table tn", {"1"}).empty());
    EXPECT_EQ(reports.reports().size(), 1u) << "a table name that is no identifier is refused";
}

// Codes of several books are checked in one read, each as SprOk would
// answer it; a code that is no whole number in an id's range is not asked,
// and a value of the caller's own rides in the same read.
TEST_F(LookupsTest, CodesOfSeveralBooksInOneRead)
{
    ASSERT_TRUE(ExecuteSql(CString(vornal::testing::ForTestServer("create table if not exists spr_test2 (id int primary key, name varchar(20))"))));
    ASSERT_TRUE(ExecuteSql("delete from spr_test2"));
    ASSERT_TRUE(ExecuteSql("insert into spr_test2 (id, name) values (5, 'пять')"));
    struct Case {
        std::vector<SprCode> codes;
        bool known;
        long long selects;
    };
    const Case cases[] = {
        {{{"spr_test", "1"}, {"spr_test2", "5"}}, true, 1},
        {{{"spr_test", " 03 "}, {"spr_test2", "5"}}, true, 1},
        {{{"spr_test", "1"}, {"spr_test2", "1"}}, false, 1},
        {{{"spr_test", "4"}, {"spr_test2", "5"}}, false, 1},
        {{{"spr_test", "-7"}}, false, 1},
        {{{"spr_test", "1"}, {"spr_test2", "2abc"}}, false, 0},
        {{{"spr_test", "1' or '1'='1"}}, false, 0},
        {{{"spr_test", ""}, {"spr_test2", "5"}}, false, 0},
        {{{"spr_test", "99999999999"}}, false, 0},
        {{{"spr_test", "+3"}}, false, 0},
        {{}, true, 0},
    };
    for (const Case& c : cases) {
        QStringList named;
        for (const SprCode& code : c.codes)
            named << QString::fromUtf8(code.table) + "=" + code.code.ToQString();
        SCOPED_TRACE(named.join(',').toStdString());
        vornal::testing::SelectsHeard heard;
        EXPECT_EQ(SprCodesKnown(c.codes), c.known);
        EXPECT_EQ(heard.count(), c.selects);
        bool each = true;
        for (const SprCode& code : c.codes)
            each = each && SprOk(code.table, code.code);
        EXPECT_EQ(each, c.known) << "as SprOk answers code by code";
    }
    CString name = "before";
    vornal::testing::SelectsHeard heard;
    EXPECT_TRUE(SprCodesKnown({{"spr_test", "7"}, {"spr_test2", "5"}}, "select name from spr_test where id=7", &name));
    EXPECT_EQ(name, CString("Д'Артаньян и сыновья"));
    EXPECT_EQ(heard.count(), 1);
    EXPECT_FALSE(SprCodesKnown({{"spr_test", "4"}}, "select name from spr_test2 where id=5", &name));
    EXPECT_EQ(name, CString("пять")) << "read with the codes even when one is not known";
    EXPECT_FALSE(SprCodesKnown({{"spr_test", "x"}}, "select name from spr_test2 where id=5", &name));
    EXPECT_EQ(name, CString("")) << "not read when no code is asked";
    EXPECT_TRUE(reports.reports().empty());
    EXPECT_FALSE(SprCodesKnown({{"spr_test; drop table tn", "1"}}));
    EXPECT_EQ(reports.reports().size(), 1u) << "a table name that is no identifier is refused";
    ASSERT_TRUE(ExecuteSql("drop table spr_test2"));
}

// Every look-up by a code takes one key condition: a key number (a minus at
// most, digits 0-9, within an integer's range) compared as the quoted code,
// any other code as text. So the checks of many codes answer each code as
// SprOk does, their statement asks each code as SprOk's statement asks it, the
// name a form reads beside its codes is GetFromSPR's own statement, and a
// book keyed by text is asked by its text on both servers. Decided apart:
// the checks of many codes serve numbered books, so a code that is no key
// number is not asked there, while SprOk and GetFromSPR still find it in a
// book keyed by text.
TEST_F(LookupsTest, OneKeyConditionForEveryLookUp)
{
    struct Case {
        const char* code;
        bool keyNumber;
        bool known;  // an id of spr_test (1, 2, 3, 7, 8)
    };
    const Case cases[] = {
        {"1", true, true},
        {" 03 ", true, true},
        {"00000000000000000000003", true, true},
        {"-7", true, false},
        {"-0", true, false},
        {"2147483647", true, false},
        {"-2147483648", true, false},
        {"2147483648", false, false},
        {"-2147483649", false, false},
        {"+3", false, false},
        {"3.0", false, false},
        {"3.", false, false},
        {"1e3", false, false},
        {"0x10", false, false},
        {"- 3", false, false},
        {"\u22123", false, false},  // a minus sign of its own
        {"\u0663", false, false},   // an Arabic-Indic three
        {"\uff13", false, false},   // a full-width three
        {"2abc", false, false},
    };
    const QString asText = SqlAsText("id").ToQString();
    // The statements heard, one a line.
    auto sent = [](const vornal::testing::SelectsHeard& heard) { return heard.texts().join('\n').toStdString(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString key = QString::fromUtf8(c.code).trimmed();
        const QString condition = QStringLiteral(" from spr_test where %1='%2'").arg(c.keyNumber ? "id" : asText, key);
        {
            vornal::testing::SelectsHeard heard;
            EXPECT_EQ(SprOk("spr_test", c.code) != 0, c.known);
            EXPECT_EQ(sent(heard), ("select count(*)" + condition).toStdString());
        }
        {
            vornal::testing::SelectsHeard heard;
            EXPECT_EQ(SprCodesKnown({{"spr_test", c.code}}), c.known);
            EXPECT_EQ(sent(heard), c.keyNumber ? ("select (select count(*)" + condition + ")").toStdString() : "");
        }
        EXPECT_EQ(SprKnownCodes("spr_test", {c.code}).size(), c.known ? 1u : 0u);
        {
            vornal::testing::SelectsHeard heard;
            EXPECT_EQ(GetFromSPR("spr_test", c.code).IsEmpty(), !c.known);
            EXPECT_EQ(sent(heard), ("select name" + condition).toStdString());
            EXPECT_EQ(SprNameSql("spr_test", c.code).ToStdString(), ("select name" + condition).toStdString());
        }
    }
    EXPECT_EQ(SprNameSql("spr_test", " 1 ", "ls"), CString("select ls from spr_test where id='1'"));
    EXPECT_EQ(SprNameSql("spr_test", "  "), CString(""));
    EXPECT_TRUE(reports.reports().empty());
    EXPECT_EQ(SprNameSql("spr_test; drop table tn", "1"), CString(""));
    EXPECT_EQ(reports.reports().size(), 1u) << "a table name that is no identifier is refused";

    // A book keyed by text: "020" is its code, "20" is not.
    ASSERT_TRUE(ExecuteSql(CString(vornal::testing::ForTestServer(
        "create table if not exists spr_test_text (id varchar(10) primary key, name varchar(20))"))));
    ASSERT_TRUE(ExecuteSql("delete from spr_test_text"));
    ASSERT_TRUE(ExecuteSql("insert into spr_test_text (id, name) values ('020', 'двадцать')\n"
                           "insert into spr_test_text (id, name) values ('А1', 'а-один')"));
    struct TextCase {
        const char* code;
        const char* name;
        bool knownToMany;  // answered by SprCodesKnown
    };
    const TextCase textCases[] = {{"020", "двадцать", true}, {"20", "", false}, {"А1", "а-один", false}};
    for (const TextCase& c : textCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GetFromSPR("spr_test_text", c.code), CString(c.name));
        EXPECT_EQ(SprOk("spr_test_text", c.code) != 0, *c.name != 0);
        EXPECT_EQ(SprCodesKnown({{"spr_test_text", c.code}}), c.knownToMany);
    }
    EXPECT_EQ(reports.reports().size(), 1u) << "no read of the book keyed by text failed";
    ASSERT_TRUE(ExecuteSql("drop table spr_test_text"));
}

TEST_F(LookupsTest, UniqueByNameFragments)
{
    long id = 0;
    EXPECT_EQ(SuUniqByName("spr_test", "хлеб", id), 1);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(SuUniqByName("spr_test", "молоко", id), 2);
    EXPECT_EQ(SuUniqByName("spr_test", "мол 3,2", id), 1);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(SuUniqByName("spr_test", "%", id), 1) << "LIKE signs are plain characters";
    EXPECT_EQ(SuUniqByName("spr_test", "б_р", id), 0) << "\"_\" is no wildcard either";
    EXPECT_EQ(SuUniqByName("spr_test", "\\", id), 1) << "nor is the backslash an escape";
    EXPECT_EQ(id, 8);
    CString code;
    EXPECT_EQ(SuUniqByName("spr_test", "_топл", code), 1);
    EXPECT_EQ(code, CString("2"));
    EXPECT_EQ(SuUniqByName("spr_test", "сыр", id), 0);
}

TEST_F(LookupsTest, LikeTextMatchesLiterallyWithoutRegardToCase)
{
    struct Case {
        SqlLikeMatch match;
        const char* text;
        const char* ids;
    };
    const Case cases[] = {
        {SqlLikeMatch::BeginsWith, "молоко", "1,2"},
        {SqlLikeMatch::BeginsWith, "МОЛОКО_", "2"},
        {SqlLikeMatch::BeginsWith, "%", ""},
        {SqlLikeMatch::BeginsWith, "д'ар", "7"},
        {SqlLikeMatch::Contains, "3,2%", "1"},
        {SqlLikeMatch::Contains, "_", "2"},
        {SqlLikeMatch::WholeWord, "молоко", "1"},
        {SqlLikeMatch::WholeWord, "хлеб ржаной", "3"},
        {SqlLikeMatch::WholeWord, "хле", ""},
    };
    const _ConnectionPtr reader = vornal::testing::OpenRawConnection();
    for (const Case& c : cases) {
        CString ids;
        _RecordsetPtr rows = reader->Execute(
            _bstr_t("select id from spr_test where " + SqlLikeText("name", c.text, c.match) + " order by id"),
            nullptr, adCmdText);
        for (; !rows->GetadoEOF(); rows->MoveNext())
            ids += (ids.IsEmpty() ? CString() : CString(",")) + CString(rows->GetCollect(0L).text());
        EXPECT_EQ(ids, CString(c.ids)) << c.text;
    }
}

// Two rows' checksums over the same columns: equal for equal values, apart
// where a null stands for an empty text, moves to its neighbour's place, or
// a separator inside a text would read as one between two values.
TEST_F(LookupsTest, RowChecksumTellsApartRowsThatJoinedTextsWouldMix)
{
    struct Case {
        const char* first[2];  // name and ls; nullptr a null
        const char* second[2];
        bool same;
    };
    const Case cases[] = {
        {{"Д'Артаньян", "40"}, {"Д'Артаньян", "40"}, true},
        {{nullptr, nullptr}, {nullptr, nullptr}, true},
        {{"x", nullptr}, {nullptr, "x"}, false},
        {{"", nullptr}, {nullptr, ""}, false},
        {{"", ""}, {nullptr, nullptr}, false},
        {{"NULL", nullptr}, {nullptr, nullptr}, false},
        {{"a|b", "c"}, {"a", "b|c"}, false},
        {{"a", "40"}, {"a", "41"}, false},
    };
    const auto value = [](const char* text) {
        return text ? "'" + MakeSqlStr(text) + "'" : CString("null");
    };
    const CString checksum = SqlRowChecksum({"name", "ls"});
    for (const Case& c : cases) {
        SCOPED_TRACE(value(c.first[0]) + "," + value(c.first[1]) + " / " + value(c.second[0]) + ","
                     + value(c.second[1]));
        ASSERT_TRUE(ExecuteSql(FormatText("delete from spr_test where id>100\n"
                                          "insert into spr_test (id, name, ls) values (101, %s, %s)\n"
                                          "insert into spr_test (id, name, ls) values (102, %s, %s)",
                                          value(c.first[0]), value(c.first[1]), value(c.second[0]),
                                          value(c.second[1]))));
        const CString first = ExecuteString("select " + checksum + " as h from spr_test where id=101");
        const CString second = ExecuteString("select " + checksum + " as h from spr_test where id=102");
        EXPECT_FALSE(first.IsEmpty());
        EXPECT_EQ(first == second, c.same) << first << " " << second;
    }
    // Summed over rows, as a read of many rows compares them.
    EXPECT_NE(ExecuteString("select sum(" + checksum + ") as h from spr_test"), CString());
    EXPECT_TRUE(reports.reports().empty());
}

TEST_F(LookupsTest, UniqueByNameWithinACondition)
{
    ASSERT_TRUE(ExecuteSql("insert into spr_test (id, name, ls) values (4, 'Сок ''яблочный''', '40')"));
    struct Case {
        const char* condition;
        const char* fragments;
        int answer;
        long id;
    } cases[] = {
        {"ls='40'", "молоко", 1, 1},
        {"ls='41'", "молоко", 1, 2},
        {"ls is null", "молоко", 0, 0},
        {"", "молоко", 2, 0},
        {"ls='40' or ls='41'", "молоко", 2, 0},  // the condition is bracketed before the name
        {"ls='40'", "'ябл", 1, 4},
        {"ls='40'", "%", 1, 1},
        {"ls='40'", "   ", 0, 0},
    };
    for (const Case& c : cases) {
        long id = 0;
        EXPECT_EQ(SuUniqByName("spr_test", c.condition, c.fragments, id), c.answer) << c.condition << " / " << c.fragments;
        if (c.answer == 1) {
            EXPECT_EQ(id, c.id) << c.condition << " / " << c.fragments;
        }
    }
    // The picker's list is the same set when it is opened on the same text.
    const CString where = "where (ls='40' or ls='41') and " + SqlNameCondition("мол");
    EXPECT_EQ(ExecuteCount("select count(*) as cnt from spr_test " + where), 2);
    EXPECT_EQ(SqlNameCondition("  "), CString(""));
    EXPECT_EQ(ExecuteCount("select count(*) as cnt from spr_test where " + SqlLikeText("spr_test.name", "_т", SqlLikeMatch::Contains)), 1);
    EXPECT_TRUE(reports.reports().empty());
}

TEST_F(LookupsTest, EmployeesIdsAndPeriods)
{
    EXPECT_EQ(GetFio("1"), CString("Петрова Анна Сергеевна"));
    EXPECT_EQ(GetFio("1 or 1=1"), CString(""));
    EXPECT_EQ(ExecuteCount("select count(tn) as cnt from tn where tn=1 and pass='123'", 0, 0), 1);
    EXPECT_EQ(GetServerId(), ExecuteCount(SqlSessionId()));
    ASSERT_TRUE(ExecuteSql("insert into spr_test (name) values ('Соль')"));
    const long key = LastInsertId();
    EXPECT_GT(key, 3);
    EXPECT_EQ(GetConstant("ORG_NAME").IsEmpty(), false);
    EXPECT_EQ(LastInsertId(), key) << "the layer's own reads leave the key alone";
    ASSERT_TRUE(ExecuteSql("delete from otp where g=2031\n"
                           "insert into otp (g,ms,d1,d2) values (2031,2,'2031-01-26','2031-02-25')"));
    EXPECT_EQ(GetOtpD1(2031, 2), CString("26.01.2031"));
    EXPECT_EQ(GetOtpD2(2031, 2), CString("25.02.2031"));
    EXPECT_EQ(GetOtpD2(2032, 2), CString("29.02.2032")) << "no period row: the calendar month";
    // Both bounds at once answer as the two calls do: the period's row, a missing
    // date in it, no row, no month.
    ASSERT_TRUE(ExecuteSql("insert into otp (g,ms,d1,d2) values (2031,3,'2031-02-26',null)"));
    const struct {
        long year, month;
    } periods[] = {{2031, 2}, {2031, 3}, {2032, 2}, {2031, 13}};
    for (const auto& p : periods) {
        const OtpBounds bounds = GetOtpBounds(p.year, p.month);
        EXPECT_EQ(bounds.first, GetOtpD1(p.year, p.month)) << p.year << "-" << p.month;
        EXPECT_EQ(bounds.last, GetOtpD2(p.year, p.month)) << p.year << "-" << p.month;
    }
    EXPECT_EQ(GetOtpBounds(2031, 3).last, CString("31.03.2031"));
    EXPECT_TRUE(reports.reports().empty());
}

}  // namespace
