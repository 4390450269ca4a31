// The monthly run's figures over a small staff computed by hand beforehand,
// one employee per kind of pay, in December 2031 on a calendar of 22 days and
// 176 hours: the month's results, the income tax to return and owed and the
// contributions equal the hand figures to the kopeck, and the pay summary
// sheets print for each worker what the run paid him.
#include "CPrnSvedKtyView.h"
#include "PaySummaryForms.h"
#include "PayrollProgram.h"
#include "RunNotes.h"
#include "../../reports/tests/ReportFormKit.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QRegularExpression>

#include <map>

namespace {

using namespace npaymar;
using paytest::ShownReport;

constexpr long kYear = 2031;
constexpr long kMonth = 12;

class AccrualFigures : public paytest::PayrollProgram {
protected:
    void SetUp() override
    {
        PayrollProgram::SetUp();
        Run("delete from spr_prd where id between 991 and 995\n"
            "delete from spr_paymar_dol where id between 991 and 998\n"
            "delete from spr_paymar_dol1 where id between 991 and 998\n"
            "delete from spr_kl1 where id=991\n"
            "delete from tn where tn between 9101 and 9199\n"
            "delete from paymar_bux where tn between 9101 and 9199");
        for (const char* table : {"paymar_trv_dol", "paymar_trv_chas", "paymar_noch", "paymar_povr", "paymar_povr0",
                                  "paymar_povr_chts", "paymar_kossd", "paymar_sd_yet", "paymar_proch_vip", "paymar_kty",
                                  "paymar_iz", "paymar_lgoty", "paymar_m_", "paymar_nu", "paymar_nuz", "paymar_per",
                                  "paymar_vozvr", "paymar_vozvrz", "paymar_dopl", "paymar_rn_prim"})
            Run(FormatText("delete from %s where tn between 9101 and 9199", table));
        Run("delete from paymar_kossd1 where prd between 991 and 995\ndelete from paymar_kossdyet where prd between 991 and 995\n"
            "delete from paymar_kty1 where prd between 991 and 994\ndelete from paymar_doxod where tn between 9101 and 9199");
        Run("insert into spr_prd (id,name,fil_id) values (991,'Лаборатория',1),(992,'Пищеблок',1),"
            "(993,'Стоматология',1),(994,'Ясли',1),(995,'Физиокабинет',1)\n"
            "insert into spr_paymar_dol (id,name,raz,vr,vr2) values (991,'Инженер','10',null,null),"
            "(992,'Лаборант','8',null,null),(993,'Экономист','11',null,null),(994,'Повар','6',null,null),"
            "(995,'Стоматолог','12',null,null),(996,'Зубной техник','9',null,null),(997,'Воспитатель','10',10,15),"
            "(998,'Помощник воспитателя','5',null,null)\n"
            "insert into spr_paymar_dol1 (id,nv,okl,Rlech,Rdet,Rort,chts) values (991,1,22000,null,null,null,null),"
            "(991,2,11000,null,null,null,null),(991,3,5000,null,null,null,null),(992,1,17600,null,null,null,null),"
            "(993,1,20000,null,null,null,null),(993,2,9000,null,null,null,72),(994,1,15000,6.5,null,null,null),"
            "(995,1,15000,2.5,3.1,4.2,null),(996,1,15000,1.8,2.2,null,null),(997,1,20000,null,null,null,null),"
            "(998,3,4000,null,null,null,null)\n"
            "insert into spr_kl1 (id,g,ms,dn,bol,ch) values (991,2031,12,22,31,176)");
        // Personnel number, department, position, basic pay code, paid by the hour.
        const struct {
            int tn, prd, dol, kou, staj;
            const char *name, *sex, *born;
        } staff[] = {
            {9101, 991, 991, 1, 0, "Алексеев", "Муж", "1960-03-02"},  // salary on his sheet of three
            {9102, 991, 992, 3, 1, "Быкова", "Жен", "1985-01-01"},     // hours of the hours form
            {9103, 991, 992, 1, 0, "Власов", "Муж", "1985-01-01"},     // night hours
            {9104, 991, 992, 2, 0, "Гаврилова", "Жен", "1985-01-01"},  // two tariffs
            {9105, 991, 993, 2, 0, "Денисов", "Муж", "1985-01-01"},    // time-based pay at half
            {9106, 991, 993, 2, 0, "Егорова", "Жен", "1985-01-01"},    // hours against the norm
            {9107, 992, 994, 4, 0, "Жданов", "Муж", "1985-01-01"},     // indirect piece rate, two rates
            {9108, 992, 994, 4, 0, "Зайцева", "Жен", "1985-01-01"},    // indirect piece rate, days entered
            {9109, 993, 995, 3, 0, "Исаев", "Муж", "1985-01-01"},      // piece rate from the units
            {9110, 991, 996, 1, 0, "Калинина", "Жен", "1985-01-01"},   // own units
            {9111, 994, 998, 1, 0, "Лазарев", "Муж", "1985-01-01"},    // coefficient, deprived of 20 %
            {9112, 994, 998, 1, 0, "Макарова", "Жен", "1985-01-01"},   // coefficient
            {9113, 991, 997, 1, 0, "Никитина", "Жен", "1990-07-15"},   // allowances, dues, child to three
            {9114, 991, 991, 1, 0, "Осипов", "Муж", "1985-01-01"},     // child-care allowance untaxed
            {9115, 991, 991, 1, 0, "Панова", "Жен", "1985-01-01"},     // benefits' limit crossed this month
            {9116, 991, 991, 1, 0, "Родионов", "Муж", "1985-01-01"},   // tax to return
            {9117, 991, 991, 1, 0, "Сергеева", "Жен", "1985-01-01"},   // tax owed
            {9118, 991, 993, 2, 0, "Тихонов", "Муж", "1985-01-01"},    // time-based salary by days
            {9119, 991, 991, 1, 0, "Уваров", "Муж", "1966-12-31"},     // the older pension group
            {9120, 991, 991, 1, 0, "Федорова", "Жен", "1967-01-01"},   // the younger pension group
            {9121, 991, 991, 1, 0, "Харитонов", "Муж", "1985-01-01"},  // month's deductions past the limit
            {9122, 995, 994, 4, 0, "Цветкова", "Жен", "1985-01-01"},   // rate-days of four decimals
            {9123, 995, 994, 4, 0, "Чернов", "Муж", "1985-01-01"},     // indirect piece rate beside her
        };
        for (const auto& e : staff) {
            Run(FormatText("insert into tn (tn,f,i,o,pol,dr,nv,prof,stj) values (%d,'%s','Иван','Петрович','%s','%s',1,%d,%s)\n"
                           "insert into paymar_bux (tn,npp,osn,prd,dol,kat,kou,kl,d1,staj) values "
                           "(%d,1,1,%d,%d,2,%d,991,'2020-01-01',%d)",
                           e.tn, e.name, e.sex, e.born, e.tn == 9113 ? 1 : 0, e.tn == 9113 ? "20" : "null", e.tn,
                           e.prd, e.dol, e.kou, e.staj));
        }
        Run("insert into paymar_trv_dol (tn,npp,g,ms,dn) values (9101,1,2031,12,20),(9102,1,2031,12,22),"
            "(9103,1,2031,12,22),(9108,1,2031,12,21),(9109,1,2031,12,11),(9113,1,2031,12,22),(9114,1,2031,12,22),"
            "(9115,1,2031,12,22),(9116,1,2031,12,22),(9117,1,2031,12,22),(9118,1,2031,12,16.5),(9119,1,2031,12,22),"
            "(9120,1,2031,12,22),(9121,1,2031,12,22)\n"
            "insert into paymar_trv_chas (tn,npp,g,ms,nv,ch,pl) values (9102,1,2031,12,1,120,160)\n"
            "insert into paymar_noch (g,ms,tn,npp,ch,kou) values (2031,12,9103,1,16,13),(2031,12,9103,1,4,13)\n"
            "insert into paymar_povr0 (tn,npp,g,ms,nv,kou,ch1,ch2,tar1,tar2) values (9104,1,2031,12,1,2,100,40,1.2,1.5)\n"
            "insert into paymar_povr (tn,npp,g,ms,nv,kou,plch,ch,pr) values (9105,1,2031,12,1,2,160,120,50)\n"
            "insert into paymar_povr_chts (tn,npp,g,ms,nv,kou,ch) values (9106,1,2031,12,2,2,36)\n"
            "insert into paymar_kossd1 (prd,g,ms,nv,kou,yet) values (992,2031,12,1,4,2000)\n"
            "insert into paymar_kossd (tn,npp,g,ms,st,dn) values (9107,1,2031,12,1.25,12),(9107,1,2031,12,1,8.5),"
            "(9108,1,2031,12,0.75,21),(9122,1,2031,12,1.125,10.5),(9123,1,2031,12,1,21)\n"
            "insert into paymar_kossd1 (prd,g,ms,nv,kou,yet) values (995,2031,12,1,4,1000)\n"
            "insert into paymar_kossdyet (g,ms,prd,nv,kou,yet1,yet2,yet3) values (2031,12,993,1,3,96,64.4,30)\n"
            "insert into paymar_sd_yet (tn,npp,g,ms,nv,kou,yet1,yet2) values (9110,1,2031,12,1,1,120,35.5)\n"
            "insert into paymar_proch_vip (tn,npp,g,ms,nv,kou,s) values (9111,1,2031,12,3,1,10000),"
            "(9112,1,2031,12,3,1,5000),(9114,1,2031,12,1,21,5000)\n"
            "insert into paymar_kty1 (prd,kat,g,ms,nv,kou,s) values (994,2,2031,12,3,27,1000)\n"
            "insert into paymar_kty (tn,npp,g,ms,nv,kou,kty,l) values (9111,1,2031,12,3,27,1.0,20),"
            "(9112,1,2031,12,3,27,1.2,null)\n"
            "insert into paymar_iz (tn,npp,dr,b15,b3,du) values (9113,1,'2030-05-10',0,1,null)\n"
            "insert into paymar_lgoty (tn,tip,s) values (9115,126,1400)\n"
            "insert into paymar_doxod (g,tn,sov,lg,ud) values (2031,9115,200000,0,26000)\n"
            "insert into paymar_m_ (g,ms,tn,lg,s) values (2031,12,9116,311,60000),(2031,12,9121,311,10000)\n"
            "insert into paymar_doxod (g,tn,sov,lg,ud) values (2031,9121,200000,0,26000)\n"
            // Paid by the hour, with days entered and 10 % of its pay as a standing allowance.
            "insert into paymar_dopl (tn,npp,nv,kou,pr,s,d1,d2,pr_okl) values (9102,1,1,10,10,null,null,null,null)");
        // January to November: 9115 paid 22000 a month with the tax less the
        // benefit, 9116 with the tax in full, 9117 without any tax; 9121 as
        // 9115, his 1400 for a child entered month by month, December's too.
        for (int ms = 1; ms <= 11; ++ms)
            Run(FormatText("insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) values (2031,%d,9115,1,1,1,22000),"
                           "(2031,%d,9115,1,1,201,2678),(2031,%d,9116,1,1,1,22000),(2031,%d,9116,1,1,201,2860),"
                           "(2031,%d,9117,1,1,1,22000),(2031,%d,9121,1,1,1,22000),(2031,%d,9121,1,1,201,2678)\n"
                           "insert into paymar_per (g,ms,tn,nv,npp,s1,s2,tp,sov_tp) values (2031,%d,9115,1,1,6600,30000,3,0)",
                           ms, ms, ms, ms, ms, ms, ms, ms));
        for (int ms = 1; ms <= 12; ++ms)
            Run(FormatText("insert into paymar_m_ (g,ms,tn,lg,s) values (2031,%d,9121,126,1400)", ms));
    }

