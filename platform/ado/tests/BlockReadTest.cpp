// A result read a block of rows at a time gives what the row read gives,
// its texts bound as UTF-8 or as UTF-16: every column type, NULLs, long
// texts, texts repeated from row to row, more rows than one block, one row and none. A result with a column that cannot be bound is read row by row, and a
// text longer than its buffer fails the read instead of being cut. Readers on two threads at once read their own rows.
// Texts are read in blocks only on a connection whose declared widths hold them.
#include "BlockReader.h"
#include "ConnectionState.h"
#include "FreshDatabase.h"
#include "ado.h"

#include <QStringList>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

namespace {

using vornal::ado::BlockReader;

// Every cell as its variant type and text, row by row.
using Cells = std::vector<QStringList>;

QString Cell(const _variant_t& value)
{
    return QString::number(value.vt) + QLatin1Char(':') + value.text();
}

class BlockReadTest : public ::testing::Test {
protected:
    static constexpr int kRows = 600;  // more than two blocks and a part

    void SetUp() override
    {
        ASSERT_TRUE(vornal::testing::CreateFreshDatabase());
        conn = vornal::testing::OpenRawConnection();
        conn->Execute("drop table if exists block_read", nullptr, adExecuteNoRecords);
        conn->Execute(_bstr_t(vornal::testing::ForTestServer(
                          "create table block_read (id int primary key, i int, b bigint, d decimal(15,2), f double, "
                          "dt date, ts datetime, t varchar(20), w varchar(1000), bt bit(1), tm time, x text) "
                          "engine=InnoDB")),
                      nullptr, adExecuteNoRecords);
        // Each column NULL on rows of its own; the wide text at its full width in
        // letters of two bytes and in characters of two UTF-16 units; the long
        // text some 9000 characters. Days, minutes and times in each server's words.
        const bool postgres = vornal::testing::TestDriverId() == 2;
        const QString twoUnits = QString::fromUtf8("\xF0\x9F\x93\x8E");
        conn->Execute(_bstr_t(vornal::testing::ForTestServer(QStringLiteral(
                          "insert into block_read select n, case when mod(n,5)=0 then null else n-300 end, "
                          "case when mod(n,6)=0 then null else n*10000000000 end, "
                          "case when mod(n,7)=0 then null else (n-300)*1.25 end, "
                          "case when mod(n,8)=0 then null else n/3.0 end, case when mod(n,9)=0 then null else %1 end, "
                          "case when mod(n,10)=0 then null else %2 end, "
                          "case when mod(n,11)=0 then null when mod(n,17)=0 then '' else concat('Строка ', n) end, "
                          "case when mod(n,12)=0 then null else repeat(case when mod(n,2)=0 then 'я' else '%4' end, 1000) end, "
                          "mod(n,2)=1, case when mod(n,13)=0 then null else %3 end, "
                          "case when mod(n,14)=0 then null else repeat(concat('текст ', n, ' '), 800) end "
                          "from (select %6 as n from seq_1_to_%5) as s")
                                                                 .arg(postgres ? QStringLiteral("date '2024-01-01' + n")
                                                                               : QStringLiteral("date '2024-01-01' + interval n day"),
                                                                      postgres ? QStringLiteral("timestamp '2024-02-29 23:59:58' + n * interval '1 minute'")
                                                                               : QStringLiteral("timestamp '2024-02-29 23:59:58' + interval n minute"),
                                                                      postgres ? QStringLiteral("time '00:00' + n * 37 * interval '1 second'")
                                                                               : QStringLiteral("sec_to_time(n*37)"),
                                                                      twoUnits, QString::number(kRows),
                                                                      postgres ? QStringLiteral("seq")
                                                                               : QStringLiteral("cast(seq as signed)")))),
                      nullptr, adExecuteNoRecords);
    }

