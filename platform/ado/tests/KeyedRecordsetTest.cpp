// The keyed recordset against the real server: the texts it sends for an
// ordered query, and a list of postings with ties in the leading key columns
// (one date, one document) read a page of three rows at a time, whole or
// with its documents' columns looked up for each page.
#include "FreshDatabase.h"
#include "KeyedQuery.h"
#include "ado.h"
#include "StatementListener.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using vornal::ado::KeyedQuery;

const QStringList kKey{"p.d", "p.id", "p.npp"};

TEST(KeyedQuery, PagesTheQueriesItCanAndLeavesTheOthers)
{
    struct Case {
        const char* sql;
        bool paged;
    } const cases[] = {
        {"select p.d, p.id, p.npp from p where p.s>0 or p.kol<0 order by p.d,p.id,p.npp", true},
        {"select p.d,p.id,p.npp from p left join (select id from a union all select id from b) x on x.id=p.id "
         "order by p.d, p.id ASC, p.npp", true},
        {"select p.d, p.id, p.npp, 'order by x' as t from p order by p.d,p.id,p.npp", true},
        {"select p.d, p.id, p.npp from p order by p.d,p.id", false},        // another ordering
        {"select p.d, p.id, p.npp from p order by p.d,p.id,p.npp desc", false},
        {"select p.d, p.id, p.npp from p", false},                          // no ordering
        {"select p.d, p.id, p.npp from p order by p.d,p.id,p.npp limit 5", false},
        {"select p.d, p.id, p.npp from p union select d,id,npp from q order by p.d,p.id,p.npp", false},
        {"select p.d, p.id, max(p.npp) from p group by p.d,p.id order by p.d,p.id,p.npp", false},
        {"select distinct p.d, p.id, p.npp from p order by p.d,p.id,p.npp", false},
        {"select p.d, p.id, p.npp from p where p.t='it''s (' order by p.d,p.id,p.npp", true},
        {"select p.d, p.id, p.npp from p where p.t='( order by p.d,p.id,p.npp", false},  // quote left open
    };
    for (const Case& c : cases) {
        KeyedQuery query;
        EXPECT_EQ(query.split(c.sql, kKey), c.paged) << c.sql;
    }
}

TEST(KeyedQuery, KeepsTheConditionWholeAndAddsTheKeysRange)
{
    KeyedQuery query;
    ASSERT_TRUE(query.split("select p.d, p.id, p.npp from p left join h on h.id=p.id "
                            "where p.s>0 or p.kol<0 order by p.d,p.id,p.npp", kKey));
    EXPECT_EQ(query.keyFields(), QStringList({"d", "id", "npp"}));
    const QString after = vornal::ado::KeysetCondition(kKey, {"'2025-03-01'", "7", "2"}, true);
    EXPECT_EQ(after, QStringLiteral("p.d>'2025-03-01' or (p.d='2025-03-01' and (p.id>7 or (p.id=7 and (p.npp>2))))"));
    EXPECT_EQ(query.page(false, after, 3),
              "select p.d, p.id, p.npp from p left join h on h.id=p.id where (p.s>0 or p.kol<0) and (" + after
                  + ") order by p.d,p.id,p.npp limit 3");
    EXPECT_EQ(query.page(true, QString(), 3, 10),
              QStringLiteral("select p.d, p.id, p.npp from p left join h on h.id=p.id where p.s>0 or p.kol<0 "
                             "order by p.d desc,p.id desc,p.npp desc limit 3 offset 10"));
    EXPECT_EQ(query.count(), QStringLiteral("select count(*) from p left join h on h.id=p.id where p.s>0 or p.kol<0"));
    query.setCountTable("p");
    EXPECT_EQ(query.count(), QStringLiteral("select count(*) from p where p.s>0 or p.kol<0"));
}