    void TearDown() override
    {
        g_lYear = savedYear;
        g_lMonth = savedMonth;
        PayrollProgram::TearDown();
    }

    // The run of December 2031 as the clerk's command runs it.
    static ::testing::AssertionResult RunTheMonth() { return PayrollProgram::RunTheMonth(kYear, kMonth); }

    // The employee's month: "npp/nv:code=amount" in key order.
    CString Results(int tn)
    {
        CString text;
        ForEachRow(FormatText("select npp,nv,kou,s from paymar_nuz where g=2031 and ms=12 and tn=%d order by npp,nv,kou", tn),
                   [&](_RecordsetPtr& row) {
                       text += (text.IsEmpty() ? "" : " ") + SafeArayToString(row->GetCollect("npp")) + "/"
                               + SafeArayToString(row->GetCollect("nv")) + ":" + SafeArayToString(row->GetCollect("kou"))
                               + "=" + SafeArayToString(row->GetCollect("s"));
                   });
        return text;
    }

    // The fixture's employees in `table` of December 2031: "tn:amount", comma-separated, by number.
    CString Amounts(const char* table)
    {
        CString text;
        ForEachRow(FormatText("select tn,s from %s where g=2031 and ms=12 and tn between 9101 and 9199 order by tn", table),
                   [&](_RecordsetPtr& row) {
                       text += (text.IsEmpty() ? "" : ",") + SafeArayToString(row->GetCollect("tn")) + ":"
                               + SafeArayToString(row->GetCollect("s"));
                   });
        return text;
    }