    // The rows as the driver hands them over one at a time: a static cursor
    // reads each row by its position.
    Cells ReadByRows(const QString& sql)
    {
        _RecordsetPtr rs;
        rs.CreateInstance(__uuidof(Recordset));
        rs->Open(_variant_t(sql), conn, adOpenStatic, adLockReadOnly, adCmdText);
        return Walk(rs);
    }
    // The rows as a block reader bound by hand hands them over: UTF-8 texts
    // or UTF-16 ones, whichever the connection would not choose.
    Cells ReadByBlocks(const QString& sql, bool utf8)
    {
        auto statement = conn->state()->newStatement();
        if (!statement->executeDirect(sql, QString()))
            return {};
        std::vector<vornal::ado::ColumnInfo> columns;
        for (SQLUSMALLINT c = 1; c <= statement->columnCount(QString()); ++c)
            columns.push_back(vornal::ado::DescribeColumn(statement->get(), c, QString()));
        const std::unique_ptr<BlockReader> reader = BlockReader::Bind(statement->get(), columns, utf8);
        if (!reader)
            return {};
        std::deque<BlockReader::Row> rows;
        while (reader->fetch(rows, QString())) {
        }
        statement->closeCursor();
        Cells cells;
        for (const BlockReader::Row& row : rows) {
            QStringList texts;
            for (const _variant_t& value : row)
                texts << Cell(value);
            cells.push_back(texts);
        }
        return cells;
    }
    static Cells Walk(_RecordsetPtr& rs)
    {
        Cells cells;
        for (; !rs->adoEOF; rs->MoveNext()) {
            QStringList row;
            for (long c = 0; c < rs->Fields->Count; ++c)
                row << Cell(rs->GetCollect(c));
            cells.push_back(row);
        }
        return cells;
    }

    _ConnectionPtr conn;
};

TEST_F(BlockReadTest, ABlockReadGivesWhatTheRowReadGives)
{
    struct Case {
        const char* what;
        const char* sql;
        int rows;
        bool blocks;  // read a block at a time
    };
    // MariaDB's driver declares every text as wide as its column; psqlODBC,
    // with the layer's settings, a varchar as its column and one of no
    // declared width as its longest value: both bound. psqlODBC gives a
    // function's text (concat) as a long text, read row by row.
    const bool postgres = vornal::testing::TestDriverId() == 2;
    const std::string expressions = postgres ? "select concat(id, '.', i) as k, concat(t, ' ', w) as tw, d*2 as d2, "
                                               "dt + interval '1 month' from block_read order by id desc"
                                             : "select concat(id, '.', i) as k, concat(t, ' ', w) as tw, d*2 as d2, "
                                               "dt + interval 1 month from block_read order by id desc";
    const std::string unbounded = postgres ? "select id, cast(case when id%3=0 then t else w end as varchar) as v, "
                                             "cast(t as varchar) as u from block_read order by id"
                                           : "select id, cast(case when id%3=0 then t else w end as char) as v, "
                                             "cast(t as char) as u from block_read order by id";
    const Case cases[] = {
        {"every bound type", "select id, i, b, d, f, dt, ts, t, w, bt, tm from block_read order by id", kRows, true},
        {"expressions", expressions.c_str(), kRows, !postgres},
        {"texts of no declared width, as wide as their longest", unbounded.c_str(), kRows, true},
        {"a long text column", "select * from block_read order by id", kRows, false},
        {"texts repeated from row to row, changed at the same length", "select id, case when id/3%2 < 1 "
                        "then 'Строка А' else 'Строка Б' end as r, case when id%4=0 then null else 'то же' end as n "
                        "from block_read order by id",
         kRows, true},
        {"texts repeated from row to row in a column of its width", "select id, case when id/3%2 < 1 then t else w "
                        "end as r from block_read order by id", kRows, true},
        {"one part of a block", "select id, t from block_read where id > 590 order by id", 10, true},
        {"one row", "select id, t, d from block_read where id = 77", 1, false},
        {"no row", "select id, t from block_read where id < 0", 0, false},
    };
    // Both drivers give UTF-8 texts in a program of a UTF-8 character set, so
    // the recordsets below read them so.
    EXPECT_TRUE(conn->state()->utf8Text());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Cells expected = ReadByRows(QString::fromUtf8(c.sql));
        ASSERT_EQ(int(expected.size()), c.rows);
        _RecordsetPtr rs = conn->Execute(c.sql);
        EXPECT_EQ(bool(rs->adoEOF), c.rows == 0);
        if (c.rows > 1) {
            EXPECT_EQ(rs->GetRowsRead() > 1, c.blocks) << "rows read with the first";
        }
        const Cells read = Walk(rs);
        ASSERT_EQ(read.size(), expected.size());
        for (std::size_t row = 0; row < read.size(); ++row)
            ASSERT_EQ(read[row], expected[row]) << "row " << row;
        if (c.blocks) {
            const Cells wide = ReadByBlocks(QString::fromUtf8(c.sql), false);
            ASSERT_EQ(wide.size(), expected.size()) << "texts as UTF-16";
            for (std::size_t row = 0; row < wide.size(); ++row)
                ASSERT_EQ(wide[row], expected[row]) << "texts as UTF-16, row " << row;
        }
    }
    // The texts as stored, not only as both reads agree.
    _RecordsetPtr rs = conn->Execute("select t, w, d, ts from block_read where id in (38, 39) order by id");
    EXPECT_EQ(rs->GetCollect("t").text(), QStringLiteral("Строка 38"));
    EXPECT_EQ(rs->GetCollect("w").text(), QString(1000, QChar(0x044F)));
    EXPECT_EQ(rs->GetCollect("d").text(), QStringLiteral("-327.50"));
    EXPECT_EQ(rs->GetCollect("ts").text(), QStringLiteral("01.03.2024 00:37:58"));
    rs->MoveNext();
    EXPECT_EQ(rs->GetCollect("w").text(), QString::fromUtf8("\xF0\x9F\x93\x8E").repeated(1000));
}

