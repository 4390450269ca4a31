// The connection against the real local server: text round trips, the
// diagnostics of failures and their kinds, and transactions.
#include "ConnectionState.h"
#include "FreshDatabase.h"
#include "StatementListener.h"
#include "ado.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vornal::testing::CreateFreshDatabase());
        conn = vornal::testing::OpenRawConnection();
    }
    QString Scalar(const char* sql) { return conn->Execute(sql)->GetCollect(0L).text(); }

    _ConnectionPtr conn;
};

TEST_F(ConnectionTest, CyrillicRoundTripsWhateverTheLocale)
{
    std::setlocale(LC_ALL, "C");  // no UTF-8 locale: the wide calls must not need one
    conn->Execute("create table if not exists ado_text (id int primary key, t varchar(200))", nullptr,
                  adExecuteNoRecords);
    conn->Execute("delete from ado_text", nullptr, adExecuteNoRecords);
    const QString text = QStringLiteral("Ёжик «Ъ» — №5; ЩЯЮ ёщ");
    conn->Execute(_bstr_t(QStringLiteral("insert into ado_text values (1, '%1')").arg(text)), nullptr,
                  adExecuteNoRecords);
    EXPECT_EQ(Scalar("select t from ado_text where id=1"), text);
    EXPECT_EQ(Scalar("select char_length(t) from ado_text where id=1"), QString::number(text.size()));
    // A long text comes in pieces from the driver.
    const QString longText = QString(5000, QChar(0x0416));
    EXPECT_EQ(conn->Execute(_bstr_t(QStringLiteral("select repeat('Ж', 5000)")))->GetCollect(0L).text(), longText);
}

// The layer's connection to MariaDB passes texts through the narrow calls as
// UTF-8 in every direction: statements (the server gets each letter's own
// bytes, not a letter per byte of them), column names, values row by row and
// in blocks, empty and NULL ones, texts longer than the first piece, and the
// server's messages, whatever the locale.
TEST_F(ConnectionTest, TextsKeepTheirLettersThroughTheNarrowCalls)
{
    if (vornal::testing::TestDriverId() == 2)
        GTEST_SKIP() << "the narrow calls are MariaDB's driver's";
    std::setlocale(LC_ALL, "C");
    ASSERT_TRUE(conn->state()->narrow());
    const QString word = QStringLiteral("Ёжик");
    EXPECT_EQ(Scalar("select hex('Ёжик')"), QStringLiteral("D081D0B6D0B8D0BA"));
    EXPECT_EQ(Scalar("select char_length('Ёжик')"), QStringLiteral("4"));

    _RecordsetPtr named = conn->Execute("select 1 as `Сумма прописью`");
    EXPECT_EQ(named->Fields->GetItem(0L)->Name.qstring(), QStringLiteral("Сумма прописью"));

    conn->Execute("create table if not exists ado_words (id int primary key, t varchar(100), x text)", nullptr,
                  adExecuteNoRecords);
    conn->Execute("delete from ado_words", nullptr, adExecuteNoRecords);
    const QString longText = QString(3000, QChar(0x0429));  // 6000 bytes
    conn->Execute(_bstr_t(QStringLiteral("insert into ado_words values (1, '%1', '%2'), (2, '', ''), (3, null, null)")
                              .arg(word, longText)),
                  nullptr, adExecuteNoRecords);
    const struct {
        int id;
        QString text;
        bool null;
    } rows[] = {{1, word, false}, {2, QString(), false}, {3, QString(), true}};
    // All rows at once (a block of rows), then each alone (row by row), for
    // the short and the long column.
    _RecordsetPtr all = conn->Execute("select t, x from ado_words order by id");
    for (const auto& row : rows) {
        ASSERT_FALSE(static_cast<bool>(all->adoEOF));
        const _variant_t alone = conn->Execute(_bstr_t(QStringLiteral("select t from ado_words where id=%1").arg(row.id)))
                                     ->GetCollect(0L);
        for (const _variant_t& value : {all->GetCollect(0L), alone}) {
            EXPECT_EQ(value.isNull(), row.null) << row.id;
            EXPECT_EQ(value.text(), row.text) << row.id;
        }
        all->MoveNext();
    }
    EXPECT_EQ(conn->Execute("select x from ado_words where id=1")->GetCollect(0L).text(), longText);

    try {
        conn->Execute("signal sqlstate '45000' set message_text = 'Счёт не найден'", nullptr, adExecuteNoRecords);
        FAIL() << "the signal was not raised";
    } catch (const _com_error& e) {
        EXPECT_TRUE(e.Description().qstring().endsWith(QStringLiteral("Счёт не найден")))
            << e.Description().qstring().toStdString();
    }
    try {
        conn->Execute("select * from ado_нет_такой");
        FAIL() << "a missing table was read";
    } catch (const _com_error& e) {
        EXPECT_TRUE(e.Description().qstring().contains(QStringLiteral("ado_нет_такой")))
            << e.Description().qstring().toStdString();
    }
}

