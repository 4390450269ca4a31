// The consolidated reporting export over folders of a test's own: the form
// files listed, the folder choosers, the checks and the call of each route,
// the default report file copying the checked files with their manifest, the
// values kept for the next opening, and opening and deleting a listed file.
#include "CHelpers.h"
#include "CReportView.h"
#include "CSvodOtchView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "LedgerProgram.h"
#include "MakeParam.h"
#include "RegisterFormControls.h"
#include "ReportShown.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using nledmark::CSvodOtchView;

// Each test gets its own pair of temporary folders, source for the form files and target for the
// export. SetUp writes both paths into the profile section the view reads when it opens, so Open()
// alone shows the source listing.
class ExportSvod : public ledgertest::LedgerProgram {
protected:
    void SetUp() override
    {
        LedgerProgram::SetUp();
        // The report files where the build placed them.
        qputenv("VORNAL_PROGRAM_DIR", std::getenv("VORNAL_BIN"));
        // Five files hold "form " plus their name. The tests expect only a.tbl, b.TBL and c.extr
        // to be listed, so d.txt and e.tbl.bak must be skipped while an upper-case TBL still
        // counts. The contents let each copy be compared byte for byte.
        for (const char* name : {"b.TBL", "a.tbl", "c.extr", "d.txt", "e.tbl.bak"})
            Write(source.path() + "/" + name, QByteArray("form ") + name);
        CWinApp* app = AfxGetApp();
        app->WriteProfileString(CSvodOtchView::kSection, CSvodOtchView::kSourceKey, CString(source.path()));
        app->WriteProfileString(CSvodOtchView::kSection, CSvodOtchView::kTargetKey, CString(target.path()));
        // A null value removes the saved code, so the first opening offers "000", as the first
        // test checks.
        app->WriteProfileString(CSvodOtchView::kSection, CSvodOtchView::kCodeKey, nullptr);
    }
    void TearDown() override
    {
        // The variable SetUp set is cleared before the base teardown, so the next test starts
        // without it.
        qunsetenv("VORNAL_PROGRAM_DIR");
        LedgerProgram::TearDown();
    }

    // ASSERT_TRUE in this void helper returns only from Write; the failure is still recorded on
    // the calling test, which goes on running.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }

    // Route 0 is used unless another is given. A return other than 1 is recorded as a failure, and
    // each caller checks the returned view with ASSERT_NE.
    CSvodOtchView* Open(int route = 0)
    {
        EXPECT_EQ(CHelpers::FN_OpenDocument0("svod_otch", route, nullptr), 1);
        return Active<CSvodOtchView>();
    }

    // One string per grid row, column 0 then column 1, e.g. "1 a.tbl": the 1-based number the view
    // shows and the file name.
    static QStringList Listed(CSvodOtchView* view)
    {
        QStringList rows;
        for (long row = 0; row < view->m_grid.GetNRows(); ++row)
            rows << QString(view->m_grid.GetCellValue(0, row)) + " " + QString(view->m_grid.GetCellValue(1, row));
        return rows;
    }

    // Searches newest call first. rfind(name, 0) == 0 is a prefix test, so "PrepareTheReport("
    // matches the full recorded call text; an empty QString means no such call was recorded.
    QString LastCall(const char* name) const
    {
        for (auto it = scripts.calls.rbegin(); it != scripts.calls.rend(); ++it)
            if (it->call.rfind(name, 0) == 0)
                return QString::fromStdString(it->call);
        return QString();
    }

    // Every row is unchecked first, so only the given zero-based rows stay checked; {0, 2} picks
    // a.tbl and c.extr in the sorted listing.
    static void Check(CSvodOtchView* view, std::initializer_list<long> rows)
    {
        view->m_grid.SetBCheckAll(0);
        for (long row : rows)
            view->m_grid.SetBCheck(row, 1);
    }

    // Each QTemporaryDir deletes its folder and contents when the fixture is destroyed, so
    // exported copies never reach the next test.
    QTemporaryDir source, target;
};