// A list read from the server's cursor asks for its last rows first by the
// query's closing ordering turned round, item by item, nulls kept on the far
// side (in PostgreSQL's words, or by the direction alone on MariaDB, where an
// item naming its nulls is no MariaDB text); a text whose last clause is not
// an ordering is not turned.
TEST(KeyedQuery, TurnsTheClosingOrderingRound)
{
    struct Case {
        const char* sql;
        const char* reversed;  // "" when not turned
        const char* mariaDb;   // turned without the nulls' words; "" when not turned
    } const cases[] = {
        {"select a, b from t order by a, b", "select a, b from t order by a desc nulls first, b desc nulls first",
         "select a, b from t order by a desc, b desc"},
        {"select a from t order by a DESC, f(b, 'x,y') asc, c nulls first, d desc nulls last",
         "select a from t order by a asc nulls last, f(b, 'x,y') desc nulls first, c desc nulls last, "
         "d asc nulls first", ""},
        {"select a from t order by a DESC, f(b, 'x,y') asc, c", "select a from t order by a asc nulls last, "
         "f(b, 'x,y') desc nulls first, c desc nulls first", "select a from t order by a asc, f(b, 'x,y') desc, c desc"},
        {"select a from (select a from t order by a desc limit 5) q where q.a in (1,2) order by 1",
         "select a from (select a from t order by a desc limit 5) q where q.a in (1,2) order by 1 desc nulls first",
         "select a from (select a from t order by a desc limit 5) q where q.a in (1,2) order by 1 desc"},
        {"with w as (select a from t order by a) select a from w union select b from u order by a collate \"C\"",
         "with w as (select a from t order by a) select a from w union select b from u order by a collate \"C\" "
         "desc nulls first", "with w as (select a from t order by a) select a from w union select b from u order by "
         "a collate \"C\" desc"},
        {"select a, 'order by a' as t from t order by t.a", "select a, 'order by a' as t from t order by t.a desc nulls first",
         "select a, 'order by a' as t from t order by t.a desc"},
        {"select a from t", "", ""},                                  // no ordering
        {"select a from t order by a limit 10", "", ""},              // the limit would take other rows
        {"select a from t order by a offset 3", "", ""},
        {"select a from t order by a for update", "", ""},
        {"select a from t order by a using <", "", ""},
        {"select distinct on (a) a, b from t order by a, b", "", ""},  // the first b of each a
        {"select a, row_number() over (order by a) from t", "", ""},  // the ordering of a window only
        {"select a from t order by a -- the rest", "", ""},           // a comment could hide a clause
        {"select a from t where b = '( order by a", "", ""},          // a quote left open
        {"update t set a = 1", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vornal::ado::ReversedOrdering(c.sql), QString::fromUtf8(c.reversed)) << c.sql;
        EXPECT_EQ(vornal::ado::ReversedOrdering(c.sql, false), QString::fromUtf8(c.mariaDb))
            << c.sql;
    }
}

// A list without its key on MariaDB adds the primary key of the one table it
// reads to its ordering: that table and the name its columns go by are found
// in a plain select only.
TEST(KeyedQuery, FindsTheOneTableAPlainSelectReads)
{
    const struct {
        const char* sql;
        const char* table;      // "" when not a single table
        const char* qualifier;
    } cases[] = {
        {"select a from t order by a", "t", "t"},
        {"select p.a from t p where p.b = 'from x, y' order by p.a", "t", "p"},
        {"select p.a from `os_kart` as p order by p.a", "`os_kart`", "p"},
        {"select a, (select max(b) from u) m from db.t order by a", "db.t", "db.t"},
        {"SELECT a FROM t\nWHERE a in (select b from u join v) ORDER BY a", "t", "t"},
        {"select a from t, u order by a", "", ""},
        {"select a from t join u on u.id = t.id order by a", "", ""},
        {"select a from t left join u using (id) order by a", "", ""},
        {"select a from (select a from t) q order by a", "", ""},
        {"select a from t use index (i) order by a", "", ""},
        {"select distinct a from t order by a", "", ""},
        {"select a, count(*) from t group by a order by a", "", ""},
        {"select a from t union select a from u order by a", "", ""},
        {"with w as (select a from t) select a from w order by a", "", ""},
        {"select 1", "", ""},
    };
    for (const auto& c : cases) {
        QString table, qualifier;
        const bool single = vornal::ado::SingleTable(QString::fromUtf8(c.sql), table, qualifier);
        EXPECT_EQ(single, *c.table != 0) << c.sql;
        if (single) {
            EXPECT_EQ(table, QString::fromUtf8(c.table)) << c.sql;
            EXPECT_EQ(qualifier, QString::fromUtf8(c.qualifier)) << c.sql;
        }
    }
}

