/*
 * Implements the helpers every benchmark program shares. It reads the options, starts the
 * tools/localdb server and points the database layer at a fresh database on it. It loads the
 * configuration's scripts. It writes the SQL fragments whose wording differs between MariaDB and
 * PostgreSQL. Each fragment builder asks CurrentDialect at the moment it is called, so the text it
 * returns follows the connection that is current then. The register-year fill reads the table's
 * secondary indexes, truncates the table, drops those indexes, inserts, rebuilds them and ends
 * with BenchSettle.
 */
#include "BenchSupport.h"
#include "RoundCost.h"

#include <appcore.h>
#include <ndbcore.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Runs tools/localdb with the server named first, whatever VORNAL_DB says.
bool Localdb(bool postgres, const QStringList& arguments,
             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess tool;
    // The tool's output is forwarded to this program's own stdout and stderr, so its messages show
    // up in the bench log.
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.setProcessEnvironment(environment);
    // The --server pair always comes before the caller's arguments.
    tool.start(QStringLiteral(VORNAL_SOURCE_DIR "/tools/localdb"),
               QStringList{QStringLiteral("--server"), postgres ? QStringLiteral("postgresql") : QStringLiteral("mariadb")}
                   + arguments);
    // Waits at most 600000 ms, which is ten minutes. A timeout or a nonzero exit code gives false.
    return tool.waitForFinished(600000) && tool.exitCode() == 0;
}

bool Postgres()
{
    return CurrentDialect() == SqlDialect::PostgreSql;
}

// The bench server's template on PostgreSQL: every program's database is a copy.
const QString kPostgresTemplate = QStringLiteral("vornal_bench_template");

bool StartPostgres(const BenchOptions& options, const QString& database)
{
    // The template is made from db/mysql/ through a MariaDB server in a folder
    // of the bench server's own, on a free port; it runs only while a changed
    // template is loaded.
    const QString source = options.dir + QStringLiteral("/mariadb");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The helper MariaDB server picks a free port for itself, so it does not collide with the
    // bench servers' fixed ports.
    environment.insert(QStringLiteral("VORNAL_LOCALDB_PORT"), QStringLiteral("auto"));
    QStringList start{"start", "--dir", options.dir, "--port", options.port, "--db", kPostgresTemplate,
                      "--reload-changed", "--mysql-dir", source};
    if (!options.bufferPool.isEmpty())
        start << "--buffer-pool" << options.bufferPool;
    const bool started = Localdb(true, start, environment);
    // The helper server is stopped whenever its pid file is left behind, whether or not the start
    // succeeded.
    if (QFileInfo::exists(source + QStringLiteral("/mysqld.pid")))
        Localdb(false, {"stop", "--dir", source});
    // Because of &&, the program's database is copied from the template only after a successful
    // start.
    return started && Localdb(true, {"newdb", database, "--dir", options.dir, "--from", kPostgresTemplate});
}

} // namespace

