// The negative-pay report ("Минусы") of the working month: a settlement sheet
// per employee whose net is below nothing at kopecks, in personnel-number
// order, "Минусов нет" only when asked; and the income-tax lists: the rows of
// the month with their total, an empty list showing only the total.
#include "CFormGridView.h"
#include "CPaymar.h"
#include "CReportView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "PayrollProgram.h"
#include "ndbcore.h"
#include "ReportPage.h"
#include "ReportShown.h"
#include <QTextBrowser>
#include <QTextDocument>

#include <QCoreApplication>
#include <QImage>

namespace {

using npaymar::CPaymar;

class NegativePay : public paytest::PayrollProgram {
protected:
    void SetUp() override
    {
        PayrollProgram::SetUp();
        // The working month's rows of the three tables are deleted, so each test holds only what
        // it writes for that month.
        Run(FormatText("delete from paymar_nuz where g=%ld and ms=%ld\n"
                       "delete from paymar_vozvr where g=%ld and ms=%ld\n"
                       "delete from paymar_vozvrz where g=%ld and ms=%ld",
                       g_lYear, g_lMonth, g_lYear, g_lMonth, g_lYear, g_lMonth));
    }
    // A result row of employee `tn` in the working month.
    void Result(long tn, long npp, long kou, const char* sum)
    {
        // The sum goes into the statement as written, so its digits decide the stored value. nv is
        // always 1.
        Run(FormatText("insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) values (%ld,%ld,%ld,%ld,1,%ld,%s)", g_lYear,
                       g_lMonth, tn, npp, kou, sum));
    }
    QString ShownPage()
    {
        Settle();
        CReportView* report = Active<CReportView>();
        // No report view means no report was opened; the empty string lets the caller assert on
        // that.
        if (!report)
            return QString();
        CString title;
        report->GetParentFrame()->GetWindowText(title);
        // The report's frame and its page document carry fixed titles.
        EXPECT_EQ(title, CString("Минусы"));
        EXPECT_EQ(report->GetPage()->Browser()->document()->metaInformation(QTextDocument::DocumentTitle),
                  QStringLiteral("Лапша"));
        return ledgertest::ShownReportText(*this);
    }
};

TEST_F(NegativePay, OnlyNetsBelowNothingAtKopecksGetASheetInPersonnelNumberOrder)
{
    // 3 and 1 below nothing, 5 at nothing, 2 above it; 1 has two rows of a code.
    Result(3, 1, 1, "100.00");
    Result(3, 1, 202, "150.00");
    Result(1, 1, 1, "10.00");
    Result(1, 2, 1, "5.00");
    Result(1, 1, 204, "15.01");
    Result(5, 1, 1, "40.00");
    Result(5, 1, 201, "40.00");
    Result(2, 1, 1, "70.00");
    Result(2, 1, 201, "9.10");
    // As the expected figures show, code 1 is paid and codes 201, 202 and 204 are held back.
    // Employee 1 nets 10 + 5 − 15.01 = −0.01, employee 3 nets 100 − 150 = −50.00, employee 5 nets
    // 40 − 40 = 0 and employee 2 nets 70 − 9.10 = 60.90. Both code-1 rows of employee 1 count.
    CPaymar::OnRlMinusy0(0);
    const QString page = ShownPage();
    ASSERT_FALSE(page.isEmpty());
    const qsizetype first = page.indexOf(QString("Таб.№ 1 ") + GetFio("1").ToQString());
    const qsizetype second = page.indexOf(QString("Таб.№ 3 ") + GetFio("3").ToQString());
    EXPECT_NE(first, -1) << page.toStdString();
    // Employee 1's sheet comes before employee 3's, though 3 was written first.
    EXPECT_GT(second, first);
    EXPECT_TRUE(page.contains("-0.01"));
    EXPECT_TRUE(page.contains("-50.00"));
    // One sheet for each of the two negative nets.
    EXPECT_EQ(page.count("К выдаче"), 2);
    EXPECT_FALSE(page.contains("Таб.№ 5 "));
    EXPECT_FALSE(page.contains("Таб.№ 2 "));
}

TEST_F(NegativePay, ANetThatRoundsToNothingGetsNoSheet)
{
    // The results are kept to the kopeck; a finer scale shows the rounding.
    Run("alter table paymar_nuz modify s decimal(15,4) not null default 0");
    Result(3, 1, 1, "100.0000");
    Result(3, 1, 202, "100.0040");
    afxtest::InteractionScript script;
    script.message("Минусов нет", IDOK);
    CPaymar::OnRlMinusy0(1);
    script.verify();
    // The rows go before the column returns to two decimals. Both happen before the last check, so
    // later tests find the table as it was.
    Run(FormatText("delete from paymar_nuz where g=%ld and ms=%ld\n"
                   "alter table paymar_nuz modify s decimal(15,2) not null default 0",
                   g_lYear, g_lMonth));
    EXPECT_EQ(Active<CReportView>(), nullptr);
}

TEST_F(NegativePay, NoNegativesAreToldOnlyWhenAsked)
{
    Result(2, 1, 1, "70.00");
    {
        afxtest::InteractionScript nothing;
        // With argument 0 an empty result opens nothing and shows no message.
        CPaymar::OnRlMinusy0(0);
        nothing.verify();
    }
    Settle();
    EXPECT_EQ(Active<CReportView>(), nullptr);
    afxtest::InteractionScript script;
    script.message("Минусов нет", IDOK);
    // With argument 1 the same empty result is told.
    CPaymar::OnRlMinusy0(1);
    script.verify();
    Settle();
    EXPECT_EQ(Active<CReportView>(), nullptr);
}

TEST_F(NegativePay, TheDemoMonthsPagePrints)
{
    // All of employee 3's rows are removed first, in every month.
    Run("delete from paymar_nuz where tn=3");
    Result(3, 1, 1, "12500.00");
    Result(3, 1, 201, "1625.00");
    // Net 12500 − 1625 − 12000 = −1125.00; withheld 1625 + 12000 = 13625.00.
    Result(3, 1, 204, "12000.00");
    CPaymar::OnRlMinusy0(1);
    Settle();
    // The shown report is saved as an image. Its text is checked for the sheet's labels and
    // figures, and it fits one page.
    const ledgertest::SavedReport page =
        ledgertest::SaveShownReport(*this, QStringLiteral("negative_pay.png"));
    EXPECT_TRUE(page.saved);
    EXPECT_EQ(page.pages, 1);
    for (const char* text : {"Таб.№ 3", "Оклад", "12500.00", "Налог на доходы физических лиц", "1625.00",
                             "Итого начислено", "Итого удержано", "13625.00", "К выдаче", "-1125.00"})
        EXPECT_TRUE(page.text.contains(QString::fromUtf8(text))) << text;
}

// Derives from NegativePay so SetUp also clears the month's rows of both tax tables.
class IncomeTaxLists : public NegativePay {
protected:
    CFormGridView* OpenList(int kind)
    {
        // The list of the given kind opens. The active grid form is returned, or null if none is
        // active.
        CPaymar::ShowPN(kind);
        Settle();
        return Active<CFormGridView>();
    }
    static QStringList Row(CFormGridView* form, long row)
    {
        QStringList cells;
        // One string per grid column, whatever the column count.
        for (long col = 0; col < form->m_grid.GetNCols(); ++col)
            cells << form->m_grid.GetCellValue(col, row).ToQString();
        return cells;
    }
};

TEST_F(IncomeTaxLists, EachListShowsTheMonthsRowsAndTheirTotal)
{
    // Employees 1 and 3 get 0.10 and 0.20 to return in the working month, and employee 2 gets 5 in
    // the month before. Employee 2 also owes 17.35 in the working month. Kind 0 lists the first
    // table, kind 1 the second.
    Run(FormatText("insert into paymar_vozvr (tn,g,ms,s) values (1,%ld,%ld,0.10),(3,%ld,%ld,0.20),(2,%ld,%ld,5)\n"
                   "insert into paymar_vozvrz (tn,g,ms,s) values (2,%ld,%ld,17.35)",
                   g_lYear, g_lMonth, g_lYear, g_lMonth, g_lYear, g_lMonth - 1, g_lYear, g_lMonth));
    struct Case {
        int kind;
        const char* title;
        std::vector<QStringList> rows;
    };
    // Each list ends with a total line that has an empty number and name: 0.10 + 0.20 = 0.30, with
    // the previous month's 5 left out.
    const Case cases[] = {
        {0, "Подоходный к возврату",
         {{"1", GetFio("1").ToQString(), "0.10"}, {"3", GetFio("3").ToQString(), "0.20"}, {"", "", "0.30"}}},
        {1, "Подоходный: должники", {{"2", GetFio("2").ToQString(), "17.35"}, {"", "", "17.35"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CFormGridView* form = OpenList(c.kind);
        ASSERT_NE(form, nullptr);
        CString title;
        form->GetParentFrame()->GetWindowText(title);
        EXPECT_EQ(title, CString(c.title));
        ASSERT_EQ(form->m_grid.GetNRows(), long(c.rows.size()));
        for (size_t row = 0; row < c.rows.size(); ++row)
            EXPECT_EQ(Row(form, long(row)), c.rows[row]) << row;
        EXPECT_EQ(form->m_grid.GetColCaption(1), CString("Ф.И.О."));
        CRect frame;
        form->GetParentFrame()->GetWindowRect(&frame);
        // Both lists open at a frame of 500 by 493.
        EXPECT_EQ(frame.Width(), 500);
        EXPECT_EQ(frame.Height(), 493);
    }
}

TEST_F(IncomeTaxLists, AnEmptyListShowsOnlyTheTotalAndAnotherKindOpensNothing)
{
    CFormGridView* form = OpenList(0);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->m_grid.GetNRows(), 1);
    EXPECT_EQ(Row(form, 0), (QStringList{"", "", "0.00"}));
    // The list is closed first because OpenList returns whatever grid form is active. Left open,
    // it would be found again for kinds 2 and −1.
    CHelpers::CloseAllOpenedWindows();
    Settle();
    EXPECT_EQ(OpenList(2), nullptr);
    EXPECT_EQ(OpenList(-1), nullptr);
}

// Each form of the month's checks and input at the size it opens at, pictured
// beside the test program (on a real display under tools/xvfb-run): the form
// shows whole in its frame.
TEST_F(IncomeTaxLists, EachFormIsPicturedWholeAtItsDefaultSize)
{
    // Two amounts to return, so the income-tax list pictured last has rows.
    Run(FormatText("insert into paymar_vozvr (tn,g,ms,s) values (1,%ld,%ld,350),(3,%ld,%ld,120.5)", g_lYear, g_lMonth,
                   g_lYear, g_lMonth));
    const struct {
        const char* name;
        int kind;
        const char* picture;
    } forms[] = {{"DoplView", 0, "dopl_0"},         {"DoplView", 1, "dopl_1"},
                 {"DoplSpisView", 0, "dopl_spis"},   {"ProchVipView", 0, "proch_vip"},
                 {"ProchVipListView", 0, "proch_vip_list"}, {"DoxodView", 0, "doxod"}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.picture);
        // Each entry opens a form by its document name and kind; DoplView is pictured for kinds 0
        // and 1.
        ASSERT_EQ(CHelpers::FN_OpenDocument0(form.name, form.kind, nullptr), 1);
        Settle();
        CMDIChildWnd* child = frame->MDIGetActive();
        ASSERT_NE(child, nullptr);
        // On ProchVipView, dialog item 112 gets "3" before the picture.
        if (std::string(form.name) == "ProchVipView")
            child->GetActiveView()->SetDlgItemText(112, "3");
        Settle();
        auto* view = dynamic_cast<CScrollView*>(child->GetActiveView());
        ASSERT_NE(view, nullptr);
        CRect client;
        child->GetClientRect(&client);
        // A client area at least the scroll view's total size means the whole form shows without
        // scrolling.
        EXPECT_GE(client.Width(), view->GetTotalSize().cx);
        EXPECT_GE(client.Height(), view->GetTotalSize().cy);
        const QImage picture = afxtest::grab(child);
        EXPECT_FALSE(picture.isNull());
        // Pictures are written beside the test program, one file per entry.
        picture.save(QCoreApplication::applicationDirPath() + "/" + form.picture + ".png");
        CHelpers::CloseAllOpenedWindows();
        Settle();
    }
    CPaymar::ShowPN(0);
    Settle();
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    afxtest::grab(child).save(QCoreApplication::applicationDirPath() + "/income_tax.png");
}

} // namespace
