// Opening the postings journal over 200,000 postings: the Rowsheet grid shows
// its first screen (the journal's: the last records on the last rows; and the
// top of the list; each followed, untimed, by the turn of the event loop the
// shown window takes) against the same query read to the end through plain
// unixODBC, side by side in one run; and the same grid told the query's key,
// which reads the last screen by it and counts beside it. Prints the times and
// the ratios of the first screen to the full read and to the block-bound read
// (target <= 0.1).
//
//   build/bin/gridbase_rowsheet_bench [--dir D] [--port P] [--rounds N] [--rows R] [--grab DIR]
//
// --grab DIR saves the first round's screens of the list without the key (its
// last rows and its top) as DIR/last.png and DIR/top.png, outside the timing,
// to compare the grid's paint pixel for pixel between two builds.
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_bench_grid".
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "RawOdbcRead.h"
#include "RowsheetView.h"
#include "gridbase.h"
#include "ndbcore.h"

#include <QApplication>
#include <QPixmap>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// The journal's columns, as its query names them.
const char* const kFields[] = { "fil_id", "d", "doc_name", "number", "npp", "kbk_deb", "dbt", "deb_sb1", "deb_sb2",
                                "deb_sb3", "kbk_kred", "krdt", "kred_sb1", "kred_sb2", "kred_sb3", "kol", "s", "so" };

// The journal's query in the connected server's words (made once it is connected).
const char* JournalSql()
{
    static const std::string sql =
        "select p.fil_id, p.d, 'Справка' as doc_name, " + SqlAsText("p.id").ToStdString() + " as number, p.npp, "
        "p.kbk_deb, concat(p.deb0,p.deb1,p.deb2,p.deb3) as dbt, p.deb_sb1, p.deb_sb2, p.deb_sb3, p.kbk_kred, "
        "concat(p.kred0,p.kred1,p.kred2,p.kred3) as krdt, p.kred_sb1, p.kred_sb2, p.kred_sb3, p.kol, p.s, p.prim as so, "
        "p.real_id, 'OperByHand' as docId, 1 as DocType, p.id from ledmark_provodki p order by p.d, p.id, p.npp";
    return sql.c_str();
}

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool FillPostings(int rows)
{
    if (!ExecuteSql("delete from ledmark_provodki"))
        return false;
    const std::string sql =
        "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,kbk_deb,kred0,kred1,kred2,kred3,"
        "kbk_kred,kol,s,prim,fil_id) select " + BenchWholeDiv("seq", "3") + " + 1, seq % 3 + 1, "
        + BenchDayOfYear(2025, "seq % 365") + ", '2','302','11','000', seq % 97, 17, '2','201','11',"
          "'000', 17, case when seq % 50 = 0 then -1 else 1 end, (seq % 10000) + 0.25, "
          "concat('Оплата по договору № ', seq, ' поставщику «Ромашка»'), 1 from " + BenchSeries(1, rows);
    return ExecuteSql(sql.c_str()) != 0;
}

// The grid as the journal sets it up.
void SetUpJournalGrid(CRowsheet& grid)
{
    grid.Create(WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(0, 0, 1100, 560), nullptr, 10004);
    grid.SetBShowFullRow(1);
    grid.SetRowHeight(16);
    grid.SetAllowAddNew(0);
    grid.SetNCols(18);
    for (int c = 0; c < 18; ++c) {
        grid.SetColField(c, kFields[c]);
        grid.SetColCaption(c, kFields[c]);
        grid.SetColWidth(c, 30);
        grid.SetColAlign(c, c == 2 || c == 17 ? 0 : 2);
    }
    grid.SetUpdatable(0);
    grid.KeepRatio();
    grid.ShowWindow(SW_SHOW);
    QApplication::processEvents();
}