TEST(KeyedQuery, APagesKeysBecomeRangesAndOneList)
{
    struct Case {
        QStringList keys;
        const char* condition;
    } const cases[] = {
        {{"3", "1", "2", "9", "7", "8", "2"}, "(h.id between 1 and 3 or h.id between 7 and 9)"},
        {{"5", "6", "10", "-1", "0", "1"}, "(h.id between -1 and 1 or h.id in (5,6,10))"},
        {{"12"}, "(h.id=12)"},
        {{"'a''b'", "4"}, "(h.id in ('a''b',4))"},
        {{}, "1=0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vornal::ado::KeysCondition("h.id", c.keys), QString::fromUtf8(c.condition)) << c.condition;
}

TEST(KeyedQuery, KeyValuesBecomeLiterals)
{
    QString literal;
    EXPECT_TRUE(vornal::ado::KeyLiteral(_variant_t::FromDate({2025, 3, 1}, false), literal));
    EXPECT_EQ(literal, QStringLiteral("'2025-03-01'"));
    EXPECT_TRUE(vornal::ado::KeyLiteral(_variant_t(QStringLiteral("O'Neil \\ 1")), literal));
    EXPECT_EQ(literal, QStringLiteral("'O''Neil \\\\ 1'"));
    EXPECT_TRUE(vornal::ado::KeyLiteral(_variant_t(-42LL), literal));
    EXPECT_EQ(literal, QStringLiteral("-42"));
    EXPECT_FALSE(vornal::ado::KeyLiteral(_variant_t::Null(), literal));
}

class KeyedRecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vornal::testing::CreateFreshDatabase());
        conn = vornal::testing::OpenRawConnection();
        conn->Execute(_bstr_t(vornal::testing::ForTestServer(
                          "create table if not exists keyed_p (real_id int auto_increment primary key, d date not null, "
                          "id int not null, npp int not null, s decimal(10,2), key (d, id, npp))")),
                      nullptr, adExecuteNoRecords);
        conn->Execute("delete from keyed_p", nullptr, adExecuteNoRecords);
        // 23 postings: three documents share the first date, the second one has
        // eleven lines, and the last date has one document of four lines.
        conn->Execute("insert into keyed_p (d, id, npp, s) values "
                      "('2025-01-10',1,1,1),('2025-01-10',1,2,2),('2025-01-10',2,1,3),('2025-01-10',2,2,4),"
                      "('2025-01-10',2,3,5),('2025-01-10',2,4,6),('2025-01-10',2,5,7),('2025-01-10',2,6,8),"
                      "('2025-01-10',2,7,9),('2025-01-10',2,8,10),('2025-01-10',2,9,11),('2025-01-10',2,10,12),"
                      "('2025-01-10',2,11,13),('2025-01-10',3,1,14),('2025-02-01',4,1,15),('2025-02-01',4,2,16),"
                      "('2025-02-01',5,1,17),('2025-02-01',5,2,18),('2025-02-01',5,3,19),('2025-03-05',6,1,20),"
                      "('2025-03-05',6,2,21),('2025-03-05',6,3,22),('2025-03-05',6,4,23)",
                      nullptr, adExecuteNoRecords);
    }

    // A page of three rows; `openRows` rows read on opening (0: a page).
    _RecordsetPtr Open(const char* where = "", int openRows = 0)
    {
        _RecordsetPtr rs;
        rs.CreateInstance(__uuidof(Recordset));
        const QString sql = QStringLiteral("select p.d, p.id, p.npp, p.s from keyed_p p %1 order by p.d,p.id,p.npp")
                                .arg(QString::fromUtf8(where));
        EXPECT_TRUE(rs->OpenKeyed(sql, conn, kKey, 3, 0, QString(), openRows));
        return rs;
    }

    // The amounts (1..23 in key order) of the records, from the first down or from the last up.
    static std::vector<int> Walk(_RecordsetPtr& rs, bool down)
    {
        std::vector<int> seen;
        if (down) {
            for (rs->MoveFirst(); !rs->adoEOF; rs->MoveNext())
                seen.push_back(int(rs->GetCollect("s")));
        } else {
            for (rs->MoveLast(); !rs->BOF; rs->MovePrevious())
                seen.push_back(int(rs->GetCollect("s")));
        }
        return seen;
    }

    _ConnectionPtr conn;
};