TEST_F(ExportSvod, ListsTheFormFilesOfTheFolderInAnyCase)
{
    // The folder typed with separators at its end is listed without them.
    AfxGetApp()->WriteProfileString(CSvodOtchView::kSection, CSvodOtchView::kSourceKey,
                                    CString(source.path() + "//"));
    CSvodOtchView* view = Open();
    ASSERT_NE(view, nullptr);
    // Files are listed by name regardless of case and numbered from 1; d.txt and e.tbl.bak are
    // left out.
    EXPECT_EQ(Listed(view), QStringList({"1 a.tbl", "2 b.TBL", "3 c.extr"}));
    EXPECT_EQ(afxtest::text(view, IDC_SO_CODE), QStringLiteral("000")) << "the code offered at first";
    // The report date is the day after the working period.
    EXPECT_EQ(DMGtoStr(view->m_date), AddDate(GetDPV2(), 0, 0, 1));
    // A folder that cannot be read lists nothing; the chooser's folder lists again.
    const struct {
        QString folder;
        int rows;
    } cases[] = {{source.path() + "/нет такой", 0}, {QString(), 0}, {source.path(), 3}};
    // Three cases in order: a folder that does not exist, a cancelled chooser (empty answer,
    // result 0), and the source folder again. Only the last brings the three rows back.
    for (const auto& c : cases) {
        afxtest::InteractionScript script;
        // The step checks the source chooser's caption before answering.
        script.chooser("folder", [&](afxtest::DialogStep& d) {
            EXPECT_EQ(QString(d.request().text), QStringLiteral("Выбор директории источника"));
            d.request().answer = CString(c.folder);
            d.request().result = c.folder.isEmpty() ? 0 : 1;
        });
        afxtest::click(view, IDC_SO_SOURCE_PICK);
        script.verify();
        EXPECT_EQ(view->m_grid.GetNRows(), c.rows) << c.folder.toStdString();
    }
    // The target's chooser answers into its field and lists nothing.
    afxtest::InteractionScript script;
    script.chooser("folder", [&](afxtest::DialogStep& d) {
        EXPECT_EQ(QString(d.request().text), QStringLiteral("Выбор директории вывода"));
        d.request().answer = "/tmp";
        d.request().result = 1;
    });
    // The target chooser runs after the loop, with the listing left at the source's three rows.
    afxtest::click(view, IDC_SO_TARGET_PICK);
    script.verify();
    EXPECT_EQ(afxtest::text(view, IDC_SO_TARGET), QStringLiteral("/tmp"));
    EXPECT_EQ(view->m_grid.GetNRows(), 3);
}

TEST_F(ExportSvod, ListsTheDemoFolderBesideTheProgram)
{
    AfxGetApp()->WriteProfileString(CSvodOtchView::kSection, CSvodOtchView::kSourceKey,
                                    CString(QString(std::getenv("VORNAL_BIN")) + "/ФормыОтчетности"));
    // Reads the demo forms the build placed beside the program binaries, found through VORNAL_BIN.
    CSvodOtchView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Listed(view), QStringList({"1 0503121.tbl", "2 0503130.tbl", "3 0503160.extr"}));
    Settle();
    // Saves a picture of the whole frame beside the test program; the test requires only that the
    // save succeeds.
    EXPECT_TRUE(afxtest::grab(view->GetParentFrame()).save(QCoreApplication::applicationDirPath() + "/export_svod_form.png"));
}