// Connect, position as the journal does (the last record on the last row, or
// the first at the top) and draw the screen.
void OpenFirstScreen(CRowsheet& grid, const CString& server, const CString& database, bool atEnd)
{
    grid.Connect(GetODBCDriverName(GetDriverId()), server, database, JournalSql(), "root", "");
    _RecordsetPtr rs = grid.GetRecordSet();
    const long n = rs->RecordCount;
    const long target = atEnd ? std::min(grid.GetNRows(), n) - 1 : 0;
    rs->Bookmark = _variant_t(atEnd ? n - target : 1L);
    grid.SetCurCell(1, target);
    grid.View()->viewport()->repaint();
    if (!grid.View()->viewport()->isVisible())
        throw _com_error(E_FAIL, QStringLiteral("the grid is not shown"));
}

// The connection string asking the driver to hand the result over as it
// comes instead of whole: psqlODBC reads it through a server cursor in blocks
// of 256 rows (UseDeclareFetch, Fetch); MariaDB's driver streams a
// forward-only result from release 3.1.17 on (NO_CACHE, FORWARDONLY) and takes
// the words without effect before it.
std::string StreamedConnectionString(std::string connection)
{
    const std::string whole = "UseDeclareFetch=0";
    const std::size_t at = connection.find(whole);
    if (at != std::string::npos)
        return connection.replace(at, whole.size(), "UseDeclareFetch=1;Fetch=256");
    return connection + (connection.empty() || connection.back() == ';' ? "" : ";") + "NO_CACHE=1;FORWARDONLY=1";
}

// What the shown window does before the user's next step, outside the
// timing: the event loop turns (the paint, then the end of the list's opening
// transaction, on a thread of its own: PostgreSQL's commit and count, MariaDB's
// read of the rest and commit), and the bench waits
// for that end, as the user's next refresh would find it. Gives its seconds.
double LetTheListSettle(CRowsheet& grid)
{
    return Seconds([&] {
        QApplication::processEvents();
        grid.GetRecordSet()->FinishOpening(true);
    });
}