std::vector<int> Range(int first, int last)
{
    std::vector<int> values;
    for (int v = first; first <= last ? v <= last : v >= last; v += first <= last ? 1 : -1)
        values.push_back(v);
    return values;
}

TEST_F(KeyedRecordsetTest, OpensOnItsLastRowsAndVisitsEveryRowOnceEitherWay)
{
    // A list opened on fewer rows than a page (its last screen and the one
    // above) reads the rest a page at a time as one opened on a page does.
    for (int openRows : {0, 2}) {
        SCOPED_TRACE(openRows);
        // Read from the top before the count: the first record is the list's first.
        _RecordsetPtr fresh = Open("", openRows);
        EXPECT_EQ(Walk(fresh, true), Range(1, 23));
        _RecordsetPtr rs = Open("", openRows);
        // Before the count, the last page stands at the end of the list.
        rs->MoveLast();
        EXPECT_EQ(int(rs->GetCollect("s")), 23);
        const long before = rs->GetAbsolutePosition();
        const long shift = rs->TakeShift(true);
        EXPECT_TRUE(rs->IsCounted());
        EXPECT_EQ(rs->RecordCount, 23);
        EXPECT_EQ(before + shift, 23) << "the last record keeps its place from the end";
        EXPECT_EQ(Walk(rs, true), Range(1, 23));
        EXPECT_EQ(Walk(rs, false), Range(23, 1));
        // Any record by its position, and a clone beside it.
        rs->PutAbsolutePosition(12);
        EXPECT_EQ(int(rs->GetCollect("s")), 12);
        _RecordsetPtr clone = rs->Clone();
        clone->PutBookmark(_variant_t(5L));
        EXPECT_EQ(int(clone->GetCollect("s")), 5);
        EXPECT_EQ(int(rs->GetCollect("npp")), 10);
    }
}

// A list without its key read from PostgreSQL's cursor, or on MariaDB its
// last page read apart from the rest (page of three rows): an ordered query
// opens on its last page before it is counted and then gives, either way and
// by position, exactly the rows and order the query read whole gives, the
// nulls of an ordering where the query puts them; a query without an ordering
// is counted as it opens (on MariaDB it keeps the driver's static cursor).
// Once its opening is finished no session of it is left in a transaction.
TEST_F(KeyedRecordsetTest, AListWithoutItsKeyFromTheServersCursorIsTheQueryReadWhole)
{
    const bool postgres = vornal::testing::TestDriverId() == 2;
    const char* const select = "select p.d, p.id, p.npp, p.s, p.real_id from keyed_p p ";
    const struct {
        const char* ordering;
        bool counted;  // counted as it opens
        bool postgresOnly;
    } cases[] = {
        {"order by p.d, p.id, p.npp", false, false},
        {"order by nullif(p.npp, 2) desc, p.real_id", false, false},
        {"order by case when p.id % 2 = 0 then null else p.d end nulls first, p.npp desc, p.real_id desc", false,
         true},  // MariaDB names no nulls' place
        {"order by case when p.id % 2 = 0 then null else p.d end, p.npp desc, p.real_id desc", false, false},
        {"order by nullif(p.npp, 1), p.real_id", false, false},
        {"where p.id=6 and p.npp<3 order by p.npp", true, false},  // shorter than a page
        {"", true, true},                                          // no ordering to turn round
    };
    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    const auto transactions = [&other] { return vornal::testing::TransactionsBesideCount(other); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ordering);
        const QString sql = QString::fromUtf8(select) + QString::fromUtf8(c.ordering);
        if (c.postgresOnly && !postgres) {
            _RecordsetPtr kept;
            kept.CreateInstance(__uuidof(Recordset));
            EXPECT_FALSE(kept->OpenHeld(sql, conn, 3)) << "read from the driver's static cursor";
            continue;
        }
        _RecordsetPtr whole;
        whole.CreateInstance(__uuidof(Recordset));
        whole->Open(_variant_t(sql), conn.GetInterfacePtr(), adOpenStatic, adLockReadOnly, adCmdText);
        const long n = whole->RecordCount;
        const std::vector<int> down = Walk(whole, true);
        whole->Close();
        ASSERT_GT(n, 0);

        // Read from the top before the count: the first record is the list's first.
        _RecordsetPtr fresh;
        fresh.CreateInstance(__uuidof(Recordset));
        ASSERT_TRUE(fresh->OpenHeld(sql, conn, 3));
        EXPECT_EQ(Walk(fresh, true), down);
        fresh->Close();

        _RecordsetPtr rs;
        rs.CreateInstance(__uuidof(Recordset));
        ASSERT_TRUE(rs->OpenHeld(sql, conn, 3));
        EXPECT_EQ(rs->IsCounted(), c.counted);
        rs->MoveLast();
        EXPECT_EQ(int(rs->GetCollect("s")), down.back()) << "the last record, before the count";
        // MariaDB reads a list shorter than a page once more, as it stands.
        EXPECT_LE(rs->GetRowsRead(), c.counted && !postgres ? 3 + n : 3);
        const long before = rs->GetAbsolutePosition();
        rs->FinishOpening(true);
        ASSERT_TRUE(vornal::testing::WaitFor(transactions, [](long long t) { return t == 0; }))
            << "the list's transaction ended";
        const long shift = rs->TakeShift(true);
        EXPECT_TRUE(rs->IsCounted());
        EXPECT_EQ(rs->RecordCount, n);
        EXPECT_EQ(before + shift, n) << "the last record keeps its place from the end";
        EXPECT_EQ(Walk(rs, true), down);
        std::vector<int> up = down;
        std::reverse(up.begin(), up.end());
        EXPECT_EQ(Walk(rs, false), up);
        rs->PutAbsolutePosition(std::min(n, 12L));
        EXPECT_EQ(int(rs->GetCollect("s")), down[std::size_t(std::min(n, 12L) - 1)]);
        _RecordsetPtr clone = rs->Clone();
        clone->PutBookmark(_variant_t(1L));
        EXPECT_EQ(int(clone->GetCollect("s")), down.front());
        rs->Close();
    }
}

