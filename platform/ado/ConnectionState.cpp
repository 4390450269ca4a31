#include "ConnectionState.h"

#include "OdbcCheck.h"
#include "StatementSettings.h"

#include <QRegularExpression>
#include <atomic>
#include <langinfo.h>

namespace vornal::ado {

namespace {

std::atomic<bool> g_listening{false};
std::mutex g_listenerMutex;
StatementListener g_listener;

void Tell(const QString& sql)
{
    if (!g_listening.load(std::memory_order_relaxed))
        return;
    std::lock_guard lock(g_listenerMutex);
    if (g_listener)
        g_listener(sql);
}

std::atomic<bool> g_hearingTransactions{false};
TransactionListener g_transactionListener;

void Tell(TransactionStep step)
{
    if (!g_hearingTransactions.load(std::memory_order_relaxed))
        return;
    std::lock_guard lock(g_listenerMutex);
    if (g_transactionListener)
        g_transactionListener(step);
}

const QString& Closed()
{
    static const QString text = QStringLiteral("Соединение с базой данных закрыто");
    return text;
}

}  // namespace

ConnectionState::~ConnectionState()
{
    close();
}

namespace {

// The connection string names a UTF-8 client character set (MariaDB's and
// MySQL's CHARSET=utf8mb4 or utf8): the only case the narrow calls are tried in.
bool AsksForUtf8(const QString& connectionString)
{
    static const QRegularExpression charset(QStringLiteral("(^|;)\\s*charset\\s*=\\s*\\{?\\s*utf8"),
                                            QRegularExpression::CaseInsensitiveOption);
    return charset.match(connectionString).hasMatch();
}

// SQLGetInfo's text through the call the connection was opened with.
QString InfoText(SQLHDBC dbc, SQLUSMALLINT item, bool narrow)
{
    if (narrow) {
        SQLCHAR text[256] = {};
        SQLSMALLINT length = 0;
        if (!Succeeded(SQLGetInfo(dbc, item, text, sizeof text, &length)))
            return QString();
        return FromNarrow(text, std::clamp<SQLLEN>(length, 0, SQLLEN(sizeof text) - 1));
    }
    SQLWCHAR text[128] = {};
    SQLSMALLINT length = 0;
    if (!Succeeded(SQLGetInfoW(dbc, item, text, sizeof text, &length)))
        return QString();
    return FromWide(text, std::clamp<SQLLEN>(length / 2, 0, SQLLEN(std::size(text)) - 1));
}

// psqlODBC's Unicode build (psqlodbcw), whose session's client encoding is
// UTF-8 whatever the server's default; the ANSI build's is the server's.
bool PostgresUnicodeDriver(SQLHDBC dbc, bool narrow)
{
    return InfoText(dbc, SQL_DRIVER_NAME, narrow).startsWith(QLatin1String("psqlodbcw"), Qt::CaseInsensitive);
}

// The program's character set is UTF-8 (a Qt program's always is: it switches
// a plain "C" locale to C.UTF-8). Under another one psqlODBC may hand texts
// over converted to it, so they are then asked for as UTF-16.
bool Utf8Locale()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (qstricmp(codeset, "UTF-8") == 0 || qstricmp(codeset, "UTF8") == 0);
}

}  // namespace

void ConnectionState::open(const QString& connectionString, long loginTimeoutSeconds)
{
    std::lock_guard lock(mutex_);
    if (connected_)
        throw _com_error(adErrObjectOpen, QStringLiteral("Соединение уже открыто"));
    // A connection that asks for UTF-8 is opened through the narrow calls: its
    // statements go to the driver as the UTF-8 they are turned into once, its
    // column names and messages come back so, and the driver converts no text
    // to or from UTF-16 on the way (it did for every statement and every
    // column's name). Where the driver then does not hand texts over as UTF-8
    // (not MariaDB's or MySQL's), the connection is opened again through the
    // wide calls, as every other one is.
    if (AsksForUtf8(connectionString)) {
        connect(connectionString, loginTimeoutSeconds, true);
        if (mariaDb_ && utf8Text_)
            return;
        close();
    }
    connect(connectionString, loginTimeoutSeconds, false);
}