// The grid told the query's ordering key, as the journal tells it: the last
// screen is read by the key, the count runs on a connection of its own. The
// query carries each key column (p.id too), as a keyed list needs.
void OpenKeyedLastScreen(CRowsheet& grid, const CString& server, const CString& database)
{
    grid.SetOrderKey("p.d,p.id,p.npp");
    grid.SetCountTable("ledmark_provodki p");
    OpenFirstScreen(grid, server, database, true);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const BenchOptions options = ParseBenchOptions(app.arguments(), 5, BenchServers::Both);
    const qsizetype rowsAt = app.arguments().indexOf(QStringLiteral("--rows"));
    const int rows = rowsAt < 0 ? 200000 : std::max(1000, app.arguments().value(rowsAt + 1).toInt());
    const QString database = QStringLiteral("vornal_bench_grid");
    const CString server(QStringLiteral("127.0.0.1:") + options.port);
    const int rounds = options.rounds;
    const qsizetype grabAt = app.arguments().indexOf(QStringLiteral("--grab"));
    const QString grabDir = grabAt < 0 ? QString() : app.arguments().value(grabAt + 1);
    const auto grab = [&](CRowsheet& shown, const char* name, int round) {
        if (round == 0 && !grabDir.isEmpty()
            && !shown.View()->grab().save(grabDir + QLatin1Char('/') + QLatin1String(name)))
            throw _com_error(E_FAIL, QStringLiteral("the screen was not saved in %1").arg(grabDir));
    };
    if (!StartBenchDatabase(options, database) || !FillPostings(rows))
        return 1;

    CRowsheet grid, keyedGrid;
    SetUpJournalGrid(grid);
    SetUpJournalGrid(keyedGrid);
    const std::string connection = BenchConnectionString();
    const std::string streamed = StreamedConnectionString(connection);
    std::vector<double> lastScreen, topScreen, keyedScreen, keyedCounted, plain, block, firstRow, streamedRow,
        streamedFull, settled;
    long readForScreen = 0, readForKeyed = 0;
    for (int round = 0; round < rounds; ++round) {
        try {
            lastScreen.push_back(Seconds([&] { OpenFirstScreen(grid, server, CString(database), true); }));
            readForScreen = grid.GetRecordSet()->GetRowsRead();
            grab(grid, "last.png", round);
            settled.push_back(LetTheListSettle(grid));
            topScreen.push_back(Seconds([&] { OpenFirstScreen(grid, server, CString(database), false); }));
            grab(grid, "top.png", round);
            LetTheListSettle(grid);
            const auto keyedStart = std::chrono::steady_clock::now();
            keyedScreen.push_back(Seconds([&] { OpenKeyedLastScreen(keyedGrid, server, CString(database)); }));
            readForKeyed = keyedGrid.GetRecordSet()->GetRowsRead();
            keyedGrid.CountRecords();
            keyedCounted.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - keyedStart).count());
            if (keyedGrid.GetRecordSet()->RecordCount != rows)
                throw _com_error(E_FAIL, QStringLiteral("the keyed list counted %1 records")
                                             .arg(keyedGrid.GetRecordSet()->RecordCount));
        } catch (const _com_error& e) {
            std::fprintf(stderr, "grid failed: %s\n", (const char*)e.Description());
            return 1;
        }
        const RawReadResult raw = RunRawOdbcRead(connection, JournalSql());
        const RawReadResult bound = RunRawOdbcBlockRead(connection, JournalSql());
        const RawReadResult one = RunRawOdbcFirstRow(connection, JournalSql());
        const RawReadResult streamedOne = RunRawOdbcFirstRow(streamed, JournalSql());
        const RawReadResult streamedAll = RunRawOdbcRead(streamed, JournalSql());
        if (raw.seconds < 0 || bound.seconds < 0 || one.seconds < 0 || streamedOne.seconds < 0
            || streamedAll.seconds < 0 || streamedAll.rows != rows) {
            std::fprintf(stderr, "plain ODBC failed: %s%s%s%s%s\n", raw.error.c_str(), bound.error.c_str(),
                         one.error.c_str(), streamedOne.error.c_str(), streamedAll.error.c_str());
            return 1;
        }
        firstRow.push_back(one.seconds);
        streamedRow.push_back(streamedOne.seconds);
        streamedFull.push_back(streamedAll.seconds);
        plain.push_back(raw.seconds);
        block.push_back(bound.seconds);
    }
    const double first = Median(lastScreen), full = Median(plain);
    std::printf("%d postings, 22 columns, median of %d rounds\n", rows, rounds);
    std::printf("  Rowsheet, journal's first screen (last rows):  %8.1f ms (%ld records read of %d)\n",
                first * 1000, readForScreen, rows);
    std::printf("  Rowsheet, top of the list:                     %8.1f ms\n", Median(topScreen) * 1000);
    std::printf("  ... the list settled after its screen:         %8.1f ms (untimed, in the background: PostgreSQL's\n"
                "      commit that has the server keep the rest of the rows, MariaDB's read of the rest)\n",
                Median(settled) * 1000);
    std::printf("  plain ODBC, read to the end (SQLGetData):      %8.1f ms\n", full * 1000);
    std::printf("  plain ODBC, read to the end (bound, blocks):   %8.1f ms\n", Median(block) * 1000);
    std::printf("  plain ODBC, the query to its first row:        %8.1f ms (the driver hands over the whole result first)\n",
                Median(firstRow) * 1000);
    std::printf("  plain ODBC, asked to stream, to its first row: %8.1f ms; read to the end %8.1f ms\n",
                Median(streamedRow) * 1000, Median(streamedFull) * 1000);
    PrintFigure("first screen / full read", first / full, 0.1);
    std::printf("  ratio first screen / block read:               %8.3f\n", first / Median(block));
    std::printf("  Rowsheet by the key, last screen:              %8.1f ms (%ld records read)\n",
                Median(keyedScreen) * 1000, readForKeyed);
    std::printf("  ... and its scroll bar counted:                %8.1f ms\n", Median(keyedCounted) * 1000);
    std::printf("  ratio keyed screen / full read:                %8.3f\n", Median(keyedScreen) / full);
    PrintFigure("keyed screen / block read", Median(keyedScreen) / Median(block), 0.1);
    UnInitDll();
    return 0;
}
