// The closings of the year: the annual closing's posting rule and filters as
// tables, and runs on a small fixture of postings in two branches: one manual
// operation per branch, nothing left to close on a second run, nothing of the
// run written when a posting is refused, and the form opened in two modes.
#include "COperByHandRecord.h"
#include "CScriptServiceViews.h"
#include "CZakluchView.h"
#include "ClosingRules.h"
#include "ClosingRun.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "LedgerProgram.h"
#include "ScriptCallFailure.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <FreshDatabase.h>

#include <QCoreApplication>
#include <QDate>
#include <QImage>
#include <QStringList>

namespace {

using namespace nledmark;
using ledgertest::LedgerProgram;

TEST(ClosingRules, AnnualPostingByAccountAndBalance)
{
    struct Case {
        const char* account;
        double debit, credit;
        bool post;
        bool accountOnDebit;
        double amount;
    } cases[] = {
        {"140101211", 100, 30, true, false, 70},    // 401.01, KOSGU 200 and more: D - K
        {"140101130", 100, 30, true, true, -70},    // below 200: K - D, with its sign
        {"140101130", 30, 30, false, true, 0},
        {"130405000", 10, 50, true, true, 40},      // 304.05: K - D
        {"140102211", 500, 0, true, false, 500},    // any other: D on the account's credit
        {"140102211", 0, 80, true, true, 80},       // else K on its debit
        {"140102211", 0, 0, false, true, 0},
        {"140102211", 0.004, 0, false, true, 0},    // rounds to nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.account << " " << c.debit << "/" << c.credit);
        const CAnnualPosting p = AnnualClosingPosting(c.account, c.debit, c.credit);
        EXPECT_EQ(p.post, c.post);
        if (c.post) {
            EXPECT_EQ(p.accountOnDebit, c.accountOnDebit);
            EXPECT_DOUBLE_EQ(p.amount, c.amount);
        }
    }
}

TEST(ClosingRules, KosguFiltersAndTheClosingList)
{
    EXPECT_EQ(KosguFilter("000", "deb"), CString());
    EXPECT_EQ(KosguFilter("200", "deb"), CString(" and left(deb3,1)='2'"));
    EXPECT_EQ(KosguFilter("900", "kred"), CString(" and left(kred3,1)='9'"));
    EXPECT_EQ(KosguFilter("210", "deb"), CString());
    const std::vector<CClosingEntry> entries = ClosingEntries("040101000:040103000, 040102000:,x:y,030405000:030401000");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].closed, CString("040101000"));
    EXPECT_EQ(entries[0].target, CString("040103000"));
    EXPECT_EQ(entries[1].closed, CString("030405000"));
    EXPECT_EQ(ClosingModeOf(3), CLOSE_500);
    EXPECT_EQ(ClosingModeOf(6), CLOSE_ANNUAL);
    EXPECT_EQ(ClosingModeOf(-1), CLOSE_ANNUAL);
}

// A change of codes the form refuses: the codes typed and its message.
struct Refusal {
    const char* giving;
    const char* receiving;
    const char* message;
};