TEST_F(ExportSvod, ExportRefusesWithoutFilesOrTargetAndKeepsWhatItWasGiven)
{
    CSvodOtchView* view = Open();
    ASSERT_NE(view, nullptr);
    // With nothing checked, the first refusal comes before the target is looked at.
    view->m_grid.SetBCheckAll(0);
    {
        afxtest::InteractionScript script;
        script.message(QStringLiteral("Выберите файлы для выгрузки"), IDOK);
        afxtest::click(view, IDOK);
        script.verify();
    }
    Check(view, {0, 2});
    // Rows are checked now, and a target of spaces only is refused just like an empty one.
    view->m_editTarget.SetWindowText("  ");
    {
        afxtest::InteractionScript script;
        script.message(QStringLiteral("Выберите Каталог выгрузки"), IDOK);
        afxtest::click(view, IDOK);
        script.verify();
    }
    EXPECT_TRUE(QDir(target.path()).isEmpty()) << "nothing exported";
    // The call of the choice; the files go as the serialized checked rows.
    const QString later = target.path() + "/свод";
    // The subfolder is made beforehand and typed with a trailing slash; both the call and the
    // saved key expect the path without it.
    QDir().mkpath(later);
    view->m_editTarget.SetWindowText(CString(later + "/"));
    view->m_editCode.SetWindowText("123");
    view->m_comboType.SetCurSel(1);
    afxtest::click(view, IDOK);
    // Expected row text: number and name joined by GetDelimiter0(), rows joined by GetDelimiter()
    // in list order, then passed through MakeParam as the last argument.
    const CString rows = CString("1") + GetDelimiter0() + "a.tbl" + GetDelimiter() + "3" + GetDelimiter0() + "c.extr";
    // Arguments in order: format "1.10", the report date (the day after the working period),
    // source, target without its slash, 0 (Open() used route 0 here), the code, the type combo's
    // index 1, and the checked rows.
    EXPECT_EQ(LastCall("PrepareTheReport("),
              QString("PrepareTheReport(\"1.10\",\"%1\",\"%2\",\"%3\",0,\"123\",1,\"%4\")")
                  .arg(QString(AddDate(GetDPV2(), 0, 0, 1)), source.path(), later, QString(MakeParam(rows))));
    // The checked files arrive unchanged.
    for (const char* name : {"a.tbl", "c.extr"}) {
        QFile copy(later + "/" + name);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(copy.readAll(), QByteArray("form ") + name);
    }
    EXPECT_FALSE(QFile::exists(later + "/b.TBL")) << "an unchecked file stays behind";
    QFile manifest(later + "/svod_opis.txt");
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    // The manifest uses CRLF line ends. Type index 1 is written as "квартальная", and the files
    // follow in list order.
    EXPECT_EQ(QString::fromUtf8(manifest.readAll()),
              QString("Формат: 1.10\r\nОтчетная дата: %1\r\nКод отчетности: 123\r\nТип отчетности: квартальная\r\n"
                      "Файлы:\r\na.tbl\r\nc.extr\r\n")
                  .arg(QString(AddDate(GetDPV2(), 0, 0, 1))));
    EXPECT_EQ(ChildCount(), 1) << "no page unless asked for";
    // The next opening offers what this export was given.
    CWinApp* app = AfxGetApp();
    // The saved target drops the trailing slash; the source key keeps the path SetUp wrote.
    EXPECT_EQ(app->GetProfileString(CSvodOtchView::kSection, CSvodOtchView::kTargetKey, ""), CString(later));
    EXPECT_EQ(app->GetProfileString(CSvodOtchView::kSection, CSvodOtchView::kCodeKey, ""), CString("123"));
    EXPECT_EQ(app->GetProfileString(CSvodOtchView::kSection, CSvodOtchView::kSourceKey, ""), CString(source.path()));
}

TEST_F(ExportSvod, EachRouteItsReportFileAndThePageOfWhatWasWritten)
{
    // Route 1, with b.TBL checked (row 1) and IDC_SO_SHOW set, so a page follows the export.
    CSvodOtchView* view = Open(1);
    ASSERT_NE(view, nullptr);
    Check(view, {1});
    afxtest::setChecked(view, IDC_SO_SHOW, true);
    afxtest::click(view, IDOK);
    QFile manifest(target.path() + "/svod_opis.txt");
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    // Route 1's manifest carries an edition line right before the file list; only that part is
    // checked.
    EXPECT_TRUE(QString::fromUtf8(manifest.readAll()).contains("Редакция: 128n\r\nФайлы:\r\nb.TBL\r\n"));
    ASSERT_EQ(ChildCount(), 2) << "the page of what was written";
    // The page is saved as a picture, and its text is checked for the title and the exported file.
    const ledgertest::SavedReport page = ledgertest::SaveShownReport(*this, QStringLiteral("export_svod.png"));
    EXPECT_TRUE(page.text.contains(QStringLiteral("Выгруженные формы сводной отчетности")));
    EXPECT_TRUE(page.text.contains(QStringLiteral("b.TBL")));
    EXPECT_TRUE(page.saved);
    ledgertest::ShownReportText(*this);
    // The form is closed so the next Open() brings a new view for route 2.
    view->GetParentFrame()->SendMessage(WM_CLOSE);
    Settle();
    // A route without a report file exports nothing and says so.
    QFile::remove(target.path() + "/b.TBL");
    view = Open(2);
    ASSERT_NE(view, nullptr);
    Check(view, {0});
    afxtest::InteractionScript script;
    // The message names the route number, and a.tbl is not copied.
    script.message(QStringLiteral("Для выгрузки нет отчета варианта печати 2"), IDOK);
    afxtest::click(view, IDOK);
    script.verify();
    EXPECT_FALSE(QFile::exists(target.path() + "/a.tbl"));
}