void ConnectionState::connect(const QString& connectionString, long loginTimeoutSeconds, bool narrow)
{
    const QString doing = QStringLiteral("подключение к базе данных");
    dbc_ = OdbcHandle(SQL_HANDLE_DBC, OdbcEnvironment(), doing);
    if (loginTimeoutSeconds > 0)
        SQLSetConnectAttrW(dbc(), SQL_ATTR_LOGIN_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(loginTimeoutSeconds)), 0);
    SQLRETURN rc = SQL_ERROR;
    if (narrow) {
        const QByteArray text = connectionString.toUtf8();
        SQLCHAR completed[4096];
        SQLSMALLINT completedLength = 0;
        rc = SQLDriverConnect(dbc(), nullptr, Narrow(text), static_cast<SQLSMALLINT>(text.size()), completed,
                              static_cast<SQLSMALLINT>(std::size(completed)), &completedLength,
                              SQL_DRIVER_NOPROMPT);
    } else {
        SQLWCHAR completed[1024];
        SQLSMALLINT completedLength = 0;
        rc = SQLDriverConnectW(dbc(), nullptr, Wide(connectionString), SQL_NTS, completed,
                               static_cast<SQLSMALLINT>(std::size(completed)), &completedLength,
                               SQL_DRIVER_NOPROMPT);
    }
    if (!Succeeded(rc)) {
        std::vector<DbDiagnostic> diagnostics = ReadDiagnostics(SQL_HANDLE_DBC, dbc(), narrow);
        dbc_.reset();
        const QString text = diagnostics.empty() ? QStringLiteral("Не удалось подключиться к базе данных")
                                                 : diagnostics.front().message;
        throw _com_error(E_FAIL, text, doing, std::move(diagnostics));
    }
    connected_ = true;
    narrow_ = narrow;
    connectionString_ = connectionString;
    depth_ = 0;
    const QString dbms = InfoText(dbc(), SQL_DBMS_NAME, narrow);
    mariaDb_ = dbms.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive)
        || dbms.contains(QLatin1String("MySQL"), Qt::CaseInsensitive);
    postgres_ = dbms.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive);
    const auto option = [&](const char* setting) {
        return connectionString.contains(QRegularExpression(QStringLiteral("(^|;)\\s*%1\\s*(;|$)").arg(QLatin1String(setting)),
                                                            QRegularExpression::CaseInsensitiveOption));
    };
    widthsHold_ = mariaDb_ || (postgres_ && option("UnknownSizes=2") && !option("UseDeclareFetch=1"));
    // MariaDB's driver names its client character set's collation here
    // ("utf8mb4_general_ci"); texts asked for as SQL_C_CHAR come in it.
    // psqlODBC's Unicode build talks to the server in UTF-8 and hands those
    // bytes over for SQL_C_CHAR where the program's character set is UTF-8
    // too: a text then costs it a copy instead of a conversion to UTF-16.
    utf8Text_ = mariaDb_
        ? InfoText(dbc(), SQL_COLLATION_SEQ, narrow).startsWith(QLatin1String("utf8"), Qt::CaseInsensitive)
        : postgres_ && PostgresUnicodeDriver(dbc(), narrow) && Utf8Locale();
}

_com_error ConnectionState::withServerErrorNumber(const _com_error& error)
{
    if (!mariaDb_ || error.NativeError() != 0 || error.Diagnostics().empty())
        return error;
    try {
        std::shared_ptr<OdbcStatement> statement = newStatement();
        statement->executeDirect(QStringLiteral("show warnings"), QString());
        for (;;) {
            if (statement->check(SQLFetch(statement->get()), QString()) == SQL_NO_DATA)
                break;
            SQLWCHAR level[16] = {};
            SQLBIGINT code = 0;
            SQLLEN indicator = 0;
            SQLGetData(statement->get(), 1, SQL_C_WCHAR, level, sizeof level, &indicator);
            SQLGetData(statement->get(), 2, SQL_C_SBIGINT, &code, 0, &indicator);
            if (QString::fromUtf16(reinterpret_cast<const char16_t*>(level)) == QLatin1String("Error")) {
                std::vector<DbDiagnostic> diagnostics = error.Diagnostics();
                diagnostics.front().nativeError = static_cast<long>(code);
                return _com_error(error.Error(), error.Description().qstring(), error.Doing(), diagnostics);
            }
        }
    } catch (const _com_error& asked) {
        // A connection that cannot even be asked is lost: the driver reports
        // a loss in the middle of a call of several statements as a general
        // error without a number, and a call that ends with its own commit
        // may have been committed, which only a lost connection's report says.
        if (asked.Kind() == DbErrorKind::ConnectionLost) {
            std::vector<DbDiagnostic> diagnostics = error.Diagnostics();
            diagnostics.front().nativeError = asked.NativeError() != 0 ? asked.NativeError() : 2013;
            return _com_error(error.Error(), error.Description().qstring(), error.Doing(), diagnostics);
        }
        // Otherwise the report keeps what the driver said.
    }
    return error;
}