class Closings : public LedgerProgram {
protected:
    void SetUp() override
    {
        KeepTheDemoPostings();
        LedgerProgram::SetUp();
        Run("delete from ledmark_oper_by_hand");
    }
    // The demo's postings as the binary's fresh database holds them, kept once
    // in a table of their own before the first test's start clears them: the
    // closings run on the demo year from there.
    static void KeepTheDemoPostings()
    {
        static bool kept = false;
        if (kept)
            return;
        ASSERT_TRUE(vornal::testing::UseFreshDatabase());
        ASSERT_NE(ExecuteSql("create table closing_demo_postings as select * from ledmark_provodki"), 0);
        ASSERT_GT(ExecuteCount("select count(*) from closing_demo_postings"), 0);
        kept = true;
    }
    // One side of a posting: the account and its analytic values.
    struct Side {
        const char* account = "";
        const char* values[3] = {nullptr, nullptr, nullptr};
    };
    static CString SideColumns(const Side& side)
    {
        const CString code = side.account;
        CString text = code.IsEmpty() ? CString("null,null,null,null")
                                      : FormatText("'%c','%s','%s','%s'", code[0], code.Mid(1, 3), code.Mid(4, 2),
                                                   code.Mid(6, 3));
        for (const char* value : side.values)
            text += value ? FormatText(",'%s'", value) : CString(",null");
        return text;
    }
    // One posting of the fixture, dated in the working year.
    void Post(int id, const Side& debit, const Side& credit, const char* amount, int branch,
              const char* dayAndMonth = "15.06", const char* kbk = nullptr)
    {
        const CString kbkText = kbk ? CString(kbk) : CString("null");
        Run(FormatText("insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,deb_sb3,"
                       "kred0,kred1,kred2,kred3,kred_sb1,kred_sb2,kred_sb3,s,fil_id,kbk_deb,kbk_kred) values "
                       "(%d,1,%s,%s,%s,%s,%d,%s,%s)",
                       id, ChangeDateUS0(ThisYear(dayAndMonth), 0), SideColumns(debit), SideColumns(credit), amount,
                       branch, kbkText, kbkText));
    }
    void Post(int id, const char* debit, const char* credit, const char* amount, int branch,
              const char* debitValue = nullptr)
    {
        Post(id, Side{debit, {debitValue}}, Side{credit}, amount, branch);
    }
    // The postings of the run's operation in a branch, one text a line in their
    // order: "debit(values) credit(values) sum".
    CString ClosingPostings(int branch)
    {
        return Text(FormatText(
            "select group_concat(concat(concat(p.deb0,p.deb1,p.deb2,p.deb3),'(',concat_ws(',',p.deb_sb1,p.deb_sb2,"
            "p.deb_sb3),') ',concat(p.kred0,p.kred1,p.kred2,p.kred3),'(',concat_ws(',',p.kred_sb1,p.kred_sb2,"
            "p.kred_sb3),') ',p.s) order by p.npp separator '; ') as str from ledmark_provodki p "
            "join ledmark_oper_by_hand o on o.id=p.id where o.fil_id=%d",
            branch));
    }
    // The caption of the active form, its document's title.
    CString ActiveTitle() const
    {
        CView* view = Active<CView>();
        CDocument* document = view ? view->GetDocument() : nullptr;
        return document ? document->GetTitle() : CString("(no form)");
    }
    CString Balance(const char* account, int branch)
    {
        return GL_GetOst0(AddDate(ThisYear("31.12"), 0, 0, 1), account, "", "", "", branch, "", nullptr);
    }
    // Runs the form of `mode` on the last day of the year, answering its question.
    void RunForm(int mode, int answer = IDYES, const char* dayAndMonth = "31.12")
    {
        ASSERT_EQ(CHelpers::FN_OpenDocument0("zalkuch", mode, nullptr), 1);
        auto* view = Active<CZakluchView>();
        ASSERT_NE(view, nullptr);
        view->m_date = qwDMG(ThisYear(dayAndMonth), 1);
        view->UpdateData(FALSE);
        afxtest::InteractionScript script;
        script.message(CClosingRun(ClosingModeOf(mode), "").Question().ToQString(), answer);
        if (answer == IDYES)
            script.messageContaining(CClosingRun(ClosingModeOf(mode), "").Note().ToQString() + ": ", IDOK);
        afxtest::click(view, IDOK);
        script.verify();
        Settle();
        m_report = script.shown().isEmpty() ? QString() : script.shown().back();
    }
    // What the last run told the user it wrote.
    QString m_report;
    // What another user sees left on the closed accounts (`synthetic` a
    // condition on the synthetic code, "%s" the side): each group of branch,
    // KBK, account and analytic values whose turnovers are not zero, as
    // "account/KBK(values) debit credit"; with `turnovers` false the group's
    // balance, debit less credit, of the analytic account.
    static CString LeftOpen(const CString& synthetic, bool turnovers)
    {
        const auto side = [&](const char* name, bool debit) {
            CString condition = synthetic;
            condition.Replace("%s", name);
            // A balance is the analytic account's, whatever its KOSGU; the
            // turnovers are closed account by account.
            const CString kosgu = turnovers ? FormatText(",%s3", name) : CString();
            return FormatText("select fil_id,kbk_%s as kbk,concat(%s0,%s1,%s2%s) as acc,"
                              "concat_ws(',',%s_sb1,%s_sb2,%s_sb3) as sb,%s as ds,%s as ks from ledmark_provodki "
                              "where %s",
                              name, name, name, name, kosgu, name, name, name, debit ? "s" : "0",
                              debit ? "0" : "s", condition);
        };
        const CString sql = FormatText(
            "select coalesce(group_concat(concat(acc,'/',coalesce(kbk,'-'),'(',sb,') ',d,' ',k) "
            "order by fil_id,acc,kbk,sb separator '; '),'') as str from (select fil_id,kbk,acc,sb,%s from (%s "
            "union all %s) q group by fil_id,kbk,acc,sb) r where d<>0 or k<>0",
            turnovers ? "sum(ds) as d,sum(ks) as k" : "sum(ds)-sum(ks) as d,0 as k", side("deb", true),
            side("kred", false));
        return OtherUserSees(sql);
    }
    // The column "str" of the one row of `sql` (in MariaDB's words), read
    // through a connection of its own, as another user sees it.
    static CString OtherUserSees(const CString& sql)
    {
        _ConnectionPtr other = vornal::testing::OpenRawConnection();
        _RecordsetPtr rs =
            other->Execute(_bstr_t(vornal::testing::ForTestServer(sql.ToQString())), nullptr, adCmdText);
        return SafeArayToString(rs->GetCollect("str"));
    }
    // The balances of a branch by KBK as another user sees them, as LeftOpen
    // shows them: "account/KBK(values) balance 0".
    static CString BalancesByKbk(int branch) { return LeftOpen(FormatText("fil_id=%d", branch), false); }
    // The periods of a year another user sees: "month first-day last-day", a
    // year's months in their order.
    static CString Periods(int year)
    {
        return OtherUserSees(FormatText("select coalesce(group_concat(concat(ms,' ',d1,' ',d2) order by ms "
                                        "separator '; '),'') as str from otp where g=%d",
                                        year));
    }
    static CString ActualityDate()
    {
        return OtherUserSees("select coalesce(max(val),'') as str from system_const where name='system_actual_date'");
    }
    // The twelve periods of a year as Periods shows them.
    static CString TwelvePeriods(int year)
    {
        QStringList months;
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            months << QStringLiteral("%1 %2 %3").arg(month).arg(
                first.toString(Qt::ISODate), QDate(year, month, first.daysInMonth()).toString(Qt::ISODate));
        }
        return CString(months.join(QStringLiteral("; ")));
    }
    // The manual operations another user sees: "branch|number|date|note|sum".
    static CString Operations()
    {
        return OtherUserSees("select coalesce(group_concat(concat_ws('|',fil_id,number,d,prim,s) order by fil_id "
                             "separator '; '),'') as str from ledmark_oper_by_hand");
    }
    // The postings of a branch's manual operation another user sees, in their
    // order: "debit/KBK(values) credit/KBK(values) sum".
    static CString OperationPostings(int branch)
    {
        return OtherUserSees(FormatText(
            "select coalesce(group_concat(concat(concat(p.deb0,p.deb1,p.deb2,p.deb3),'/',p.kbk_deb,'(',"
            "concat_ws(',',p.deb_sb1,p.deb_sb2,p.deb_sb3),') ',concat(p.kred0,p.kred1,p.kred2,p.kred3),'/',"
            "p.kbk_kred,'(',concat_ws(',',p.kred_sb1,p.kred_sb2,p.kred_sb3),') ',p.s) order by p.npp "
            "separator '; '),'') as str from ledmark_provodki p join ledmark_oper_by_hand o on o.id=p.id "
            "where o.fil_id=%d",
            branch));
    }
    // Types the giving and receiving codes into a change form and presses OK,
    // as the clerk does; the scripts' messages of it alone are kept.
    template <class ChangeView>
    void Change(ChangeView* view, const char* giving, const char* receiving)
    {
        view->m_editFrom.SetWindowText(giving);
        view->m_editTo.SetWindowText(receiving);
        scripts.Clear();
        afxtest::click(view, IDOK);
        Settle();
    }
    // The closing's form just opened, dated the 31st of December of this year.
    template <class ClosingView>
    ClosingView* DatedAtYearEnd()
    {
        auto* view = Active<ClosingView>();
        if (view) {
            view->m_date = qwDMG(ThisYear("31.12"), 1);
            view->UpdateData(FALSE);
        }
        return view;
    }
};