    // The pages a summary sheet shows for one department and sheet (or category), read in December 2031.
    template <class View>
    ShownReport SummaryPage(const char* name, const char* department, const char* sheet)
    {
        auto* view = OpenDocument<View>(name);
        if (!view) {
            ADD_FAILURE() << name << " did not open";
            return {};
        }
        paytest::Tick(view->m_gridDepartments, department);
        if constexpr (std::is_same_v<View, CPrnSvedKtyView>) {
            paytest::Tick(view->m_gridCategories, sheet);
            afxtest::command(view, IDC_SELECT_PRINT);
        } else {
            paytest::Tick(view->m_gridSheets, sheet);
            afxtest::command(view, IDOK);
        }
        Settle();
        std::vector<ShownReport> pages = paytest::ShownReports(Open<CReportView>());
        for (CReportView* report : Open<CReportView>())
            report->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
        EXPECT_EQ(pages.size(), 1u) << name;
        return pages.empty() ? ShownReport{} : pages.front();
    }

    // What a page pays each worker: the last cell of his rows, summed.
    static std::map<QString, double> PaidOnThePage(const ShownReport& page)
    {
        std::map<QString, double> paid;
        for (const QStringList& row : page.rows)
            if (!row.isEmpty() && QRegularExpression(QStringLiteral("^91\\d\\d\\.1$")).match(row.front()).hasMatch())
                paid[row.front()] += row.back().toDouble();
        return paid;
    }