BenchOptions ParseBenchOptions(const QStringList& args, int rounds, BenchServers servers)
{
    BenchOptions options;
    // indexOf > 0 ignores a match at place 0, which is the program's path. A --server given last
    // yields an empty value, which then counts as MariaDB.
    const QString server = args.indexOf(QLatin1String("--server")) > 0
                               ? args.value(args.indexOf(QLatin1String("--server")) + 1)
                               : qEnvironmentVariable("VORNAL_DB");
    options.postgres = server == QLatin1String("postgresql") || server == QLatin1String("postgres")
                       || server == QLatin1String("pg");
    // An empty name falls through to MariaDB, so only a non-empty name outside both lists exits.
    if (!options.postgres && !server.isEmpty() && server != QLatin1String("mariadb")
        && server != QLatin1String("mysql")) {
        std::fprintf(stderr, "unknown server %s (mariadb, postgresql)\n", server.toUtf8().constData());
        std::exit(1);
    }
    if (options.postgres && servers == BenchServers::MariaDbOnly) {
        // Its fill or its yardstick is still in MariaDB's words alone.
        std::fprintf(stderr, "%s measures on MariaDB only\n",
                     QFileInfo(args.value(0)).fileName().toUtf8().constData());
        std::exit(kBenchNotOnThisServer);
    }
    options.dir = QDir::homePath()
                  + (options.postgres ? QStringLiteral("/.local/share/vornal/bench-localdb-pg")
                                      : QStringLiteral("/.local/share/vornal/bench-localdb"));
    options.port = options.postgres ? QStringLiteral("35490") : QStringLiteral("33390");
    options.rounds = rounds;
    // Each argument is looked at in turn: a program's own flag without a
    // value (--no-cash-month) may stand anywhere, and the options after it
    // are still read, not taken for values, so --dir and --port never fall
    // back to the shared bench server unseen.
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        const QString& value = args[i + 1];
        if (args[i] == QLatin1String("--dir"))
            options.dir = value;
        else if (args[i] == QLatin1String("--port"))
            options.port = value;
        else if (args[i] == QLatin1String("--buffer-pool"))
            options.bufferPool = value;
        else if (args[i] == QLatin1String("--rows"))
            options.rows = std::max(1000L, value.toLong());
        else if (args[i] == QLatin1String("--rounds"))
            options.rounds = std::max(1, value.toInt());
        else if (args[i] == QLatin1String("--save-page"))
            options.savePage = value;
        else if (args[i] != QLatin1String("--server"))
            continue;
        ++i;  // its value
    }
    return options;
}

bool StartBenchDatabase(const BenchOptions& options, const QString& database)
{
    if (options.postgres) {
        if (!StartPostgres(options, database))
            return false;
    } else {
        QStringList start{"start", "--dir", options.dir, "--port", options.port, "--db", database};
        if (!options.bufferPool.isEmpty())
            start << "--buffer-pool" << options.bufferPool;
        // The database is made anew only after the server has started or been found running.
        if (!Localdb(false, start) || !Localdb(false, {"newdb", database, "--dir", options.dir}))
            return false;
    }
    // Driver 2 is used for PostgreSQL and 1 for MariaDB. The database layer is always connected as
    // root with an empty password.
    SetDriverId(options.postgres ? 2 : 1);
    SetServerName(CString(QStringLiteral("127.0.0.1:") + options.port));
    SetDataBaseName(CString(database));
    SetUserID("root");
    SetUserPassword("");
    // A nonzero result from InitDll counts as a successful connection.
    return InitDll() != 0;
}

bool StartBenchScripts(const QString& archive)
{
    appcore::ScriptHooks& hooks = appcore::GetScriptHooks();
    // Script errors and message boxes go to stderr, and every box answers OK at once, so no script
    // waits for a user. Log lines are dropped.
    hooks.reportError = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
    hooks.messageBox = [](const std::string& text, const std::string&, unsigned) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return appcore::kIdOk;
    };
    hooks.log = [](const std::string&) {};
    if (!GetDataArchive()->LoadFile(archive.toUtf8().constData()))
        return false;
    // The interpreter's global init has to succeed before the configuration is loaded into it.
    return CInterpriter::mcc_dll_Global_init0() && CInterpriter::GetMain()->LoadConfiguration(*GetDataArchive());
}