TEST_F(Closings, AnnualClosingWritesOneOperationPerBranchAndASecondRunNothing)
{
    Post(9001, "120111610", "140101130", "1000", 1);  // income of branch 1
    Post(9002, "140102211", "120111610", "300", 1);   // an expense
    Post(9003, "220111610", "240101180", "500", 2);   // income of branch 2, source 2
    const CString first = GL_NextNumber(COperByHandRecord::kTable, 0);
    RunForm(0);
    EXPECT_EQ(ChildCount(), 0) << "the form closes after the run";
    EXPECT_EQ(Count("select count(*) from ledmark_oper_by_hand"), 2);
    EXPECT_EQ(Text("select concat_ws('|',number,coalesce(s,'-'),prim) as str from ledmark_oper_by_hand "
                   "where fil_id=1"),
              FormatText("%s|-|Заключение счетов текущего отчетного года", first));
    EXPECT_EQ(Text("select cast(number as char) as str from ledmark_oper_by_hand where fil_id=2"),
              FormatText("%ld", atol(first) + 1));
    for (const auto& [npp, posting] : {std::pair{1, "140101130 140103000 1000.00"}, {2, "140103000 140102211 300.00"}})
        EXPECT_EQ(Text(FormatText("select concat_ws(' ',concat(p.deb0,p.deb1,p.deb2,p.deb3),"
                                  "concat(p.kred0,p.kred1,p.kred2,p.kred3),p.s) as str from ledmark_provodki p "
                                  "join ledmark_oper_by_hand o on o.id=p.id where o.fil_id=1 and p.npp=%d",
                                  npp)),
                  CString(posting));
    for (const auto& [account, branch] : {std::pair{"140101130", 1}, {"140102211", 1}, {"240101180", 2}})
        EXPECT_EQ(Balance(account, branch), CString("0.00@0.00@0@0")) << account;

    RunForm(0);
    EXPECT_EQ(Count("select count(*) from ledmark_oper_by_hand"), 2) << "nothing is left to close";
    EXPECT_EQ(Count("select count(*) from ledmark_provodki"), 6);
}

TEST_F(Closings, ARefusedPostingLeavesNothingOfTheRun)
{
    Post(9001, "120111610", "140101130", "1000", 1);
    Post(9003, "220111610", "240101999", "500", 2);  // a KOSGU the chart does not have
    ASSERT_EQ(CHelpers::FN_OpenDocument0("zalkuch", 0, nullptr), 1);
    auto* view = DatedAtYearEnd<CZakluchView>();
    ASSERT_NE(view, nullptr);
    afxtest::InteractionScript script;
    script.message(QStringLiteral("Закрыть счета ? "), IDYES);
    script.message(QStringLiteral("Филиал 2: проводка Дт 240101000 Кт 240103000 на сумму 500.00 не записана.\n"
                                  "Закрытие не выполнено: ничего не записано."),
                   IDOK);
    afxtest::click(view, IDOK);
    script.verify();
    Settle();
    EXPECT_EQ(ChildCount(), 1) << "the form stays open";
    EXPECT_EQ(Count("select count(*) from ledmark_oper_by_hand"), 0);
    EXPECT_EQ(Count("select count(*) from ledmark_provodki"), 2);
    ASSERT_FALSE(scripts.messages.empty());
    EXPECT_NE(scripts.messages.back().find("Проводка не записана"), std::string::npos) << scripts.messages.back();
    scripts.Clear();
}

TEST_F(Closings, NoToTheQuestionAndAnEmptyYearWriteNothing)
{
    Post(9001, "120111610", "140101130", "1000", 1);
    RunForm(0, IDNO);
    EXPECT_EQ(ChildCount(), 1);
    EXPECT_EQ(Count("select count(*) from ledmark_oper_by_hand"), 0);
    Run("delete from ledmark_provodki");
    const CString first = GL_NextNumber(COperByHandRecord::kTable, 0);
    const long id = ExecuteCount("select last_id as cnt from system_doc_counter where id=1");
    RunForm(0);
    EXPECT_EQ(ChildCount(), 0) << "an empty run closes the form too";
    EXPECT_EQ(Count("select count(*) from ledmark_oper_by_hand"), 0);
    EXPECT_EQ(ExecuteCount("select last_id as cnt from system_doc_counter where id=1"), id + 2)
        << "each branch took an id";
    EXPECT_EQ(GL_NextNumber(COperByHandRecord::kTable, 0), first);
}