    long savedYear = g_lYear;
    long savedMonth = g_lMonth;
};

TEST_F(AccrualFigures, EachKindOfPayComesToTheHandFiguresAndASecondRunGivesTheSame)
{
    const struct {
        int tn;
        const char* results;  // the month's results, "npp/sheet:code=amount"
    } cases[] = {
        // 22000 x 20 / 22 on sheet 1 only, though the position has a salary on sheets 2 and 3.
        {9101, "1/1:1=20000.00 1/1:201=2600.00"},
        // 17600 x 120 / 160 hours, and no salary for his days; the allowance is 10 % of
        // the 13200 accrued, not of the salary for the days (1760); 13 % of 14520.
        {9102, "1/1:3=13200.00 1/1:10=1320.00 1/1:201=1887.60"},
        // 17600 / 176 hours x 20 night hours x 20 %.
        {9103, "1/1:1=17600.00 1/1:13=400.00 1/1:201=2340.00"},
        // 17600 / 176 x (100 x 1.2 + 40 x 1.5).
        {9104, "1/1:2=18000.00 1/1:201=2340.00"},
        // 20000 x 120 / 160 x 50 %.
        {9105, "1/1:2=7500.00 1/1:201=975.00"},
        // 9000 x 36 / 72 hours of the norm, on sheet 2.
        {9106, "1/2:2=4500.00 1/2:201=585.00"},
        // 2000 units over 39.25 rate-days at 6.5: 15 and 8.5 rate-days, 15.75 rate-days.
        {9107, "1/1:4=7783.44 1/1:201=1011.85"},
        {9108, "1/1:4=5216.56 1/1:201=678.15"},
        // 11 of 22 days: 48 x 2.5 + 32.2 x 3.1 + 15 x 4.2.
        {9109, "1/1:3=282.82 1/1:201=36.77"},
        // 120 x 1.8 + 35.5 x 2.2.
        {9110, "1/1:1=294.10 1/1:201=38.23"},
        // 1000 shared over 10000 x 1.0 + 5000 x 1.2: 625 less 20 %, and 375.
        {9111, "1/3:1=10000.00 1/3:27=500.00 1/3:201=1365.00"},
        {9112, "1/3:1=5000.00 1/3:27=375.00 1/3:201=698.75"},
        // 10 % and 15 % of the position, 20 % for service, 50 for the child under three (not taxed), dues 1 %.
        {9113, "1/1:1=20000.00 1/1:10=2000.00 1/1:14=3000.00 1/1:17=4000.00 1/1:22=50.00 1/1:201=3770.00 "
               "1/1:202=290.50"},
        // The child-care allowance is not taxed.
        {9114, "1/1:1=22000.00 1/1:21=5000.00 1/1:201=2860.00"},
        // 200000 elsewhere and 242000 here by November keep the benefit; December's 22000 crosses the
        // limit of 450000: 13 % of (264000 - 11 x 1400) less 11 x 2678 withheld.
        {9115, "1/1:1=22000.00 1/1:201=2860.00"},
        // 13 % of (264000 - 60000) is 26520, 31460 was withheld: nothing this month, 4940 to return.
        {9116, "1/1:1=22000.00"},
        // 34320 due, at most half the month's 22000 withheld, 23320 owed.
        {9117, "1/1:1=22000.00 1/1:201=11000.00"},
        // 20000 x 16.5 / 22.
        {9118, "1/1:2=15000.00 1/1:201=1950.00"},
        {9119, "1/1:1=22000.00 1/1:201=2860.00"},
        {9120, "1/1:1=22000.00 1/1:201=2860.00"},
        // As 9115, but the child's 1400 is entered for each month: December's stops at the limit
        // as a standing one does, December's property deduction of 10000 does not:
        // 13 % of (264000 - 11 x 1400 - 10000) = 31018, less 11 x 2678 withheld.
        // (With December's 1400 granted: 1378.00.)
        {9121, "1/1:1=22000.00 1/1:201=1560.00"},
        // 1000 units over the rate-days 11.8125 + 21 = 32.8125, read as the sheet reads it, 32.81:
        // round(11.8125) = 11.81 x 1000 / 32.81 x 6.5 = 2339.683; 21 x 1000 / 32.81 x 6.5 = 4160.317.
        // (Over 32.8125: 2339.50 and 4160.00.) Tax 13 %: 304.158 and 540.841.
        {9122, "1/1:4=2339.68 1/1:201=304.16"},
        {9123, "1/1:4=4160.32 1/1:201=540.84"},
    };
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(RunTheMonth()) << "run " << round;
        for (const auto& c : cases)
            EXPECT_EQ(Results(c.tn), CString(c.results)) << c.tn << " run " << round;
        EXPECT_EQ(Amounts("paymar_vozvr"), CString("9116:4940.00"));
        EXPECT_EQ(Amounts("paymar_vozvrz"), CString("9117:23320.00"));
    }