// A statement handle is given back when its result closes and taken by the
// next result, which finds it as a fresh one: no cursor, no bound columns, one
// row a fetch, forward only, though the last result had a static cursor and a
// block bound and half read.
TEST_F(BlockReadTest, AHandleGivenBackServesTheNextResultAsAFreshOne)
{
    const QString sql = QStringLiteral("select id, t, d from block_read order by id");
    const Cells expected = ReadByRows(sql);
    ASSERT_EQ(int(expected.size()), kRows);
    SQLHSTMT handle = nullptr;
    {
        auto statement = conn->state()->newStatement();
        handle = statement->get();
        ASSERT_TRUE(statement->useStaticCursor());
        ASSERT_TRUE(statement->executeDirect(sql, QString()));
        std::vector<vornal::ado::ColumnInfo> columns;
        for (SQLUSMALLINT c = 1; c <= statement->columnCount(QString()); ++c)
            columns.push_back(vornal::ado::DescribeColumn(statement->get(), c, QString()));
        const std::unique_ptr<BlockReader> reader = BlockReader::Bind(statement->get(), columns, true);
        ASSERT_NE(reader, nullptr);
        std::deque<BlockReader::Row> rows;
        ASSERT_TRUE(reader->fetch(rows, QString()));
        statement.reset();  // before its reader's buffers, as a result closes
    }
    auto again = conn->state()->newStatement();
    ASSERT_EQ(again->get(), handle) << "the handle given back was not taken again";
    SQLULEN rowsAFetch = 0, cursor = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLGetStmtAttr(again->get(), SQL_ATTR_ROW_ARRAY_SIZE, &rowsAFetch, 0, nullptr)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLGetStmtAttr(again->get(), SQL_ATTR_CURSOR_TYPE, &cursor, 0, nullptr)));
    EXPECT_EQ(rowsAFetch, 1u);
    EXPECT_EQ(cursor, SQLULEN(SQL_CURSOR_FORWARD_ONLY));
    again.reset();
    // Each way of reading on handles taken again: a block at a time, row by
    // row, by position.
    _RecordsetPtr blocks = conn->Execute(_bstr_t(sql));
    EXPECT_EQ(Walk(blocks), expected);
    _RecordsetPtr one = conn->Execute("select id, t, d from block_read where id = 38");
    EXPECT_EQ(Walk(one), Cells{expected[37]});
    EXPECT_EQ(ReadByRows(sql), expected);
}