// The 106.04 closing: the net debit of a group posted onto 401.01, the
// operation carrying the total; opened in its own mode beside the annual one.
TEST_F(Closings, SpecialClosingOpensInItsOwnForm)
{
    // Materials by economic code and department: the expense account 401.01.272
    // keeps the department too, and takes it from the closed row.
    Post(9001, Side{"110604340", {"340000", "2"}}, Side{"130405000"}, "1000", 1);
    Post(9002, Side{"140102272", {"340000", "2"}}, Side{"110604440", {"340000", "2"}}, "400", 1);
    ASSERT_EQ(CHelpers::FN_OpenDocument0("zalkuch", 0, nullptr), 1);
    ASSERT_NE(Active<CZakluchView>(), nullptr);
    EXPECT_EQ(ActiveTitle(), CString("Заключение счетов"));
    ASSERT_EQ(CHelpers::FN_OpenDocument0("zalkuch", 1, nullptr), 1);
    EXPECT_EQ(ActiveTitle(), CString("Закрытие счета 106.04"));
    RunForm(1);
    EXPECT_EQ(ChildCount(), 1) << "the annual form stays, the special one closed";
    EXPECT_EQ(Text("select concat_ws('|',s,prim) as str from ledmark_oper_by_hand"),
              CString("600.00|Закрытие счета 106.04"));
    EXPECT_EQ(Text("select concat_ws(' ',concat(kred0,kred1,kred2,kred3),s) as str from ledmark_provodki "
                   "where id not in (9001,9002)"),
              CString("110604440 600.00"));
    EXPECT_EQ(ClosingPostings(1), CString("140101272(340000,2) 110604440(340000,2) 600.00"));
}

// The settlements between 304.04 and 304.05 are reversed group by group, each
// direction apart; the operation carries the reversed amounts.
TEST_F(Closings, SettlementsOf30404AreReversedInBothDirections)
{
    const Side internal{"130404000", {"226000", "1"}}, treasury{"130405000", {"226000"}};
    Post(9001, treasury, internal, "300", 1);
    Post(9002, treasury, internal, "200", 1);
    Post(9003, internal, treasury, "200", 1);
    RunForm(2);
    EXPECT_EQ(Text("select concat_ws('|',s,prim) as str from ledmark_oper_by_hand"),
              CString("700.00|Закрытие счета 304.04"));
    EXPECT_EQ(ClosingPostings(1), CString("130404000(226000,1) 130405000(226000) -200.00; "
                                          "130405000(226000) 130404000(226000,1) -500.00"));
    RunForm(2);
    EXPECT_EQ(Count("select count(*) from ledmark_oper_by_hand"), 1) << "nothing is left to reverse";
}

// The year's turnovers of the accounts from 500 up, each side against the
// closing account of its source, up to the operation date only; the
// operation and the message state the turnovers reversed (60 + 20 on
// 503.03, 20 + 50 on 504.10), not their difference.
TEST_F(Closings, TurnoversOfThe500AccountsAreClosedUpToTheDate)
{
    const Side allocations{"150303226", {"226000"}}, estimates{"150410226", {"226000"}};
    Post(9001, allocations, estimates, "50", 1);
    Post(9002, estimates, allocations, "20", 1);
    Post(9003, allocations, Side{"130405000", {"226000"}}, "10", 1);
    Post(9004, allocations, estimates, "1000", 1, "15.12");  // after the operation date
    RunForm(3, IDYES, "30.11");
    EXPECT_EQ(Text("select concat_ws('|',s,prim) as str from ledmark_oper_by_hand"),
              CString("150.00|Закрытие 500-х счетов"));
    EXPECT_TRUE(m_report.contains(QStringLiteral("проводок 4, сумма 150.00."))) << m_report.toStdString();
    EXPECT_EQ(ClosingPostings(1), CString("150303226(226000) 100000000() -60.00; 100000000() 150303226(226000) -20.00; "
                                          "150410226(226000) 100000000() -20.00; 100000000() 150410226(226000) -50.00"));
    RunForm(3, IDYES, "30.11");
    EXPECT_EQ(Count("select count(*) from ledmark_oper_by_hand"), 1) << "the turnovers are closed";
}

