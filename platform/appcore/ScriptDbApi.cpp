// The `db` table of the scripts: the database through nDbcore. A database
// failure is shown by the database layer and fails the script's evaluation
// (a balance must not read as 0 because its query failed); db.execute answers
// false instead, so that a script can decide what a failed write means.
#include "ScriptApi.h"

#include "ScriptLuaCall.h"
#include "ScriptReadCache.h"
#include "SqlTextLiteral.h"
#include "ndbcore.h"
#include "DocCounterLock.h"

#include <QByteArrayView>
#include <algorithm>
#include <limits>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace appcore {

namespace {

// Runs a query on the thread's session (a broken connection is opened again);
// a failure is reported by nDbcore and thrown on as already reported.
_RecordsetPtr Query(const std::string& sql)
{
    _RecordsetPtr rows = ExecuteRows(sql.c_str());
    if (!rows)
        throw ScriptReportedError("ошибка базы данных");
    return rows;
}

// The answer kept for `key` in an open read cache, else the one `read` gives
// (kept when a cache is open).
template <class T, class Read>
T CachedRead(const std::string& key, Read read)
{
    if (const std::any* kept = CScriptReadCache::Find(key))
        return std::any_cast<T>(*kept);
    T answer = read();
    CScriptReadCache::Keep(key, answer);
    return answer;
}

// The first column of the first row; VT_EMPTY when there is no row.
_variant_t ReadFirstValue(const std::string& sql)
{
    _RecordsetPtr rows = Query(sql);
    try {
        if (rows->GetadoEOF())
            return _variant_t();
        return rows->GetCollect(0);
    } catch (const _com_error& e) {
        ReportDBError(e);
        throw ScriptReportedError("ошибка базы данных");
    }
}

_variant_t FirstValue(const std::string& sql)
{
    return CachedRead<_variant_t>(CScriptReadCache::ScalarKey(sql), [&] { return ReadFirstValue(sql); });
}

std::string VariantText(const _variant_t& value)
{
    std::string text;
    value.AppendUtf8(text);
    return text;
}

int String(lua_State* L)
{
    ScriptPushText(L, VariantText(FirstValue(ScriptArgText(L, 1, "db.string"))));
    return 1;
}

int Count(lua_State* L)
{
    _variant_t value = FirstValue(ScriptArgText(L, 1, "db.count"));
    lua_pushinteger(L, value.isNull() || value.isEmpty() ? 0 : static_cast<long long>(value));
    return 1;
}

int Money(lua_State* L)
{
    _variant_t value = FirstValue(ScriptArgText(L, 1, "db.money"));
    std::string text = value.isNull() || value.isEmpty() ? std::string() : ftoa0(double(value)).ToStdString();
    ScriptPushText(L, text);
    return 1;
}

int Execute(lua_State* L)
{
    CScriptReadCache::Forget();
    lua_pushboolean(L, ExecuteSql(ScriptArgText(L, 1, "db.execute").c_str()) != 0);
    return 1;
}

// The iterator of db.rows: upvalue 1 the rows read, upvalue 2 the last index handed out.
int NextRow(lua_State* L)
{
    lua_Integer index = lua_tointeger(L, lua_upvalueindex(2)) + 1;
    lua_pushinteger(L, index);
    lua_replace(L, lua_upvalueindex(2));
    lua_rawgeti(L, lua_upvalueindex(1), index);
    return 1;
}

struct Column {
    bool null = false;
    std::string text;
};

// The rows of a query: the column names once, each row's values in their order.
struct RowList {
    std::vector<std::string> names;
    std::vector<std::vector<Column>> rows;
};

RowList QueryRows(const std::string& sql)
{
    _RecordsetPtr rows = Query(sql);
    RowList result;
    try {
        FieldsPtr fields = rows->GetFields();
        const long count = fields->GetCount();
        for (long i = 0; i < count; ++i)
            result.names.push_back(std::string(fields->GetItem(i)->GetName()));
        for (; !rows->GetadoEOF(); rows->MoveNext()) {
            const std::vector<_variant_t>& values = rows->GetCurrentValues();
            std::vector<Column> row(static_cast<size_t>(count));
            for (long i = 0; i < count; ++i) {
                const _variant_t& value = values[static_cast<size_t>(i)];
                Column& column = row[static_cast<size_t>(i)];
                column.null = value.isNull();
                value.AppendUtf8(column.text);
            }
            result.rows.push_back(std::move(row));
        }
    } catch (const _com_error& e) {
        ReportDBError(e);
        throw ScriptReportedError("ошибка базы данных");
    }
    return result;
}

// The rows of a query; from an open read cache without copying them.
const RowList& ReadRows(const std::string& sql, RowList& local)
{
    const std::string key = "n:" + sql;
    if (const std::any* kept = CScriptReadCache::Find(key))
        return *std::any_cast<RowList>(kept);
    local = QueryRows(sql);
    if (!CScriptReadCache::Active())
        return local;
    CScriptReadCache::Keep(key, std::move(local));
    return *std::any_cast<RowList>(CScriptReadCache::Find(key));
}

// A value whose text is its value's alone: a text, a whole number or a date.
// A decimal or a float compares as a double, which two texts may share.
bool SameValueSameText(VARTYPE type)
{
    switch (type) {
    case VT_BSTR:
    case VT_DATE:
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_UINT: return true;
    default: return false;
    }
}

// A value of a row made the script's string (a NULL is left out by the
// callers): a value equal to its column's value of the row before (`last`,
// whose string stands at stack slot `kept`) takes that string again instead
// of being written out and looked up among the strings anew, when its text
// is its value's alone (the time sheet's marks repeat the person's numbers
// from day to day). `text` is a buffer the caller keeps from value to value.
void PushValue(lua_State* L, const _variant_t& value, _variant_t& last, int kept, std::string& text)
{
    const bool reusable = SameValueSameText(value.vt);
    if (reusable && value == last) {
        lua_pushvalue(L, kept);
        return;
    }
    text.clear();
    value.AppendUtf8(text);
    lua_pushlstring(L, text.data(), text.size());
    if (reusable) {
        last = value;
        lua_pushvalue(L, -1);
        lua_replace(L, kept);
    }
}

// PostgreSQL gives a column's name in small letters unless the query quoted
// it (a table's "docName" is docname there), where the scripts name it as the
// table does: a row of such a server finds its field by the name in any letter
// case, as the layer's recordset fields are found. MariaDB gives the names as
// written, so its rows go without. A report asks its rows for every NULL
// column it prints (an absent key comes here), almost always by a name in
// small letters, which is looked over where the interpreter keeps it and
// answered nil without a copy.
int FieldInAnyCase(lua_State* L)
{
    if (lua_type(L, 2) != LUA_TSTRING)
        return 0;
    size_t length = 0;
    const char* key = lua_tolstring(L, 2, &length);
    const std::string_view name(key, length);
    const auto isCapital = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto first = std::find_if(name.begin(), name.end(), isCapital);
    if (first == name.end())
        return 0;
    std::string lower(name);
    for (auto at = lower.begin() + (first - name.begin()); at != lower.end(); ++at)
        if (isCapital(*at))
            *at = char(*at - 'A' + 'a');
    lua_pushlstring(L, lower.data(), lower.size());
    lua_rawget(L, 1);
    return 1;
}

constexpr const char* kRowInAnyCase = "vornal.row_in_any_case";

// Whether the rows read now need their fields found in any case; makes the
// rows' shared metatable once.
bool RowsNeedAnyCase(lua_State* L)
{
    if (CurrentDialect() != SqlDialect::PostgreSql)
        return false;
    if (luaL_newmetatable(L, kRowInAnyCase)) {
        lua_pushcfunction(L, FieldInAnyCase);
        lua_setfield(L, -2, "__index");
    }
    lua_pop(L, 1);
    return true;
}

// A list made for `entries` entries at once instead of grown by doubling as
// it is filled: a report's thousands of values are then allocated once, which
// the collector pays for as well. Its stack slot.
int PushSizedList(lua_State* L, long long entries)
{
    lua_createtable(L, entries > 0 && entries < std::numeric_limits<int>::max() ? int(entries) : 0, 0);
    return lua_gettop(L);
}

// The same for `each` entries of every row of a query, as many rows as the
// driver counted. Where it has not counted them, the rows are read ahead,
// which the list holding them all costs anyway.
int PushListOfRows(lua_State* L, _RecordsetPtr& rows, long each)
{
    return PushSizedList(L, (long long)rows->GetRecordCount() * each);
}

// The rows of a query made into the script's rows as they are read, when no
// read cache keeps them: a report of thousands of rows copies each value once,
// straight from the row read into one buffer of text and from there into the
// script's string, under its column's name made the script's string once. A
// text column repeats its texts from row to row (a content, an account, a
// name), which PushValue writes once.
void PushQueryRows(lua_State* L, const std::string& sql)
{
    _RecordsetPtr rows = Query(sql);
    try {
        const int list = PushListOfRows(L, rows, 1);
        FieldsPtr fields = rows->GetFields();
        const long count = fields->GetCount();
        // The names of the columns, then each column's string of the row before.
        luaL_checkstack(L, 2 * int(count) + 3, "db.rows");
        for (long i = 0; i < count; ++i)
            ScriptPushText(L, std::string(fields->GetItem(i)->GetName()));
        const int before = list + 1 + int(count);
        for (long i = 0; i < count; ++i)
            lua_pushnil(L);
        std::vector<_variant_t> texts(static_cast<size_t>(count)); // each column's text of the row before
        std::string text;
        lua_Integer index = 0;
        const bool anyCase = RowsNeedAnyCase(L);
        for (; !rows->GetadoEOF(); rows->MoveNext()) {
            const std::vector<_variant_t>& values = rows->GetCurrentValues();
            // The row's table sized to the values it holds, not to all the
            // columns: a NULL takes no key, and a report's row of eighteen
            // columns with seven NULLs then fits a table half the size.
            const auto present = std::count_if(values.begin(), values.begin() + count,
                                               [](const _variant_t& value) { return !value.isNull(); });
            lua_createtable(L, 0, int(present));
            if (anyCase)
                luaL_setmetatable(L, kRowInAnyCase);
            for (long i = 0; i < count; ++i) {
                const _variant_t& value = values[static_cast<size_t>(i)];
                if (value.isNull())
                    continue; // a NULL is an absent key: row.x == nil
                lua_pushvalue(L, list + 1 + int(i));
                PushValue(L, value, texts[static_cast<size_t>(i)], before + int(i), text);
                lua_rawset(L, -3);
            }
            lua_rawseti(L, list, ++index);
        }
        lua_settop(L, list);
    } catch (const _com_error& e) {
        ReportDBError(e);
        throw ScriptReportedError("ошибка базы данных");
    }
}

// The values of a query's rows in one list, row after row, each row's
// columns in the statement's order (a NULL leaves its place empty): a loop
// over thousands of rows then makes no table for each. Answers the columns
// and the rows.
std::pair<lua_Integer, lua_Integer> PushQueryValues(lua_State* L, const std::string& sql)
{
    if (CScriptReadCache::Active()) {
        RowList local;
        const RowList& rows = ReadRows(sql, local);
        const lua_Integer count = lua_Integer(rows.names.size());
        const int list = PushSizedList(L, (long long)(rows.rows.size() * rows.names.size()));
        lua_Integer index = 0;
        for (const std::vector<Column>& row : rows.rows)
            for (const Column& column : row) {
                ++index;
                if (column.null)
                    continue;
                ScriptPushText(L, column.text);
                lua_rawseti(L, list, index);
            }
        return {count, lua_Integer(rows.rows.size())};
    }
    _RecordsetPtr rows = Query(sql);
    try {
        const long count = rows->GetFields()->GetCount();
        const int list = PushListOfRows(L, rows, count);
        luaL_checkstack(L, int(count) + 3, "db.values");
        const int before = list + 1; // each column's string of the row before
        for (long i = 0; i < count; ++i)
            lua_pushnil(L);
        std::vector<_variant_t> texts(static_cast<size_t>(count));
        std::string text;
        lua_Integer index = 0, read = 0;
        for (; !rows->GetadoEOF(); rows->MoveNext(), ++read) {
            const std::vector<_variant_t>& values = rows->GetCurrentValues();
            for (long i = 0; i < count; ++i) {
                ++index;
                const _variant_t& value = values[static_cast<size_t>(i)];
                if (value.isNull())
                    continue;
                PushValue(L, value, texts[static_cast<size_t>(i)], before + int(i), text);
                lua_rawseti(L, list, index);
            }
        }
        lua_settop(L, list);
        return {lua_Integer(count), read};
    } catch (const _com_error& e) {
        ReportDBError(e);
        throw ScriptReportedError("ошибка базы данных");
    }
}

// The iterator of db.values: upvalue 1 the values read, 2 the columns of a
// row, 3 the rows, 4 the last row handed out. Each step answers the row's
// number, then its values.
int NextValues(lua_State* L)
{
    const lua_Integer row = lua_tointeger(L, lua_upvalueindex(4)) + 1;
    if (row > lua_tointeger(L, lua_upvalueindex(3)))
        return 0;
    lua_pushinteger(L, row);
    lua_replace(L, lua_upvalueindex(4));
    const lua_Integer columns = lua_tointeger(L, lua_upvalueindex(2));
    luaL_checkstack(L, int(columns) + 1, "db.values");
    lua_pushinteger(L, row);
    const lua_Integer first = (row - 1) * columns;
    for (lua_Integer c = 1; c <= columns; ++c)
        lua_rawgeti(L, lua_upvalueindex(1), first + c);
    return int(columns) + 1;
}

int Values(lua_State* L)
{
    const std::string sql = ScriptArgText(L, 1, "db.values");
    const auto [columns, rows] = PushQueryValues(L, sql);
    lua_pushinteger(L, columns);
    lua_pushinteger(L, rows);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, NextValues, 4);
    return 1;
}