void ConnectionState::close()
{
    std::lock_guard lock(mutex_);
    commandStatement_.reset();
    idleStatements_.clear();
    for (OdbcStatement* statement : statements_)
        statement->invalidate();
    statements_.clear();
    if (connected_) {
        if (depth_ > 0)
            SQLEndTran(SQL_HANDLE_DBC, dbc(), SQL_ROLLBACK);
        SQLDisconnect(dbc());
    }
    connected_ = false;
    narrow_ = false;
    mariaDb_ = false;
    postgres_ = false;
    widthsHold_ = false;
    utf8Text_ = false;
    depth_ = 0;
    dbc_.reset();
}

void ConnectionState::requireOpen() const
{
    if (!connected_)
        throw _com_error(adErrObjectClosed, Closed());
}

std::shared_ptr<OdbcStatement> ConnectionState::newStatement()
{
    std::lock_guard lock(mutex_);
    requireOpen();
    return std::make_shared<OdbcStatement>(shared_from_this());
}

long long ConnectionState::executeNoRecords(const QString& sql)
{
    std::lock_guard lock(mutex_);
    requireOpen();
    if (!commandStatement_ || !commandStatement_->alive())
        commandStatement_ = std::make_shared<OdbcStatement>(*this);
    OdbcStatement& statement = *commandStatement_;
    const QString doing;  // told only when it fails: most commands succeed
    long long affected = 0;
    try {
        bool hasRows = statement.executeDirect(sql, doing);
        for (;;) {
            if (!hasRows)
                affected += std::max(0LL, statement.rowCount(doing));
            if (!statement.moreResults(doing))
                break;
            hasRows = statement.columnCount(doing) > 0;
        }
    } catch (const _com_error& e) {
        statement.closeCursor();
        throw _com_error(withServerErrorNumber(e), ExecutingDoing(sql));
    }
    statement.closeCursor();
    return affected;
}

long ConnectionState::beginTransaction()
{
    std::lock_guard lock(mutex_);
    requireOpen();
    if (depth_ == 0) {
        Check(SQLSetConnectAttrW(dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
              SQL_HANDLE_DBC, dbc(), QStringLiteral("начало транзакции"), narrow_);
        Tell(TransactionStep::Begins);
    }
    return ++depth_;
}

void ConnectionState::endTransaction(SQLSMALLINT completion, const QString& doing)
{
    depth_ = 0;
    Tell(completion == SQL_COMMIT ? TransactionStep::Commits : TransactionStep::RollsBack);
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc(), completion);
    if (!Succeeded(rc)) {
        std::vector<DbDiagnostic> diagnostics = ReadDiagnostics(SQL_HANDLE_DBC, dbc(), narrow_);
        SQLSetConnectAttrW(dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        const QString text = diagnostics.empty() ? doing : diagnostics.front().message;
        throw _com_error(E_FAIL, text, doing, std::move(diagnostics));
    }
    Check(SQLSetConnectAttrW(dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
          SQL_HANDLE_DBC, dbc(), doing, narrow_);
}

void ConnectionState::commitTransaction()
{
    std::lock_guard lock(mutex_);
    requireOpen();
    if (depth_ == 0)
        throw _com_error(E_FAIL, QStringLiteral("Нет начатой транзакции"), QStringLiteral("фиксация транзакции"));
    if (depth_ > 1) {
        --depth_;
        return;
    }
    endTransaction(SQL_COMMIT, QStringLiteral("фиксация транзакции"));
}

void ConnectionState::rollbackTransaction()
{
    std::lock_guard lock(mutex_);
    requireOpen();
    if (depth_ == 0)
        throw _com_error(E_FAIL, QStringLiteral("Нет начатой транзакции"), QStringLiteral("откат транзакции"));
    endTransaction(SQL_ROLLBACK, QStringLiteral("откат транзакции"));
}

void ConnectionState::attach(OdbcStatement* statement)
{
    std::lock_guard lock(mutex_);
    statements_.insert(statement);
}

void ConnectionState::detach(OdbcStatement* statement)
{
    std::lock_guard lock(mutex_);
    statements_.erase(statement);
}

OdbcHandle ConnectionState::takeStatementHandle()
{
    std::lock_guard lock(mutex_);
    if (idleStatements_.empty())
        return OdbcHandle(SQL_HANDLE_STMT, dbc(), QStringLiteral("создание запроса"), narrow_);
    OdbcHandle handle = std::move(idleStatements_.back());
    idleStatements_.pop_back();
    return handle;
}

void ConnectionState::giveBackStatementHandle(OdbcHandle handle)
{
    std::lock_guard lock(mutex_);
    if (!connected_ || idleStatements_.size() >= kIdleStatements)
        return;
    // As a fresh handle is: no cursor, no bound columns, one row a fetch,
    // forward only. A handle the driver will not reset so is freed.
    SQLHSTMT statement = static_cast<SQLHSTMT>(handle.get());
    const bool reset = Succeeded(SQLFreeStmt(statement, SQL_CLOSE)) && Succeeded(SQLFreeStmt(statement, SQL_UNBIND))
        && Succeeded(SQLSetStmtAttrW(statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0))
        && Succeeded(SQLSetStmtAttrW(statement, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0))
        && Succeeded(SQLSetStmtAttrW(statement, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0))
        && Succeeded(SQLSetStmtAttrW(statement, SQL_ATTR_CURSOR_TYPE,
                                     reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_CURSOR_FORWARD_ONLY)), 0));
    if (reset)
        idleStatements_.push_back(std::move(handle));
}