    // The contributions: kind 1 keeps the amount and its base, 16 and 17 (no
    // codes of their own: those of 1) the base and the amount, 8 the
    // child-care allowance whole; the band by the year's base. The age group
    // from 2005: 1 born up to 1966, who pays the insurance part only (16 at
    // its 14 %, no 17), 2 born from 1967, who pays the same 14 % as the
    // insurance part at 14 - 6 = 8 % and the accumulative at 6 %.
    const struct {
        int tn, kind;
        const char* row;  // "sheet s1 s2 tp sov_tp", empty: no row
    } contributions[] = {
        {9101, 1, "1 4400.00 20000.00 1 0"},
        {9101, 16, "1 20000.00 2800.00 1 0"},
        {9101, 17, ""},
        {9113, 1, "1 6380.00 29000.00 2 0"},
        {9114, 8, "1 5000.00 5000.00 2 0"},
        {9115, 1, "1 4840.00 22000.00 2 1"},
        {9106, 1, "2 990.00 4500.00 2 0"},
        // Born on the last day of 1966: 22000 x 14 %.
        {9119, 1, "1 4840.00 22000.00 1 0"},
        {9119, 16, "1 22000.00 3080.00 1 0"},
        {9119, 17, ""},
        // Born on the first day of 1967: 22000 x 8 % and 22000 x 6 %.
        {9120, 16, "1 22000.00 1760.00 2 0"},
        {9120, 17, "1 22000.00 1320.00 2 0"},
    };
    for (const auto& c : contributions)
        EXPECT_EQ(Text(FormatText("select concat_ws(' ',nv,s1,s2,tp,sov_tp) from paymar_per where g=2031 and ms=12 "
                                  "and tn=%d and npp=%d",
                                  c.tn, c.kind)),
                  CString(c.row))
            << c.tn << " kind " << c.kind;
}

