// The journal's data-bound grid over a real table of postings: the last
// screen shown without reading the records before it, rows coloured through
// event 12, a record kept on its visible row across a refresh, and the double
// click and Enter that open a document.
#include "DbReportRecorder.h"
#include "FreshDatabase.h"
#include "GuiDriver.h"
#include "RowsheetModel.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const int kPostings = 100000;
const char* const kJournalSql =
    "select fil_id, d, concat('Справка ', id) as doc_name, id as number, npp, kol, s, prim as so "
    "from ledmark_provodki order by id, npp";
// The same list with the columns of its key, read by that key.
const char* const kKeyedJournalSql =
    "select fil_id, d, concat('Справка ', id) as doc_name, id as number, npp, kol, s, prim as so, id "
    "from ledmark_provodki order by id, npp";

class JournalForm : public CDialog {
public:
    JournalForm() : CDialog(IDD_JOURNAL) {}
    ~JournalForm() override
    {
        DestroyWindow();
        afxtest::flushDeletes();
    }
    CRowsheet m_grid;
    QStringList log;

    void open()
    {
        ASSERT_TRUE(Create(IDD_JOURNAL));
        m_grid.SetNCols(5);
        const char* fields[] = { "d", "number", "kol", "s", "so" };
        for (int c = 0; c < 5; ++c)
            m_grid.SetColField(c, fields[c]);
        m_grid.SetColCaption(3, "Сумма");
        m_grid.SetColAlign(3, 2);
        m_grid.SetRowHeight(16);
        m_grid.SetBShowFullRow(1);
        m_grid.KeepRatio();
        afxtest::showActive(this);
    }
    // Shows the query; `counted`: then waits for its count, as the journal
    // does where it needs it (a kept position). A list that opens before its
    // count (one read by its key, or an ordered one from PostgreSQL's
    // cursor) is left uncounted without it.
    void connect(const char* sql = kJournalSql, bool counted = true)
    {
        vornal::testing::TestServer server;
        ASSERT_TRUE(vornal::testing::CreateFreshDatabase(&server));
        m_grid.Connect(GetODBCDriverName(vornal::testing::TestDriverId()), CString(QStringLiteral("127.0.0.1:%1").arg(server.port)),
                       CString(server.database), sql, "root", "");
        if (counted)
            m_grid.CountRecords();
    }
    // What the journal does after a refresh: back to the kept position on the
    // remembered row, or the last record on the last row.
    void position(long keptPosition, long rememberedRow, long column)
    {
        _RecordsetPtr rs = m_grid.GetRecordSet();
        const long n = rs->RecordCount;
        long target = rememberedRow;
        long position = keptPosition;
        if (position <= 0) {
            position = n;
            target = std::min(m_grid.GetNRows(), n) - 1;
        }
        position = std::min(position, n);
        rs->Bookmark = _variant_t(position - target);
        m_grid.SetCurCell(column, target);
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_ROWSHEET, m_grid);
    }

private:
    void OnRowValueChanged(short row)
    {
        _RecordsetPtr clone = m_grid.GetRecordSet()->Clone();
        clone->Bookmark = m_grid.GetRowBookMark(row);
        const bool red = double(clone->GetCollect("kol")) < 0 || double(clone->GetCollect("s")) < 0;
        if (m_grid.GetRowFgClr(row) != (red ? 255u : 0u))
            m_grid.SetRowFgClr(row, red ? 255 : 0);
    }
    void OnDblClick() { log << QStringLiteral("dbl %1").arg(m_grid.GetRecordSet()->GetCollect("number").text()); }
    void OnKeyDown(short* key, short) { log << QStringLiteral("key %1").arg(*key); }
    DECLARE_EVENTSINK_MAP()
};

