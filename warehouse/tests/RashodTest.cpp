// The stock issue requisition: its record (numbering per department and
// month, the stock left after each line and the save refused below zero,
// requisitions of two departments with one number, two users at once), and
// its form (the checks in order, the printed requisition, the journal).
#include "CFormGridView.h"
#include "CRashodView.h"
#include "CReportView.h"
#include "FreshDatabase.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "ReportPage.h"
#include "SelectsHeard.h"
#include "StockProgram.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextBrowser>

#include <CuttingProxy.h>

#include <chrono>
#include <thread>

namespace {

using nstovan::CRashodRecord;
using nstovan::CRashodView;

// Fixture for the requisition tests. Each test starts from StockProgram's fresh program, with
// departments 2 and 3 holding ten of material 1 and no issues, all dated the 10th of the working
// month.
class Rashod : public stovantest::StockProgram {
protected:
    void SetUp() override
    {
        StockProgram::SetUp();
        // day is the date as the form and the record take it. literal is the same date as
        // ChangeDateUS0 turns it for the SQL below, and it fills every date column there.
        day = ThisMonth(10);
        literal = ChangeDateUS0(day, 0);
        // Ten of material 1 received by departments 2 and 3 under statement 1; no issue yet.
        Run(FormatText("delete from stovan_rsx0 where prd in (2,3)\ndelete from stovan_rsx1 where prd in (2,3)\n"
                       "delete from stovan_prx1 where prd in (2,3) and nv=1\n"
                       "delete from stovan_prx0 where prd in (2,3) and nv=1\n"
                       "insert into stovan_prx0 (d,prd,nv,npp,ndoc,org) values (%s,2,1,1,'П',1), (%s,3,1,1,'П',1)\n"
                       "insert into stovan_prx1 (d,prd,nv,npp,id,kol) values (%s,2,1,1,1,10), (%s,3,1,1,1,10)",
                       literal, literal, literal, literal));
    }
    // Builds an unsaved record for one department, with statement 1, cabinet 20 and employee 51.
    // Each quantity becomes its own line of material 1, in order, so {"1", "1"} is two lines of
    // the same material. An empty number asks Save to number a new requisition.
    CRashodRecord Requisition(const char* prd, const char* number, std::initializer_list<const char*> quantities) const
    {
        CRashodRecord r;
        r.ntreb = number;
        r.date = day;
        r.prd = prd;
        r.nv = "1";
        r.kab = "20";
        r.tn = "51";
        for (const char* kol : quantities)
            r.lines.push_back({"1", "", "", kol, ""});
        return r;
    }
    // Saves and answers the number, or "short N" for the line refused. A
    // number typed is opened first, as the form loads it.
    static std::string Saved(CRashodRecord r)
    {
        // Save checks an existing number against the version stored at load. So the stored version
        // is taken from a fresh load, while r keeps its own lines to save.
        if (!r.ntreb.IsEmpty()) {
            CRashodRecord opened = r;
            opened.Load();
            r.stored = opened.stored;
        }
        // Stays -1 unless Save names the zero-based line that would leave the stock below zero. A
        // refusal without such a line reads "failed".
        long shortLine = -1;
        bool created = false;
        if (r.Save(shortLine, created))
            return r.ntreb.ToStdString();
        return shortLine >= 0 ? "short " + std::to_string(shortLine) : "failed";
    }
    CRashodView* OpenRequisition()
    {
        auto* view = OpenForm<CRashodView>();
        // Settle lets the form finish opening before the test types into it.
        Settle();
        return view;
    }
    QString ReportText()
    {
        // Answers an empty string when no report window is active. Otherwise it closes the window
        // it read, so the next report opened is the active one.
        auto* report = Active<CReportView>();
        if (!report)
            return QString();
        // A line not to wrap keeps its blanks as no-break ones.
        const QString text = report->GetPage()->Html().replace(QChar(0x00A0), QLatin1Char(' '));
        report->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
        return text;
    }