// The buffers of a block go to the next reader once their reader is gone;
// readers alive at once keep their own: two threads, each on a connection of
// its own, read their rows again and again at the same time.
TEST_F(BlockReadTest, ReadersOnTwoThreadsReadTheirOwnRows)
{
    const QString ascending = QStringLiteral("select id, i, t, w from block_read order by id");
    const QString descending = QStringLiteral("select w, t, d, id from block_read order by id desc");
    const Cells up = ReadByRows(ascending), down = ReadByRows(descending);
    ASSERT_EQ(int(up.size()), kRows);
    std::atomic<int> wrong{0};
    auto read = [&wrong](_ConnectionPtr own, const QString& sql, const Cells& expected) {
        try {
            for (int round = 0; round < 20; ++round) {
                _RecordsetPtr rs = own->Execute(_bstr_t(sql));
                // A block is read with the first row.
                if (rs->adoEOF || rs->GetRowsRead() < 2 || Walk(rs) != expected)
                    ++wrong;
            }
        } catch (const _com_error&) {
            ++wrong;
        }
    };
    std::thread a(read, vornal::testing::OpenRawConnection(), ascending, std::cref(up));
    std::thread b(read, vornal::testing::OpenRawConnection(), descending, std::cref(down));
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0) << "reads that were not their rows";
}

// A driver may declare a column narrower than its values: the block's
// buffers are then too short, and the read fails rather than cut a text.
// Only a driver whose widths hold binds texts at all: for any other, a
// result with texts is not bound and is read row by row, whole.
TEST_F(BlockReadTest, ATextLongerThanItsBufferFailsTheRead)
{
    {
        auto statement = conn->state()->newStatement();
        ASSERT_TRUE(statement->executeDirect(QStringLiteral("select id, t from block_read order by id"), QString()));
        std::vector<vornal::ado::ColumnInfo> columns;
        for (SQLUSMALLINT c = 1; c <= statement->columnCount(QString()); ++c)
            columns.push_back(vornal::ado::DescribeColumn(statement->get(), c, QString()));
        EXPECT_EQ(BlockReader::Bind(statement->get(), columns, true, -1, 4, false), nullptr)
            << "a driver whose widths may not hold: the texts are read row by row";
        statement->closeCursor();
    }
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "UTF-16");
        const QString sql = QStringLiteral("select id, t from block_read order by id");
        auto statement = conn->state()->newStatement();
        ASSERT_TRUE(statement->executeDirect(sql, QString()));
        std::vector<vornal::ado::ColumnInfo> columns;
        for (SQLUSMALLINT c = 1; c <= statement->columnCount(QString()); ++c)
            columns.push_back(vornal::ado::DescribeColumn(statement->get(), c, QString()));
        // Three bytes of UTF-8 or one UTF-16 unit, then the end: "Строка 1" is longer.
        const std::unique_ptr<BlockReader> reader = BlockReader::Bind(statement->get(), columns, utf8, -1, 4);
        ASSERT_NE(reader, nullptr);
        std::deque<BlockReader::Row> rows;
        EXPECT_THROW(reader->fetch(rows, QString()), _com_error);
    }
}

