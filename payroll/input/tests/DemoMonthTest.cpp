// The demo's working month as a clerk runs it: every employee in post has the
// month's days, a run pays each of them as the month before was paid, the
// participation fund is shared on what the run itself pays and its summary
// sheet prints it, and the month's totals stand beside the month before.
#include "CPrnSvedKtyView.h"
#include "CReportView.h"
#include "PayrollProgram.h"
#include "../../reports/tests/ReportFormKit.h"
#include "ndbcore.h"
#include "res/resource.h"


namespace {

using namespace npaymar;

class DemoMonth : public paytest::PayrollProgram {
protected:
    // A month's figures in the results of every month: "employees|accrued|deducted".
    CString Figures(long year, long month)
    {
        return Text(FormatText(
            "select concat_ws('|',count(distinct tn),cast(sum(case when kou<=200 then s else 0 end) as char),"
            "cast(sum(case when kou>200 then s else 0 end) as char)) as str from paymar_nuz where g=%ld and ms=%ld",
            year, month));
    }
    // The employees paid for their work in a month (the allowances for
    // children, 21 and 22, aside), by number.
    CString Paid(long year, long month)
    {
        CString paid;
        ForEachRow(FormatText("select distinct tn from paymar_nuz where g=%ld and ms=%ld and kou<=200 and kou not in "
                              "(21,22) order by tn",
                              year, month),
                   [&](_RecordsetPtr& row) {
                       paid += (paid.IsEmpty() ? "" : ",") + SafeArayToString(row->GetCollect("tn"));
                   });
        return paid;
    }
};

TEST_F(DemoMonth, TheWorkingMonthRunsAsTheMonthBeforeWasPaid)
{
    const long year = g_lYear, month = g_lMonth;
    const long before = month == 1 ? 12 : month - 1, beforeYear = month == 1 ? year - 1 : year;
    const CString first = FormatText("'%04ld-%02ld-01'", year, month);
    // Every employee with a main position row in force has the month's days.
    EXPECT_EQ(Count(FormatText("select count(*) as cnt from paymar_bux b join tn on tn.tn=b.tn where b.osn=1 "
                               "and (b.d2 is null or b.d2>=%s) and (tn.du is null or tn.du>=%s) and not exists "
                               "(select 1 from paymar_trv t where t.tn=b.tn and t.g=%ld and t.ms=%ld)",
                               (const char*)first, (const char*)first, year, month)),
              0);

    ASSERT_TRUE(RunTheMonth());
    // Everyone paid for his work the month before is paid again, but the
    // employee whose post ended with it.
    EXPECT_EQ(Paid(beforeYear, before),
              CString("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,41"));
    EXPECT_EQ(Paid(year, month),
              CString("1,2,3,4,5,6,7,8,9,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,41"));
    // Employees, accrued and deducted: the month before as the demo keeps
    // it, the working month as the run computes it (with the two mothers on
    // leave, and employee 10's allowance for his children under three).
    EXPECT_EQ(Figures(beforeYear, before), CString("31|499676.00|69837.14")) << "the month before";
    EXPECT_EQ(Figures(year, month), CString("33|510766.40|158166.45")) << "the working month";

    // Three of the groups' other staff share the fund of 6000.00 on what the
    // run paid them on the paid services' sheet: 7 and 15 their salaries, 8
    // hers and the bonus entered, less her deprivation of 10 %.
    CString shares;
    ForEachRow(FormatText("select tn,s from paymar_nu where g=%ld and ms=%ld and kou=27 order by tn", year, month),
               [&](_RecordsetPtr& row) {
                   shares += (shares.IsEmpty() ? "" : " ") + SafeArayToString(row->GetCollect("tn")) + ":" +
                             SafeArayToString(row->GetCollect("s"));
               });
    EXPECT_EQ(shares, CString("7:1923.08 8:2284.61 15:1538.46"));

    // The fund's summary sheet prints one page with the three shares.
    auto* view = OpenDocument<CPrnSvedKtyView>("PrnSvedKtyView");
    ASSERT_NE(view, nullptr);
    paytest::Tick(view->m_gridDepartments, "3");
    paytest::Tick(view->m_gridCategories, "2");
    afxtest::command(view, IDC_SELECT_PRINT);
    Settle();
    const std::vector<CReportView*> reports = Open<CReportView>();
    if (!reports.empty())
        paytest::SavePicture(reports.front()->GetParentFrame(), "demo_month_kty");
    const std::vector<paytest::ShownReport> pages = paytest::ShownReports(reports);
    ASSERT_EQ(pages.size(), 1u) << "the fund's summary sheet";
    for (const char* shown : {"Сумма к распределению: 6000.00", "7.1 Соколова И.М.", "1923.08", "2284.61", "1538.46",
                              "итого: 46800.00 6000.00 253.85 5746.15"})
        EXPECT_NE(pages.front().text.indexOf(QString::fromUtf8(shown)), -1) << shown;
}

} // namespace