int Rows(lua_State* L)
{
    const std::string sql = ScriptArgText(L, 1, "db.rows");
    if (!CScriptReadCache::Active()) {
        PushQueryRows(L, sql);
        lua_pushinteger(L, 0);
        lua_pushcclosure(L, NextRow, 2);
        return 1;
    }
    RowList local;
    const RowList& rows = ReadRows(sql, local);
    const bool anyCase = RowsNeedAnyCase(L);
    lua_createtable(L, int(rows.rows.size()), 0);
    for (size_t r = 0; r < rows.rows.size(); ++r) {
        const std::vector<Column>& row = rows.rows[r];
        lua_createtable(L, 0, int(std::count_if(row.begin(), row.end(), [](const Column& c) { return !c.null; })));
        if (anyCase)
            luaL_setmetatable(L, kRowInAnyCase);
        for (size_t c = 0; c < row.size(); ++c) {
            if (row[c].null)
                continue; // a NULL is an absent key: row.x == nil
            ScriptPushText(L, row[c].text);
            lua_setfield(L, -2, rows.names[c].c_str());
        }
        lua_rawseti(L, -2, lua_Integer(r + 1));
    }
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, NextRow, 2);
    return 1;
}

int LastInsert(lua_State* L)
{
    lua_pushinteger(L, LastInsertId());
    return 1;
}

