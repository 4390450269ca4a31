// The folder chooser and the message-box report of database errors, taken
// through the interaction script as a user would.
#include "FreshDatabase.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "dlg/AfxFailureScope.h"
#include "ndbcore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstring>
#include <functional>

namespace {

// Fills the chooser request that the script hands over with the folder the fake user picks and the
// result the chooser gives back; the second step's result of 0 makes BrowseForFolder return 0,
// which the test treats as a cancel.
void Answer(afxtest::DialogStep& step, const char* folder, int result)
{
    step.request().answer = folder;
    step.request().result = result;
}

TEST(WindowHelpers, FolderChooserFillsTheBufferOnlyWhenChosen)
{
    // The three chooser steps are used in order, one for each BrowseForFolder call below, and each
    // step answers only its own call.
    afxtest::InteractionScript script;
    script.chooser("folder", [](afxtest::DialogStep& s) {
              // The first step checks that the title and the buffer's current contents reach the
              // chooser as its text and as its starting answer.
              EXPECT_EQ(s.request().text, CString("Выбор директории источника"));
              EXPECT_EQ(s.request().answer, CString("/tmp/старт"));
              Answer(s, "/tmp/отчёты", 1);
          })
        .chooser("folder", [](afxtest::DialogStep& s) { Answer(s, "", 0); })
        .chooser("folder", [](afxtest::DialogStep& s) { Answer(s, std::string(300, 'x').c_str(), 1); });
    // The buffer holds 261 bytes, so the third step's 300-character folder cannot fit. That call
    // must fail and leave the previous folder untouched.
    char buffer[261] = "/tmp/старт";
    EXPECT_NE(BrowseForFolder(nullptr, "Выбор директории источника", buffer), 0);
    EXPECT_STREQ(buffer, "/tmp/отчёты");
    // A cancelled chooser returns 0 and must leave the folder chosen earlier in the buffer.
    EXPECT_EQ(BrowseForFolder(nullptr, "Выбор директории вывода", buffer), 0) << "cancelled";
    EXPECT_STREQ(buffer, "/tmp/отчёты");
    EXPECT_EQ(BrowseForFolder(nullptr, "Выбор директории вывода", buffer), 0) << "too long for the buffer";
    EXPECT_STREQ(buffer, "/tmp/отчёты");
    // Checks that every scripted step was used and that no call went unscripted.
    script.verify();
}

// The error box: one line of what failed, in Russian only; the kind's
// advice, the server's and the driver's own words and the whole statement
// behind "Подробнее".
TEST(WindowHelpers, ADatabaseErrorReadsAsOneLineWithTheDetailsBelow)
{
    ASSERT_TRUE(vornal::testing::UseFreshDatabase());
    ASSERT_TRUE(ExecuteSql("create table box_test (id int primary key, note varchar(20))\n"
                           "insert into box_test values (1, 'первая')"));
    // The server's own state and words, as each server gives them.
    const bool postgres = vornal::testing::TestDriverId() == 2;
    // The SQLSTATE line and the server's wording differ by server. TestDriverId returns 2 only
    // when VORNAL_TEST_SERVER is postgresql.
    const QStringList duplicate =
        postgres ? QStringList{QStringLiteral("SQLSTATE 23505"),
                               QStringLiteral("duplicate key value violates unique constraint \"box_test_pkey\"")}
                 : QStringList{QStringLiteral("SQLSTATE 23000, код 1062"),
                               QStringLiteral("]Duplicate entry '1' for key 'PRIMARY'")};
    const QStringList missing =
        postgres ? QStringList{QStringLiteral("SQLSTATE 42P01"), QStringLiteral("relation \"no_such_table\" does not exist")}
                 : QStringList{QStringLiteral("SQLSTATE 42S02"),
                               QStringLiteral("Table '%1.no_such_table' doesn't exist").arg(GetDataBaseName().ToQString())};
    // Each case pairs an action that fails with the exact line expected in the box and the
    // fragments that the details text must contain.
    struct Case {
        const char* what;
        std::function<void()> fail;
        QString line;
        QStringList inDetails;
    } cases[] = {
        {"a document's save refused by the server",
         [] {
             // The task's text becomes the start of the box's line, as the expected line shows.
             // The insert repeats key 1, which is already in the table, so the server refuses it.
             CDbTask task("Не удалось записать документ");
             ExecuteSql("insert into box_test values (1, 'вторая')");
         },
         QStringLiteral("Не удалось записать документ: данные нарушают правила базы данных."),
         QStringList{DbErrorMessage(DbErrorKind::Constraint).ToQString(),
                     QStringLiteral("insert into box_test values (1, 'вторая')")}
             + duplicate},
        {"a read of a table that is not there",
         [] { ExecuteString("select note as str from no_such_table"); },
         QStringLiteral("Не удалось прочитать данные."),
         QStringList{QStringLiteral("select note as str from no_such_table")} + missing},
        {"the server gone",
         [] {
             // Builds the error by hand with one diagnostic, so the lost-connection message is
             // tested without dropping a real connection.
             ReportDBError(_com_error(E_FAIL, "Lost connection", "выполнение: update tn set g=2026",
                                      {DbDiagnostic{"HY000", 2013, "[ma-3.1.20]Lost connection to server during query"}}),
                           1, NULL);
         },
         QStringLiteral("Нет связи с сервером базы данных."),
         {DbErrorMessage(DbErrorKind::ConnectionLost).ToQString(), QStringLiteral("SQLSTATE HY000, код 2013"),
          QStringLiteral("[ma-3.1.20]Lost connection to server during query"), QStringLiteral("update tn set g=2026")}},
    };
    // Sends reports to the dialog for this test. The hook installed for the whole run fails tests
    // on reports that no recorder takes, so it is put back afterwards.
    const DbErrorHook previous = SetDbErrorHook(&ShowDbErrorReport);
    for (const Case& c : cases) {
        // Each case gets a fresh script, so its details hold only that case's report.
        afxtest::InteractionScript script;
        script.message(c.line, IDOK);
        c.fail();
        script.verify();
        // Exactly one details text means the failing action produced exactly one report.
        ASSERT_EQ(script.details().size(), 1) << c.what;
        for (const QString& part : c.inDetails)
            EXPECT_TRUE(script.details()[0].contains(part))
                << c.what << ": " << part.toStdString() << " in " << script.details()[0].toStdString();
    }
    SetDbErrorHook(previous);
    EXPECT_EQ(LoadIconAsBitmap(nullptr, 64999), nullptr);
}

// Enter in the error box answers it with its default button and closes it,
// wherever the focus is; "Подробнее..." opens the details only when pressed.
TEST(WindowHelpers, EnterClosesTheErrorBoxAndOpensNoDetails)
{
    const DbErrorHook previous = SetDbErrorHook(&ShowDbErrorReport);
    // detailsShown starts true, so if the callback never runs, the final EXPECT_FALSE still fails.
    bool closed = false, detailsShown = true;
    afxtest::InteractionScript script;
    // The callback runs while the box is up. It finds the box among the top-level widgets and
    // drives it by key, as a user would.
    script.message(QStringLiteral("Нет связи с сервером базы данных."), IDOK, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<QMessageBox*>(w))
                box = found;
        ASSERT_NE(box, nullptr);
        box->show();
        QApplication::processEvents();
        // No widget may have focus yet; in that case Return goes to the box itself.
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        afxtest::pressKey(focused, Qt::Key_Return);
        QApplication::processEvents();
        // Counts as closed only if the box is hidden and the button it reports as clicked carries
        // IDOK in its afx_id property.
        closed = !box->isVisible() && box->clickedButton() && box->clickedButton()->property("afx_id").toInt() == IDOK;
        detailsShown = false;
        // Any visible text edit inside the box counts as the details having been opened.
        for (QWidget* child : box->findChildren<QWidget*>())
            if (child->inherits("QTextEdit") && child->isVisible())
                detailsShown = true;
    });
    ReportDBError(_com_error(E_FAIL, "Lost connection", "выполнение: select 1",
                             {DbDiagnostic{"HY000", 2013, "[ma-3.1.20]Lost connection to server during query"}}),
                  1, NULL);
    script.verify();
    // Restores the run's hook before the expectations, so a failing expectation cannot leave the
    // dialog hook installed.
    SetDbErrorHook(previous);
    EXPECT_TRUE(closed) << "Enter closes the box with its default button";
    EXPECT_FALSE(detailsShown);
}