// Texts are bound in blocks only where the driver's declared widths hold
// every value, as the layer tells from the connection it opened: psqlODBC
// with its own sizes declares a text of no width 255 characters wide, and
// fetching a result a part at a time it declares one as wide as the longest
// of the first part only. On such a connection a text of no width is read
// row by row, each value whole; with the layer's settings (and on MariaDB,
// which declares a column's full width) a block at a time.
TEST_F(BlockReadTest, TextsAreReadInBlocksOnlyWhereTheirDeclaredWidthsHold)
{
    vornal::testing::TestServer server;
    ASSERT_TRUE(vornal::testing::CreateFreshDatabase(&server));
    const QString layers = vornal::testing::TestConnectionString(server);
    const bool postgres = vornal::testing::TestDriverId() == 2;
    struct Way {
        const char* what;
        QString connection;
        bool blocks;
    };
    std::vector<Way> ways = {{"the layer's settings", layers, true}};
    if (postgres) {
        ASSERT_TRUE(layers.contains(QStringLiteral("UnknownSizes=2"))
                    && layers.contains(QStringLiteral("MaxVarcharSize=4000"))
                    && layers.contains(QStringLiteral("UseDeclareFetch=0")))
            << layers.toStdString();
        ways.push_back({"the driver's own sizes",
                        QString(layers)
                            .replace(QStringLiteral("UnknownSizes=2"), QStringLiteral("UnknownSizes=0"))
                            .replace(QStringLiteral("MaxVarcharSize=4000"), QStringLiteral("MaxVarcharSize=255")),
                        false});
        ways.push_back({"a part of the result at a time",
                        QString(layers).replace(QStringLiteral("UseDeclareFetch=0"),
                                                QStringLiteral("UseDeclareFetch=1;Fetch=100")),
                        false});
    }
    // Short texts in the first rows, texts of 2000 characters after them.
    const std::string sql = postgres ? "select id, cast(repeat(case when id > 300 then 'я' else 'x' end, "
                                       "case when id > 300 then 2000 else 10 end) as varchar) as v "
                                       "from block_read order by id"
                                     : "select id, cast(repeat(case when id > 300 then 'я' else 'x' end, "
                                       "case when id > 300 then 2000 else 10 end) as char(2000)) as v "
                                       "from block_read order by id";
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        _ConnectionPtr own;
        own.CreateInstance(__uuidof(Connection));
        own->Open(_bstr_t(way.connection));
        _RecordsetPtr rs = own->Execute(sql.c_str());
        ASSERT_FALSE(rs->adoEOF);
        EXPECT_EQ(rs->GetRowsRead() > 1, way.blocks) << "rows read with the first";
        int rows = 0, whole = 0;
        try {
            for (; !rs->adoEOF; rs->MoveNext()) {
                const long id = rs->GetCollect(0L).toInt64();
                const QString expected = id > 300 ? QString(2000, QChar(0x044F)) : QString(10, QLatin1Char('x'));
                ++rows;
                whole += rs->GetCollect(1L).text() == expected;
            }
        } catch (const _com_error& e) {
            ADD_FAILURE() << "the read failed after " << rows << " rows: " << e.Description().qstring().toStdString();
        }
        EXPECT_EQ(rows, kRows);
        EXPECT_EQ(whole, kRows) << "texts read whole";
        own->Close();
    }
}