// The next document id of the database's counter, taken at once for good (0
// after a failure, which has been reported).
int NextDocumentId(lua_State* L)
{
    lua_pushinteger(L, GetNextDocId());
    return 1;
}

// The statement that holds the document counter's row until the batch that
// runs it ends: a script's batch that numbers a new document holds it before
// it looks for the number, as the document forms' saves do.
int CounterHoldsRow(lua_State* L)
{
    ScriptPushText(L, DocCounterHoldsRow().ToStdString());
    return 1;
}

template <CString (*Literal)(LPCTSTR)>
int LiteralOf(lua_State* L)
{
    ScriptPushText(L, Literal(ScriptOptText(L, 1, "").c_str()).ToStdString());
    return 1;
}

CString QuotedText(LPCTSTR text)
{
    return CString("'") + MakeSqlStr(text) + CString("'");
}

// db.str: the rules quote the values of every posting of a document, and
// most are digits or plain words that need no pass through wide text: such
// a text is read where the interpreter keeps it and written once, between
// its quotes, into a buffer the thread keeps, not copied into texts of its
// own on the way.
int QuotedLiteral(lua_State* L)
{
    std::string_view text;
    if (!lua_isnoneornil(L, 1)) {
        const int type = lua_type(L, 1);
        if (type != LUA_TSTRING && type != LUA_TNUMBER)
            ScriptArgText(L, 1, "аргумент");  // throws the refusal an argument of that type always had
        size_t length = 0;
        if (const char* given = lua_tolstring(L, 1, &length))
            text = std::string_view(given, length);
    }
    if (!QuotedAsItIs(text)) {
        ScriptPushText(L, QuotedText(std::string(text).c_str()).ToStdString());
        return 1;
    }
    thread_local std::string quoted;
    quoted.assign(1, '\'');
    quoted.append(text);
    quoted.push_back('\'');
    lua_pushlstring(L, quoted.data(), quoted.size());
    return 1;
}

