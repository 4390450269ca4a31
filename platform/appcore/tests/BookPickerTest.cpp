// The reference-book picker driven as a user would: one row answered into a
// control (its change notification runs), several rows joined by ",", answers
// by message with control id -1 and 0 (an integer id, or a text that is valid
// while the handler runs), the four kinds of filter, deleted rows left out,
// cancelling, and a book the configuration does not know.
#include "CDataArchive.h"
#include "CHelpers.h"
#include "ChooserForm.h"
#include "CCellwork.h"
#include "ConfigGlobals.h"
#include "DbReportRecorder.h"
#include "GridQuery.h"
#include "FreshDatabase.h"
#include "InteractionScript.h"
#include "PickerList.h"
#include "PostingsGrid.h"
#include "ndbcore.h"
#include "res/AppcoreResource.h"
#include "res/TestResource.h"

#include <QApplication>
#include <QListWidget>
#include <QMap>
#include <gtest/gtest.h>

namespace {

using pickertest::ClickRows;
using pickertest::Rows;

// The configuration archive is expected in the folder named by the VORNAL_BIN environment
// variable.
std::string BuiltArchive() { return qEnvironmentVariable("VORNAL_BIN").toStdString() + "/vornal.cfa"; }

class BookPicker : public ::testing::Test {
protected:
    // Each test starts from a fresh database with the built archive loaded and a picker_book table
    // of four rows. Row 4 has dt_del set, so the picker must leave it out, as the listed rows
    // show.
    void SetUp() override
    {
        ASSERT_TRUE(vornal::testing::UseFreshDatabase());
        ASSERT_TRUE(GetDataArchive()->LoadFile(BuiltArchive().c_str()));
        ASSERT_TRUE(ExecuteSql(CString(vornal::testing::ForTestServer("drop table if exists picker_book\n"
                               "create table picker_book (id int primary key, name varchar(100), fil_id int, "
                               "dt_del datetime null)\n"
                               "insert into picker_book values (1,'Бюджет основной',1,null),"
                               "(2,'Внебюджет',2,null),(3,'Бюджет целевой',1,null),(4,'Удалённый',1,now())"))));
    }
};

TEST_F(BookPicker, OneRowIntoAControl)
{
    // The control starts out holding code 2, so the picker opens with row 2 current, at index 1.
    CChooserForm form;
    form.SetText(IDC_TEST_CODE, "2");
    afxtest::InteractionScript script;
    QStringList listed;
    script.dialog(IDD_SPR_PICKER, [&](afxtest::DialogStep& d) {
        listed = Rows(d);
        EXPECT_EQ(pickertest::PickerList(d)->currentRow(), 1) << "the control's code is the current row";
        // Both fragments must match: "бюд" alone would also keep row 1, but only row 3 contains
        // both.
        d.type(IDC_PICKER_SEARCH, QStringLiteral("бюд цел"));
        EXPECT_EQ(Rows(d).size(), 1);
        pickertest::DoubleClickRow(d, QStringLiteral("3"));
    });
    // With UINT(-1) as the message and a real control id, the choice goes into the control and
    // fires its change notification once; no answer by message is sent.
    EXPECT_EQ(CHelpers::GetInSpr("picker_book", &form, IDC_TEST_CODE, nullptr, UINT(-1), 0, 0), IDOK);
    script.verify();
    EXPECT_EQ(listed, QStringList({"1   Бюджет основной", "2   Внебюджет", "3   Бюджет целевой"}));
    EXPECT_EQ(form.Text(IDC_TEST_CODE), QStringLiteral("3"));
    EXPECT_EQ(form.changes, QStringList({"code:3"}));
    EXPECT_TRUE(form.answers.empty());
}

TEST_F(BookPicker, SeveralRowsIntoAControlJoinedByComma)
{
    CChooserForm form;
    afxtest::InteractionScript script;
    script.dialog(IDD_SPR_PICKER_MULTI, [](afxtest::DialogStep& d) {
        // Rows clicked as 3 then 1 come back as "1,3", joined in list order rather than click
        // order; the final argument 1 asks for the multi-row picker.
        ClickRows(d, {QStringLiteral("3"), QStringLiteral("1")});
    });
    CHelpers::GetInSpr("picker_book", &form, IDC_TEST_CODES, nullptr, UINT(-1), 0, 1);
    script.verify();
    EXPECT_EQ(form.Text(IDC_TEST_CODES), QStringLiteral("1,3"));
}

TEST_F(BookPicker, AnswersByMessage)
{
    // Control id -1 or 0 sends the choice as message 0x465 instead of writing a control, with
    // wParam and lParam carrying the same value. With textAnswers set, the answer is checked as
    // text in a.text; otherwise lParam is compared as a number.
    struct Case {
        int ctrlId;
        short answerKind;
        int multi;
        QStringList rows;
        bool asText;
        QString answer;
    } cases[] = {
        {-1, 0, 0, {"2"}, false, "2"},
        {0, 0, 0, {"3"}, false, "3"},
        {0, 2, 0, {"3"}, true, "3"},
        {-1, 0, 1, {"1", "2"}, true, "1,2"},
    };
    for (const Case& c : cases) {
        CChooserForm form;
        form.textAnswers = c.asText;
        afxtest::InteractionScript script;
        script.dialog(c.multi ? IDD_SPR_PICKER_MULTI : IDD_SPR_PICKER,
                      [&](afxtest::DialogStep& d) { ClickRows(d, c.rows); });
        CHelpers::GetInSpr("picker_book", &form, c.ctrlId, nullptr, 0x465, c.answerKind, c.multi);
        script.verify();
        ASSERT_EQ(form.answers.size(), 1u) << c.ctrlId << " " << c.multi;
        const CChooserForm::Answer& a = form.answers[0];
        EXPECT_EQ(a.msg, 0x465u);
        EXPECT_EQ(a.wParam, WPARAM(a.lParam));
        EXPECT_FALSE(a.chooserOpen) << "the answer comes once the chooser has closed";
        if (c.asText)
            EXPECT_EQ(a.text, c.answer);
        else
            EXPECT_EQ(QString::number(a.lParam), c.answer);
        // A choice answered by message leaves every control of the form unchanged.
        EXPECT_TRUE(form.changes.isEmpty());
    }
}

// The picker used with the keyboard alone, the focus wherever it opens:
// "<Down>" and the like are keys, anything else is typed.
TEST_F(BookPicker, KeysAloneChooseAndCancel)
{
    // The filter "where id=2" leaves one row, so Return, or Down then Return, both choose 2.
    // Without a filter, row 1 is current at first; Down Down Up ends on row 2, PgDown reaches the
    // last row 3 and typing "цел" narrows the list to row 3. Escape cancels and leaves the control
    // empty, and the multi-row picker also takes the current row on Return.
    struct Case {
        const char* filter;
        int multi;
        QStringList keys;
        int result;
        QString answer;
    } cases[] = {
        {"where id=2", 0, {"<Return>"}, IDOK, "2"},
        {"where id=2", 0, {"<Down>", "<Return>"}, IDOK, "2"},
        {nullptr, 0, {"<Return>"}, IDOK, "1"},
        {nullptr, 0, {"<Down>", "<Down>", "<Up>", "<Return>"}, IDOK, "2"},
        {nullptr, 0, {"<PgDown>", "<Return>"}, IDOK, "3"},
        {nullptr, 0, {"цел", "<Return>"}, IDOK, "3"},
        {nullptr, 0, {"<Down>", "<Escape>"}, IDCANCEL, ""},
        {nullptr, 1, {"<Down>", "<Return>"}, IDOK, "2"},
    };
    const QMap<QString, Qt::Key> keys = {{"<Return>", Qt::Key_Return}, {"<Down>", Qt::Key_Down},
                                         {"<Up>", Qt::Key_Up},         {"<PgDown>", Qt::Key_PageDown},
                                         {"<Escape>", Qt::Key_Escape}};
    for (const Case& c : cases) {
        // A label of the filter and keys, printed when a case fails.
        const QString what = QStringLiteral("%1 %2").arg(c.filter ? c.filter : "").arg(c.keys.join(u' '));
        CChooserForm form;
        afxtest::InteractionScript script;
        script.dialog(c.multi ? IDD_SPR_PICKER_MULTI : IDD_SPR_PICKER, [&](afxtest::DialogStep& d) {
            for (const QString& k : c.keys) {
                // Names in the map are pressed as single keys; anything else is typed as text.
                // Both go to whatever widget holds the focus at that moment.
                if (keys.contains(k))
                    afxtest::pressKey(QApplication::focusWidget(), keys.value(k));
                else
                    afxtest::typeKeys(QApplication::focusWidget(), k);
            }
        });
        EXPECT_EQ(CHelpers::GetInSpr("picker_book", &form, IDC_TEST_CODE, c.filter, UINT(-1), 0, c.multi), c.result)
            << what.toStdString();
        script.verify();
        EXPECT_EQ(form.Text(IDC_TEST_CODE), c.answer) << what.toStdString();
    }
}

TEST_F(BookPicker, FiltersOfEachKind)
{
    // Four filter forms are covered. A "where" clause and an " and" clause both narrow the book's
    // rows, and a full select keeps its own order, giving rows 2 then 1. Plain text is put into
    // the search box instead.
    struct Case {
        const char* filter;
        QStringList rows;
        QString search;
    } cases[] = {
        {"where fil_id=1", {"1   Бюджет основной", "3   Бюджет целевой"}, ""},
        {" and fil_id in (2)", {"2   Внебюджет"}, ""},
        {"select id, name from picker_book where id<3 order by id desc", {"2   Внебюджет", "1   Бюджет основной"}, ""},
        {"внебюд", {"2   Внебюджет"}, "внебюд"},
    };
    for (const Case& c : cases) {
        CChooserForm form;
        afxtest::InteractionScript script;
        script.dialog(IDD_SPR_PICKER, [&](afxtest::DialogStep& d) {
            EXPECT_EQ(Rows(d), c.rows) << c.filter;
            EXPECT_EQ(d.text(IDC_PICKER_SEARCH), c.search);
            // Cancelling must answer IDCANCEL and leave the control empty, with no change
            // notification.
            d.click(IDCANCEL);
        });
        EXPECT_EQ(CHelpers::GetInSpr("picker_book", &form, IDC_TEST_CODE, c.filter, UINT(-1), 0, 0), IDCANCEL);
        script.verify();
        EXPECT_TRUE(form.changes.isEmpty());
        EXPECT_EQ(form.Text(IDC_TEST_CODE), QString());
    }
}

TEST_F(BookPicker, BooksByPickerKeyAndUnknownBooks)
{
    CChooserForm form;
    afxtest::InteractionScript script;
    // The book from I_GetSprSU_Id(7) opens with the title checked here. The message step is queued
    // after the dialog step and serves the second call, which names an unknown book and answers
    // IDCANCEL without a picker.
    script.dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) {
        EXPECT_EQ(d.window()->GetQWidget()->windowTitle(), QStringLiteral("Источники финансирования"));
        EXPECT_FALSE(Rows(d).isEmpty());
        ClickRows(d, {QStringLiteral("2")});
    })
        .message(QStringLiteral("Справочник «нет такого» не найден в конфигурации"), IDOK);
    CHelpers::GetInSpr(I_GetSprSU_Id(7), &form, IDC_TEST_CODE, nullptr, UINT(-1), 0, 0);
    EXPECT_EQ(form.Text(IDC_TEST_CODE), QStringLiteral("2"));
    EXPECT_EQ(CHelpers::GetInSpr("нет такого", &form, IDC_TEST_CODE, nullptr, UINT(-1), 0, 0), IDCANCEL);
    script.verify();
}

} // namespace