// Rows the ordering leaves equal keep the places they were shown at: the
// list's last page, shown before its count, holds the same records at the
// same places once the rest has come. MariaDB sorts equal rows in no defined
// order (its static cursor gives "order by p.d" as 1, 14, 13, ..., 2), so
// there a list longer than a page gives them in the table's order (its
// primary key), whichever way it reads them, and one shorter than a page as
// the static cursor does. Ties sorted, read from an index turned round, a tie
// across the last page's edge, a list shorter than its page.
TEST_F(KeyedRecordsetTest, RowsTheOrderingLeavesEqualStayWhereTheyWereShown)
{
    const bool postgres = vornal::testing::TestDriverId() == 2;
    const char* const select = "select p.d, p.id, p.npp, p.s, p.real_id from keyed_p p ";
    const struct {
        const char* ordering;
        int page;
        bool shorterThanAPage;
    } cases[] = {
        {"order by p.npp", 3, false},
        {"order by p.npp desc, p.d", 3, false},
        {"order by p.d", 3, false},
        {"order by p.d desc", 3, false},
        {"where p.id <> 3 order by p.id", 3, false},
        {"order by p.d", 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ordering);
        const QString sql = QString::fromUtf8(select) + QString::fromUtf8(c.ordering);
        // What the list must give on MariaDB, read whole by the static cursor.
        _RecordsetPtr whole;
        whole.CreateInstance(__uuidof(Recordset));
        whole->Open(_variant_t(c.shorterThanAPage ? sql : sql + QStringLiteral(", p.real_id")), conn.GetInterfacePtr(),
                    adOpenStatic, adLockReadOnly, adCmdText);
        const std::vector<int> expected = Walk(whole, true);
        whole->Close();

        _RecordsetPtr rs;
        rs.CreateInstance(__uuidof(Recordset));
        ASSERT_TRUE(rs->OpenHeld(sql, conn, c.page));
        EXPECT_EQ(rs->IsCounted(), c.shorterThanAPage);
        std::vector<int> shown;
        for (rs->MoveLast(); shown.size() < std::min<std::size_t>(3, expected.size()); rs->MovePrevious())
            shown.insert(shown.begin(), int(rs->GetCollect("s")));
        rs->FinishOpening(true);
        rs->TakeShift(true);
        const std::vector<int> all = Walk(rs, true);
        ASSERT_EQ(all.size(), expected.size());
        EXPECT_EQ(std::vector<int>(all.end() - std::ptrdiff_t(shown.size()), all.end()), shown)
            << "the last page stays as it was shown";
        if (!postgres) {
            EXPECT_EQ(all, expected);
        }
        rs->Close();
    }
}