// Every closing leaves what it closes at zero KBK by KBK, the postings without
// a KBK being a group of their own, and tells what it wrote; a second run
// finds nothing left and says so. Each account is posted once without a KBK
// and once with one.
TEST_F(Closings, EachKbkIsClosedApartAndASecondRunFindsNothing)
{
    const Side allocations{"150303226", {"226000"}}, estimates{"150410226", {"226000"}};
    const Side treasury{"130405000", {"226000"}}, internal{"130404000", {"226000", "1"}};
    const struct {
        int mode;
        Side debit, credit;
        const char* closed;  // the closed accounts, "%s" the side
        bool turnovers;      // the year's turnovers are closed, else the balance
    } cases[] = {
        {0, Side{"120111610"}, Side{"140101130"}, "%s1='401' and %s2='01'", false},
        {1, Side{"110604340", {"340000", "2"}}, treasury, "%s1='106' and %s2='04'", false},
        {2, treasury, internal, "%s1='304' and %s2='04'", false},
        {3, allocations, estimates, "%s1>='500'", true},
        {4, Side{"130226830", {"1", "226000", "1"}}, treasury, "%s1='302'", false},
        {5, Side{"120626560", {"1", "226000", "2"}}, treasury, "%s1='206'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Run("delete from ledmark_oper_by_hand\ndelete from ledmark_provodki");
        Post(9001, c.debit, c.credit, "36000", 1);
        Post(9002, c.debit, c.credit, "12000", 1, "15.06", "2");
        ASSERT_NE(LeftOpen(c.closed, c.turnovers), CString());
        RunForm(c.mode);
        EXPECT_EQ(LeftOpen(c.closed, c.turnovers), CString());
        EXPECT_EQ(Count("select count(*) from ledmark_oper_by_hand"), 1);
        const CString number = Text("select cast(number as char) as str from ledmark_oper_by_hand");
        const long long postings = Count("select count(*) from ledmark_provodki where id not in (9001,9002)");
        EXPECT_TRUE(m_report.contains(FormatText("Филиал 1: операция № %s, проводок %lld, сумма ", number, postings)
                                          .ToQString()))
            << m_report.toStdString();
        RunForm(c.mode);
        EXPECT_EQ(Count("select count(*) from ledmark_oper_by_hand"), 1) << "the second run writes nothing";
        EXPECT_EQ(Count("select count(*) from ledmark_provodki where id not in (9001,9002)"), postings);
        EXPECT_TRUE(m_report.contains(QStringLiteral("закрывать нечего"))) << m_report.toStdString();
    }
}

// A debit balance of 302 (paid beyond what was accepted) moves onto 206 with
// its analytic values; a credit balance stays.
TEST_F(Closings, DebitBalancesOf302MoveOnto206)
{
    const Side paid{"130226830", {"1", "226000", "1"}}, accepted{"130226730", {"1", "226000", "1"}};
    Post(9001, paid, Side{"130405000", {"226000"}}, "800", 1);
    Post(9002, Side{"140102226"}, accepted, "300", 1);
    Post(9003, Side{"140102226"}, Side{"130226730", {"2", "226000", "3"}}, "400", 1);
    RunForm(4);
    EXPECT_EQ(Text("select concat_ws('|',s,prim) as str from ledmark_oper_by_hand"),
              CString("500.00|Закрытие счета 302 на 206"));
    EXPECT_EQ(ClosingPostings(1), CString("120626560(1,226000,1) 130226730(1,226000,1) 500.00"));
    RunForm(4);
    EXPECT_EQ(Count("select count(*) from ledmark_oper_by_hand"), 1) << "nothing is left to move";
}

// A balance of 206 moves onto 302: the values of the advance where 302 keeps the
// same books; an advance kept by counterparty only takes the counterparty's
// contract and the economic code 226000, and a counterparty without a contract
// stops the whole run.
TEST_F(Closings, BalancesOf206MoveOnto302)
{
    Post(9001, Side{"120626560", {"1", "226000", "2"}}, Side{"130405000", {"226000"}}, "300", 1);
    RunForm(5);
    EXPECT_EQ(Text("select concat_ws('|',s,prim) as str from ledmark_oper_by_hand"),
              CString("300.00|Закрытие счета 206 на 302"));
    EXPECT_EQ(ClosingPostings(1), CString("130226830(1,226000,2) 120626660(1,226000,2) 300.00"));
    RunForm(5);
    EXPECT_EQ(Count("select count(*) from ledmark_oper_by_hand"), 1) << "nothing is left to move";

    Run("delete from ledmark_oper_by_hand");
    Run("delete from ledmark_provodki");
    Run("insert ignore into spr_plan_sch (col0,col1,col2,col3,name,sb1,sb2,sb3,tp) values "
        "(0,'206','91','000','Авансы по контрагентам',4,0,0,3),(1,'206','91','560','Авансы',4,0,0,1),"
        "(1,'206','91','660','Авансы',4,0,0,2),(0,'302','91','000','Расчеты по договорам',4,3,5,3),"
        "(1,'302','91','830','Расчеты',4,3,5,1),(1,'302','91','730','Расчеты',4,3,5,2)");
    Run("insert ignore into spr_org (id,name) values (90,'Без договора')");
    Run("insert ignore into spr_contr (id,name,tip,id_tip) values (90,'Без договора',0,90)");
    Post(9001, Side{"120691560", {"3"}}, Side{"130405000", {"226000"}}, "100", 1);
    Post(9002, Side{"120691560", {"90"}}, Side{"130405000", {"226000"}}, "50", 2);
    ASSERT_EQ(CHelpers::FN_OpenDocument0("zalkuch", 5, nullptr), 1);
    auto* view = DatedAtYearEnd<CZakluchView>();
    ASSERT_NE(view, nullptr);
    afxtest::InteractionScript script;
    script.message(QStringLiteral("Закрыть счет 206? "), IDYES);
    script.message(QStringLiteral("Филиал 2: проводка Дт 130291830 Кт 120691660 на сумму 50.00 не записана.\n"
                                  "Закрытие не выполнено: ничего не записано."),
                   IDOK);
    afxtest::click(view, IDOK);
    script.verify();
    Settle();
    EXPECT_EQ(Count("select count(*) from ledmark_oper_by_hand"), 0);
    scripts.Clear();
    Run("delete from ledmark_provodki where id=9002");
    view->m_date = qwDMG(ThisYear("31.12"), 1);
    view->UpdateData(FALSE);
    script.message(QStringLiteral("Закрыть счет 206? "), IDYES)
        .messageContaining(QStringLiteral("Закрытие счета 206 на 302: записано."), IDOK);
    afxtest::click(view, IDOK);
    script.verify();
    Settle();
    EXPECT_EQ(ClosingPostings(1), CString("130291830(3,226000,4) 120691660(3) 100.00"));
}

// The forms that run their scripts: the change of source refuses the same code
// twice and codes that do not exist (quotes and backslashes reach the script as
// typed) and stays open; a valid change moves the balances of the giving source
// to the receiving one and closes, a balance kept on one side only leaving
// through the other side's KOSGU, and a second change finds nothing left. The
// year closing answered "No" stays.
TEST_F(Closings, ScriptFormsCloseOnlyOnANonZeroAnswer)
{
    Post(9001, "240102211", "240101130", "1000", 1);
    Post(9002, Side{"210604340", {"340000", "2"}}, Side{"240101130"}, "500", 1);
    ASSERT_EQ(CHelpers::FN_OpenDocument0("СменаИФ", 0, nullptr), 1);
    auto* view = DatedAtYearEnd<CSmenaIFView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ActiveTitle(), CString("Смена источника финансирования"));
    const Refusal refused[] = {
        {"2", "2", "Коды отправителя и приемника совпадают"},
        {"2\"\\", "3", "Нет такого кода (источник финансирования): 2\"\\"},
        {"", "3", "Нет такого кода (источник финансирования): "},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.giving);
        Change(view, c.giving, c.receiving);
        EXPECT_EQ(ChildCount(), 1);
        ASSERT_EQ(scripts.messages.size(), 1u);
        EXPECT_EQ(scripts.messages[0], c.message);
    }
    Change(view, "2", "3");
    EXPECT_EQ(ChildCount(), 0) << (scripts.messages.empty() ? "" : scripts.messages.front());
    EXPECT_EQ(Text("select concat_ws('|',prim,s,fil_id) as str from ledmark_oper_by_hand"),
              CString("Смена источника финансирования|3000.00|1"));
    EXPECT_EQ(Balance("240102211", 1), CString("0.00@0.00@0@0"));
    EXPECT_EQ(Balance("340102211", 1), CString("1000.00@0.00@0@0"));
    EXPECT_EQ(Balance("340101130", 1), CString("0.00@1500.00@0@0"));
    EXPECT_EQ(Balance("310604340", 1), CString("500.00@0.00@0@0"));
    EXPECT_EQ(Balance("210604440", 1), CString("0.00@500.00@0@0"));
    // 106.04.340 and 106.04.440 of source 2 now net to nothing: a second
    // change finds nothing left and writes nothing.
    ASSERT_EQ(CHelpers::FN_OpenDocument0("СменаИФ", 0, nullptr), 1);
    view = DatedAtYearEnd<CSmenaIFView>();
    ASSERT_NE(view, nullptr);
    Change(view, "2", "3");
    EXPECT_EQ(ChildCount(), 0);
    ASSERT_EQ(scripts.messages.size(), 1u);
    EXPECT_EQ(scripts.messages[0], ("Остатков по коду 2 на " + ThisYear("31.12") + " нет").ToStdString());
    EXPECT_EQ(Count("select count(*) from ledmark_oper_by_hand"), 1);

    ASSERT_EQ(CHelpers::FN_OpenDocument0("ЗакрытиеГода", 0, nullptr), 1);
    ASSERT_NE(Active<CZakrGodaView>(), nullptr);
    scripts.Clear();
    afxtest::click(Active<CZakrGodaView>(), IDOK);
    Settle();
    EXPECT_EQ(ChildCount(), 1) << "the question was not answered Yes";
    ASSERT_EQ(scripts.messages.size(), 1u);
    EXPECT_EQ(scripts.messages[0].rfind("Закрыть ", 0), 0u) << scripts.messages[0];
    EXPECT_EQ(GetConstant("system_actual_date", 0), CString());
}