double Median(std::vector<double> values)
{
    // The vector is sorted as a copy. It takes element size/2, so an even count gives the upper of
    // the two middle values: {4,1,3,2} gives 3. An empty vector gives 0.
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::string BenchSeries(long first, long last, const std::string& alias)
{
    // On MariaDB the name is the sequence table, for example seq_0_to_9. On PostgreSQL,
    // BenchSeries(0, 9, "s") gives "generate_series(0, 9) as s(seq)", so the column is called seq
    // on both servers.
    const std::string name = "seq_" + std::to_string(first) + "_to_" + std::to_string(last);
    if (!Postgres())
        return alias.empty() ? name : name + " " + alias;
    return "generate_series(" + std::to_string(first) + ", " + std::to_string(last) + ") as "
           + (alias.empty() ? name : alias) + "(seq)";
}

std::string BenchDaysAfter(const std::string& date, const std::string& days)
{
    // PostgreSQL needs the quoted text cast to date before whole days are added; MariaDB adds an
    // interval of days.
    return Postgres() ? "cast(" + date + " as date) + (" + days + ")" : date + " + interval (" + days + ") day";
}

std::string BenchDayOfYear(int year, const std::string& days)
{
    return BenchDaysAfter("'" + std::to_string(year) + "-01-01'", days);
}

std::string BenchWeekday(const std::string& date)
{
    // isodow runs from 1 (Monday) to 7 (Sunday); subtracting 1 gives the 0..6 range of MariaDB's
    // weekday().
    return Postgres() ? "(cast(extract(isodow from " + date + ") as integer) - 1)" : "weekday(" + date + ")";
}

std::string BenchDayOfMonth(const std::string& date)
{
    return Postgres() ? "cast(extract(day from " + date + ") as integer)" : "day(" + date + ")";
}

std::string BenchUpsert(const std::string& insert, const char* key, std::initializer_list<const char*> columns)
{
    // For columns {"a","b"} MariaDB gets "a = values(a), b = values(b)" and PostgreSQL gets "a =
    // excluded.a, b = excluded.b". Only PostgreSQL's clause names `key`.
    std::string set;
    for (const char* column : columns)
        set += std::string(set.empty() ? "" : ", ") + column + (Postgres() ? " = excluded." : " = values(") + column
               + (Postgres() ? "" : ")");
    return insert + (Postgres() ? " on conflict (" + std::string(key) + ") do update set " : " on duplicate key update ")
           + set;
}

std::string BenchWholeDiv(const std::string& dividend, const std::string& divisor)
{
    // PostgreSQL's / of two whole numbers is whole; MariaDB's is a decimal.
    return "(" + dividend + (Postgres() ? ") / " : ") div ") + divisor;
}

std::string BenchPick(const std::string& index, std::initializer_list<const char*> values)
{
    return BenchPick(index, std::vector<std::string>(values.begin(), values.end()));
}

std::string BenchMonthsAfter(const std::string& date, const std::string& months)
{
    return Postgres() ? "cast(cast(" + date + " as date) + (" + months + ") * interval '1 month' as date)"
                      : "date_add(" + date + ", interval (" + months + ") month)";
}

std::string BenchInsertIgnoring(const std::string& insert)
{
    if (Postgres())
        return insert + " on conflict do nothing";
    // Replaces the first seven characters, so `insert` must begin with exactly "insert ".
    return "insert ignore " + insert.substr(std::string("insert ").size());
}

// Ten kinds of operation spread over 2024: cash, bank, advances to employees,
// suppliers, stock; each posting's day, amount and analytic values vary with n.
std::string BenchYearOfPostings()
{
    // Rows run over seq 0..499999 and k = 1 + seq % 10 picks each column. kol is set only for k =
    // 7 (1..20), and fil_id alternates 1 and 2. For seq 3 the sum is 1 + (3 * 37) % 100000 / 100.0
    // = 2.11, and sums span 1.00..1000.99.
    return "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,kred0,kred1,kred2,kred3,"
           "kred_sb1,kred_sb2,kol,s,prim,fil_id) "
           "select " + BenchWholeDiv("seq", "4") + " + 1, seq % 4 + 1, " + BenchDayOfYear(2024, "seq % 366") + ", "
           + BenchPick("k", {"'1'", "'1'", "'1'", "'1'", "'1'", "'1'", "'1'", "'2'", "'2'", "'1'"}) + ", "
           + BenchPick("k", {"'201'", "'201'", "'208'", "'401'", "'302'", "'201'", "'105'", "'201'", "'201'", "'302'"}) + ", "
           + BenchPick("k", {"'04'", "'11'", "'12'", "'02'", "'34'", "'04'", "'36'", "'04'", "'11'", "'26'"}) + ", "
           + BenchPick("k", {"'510'", "'510'", "'560'", "'226'", "'830'", "'510'", "'340'", "'510'", "'510'", "'830'"}) + ", "
           + BenchPick("k", {"null", "'1'", "tn", "null", "contr", "null", "mat", "null", "'2'", "contr"}) + ", "
           + BenchPick("k", {"null", "null", "'226000'", "null", "'340000'", "null", "'1'", "null", "null", "'226000'"}) + ", "
           + BenchPick("k", {"'1'", "'1'", "'1'", "'1'", "'1'", "'1'", "'1'", "'2'", "'2'", "'1'"}) + ", "
           + BenchPick("k", {"'201'", "'401'", "'201'", "'208'", "'201'", "'208'", "'302'", "'201'", "'401'", "'201'"}) + ", "
           + BenchPick("k", {"'11'", "'01'", "'04'", "'12'", "'11'", "'12'", "'34'", "'11'", "'01'", "'11'"}) + ", "
           + BenchPick("k", {"'610'", "'130'", "'610'", "'660'", "'610'", "'660'", "'730'", "'610'", "'130'", "'610'"}) + ", "
           + BenchPick("k", {"'1'", "null", "null", "tn", "'1'", "tn", "contr", "'2'", "null", "'1'"}) + ", "
           + BenchPick("k", {"null", "null", "null", "'226000'", "null", "'226000'", "'340000'", "null", "null", "null"})
           + ", case when k=7 then 1 + seq % 20 end, 1 + (seq * 37) % 100000 / 100.0, 'Операция', 1 + seq % 2 "
             "from (select seq, 1 + seq % 10 as k, 1 + seq % 5 as tn, 1 + seq % 4 as contr, 1 + seq % 5 as mat from "
           + BenchSeries(0, 499999) + ") q";
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string BenchConnectionString()
{
    return BuildConnectionString(GetDriverId(), GetServerName(), GetDataBaseName(), "root", "").ToStdString();
}

std::string BenchRegisterYear(long rows, int year)
{
    // kind, debit (source, synthetic, analytic, KOSGU), credit; "" for no side.
    static const char* const kinds[25][2] = {
        {"120104510", "120111610"}, {"120104510", "120121610"}, {"120104510", "120531660"}, {"120104510", "120621660"},
        {"120104510", "120623660"}, {"120104510", "120812660"}, {"120104510", "120822660"}, {"120104510", "120834660"},
        {"120104510", "121002660"}, {"120104510", "130405000"}, {"130211830", "120104610"}, {"130221830", "120104610"},
        {"130222830", "120104610"}, {"130223830", "120104610"}, {"130225830", "120104610"}, {"130226830", "120104610"},
        {"130234830", "120104610"}, {"130301830", "120104610"}, {"120826560", "120104610"}, {"120626560", "120104610"},
        {"120111510", "130405000"}, {"110532340", "130234730"}, {"101700000", ""},          {"220111510", "220531660"},
        {"240102226", "230226730"}};
    QString table;
    // Builds a 25-row constant table, k 0..24, joined below on t.k = seq % 25, so each posting
    // gets exactly one kind.
    for (int k = 0; k < 25; ++k) {
        const QString d = QString::fromLatin1(kinds[k][0]), c = QString::fromLatin1(kinds[k][1]);
        // Codes are cut at 0/1, 1/3, 4/2 and 6/3: "120104510" becomes '1', '201', '04', '510'. An
        // empty code gives null for every part.
        auto part = [](const QString& code, int from, int length) {
            return code.isEmpty() ? QStringLiteral("null") : "'" + code.mid(from, length) + "'";
        };
        // Once %1 and %2 are filled, the eight-argument arg fills %3..%10 in order.
        table += QStringLiteral("%1select %2 as k,%3 as d0,%4 as d1,%5 as d2,%6 as d3,%7 as k0,%8 as k1,%9 as k2,%10 as k3")
                     .arg(k ? " union all " : "")
                     .arg(k)
                     .arg(part(d, 0, 1), part(d, 1, 3), part(d, 4, 2), part(d, 6, 3), part(c, 0, 1), part(c, 1, 3),
                          part(c, 4, 2), part(c, 6, 3));
    }
    // Gives 366 in a leap year and 365 otherwise, so the days cover exactly the one year.
    const int days = QDate(year, 12, 31).dayOfYear();
    // Source '2' gives KBK 3 or 4 and any other source 1 or 2. The added (seq div 25) % 2 flips
    // every 25 rows, so each kind gets both KBKs in turn.
    const std::string kbk = "case when t.d0='2' then 3 else 1 end + " + BenchWholeDiv("seq", "25") + " % 2";
    // The credit's sb1 and KBK stay null when the kind has no credit side. fil_id switches every
    // 50 rows through (seq div 50) % 2.
    return "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,kbk_deb,kred0,kred1,kred2,kred3,"
           "kred_sb1,kbk_kred,kol,s,prim,fil_id) "
           "select " + BenchWholeDiv("seq", "4") + " + 1, seq % 4 + 1, " + BenchDayOfYear(year, "seq % " + std::to_string(days))
           + ", t.d0, t.d1, t.d2, t.d3, 1 + seq % 4, " + kbk
           + ", t.k0, t.k1, t.k2, t.k3, case when t.k1 is null then null else 1 + seq % 4 end, "
             "case when t.k1 is null then null else " + kbk
           + " end, case when t.k = 21 then 1 + seq % 20 end, 1 + (seq * 37) % 100000 / 100.0, 'Операция', 1 + "
           + BenchWholeDiv("seq", "50") + " % 2 from " + BenchSeries(0, rows - 1) + " join (" + table.toStdString()
           + ") t on t.k = seq % 25";
}

namespace {

// The secondary indexes of a table, each as its name and what makes it again:
// PostgreSQL's create index, MariaDB's index clause of an alter table.
bool SecondaryIndexes(const char* table, std::vector<std::pair<CString, CString>>& indexes)
{
    // PostgreSQL leaves out indexes that back a constraint, such as the primary key. Success is
    // ForEachRow returning zero or more.
    if (Postgres())
        // Every index but those of the table's key and constraints, as the server writes its definition.
        return ForEachRow(FormatText("select i.relname as name, pg_get_indexdef(x.indexrelid) as def "
                                     "from pg_index x join pg_class i on i.oid = x.indexrelid "
                                     "join pg_class t on t.oid = x.indrelid "
                                     "where t.relname = '%s' and t.relnamespace = current_schema()::regnamespace "
                                     "and not exists (select 1 from pg_constraint c where c.conindid = x.indexrelid)",
                                     table),
                          [&indexes](_RecordsetPtr& row) {
                              indexes.emplace_back(SafeArayToString(row->GetCollect("name")),
                                                   SafeArayToString(row->GetCollect("def")));
                          })
               >= 0;
    // Each with its columns in their order (and prefix lengths).
    return ForEachRow(
               FormatText("select index_name as name,max(non_unique) as non_unique,"
                          "group_concat(concat('`',column_name,'`',if(sub_part is null,'',concat('(',sub_part,')'))) "
                          "order by seq_in_index separator ',') as cols "
                          "from information_schema.statistics where table_schema=database() and table_name='%s' "
                          "and index_name<>'PRIMARY' group by index_name",
                          table),
               [&indexes](_RecordsetPtr& row) {
                   const CString name = SafeArayToString(row->GetCollect("name"));
                   const bool unique = SafeArayToString(row->GetCollect("non_unique")) == "0";
                   indexes.emplace_back(name, CString(unique ? "unique index `" : "index `") + name + "` ("
                                                  + SafeArayToString(row->GetCollect("cols")) + ")");
               })
           >= 0;
}

// The statements that drop the indexes, and those that make them again: on
// MariaDB one alter table each, which builds every index in one pass.
void IndexStatements(const char* table, const std::vector<std::pair<CString, CString>>& indexes, CString& drop,
                     CString& add)
{
    // On PostgreSQL each index gets its own newline-ended statement.
    for (const auto& [name, definition] : indexes) {
        if (Postgres()) {
            drop += "drop index \"" + name + "\"\n";
            add += definition + "\n";
            continue;
        }
        const CString head = CString("alter table ") + table + " ";
        // The first MariaDB entry opens with "alter table t " and later ones add a comma, as in
        // "alter table t drop index `a`,drop index `b`". An empty list leaves both texts empty.
        drop += (drop.IsEmpty() ? head : CString(",")) + "drop index `" + name + "`";
        add += (add.IsEmpty() ? head : CString(",")) + "add " + definition;
    }
}

} // namespace

bool FillBenchRegisterYear(long rows, int year)
{
    // Using cashRows = rows leaves the cash account unchanged.
    return FillBenchRegisterYearOfBusyCash(rows, year, rows);
}

std::string BenchRegisterYearOfBusyCash(long rows, int year, long cashRows)
{
    std::string insert = BenchRegisterYear(rows, year);
    if (rows <= cashRows)
        return insert;
    // The postings after the first `cashRows` put their cash side on the
    // account of money documents (201 35): the cash account keeps the year of
    // `cashRows`, its correspondents and the other kinds grow with the rows.
    auto replace = [&insert](const std::string& from, const std::string& to) {
        // Only the first match is replaced.
        const size_t at = insert.find(from);
        if (at == std::string::npos)
            return false;
        insert.replace(at, from.size(), to);
        return true;
    };
    const std::string after = std::to_string(cashRows);
    // Both column lists must be found in BenchRegisterYear's text. With cashRows 200000, rows from
    // seq 200000 on whose side is 201/04 get '35' instead.
    const bool done = replace(", t.d0, t.d1, t.d2, t.d3,",
                              ", t.d0, t.d1, case when seq >= " + after + " and t.d1 = '201' and t.d2 = '04' then '35' "
                              "else t.d2 end, t.d3,")
                      && replace(", t.k0, t.k1, t.k2, t.k3,",
                                 ", t.k0, t.k1, case when seq >= " + after + " and t.k1 = '201' and t.k2 = '04' then "
                                 "'35' else t.k2 end, t.k3,");
    // The empty string tells the fill to stop before it touches the table.
    return done ? insert : std::string();
}

bool FillBenchRegisterYearOfBusyCash(long rows, int year, long cashRows)
{
    std::vector<std::pair<CString, CString>> indexes;
    const std::string insert = BenchRegisterYearOfBusyCash(rows, year, cashRows);
    // The insert text is built and the indexes read before the truncate, so a changed text or a
    // failed index read leaves the table as it was.
    if (insert.empty() || !SecondaryIndexes("ledmark_provodki", indexes)
        || !ExecuteSql("truncate table ledmark_provodki"))
        return false;
    CString drop, add;
    IndexStatements("ledmark_provodki", indexes, drop, add);
    if (!drop.IsEmpty() && !ExecuteSql(drop))
        return false;
    // Indexes are rebuilt only after the insert and before the statistics are taken; a failure
    // anywhere stops the chain.
    return ExecuteSql(insert.c_str()) && (add.IsEmpty() || ExecuteSql(add))
           && BenchSettle("ledmark_provodki");
}

bool BenchSessionsStartCold()
{
    // This is true only on PostgreSQL.
    return Postgres();
}

std::string BenchJoined(const std::string& text, char separator)
{
    // PostgreSQL gets the separator as chr(code): '\n' becomes chr(10), and a char above 127 is
    // read unsigned. MariaDB gets a newline as the escape \n, and a quote or backslash written
    // twice.
    if (Postgres())
        return "string_agg(" + text + ", chr(" + std::to_string(int(static_cast<unsigned char>(separator))) + "))";
    const std::string quoted = separator == '\n' ? "\\n" : separator == '\'' || separator == '\\'
                                                               ? std::string(2, separator)
                                                               : std::string(1, separator);
    return "group_concat(" + text + " separator '" + quoted + "')";
}

std::string BenchPick(const std::string& index, const std::vector<std::string>& values)
{
    // For values {"'a'","'b'"} and index k this gives "case k when 1 then 'a' when 2 then 'b'
    // end". With no else, any other index gives null.
    std::string pick = "case " + index;
    int place = 0;
    for (const std::string& value : values)
        pick += " when " + std::to_string(++place) + " then " + value;
    return pick + " end";
}

bool BenchSettle(const char* table)
{
    const std::string analyze = std::string(Postgres() ? "vacuum analyze " : "analyze table ") + table;
    if (!Postgres())
        return ExecuteSql(analyze.c_str()) != 0;
    // The session hands over its counts once the asking statement has ended,
    // before it tells the layer it is ready again: the vacuum's zeroing then
    // comes after them. Asked right before the vacuum, not before the
    // checkpoint (a second under load), so autovacuum is not shown the tables
    // written and not yet settled for that long.
    return ExecuteSql("checkpoint") && ExecuteSql("select pg_stat_force_next_flush()") && ExecuteSql(analyze.c_str());
}

std::map<std::string, long long> ServerCounters()
{
    std::map<std::string, long long> counters;
    // Counters are read only for the MySQL dialect; any other returns an empty map.
    if (CurrentDialect() != SqlDialect::MySql)
        return counters;
    const CString text = ExecuteString(
        "select group_concat(concat(variable_name,'=',variable_value)) as str from information_schema.global_status "
        "where variable_name in ('QUESTIONS','COM_STMT_PREPARE','COM_STMT_EXECUTE','COM_STMT_CLOSE','COM_COMMIT',"
        "'COM_ROLLBACK','COM_BEGIN','COM_SET_OPTION','COM_SELECT','COM_INSERT','COM_UPDATE','COM_DELETE',"
        "'COM_ADMIN_COMMANDS','INNODB_OS_LOG_FSYNCS','INNODB_LOG_WRITES')");
    // Parses "COM_COMMIT=5,QUESTIONS=12" into pairs: each name is lowercased with its first letter
    // capitalised, giving "Com_commit" 5 and "Questions" 12.
    for (const QString& pair : text.ToQString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = pair.section(QLatin1Char('='), 0, 0).toLower();
        QString shown = name;
        shown[0] = shown[0].toUpper();
        counters[shown.toStdString()] = pair.section(QLatin1Char('='), 1).toLongLong();
    }
    return counters;
}

std::string RoundCostText(const RoundCost& cost)
{
    char head[160];
    // Wall, cpu and system times are in seconds, multiplied by 1000 for ms. Each server counter is
    // then appended as ", name value".
    std::snprintf(head, sizeof head, "%.2f ms, cpu %.2f ms (system %.2f), waits %ld, preempted %ld, faults %ld",
                  cost.wall * 1000, cost.cpu * 1000, cost.system * 1000, cost.waits, cost.preempted, cost.faults);
    std::string text = head;
    for (const auto& [name, moved] : cost.server)
        text += ", " + name + " " + std::to_string(moved);
    return text;
}

bool SaveBenchPage(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Opening WriteOnly empties an existing file. The result is true only when every byte was
    // written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