BEGIN_EVENTSINK_MAP(JournalForm, CDialog)
    ON_EVENT(JournalForm, IDC_ROWSHEET, 12, OnRowValueChanged, VTS_I2)
    ON_EVENT(JournalForm, IDC_ROWSHEET, DISPID_DBLCLICK, OnDblClick, VTS_NONE)
    ON_EVENT(JournalForm, IDC_ROWSHEET, DISPID_KEYDOWN, OnKeyDown, VTS_PI2 VTS_I2)
END_EVENTSINK_MAP()

class RowsheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(vornal::testing::CreateFreshDatabase());
        _ConnectionPtr conn = vornal::testing::OpenRawConnection();
        conn->Execute("delete from ledmark_provodki", nullptr, adExecuteNoRecords);
        // A day of the year from the number, in each server's words.
        const QString day = vornal::testing::TestDriverId() == 2 ? QStringLiteral("date '2025-01-01' + seq % 365")
                                                                  : QStringLiteral("date '2025-01-01' + interval (seq % 365) day");
        conn->Execute(_bstr_t(vornal::testing::ForTestServer(
                          QStringLiteral("insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,kol,s,prim,fil_id) "
                                         "select seq, 1, %1, '2','302','11','000', "
                                         "case when seq % 10 = 0 then -1 else 1 end, "
                                         "case when seq % 7 = 0 then -100 else 100 end, concat('Проводка ', seq), 1 "
                                         "from seq_1_to_%2")
                              .arg(day)
                              .arg(kPostings))),
                      nullptr, adExecuteNoRecords);
    }
};

TEST_F(RowsheetTest, ShowsTheLastScreenWithoutReadingTheRecordsBeforeIt)
{
    JournalForm form;
    form.open();
    form.connect();
    _RecordsetPtr rs = form.m_grid.GetRecordSet();
    ASSERT_EQ(rs->RecordCount, kPostings);
    form.position(0, 0, 3);
    const long rows = form.m_grid.GetNRows();
    ASSERT_GT(rows, 3);
    EXPECT_EQ(form.m_grid.GetCurRow(), rows - 1) << "the last record on the last visible row";
    EXPECT_EQ(rs->GetCollect("number").text(), QString::number(kPostings));
    EXPECT_EQ(form.m_grid.GetRowBookMark(0).lVal, kPostings - rows + 1);
    // Read by position a page of three screens, at least 64 rows, at a time.
    const long readable = 4 * std::max(rows, 64L);
    EXPECT_LT(rs->GetRowsRead(), readable) << "only the screens shown were read";
    for (long row = 0; row < rows; ++row) {
        const long id = form.m_grid.GetRowBookMark(row).lVal;
        const bool red = id % 7 == 0 || id % 10 == 0;
        EXPECT_EQ(form.m_grid.GetRowFgClr(row), red ? 255u : 0u) << "record " << id;
    }
    auto* view = qobject_cast<QTableView*>(form.m_grid.GetQWidget());
    EXPECT_EQ(view->model()->index(kPostings - 1, 4).data().toString(), QStringLiteral("Проводка %1").arg(kPostings));
}