TEST_F(ConnectionTest, FailuresCarryDiagnosticsAndKind)
{
    conn->Execute("create table if not exists ado_keys (id int primary key)", nullptr, adExecuteNoRecords);
    conn->Execute("delete from ado_keys", nullptr, adExecuteNoRecords);
    conn->Execute("insert into ado_keys values (1)", nullptr, adExecuteNoRecords);
    try {
        conn->Execute("insert into ado_keys values (1)", nullptr, adExecuteNoRecords);
        FAIL() << "a duplicate key was accepted";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Kind(), DbErrorKind::Constraint);
        if (vornal::testing::TestDriverId() == 2) {
            EXPECT_EQ(e.SqlState(), QStringLiteral("23505"));
        } else {
            EXPECT_EQ(e.SqlState(), QStringLiteral("23000"));
            EXPECT_EQ(e.NativeError(), 1062);
        }
        EXPECT_TRUE(e.Doing().contains(QStringLiteral("insert into ado_keys"))) << e.Doing().toStdString();
        EXPECT_TRUE(FAILED(e.Error()));
    }
    try {
        conn->Execute("selec nothing");
        FAIL() << "bad SQL was accepted";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Kind(), DbErrorKind::Other);
        if (vornal::testing::TestDriverId() != 2) {
            EXPECT_EQ(e.NativeError(), 1064);
        }
        EXPECT_FALSE(e.Description().qstring().isEmpty());
    }
}

TEST_F(ConnectionTest, UnreachableServerIsALostConnection)
{
    _ConnectionPtr other;
    other.CreateInstance(__uuidof(Connection));
    other->ConnectionTimeout = 3;
    try {
        vornal::testing::TestServer closed;
        closed.port = 1;
        closed.database = QStringLiteral("x");
        other->Open(_bstr_t(vornal::testing::TestConnectionString(closed)));
        FAIL() << "connected to a closed port";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Kind(), DbErrorKind::ConnectionLost) << e.SqlState().toStdString() << " " << e.NativeError();
    }
    EXPECT_EQ(other->GetState(), adStateClosed);
}

TEST_F(ConnectionTest, RollbackUndoesAndCommitKeeps)
{
    conn->Execute("create table if not exists ado_tx (id int primary key)", nullptr, adExecuteNoRecords);
    conn->Execute("delete from ado_tx", nullptr, adExecuteNoRecords);
    conn->BeginTrans();
    conn->Execute("insert into ado_tx values (1)", nullptr, adExecuteNoRecords);
    conn->RollbackTrans();
    EXPECT_EQ(Scalar("select count(*) from ado_tx"), QStringLiteral("0"));
    conn->BeginTrans();
    conn->Execute("insert into ado_tx values (2)", nullptr, adExecuteNoRecords);
    conn->CommitTrans();
    _ConnectionPtr second = vornal::testing::OpenRawConnection();
    EXPECT_EQ(second->Execute("select count(*) from ado_tx")->GetCollect(0L).text(), QStringLiteral("1"));
}

// A listener hears where the connection's own transaction begins and ends
// among the statements it sends (the benchmarks replay a save's statements in
// the same transactions): the outermost transaction only, its commit or its
// rollback, each in its place.
TEST_F(ConnectionTest, TransactionStepsAreHeardInTheirPlaceAmongTheStatements)
{
    using vornal::ado::TransactionStep;
    conn->Execute("create table if not exists ado_tx_heard (id int primary key)", nullptr, adExecuteNoRecords);
    conn->Execute("delete from ado_tx_heard", nullptr, adExecuteNoRecords);
    QStringList heard;
    vornal::ado::SetStatementListener([&](const QString& sql) { heard << sql; });
    vornal::ado::SetTransactionListener([&](TransactionStep step) {
        heard << (step == TransactionStep::Begins    ? QStringLiteral("<begins>")
                  : step == TransactionStep::Commits ? QStringLiteral("<commits>")
                                                     : QStringLiteral("<rolls back>"));
    });
    conn->Execute("select 1", nullptr, adExecuteNoRecords);
    conn->BeginTrans();
    conn->BeginTrans();
    conn->Execute("insert into ado_tx_heard values (1)", nullptr, adExecuteNoRecords);
    conn->CommitTrans();
    conn->Execute("insert into ado_tx_heard values (2)", nullptr, adExecuteNoRecords);
    conn->CommitTrans();
    conn->BeginTrans();
    conn->Execute("insert into ado_tx_heard values (3)", nullptr, adExecuteNoRecords);
    conn->RollbackTrans();
    vornal::ado::SetStatementListener({});
    vornal::ado::SetTransactionListener({});
    conn->BeginTrans();
    conn->CommitTrans();
    EXPECT_EQ(heard, (QStringList{"select 1", "<begins>", "insert into ado_tx_heard values (1)",
                                  "insert into ado_tx_heard values (2)", "<commits>", "<begins>",
                                  "insert into ado_tx_heard values (3)", "<rolls back>"}));
}