// A list without its key is the query as it opened: another user's postings
// added at either end and one removed, all committed after the list showed
// its last page and before it counted the rest, show at the next opening and
// not in this one (on MariaDB the rest is read in the last page's snapshot).
TEST_F(KeyedRecordsetTest, AListWithoutItsKeyIsTheQueryAsItOpened)
{
    const QString sql = QStringLiteral("select p.d, p.id, p.npp, p.s from keyed_p p order by p.d, p.id, p.npp");
    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    for (bool askedBeforeTheEnd : {false, true}) {
        SCOPED_TRACE(askedBeforeTheEnd ? "the top asked for in the opening" : "counted as the opening ends");
        _RecordsetPtr rs;
        rs.CreateInstance(__uuidof(Recordset));
        ASSERT_TRUE(rs->OpenHeld(sql, conn, 3));
        rs->MoveLast();
        ASSERT_EQ(int(rs->GetCollect("s")), 23);
        other->Execute("insert into keyed_p (d, id, npp, s) values ('2025-04-01',7,1,24),('2024-12-31',0,1,0)",
                       nullptr, adExecuteNoRecords);
        other->Execute("delete from keyed_p where s=5", nullptr, adExecuteNoRecords);
        if (askedBeforeTheEnd)
            rs->MoveFirst();
        rs->FinishOpening(true);
        rs->TakeShift(true);
        EXPECT_EQ(rs->RecordCount, 23);
        EXPECT_EQ(Walk(rs, true), Range(1, 23));
        rs->Close();

        _RecordsetPtr again;
        again.CreateInstance(__uuidof(Recordset));
        ASSERT_TRUE(again->OpenHeld(sql, conn, 3));
        again->FinishOpening(true);
        again->TakeShift(true);
        std::vector<int> now = Range(0, 24);
        now.erase(now.begin() + 5);
        EXPECT_EQ(Walk(again, true), now) << "the next opening shows the changes";
        again->Close();
        other->Execute("delete from keyed_p where s in (0, 24)", nullptr, adExecuteNoRecords);
        other->Execute("insert into keyed_p (d, id, npp, s) values ('2025-01-10',2,3,5)", nullptr, adExecuteNoRecords);
    }
}

TEST_F(KeyedRecordsetTest, AShortOrEmptyListIsCountedAtOnce)
{
    _RecordsetPtr rs = Open("where p.id=6 and p.npp<3");
    EXPECT_TRUE(rs->IsCounted());
    EXPECT_EQ(rs->RecordCount, 2);
    EXPECT_EQ(Walk(rs, true), Range(20, 21));
    _RecordsetPtr none = Open("where p.id=99");
    EXPECT_TRUE(none->IsCounted());
    EXPECT_EQ(none->RecordCount, 0);
    EXPECT_TRUE(none->adoEOF);
    EXPECT_TRUE(none->BOF);
}