CString DateLiteral(LPCTSTR text)
{
    return ChangeDateUS0(text, 0);
}

int Today(lua_State* L)
{
    ScriptPushText(L, GetCurDateUS0().ToStdString());
    return 1;
}

int Constant(lua_State* L)
{
    const std::string name = ScriptArgText(L, 1, "db.constant");
    ScriptPushText(L, CachedRead<std::string>("c:" + name, [&] { return GetConstant(name.c_str()).ToStdString(); }));
    return 1;
}

int SetConstantOf(lua_State* L)
{
    std::string name = ScriptArgText(L, 1, "db.set_constant");
    std::string value = ScriptArgText(L, 2, "db.set_constant");
    CScriptReadCache::Forget();
    lua_pushboolean(L, SetConstant(name.c_str(), value.c_str()) != 0);
    return 1;
}

int User(lua_State* L)
{
    std::string dpv1 = GetDPV1().ToStdString();
    std::string dpv2 = GetDPV2().ToStdString();
    lua_createtable(L, 0, 7);
    const std::pair<const char*, long> numbers[] = {{"tn", g_lTN}, {"year", g_lYear}, {"month", g_lMonth},
                                                    {"project_type", g_lProjectType}, {"otp_id", g_lOtpId}};
    for (const auto& [name, value] : numbers) {
        lua_pushinteger(L, value);
        lua_setfield(L, -2, name);
    }
    ScriptPushText(L, dpv1);
    lua_setfield(L, -2, "dpv1");
    ScriptPushText(L, dpv2);
    lua_setfield(L, -2, "dpv2");
    return 1;
}

