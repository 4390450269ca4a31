// The payroll's posting 5: the transfer form's date, question and call; the
// printout's call for chosen and for all months and its page; the script
// Prov_5 on a fixture month against a hand-made table of postings, a second
// transfer replacing the first, a refused posting or a closed date leaving
// the previous transfer as it was.
#include "C5ProvView.h"
#include "COperByHandRecord.h"
#include "CPrn5ProvView.h"
#include "CReportView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "PayrollProgram.h"
#include "PostingScript.h"
#include "StoredDocument.h"
#include "ndbcore.h"

#include <FreshDatabase.h>
#include "CThreadInterpriter.h"
#include "FreshDatabase.h"
#include "../res/resource.h"

#include <QCoreApplication>
#include <QDate>
#include <QImage>
#include <QTextBrowser>
#include <QStringList>

#include <thread>

namespace {

using npaymar::C5ProvView;
using npaymar::CPrn5ProvView;

// What another program is told when it asks for the document counter's row
// without waiting: "free", or the server's refusal while a save holds it.
std::string CounterRowAskedWithoutWaiting(_ConnectionPtr& connection)
{
    try {
        connection->BeginTrans();
        connection->Execute(_bstr_t("select last_id from system_doc_counter where id=1 for update nowait"), nullptr,
                            adCmdText);
        connection->RollbackTrans();
        return "free";
    } catch (const _com_error& e) {
        connection->RollbackTrans();
        return e.Description().qstring().toStdString();
    }
}

class PostingTransfer : public paytest::PayrollProgram {
protected:
    void SetUp() override
    {
        PayrollProgram::SetUp();
        y = int(g_lYear);
        // Four entries: earnings per employee (kopecks), contributions at 30 %
        // in whole roubles and in tens of kopecks, the tax at 25 % per employee.
        // Months 1 and 3 computed; month 2 only in the employees' list.
        Run(FormatText(
            "delete from paymar_nuz where g=%d\ndelete from paymar_m where g=%d\ndelete from paymar_prov5\n"
            "delete from spr_paymar_5pr1\ndelete from spr_paymar_5pr\n"
            "insert into spr_paymar_5pr (id,name,pr,d,k,ekr,sb_deb,sb_kred,bman,poits) values "
            "(11,'Оклад',100,'140102211','130201730',211000,null,null,1,2),"
            "(12,'Взносы',30,'140102213','130310730',null,null,null,0,0),"
            "(13,'Взносы с почасовой',30,'140102213','130310730',null,null,null,0,1),"
            "(14,'Налог',25,'130201830','130301730',null,null,null,1,2)\n"
            "insert into spr_paymar_5pr1 (id,kou) values (11,1),(12,1),(13,3),(14,201)\n"
            "insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) values (%d,3,1,1,1,1,1000.50),(%d,3,1,1,1,3,33.33),"
            "(%d,3,1,1,1,201,10.70),(%d,3,2,1,1,1,2000.00),(%d,3,2,1,1,201,4.00),(%d,1,1,1,1,1,999.00)\n"
            "insert into paymar_m (g,ms,tn,kat,prd) values (%d,1,1,1,1),(%d,2,1,1,1),(%d,3,1,1,1),(%d,3,2,1,1)",
            y, y, y, y, y, y, y, y, y, y, y, y));
        march = FormatText("31.03.%d", y);
    }
    bool Transfer(const CString& date)
    {
        return npaymar::RunPostingScript("and (paymar_NUz.ms=3)", "", 3, date);
    }
    // The postings of the month's transfer: "debit|sub-account|credit|sub-account|amount" by line.
    QStringList Postings()
    {
        QStringList rows;
        const CString id = Text(FormatText("select id as str from paymar_prov5 where g=%d and ms=3", y));
        if (id.IsEmpty())
            return rows;
        _RecordsetPtr rs = ExecuteRows(
            "select concat(deb0,deb1,deb2,deb3,'|',coalesce(deb_sb1,''),'|',kred0,kred1,kred2,kred3,'|',"
            "coalesce(kred_sb1,''),'|',s) as r from ledmark_provodki where id=" + id + " order by npp");
        for (; rs && !rs->adoEOF; rs->MoveNext())
            rows << SafeArayToString(rs->GetCollect("r")).ToQString();
        return rows;
    }
    std::vector<std::string> CallsOfProv5() const
    {
        std::vector<std::string> found;
        for (const auto& call : scripts.calls)
            if (call.call.rfind("Prov_5(", 0) == 0)
                found.push_back(call.call + " @ " + call.context);
        return found;
    }