// The year closing the menu opens, answered "Yes": the day closed becomes the
// actuality date and the next year gets its twelve periods, unless it has
// them already (the working year has its own); another user sees both. A day
// up to the actuality date is then refused as closed already: the form stays
// open and nothing changes.
TEST_F(Closings, TheYearClosingSetsTheActualityDateAndMakesTheNextYearsPeriods)
{
    const int year = QDate::currentDate().year();
    Run(FormatText("delete from otp where g>%d", year));
    ASSERT_EQ(Periods(year), TwelvePeriods(year));
    // The script's question and refusals are the form's message boxes.
    appcore::RouteScriptMessagesToUser();
    afxtest::InteractionScript script;
    for (const int closed : {year - 1, year}) {
        SCOPED_TRACE(closed);
        ASSERT_EQ(CInterpriter::mcc_dll_execute_Command("Ledger.CloseYear"), 1);
        auto* view = Active<CZakrGodaView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(ActiveTitle(), CString("Закрытие года"));
        view->m_date = qwDMG(FormatText("31.12.%d", closed), 1);
        view->UpdateData(FALSE);
        script.message(QStringLiteral("Закрыть %1 год? Проводки по 31.12.%1 включительно изменять будет нельзя.")
                           .arg(closed),
                       IDYES);
        afxtest::click(view, IDOK);
        script.verify();
        Settle();
        EXPECT_EQ(ChildCount(), 0) << "the form closes after the closing";
        EXPECT_EQ(ActualityDate(), FormatText("31.12.%d", closed));
        EXPECT_EQ(Periods(closed + 1), TwelvePeriods(closed + 1));
    }
    ASSERT_EQ(CInterpriter::mcc_dll_execute_Command("Ledger.CloseYear"), 1);
    auto* view = Active<CZakrGodaView>();
    ASSERT_NE(view, nullptr);
    for (const CString& date : {ThisYear("31.12"), ThisYear("30.06"), FormatText("31.12.%d", year - 1)}) {
        SCOPED_TRACE(date);
        view->m_date = qwDMG(date, 1);
        view->UpdateData(FALSE);
        script.message(QStringLiteral("Период по 31.12.%1 уже закрыт").arg(year), IDOK);
        afxtest::click(view, IDOK);
        script.verify();
        Settle();
        EXPECT_EQ(ChildCount(), 1) << "the form stays open";
        EXPECT_EQ(ActualityDate(), ThisYear("31.12"));
        EXPECT_EQ(Periods(year + 1), TwelvePeriods(year + 1));
        EXPECT_EQ(Periods(year + 2), CString());
    }
    Run(FormatText("delete from otp where g>%d", year));
}