// While a piece of work keeps its failures together (a document's checks),
// its first failure is shown, its later ones are not, and what it would say
// after the failure is not either: a question is answered as refused.
TEST(WindowHelpers, AFailureIsToldOnceWithinItsWork)
{
    const DbErrorHook previous = SetDbErrorHook(&ShowDbErrorReport);
    const _com_error lost(E_FAIL, "Lost connection", "выполнение: select 1",
                          {DbDiagnostic{"HY000", 2003, "[ma-3.1.20]Can't connect to server on '127.0.0.1' (115)"}});
    {
        afxtest::InteractionScript script;
        script.message(QStringLiteral("Нет связи с сервером базы данных."), IDOK);
        // Failed() stays false until the first report inside the scope, then turns true.
        CAfxFailureScope checks;
        EXPECT_FALSE(checks.Failed());
        ReportDBError(lost, 1, NULL);
        EXPECT_TRUE(checks.Failed());
        // A second report inside the same scope shows no box; the script expects only the first
        // message.
        ReportDBError(lost, 1, NULL);
        // Inside a failed scope, a plain message is not shown and returns IDOK, while a yes/no
        // question is answered IDNO, as refused.
        EXPECT_EQ(AfxMessageBox("Нет такого счета"), IDOK);
        EXPECT_EQ(AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION), IDNO);
        script.verify();
    }
    // Outside the work everything is shown again.
    afxtest::InteractionScript after;
    // Once the scope has ended, both the report and the message are shown again, in this order.
    after.message(QStringLiteral("Нет связи с сервером базы данных."), IDOK).message(QStringLiteral("Нет такого счета"), IDOK);
    ReportDBError(lost, 1, NULL);
    AfxMessageBox("Нет такого счета");
    after.verify();
    SetDbErrorHook(previous);
}

}  // namespace