TEST_F(RowsheetTest, TheLastRecordStaysWholeWhenTheListLosesHeight)
{
    // The journal opens on its last record on the last row; then the list
    // gets lower: by less than a row (the horizontal scroll bar appearing
    // under columns widened to their texts) or by several rows.
    const struct {
        const char* what;
        int lessRows;
        int lessPixels;
    } cases[] = {
        {"a scroll bar's height", 0, 5},
        {"three rows and a part", 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JournalForm form;
        form.open();
        form.connect();
        form.position(0, 0, 3);
        _RecordsetPtr rs = form.m_grid.GetRecordSet();
        ASSERT_EQ(form.m_grid.GetCurRow(), form.m_grid.GetNRows() - 1);
        QWidget* view = form.m_grid.GetQWidget();
        view->resize(view->width(), view->height() - c.lessRows * 16 - c.lessPixels);
        QCoreApplication::processEvents();
        const long rows = form.m_grid.GetNRows();
        EXPECT_EQ(form.m_grid.GetCurRow(), rows - 1) << "the last record on the last whole row";
        EXPECT_EQ(rs->GetCollect("number").text(), QString::number(kPostings));
        EXPECT_EQ(form.m_grid.GetRowBookMark(rows - 1).lVal, kPostings);
    }
}

// The journal opens on its last record, placed on the last row the grid says
// it shows whole; the columns taken for the texts of the rows shown, wider than
// the grid, bring the sideways scroll bar, and the count of rows tells it.
TEST_F(RowsheetTest, TheLastRecordIsPlacedOnALastRowNotUnderTheScrollBar)
{
    JournalForm form;
    form.open();
    form.m_grid.KeepTextsWhole();
    QWidget* view = form.m_grid.GetQWidget();
    view->resize(120, view->height());
    form.connect();
    form.position(0, 0, 3);
    _RecordsetPtr rs = form.m_grid.GetRecordSet();
    const long rows = form.m_grid.GetNRows();
    ASSERT_TRUE(qobject_cast<QTableView*>(view)->horizontalScrollBar()->isVisible());
    EXPECT_EQ(form.m_grid.GetCurRow(), rows - 1);
    EXPECT_EQ(rs->GetCollect("number").text(), QString::number(kPostings));
    EXPECT_EQ(form.m_grid.GetRowBookMark(rows - 1).lVal, kPostings);
}

TEST_F(RowsheetTest, ARefreshKeepsTheRecordOnItsVisibleRow)
{
    JournalForm form;
    form.open();
    form.connect();
    _RecordsetPtr rs = form.m_grid.GetRecordSet();
    rs->Bookmark = _variant_t(1497L);
    form.m_grid.SetCurCell(1, 3);
    ASSERT_EQ(rs->GetCollect("number").text(), QStringLiteral("1500"));
    const long row = form.m_grid.GetCurRow();
    const long kept = rs->AbsolutePosition;
    EXPECT_EQ(row, 3);

    form.connect();
    form.position(kept, row, form.m_grid.GetCurCol() < 0 ? 1 : form.m_grid.GetCurCol());
    rs = form.m_grid.GetRecordSet();
    EXPECT_EQ(form.m_grid.GetCurRow(), 3);
    EXPECT_EQ(rs->GetCollect("number").text(), QStringLiteral("1500"));
    EXPECT_EQ(form.m_grid.GetRowBookMark(3).lVal, 1500);
}

// A counted list opened on its last record: the record on the grid's last row,
// each row coloured by its record, and the top and the end of the list there.
void ExpectTheLastRecordOnTheLastRowAndTheTopAndEndThere(JournalForm& form, _RecordsetPtr rs, QTableView* view,
                                                         long rows)
{
    EXPECT_EQ(form.m_grid.GetCurRow(), rows - 1);
    EXPECT_EQ(form.m_grid.GetRowBookMark(rows - 1).lVal, kPostings);
    EXPECT_EQ(rs->GetCollect("number").text(), QString::number(kPostings));
    for (long row = 0; row < rows; ++row) {
        const long record = form.m_grid.GetRowBookMark(row).lVal;
        EXPECT_EQ(form.m_grid.GetRowFgClr(row), record % 7 == 0 || record % 10 == 0 ? 255u : 0u) << record;
    }
    view->scrollToTop();
    EXPECT_EQ(view->model()->index(0, 1).data().toString(), QStringLiteral("1"));
    view->scrollToBottom();
    EXPECT_EQ(view->model()->index(kPostings - 1, 1).data().toString(), QString::number(kPostings));
}

TEST_F(RowsheetTest, AListReadByItsKeyOpensOnItsLastScreenAndCountsBesideIt)
{
    JournalForm form;
    form.open();
    form.m_grid.SetOrderKey("id,npp");
    form.connect(kJournalSql, false);
    // A query without the key's fields opens as any ordered list without its
    // key does, on its last page before its count.
    EXPECT_FALSE(form.m_grid.GetRecordSet()->IsCounted());
    form.connect(kKeyedJournalSql, false);
    _RecordsetPtr rs = form.m_grid.GetRecordSet();
    form.position(0, 0, 3);
    const long rows = form.m_grid.GetNRows();
    auto* view = qobject_cast<QTableView*>(form.m_grid.GetQWidget());
    EXPECT_EQ(form.m_grid.GetCurRow(), rows - 1);
    EXPECT_EQ(rs->GetCollect("number").text(), QString::number(kPostings));
    EXPECT_LT(rs->GetRowsRead(), 4 * std::max(rows, 64L)) << "only the last screens were read";
    // The count comes: the records stay on their rows and the list has them all.
    form.m_grid.CountRecords();
    EXPECT_EQ(rs->RecordCount, kPostings);
    EXPECT_EQ(view->model()->rowCount(), kPostings);
    ExpectTheLastRecordOnTheLastRowAndTheTopAndEndThere(form, rs, view, rows);

    // A refresh with a kept position counts first, and keeps the record on its row.
    rs->Bookmark = _variant_t(1497L);
    form.m_grid.SetCurCell(1, 3);
    ASSERT_EQ(rs->GetCollect("number").text(), QStringLiteral("1500"));
    const long kept = rs->AbsolutePosition;
    form.connect(kKeyedJournalSql, false);
    form.m_grid.CountRecords();
    form.position(kept, 3, 1);
    rs = form.m_grid.GetRecordSet();
    EXPECT_EQ(form.m_grid.GetCurRow(), 3);
    EXPECT_EQ(rs->GetCollect("number").text(), QStringLiteral("1500"));
}

// An ordered list without its key opens on its last screen
// before it is counted, as a list read by its key does: the count comes
// through the event loop once the screen is painted, the records stay on
// their rows, and the top and the end are there after it. Scrolled to the
// top before the count, the list shows its first records.
TEST_F(RowsheetTest, AnOrderedListWithoutItsKeyOpensOnItsLastScreenBeforeItsCount)
{
    JournalForm form;
    form.open();
    form.connect(kJournalSql, false);
    _RecordsetPtr rs = form.m_grid.GetRecordSet();
    EXPECT_FALSE(rs->IsCounted());
    form.position(0, 0, 3);
    const long rows = form.m_grid.GetNRows();
    auto* view = qobject_cast<QTableView*>(form.m_grid.GetQWidget());
    EXPECT_EQ(form.m_grid.GetCurRow(), rows - 1);
    EXPECT_EQ(rs->GetCollect("number").text(), QString::number(kPostings));
    EXPECT_LT(rs->GetRowsRead(), 2 * std::max(rows, 64L)) << "the last page only";
    // The count comes: the records stay on their rows and the list has them all.
    const auto shownRows = [view] {
        QCoreApplication::processEvents();
        return static_cast<long long>(view->model()->rowCount());
    };
    ASSERT_TRUE(vornal::testing::WaitFor(shownRows, [](long long n) { return n == kPostings; }));
    EXPECT_TRUE(rs->IsCounted());
    EXPECT_EQ(rs->RecordCount, kPostings);
    ExpectTheLastRecordOnTheLastRowAndTheTopAndEndThere(form, rs, view, rows);

    // Another list, to the top before its count.
    const std::string all = std::string(kJournalSql).replace(std::string(kJournalSql).find("order by"), 0,
                                                             "where id > 0 ");
    form.connect(all.c_str(), false);
    ASSERT_FALSE(form.m_grid.GetRecordSet()->IsCounted());
    view->scrollToTop();
    EXPECT_EQ(view->model()->index(0, 1).data().toString(), QStringLiteral("1"));
    ASSERT_TRUE(vornal::testing::WaitFor(shownRows, [](long long n) { return n == kPostings; }));
    EXPECT_EQ(view->model()->index(view->rowAt(0), 1).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(view->model()->index(kPostings - 1, 1).data().toString(), QString::number(kPostings));
}

// A list that replaces a much longer one (a filter over a year of postings)
// has the row header let go of the longer list's rows at once, never row by
// row: its sections go to none and then to the new list's. A list that keeps
// most of the rows keeps their sections, and a list of the same length leaves
// the header alone. The new rows show at the grid's row height either way.
TEST_F(RowsheetTest, TheRowHeaderLetsGoOfALongerListAtOnce)
{
    const std::string few = std::string(kJournalSql).replace(std::string(kJournalSql).find("order by"), 0,
                                                             "where id <= 20 ");
    const std::string most = std::string(kJournalSql).replace(std::string(kJournalSql).find("order by"), 0,
                                                              "where id <= 60000 ");
    using Changes = QList<QPair<int, int>>;
    // A list longer than a page opens on its last page at the end of a
    // provisional count (a page and a row, or the same list's last
    // count) and takes its count after.
    const int opened = 65;
    const struct {
        const char* what;
        std::string before, after;
        Changes changes;
    } cases[] = {
        { "a filter of 20 over 100,000", kJournalSql, few, { { kPostings, 0 }, { 0, 20 } } },
        { "a filter keeping 60,000 of 100,000", kJournalSql, most,
          { { kPostings, 0 }, { 0, opened }, { opened, 60000 } } },
        { "the same list again", kJournalSql, kJournalSql, {} },
        { "the whole list after the filter", few, kJournalSql, { { 20, opened }, { opened, kPostings } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JournalForm form;
        form.open();
        form.connect(c.before.c_str());
        auto* view = qobject_cast<QTableView*>(form.m_grid.GetQWidget());
        Changes changes;
        QObject::connect(view->verticalHeader(), &QHeaderView::sectionCountChanged, view,
                         [&changes](int from, int to) { changes << qMakePair(from, to); });
        form.connect(c.after.c_str());
        EXPECT_EQ(changes, c.changes);
        form.position(0, 0, 3);
        const long n = form.m_grid.GetRecordSet()->RecordCount;
        const long rows = std::min(form.m_grid.GetNRows(), n);
        ASSERT_EQ(view->verticalHeader()->count(), n);
        EXPECT_EQ(view->verticalHeader()->length(), 16 * n);
        EXPECT_EQ(form.m_grid.GetCurRow(), rows - 1) << "the last record on the last row";
        EXPECT_EQ(form.m_grid.GetRowBookMark(rows - 1).lVal, n);
        for (long row = 0; row < rows; ++row) {
            const long id = form.m_grid.GetRowBookMark(row).lVal;
            EXPECT_EQ(view->rowHeight(static_cast<int>(id) - 1), 16);
            EXPECT_EQ(form.m_grid.GetRowFgClr(row), id % 7 == 0 || id % 10 == 0 ? 255u : 0u) << "record " << id;
        }
    }
}

// The widths of the texts shown are kept from screen to screen, for the font
// they were measured in: in a larger font the same texts take more room.
TEST_F(RowsheetTest, TextsKeptWholeAreMeasuredAgainInALargerFont)
{
    JournalForm form;
    form.open();
    form.m_grid.KeepTextsWhole();
    form.connect();
    auto* view = qobject_cast<QTableView*>(form.m_grid.GetQWidget());
    // The note column ("Проводка 100000") of the first row shown, whole in the grid's font.
    const auto noteFits = [view] {
        const QString text = view->model()->index(view->rowAt(0), 4).data().toString();
        return !text.isEmpty() && view->columnWidth(4) >= QFontMetrics(view->font()).horizontalAdvance(text);
    };
    EXPECT_TRUE(noteFits());
    QFont larger = view->font();
    larger.setPixelSize(4 * QFontInfo(larger).pixelSize());
    view->setFont(larger);
    // A narrower grid takes its widths again, over the same rows.
    view->resize(view->width() - 10, view->height());
    EXPECT_TRUE(noteFits()) << view->columnWidth(4);
}

// A refill with longer texts widens their column once its rows are shown.
TEST_F(RowsheetTest, KeepsTheTextsOfARefillWhole)
{
    JournalForm form;
    form.open();
    form.m_grid.KeepTextsWhole();
    form.connect();
    auto* view = qobject_cast<QTableView*>(form.m_grid.GetQWidget());
    const int before = view->columnWidth(4);
    form.connect("select fil_id, d, id as number, kol, s, "
                 "concat(prim, ' с приложением акта сверки расчетов и трех счетов-фактур') as so "
                 "from ledmark_provodki order by id, npp");
    const QString text = view->model()->index(view->rowAt(0), 4).data().toString();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(view->columnWidth(4), QFontMetrics(view->font()).horizontalAdvance(text));
    EXPECT_GT(view->columnWidth(4), before);
}

// The grid fills its lines itself on the very pixels the table strokes them
// on: the rows, a row of its own colour, the current cell and a column hidden
// look the same as under the table's own grid, scrolled and repainted in part.
TEST_F(RowsheetTest, TheGridsFilledLinesAreThePixelsOfTheTablesOwn)
{
    JournalForm form;
    form.open();
    form.connect();
    form.position(0, 2, 3);
    form.m_grid.SetColHidden(1, 1);
    auto* view = qobject_cast<QTableView*>(form.m_grid.GetQWidget());
    ASSERT_EQ(view->gridStyle(), Qt::NoPen);
    const auto picture = [view] { return view->viewport()->grab().toImage(); };
    const auto ownStroke = [&](auto&& shown) {
        view->setGridStyle(Qt::SolidLine);
        const QImage stroked = shown();
        view->setGridStyle(Qt::NoPen);
        return stroked;
    };
    const QImage filled = picture();
    EXPECT_EQ(filled, ownStroke(picture));
    // A part of the viewport painted alone, the columns scrolled sideways.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    const QRect part(7, 5, view->viewport()->width() / 2, view->viewport()->height() / 3);
    const auto partly = [view, part] { return view->viewport()->grab(part).toImage(); };
    EXPECT_EQ(partly(), ownStroke(partly));
}

TEST_F(RowsheetTest, DoubleClickAndEnterReachTheForm)
{
    JournalForm form;
    form.open();
    form.connect();
    form.position(0, 0, 1);
    auto* view = qobject_cast<QTableView*>(form.m_grid.GetQWidget());
    const QModelIndex second = view->model()->index(form.m_grid.GetRowBookMark(1).lVal - 1, 1);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(second).center());
    form.m_grid.SetFocus0();
    afxtest::pressKey(view, Qt::Key_Return);
    const QString number = QString::number(form.m_grid.GetRowBookMark(1).lVal);
    EXPECT_EQ(form.log, QStringList({ "dbl " + number, "key 13" }));
    EXPECT_TRUE(form.IsWindowVisible()) << "Enter is the journal's, not the default button's";
    EXPECT_EQ(form.m_grid.GetCurRow(), 1);
}

// The count of `sql` asked once on `connection`.
long long CountNow(_ConnectionPtr connection, const QString& sql)
{
    _RecordsetPtr rows = connection->Execute(_bstr_t(sql), nullptr, adCmdText);
    return rows && !rows->GetadoEOF() ? rows->GetCollect(0L).toInt64() : -1;
}

// A text far down a list read by position, longer than any the list's first
// screens hold, is shown whole: each part of the list read brings its texts
// as long as they are (on PostgreSQL the server's cursor is read a page at a
// time, each page declaring its own text widths).
TEST_F(RowsheetTest, ALongTextFarDownTheListIsShownWhole)
{
    const long farRecord = 60000;
    const QString tail(3000, QChar(0x0436));
    const std::string sql = QStringLiteral("select fil_id, d, id as number, kol, s, case when id = %1 then "
                                           "concat(prim, repeat('%2', 3000)) else prim end as so "
                                           "from ledmark_provodki order by id, npp")
                                .arg(farRecord)
                                .arg(QChar(0x0436))
                                .toStdString();
    JournalForm form;
    form.open();
    form.connect(sql.c_str());
    QCoreApplication::processEvents();
    auto* view = qobject_cast<QTableView*>(form.m_grid.GetQWidget());
    const QString expected = QStringLiteral("Проводка %1").arg(farRecord) + tail;
    // The top first, then the long text's screen.
    EXPECT_EQ(view->model()->index(0, 4).data().toString(), QStringLiteral("Проводка 1"));
    _RecordsetPtr rs = form.m_grid.GetRecordSet();
    rs->Bookmark = _variant_t(farRecord - 2);
    form.m_grid.SetCurCell(4, 2);
    EXPECT_EQ(rs->GetCollect("so").text(), expected);
    EXPECT_EQ(view->model()->index(farRecord - 1, 4).data().toString(), expected);
    EXPECT_EQ(view->model()->index(farRecord, 4).data().toString(), QStringLiteral("Проводка %1").arg(farRecord + 1));
    EXPECT_LT(rs->GetRowsRead(), 10000) << "only the screens shown were read";
}

// A list read without its key never leaves the grid's connection inside a
// transaction while it is shown or once its window is closed, whenever the
// window goes: another user's change of the table's definition never waits
// for it. The list is opened on its last page in a transaction that ends
// once its screen is painted, the server keeping the rest of the rows as it
// commits (PostgreSQL) or the driver taking them before the end (MariaDB); a
// window closed meanwhile ends it at once.
TEST_F(RowsheetTest, AListWithoutItsKeyHoldsNoTransactionOnceShownOrClosed)
{
    const bool postgres = vornal::testing::TestDriverId() == 2;
    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    // The run of the query after the paint sleeps half-way. On PostgreSQL the
    // sequence counts the rows the server made (the opening makes its last
    // page only, from the ordering turned round); MariaDB works out a row's
    // columns as it sends it, and the opening sends its last page only.
    std::string sleeping = "select fil_id, d, concat('Справка ', id) as doc_name, id as number, npp, kol, s, "
                           "prim as so, if(id = " + std::to_string(kPostings / 2) + ", sleep(5), 0) as pause "
                           "from ledmark_provodki order by id, npp";
    if (postgres) {
        other->Execute("drop sequence if exists rowsheet_rows_made", nullptr, adExecuteNoRecords);
        other->Execute("create sequence rowsheet_rows_made", nullptr, adExecuteNoRecords);
        other->Execute(_bstr_t(QStringLiteral(
                           "create or replace function rowsheet_pause(n bigint) returns int language plpgsql as "
                           "$$ begin if n = %1 then perform pg_sleep(5); end if; return 0; end $$")
                                   .arg(kPostings / 2)),
                       nullptr, adExecuteNoRecords);
        sleeping = "select fil_id, d, concat('Справка ', id) as doc_name, id as number, npp, kol, s, prim as so, "
                   "rowsheet_pause(nextval('rowsheet_rows_made')) as pause from ledmark_provodki order by id, npp";
    }
    enum class Close { Never, BeforeTheEventLoop, WhileTheServerCommits, AfterTheCommit };
    const struct {
        const char* what;
        Close close;
    } cases[] = {
        { "shown, the event loop turned", Close::Never },
        { "closed before the event loop turned", Close::BeforeTheEventLoop },
        { "closed while the server commits the rest", Close::WhileTheServerCommits },
        { "closed after the commit", Close::AfterTheCommit },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto transactions = [&other] { return vornal::testing::TransactionsBesideCount(other); };
        auto form = std::make_unique<JournalForm>();
        form->open();
        form->connect(c.close == Close::WhileTheServerCommits ? sleeping.c_str() : kJournalSql, false);
        form->position(0, 0, 3);
        EXPECT_EQ(form->m_grid.GetRecordSet()->GetCollect("so").text(), QStringLiteral("Проводка %1").arg(kPostings));
        if (c.close != Close::BeforeTheEventLoop)
            QCoreApplication::processEvents();
        if (c.close == Close::WhileTheServerCommits)
            ASSERT_TRUE(vornal::testing::WaitForCount(other, vornal::testing::SleepingInTheDatabaseCountSql(),
                                                      [](long long n) { return n == 1; }))
                << "the commit's run of the query reached its pause";
        // On MariaDB the driver takes the rest of the rows before the end
        // (seconds for 100,000 on a loaded machine).
        if (c.close == Close::Never || c.close == Close::AfterTheCommit)
            ASSERT_TRUE(vornal::testing::WaitFor(transactions, [](long long n) { return n == 0; }, 30000))
                << "the list's transaction ended on its own";
        if (c.close == Close::Never) {
            // The rest of the rows are there after the commit, far from those read.
            form->m_grid.CountRecords();
            ASSERT_EQ(form->m_grid.GetRecordSet()->RecordCount, kPostings);
            auto* view = qobject_cast<QTableView*>(form->m_grid.GetQWidget());
            EXPECT_EQ(view->model()->index(49999, 4).data().toString(), QStringLiteral("Проводка 50000"));
            EXPECT_EQ(view->model()->index(0, 4).data().toString(), QStringLiteral("Проводка 1"));
            other->Execute("alter table ledmark_provodki rename to ledmark_provodki_away", nullptr, adExecuteNoRecords);
            other->Execute("alter table ledmark_provodki_away rename to ledmark_provodki", nullptr, adExecuteNoRecords);
            EXPECT_EQ(view->model()->index(kPostings - 1, 4).data().toString(),
                      QStringLiteral("Проводка %1").arg(kPostings));
            continue;
        }
        QElapsedTimer closing;
        closing.start();
        form.reset();
        EXPECT_LT(closing.elapsed(), 3000) << "the window went without waiting for the server's commit";
        EXPECT_EQ(transactions(), 0) << "no session of the list is left in a transaction";
        EXPECT_EQ(CountNow(other, vornal::testing::SleepingInTheDatabaseCountSql()), 0)
            << "the commit nobody waits for was stopped on the server";
    }
    if (postgres) {
        other->Execute("drop function rowsheet_pause(bigint)", nullptr, adExecuteNoRecords);
        other->Execute("drop sequence rowsheet_rows_made", nullptr, adExecuteNoRecords);
    }
}

// Records that cannot be read (the table went while the list was open) are
// marked as unread, never shown as blank rows, and the failure is shown once.
TEST_F(RowsheetTest, RecordsThatCannotBeReadAreMarkedAndReportedOnce)
{
    JournalForm form;
    form.open();
    form.m_grid.SetOrderKey("id,npp");
    form.connect(kKeyedJournalSql);
    form.m_grid.CountRecords();
    auto* view = qobject_cast<QTableView*>(form.m_grid.GetQWidget());
    auto* records = qobject_cast<gridbase::RowsheetModel*>(view->model());
    ASSERT_NE(records, nullptr);
    EXPECT_FALSE(records->incomplete());
    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    other->Execute("alter table ledmark_provodki rename to ledmark_provodki_away", nullptr, adExecuteNoRecords);
    vornal::testing::DbReportRecorder reports;
    const QString first = view->model()->index(0, 0).data().toString();
    const QString second = view->model()->index(5000, 0).data().toString();
    other->Execute("alter table ledmark_provodki_away rename to ledmark_provodki", nullptr, adExecuteNoRecords);
    QCoreApplication::processEvents();
    EXPECT_EQ(first, gridbase::RowsheetModel::kUnreadRow);
    EXPECT_EQ(second, gridbase::RowsheetModel::kUnreadRow);
    EXPECT_TRUE(records->incomplete());
    ASSERT_EQ(reports.reports().size(), 1u) << "one report for the list, not one per row";
    EXPECT_NE(reports.reports()[0].details.Find("не полностью"), -1);
}

} // namespace