// Before 2005 the pages read three groups: 1 men born up to 1952 and women
// up to 1956 (insurance only), 2 born up to 1966 with 2 % accumulative, 3
// born from 1967 with 3 %; the insurance part the rest of 14 %.
TEST_F(AccrualFigures, AMonthBefore2005KeepsItsThreeAgeGroups)
{
    Run("insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) values (2004,12,9101,1,1,1,10000),(2004,12,9120,1,1,1,10000)");
    {
        CDbTransaction month;
        ASSERT_TRUE(ExecuteSql("call sp_paymar_per(2004,12)"));
        ASSERT_TRUE(month.Commit());
    }
    const struct {
        int tn, kind;
        const char* row;  // "s1 s2 tp"
    } cases[] = {
        // A man born in 1960: 10000 x 12 % and x 2 %.
        {9101, 16, "10000.00 1200.00 2"},
        {9101, 17, "10000.00 200.00 2"},
        // Born in 1967: 10000 x 11 % and x 3 %.
        {9120, 16, "10000.00 1100.00 3"},
        {9120, 17, "10000.00 300.00 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(FormatText("select concat_ws(' ',s1,s2,tp) from paymar_per where g=2004 and ms=12 and tn=%d "
                                  "and npp=%d",
                                  c.tn, c.kind)),
                  CString(c.row))
            << c.tn << " kind " << c.kind;
}

// Days entered for a row the run does not pay by days are not paid, and the
// run says so for that employee and row, on the page shown after it.
TEST_F(AccrualFigures, DaysARowIsNotPaidByAreToldAfterTheRun)
{
    ASSERT_TRUE(RunTheMonth());
    CString notes;
    ForEachRow("select tn,npp,prim from paymar_rn_prim where g=2031 and ms=12 and tn between 9101 and 9199 order by tn",
               [&](_RecordsetPtr& row) {
                   notes += SafeArayToString(row->GetCollect("tn")) + "." + SafeArayToString(row->GetCollect("npp"))
                            + " " + SafeArayToString(row->GetCollect("prim")) + "\n";
               });
    // 9109's days share his department's units and 9101's pay his salary: nothing to say of them.
    EXPECT_EQ(notes, CString("9102.1 Введено дней: 22, но строка оплачивается по часам: за дни не начислено\n"
                             "9108.1 Введено дней: 21, но строка оплачивается косвенно-сдельно от ставки: за дни не "
                             "начислено\n"));

    ShowRunNotes(kYear, kMonth);
    Settle();
    const std::vector<ShownReport> pages = paytest::ShownReports(Open<CReportView>());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages.front().title, QStringLiteral("Замечания расчета"));
    const QStringList row = pages.front().Row(QStringLiteral("9102.1"));
    ASSERT_EQ(row.size(), 4);
    EXPECT_TRUE(row[1].startsWith(QStringLiteral("Быкова"))) << row[1].toStdString();
    EXPECT_EQ(row[2], QStringLiteral("Лаборант"));
    EXPECT_EQ(row[3], QStringLiteral("Введено дней: 22, но строка оплачивается по часам: за дни не начислено"));
    for (CReportView* report : Open<CReportView>())
        report->GetParentFrame()->SendMessage(WM_CLOSE);
    Settle();
}

TEST_F(AccrualFigures, ThePaySummarySheetsPrintWhatTheRunPaid)
{
    ASSERT_TRUE(RunTheMonth());
    g_lYear = kYear;
    g_lMonth = kMonth;
    const struct {
        ShownReport page;
        int code;
        int sheet;
    } sheets[] = {
        {SummaryPage<CPrnSvedKsStView>("PrnSvedKsSt", "992", "1"), 4, 1},
        {SummaryPage<CPrnSvedKsStView>("PrnSvedKsSt", "995", "1"), 4, 1},
        {SummaryPage<CPrnSvedKsYetView>("PrnSvedKsYetView", "993", "1"), 3, 1},
        {SummaryPage<CPrnSvedPovrView>("PrnSvedPovrView", "991", "1"), 2, 1},
        {SummaryPage<CPrnSvedSdView>("PrnSvedSdView", "991", "1"), 1, 1},
        {SummaryPage<CPrnSvedKtyView>("PrnSvedKtyView", "994", "2"), 27, 3},
    };
    for (const auto& s : sheets) {
        const std::map<QString, double> paid = PaidOnThePage(s.page);
        EXPECT_FALSE(paid.empty()) << s.page.title.toStdString();
        for (const auto& [key, amount] : paid) {
            const int tn = key.section('.', 0, 0).toInt();
            // The run's code of the sheet; own units come beside nothing else in this fixture.
            EXPECT_EQ(Text(FormatText("select s from paymar_nuz where g=2031 and ms=12 and tn=%d and npp=1 and nv=%d and kou=%d",
                                      tn, s.sheet, s.code)),
                      CString(QString::number(amount, 'f', 2)))
                << s.page.title.toStdString() << " " << key.toStdString();
        }
    }
}

} // namespace