OdbcStatement::OdbcStatement(std::shared_ptr<ConnectionState> connection)
    : owner_(connection.get()), keepAlive_(std::move(connection)), handle_(owner_->takeStatementHandle())
{
    owner_->attach(this);
}

OdbcStatement::OdbcStatement(ConnectionState& owner)
    : owner_(&owner), handle_(SQL_HANDLE_STMT, owner.dbc(), QStringLiteral("создание запроса"), owner.narrow())
{
}

OdbcStatement::~OdbcStatement()
{
    if (keepAlive_) {
        std::lock_guard lock(owner_->mutex());
        owner_->detach(this);
        if (handle_)
            owner_->giveBackStatementHandle(std::move(handle_));
    }
    handle_.reset();
}

SQLRETURN OdbcStatement::check(SQLRETURN rc, const QString& doing) const
{
    return Check(rc, SQL_HANDLE_STMT, get(), doing, owner_->narrow());
}

bool OdbcStatement::executeDirect(const QString& given, const QString& doing)
{
    if (!alive())
        throw _com_error(adErrObjectClosed, Closed(), doing);
    const QString sql = owner_->mariaDb() ? WithSettingsForDriver(given) : given;
    Tell(sql);
    if (owner_->narrow()) {
        const QByteArray utf8 = sql.toUtf8();
        check(SQLExecDirect(get(), Narrow(utf8), static_cast<SQLINTEGER>(utf8.size())), doing);
    } else {
        check(SQLExecDirectW(get(), Wide(sql), static_cast<SQLINTEGER>(sql.size())), doing);
    }
    return columnCount(doing) > 0;
}

bool OdbcStatement::useStaticCursor()
{
    if (!alive())
        return false;
    const SQLRETURN rc = SQLSetStmtAttrW(get(), SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0);
    if (!SQL_SUCCEEDED(rc))
        return false;
    SQLULEN kind = SQL_CURSOR_FORWARD_ONLY;
    return SQL_SUCCEEDED(SQLGetStmtAttrW(get(), SQL_ATTR_CURSOR_TYPE, &kind, 0, nullptr)) && kind == SQL_CURSOR_STATIC;
}

bool OdbcStatement::moreResults(const QString& doing)
{
    if (!alive())
        return false;
    return check(SQLMoreResults(get()), doing) != SQL_NO_DATA;
}

SQLSMALLINT OdbcStatement::columnCount(const QString& doing)
{
    SQLSMALLINT columns = 0;
    check(SQLNumResultCols(get(), &columns), doing);
    return columns;
}

long long OdbcStatement::rowCount(const QString& doing)
{
    SQLLEN rows = -1;
    check(SQLRowCount(get(), &rows), doing);
    return rows;
}

void OdbcStatement::closeCursor()
{
    if (alive())
        SQLFreeStmt(get(), SQL_CLOSE);
}

void SetStatementListener(StatementListener listener)
{
    std::lock_guard lock(g_listenerMutex);
    g_listener = std::move(listener);
    g_listening = static_cast<bool>(g_listener);
}

void SetTransactionListener(TransactionListener listener)
{
    std::lock_guard lock(g_listenerMutex);
    g_transactionListener = std::move(listener);
    g_hearingTransactions = static_cast<bool>(g_transactionListener);
}

}  // namespace vornal::ado