// The change of the KBK the menu opens: the same code twice and codes that do
// not exist (a quote reaches the script as typed) are refused with nothing
// written and the form open; a valid change moves every balance held under
// the giving KBK to the receiving one on the same account, one operation per
// branch, and the balances of other KBKs stay. An account kept on one side
// only moves its analytic account's net balance (106.04: 500 in on 340, 200
// out on 440) and leaves through the other side's KOSGU; a second change
// finds nothing left.
TEST_F(Closings, TheKbkChangeMovesTheBalancesOfTheGivingKbk)
{
    Post(9001, Side{"240102211"}, Side{"240101130"}, "1000", 1, "15.06", "2");
    Post(9002, Side{"210604340", {"340000", "2"}}, Side{"240101130"}, "500", 1, "15.06", "2");
    Post(9003, Side{"240102211"}, Side{"240101130"}, "300", 1, "15.06", "3");
    Post(9004, Side{"240102211"}, Side{"240101130"}, "70", 2, "15.06", "2");
    Post(9005, Side{"240102211"}, Side{"210604440", {"340000", "2"}}, "200", 1, "15.06", "2");
    ASSERT_EQ(CInterpriter::mcc_dll_execute_Command("Ledger.ChangeKbk"), 1);
    auto* view = DatedAtYearEnd<CSmenaKBKView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ActiveTitle(), CString("Смена КБК"));
    const CString before[] = {BalancesByKbk(1), BalancesByKbk(2)};
    ASSERT_EQ(before[0], CString("210604/2(340000,2) 300.00 0; 240101/2() -1500.00 0; 240101/3() -300.00 0; "
                                 "240102/2() 1200.00 0; 240102/3() 300.00 0"));
    const Refusal refused[] = {
        {"2", "2", "Коды отправителя и приемника совпадают"},
        {"2", "99", "Нет такого кода (КБК): 99"},
        {"99", "4", "Нет такого кода (КБК): 99"},
        {"2'", "4", "Нет такого кода (КБК): 2'"},
        {"", "4", "Нет такого кода (КБК): "},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(::testing::Message() << c.giving << " -> " << c.receiving);
        Change(view, c.giving, c.receiving);
        EXPECT_EQ(ChildCount(), 1);
        ASSERT_EQ(scripts.messages.size(), 1u);
        EXPECT_EQ(scripts.messages[0], c.message);
        EXPECT_EQ(Operations(), CString());
        EXPECT_EQ(BalancesByKbk(1), before[0]);
        EXPECT_EQ(BalancesByKbk(2), before[1]);
    }
    const long number = atol(GL_NextNumber(COperByHandRecord::kTable, 0));
    Change(view, "2", "4");
    EXPECT_EQ(ChildCount(), 0) << (scripts.messages.empty() ? "" : scripts.messages.front());
    const int year = QDate::currentDate().year();
    EXPECT_EQ(Operations(), FormatText("1|%ld|%d-12-31|Смена КБК|3000.00; 2|%ld|%d-12-31|Смена КБК|140.00", number,
                                       year, number + 1, year));
    EXPECT_EQ(OperationPostings(1), CString("210604340/4(340000,2) 210604440/2(340000,2) 300.00; "
                                            "240101130/2() 240101130/4() 1500.00; "
                                            "240102211/4() 240102211/2() 1200.00"));
    EXPECT_EQ(OperationPostings(2), CString("240101130/2() 240101130/4() 70.00; 240102211/4() 240102211/2() 70.00"));
    EXPECT_EQ(BalancesByKbk(1), CString("210604/4(340000,2) 300.00 0; 240101/3() -300.00 0; "
                                        "240101/4() -1500.00 0; 240102/3() 300.00 0; 240102/4() 1200.00 0"));
    EXPECT_EQ(BalancesByKbk(2), CString("240101/4() -70.00 0; 240102/4() 70.00 0"));

    // Nothing is left under the giving KBK: a second change says so and writes nothing.
    const CString moved = Operations();
    ASSERT_EQ(CInterpriter::mcc_dll_execute_Command("Ledger.ChangeKbk"), 1);
    view = DatedAtYearEnd<CSmenaKBKView>();
    ASSERT_NE(view, nullptr);
    Change(view, "2", "4");
    EXPECT_EQ(ChildCount(), 0);
    ASSERT_EQ(scripts.messages.size(), 1u);
    EXPECT_EQ(scripts.messages[0], FormatText("Остатков по коду 2 на 31.12.%d нет", year).ToStdString());
    EXPECT_EQ(Operations(), moved);
}