int Driver(lua_State* L)
{
    lua_pushinteger(L, GetDriverId());
    return 1;
}

// The name of the database the session connects to, as the settings give it:
// what a script keeps per database is looked up without asking the server.
int Database(lua_State* L)
{
    ScriptPushText(L, GetDataBaseName(nullptr).ToStdString());
    return 1;
}

int ReadGeneration(lua_State* L)
{
    lua_pushinteger(L, lua_Integer(CScriptReadCache::Generation()));
    return 1;
}

} // namespace

void RegisterScriptDbApi(lua_State* L)
{
    static const luaL_Reg functions[] = {
        {"string", ScriptHostFunction<String>},
        {"count", ScriptHostFunction<Count>},
        {"money", ScriptHostFunction<Money>},
        {"execute", ScriptHostFunction<Execute>},
        {"rows", ScriptHostFunction<Rows>},
        {"values", ScriptHostFunction<Values>},
        {"last_insert_id", ScriptHostFunction<LastInsert>},
        {"next_document_id", ScriptHostFunction<NextDocumentId>},
        {"counter_holds_row", ScriptHostFunction<CounterHoldsRow>},
        {"str", ScriptHostFunction<QuotedLiteral>},
        {"null_str", ScriptHostFunction<LiteralOf<NullStr>>},
        {"int", ScriptHostFunction<LiteralOf<NullInt0>>},
        {"digit", ScriptHostFunction<LiteralOf<DB_Digit>>},
        {"date", ScriptHostFunction<LiteralOf<DateLiteral>>},
        {"nulls_first", ScriptHostFunction<LiteralOf<SqlNullsFirst>>},
        {"today", ScriptHostFunction<Today>},
        {"constant", ScriptHostFunction<Constant>},
        {"set_constant", ScriptHostFunction<SetConstantOf>},
        {"user", ScriptHostFunction<User>},
        {"driver", ScriptHostFunction<Driver>},
        {"database", ScriptHostFunction<Database>},
        {"read_generation", ScriptHostFunction<ReadGeneration>},
        {nullptr, nullptr},
    };
    luaL_newlib(L, functions);
    lua_setglobal(L, "db");
}

} // namespace appcore