TEST_F(ExportSvod, ATargetThatCannotBeWrittenIsReportedAndNotKept)
{
    // A file stands where the target folder should be.
    const QString blocked = target.path() + "/файл";
    Write(blocked, "x");
    CSvodOtchView* view = Open();
    ASSERT_NE(view, nullptr);
    Check(view, {0});
    // No folder can be made below a regular file, so the copy fails.
    view->m_editTarget.SetWindowText(CString(blocked + "/свод"));
    afxtest::InteractionScript script;
    script.messageContaining(QStringLiteral("Не удалось скопировать файл"), IDOK);
    afxtest::click(view, IDOK);
    script.verify();
    // The profile still holds the target SetUp wrote.
    EXPECT_EQ(AfxGetApp()->GetProfileString(CSvodOtchView::kSection, CSvodOtchView::kTargetKey, ""),
              CString(target.path()))
        << "the failed target is not offered again";
}

TEST_F(ExportSvod, OpensAndDeletesTheCurrentFile)
{
    Write(source.path() + "/f.tbl", "f");
    // A directory with a form extension is listed like a file; the last step relies on its
    // deletion as a file failing.
    QDir(source.path()).mkdir("z.extr"); // listed, and no file to delete
    CSvodOtchView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Listed(view), QStringList({"1 a.tbl", "2 b.TBL", "3 c.extr", "4 f.tbl", "5 z.extr"}));
    // Open by the command and by a double click hands the path over; no program starts.
    view->m_grid.SetCurRow(1);
    QStringList opened;
    {
        afxtest::InteractionScript script;
        for (int i = 0; i < 2; ++i)
            script.chooser("openfile", [&](afxtest::DialogStep& d) {
                opened << QString(d.request().text);
                d.request().result = 1;
            });
        afxtest::click(view, IDC_SO_OPEN);
        EXPECT_TRUE(AfxFireEvent(&view->m_grid, DISPID_DBLCLICK, {}));
        script.verify();
    }
    // The path handed over joins folder and name with a backslash.
    EXPECT_EQ(opened, QStringList({source.path() + "\\b.TBL", source.path() + "\\b.TBL"}));
    // Each case gives the row made current, the answer to the confirmation, the name it asks
    // about, the listing after, and the current row after. IDNO keeps all files; IDYES removes the
    // file and renumbers the rows from 1.
    const struct {
        long current;
        int answer;
        QString asked;
        QStringList left;
        long currentAfter;
    } cases[] = {
        {1, IDNO, "b.TBL", {"1 a.tbl", "2 b.TBL", "3 c.extr", "4 f.tbl", "5 z.extr"}, 1},
        {1, IDYES, "b.TBL", {"1 a.tbl", "2 c.extr", "3 f.tbl", "4 z.extr"}, 1},
        // The last file gone: the new last row is current.
        {2, IDYES, "f.tbl", {"1 a.tbl", "2 c.extr", "3 z.extr"}, 2},
    };
    for (const auto& c : cases) {
        view->m_grid.SetCurRow(c.current);
        afxtest::InteractionScript script;
        script.message("Удалить файл " + c.asked + " ?", c.answer);
        afxtest::click(view, IDC_SO_DELETE);
        script.verify();
        EXPECT_EQ(Listed(view), c.left) << c.asked.toStdString();
        EXPECT_EQ(view->m_grid.GetCurRow(), c.currentAfter) << c.asked.toStdString();
    }
    // a.tbl was never current during deletion and is still on disk.
    EXPECT_TRUE(QFile::exists(source.path() + "/a.tbl"));
    // What cannot be deleted is reported and stays listed.
    view->m_grid.SetCurRow(2);
    afxtest::InteractionScript script;
    // Both messages are expected in order: the confirmation answered yes, then the failure.
    script.message(QStringLiteral("Удалить файл z.extr ?"), IDYES)
        .messageContaining(QStringLiteral("Не удалось удалить файл"), IDOK);
    afxtest::click(view, IDC_SO_DELETE);
    script.verify();
    EXPECT_EQ(Listed(view), QStringList({"1 a.tbl", "2 c.extr", "3 z.extr"}));
}

} // namespace