namespace {

// The server dropped the connection (a restart): the picker's list and a
// grid filled from a query are read on a new one, as every read of the layer
// is, and nothing is reported.
TEST_F(BookPicker, ListsAndGridsAreReadAfterTheServerDroppedTheConnection)
{
    // Every database report made during the test is collected, and none is expected.
    vornal::testing::DbReportRecorder reports;
    // The connection is dropped just before each read, so each read has to open a new one.
    auto drop = [] { ASSERT_TRUE(vornal::testing::DropTheLayersConnection()); };
    drop();
    appcore::PickerSetup setup;
    // The query selects dt_del, so the deleted row 4 is left out, and 3 of the 4 rows come back.
    setup.sql = "select id,name,dt_del from picker_book order by id";
    appcore::PickerRows rows;
    EXPECT_TRUE(appcore::LoadPickerRows(setup, rows));
    EXPECT_EQ(rows.rows.size(), 3u);

    CWnd holder;
    ASSERT_TRUE(holder.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    CCellwork grid;
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 180), &holder, 100));
    drop();
    // This query selects no dt_del, and the grid ends with 4 rows, one for each row of the table.
    EXPECT_TRUE(appcore::FillGridFromQuery(grid, "select id,name from picker_book order by id", true));
    EXPECT_EQ(grid.GetNRows(), 4);
    // A document's postings grid.
    ASSERT_TRUE(ExecuteSql("delete from ledmark_provodki where id=990001;\n"
                           "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,kred0,kred1,kred2,kred3,s) values "
                           "(990001,1,'2024-03-01','1','201','04','510','1','201','11','610',10),"
                           "(990001,2,'2024-03-01','1','201','04','510','1','201','11','610',20)"));
    CCellwork postings;
    ASSERT_TRUE(postings.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 180), &holder, 101));
    drop();
    // Both postings inserted for document 990001 must come back after the drop; they are removed
    // again once the check is done.
    EXPECT_TRUE(appcore::FillPostingsGrid(postings, 990001, 1));
    EXPECT_EQ(postings.GetNRows(), 2);
    ExecuteSql("delete from ledmark_provodki where id=990001");
    EXPECT_TRUE(reports.reports().empty());
}

} // namespace