    int y = 0;
    CString march;
};

const QStringList kMarchPostings = {
    "140102211||130201730|1|1000.50", "140102211||130201730|2|2000.00", "140102213||130310730||900.00",
    "140102213||130310730||10.00",    "130201830|1|130301730||2.68",   "130201830|2|130301730||1.00",
};

TEST_F(PostingTransfer, TheMonthIsPostedAsTheEntriesSayAndASecondTransferReplacesTheFirst)
{
    ASSERT_TRUE(Transfer(march));
    EXPECT_EQ(Postings(), kMarchPostings);
    const CString first = Text(FormatText("select id as str from paymar_prov5 where g=%d and ms=3", y));
    EXPECT_EQ(Text("select concat(date_format(d,'%d.%m.%Y'),'|',s,'|',prim) as str from ledmark_oper_by_hand where id=" +
                   first),
              march + "|3914.18|Заработная плата за март " + FormatText("%d г.", y));
    EXPECT_EQ(Count("select count(distinct fil_id) as cnt from ledmark_provodki where id=" + first), 1);

    // Again on another day: the first operation and its postings are gone.
    Run(FormatText("update paymar_nuz set s=1100.50 where g=%d and ms=3 and tn=1 and kou=1", y));
    ASSERT_TRUE(Transfer(FormatText("30.03.%d", y)));
    const CString second = Text(FormatText("select id as str from paymar_prov5 where g=%d and ms=3", y));
    EXPECT_NE(second, first);
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_provodki where id=" + first), 0);
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_oper_by_hand where id=" + first), 0);
    EXPECT_EQ(Count(FormatText("select count(*) as cnt from paymar_prov5 where g=%d", y)), 1);
    EXPECT_EQ(Postings().front(), QString("140102211||130201730|1|1100.50"));
    EXPECT_EQ(Postings().size(), kMarchPostings.size());
    EXPECT_TRUE(scripts.messages.empty());
}

// Two transfers at once, each on a connection and interpreter of its own:
// the first one's batch is held in the server (a trigger sleeps in its
// record's insert) while the second runs. Two re-transfers of March leave one
// transfer of six postings, both told success; March and January at once
// take operation numbers of their own.
TEST_F(PostingTransfer, TwoTransfersAtOnceLeaveOneTransferAMonthUnderNumbersOfTheirOwn)
{
    ASSERT_TRUE(Transfer(march));
    Run("create trigger x_slow_transfer before insert on paymar_prov5 for each row set @x_slept=sleep(1)");
    struct DropTrigger {
        ~DropTrigger() { ExecuteSql(CString(vornal::testing::ForTestServer("drop trigger if exists x_slow_transfer"))); }
    } dropTrigger;
    const auto inItsOwnThread = [this](int month, bool& done) {
        return std::thread([this, month, &done] {
            CDbThreadSession session;
            CThreadInterpriter interpreter;
            done = npaymar::RunPostingScript(FormatText("and (paymar_NUz.ms=%d)", month), "", month,
                                             FormatText("%02d.%02d.%d", month == 3 ? 31 : 30, month, y));
        });
    };
    const auto atOnce = [&](int first, int second) {
        bool firstDone = false, secondDone = false;
        std::thread one = inItsOwnThread(first, firstDone);
        _ConnectionPtr watcher = vornal::testing::OpenRawConnection();
        EXPECT_TRUE(vornal::testing::WaitForCount(
            watcher, vornal::testing::SleepingInTheDatabaseCountSql(),
            [](long long sleeping) { return sleeping > 0; }));
        // The held transfer has taken the counter's row: the second one's
        // deletes and its number wait for it, whatever they touch.
        EXPECT_NE(CounterRowAskedWithoutWaiting(watcher), "free");
        std::thread two = inItsOwnThread(second, secondDone);
        one.join();
        two.join();
        EXPECT_TRUE(firstDone);
        EXPECT_TRUE(secondDone);
    };
    const CString transfers = FormatText("select count(*) as cnt from paymar_prov5 where g=%d", y);
    const char* const postings = "select count(*) as cnt from ledmark_provodki";
    const long long before = Count(postings);

    atOnce(3, 3);
    EXPECT_EQ(Count(transfers), 1);
    EXPECT_EQ(Count(postings), before) << "the March transfer's six postings replaced, not doubled";
    EXPECT_EQ(Postings(), kMarchPostings);

    atOnce(3, 1);
    EXPECT_EQ(Count(transfers), 2);
    EXPECT_EQ(Count(FormatText("select count(distinct o.number) as cnt from paymar_prov5 t join ledmark_oper_by_hand o "
                               "on o.id=t.id where t.g=%d",
                               y)),
              2)
        << "each month's operation under a number of its own";
    EXPECT_TRUE(scripts.messages.empty());
}

// A manual operation saved while a transfer is held in the server (its
// record's insert sleeps three seconds, long enough for the operation's
// posting rules to run first; the counter's row taken): both proposed the same
// number; the operation's save waits for the row and takes the next free
// number, so the transfer and the operation stand under numbers of their own,
// as another user reads them.
TEST_F(PostingTransfer, AManualOperationSavedDuringATransferTakesANumberOfItsOwn)
{
    // An operation's number as a whole number: its leading digits (none: no number).
    const auto whole = [](const char* column) {
        return vornal::testing::TestDriverId() == 2
                   ? FormatText("cast(nullif(substring(%s from '^[0-9]+'),'') as bigint)", column)
                   : FormatText("cast(%s as unsigned)", column);
    };
    const CString highest = FormatText("select coalesce(max(%s),0) as cnt from ledmark_oper_by_hand where year(d)=%d",
                                       whole("number"), y);
    const CString proposed = FormatText("%lld", Count(highest) + 1);
    Run("create trigger x_slow_transfer before insert on paymar_prov5 for each row set @x_slept=sleep(3)");
    struct DropTrigger {
        ~DropTrigger() { ExecuteSql(CString(vornal::testing::ForTestServer("drop trigger if exists x_slow_transfer"))); }
    } dropTrigger;
    bool transferred = false;
    std::thread transfer([&] {
        CDbThreadSession session;
        CThreadInterpriter interpreter;
        transferred = Transfer(march);
    });
    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    EXPECT_TRUE(vornal::testing::WaitForCount(
        other, vornal::testing::SleepingInTheDatabaseCountSql(),
        [](long long sleeping) { return sleeping > 0; }));
    // The operation's number waits for the counter's row, which the held
    // transfer has taken: not for a lock its deletes happen to take.
    EXPECT_NE(CounterRowAskedWithoutWaiting(other), "free");
    nledmark::COperByHandRecord op;
    op.date = march;
    op.number = op.proposedNumber = proposed;
    op.prim = "Справка во время переноса";
    op.sum = "5";
    nledmark::COperLine line;
    line[nledmark::OPER_DEBIT] = "120104510";
    line[nledmark::OPER_CREDIT] = "120111610";
    line[nledmark::OPER_KRED_SB1] = "1";
    line[nledmark::OPER_SUM] = "5";
    op.lines.push_back(line);
    long realId = -1;
    CString taken;
    const BOOL saved = nledmark::SaveStoredDocument(op, realId, nullptr, &taken);
    transfer.join();
    ASSERT_TRUE(transferred);
    ASSERT_TRUE(saved);
    _RecordsetPtr rows = other->Execute(
        _bstr_t(vornal::testing::ForTestServer(
            FormatText("select group_concat(cast(o.number as char) order by %s), "
                       "sum(case when o.id in (select id from paymar_prov5) then 1 else 0 end) from ledmark_oper_by_hand o "
                       "where o.real_id=%d or o.id in (select id from paymar_prov5 where g=%d and ms=3)",
                       whole("o.number"), realId, y)
                .ToQString())),
        nullptr, adCmdText);
    EXPECT_EQ(SafeArayToString(rows->GetCollect(0L)),
              FormatText("%s,%lld", proposed, proposed.ToQString().toLongLong() + 1))
        << "the transfer under the proposed number, the operation under the next";
    EXPECT_EQ(rows->GetCollect(1L).toInt64(), 1);
    EXPECT_EQ(taken, FormatText("%lld", proposed.ToQString().toLongLong() + 1));
    EXPECT_TRUE(scripts.messages.empty());
}

// What the script refuses changes nothing: the previous transfer stays.
TEST_F(PostingTransfer, ARefusedTransferLeavesThePreviousOne)
{
    ASSERT_TRUE(Transfer(march));
    const CString first = Text(FormatText("select id as str from paymar_prov5 where g=%d and ms=3", y));
    const long long postings = Count("select count(*) as cnt from ledmark_provodki");
    const struct {
        const char* what;
        const char* sql;  // the change before the second transfer, undone after it
        const char* undo;
        CString date;
        const char* message;
    } cases[] = {
        {"a posting refused", "update spr_paymar_5pr set k='130226730' where id=12",
         "update spr_paymar_5pr set k='130310730' where id=12", march,
         "В проводке зарплаты «12 Взносы» не указано субконто 1 счета кредита 130226730 (Контрагенты)"},
        {"a closed date", "insert into system_const (name,val) values ('system_actual_date','31.03.9999')",
         "delete from system_const where name='system_actual_date'", march, "закрыт"},
        {"no date of a date", "", "", "31.02.2009", "Неверная дата: 31.02.2009"},
    };
    for (const auto& c : cases) {
        Run("delete from system_const where name='system_actual_date'");
        if (*c.sql)
            Run(FormatText(c.sql));
        scripts.messages.clear();
        EXPECT_FALSE(Transfer(c.date)) << c.what;
        ASSERT_EQ(scripts.messages.size(), 1u) << c.what;
        EXPECT_NE(scripts.messages.front().find(c.message), std::string::npos) << c.what << ": " << scripts.messages.front();
        EXPECT_EQ(Text(FormatText("select id as str from paymar_prov5 where g=%d and ms=3", y)), first) << c.what;
        EXPECT_EQ(Count("select count(*) as cnt from ledmark_provodki"), postings) << c.what;
        if (*c.undo)
            Run(c.undo);
    }
    EXPECT_EQ(Postings(), kMarchPostings);
}

// An entry onto 1 302 26, which the chart keeps by counterparty, economic
// code and contract, posted once for all: posted with the three analytics the
// entry gives, the economic code taken from the entry where its analytic is
// left empty; an analytic neither given nor filled, or a value its book does
// not hold, refuses the transfer naming the entry and the analytic, and
// another user sees nothing of it.
TEST_F(PostingTransfer, AnEntryOntoAnAccountWithThreeAnalyticsPostsTheValuesItGives)
{
    const CString counterparty = Text("select min(id) as str from spr_contr");
    const CString contract = Text("select min(id) as str from spr_dogovora");
    ASSERT_FALSE(counterparty.IsEmpty() || contract.IsEmpty());
    Run("insert into spr_paymar_5pr (id,name,pr,d,k,ekr,bman,poits) values "
        "(91,'Начислены прочие услуги',100,'140102211','130226730',211000,0,2)\n"
        "insert into spr_paymar_5pr1 (id,kou) values (91,1)");
    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    const auto seenByOther = [&](const CString& sql) {
        _RecordsetPtr rows = other->Execute((const char*)sql, nullptr, adCmdText);
        return rows->adoEOF ? CString() : SafeArayToString(rows->GetCollect(0L));
    };
    // The entry's posting as another user reads it: its three credit analytics and amount.
    const auto posted = [&] {
        return seenByOther(FormatText("select concat_ws('|',p.kred_sb1,p.kred_sb2,p.kred_sb3,p.s) from "
                                      "ledmark_provodki p join paymar_prov5 t on t.id=p.id where t.g=%d and t.ms=3 "
                                      "and p.kred1='302' and p.kred2='26'",
                                      y));
    };
    const CString transfers = FormatText("select count(*) from paymar_prov5 where g=%d", y);
    const char* const postings = "select count(*) from ledmark_provodki";

    const struct {
        const char* what;
        CString analytics;  // sb_kred, sb_kred2, sb_kred3
        CString posted;     // "" when refused
        const char* message;
    } cases[] = {
        {"no contract", counterparty + ",null,null", "",
         "Проводка 5 не перенесена.\nВ проводке зарплаты «91 Начислены прочие услуги» не указано субконто 3 "
         "счета кредита 130226730 (Договоры)"},
        {"no counterparty", "null,211000," + contract, "",
         "Проводка 5 не перенесена.\nВ проводке зарплаты «91 Начислены прочие услуги» не указано субконто 1 "
         "счета кредита 130226730 (Контрагенты)"},
        {"a counterparty not in its book", "987654,211000," + contract, "",
         "Проводка 5 не перенесена.\nВ проводке зарплаты «91 Начислены прочие услуги» субконто 1 счета кредита "
         "130226730 (Контрагенты) указано 987654: такого нет в справочнике"},
        {"all three given", counterparty + ",226000," + contract, counterparty + "|226000|" + contract + "|3000.50",
         ""},
        {"the economic code from the entry", counterparty + ",null," + contract,
         counterparty + "|211000|" + contract + "|3000.50", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Run("update spr_paymar_5pr set sb_kred=" + c.analytics.Left(c.analytics.Find(',')) + " where id=91");
        const CString rest = c.analytics.Mid(c.analytics.Find(',') + 1);
        Run("update spr_paymar_5pr set sb_kred2=" + rest.Left(rest.Find(',')) + ",sb_kred3=" +
            rest.Mid(rest.Find(',') + 1) + " where id=91");
        const CString transfersBefore = seenByOther(transfers), postingsBefore = seenByOther(postings);
        scripts.messages.clear();
        const bool done = Transfer(march);
        if (c.posted.IsEmpty()) {
            EXPECT_FALSE(done);
            EXPECT_EQ(scripts.messages, std::vector<std::string>({c.message}));
            EXPECT_EQ(seenByOther(transfers), transfersBefore) << "nothing written";
            EXPECT_EQ(seenByOther(postings), postingsBefore) << "nothing written";
        } else {
            EXPECT_TRUE(done);
            EXPECT_TRUE(scripts.messages.empty());
            EXPECT_EQ(posted(), c.posted);
        }
    }
}

// An account kept by employee, pay sheet and pay code: left empty in the
// entry, the three are the posting's own employee, sheet and code, one
// posting each; the employee only for an entry per employee, else the
// analytic is missing.
TEST_F(PostingTransfer, TheEmployeeSheetAndPayCodeAnalyticsAreFilledFromTheAccruals)
{
    Run("insert into spr_plan_sch (col0,col1,col2,col3,name,sb1,sb2,sb3,tp,kol,zab,ap) values "
        "(1,'304','99','730','Расчеты по удержаниям',11,46,40,3,0,null,'П')\n"
        "update spr_paymar_5pr set k='130499730' where id=11\n"
        "insert into spr_paymar_5pr1 (id,kou) values (11,3)");
    struct DropAccount {
        ~DropAccount() { ExecuteSql("delete from spr_plan_sch where col0=1 and col1='304' and col2='99'"); }
    } dropAccount;
    ASSERT_TRUE(Transfer(march));
    EXPECT_EQ(Text(FormatText("select group_concat(concat_ws('|',p.kred_sb1,p.kred_sb2,p.kred_sb3,p.s) order by p.npp "
                              "separator ' ') as str from ledmark_provodki p join paymar_prov5 t on t.id=p.id "
                              "where t.g=%d and t.ms=3 and p.kred2='99'",
                              y)),
              CString("1|1|1|1000.50 1|1|3|33.33 2|1|1|2000.00"));

    Run("update spr_paymar_5pr set bman=0 where id=11");
    scripts.messages.clear();
    EXPECT_FALSE(Transfer(march));
    EXPECT_EQ(scripts.messages, std::vector<std::string>({"Проводка 5 не перенесена.\nВ проводке зарплаты «11 Оклад» "
                                                          "не указано субконто 1 счета кредита 130499730 (Сотрудники)"}));
}

// The condition reaches SQL only as month numbers; any other text is refused.
TEST_F(PostingTransfer, AConditionThatIsNoListOfMonthsIsRefused)
{
    for (const char* condition : {"and (paymar_NUz.ms=3 or 1=1)", "and (paymar_NUz.ms=13)", "; delete from tn"}) {
        scripts.messages.clear();
        EXPECT_FALSE(npaymar::RunPostingScript(condition, "", 3, march)) << condition;
        ASSERT_EQ(scripts.messages.size(), 1u) << condition;
        EXPECT_NE(scripts.messages.front().find("Неверное условие отбора месяцев"), std::string::npos);
    }
    EXPECT_EQ(Count(FormatText("select count(*) as cnt from paymar_prov5 where g=%d", y)), 0);
    EXPECT_EQ(npaymar::PostingScriptCall("and \"x\"", "", 3, nullptr),
              CString("Prov_5(\"and \\\"x\\\"\", \"\", 3, \"\")"));
}

TEST_F(PostingTransfer, TheFormAsksForTheWorkingMonthAndCallsTheScriptWithThePickedDate)
{
    g_lYear = 2009;
    g_lMonth = 3;
    Run("delete from otp where g=2009 and ms=3\n"
        "insert into otp (g,ms,d1,d2) values (2009,3,'2009-03-01','2009-03-31')");
    CHelpers::FN_OpenDocument0("exp_5_prov", 0, nullptr);
    auto* view = Active<C5ProvView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(DMGtoStr(view->m_date), CString("31.03.2009"));
    const char* question = "Перекинуть 5 проводку из з/п в журнал операций\nза март 2009г. ?";

    {
        afxtest::InteractionScript script;
        script.message(question, IDNO);
        afxtest::click(view, IDOK);
        script.verify();
    }
    EXPECT_TRUE(CallsOfProv5().empty()) << "No calls nothing";

    const struct {
        QDate picked;
        const char* call;
    } cases[] = {
        {QDate(2009, 3, 31), "Prov_5(\"and (paymar_NUz.ms=3)\", \"\", 3, \"31.03.2009\") @ Arm.ПАЙМАР"},
        {QDate(2009, 4, 15), "Prov_5(\"and (paymar_NUz.ms=3)\", \"\", 3, \"15.04.2009\") @ Arm.ПАЙМАР"},
    };
    for (const auto& c : cases) {
        scripts.calls.clear();
        scripts.messages.clear();
        afxtest::pickDate(view, IDC_OPER_DATE, c.picked);
        afxtest::InteractionScript script;
        script.message(question, IDYES);
        afxtest::click(view, IDOK);
        script.verify();
        EXPECT_EQ(CallsOfProv5(), std::vector<std::string>({c.call}));
        // 2009 has nothing computed: the script says so and the form stays.
        ASSERT_EQ(scripts.messages.size(), 1u);
        EXPECT_EQ(scripts.messages.front(), "За март 2009 г. нет начислений для проводки 5");
        Settle();
        ASSERT_EQ(Active<C5ProvView>(), view);
    }

}

TEST_F(PostingTransfer, ATransferThatSucceededClosesTheForm)
{
    g_lMonth = 3;
    CHelpers::FN_OpenDocument0("exp_5_prov", 0, nullptr);
    auto* view = Active<C5ProvView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(DMGtoStr(view->m_date), march);
    QCoreApplication::processEvents();
    EXPECT_TRUE(afxtest::grab(view->GetParentFrame()).save(QCoreApplication::applicationDirPath() +
                                                           "/paymar_exp_5_prov.png"));
    afxtest::InteractionScript script;
    script.message(FormatText("Перекинуть 5 проводку из з/п в журнал операций\nза март %dг. ?", y).ToQString(), IDYES);
    afxtest::click(view, IDOK);
    script.verify();
    Settle();
    EXPECT_TRUE(Open<C5ProvView>().empty());
    EXPECT_EQ(Postings(), kMarchPostings);
}

// The printout's sum of an entry kept per employee is the sum of each
// employee's figure rounded to the entry's decimals, as the transfer posts
// them: three employees' tax of 0.005 each prints 0.03 (the total rounded
// would be 0.02), and pay of 0.40 each in whole roubles prints no row (the
// total rounded would be 1).
TEST_F(PostingTransfer, ThePrintoutAddsEachEmployeesRoundedFigures)
{
    Run(FormatText("delete from paymar_nuz where g=%d\n"
                   "update spr_paymar_5pr set poits=0 where id=11\n"
                   "insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) values (%d,3,1,1,1,1,0.40),(%d,3,2,1,1,1,0.40),"
                   "(%d,3,3,1,1,1,0.40),(%d,3,1,1,1,201,0.02),(%d,3,2,1,1,201,0.02),(%d,3,3,1,1,201,0.02)",
                   y, y, y, y, y, y, y));
    std::string page;
    auto& hooks = appcore::GetScriptHooks();
    const auto shown = hooks.showReport;
    hooks.showReport = [&page](const std::string& html, const std::string&) { page = html; };
    const bool printed = npaymar::RunPostingScript("", "", -1, nullptr);
    hooks.showReport = shown;
    ASSERT_TRUE(printed);
    const QString html = QString::fromStdString(page);
    EXPECT_TRUE(html.contains("<td>Налог</td><td>130201830</td><td>130301730</td><td align=right>0.03</td>"))
        << page;
    EXPECT_FALSE(html.contains("<td>Оклад</td>")) << page;
    // The contributions are one figure for the whole staff: 30 % of 1.20 in
    // whole roubles is nothing.
    EXPECT_FALSE(html.contains("<td>Взносы")) << page;
    EXPECT_TRUE(scripts.messages.empty());
}

TEST_F(PostingTransfer, ThePrintoutHandsOnTheTickedMonthsAndShowsTheirFigures)
{
    // The page goes to the report window, as in the program.
    appcore::GetScriptHooks().showReport = [](const std::string& html, const std::string& title) {
        CHelpers::DisplayMessage(html.c_str(), title.c_str(), 0, 9, "#f5f5FF", -1, -1);
    };
    CHelpers::FN_OpenDocument0("Prn5ProvView", 0, nullptr);
    auto* view = Active<CPrn5ProvView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument()->GetTitle(), CString("Выбор месяцев"));
    ASSERT_EQ(view->m_grid.GetNRows(), 3);
    view->m_grid.SetBCheck(0, 1);
    view->m_grid.SetBCheck(2, 1);
    afxtest::command(view, IDOK);
    Settle();
    EXPECT_EQ(CallsOfProv5(), std::vector<std::string>(
                                  {"Prov_5(\"and (paymar_NUz.ms=1 or paymar_NUz.ms=3)\", \"январь, март\", -1, \"\") @ "
                                   "Arm.ПАЙМАР"}));
    auto* report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    QCoreApplication::processEvents();
    const QString html = report->GetPage()->Html();
    EXPECT_TRUE(html.contains("январь, март")) << html.toStdString();
    // Earnings of both months: 999.00 + 1000.50 + 2000.00.
    EXPECT_TRUE(html.contains("3999.50")) << html.toStdString();
    EXPECT_TRUE(html.contains("3.68")) << "the tax rounded per employee: 2.68 + 1.00";
    const QImage picture = afxtest::grab(report->GetParentFrame());
    EXPECT_GT(afxtest::distinctColours(picture), 8);
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/paymar_prn_5_prov.png"));
    EXPECT_TRUE(appcore::WritePdf(*report->GetPage()->Browser()->document(),
                                  QCoreApplication::applicationDirPath() + "/paymar_prn_5_prov.pdf", false));
    report->GetParentFrame()->SendMessage(WM_CLOSE);
    Settle();
    EXPECT_TRUE(Open<CPrn5ProvView>().empty()) << "the printout closes its form";
    EXPECT_EQ(Count(FormatText("select count(*) as cnt from paymar_prov5 where g=%d", y)), 0) << "nothing posted";

    // Every month listed ticked: the listed months are not the year, so they
    // are named and conditioned (the page then covers them, not the year).
    scripts.calls.clear();
    CHelpers::FN_OpenDocument0("Prn5ProvView", 0, nullptr);
    view = Active<CPrn5ProvView>();
    ASSERT_NE(view, nullptr);
    afxtest::click(view, IDC_MONTHS_ALL);
    afxtest::command(view, IDOK);
    Settle();
    EXPECT_EQ(CallsOfProv5(),
              std::vector<std::string>({"Prov_5(\"and (paymar_NUz.ms=1 or paymar_NUz.ms=2 or paymar_NUz.ms=3)\", "
                                        "\"январь, февраль, март\", -1, \"\") @ Arm.ПАЙМАР"}));
    report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->GetPage()->Html().contains("январь, февраль, март"));
}

} // namespace