    CString day;
    CString literal;
};

// Department 3 gets 1, then 2. Department 2 starts again at 1 on its own. A requisition in the
// month before, with the working month switched to it, gets 1 again. So department 3 holds three
// headers: two this month and one the month before.
TEST_F(Rashod, NumbersCountPerDepartmentAndMonth)
{
    EXPECT_EQ(Saved(Requisition("3", "", {"1"})), "1");
    EXPECT_EQ(Saved(Requisition("3", "", {"1"})), "2");
    EXPECT_EQ(Saved(Requisition("2", "", {"1"})), "1");
    // The month before starts again.
    const long month = g_lMonth, year = g_lYear;
    const QDate before = QDate::currentDate().addMonths(-1);
    g_lYear = before.year();
    g_lMonth = before.month();
    CRashodRecord earlier = Requisition("3", "", {"1"});
    earlier.date = LastMonth(10);
    EXPECT_EQ(Saved(earlier), "1");
    g_lYear = year;
    g_lMonth = month;
    EXPECT_EQ(Count("select count(*) as cnt from stovan_rsx0 where prd=3"), 3);
    // No database error was recorded by any of the saves.
    EXPECT_TRUE(dbReports.reports().empty());
}

TEST_F(Rashod, TheStockLeftRefusesTheSaveBelowZero)
{
    // Four of the ten issued already.
    ASSERT_EQ(Saved(Requisition("3", "", {"4"})), "1");
    struct Case {
        const char* what;
        const char* number;
        std::initializer_list<const char*> quantities;
        std::string saved;
        // The figure ComputeRemainders shows, with five decimals, even for the cases whose save is
        // then refused.
        const char* rest;  // of the last line, computed before the save
    };
    const Case cases[] = {
        {"five of the six left", "", {"5"}, "2", "1.00000"},
        {"seven of the one left", "", {"7"}, "short 0", "-6.00000"},
        {"two lines of one material, together", "", {"1", "1"}, "short 1", "-1.00000"},
        {"the saved four raised to nine", "1", {"9"}, "short 0", "-4.00000"},
        {"the saved four saved again", "1", {"4"}, "1", "1.00000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRashodRecord r = Requisition("3", c.number, c.quantities);
        // ComputeRemainders only fills each line's ost. The refusal below comes from Save, which
        // works the stock out again on the server.
        ASSERT_TRUE(r.ComputeRemainders());
        EXPECT_EQ(r.lines.back().ost, CString(c.rest));
        EXPECT_EQ(Saved(r), c.saved);
    }
    // Requisition 1 first stored ost 6. Its last save came after requisition 2 took five, so it
    // stores 1, which shows the stored rest is worked out again at each save.
    EXPECT_EQ(Text("select group_concat(concat(ntreb,':',kol,':',ost) order by ntreb) as str from stovan_rsx1 "
                   "where prd=3"),
              CString("1:4.000000:1.000000,2:5.000000:1.000000"));
}

// The save's lines go to the server in the calls of its one batch, not in a
// call per line: a requisition of 100 lines costs the calls one of 10 does,
// and another user sees every line once it is saved.
TEST_F(Rashod, TheSaveCostsTheSameCallsForAHundredLinesAsForTen)
{
    // A second receipt line of 1000, so 10 + 100 lines of one each never run out.
    Run(FormatText("insert into stovan_prx1 (d,prd,nv,npp,id,kol) values (%s,3,1,2,1,1000)", literal));
    struct Case {
        int lines;
        const char* number;
        long long sent = 0;
    };
    // Both save into department 3 this month, so the ten-line save is number 1 and the
    // hundred-line save is number 2.
    Case cases[] = {{10, "1"}, {100, "2"}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.lines);
        CRashodRecord r = Requisition("3", "", {});
        for (int n = 0; n < c.lines; ++n)
            r.lines.push_back({"1", "", "", "1", ""});
        // Made for each case, so its count covers only that case's save. The number is empty, so
        // Saved does no load.
        vornal::testing::StatementsHeard heard;
        EXPECT_EQ(Saved(r), c.number);
        c.sent = heard.count();
        // Seen reads on another connection, so every line must already be committed.
        EXPECT_EQ(Seen(FormatText("select count(*) from stovan_rsx1 where prd=3 and ntreb=%s", c.number)),
                  CString(utoa(c.lines)));
    }
    EXPECT_GT(cases[0].sent, 0);
    // Equal counts for 10 and 100 lines show that the statements sent do not grow with the lines.
    EXPECT_EQ(cases[1].sent, cases[0].sent);
    EXPECT_TRUE(dbReports.reports().empty());
}

TEST_F(Rashod, TwoUsersAtOnceNeverShareANumberNorTakeTheStockBelowZero)
{
    // A raw connection apart from the program's own. It takes the stock row with select ... for
    // update and writes requisition 1 with five, inside a transaction it does not commit yet.
    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    // The other user's new requisition 1 of department 3, taking five, not yet committed.
    other->BeginTrans();
    other->Execute("select kol from stovan_prx1 where prd=3 and nv=1 and id=1 for update", nullptr, adCmdText);
    other->Execute((const char*)FormatText("insert into stovan_rsx0 (ntreb,d,prd,nv,kab,tn) values (1,%s,3,1,'20',51)",
                                           literal),
                   nullptr, adExecuteNoRecords);
    other->Execute((const char*)FormatText("insert into stovan_rsx1 (ntreb,d,prd,nv,id,kol,ost) values "
                                           "(1,%s,3,1,1,5,5)",
                                           literal),
                   nullptr, adExecuteNoRecords);
    // The commit waits 300 ms on a thread of its own, so the save below starts while the other
    // transaction is still open and the main thread can block in it.
    std::thread commit([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other->CommitTrans();
    });
    // A number of its own: the save waits for the other user's stock rows,
    // not for the other's requisition number.
    const std::string first = Saved(Requisition("3", "2", {"6"}));
    // Joined before the checks, so the other transaction is committed whatever the save did.
    commit.join();
    EXPECT_EQ(first, "short 0") << "six of the five left";
    // Number 1 is now committed by the other user, so a new requisition gets 2. It takes exactly
    // the five left and leaves 0.
    EXPECT_EQ(Saved(Requisition("3", "", {"5"})), "2");
    EXPECT_TRUE(dbReports.reports().empty());
}

// A requisition cut after its commit is found on a new connection: the
// storekeeper is told it was written, the record has its number, and saving
// it again replaces it. Two storekeepers who opened it: the one who saves
// second, over a version she did not load, is refused and writes nothing.
TEST_F(Rashod, ACutAfterTheCommitIsFoundAndASaveOverAnothersChangeIsRefused)
{
    CRashodRecord r = Requisition("3", "", {"4"});
    long shortLine = -1;
    bool created = false;
    {
        // While the relay is in scope, the program's connection goes through it. The cut drops the
        // connection just after COMMIT has passed, so the write is on the server but the client
        // never hears the answer.
        vornal::testing::CuttingProxy relay;
        ASSERT_TRUE(relay.Use());
        relay.CutAt(QByteArray("COMMIT"), vornal::testing::CuttingProxy::Cut::After);
        afxtest::InteractionScript script;
        script.messageContaining(
            QStringLiteral("Связь с сервером базы данных прервалась во время записи. Документ записан."), IDOK);
        // The save still reports success, and the script answers the message that the document was
        // written.
        ASSERT_TRUE(r.Save(shortLine, created));
        script.verify();
        EXPECT_TRUE(relay.HasCut());
    }
    // The assigned number survives the cut, so the next save replaces requisition 1 rather than
    // adding another.
    EXPECT_EQ(r.ntreb, CString("1"));
    r.lines[0].kol = "3";
    ASSERT_TRUE(r.Save(shortLine, created));
    EXPECT_FALSE(created);
    // Read on another connection. coalesce answers an empty string when department 3 has no
    // requisition.
    const CString issued = "select coalesce(group_concat(concat(r.ntreb,':',l.kol) order by r.ntreb),'') from "
                           "stovan_rsx0 r left join stovan_rsx1 l on l.d=r.d and l.prd=r.prd and l.ntreb=r.ntreb "
                           "where r.prd=3";
    EXPECT_EQ(Seen(issued), CString("1:3.000000"));

    // Both open requisition 1; the other storekeeper saves first, on a connection of her own.
    CRashodRecord mine = Requisition("3", "1", {});
    ASSERT_EQ(mine.Load(), CRashodRecord::Found::Loaded);
    bool theirs = false;
    // The other storekeeper saves one line of 2 with its own CDbThreadSession. The join makes sure
    // that save is done before mine, so the version mine loaded is already stale.
    std::thread other([&] {
        CDbThreadSession session;
        CRashodRecord opened = Requisition("3", "1", {});
        if (opened.Load() != CRashodRecord::Found::Loaded)
            return;
        opened.lines = {{"1", "", "", "2", ""}};
        long line = -1;
        bool made = false;
        theirs = opened.Save(line, made);
    });
    other.join();
    ASSERT_TRUE(theirs);
    mine.lines[0].kol = "6";
    afxtest::InteractionScript script;
    script.message(QStringLiteral("Документ изменен другим пользователем. Откройте его заново."), IDOK);
    // The refused save writes nothing, so the stored line stays at her 2.
    EXPECT_FALSE(mine.Save(shortLine, created));
    script.verify();
    EXPECT_EQ(Seen(issued), CString("1:2.000000"));
    EXPECT_TRUE(dbReports.reports().empty());
}

TEST_F(Rashod, OneNumberInTwoDepartmentsStaysApart)
{
    // Both departments number their first requisition 1.
    ASSERT_EQ(Saved(Requisition("2", "", {"2"})), "1");
    ASSERT_EQ(Saved(Requisition("3", "", {"3"})), "1");
    CRashodRecord again = Requisition("2", "1", {"1"});
    // Resaving department 2's number 1 replaces only its own line: 2 becomes 1, and department 3's
    // 3 is untouched.
    EXPECT_EQ(Saved(again), "1");
    EXPECT_EQ(Text("select group_concat(concat(prd,':',kol) order by prd) as str from stovan_rsx1 where prd in (2,3)"),
              CString("2:1.000000,3:3.000000"));
    CRashodRecord gone = Requisition("2", "1", {});
    // Deleting department 2's requisition 1 leaves department 3's header and its one line.
    EXPECT_TRUE(gone.Delete());
    EXPECT_EQ(Count("select count(*) as cnt from stovan_rsx0 where prd in (2,3)"), 1);
    EXPECT_EQ(Count("select count(*) as cnt from stovan_rsx1 where prd=3"), 1);

    // The number freed by the delete is handed out again, so department 2 has a requisition 1 with
    // 2 while the form loads department 3's.
    ASSERT_EQ(Saved(Requisition("2", "", {"2"})), "1");
    auto* view = OpenRequisition();
    ASSERT_NE(view, nullptr);
    view->SetDlgItemText(IDC_PRD, "3");
    view->SetDlgItemText(IDC_NTREB, "1");
    EXPECT_EQ(afxtest::text(view, IDC_KAB), QString("20"));
    // Column 4 of the first line shows department 3's 3, not department 2's 2.
    EXPECT_EQ(view->m_grid.GetCellValue(4, 0), CString("3.0000"));
    view->SetDlgItemText(IDC_NTREB, "");
    view->SetDlgItemText(IDC_PRD, "");
    // With the department empty, typing a number asks for the department instead of loading a
    // requisition.
    afxtest::InteractionScript script;
    script.message("Укажите подразделение", IDOK);
    view->SetDlgItemText(IDC_NTREB, "1");
    script.verify();
}

TEST_F(Rashod, ChecksInOrderWithMessageAndFocus)
{
    auto* view = OpenRequisition();
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* kab;
        const char* kol;
        const char* message;
        int focus;
    };
    // Each case fills in what the case before complained about, so the next check in order is
    // reached. Twelve fails because ten are in stock.
    const Case cases[] = {
        {"", "1", "Укажите № кабинета", IDC_KAB},
        {"99", "1", "Нет такого кабинета", IDC_KAB},
        {"20", "0", "Строка 1: Укажите расход", IDC_LINES},
        {"20", "12", "Строка 1: Остаток меньше нуля", IDC_LINES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        view->SetDlgItemText(IDC_DATE, day);
        view->SetDlgItemText(IDC_PRD, "3");
        view->SetDlgItemText(IDC_NV, "1");
        view->SetDlgItemText(IDC_TN, "51");
        view->SetDlgItemText(IDC_KAB, c.kab);
        view->m_grid.SetCellValue(1, 0, "1");
        view->m_grid.SetCellValue(4, 0, c.kol);
        afxtest::InteractionScript script;
        script.message(c.message, IDOK);
        afxtest::click(view, IDOK);
        script.verify();
        CWnd* focus = CWnd::GetFocus();
        const bool inGrid = c.focus == IDC_LINES && view->m_grid.GetCurCol() == 4 && view->m_grid.GetCurRow() == 0;
        EXPECT_TRUE(inGrid || (focus && focus->GetDlgCtrlID() == c.focus));
    }
    // Deleting without a number is refused. No click in this test wrote a requisition for
    // department 3.
    view->SetDlgItemText(IDC_NTREB, "");
    afxtest::InteractionScript script;
    script.message("Укажите № требования", IDOK);
    afxtest::click(view, ID_DELETE_RECEIPT);
    script.verify();
    EXPECT_EQ(Count("select count(*) as cnt from stovan_rsx0 where prd=3"), 0);
}

TEST_F(Rashod, ANewRequisitionIsPrintedTwoUpOnSave)
{
    // ORG_NAME is set, so the printed header can be checked for it.
    Run("update system_const set val='МБДОУ «Тест»' where name='ORG_NAME'");
    auto* view = OpenRequisition();
    ASSERT_NE(view, nullptr);
    view->SetDlgItemText(IDC_DATE, day);
    view->SetDlgItemText(IDC_PRD, "3");
    view->SetDlgItemText(IDC_NV, "1");
    view->SetDlgItemText(IDC_TN, "51");
    view->SetDlgItemText(IDC_KAB, "20");
    view->m_grid.SetCellValue(1, 0, "1");
    view->m_grid.SetCellValue(4, 0, "3");  // paper is issued in whole packs
    Settle();
    view->CheckStock();
    // CheckStock shows the rest in column 5: 10 in stock less the 3 issued.
    EXPECT_EQ(view->m_grid.GetCellValue(5, 0), CString("7.0000"));
    afxtest::InteractionScript script;
    script.message("Записать изменения ? ", IDYES);
    afxtest::click(view, IDOK);
    script.verify();
    Settle();
    EXPECT_EQ(afxtest::text(view, IDC_NTREB), QString("1"));
    const QString page = ReportText();
    // The requisition is printed twice on the page, which is why the heading appears twice.
    EXPECT_EQ(page.count(QStringLiteral("Требование №:")), 2) << page.toStdString();
    for (const char* part : {"МБДОУ «Тест»", "Медицинский кабинет", "Кому:", "Петрова Анна Сергеевна", "От кого:",
                             "Иванов Пётр Сергеевич", "Бумага офисная А4", ">3<", "Выдал:", "Получил:"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part;

    // Saved again: no print; F9 on the number prints.
    script.message("Записать изменения ? ", IDYES);
    afxtest::click(view, IDOK);
    script.verify();
    Settle();
    EXPECT_EQ(Active<CReportView>(), nullptr);
    afxtest::pressKey(view, IDC_NTREB, Qt::Key_F9);
    Settle();
    auto* report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    QCoreApplication::processEvents();
    const QImage picture = afxtest::grab(report->GetParentFrame());
    // More than eight colours shows the window really drew the page. The picture and the PDF are
    // kept beside the test binary.
    EXPECT_GT(afxtest::distinctColours(picture), 8);
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/stock_requisition.png"));
    EXPECT_TRUE(appcore::WritePdf(*report->GetPage()->Browser()->document(),
                                  QCoreApplication::applicationDirPath() + "/stock_requisition.pdf", false));
    report->GetParentFrame()->SendMessage(WM_CLOSE);
    Settle();

    QCoreApplication::processEvents();
    EXPECT_TRUE(afxtest::grab(view->GetParentFrame()).save(QCoreApplication::applicationDirPath()
                                                            + "/stock_requisition_form.png"));
}

TEST_F(Rashod, TheJournalShowsAnOrganisationInPlaceOfTheEmployee)
{
    // Organisation 4 takes the place of the employee.
    CRashodRecord r = Requisition("3", "", {"1"});
    r.tn.Empty();
    r.org = "4";
    ASSERT_EQ(Saved(r), "1");
    auto* view = OpenRequisition();
    ASSERT_NE(view, nullptr);
    afxtest::pressKey(view, IDC_NTREB, Qt::Key_F3);
    Settle();
    auto* journal = Active<CFormGridView>();
    ASSERT_NE(journal, nullptr);
    long row = -1;
    // The row whose third column holds 3 is looked for. If several match, the last one is kept.
    for (long k = 0; k < journal->m_grid.GetNRows(); ++k)
        if (journal->m_grid.GetCellValue(2, k) == "3")
            row = k;
    ASSERT_GE(row, 0);
    EXPECT_EQ(journal->m_grid.GetCellValue(4, row), CString("4"));
    EXPECT_EQ(journal->m_grid.GetCellValue(5, row), CString("ИП Соколов Игорь Николаевич"));
    journal->m_grid.SetCurRow(row);
    // Choosing the row loads the requisition back into the form, organisation included.
    ASSERT_TRUE(journal->Choose());
    Settle();
    EXPECT_EQ(afxtest::text(view, IDC_NTREB), QString("1"));
    EXPECT_EQ(afxtest::text(view, IDC_PRD), QString("3"));
    EXPECT_EQ(afxtest::text(view, IDC_ORG), QString("4"));
}

} // namespace

// A requisition whose lines could not be read is shown empty and cannot be
// saved or deleted: a save would replace its stored lines with none.
TEST_F(Rashod, ARequisitionThatCouldNotBeReadIsNeitherSavedNorDeleted)
{
    // Saved with a line of 3 before the form opens, so the form has a stored line to lose.
    ASSERT_EQ(Saved(Requisition("3", "", {"3"})), "1");
    auto* view = OpenRequisition();
    ASSERT_NE(view, nullptr);
    // With the lines table renamed, loading the requisition fails. That records one database
    // error, which is cleared after the load.
    Run("alter table stovan_rsx1 rename to stovan_rsx1_away");
    view->SetDlgItemText(IDC_PRD, "3");
    view->SetDlgItemText(IDC_NTREB, "1");
    Settle();
    dbReports.clear(1);
    EXPECT_FALSE(view->m_grid.IsWindowEnabled());
    // OK and delete both answer with the same message and change nothing.
    for (const int button : {IDOK, ID_DELETE_RECEIPT}) {
        afxtest::InteractionScript script;
        script.message("Документ не удалось прочитать из базы данных, поэтому записать или удалить его нельзя. "
                       "Выберите его снова.",
                       IDOK);
        afxtest::click(view, button);
        script.verify();
    }
    Run("alter table stovan_rsx1_away rename to stovan_rsx1");
    // After the table is put back, the stored line and its header are both still there.
    EXPECT_EQ(Count("select count(*) as cnt from stovan_rsx1 where prd=3"), 1) << "the stored line is kept";
    EXPECT_EQ(Count("select count(*) as cnt from stovan_rsx0 where prd=3"), 1);
    EXPECT_TRUE(dbReports.reports().empty());
}
