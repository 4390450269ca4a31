// The scripts' `db` table on the real database: scalar reads, a batch, rows
// as tables, literals that keep hostile text out of the SQL, constants and the
// user's globals; a failed query fails the evaluation after the database
// layer's own message, a failed write answers false.
#include "CInterpriter.h"
#include "DbReportRecorder.h"
#include "FreshDatabase.h"
#include "HookRecorder.h"
#include "MakeParam.h"
#include "ScriptReadCache.h"
#include "ndbcore.h"

#include <gtest/gtest.h>

namespace {

const char kScript[] = R"lua(
function Setup()
  return db.execute("insert into script_api (name, s, d) values ('первая', 10.5, '2024-03-01')\n" ..
    "insert into script_api (name, s, d) values ('вторая', 0.25, null)")
end

function Add(name, s, d)
  local ok = db.execute("insert into script_api (name, s, d) values (" ..
    db.str(name) .. "," .. db.int(s) .. "," .. db.date(d) .. ")")
  if not ok then return 0 end
  return db.last_insert_id()
end

function NameOf(id) return db.string("select name from script_api where id=" .. db.int(id)) end

function Listing()
  local parts = {}
  for row in db.rows("select id, name, s, d from script_api order by id") do
    parts[#parts + 1] = row.id .. ":" .. row.name .. ":" .. row.s .. ":" .. (row.d or "нет")
  end
  return table.concat(parts, ";")
end

function Names()
  local parts = {}
  for row in db.rows("select name from script_api order by id") do
    parts[#parts + 1] = row.name or "нет"
  end
  return table.concat(parts, ",")
end

-- The same listing from the rows' values, which a NULL leaves empty in any column.
function ValuesListing()
  local parts = {}
  for n, d, id, name, s in db.values("select d, id, name, s from script_api order by id") do
    parts[#parts + 1] = n .. "=" .. id .. ":" .. (name or "нет") .. ":" .. s .. ":" .. (d or "нет")
  end
  return table.concat(parts, ";")
end

-- Columns asked by the names the statement gives them (PostgreSQL answers
-- "docname" for docName), and NULL columns asked by any name.
function NamedAsWritten()
  local parts = {}
  for row in db.rows("select id, name as docName, s as sumTotal, d from script_api order by id") do
    parts[#parts + 1] = row.id .. ":" .. tostring(row.docName) .. ":" .. tostring(row.sumTotal) .. ":"
      .. tostring(row.d) .. ":" .. tostring(row.dateOf) .. ":" .. tostring(row[1])
  end
  return table.concat(parts, ";")
end

function Total() return db.money("select sum(s) from script_api") end
function Count() return db.count("select count(*) from script_api") end
function Broken() return db.string("select nothing from no_such_table") + 1 end
function BrokenWrite() if db.execute("insert into no_such_table values (1)") then return 1 end return 2 end
function Constant(v) db.set_constant("script_api_test", v) return db.constant("script_api_test") end
function User() local u = db.user() return u.tn .. "/" .. u.year .. "/" .. u.month end
function Quoted(text) return db.str(text) end
-- Texts the call's own quoting cannot carry: a byte order mark ahead, bytes that are not UTF-8.
function QuotedOdd() return db.str("\239\187\191метка") .. "|" .. db.str("не \195( utf-8") end
-- No text, numbers, and a value that is no text.
function QuotedOther() return db.str(nil) .. "|" .. db.str() .. "|" .. db.str(12) .. "|" .. db.str(1.5) end
function QuotedTable() return db.str({}) end
)lua";

class ScriptDbApi : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vornal::testing::UseFreshDatabase());
        ASSERT_TRUE(ExecuteSql(CString(vornal::testing::ForTestServer(
            "drop table if exists script_api\n"
            "create table script_api (id int auto_increment primary key, name varchar(200), s decimal(12,2), d date)"))));
        ASSERT_TRUE(interpriter.LoadScript(nullptr, "db.lua", kScript));
        ASSERT_EQ(Eval("Setup()"), "1");
    }

    std::string Eval(const CString& call)
    {
        std::string answer;
        EXPECT_TRUE(interpriter.Evaluate(call, nullptr, answer)) << call.GetString();
        return answer;
    }

    HookRecorder hooks;
    CInterpriter interpriter;
};

} // namespace