namespace {

// A chooser's rows hold each value as the layer writes it, the same from
// either server: a date, sums to the kopeck (a negative one with its trailing
// zero), a text longer than a driver's default width whole, an empty text, and
// NULLs as empty cells; a deleted row is left out.
TEST_F(BookPicker, RowsHoldEveryValueAsTheLayerWritesIt)
{
    // Three hundred copies of one letter followed by five more letters make 305 characters, and
    // all of them must come back.
    const QString longName = QString(300, QChar(0x0416)) + QStringLiteral("конец");
    ASSERT_TRUE(ExecuteSql(CString(vornal::testing::ForTestServer(
        "drop table if exists picker_values\n"
        "create table picker_values (id int primary key, d date null, s decimal(15,2) null, "
        "name varchar(400) null, dt_del datetime null)\n"
        "insert into picker_values values (1,'2024-03-05',1234.56,'" + longName + "',null),"
        "(2,null,0.01,'',null),(3,'2024-12-31',-7.10,null,null),(4,'2024-01-01',1,'Удалённый',now()),"
        "(5,'2023-01-09',null,'Ёлка',null)"))));
    struct Expected {
        const char* key;
        QStringList cells;
    };
    // Five columns are selected but four cells come back, because dt_del only serves to leave out
    // row 4. Dates read as dd.mm.yyyy, and a NULL date, sum or name becomes an empty cell.
    const Expected expected[] = {
        {"1", {"1", "05.03.2024", "1234.56", longName}},
        {"2", {"2", "", "0.01", ""}},
        {"3", {"3", "31.12.2024", "-7.10", ""}},
        {"5", {"5", "09.01.2023", "", "Ёлка"}},
    };
    appcore::PickerSetup setup;
    setup.sql = "select id,d,s,name,dt_del from picker_values order by id";
    appcore::PickerRows rows;
    ASSERT_TRUE(appcore::LoadPickerRows(setup, rows));
    ASSERT_EQ(rows.captions.size(), 4u);
    // Without asked columns, each caption is the column's own name.
    EXPECT_EQ(rows.captions[1], CString("d"));
    ASSERT_EQ(rows.rows.size(), std::size(expected));
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        EXPECT_EQ(rows.rows[r].key, CString(expected[r].key)) << "row " << r;
        QStringList cells;
        for (const CString& cell : rows.rows[r].cells)
            cells << cell.ToQString();
        EXPECT_EQ(cells, expected[r].cells) << "row " << r;
    }
    // The shown columns in the asked order, the key a column not shown.
    setup.columns = {{"name", "Название"}, {"s", ""}};
    setup.keyField = "d";
    ASSERT_TRUE(appcore::LoadPickerRows(setup, rows));
    ASSERT_EQ(rows.captions.size(), 2u);
    EXPECT_EQ(rows.captions[0], CString("Название"));
    EXPECT_EQ(rows.captions[1], CString("s"));
    ASSERT_EQ(rows.rows.size(), 4u);
    EXPECT_EQ(rows.rows[2].key, CString("31.12.2024"));
    EXPECT_EQ(rows.rows[2].cells[0], CString());
    EXPECT_EQ(rows.rows[2].cells[1], CString("-7.10"));
    EXPECT_EQ(rows.rows[0].cells[0].ToQString(), longName);
    // The table is dropped so later runs start without it.
    ExecuteSql("drop table if exists picker_values");
}

} // namespace
