// The summary of the tariffication on the demo staff: the choice of
// statements, what the summary leaves out, its fund against the lists'
// totals, and the page in the report window.
#include "CPrnSvodVenzView.h"
#include "CReportView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "ReportPage.h"
#include "StaffProgram.h"
#include "TariffList.h"
#include "TariffSummary.h"
#include "FreshDatabase.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

namespace {

using namespace nvenzol;

CString Day(int offset)
{
    // Today shifted by offset days, written as dd.MM.yyyy.
    return CString(QDate::currentDate().addDays(offset).toString("dd.MM.yyyy"));
}

class TariffSummary : public stafftest::StaffProgram {
protected:
    // A summary over today only, filtered by an SQL fragment such as "and (ssv1.nv=1)", with
    // "Основная" as its title.
    static TariffSummaryRequest Today(const char* condition)
    {
        TariffSummaryRequest r;
        r.d1 = r.d2 = Day(0);
        r.condition = condition;
        r.titles = "Основная";
        return r;
    }
    CPrnSvodVenzView* OpenForm()
    {
        CHelpers::FN_OpenDocument0("prn_venzol_svod", 0, nullptr);
        return Active<CPrnSvodVenzView>();
    }
    static QStringList Statements(CPrnSvodVenzView* form)
    {
        // Reads column 0 of each grid row, which holds the codes of the statements offered.
        QStringList codes;
        for (long r = 0; r < form->m_nvGrid.GetNRows(); ++r)
            codes << form->m_nvGrid.GetCellValue(0, r).ToQString();
        return codes;
    }
};

TEST_F(TariffSummary, ItsFundEqualsTheListsOfTheStatement)
{
    TariffSummaryPage summary;
    ASSERT_TRUE(BuildTariffSummary(Today("and (ssv1.nv=1)"), summary));
    // Builds the list of every form in spr_venz_vf for statement 1 and adds up their totals; the
    // summary's fund, all[1], must match that sum within 0.005.
    double lists = 0;
    _RecordsetPtr forms = vornal::testing::OpenRawConnection()->Execute(_bstr_t("select id,tp from spr_venz_vf order by id"), nullptr, adCmdText);
    for (; !forms->GetadoEOF(); forms->MoveNext()) {
        TariffListRequest r;
        r.nv = 1;
        r.vf = atoi(SafeArayToString(forms->GetCollect("id")));
        r.tp = atoi(SafeArayToString(forms->GetCollect("tp")));
        r.d1 = r.d2 = Day(0);
        TariffListPage page;
        ASSERT_TRUE(BuildTariffList(r, page)) << r.vf;
        lists += page.total;
    }
    EXPECT_GT(lists, 0);
    EXPECT_NEAR(summary.total.all[1], lists, 0.005);
    EXPECT_GT(summary.total.vacant[0], 0) << "the demo vacancy counts in the second pass";
    EXPECT_LT(summary.total.vacant[1], summary.total.all[1]);
    const QString html = summary.html.ToQString();
    // Four pay forms give four italic subtotals, and there is a single grand total in capitals.
    EXPECT_EQ(html.count("<i>Итого</i>"), 4) << "one per pay form";
    EXPECT_EQ(html.count("ИТОГО"), 1);
    EXPECT_FALSE(html.contains("</b></td></tr></table>")) << "no stray bold end in the heading";
}

TEST_F(TariffSummary, LeavesOutWhatIsNotInForceOverTheWholeRange)
{
    // Employee 2's main assignment: one whole rate under statement 1.
    TariffSummaryPage before;
    ASSERT_TRUE(BuildTariffSummary(Today(""), before));
    struct Case {
        const char* what;
        CString change, undo;
    };
    const Case cases[] = {
        {"dismissed on the to date", "update tn set du=" + ChangeDateUS0(Day(0), 0) + " where tn=2",
         "update tn set du=NULL where tn=2"},
        {"begun after the from date", "update perso_tn_nip set d1=" + ChangeDateUS0(Day(1), 0) + " where tn=2 and npp=1",
         "update perso_tn_nip set d1=" + ChangeDateUS0(Day(-400), 0) + " where tn=2 and npp=1"},
        {"ended before the to date", "update perso_tn_nip set d2=" + ChangeDateUS0(Day(-1), 0) + " where tn=2 and npp=1",
         "update perso_tn_nip set d2=NULL where tn=2 and npp=1"},
    };
    // sum(1) counts the ssv1 rows that employee 2's first assignment joins. Each case must take
    // exactly that count off all[0].
    const double rates = atof(Text("select sum(1) from ssv1 join perso_tn_nip on perso_tn_nip.dol=ssv1.id "
                                   "where perso_tn_nip.tn=2 and npp=1"));
    ASSERT_GT(rates, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes one date so that the assignment is no longer in force over the whole
        // day, checks that the rates drop by that count and the fund falls, and then undoes the
        // change. The second undo writes a start 400 days back rather than the saved one.
        Run(c.change);
        TariffSummaryPage after;
        ASSERT_TRUE(BuildTariffSummary(Today(""), after));
        EXPECT_NEAR(after.total.all[0], before.total.all[0] - rates, 1e-9);
        EXPECT_LT(after.total.all[1], before.total.all[1]);
        Run(c.undo);
    }
}

TEST_F(TariffSummary, AFormOfZeroFundShowsItsHeadAndAZeroTotal)
{
    // The okl and kof of form 4's rows are kept as tn:npp:okl:kof entries joined by commas and
    // written back at the end.
    const CString saved = Text("select group_concat(concat(tn,':',npp,':',okl,':',kof)) from perso_tn_nip where vf=4");
    Run("update perso_tn_nip set okl=0, kof=0.0001 where vf=4");
    TariffSummaryPage page;
    ASSERT_TRUE(BuildTariffSummary(Today(""), page));
    const QString html = page.html.ToQString();
    const qsizetype head = html.indexOf("<b>Прочие работники</b>");
    ASSERT_GE(head, 0);
    const qsizetype total = html.indexOf("<i>Итого</i>", head);
    // The form's part runs from its bold head to its first subtotal; six non-breaking spaces in it
    // would mean an indented category row.
    const QString form = html.mid(head, total - head);
    EXPECT_FALSE(form.contains("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;")) << "no category row";
    const QString totalRow = html.mid(total, html.indexOf("</tr>", total) - total);
    // The subtotal's row, up to its </tr>, must hold no digit from 1 to 9, so every figure in it
    // is zero.
    EXPECT_FALSE(totalRow.contains(QRegularExpression("[1-9]"))) << totalRow.toStdString();
    // Each saved entry is split on ':' and its okl and kof are written back to its tn and npp.
    for (const QString& row : saved.ToQString().split(',')) {
        const QStringList v = row.split(':');
        Run(CString(QString("update perso_tn_nip set okl=%1, kof=%2 where tn=%3 and npp=%4")
                        .arg(v[2], v[3], v[0], v[1])));
    }
}

TEST_F(TariffSummary, TheFormOffersPrintableStatementsAndNamesTheChosen)
{
    auto* form = OpenForm();
    ASSERT_NE(form, nullptr);
    // All five demo statements are offered, in code order.
    EXPECT_EQ(Statements(form), QStringList({"1", "2", "3", "4", "5"}));

    // Every statement ticked: no condition, every name in the title.
    for (long r = 0; r < form->m_nvGrid.GetNRows(); ++r)
        form->m_nvGrid.SetBCheck(r, 1);
    TariffSummaryRequest r = form->Request();
    EXPECT_EQ(r.condition, CString());
    EXPECT_EQ(r.titles, Text("select group_concat(name order by id separator ', ') from nv where id in (1,2,3,4,5)"));
    // Unticking rows 1, 3 and 4 leaves rows 0 and 2, statements 1 and 3, joined with "or".
    form->m_nvGrid.SetBCheck(1, 0);
    form->m_nvGrid.SetBCheck(3, 0);
    form->m_nvGrid.SetBCheck(4, 0);
    EXPECT_EQ(form->Request().condition, CString("and (ssv1.nv=1 or ssv1.nv=3)"));

    // Statement 5's assignments begun inside the range are not in force over
    // all of it, nor are assignments of another order kind.
    const CString starts = Text("select group_concat(concat(tn,':',npp,':',d1)) from perso_tn_nip where kpr=1 and "
                                "dol in (select id from ssv1 where nv=5)");
    // With the range running from today to ten days on, moving each such assignment's start to
    // tomorrow drops statement 5 from the grid; restoring the saved starts and refilling brings it
    // back.
    Run("update perso_tn_nip set d1=" + ChangeDateUS0(Day(1), 0) + " where kpr=1 and dol in (select id from ssv1 where nv=5)");
    form->m_d1 = qwDMG(Day(0), 1);
    form->m_d2 = qwDMG(Day(10), 1);
    // UpdateData(FALSE) moves the new dates into the controls before the grid is filled again.
    form->UpdateData(FALSE);
    form->FillNvGrid();
    EXPECT_FALSE(Statements(form).contains("5")) << Statements(form).join(",").toStdString();
    for (const QString& row : starts.ToQString().split(',')) {
        const QStringList v = row.split(':');
        Run(CString(QString("update perso_tn_nip set d1='%1' where tn=%2 and npp=%3").arg(v[2], v[0], v[1])));
    }
    form->FillNvGrid();
    EXPECT_TRUE(Statements(form).contains("5"));

    // OK without a ticked statement stores the dates and refuses; they come back.
    for (long row = 0; row < form->m_nvGrid.GetNRows(); ++row)
        form->m_nvGrid.SetBCheck(row, 0);
    afxtest::InteractionScript script;
    script.message("Выберите ведомость", IDOK);
    // The click must raise exactly the scripted message; the form is then closed and reopened so
    // that its dates can be read back.
    afxtest::click(form, IDOK);
    script.verify();
    form->GetParentFrame()->DestroyWindow();
    Settle();
    auto* again = OpenForm();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(DMGtoStr(again->m_d1), Day(0));
    EXPECT_EQ(DMGtoStr(again->m_d2), Day(10));
}

TEST_F(TariffSummary, ThePageOfTheDemoStatementsPrintsInTheReportWindow)
{
    // The stored dates are emptied before the form opens; the statements in rows 0 and 2 are then
    // ticked and the summary is printed by OK.
    AfxGetApp()->WriteProfileString("constants", "prn_venzol_d1", "");
    AfxGetApp()->WriteProfileString("constants", "prn_venzol_d2", "");
    auto* form = OpenForm();
    ASSERT_NE(form, nullptr);
    form->m_nvGrid.SetBCheck(0, 1);
    form->m_nvGrid.SetBCheck(2, 1);
    afxtest::click(form, IDOK);
    Settle();
    auto* report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    const QString html = report->GetPage()->Html();
    EXPECT_TRUE(html.contains("Сводная по тарификации"));
    EXPECT_TRUE(html.contains("ИТОГО"));
    report->GetParentFrame()->GetQWidget()->resize(1500, 900);
    QCoreApplication::processEvents();
    // More than five colours tells a drawn page from a blank frame; the picture is saved next to
    // the program.
    const QImage picture = afxtest::grab(report->GetParentFrame());
    EXPECT_GT(afxtest::distinctColours(picture), 5);
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/tariff_summary.png"));
}

} // namespace