TEST_F(ScriptDbApi, ReadsWritesAndRowsThroughTheDatabaseLayer)
{
    EXPECT_EQ(Eval("Count()"), "2");
    EXPECT_EQ(Eval("Total()"), "10.75");
    EXPECT_EQ(Eval("Listing()"), "1:первая:10.50:01.03.2024;2:вторая:0.25:нет");
    EXPECT_EQ(Eval("Add(\"третья\",\"1,5\",\"02.04.2024\")"), "3"); // a typed "," reaches SQL as "."
    EXPECT_EQ(Eval("Total()"), "12.25");
    EXPECT_EQ(Eval("Constant(\"42\")"), "42");
    g_lTN = 1;
    g_lYear = 2024;
    g_lMonth = 3;
    EXPECT_EQ(Eval("User()"), "1/2024/3");
    EXPECT_TRUE(hooks.errors.empty());
}

TEST_F(ScriptDbApi, RowsRepeatingATextGiveEachRowItsOwn)
{
    // A name repeated from row to row, missing between, changed at the same length.
    ASSERT_TRUE(ExecuteSql("insert into script_api (name, s) values ('вторая', 1), ('вторая', 2), (null, 3), "
                           "('вторая', 4), ('втораЯ', 5), ('первая', 6)"));
    EXPECT_EQ(Eval("Names()"), "первая,вторая,вторая,вторая,нет,вторая,втораЯ,первая");
}

// A row's column is found by the name the statement gives it whatever the
// server makes of its letters, a column that is NULL or absent is nil by any
// name, read anew and from a read cache.
TEST_F(ScriptDbApi, RowsAnswerColumnsByTheStatementsNames)
{
    const std::string all = "1:первая:10.50:01.03.2024:nil:nil;2:вторая:0.25:nil:nil:nil";
    EXPECT_EQ(Eval("NamedAsWritten()"), all);
    appcore::CScriptReadCache reads;
    EXPECT_EQ(Eval("NamedAsWritten()"), all);
    EXPECT_EQ(Eval("NamedAsWritten()"), all) << "from the cache";
}

// Rows as their values: a NULL first or between gives nil in its place and
// does not end the loop; a repeated text stays each row's; the same inside a
// read cache, which answers the second loop without the server.
TEST_F(ScriptDbApi, RowsAsTheirValuesInTheStatementsOrder)
{
    ASSERT_TRUE(ExecuteSql("insert into script_api (name, s) values (null, 3), ('вторая', 4), ('втораЯ', 5)"));
    const std::string all =
        "1=1:первая:10.50:01.03.2024;2=2:вторая:0.25:нет;3=3:нет:3.00:нет;4=4:вторая:4.00:нет;5=5:втораЯ:5.00:нет";
    EXPECT_EQ(Eval("ValuesListing()"), all);
    EXPECT_EQ(Eval("ValuesListing()"), all);
    appcore::CScriptReadCache reads;
    EXPECT_EQ(Eval("ValuesListing()"), all);
    ASSERT_TRUE(ExecuteSql("delete from script_api"));
    EXPECT_EQ(Eval("ValuesListing()"), all) << "read once in the scope";
}

TEST_F(ScriptDbApi, HostileTextStaysAValue)
{
    const CString names[] = {"O'Brien", "a\\'; drop table script_api; --", "кавычки \" и \\ обратная черта",
                             "строка\nперевод"};
    for (const CString& name : names) {
        SCOPED_TRACE(name.GetString());
        CString call;
        call.Format("Add(\"%s\",\"1\",\"\")", MakeParam(name));
        std::string id = Eval(call);
        ASSERT_NE(id, "0");
        CString read;
        read.Format("NameOf(%s)", id.c_str());
        std::string answer;
        ASSERT_TRUE(interpriter.Evaluate(read, nullptr, answer));
        EXPECT_EQ(CString(answer), name);
    }
    EXPECT_EQ(Eval("Count()"), "6");
}