// Each value exactly as stored, whichever way it is read: a block at a time,
// row by row through a static cursor, and one row alone. Texts in Cyrillic and
// in characters of four UTF-8 bytes, empty texts apart from NULLs, texts longer
// than a block's or a piece's buffer (a piece of a long text ends inside a
// character), decimals with their scale, dates and date-times at their bounds.
TEST_F(BlockReadTest, EveryWayOfReadingGivesTheValuesAsStored)
{
    conn->Execute("drop table if exists exact_values", nullptr, adExecuteNoRecords);
    conn->Execute(_bstr_t(vornal::testing::ForTestServer(
                      "create table exact_values (id int primary key, t varchar(30), w varchar(2000), x text, "
                      "d decimal(15,2), q decimal(18,4), dt date, ts datetime) engine=InnoDB")),
                  nullptr, adExecuteNoRecords);
    const QString clip = QString::fromUtf8("\xF0\x9F\x93\x8E");
    conn->Execute(_bstr_t(QStringLiteral(
                      "insert into exact_values values "
                      "(1, 'Счёт «Ёлка» №5', repeat('я', 1500), repeat('я', 4000), -327.50, 0.1, '2024-02-29', "
                      "'2024-12-31 23:59:59'), "
                      "(2, '', null, '', 0, null, null, null), "
                      "(3, null, repeat('%1', 500), concat('x', repeat('%1', 3000)), 9999999999999.99, "
                      "-12345678901234.5678, '1900-01-01', '2000-01-01 00:00:00'), "
                      "(4, 'Итого по счёту', 'ъ', null, -0.05, 100, '2099-12-31', '2026-06-01 08:05:00')")
                      .arg(clip)),
                  nullptr, adExecuteNoRecords);
    const QString null = QStringLiteral("NULL");
    const QString ya = QString::fromUtf8("я");
    // One row's values, column by column, as their texts (NULL for a NULL).
    const std::vector<QStringList> stored = {
        {QStringLiteral("1"), QStringLiteral("Счёт «Ёлка» №5"), ya.repeated(1500), ya.repeated(4000),
         QStringLiteral("-327.50"), QStringLiteral("0.1000"), QStringLiteral("29.02.2024"),
         QStringLiteral("31.12.2024 23:59:59")},
        {QStringLiteral("2"), QString(), null, QString(), QStringLiteral("0.00"), null, null, null},
        {QStringLiteral("3"), null, clip.repeated(500), QLatin1Char('x') + clip.repeated(3000),
         QStringLiteral("9999999999999.99"), QStringLiteral("-12345678901234.5678"), QStringLiteral("01.01.1900"),
         QStringLiteral("01.01.2000 00:00:00")},
        {QStringLiteral("4"), QStringLiteral("Итого по счёту"), QString::fromUtf8("ъ"), null,
         QStringLiteral("-0.05"), QStringLiteral("100.0000"), QStringLiteral("31.12.2099"),
         QStringLiteral("01.06.2026 08:05:00")},
    };
    const auto texts = [&](_RecordsetPtr& rs) {
        std::vector<QStringList> rows;
        for (; !rs->adoEOF; rs->MoveNext()) {
            QStringList row;
            for (long c = 0; c < rs->Fields->Count; ++c) {
                const _variant_t value = rs->GetCollect(c);
                row << (value.isNull() ? null : value.text());
            }
            rows.push_back(row);
        }
        return rows;
    };
    struct Way {
        const char* what;
        const char* sql;
        bool byPosition;  // a static cursor: each row read by itself
        std::vector<int> rows;
        bool block;  // the rows are read a block at a time
    };
    const Way ways[] = {
        {"short columns a block at a time", "select id, t, w, d, q, dt, ts from exact_values order by id", false,
         {1, 2, 3, 4}, true},
        {"with the long text, row by row", "select * from exact_values order by id", false, {1, 2, 3, 4}, false},
        {"by position", "select * from exact_values order by id", true, {1, 2, 3, 4}, false},
        {"one row alone", "select * from exact_values where id = 3", false, {3}, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        _RecordsetPtr rs;
        if (way.byPosition) {
            rs.CreateInstance(__uuidof(Recordset));
            rs->Open(_variant_t(QString::fromUtf8(way.sql)), conn, adOpenStatic, adLockReadOnly, adCmdText);
        } else {
            rs = conn->Execute(way.sql);
            ASSERT_FALSE(rs->adoEOF);
            EXPECT_EQ(rs->GetRowsRead() > 1, way.block) << "rows read with the first";
        }
        const bool allColumns = rs->Fields->Count == 8;
        const std::vector<QStringList> read = texts(rs);
        ASSERT_EQ(read.size(), way.rows.size());
        for (std::size_t r = 0; r < read.size(); ++r) {
            QStringList expected = stored[static_cast<std::size_t>(way.rows[r] - 1)];
            if (!allColumns)
                expected.removeAt(3);  // the long text
            ASSERT_EQ(read[r].size(), expected.size());
            for (qsizetype c = 0; c < expected.size(); ++c)
                EXPECT_EQ(read[r][c], expected[c]) << "row " << way.rows[r] << ", column " << c;
        }
    }
}

} // namespace