TEST_F(ConnectionTest, CommandWithoutRowsGivesAClosedRecordsetAndTheCount)
{
    conn->Execute("create table if not exists ado_cnt (id int)", nullptr, adExecuteNoRecords);
    conn->Execute("delete from ado_cnt", nullptr, adExecuteNoRecords);
    _variant_t affected;
    _RecordsetPtr rs = conn->Execute("insert into ado_cnt values (1),(2),(3)", &affected, adCmdText);
    EXPECT_EQ(static_cast<long>(affected), 3);
    EXPECT_EQ(rs->GetState(), adStateClosed);
    EXPECT_THROW(static_cast<bool>(rs->adoEOF), _com_error);
    // Several statements in one text: the rows of the first result that has columns.
    EXPECT_EQ(Scalar(vornal::testing::TestDriverId() == 2
                         ? "set application_name = '5'; select current_setting('application_name')::int + 1"
                         : "set @a := 5; select @a + 1"),
              QStringLiteral("6"));
}

// A select run under settings of its own ("set statement ... for select")
// gives its rows, read as a query, a static recordset and a command, and the
// connection goes on: the next statement on it runs. The settings hold for
// that statement alone, whatever the case, spaces, quotes and brackets of
// its text.
TEST_F(ConnectionTest, AStatementWithSettingsOfItsOwnGivesItsRowsAndTheConnectionGoesOn)
{
    if (vornal::testing::TestDriverId() == 2)
        GTEST_SKIP() << "settings of one statement are MariaDB's";
    const struct {
        const char* sql;
        const char* value;  // the first row's first column
        long rows;
    } cases[] = {
        {"set statement eq_range_index_dive_limit=7 for select @@eq_range_index_dive_limit as v", "7", 1},
        {"  SET STATEMENT max_statement_time=0, optimizer_switch='index_merge=off' FOR select 'for' as v", "for", 1},
        {"set statement sort_buffer_size=(262144) for\nselect seq as v from seq_1_to_1000 order by seq desc", "1000",
         1000},
        {"set statement eq_range_index_dive_limit=1 for select v from (select 'a */ b' as v) t", "a */ b", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        _RecordsetPtr read = conn->Execute(c.sql);
        ASSERT_EQ(read->GetState(), adStateOpen);
        EXPECT_EQ(read->GetCollect(0L).text(), QString::fromUtf8(c.value));
        EXPECT_EQ(read->RecordCount, c.rows);
        read->Close();
        EXPECT_EQ(Scalar("select @@eq_range_index_dive_limit"), QStringLiteral("200"));

        _RecordsetPtr opened;
        opened.CreateInstance(__uuidof(Recordset));
        opened->Open(c.sql, conn.GetInterfacePtr(), adOpenStatic, adLockReadOnly, adCmdText);
        opened->MoveLast();
        EXPECT_EQ(opened->AbsolutePosition, c.rows);
        opened->Close();
        EXPECT_EQ(Scalar("select 5"), QStringLiteral("5"));

        conn->Execute(c.sql, nullptr, adExecuteNoRecords);
        EXPECT_EQ(Scalar("select 6"), QStringLiteral("6"));
    }
}

// The kinds of failures by what the driver says: a write or a read on a
// socket the server has closed is a lost connection like the others; another
// session in the way is a conflict on either server.
TEST(ErrorKind, ByTheDriversStateAndNumber)
{
    const struct {
        const char* state;
        long native;
        DbErrorKind kind;
    } cases[] = {
        {"HY000", 5014, DbErrorKind::ConnectionLost},  // "Write error: Broken pipe (32)"
        {"HY000", 5013, DbErrorKind::ConnectionLost},  // a read error
        {"HY000", 2013, DbErrorKind::ConnectionLost},
        {"08S01", 0, DbErrorKind::ConnectionLost},
        {"23000", 1062, DbErrorKind::Constraint},
        {"HY000", 1406, DbErrorKind::Constraint},
        {"42000", 1064, DbErrorKind::Other},
        {"HY000", 5007, DbErrorKind::Other},
        // PostgreSQL: a session ended by an administrator or a server that is going down or starting.
        {"57P01", 7, DbErrorKind::ConnectionLost},
        {"57P03", 0, DbErrorKind::ConnectionLost},
        // Another session's rows: serialization failure, deadlock, a lock not had in time.
        {"40001", 7, DbErrorKind::Conflict},
        {"40P01", 7, DbErrorKind::Conflict},
        {"55P03", 7, DbErrorKind::Conflict},
        {"40001", 1213, DbErrorKind::Conflict},
        {"HY000", 1205, DbErrorKind::Conflict},
        {"23505", 7, DbErrorKind::Constraint},
    };
    for (const auto& c : cases) {
        const _com_error e(E_FAIL, QStringLiteral("x"), QString(),
                           {DbDiagnostic{QString::fromLatin1(c.state), c.native, QStringLiteral("x")}});
        EXPECT_EQ(e.Kind(), c.kind) << c.state << " " << c.native;
    }
}

}  // namespace