TEST_F(ScriptDbApi, ALiteralIsTheTextAsTheDatabaseLayerQuotesIt)
{
    // Plain texts, texts to escape, and texts that read otherwise through
    // wide text, as the database layer reads them.
    const char* const plain[] = {"", "130234730", "первая строка", "O'Brien", "c:\\x", "a\\'; --"};
    for (const char* text : plain) {
        SCOPED_TRACE(text);
        CString call;
        call.Format("Quoted(\"%s\")", MakeParam(text));
        EXPECT_EQ(CString(Eval(call)), CString("'") + MakeSqlStr(text) + "'");
    }
    EXPECT_EQ(Eval("QuotedOdd()"), "'метка'|'не \xEF\xBF\xBD( utf-8'");
    EXPECT_EQ(Eval("QuotedOther()"), "''|''|'12'|'1.5'");
    std::string answer;
    EXPECT_FALSE(interpriter.Evaluate("QuotedTable()", nullptr, answer));
}

TEST_F(ScriptDbApi, AFailedQueryFailsTheEvaluationWithOneMessage)
{
    vornal::testing::DbReportRecorder database;
    std::string answer = "0";
    EXPECT_FALSE(interpriter.Evaluate("Broken()", nullptr, answer));
    EXPECT_EQ(answer, "");
    EXPECT_EQ(database.reports().size(), 1u); // the database layer's message
    EXPECT_TRUE(hooks.errors.empty());         // and no second one from the interpreter
    database.clear(1);
    EXPECT_EQ(Eval("BrokenWrite()"), "2");     // a failed write is the script's to handle
    EXPECT_EQ(database.reports().size(), 1u);
}

TEST_F(ScriptDbApi, AReadCacheAnswersRepeatedReadsUntilAWrite)
{
    const char* change = "update script_api set s=s+1";
    {
        appcore::CScriptReadCache reads;
        EXPECT_EQ(Eval("Total()"), "10.75");
        EXPECT_EQ(Eval("Listing()"), "1:первая:10.50:01.03.2024;2:вторая:0.25:нет");
        ASSERT_TRUE(ExecuteSql(change)); // behind the scripts' back: the scope is for work that only reads
        EXPECT_EQ(Eval("Total()"), "10.75");
        EXPECT_EQ(Eval("Listing()"), "1:первая:10.50:01.03.2024;2:вторая:0.25:нет");
        EXPECT_EQ(Eval("Add(\"третья\",\"1\",\"\")"), "3"); // a script's write forgets what was read
        EXPECT_EQ(Eval("Total()"), "13.75");
        {
            appcore::CScriptReadCache nested;
            EXPECT_EQ(Eval("Count()"), "3");
        }
        ASSERT_TRUE(ExecuteSql(change));
        EXPECT_EQ(Eval("Total()"), "13.75") << "an inner scope's end keeps the outer one's answers";
    }
    EXPECT_EQ(Eval("Total()"), "16.75") << "out of the scope every read asks the server";
    EXPECT_EQ(Eval("Constant(\"2\")"), "2");
}

// What a script derives from its reads may be kept while the generation stays:
// it changes with a write and with every new scope, and is 0 outside one.
TEST_F(ScriptDbApi, TheReadGenerationChangesWithAWriteAndWithEachScope)
{
    EXPECT_EQ(Eval("db.read_generation()"), "0");
    std::string first, second;
    {
        appcore::CScriptReadCache reads;
        first = Eval("db.read_generation()");
        EXPECT_NE(first, "0");
        {
            appcore::CScriptReadCache nested;
            EXPECT_EQ(Eval("db.read_generation()"), first) << "a nested scope shares the outer one's reads";
        }
        EXPECT_EQ(Eval("db.read_generation()"), first);
        EXPECT_EQ(Eval("Add(\"четвертая\",\"1\",\"\")"), "3");
        second = Eval("db.read_generation()");
        EXPECT_NE(second, first) << "a write forgets what was derived";
    }
    EXPECT_EQ(Eval("db.read_generation()"), "0");
    appcore::CScriptReadCache again;
    const std::string third = Eval("db.read_generation()");
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}