// The documents of the postings looked up per page: every page read, by its
// neighbour's key, at an offset or first, shows the columns the whole query
// joins; a document kept twice takes its lowest rank, a posting without one
// keeps its nulls, and the same text opened without its lookup is read as it
// stands.
TEST_F(KeyedRecordsetTest, APageLooksUpItsDocumentsAsTheWholeQueryJoinsThem)
{
    conn->Execute(_bstr_t(vornal::testing::ForTestServer(
                      "create table if not exists keyed_h (id int not null, rank_no int not null, name varchar(20), "
                      "key (id))")),
                  nullptr, adExecuteNoRecords);
    conn->Execute("delete from keyed_h", nullptr, adExecuteNoRecords);
    // Documents 1-5 (document 2 twice: its rank 1 names it), none for 6.
    conn->Execute("insert into keyed_h (id, rank_no, name) values (1,1,'один'),(2,2,'лишний'),(3,1,'три'),"
                  "(2,1,'два'),(4,1,'четыре'),(5,1,'пять')",
                  nullptr, adExecuteNoRecords);
    const QString whole = QStringLiteral(
        "select p.d, p.id, p.npp, p.s, h.name, h.rank_no from keyed_p p left join (select id, min(rank_no) as rank_no, "
        "(select x.name from keyed_h x where x.id=g.id order by x.rank_no limit 1) as name from keyed_h g group by id) h "
        "on h.id=p.id order by p.d,p.id,p.npp");
    const auto names = [](_RecordsetPtr& rs) {
        std::vector<std::string> seen;
        for (rs->MoveFirst(); !rs->adoEOF; rs->MoveNext()) {
            const _variant_t name = rs->GetCollect("name");
            seen.push_back(std::to_string(int(rs->GetCollect("s"))) + ":"
                           + (name.vt == VT_NULL ? std::string("-") : name.text().toStdString()) + ":"
                           + rs->GetCollect("rank_no").text().toStdString());
        }
        return seen;
    };
    _RecordsetPtr plain;
    plain.CreateInstance(__uuidof(Recordset));
    plain->Open(_variant_t(whole), conn.GetInterfacePtr(), adOpenStatic, adLockReadOnly, adCmdText);
    const std::vector<std::string> expected = names(plain);
    ASSERT_EQ(expected.size(), 23u);
    EXPECT_EQ(expected[2], "3:два:1");
    EXPECT_EQ(expected[22], "23:-:");

    auto lookup = std::make_shared<vornal::ado::KeyedLookup>();
    lookup->page = QStringLiteral("select p.d, p.id, p.npp, p.s, null as name, null as rank_no from keyed_p p "
                                  "order by p.d,p.id,p.npp");
    lookup->keyField = QStringLiteral("id");
    lookup->statement = QStringLiteral("select id, rank_no, name from keyed_h where {keys}");
    lookup->keyColumn = QStringLiteral("id");
    for (int openRows : {0, 2}) {
        SCOPED_TRACE(openRows);
        _RecordsetPtr rs;
        rs.CreateInstance(__uuidof(Recordset));
        ASSERT_TRUE(rs->OpenKeyed(whole, conn, kKey, 3, 0, QString(), openRows, lookup));
        rs->TakeShift(true);
        EXPECT_EQ(names(rs), expected);
        // Pages far from those read are read at an offset.
        rs->PutAbsolutePosition(20);
        EXPECT_EQ(int(rs->GetCollect("s")), 20);
        rs->PutAbsolutePosition(3);
        EXPECT_EQ(rs->GetCollect("name").text(), QStringLiteral("два"));
        std::vector<std::string> up;
        for (rs->MoveLast(); !rs->BOF; rs->MovePrevious())
            up.insert(up.begin(), std::to_string(int(rs->GetCollect("s"))) + ":"
                                      + (rs->GetCollect("name").vt == VT_NULL ? std::string("-")
                                                                              : rs->GetCollect("name").text().toStdString())
                                      + ":" + rs->GetCollect("rank_no").text().toStdString());
        EXPECT_EQ(up, expected);
    }
    // The same text opened without a lookup is paged whole, to the same
    // rows, and sends neither the page query nor the lookup.
    QStringList sent;
    vornal::ado::SetStatementListener([&](const QString& sql) { sent << sql; });
    _RecordsetPtr again;
    again.CreateInstance(__uuidof(Recordset));
    ASSERT_TRUE(again->OpenKeyed(whole, conn, kKey, 3));
    again->TakeShift(true);
    vornal::ado::SetStatementListener({});
    EXPECT_EQ(names(again), expected);
    ASSERT_FALSE(sent.isEmpty());
    for (const QString& sql : sent)
        EXPECT_FALSE(sql.contains(QLatin1String("null as name")) || sql.contains(QLatin1String("keyed_h where")))
            << sql.toStdString();
}

TEST_F(KeyedRecordsetTest, ARowDeletedBetweenTwoPagesIsLeftOutAndNothingRepeats)
{
    _RecordsetPtr rs = Open();
    rs->TakeShift(true);
    std::vector<int> seen;
    rs->MoveFirst();
    for (int i = 0; i < 6; ++i, rs->MoveNext())
        seen.push_back(int(rs->GetCollect("s")));
    // Another user removes a posting the list has not read yet, and one it has.
    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    other->Execute("delete from keyed_p where s in (3, 15)", nullptr, adExecuteNoRecords);
    for (; !rs->adoEOF; rs->MoveNext())
        seen.push_back(int(rs->GetCollect("s")));
    std::vector<int> expected = Range(1, 23);
    expected.erase(expected.begin() + 14);  // 15: never read
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(rs->RecordCount, 22) << "the list ends where the rows end";
}

} // namespace