// A failure inside a closing that is neither the database's nor a refused
// posting (a script's call that throws here) is told under the handler of the
// closing's own mode, and nothing of the run is written: the demo year's
// accounts of each mode are read, and the first read fails.
TEST_F(Closings, AFailureInsideAClosingIsToldUnderItsModesHandlerAndWritesNothing)
{
    const int year = QDate::currentDate().year() - 1;
    Run("delete from ledmark_provodki\ninsert into ledmark_provodki select * from closing_demo_postings");
    const long long postings = Count("select count(*) from ledmark_provodki");
    const CString lastDay = FormatText("31.12.%d", year);
    g_lYear = year;
    SetDPV1(FormatText("01.01.%d", year));
    SetDPV2(lastDay);
    const struct {
        int mode;
        const char* failing;  // the script function whose first call throws
        const char* handler;
    } cases[] = {
        {3, "GL_GetOborot", "CZakluchView::OnOk3()"},
        {4, "GL_GetOst0", "CZakluchView::OnOk4()"},
        {5, "GL_GetOst0", "CZakluchView::OnOk5()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(CHelpers::FN_OpenDocument0("zalkuch", c.mode, nullptr), 1);
        auto* view = Active<CZakluchView>();
        ASSERT_NE(view, nullptr);
        view->m_date = qwDMG(lastDay, 1);
        view->UpdateData(FALSE);
        afxtest::InteractionScript script;
        script.message(CClosingRun(ClosingModeOf(c.mode), "").Question().ToQString(), IDYES)
            .message(QStringLiteral("*** Unhandled Exception from %1 ***\nсбой чтения остатков").arg(c.handler), IDOK);
        {
            const ledgertest::ThrowAtScriptCall failure(c.failing, 1, "сбой чтения остатков");
            afxtest::click(view, IDOK);
            EXPECT_EQ(failure.Calls(), 1);
        }
        script.verify();
        Settle();
        EXPECT_EQ(Operations(), CString()) << "no operation of the run";
        EXPECT_EQ(OtherUserSees("select cast(count(*) as char) as str from ledmark_provodki"),
                  FormatText("%lld", postings))
            << "no posting of the run";
        ASSERT_EQ(Active<CZakluchView>(), view) << "the form stays open";
        view->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
    }
}

// The closing form at its size, as a picture beside the test binary.
// The special closings of the menu run on the demo as it stands, all five on
// the last day of the past year the demo prepares for them and on the last day
// of the working year, whose settlements and advances carry every analytic
// value their accounts keep. Each writes its operations, none posts to an
// account the chart lacks, and only the reversals post negative sums.
TEST_F(Closings, EveryClosingRunsOnTheDemoYear)
{
    const int thisYear = QDate::currentDate().year();
    long long closings10604 = 0;
    for (int year : {thisYear - 1, thisYear}) {
        SCOPED_TRACE(year);
        Run("delete from ledmark_oper_by_hand\n"
            "delete from ledmark_provodki\n"
            "insert into ledmark_provodki select * from closing_demo_postings");
        const CString lastDay = FormatText("31.12.%d", year);
        g_lYear = year;
        SetDPV1(FormatText("01.01.%d", year));
        SetDPV2(lastDay);
        for (int mode : {1, 2, 3, 4, 5}) {
            SCOPED_TRACE(mode);
            const long long before = Count("select count(*) from ledmark_oper_by_hand");
            ASSERT_EQ(CHelpers::FN_OpenDocument0("zalkuch", mode, nullptr), 1);
            auto* view = Active<CZakluchView>();
            ASSERT_NE(view, nullptr);
            view->m_date = qwDMG(lastDay, 1);
            view->UpdateData(FALSE);
            afxtest::InteractionScript script;
            script.message(CClosingRun(ClosingModeOf(mode), "").Question().ToQString(), IDYES)
                .messageContaining(CClosingRun(ClosingModeOf(mode), "").Note().ToQString() + ": записано.", IDOK);
            afxtest::click(view, IDOK);
            script.verify();
            Settle();
            EXPECT_GT(Count("select count(*) from ledmark_oper_by_hand"), before);
            if (Active<CZakluchView>())
                Active<CZakluchView>()->GetParentFrame()->SendMessage(WM_CLOSE);
            Settle();
        }
        // What the closings close is at zero, KBK by KBK.
        const CString upTo = FormatText(" and d<='%d-12-31'", year);
        EXPECT_EQ(LeftOpen(FormatText("%%s1>='500' and d>='%d-01-01'", year) + upTo, true), CString());
        EXPECT_EQ(LeftOpen("%s1='106' and %s2='04'" + upTo, false), CString());
        // 106.04 keeps the economic code its closing takes the KOSGU of 401.01
        // from: materials onto 272, depreciation onto 271, none to another code.
        const CString closed10604 = FormatText("select count(*) from ledmark_provodki p join ledmark_oper_by_hand o "
                                               "on o.id=p.id where o.prim='%s' and year(o.d)=%d",
                                               CClosingRun(CLOSE_10604, "").Note(), year);
        EXPECT_EQ(Count(closed10604 + " and not (p.deb1='401' and p.deb2='01' and p.deb3 in ('271','272'))"), 0);
        closings10604 += Count(closed10604);
        EXPECT_EQ(LeftOpen("%s1='206'" + upTo, false), CString());
        EXPECT_EQ(Count(FormatText("select count(*) from ledmark_provodki p join ledmark_oper_by_hand o on o.id=p.id "
                                   "left join spr_plan_sch d on %s and d.col1=p.deb1 and d.col2=p.deb2 and "
                                   "d.col3=p.deb3 left join spr_plan_sch k on %s and k.col1=p.kred1 and "
                                   "k.col2=p.kred2 and k.col3=p.kred3 where d.col1 is null or k.col1 is null",
                                   SqlNumberEqualsText("d.col0", "p.deb0"), SqlNumberEqualsText("k.col0", "p.kred0"))),
                  0);
        EXPECT_EQ(Count(FormatText("select count(*) from ledmark_provodki p join ledmark_oper_by_hand o on o.id=p.id "
                                   "where p.s<0 and o.prim not in ('%s','%s')",
                                   CClosingRun(CLOSE_30404, "").Note(), CClosingRun(CLOSE_500, "").Note())),
                  0);
    }
    EXPECT_GT(closings10604, 0);
}

TEST_F(Closings, PictureOfTheClosingForm)
{
    ASSERT_EQ(CHelpers::FN_OpenDocument0("zalkuch", 0, nullptr), 1);
    auto* view = Active<CZakluchView>();
    ASSERT_NE(view, nullptr);
    Settle();
    QCoreApplication::processEvents();
    const QImage picture = afxtest::grab(view->GetParentFrame());
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(afxtest::distinctColours(picture), 10);
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/closing_form.png"));
}

} // namespace
