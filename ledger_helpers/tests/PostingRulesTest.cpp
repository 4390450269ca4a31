// The posting rules of the configuration on the real database: what is written,
// each kind of refusal with its code and reason, closed dates, the statement
// of the batch callers, and the account checks the views lean on.
#include "LedgerDatabase.h"
#include "SelectsHeard.h"
#include "TestedPostingValues.h"
#include "ledmark.h"

#include <ScriptReadCache.h>
#include <ndbcore.h>

#include <optional>

namespace {

using ledmark_test::LedgerDatabase;

// One posting as the views pass it.
struct Posting {
    const char* date = "15.03.2024";
    const char* debit = "120104510";
    const char* d1 = "";
    const char* d2 = "";
    const char* d3 = "";
    const char* credit = "120111610";
    const char* k1 = "1";
    const char* k2 = "";
    const char* k3 = "";
    const char* amount = "1000.50";
    const char* quantity = "";
    const char* kbkDebit = "";
    const char* kbkCredit = "";
    int branch = 1;
    const char* note = "Получено в кассу";

    int Test() const
    {
        return GL_TestProvodka(date, debit, d1, d2, d3, credit, k1, k2, k3, amount, quantity, 1, kbkDebit, kbkCredit,
                               branch);
    }
    int Insert(unsigned id, unsigned npp) const
    {
        return GL_InsertProvodka(id, npp, date, debit, d1, d2, d3, credit, k1, k2, k3, amount, quantity, note, kbkDebit,
                                 kbkCredit, branch, 0);
    }
    CString Statement(unsigned id, unsigned npp) const
    {
        return GL_InsertProvodka0(id, npp, date, debit, d1, d2, d3, credit, k1, k2, k3, amount, quantity, note,
                                  kbkDebit, kbkCredit, branch, 0);
    }
    // Its values as the calls for a whole document take them (GL_TestProvodki
    // without the note, GL_InsertProvodki0 with it).
    void AddValues(std::vector<CString>& values, bool withNote) const
    {
        values.insert(values.end(), {debit, d1, d2, d3, credit, k1, k2, k3, amount, quantity});
        if (withNote)
            values.push_back(note);
        values.insert(values.end(), {kbkDebit, kbkCredit, FormatText("%d", branch)});
    }
};

// A supplier paid from the personal account: three analytic values on the
// debit, one on the credit.
Posting SupplierPaid()
{
    Posting p;
    p.debit = "230221830";
    p.d1 = "2";
    p.d2 = "223000";
    p.d3 = "3";
    p.credit = "220111610";
    p.k1 = "2";
    return p;
}

std::vector<CString> ValuesOf(const std::vector<Posting>& postings, bool withNote)
{
    std::vector<CString> values;
    for (const Posting& p : postings)
        p.AddValues(values, withNote);
    return values;
}

// The statements of a GL_InsertProvodki0 answer, each preceded by its length
// in bytes and ":".
std::vector<CString> Statements(const CString& answer)
{
    std::vector<CString> statements;
    const std::string text = answer.ToStdString();
    for (size_t at = 0; at < text.size();) {
        const size_t colon = text.find(':', at);
        const size_t length = std::stoul(text.substr(at, colon - at));
        statements.emplace_back(text.substr(colon + 1, length));
        at = colon + 1 + length;
    }
    return statements;
}

class PostingRules : public LedgerDatabase {};

TEST_F(PostingRules, AValidPostingIsWrittenWithTheColumnsTheJournalReads)
{
    Posting p = SupplierPaid(); // suppliers: counterparty, EKR, contract
    p.kbkDebit = "4";
    p.kbkCredit = "4";
    p.amount = "12345,6"; // a typed decimal comma
    EXPECT_EQ(p.Test(), 0);
    EXPECT_EQ(p.Insert(77, 1), 1);
    EXPECT_EQ(Text("select concat_ws('|',id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,deb_sb3,kbk_deb,kred0,kred1,"
                   "kred2,kred3,kred_sb1,coalesce(kred_sb2,'-'),coalesce(kred_sb3,'-'),kbk_kred,coalesce("
                   + SqlAsText("kol") + ",'-'),s,prim,fil_id) as str from ledmark_provodki"),
              CString("77|1|2024-03-15|2|302|21|830|2|223000|3|4|2|201|11|610|2|-|-|4|-|12345.60|Получено в кассу|1"));

    // A one-sided posting on an off-balance account; values of dimensions the
    // account does not have are not kept.
    Posting offBalance;
    offBalance.debit = "201700000";
    offBalance.d1 = "226000";
    offBalance.credit = "";
    offBalance.k1 = "ненужное";
    offBalance.note = "";
    EXPECT_EQ(offBalance.Test(), 0);
    EXPECT_EQ(offBalance.Insert(77, 2), 1);
    EXPECT_EQ(Text("select concat_ws('|',deb1,deb_sb1,coalesce(kred0,'-'),coalesce(kred_sb1,'-'),coalesce(prim,'-')) "
                   "as str from ledmark_provodki where npp=2"),
              CString("017|226000|-|-|-"));

    // A credit-only posting: the absent debit side must not hide the credit account.
    Posting creditOnly;
    creditOnly.debit = "";
    creditOnly.credit = "201800000";
    creditOnly.k1 = "226000";
    EXPECT_EQ(creditOnly.Test(), 0);
    EXPECT_EQ(creditOnly.Insert(77, 3), 1);
    EXPECT_EQ(Text("select concat_ws('|',coalesce(deb1,'-'),kred1,kred_sb1) as str from ledmark_provodki where npp=3"),
              CString("-|018|226000"));
    EXPECT_TRUE(scripts.messages.empty());
}

TEST_F(PostingRules, EachKindOfFaultIsRefusedWithTheCodeOfItsField)
{
    struct Case {
        int expected;
        const char* reason; // a piece of what the user is told
        std::function<void(Posting&)> spoil;
    } cases[] = {
        {1, "Неверная дата", [](Posting& p) { p.date = "31.02.2024"; }},
        {1, "Неверная дата", [](Posting& p) { p.date = ""; }},
        {2, "не используется по дебету", [](Posting& p) { p.debit = "120104610"; }},
        {6, "не используется по кредиту", [](Posting& p) { p.credit = "120111510"; }},
        {10, "Количество не число", [](Posting& p) { p.quantity = "5 шт"; }},
        {11, "Сумма не число", [](Posting& p) { p.amount = "сто"; }},
        {12, "КБК по дебету", [](Posting& p) { p.kbkDebit = "999"; }},
        {13, "КБК по кредиту", [](Posting& p) { p.kbkCredit = "1;drop table spr_kbk"; }},
        {14, "филиала", [](Posting& p) { p.branch = 9; }},
        // KBK 5 serves branch 2 only
        {13, "КБК 5 по кредиту не относится к филиалу 1", [](Posting& p) { p.kbkCredit = "5"; }},
        {12, "КБК 3 по дебету не относится к филиалу 2", [](Posting& p) { p.kbkDebit = "3"; p.branch = 2; }},
    };
    for (const Case& c : cases) {
        Posting p;
        c.spoil(p);
        scripts.Clear();
        EXPECT_EQ(p.Test(), c.expected) << c.reason;
        ASSERT_EQ(scripts.messages.size(), 1u) << c.reason;
        EXPECT_NE(scripts.messages[0].find(c.reason), std::string::npos) << scripts.messages[0];
    }
    EXPECT_EQ(Count("select count(*) from spr_kbk"), 6);
    EXPECT_EQ(Count("select count(*) from ledmark_provodki"), 0);
}

// An amount is a number with a point or a comma, a sign and one digit at
// least; anything else is refused. The test reads it, then the statement
// reads it again and writes what the test read; an empty quantity is none
// to the statement, whatever the test took it for.
TEST_F(PostingRules, AmountsAreReadAsTheBookkeeperTypesThem)
{
    struct Case {
        const char* amount;
        int expected;
        const char* written; // the amount and the quantity as the statement writes them
    } const cases[] = {
        {"7", 0, ",null,7.00,"},   {" 7 ", 0, ",null,7.00,"}, {"7.", 0, ",null,7.00,"},   {".5", 0, ",null,0.50,"},
        {"+.5", 0, ",null,0.50,"}, {"-1,25", 0, ",null,-1.25,"}, {",5", 0, ",null,0.50,"}, {"+3", 0, ",null,3.00,"},
        {".", 11, ""},  {"-", 11, ""},   {"+", 11, ""},    {"+.", 11, ""},   {"1.2.3", 11, ""}, {"1e5", 11, ""},
        {"0x10", 11, ""}, {"1 000", 11, ""}, {"5-", 11, ""}, {"1,2,3", 11, ""},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            Posting p;
            p.amount = c.amount;
            p.quantity = round == 0 ? "" : " ";
            scripts.Clear();
            EXPECT_EQ(p.Test(), c.expected) << c.amount;
            const CString statement = p.Statement(3, 1);
            EXPECT_EQ(statement.IsEmpty(), c.expected != 0) << c.amount;
            if (c.expected == 0)
                EXPECT_NE(statement.Find(c.written), -1) << c.amount << ": " << statement.GetString();
        }
    }
    // A quantity read by the test as well: the same text, the same count.
    for (const char* quantity : {"2", "2", "1,5", " 1,5"}) {
        Posting p;
        p.quantity = quantity;
        EXPECT_EQ(p.Test(), 0) << quantity;
        const CString statement = p.Statement(3, 1);
        const char* written = quantity[0] == '2' ? ",2,1000.50," : ",1.5,1000.50,";
        EXPECT_NE(statement.Find(written), -1) << quantity << ": " << statement.GetString();
    }
    // A quantity is written with up to three decimals and no trailing zeros,
    // a whole one as a whole number, however it was typed.
    const std::pair<const char*, const char*> quantities[] = {
        {"10", ",10,1000.50,"},     {"100", ",100,1000.50,"},   {"-3", ",-3,1000.50,"},
        {"0", ",0,1000.50,"},       {"2.0", ",2,1000.50,"},     {"20,", ",20,1000.50,"},
        {"2,50", ",2.5,1000.50,"},  {"0.125", ",0.125,1000.50,"}, {"1.2346", ",1.235,1000.50,"},
        {"-0.0", ",0,1000.50,"},    {"0.0004", ",0,1000.50,"},
    };
    for (const auto& [quantity, written] : quantities) {
        Posting p;
        p.quantity = quantity;
        EXPECT_EQ(p.Test(), 0) << quantity;
        const CString statement = p.Statement(3, 1);
        EXPECT_NE(statement.Find(written), -1) << quantity << ": " << statement.GetString();
    }
}

TEST_F(PostingRules, AClosedDateIsRefusedByEveryCheckAndByTheWrite)
{
    Run("insert into system_const (name, val) values ('system_actual_date', '31.12.2023')");
    Posting closed;
    closed.date = "31.12.2023";
    EXPECT_EQ(GL_Verify_Date0("31.12.2023"), 0);
    EXPECT_EQ(GL_Verify_Date("31.12.2023", 1), 0);
    EXPECT_EQ(closed.Test(), 1);
    EXPECT_EQ(closed.Insert(5, 1), 0);
    EXPECT_EQ(closed.Statement(5, 1), CString());
    ASSERT_EQ(scripts.messages.size(), 5u);
    for (const std::string& message : scripts.messages)
        EXPECT_NE(message.find("Период по 31.12.2023 закрыт"), std::string::npos) << message;
    EXPECT_EQ(Count("select count(*) from ledmark_provodki"), 0);

    scripts.Clear();
    EXPECT_EQ(GL_Verify_Date0("01.01.2024"), 1);
    EXPECT_EQ(GL_Verify_Date("01.01.2024", 1), 1);
    EXPECT_EQ(GL_Verify_Date0("01.01.2025"), 1);   // a stored document of another year
    EXPECT_EQ(GL_Verify_Date("01.01.2025", 0), 1);
    EXPECT_TRUE(scripts.messages.empty());
    EXPECT_EQ(GL_Verify_Date("01.01.2025", 1), 0); // a new date outside the working year
    EXPECT_EQ(GL_Verify_Date0("32.01.2024"), 0);
    ASSERT_EQ(scripts.messages.size(), 2u);
    EXPECT_EQ(scripts.messages[0], "Дата 01.01.2025 не входит в рабочий год 2024");
    EXPECT_EQ(scripts.messages[1], "Неверная дата: 32.01.2024");
}

// The test keeps to the posting rules and leaves to the documents what they
// check with their own messages, in their own order: sides left empty, accounts
// the chart does not have, analytic values. The write still refuses whatever
// would leave an unsound posting.
TEST_F(PostingRules, TheTestLeavesAccountsAndAnalyticValuesToTheDocumentsTheWriteRefusesThem)
{
    struct Case {
        const char* what;
        const char* reason; // of the write's refusal; null when the write takes it
        std::function<void(Posting&)> spoil;
    } cases[] = {
        {"no account at all", "дебета или кредита", [](Posting& p) { p.debit = ""; p.credit = ""; }},
        {"a debit the chart lacks", "Нет такого счета по дебету: 120104999", [](Posting& p) { p.debit = "120104999"; }},
        {"source 0", "по дебету: 020104510", [](Posting& p) { p.debit = "020104510"; }},
        {"a quote in the code", "по дебету: 12\"34", [](Posting& p) { p.debit = "12\"34"; }},
        {"a credit cut short", "по кредиту: 1201116", [](Posting& p) { p.credit = "1201116"; }},
        {"a debit analytic left empty", "Не указано субконто1 счета дебета",
         [](Posting& p) { p.debit = "120812560"; p.d2 = "226000"; }},
        {"a debit analytic at the placeholder", "Не указано субконто2",
         [](Posting& p) { p.debit = "120812560"; p.d1 = "1"; p.d2 = "<...>"; }},
        {"the third debit analytic left empty", "Не указано субконто3",
         [](Posting& p) { p.debit = "230221830"; p.d1 = "2"; p.d2 = "223000"; }},
        {"a credit analytic at the placeholder", "Не указано субконто1 счета кредита", [](Posting& p) { p.k1 = "<...>"; }},
        {"a credit analytic left empty", "Не указано субконто2",
         [](Posting& p) { p.credit = "130221730"; p.k1 = "1"; p.k3 = "2"; }},
        {"a value not in its book", nullptr, [](Posting& p) { p.k1 = "999"; }},
    };
    unsigned npp = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Posting p;
        c.spoil(p);
        scripts.Clear();
        EXPECT_EQ(p.Test(), 0);
        EXPECT_TRUE(scripts.messages.empty()) << scripts.messages.front();
        if (!c.reason) {
            EXPECT_EQ(p.Insert(3, ++npp), 1);
            continue;
        }
        EXPECT_EQ(p.Insert(3, ++npp), 0);
        EXPECT_EQ(p.Statement(3, npp), CString());
        ASSERT_EQ(scripts.messages.size(), 2u);
        EXPECT_NE(scripts.messages[0].find(c.reason), std::string::npos) << scripts.messages[0];
    }
    EXPECT_EQ(Count("select count(*) from ledmark_provodki where kred_sb1='999'"), 1);
    Run("delete from ledmark_provodki");

    struct Refused {
        const char* reason;
        unsigned id;
        std::function<void(Posting&)> spoil;
    } refused[] = {
        {"без номера документа", 0, [](Posting&) {}},
        {"должны быть числами", 3, [](Posting& p) { p.amount = "1e"; }},
        {"Неверный КБК", 3, [](Posting& p) { p.kbkCredit = "x"; }},
    };
    for (const Refused& c : refused) {
        Posting p;
        c.spoil(p);
        scripts.Clear();
        EXPECT_EQ(p.Insert(c.id, 1), 0) << c.reason;
        EXPECT_EQ(p.Statement(c.id, 1), CString()) << c.reason;
        ASSERT_EQ(scripts.messages.size(), 2u) << c.reason;
        EXPECT_NE(scripts.messages[0].find(c.reason), std::string::npos) << scripts.messages[0];
    }
    EXPECT_EQ(Count("select count(*) from ledmark_provodki"), 0);
}

TEST_F(PostingRules, TheBatchStatementKeepsAnyNoteIntact)
{
    Posting p;
    const char* note = "Кавычки ' \" и \\ обратная черта;\nвторая строка ]]";
    p.note = note;
    CString statement = p.Statement(12, 3);
    ASSERT_FALSE(statement.IsEmpty());
    EXPECT_EQ(Count("select count(*) from ledmark_provodki"), 0);
    Run(statement + "\n" + statement.Left(statement.Find("(12,3")) + "(12,4" + statement.Mid(statement.Find("(12,3") + 5));
    EXPECT_EQ(Count("select count(*) from ledmark_provodki where id=12"), 2);
    EXPECT_EQ(Text("select prim as str from ledmark_provodki where npp=3"), CString(note));
}

// The statement's text is what the journal's rows are written from: every
// kind of value in its place, a side absent, a quantity, KBKs given and not.
TEST_F(PostingRules, TheStatementOfAPostingListsEachValueInItsColumn)
{
    Posting plain;
    Posting counted;
    counted.debit = "230221830";
    counted.d1 = "2";
    counted.d2 = "223000";
    counted.d3 = "3";
    counted.credit = "220111610";
    counted.k1 = "2";
    counted.quantity = "2,5";
    counted.amount = "7";
    counted.kbkDebit = "4";
    counted.kbkCredit = " 4 ";
    counted.note = "";
    counted.branch = 2;
    Posting creditOnly;
    creditOnly.debit = "";
    creditOnly.credit = "201800000";
    creditOnly.k1 = "226000";
    creditOnly.quantity = "3";
    creditOnly.note = "д'Артаньян";
    const char* const head = "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,deb_sb3,"
                             "kbk_deb,kred0,kred1,kred2,kred3,kred_sb1,kred_sb2,kred_sb3,kbk_kred,kol,s,prim,fil_id) "
                             "values ";
    const struct {
        Posting posting;
        const char* values;
    } cases[] = {
        {plain, "(12,1,'2024-03-15','1','201','04','510',null,null,null,null,'1','201','11','610','1',null,null,null,"
                "null,1000.50,'Получено в кассу',1)"},
        {counted, "(12,2,'2024-03-15','2','302','21','830','2','223000','3',4,'2','201','11','610','2',null,null,4,"
                  "2.5,7.00,null,2)"},
        {creditOnly, "(12,3,'2024-03-15',null,null,null,null,null,null,null,null,'2','018','00','000','226000',"
                     "null,null,null,3,1000.50,'д''Артаньян',1)"},
    };
    std::vector<Posting> postings;
    for (const auto& c : cases)
        postings.push_back(c.posting);
    const std::vector<CString> made = Statements(GL_InsertProvodki0(12, "15.03.2024", ValuesOf(postings, true)));
    ASSERT_EQ(made.size(), std::size(cases));
    for (unsigned n = 0; n < std::size(cases); ++n) {
        EXPECT_EQ(made[n], CString(head) + cases[n].values) << n;
        EXPECT_EQ(cases[n].posting.Statement(12, n + 1), CString(head) + cases[n].values) << n;
    }
    EXPECT_TRUE(scripts.messages.empty());
}

// Runs `body` outside a read cache, then inside one: the rules keep what
// they work out for the length of a call, or as long as a cache keeps its reads.
template <class Body>
void OutsideAndInsideAReadCache(Body&& body)
{
    for (int inCache = 0; inCache < 2; ++inCache) {
        SCOPED_TRACE(inCache ? "in a read cache" : "outside a read cache");
        std::optional<appcore::CScriptReadCache> reads;
        if (inCache)
            reads.emplace();
        body();
    }
}

// The verdicts of the postings each tested alone, as the test of them all
// gives them: space-separated, in their order.
CString VerdictsEachAlone(const std::vector<Posting>& postings)
{
    CString alone;
    for (const Posting& p : postings)
        alone += (alone.IsEmpty() ? "" : " ") + GL_TestProvodki("15.03.2024", 0, 1, ValuesOf({p}, false));
    return alone;
}

// Postings whose analytic values differ only in where a "|" stands in them are
// sets of values of their own: each is tested and made with its own.
TEST_F(PostingRules, ValuesThatJoinToOneTextAreStillTwoSets)
{
    Posting first;
    first.debit = "230221830";
    first.d1 = "2|2";
    first.d2 = "3000";
    first.d3 = "3";
    Posting second = first;
    second.d1 = "2";
    second.d2 = "2|3000";
    Posting third = first;
    third.d1 = "2";
    third.d2 = "2";
    third.d3 = "3000|3";
    const std::vector<Posting> written{first, second, third};
    // The field at fault of each alone, its accounts and values tested too.
    const CString alone = VerdictsEachAlone(written);
    EXPECT_EQ(alone, CString("3 4 4"));
    OutsideAndInsideAReadCache([&] {
        EXPECT_EQ(GL_TestProvodki("15.03.2024", 0, 1, ValuesOf(written, false)), alone);
        const std::vector<CString> made = Statements(GL_InsertProvodki0(12, "15.03.2024", ValuesOf(written, true)));
        ASSERT_EQ(made.size(), written.size());
        for (unsigned npp = 1; npp <= written.size(); ++npp)
            EXPECT_EQ(made[npp - 1], written[npp - 1].Statement(12, npp)) << npp;
        EXPECT_NE(made[0].Mid(made[0].Find("values")), made[1].Mid(made[1].Find("values")));
    });
}


// Two postings that differ in any one of the values a document's call finds
// their set by (the accounts and their analytic values, the KBK, the branch)
// are two sets: each is tested and written as it is alone, also when the
// statements' call of the same read cache names them in another order than
// the test before it.
TEST_F(PostingRules, PostingsThatDifferInOneValueAreTwoSets)
{
    Posting base;
    base.debit = "230221830";
    base.d1 = "2";
    base.d2 = "223000";
    base.d3 = "3";
    base.k2 = "4";
    base.k3 = "5";
    struct Case {
        const char* field;
        void (*vary)(Posting&);
    } const cases[] = {
        {"debit", [](Posting& p) { p.debit = "220111610"; }}, {"d1", [](Posting& p) { p.d1 = "3"; }},
        {"d2", [](Posting& p) { p.d2 = "224000"; }},          {"d3", [](Posting& p) { p.d3 = "4"; }},
        {"credit", [](Posting& p) { p.credit = "120111620"; }}, {"k1", [](Posting& p) { p.k1 = "2"; }},
        {"k2", [](Posting& p) { p.k2 = "6"; }},               {"k3", [](Posting& p) { p.k3 = "6"; }},
        {"kbkDebit", [](Posting& p) { p.kbkDebit = "999"; }}, {"kbkCredit", [](Posting& p) { p.kbkCredit = "999"; }},
        {"branch", [](Posting& p) { p.branch = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Posting varied = base;
        c.vary(varied);
        const std::vector<Posting> written{base, varied, base, varied};
        std::vector<CString> statements;
        bool refused = false;
        for (unsigned npp = 1; npp <= written.size(); ++npp) {
            statements.push_back(written[npp - 1].Statement(12, npp));
            refused = refused || statements.back().IsEmpty();
        }
        const CString alone = VerdictsEachAlone(written);
        const std::vector<Posting> swapped{varied, base, base, varied};
        std::vector<CString> swappedStatements;
        for (unsigned npp = 1; npp <= swapped.size(); ++npp)
            swappedStatements.push_back(swapped[npp - 1].Statement(12, npp));
        OutsideAndInsideAReadCache([&] {
            EXPECT_EQ(GL_TestProvodki("15.03.2024", 0, 1, ValuesOf(written, false)), alone);
            const std::vector<CString> made = Statements(GL_InsertProvodki0(12, "15.03.2024", ValuesOf(written, true)));
            EXPECT_EQ(made, refused ? std::vector<CString>{} : statements);
            EXPECT_EQ(GL_TestProvodki("15.03.2024", 0, 1, ValuesOf(written, false)), alone);
            const std::vector<CString> other = Statements(GL_InsertProvodki0(12, "15.03.2024", ValuesOf(swapped, true)));
            EXPECT_EQ(other, refused ? std::vector<CString>{} : swappedStatements) << "named in another order";
        });
    }
}

TEST_F(PostingRules, AccountChecksAndDimensions)
{
    struct ValidCase {
        const char* account;
        int shortForm, side, expected;
    } valid[] = {
        {"230405000", 0, -1, 1}, {"120104510", 0, 1, 1}, {"120104510", 0, 2, 0}, {"120104610", 0, 2, 1},
        {"230405001", 0, -1, 0}, {"030405000", 0, -1, 0}, {"304.05.2", 0, -1, 1}, {"304", 1, -1, 1},
        {"304", 0, -1, 0},       {"999", 1, -1, 0},       {"", 0, -1, 0},        {"2304050'0", 0, -1, 0},
        {"201700000", 0, -1, 1},
    };
    for (const ValidCase& c : valid)
        EXPECT_EQ(GL_Valid_Sch(c.account, c.shortForm, c.side), c.expected) << c.account << " " << c.side;

    struct SbCase {
        const char* account;
        short n;
        int expected;
    } sb[] = {
        {"230221730", 1, 4}, {"230221730", 2, 3}, {"230221730", 3, 5}, {"120812560", 1, 11}, {"020800000", 1, 11},
        {"120104510", 1, 0}, {"150201226", 2, 5}, {"150201226", 3, 8}, {"230221730", 4, 0}, {"abc", 1, 0},
    };
    for (const SbCase& c : sb)
        EXPECT_EQ(GL_Get_SB(c.account, c.n), c.expected) << c.account << " " << c.n;

    EXPECT_EQ(GL_IsZab("201700000"), 1);
    EXPECT_EQ(GL_IsZab("17"), 1);
    EXPECT_EQ(GL_IsZab("120104510"), 0);
    EXPECT_EQ(GL_Should_Have_Kol("110536340"), 1);
    EXPECT_EQ(GL_Should_Have_Kol("120104510"), 0);

    EXPECT_EQ(GL_TestSch("230221730", "2", "223000", "3", 1, -1), 0);
    EXPECT_EQ(GL_TestSch("230221731", "2", "223000", "3", 1, -1), 1);
    EXPECT_EQ(GL_TestSch("230221730", "2", "", "3", 1, -1), 3);
    EXPECT_EQ(GL_TestSch("230221730", "2", "223000", "77", 1, -1), 4);
    EXPECT_EQ(GL_TestSch("230221730", "2", "223000", "3", 1, 1), 1); // 730 is a credit KOSGU
    EXPECT_EQ(scripts.messages.size(), 4u);
}

// A code's dimensions come from its own row of the chart, else from the row of
// its analytic account with its KOSGU, of its analytic account, of its
// synthetic account, in that order; all of them asked in one statement, inside
// a read cache and outside.
TEST_F(PostingRules, AnAccountIsDescribedByItsMostPreciseRowInOneStatement)
{
    Run("insert into spr_plan_sch (col0,col1,col2,col3,name,sb1) values (0,'991','00','000','Синтетический',7)\n"
        "insert into spr_plan_sch (col0,col1,col2,col3,name,sb1) values (0,'991','12','000','Аналитический',8)\n"
        "insert into spr_plan_sch (col0,col1,col2,col3,name,sb1) values (0,'991','12','345','С КОСГУ',9)\n"
        "insert into spr_plan_sch (col0,col1,col2,col3,name,sb1) values (1,'991','12','345','Свой',10)");
    struct Case {
        const char* account;
        int book;
    } cases[] = {
        {"199112345", 10}, {"299112345", 9}, {"099112345", 9}, {"299112346", 8}, {"299112000", 8},
        {"299113346", 7},  {"299100000", 7}, {"299212345", 0},
    };
    OutsideAndInsideAReadCache([&] {
        for (const Case& c : cases) {
            vornal::testing::StatementsHeard heard;
            EXPECT_EQ(GL_Get_SB(c.account, 1), c.book) << c.account;
            EXPECT_EQ(heard.count(), 1) << c.account << ": " << heard.texts().join("; ").toStdString();
        }
    });
}

TEST_F(PostingRules, ShortFormsNamesAndPrintedForms)
{
    struct Case {
        const char* typed;
        const char* debit;
        const char* credit;
    } cases[] = {
        {"120104", "120104510", "120104610"}, {"230221", "230221830", "230221730"}, {"230405", "230405000", "230405000"},
        {"304.05.2", "230405000", "230405000"}, {"120104510", "120104510", "120104510"}, {"17", "17", "17"},
        {"", "", ""}, {"999999", "999999", "999999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GL_GetFullSchDeb(c.typed), CString(c.debit)) << c.typed;
        EXPECT_EQ(GL_GetFullSchKred(c.typed), CString(c.credit)) << c.typed;
    }
    EXPECT_EQ(GetSchName("120104510"), CString("Поступление денежных средств"));
    EXPECT_EQ(GetSchName("020800000"), CString("Расчеты с подотчетными лицами"));
    EXPECT_EQ(GL_Get_AP("230221730"), CString("П"));
    EXPECT_EQ(GL_Printable("230405000"), CString("2 304 05 000"));
    EXPECT_EQ(GL_Printable("201700000"), CString("17"));
    EXPECT_EQ(GL_Printable0("230405000", "3", 0), CString("07507010100000590130 2 304 05 000"));
    EXPECT_EQ(GL_Printable0("230405000", "", 0), CString("2 304 05 000"));
    CString s("2"), syn("304"), an("5"), ko("");
    EXPECT_EQ(GL_Get_SCH(s, syn, an, ko), CString("230405000"));
    EXPECT_EQ(GetDefSO("120104510", "120111610"), CString("Получены наличные денежные средства в кассу с лицевого счета"));
    EXPECT_EQ(GetDefSO("230221830", "120812660"), CString("Погашена задолженность перед поставщиком подотчетным лицом"));
    EXPECT_EQ(GetDefSO("230405000", "120104610"), CString());
    EXPECT_EQ(GetZaklSch(), CString("040101000:040103000,040102000:040103000"));
    EXPECT_EQ(GL_JRN_GetNumber("230221830", "120111610", ""), CString("2"));
    EXPECT_EQ(GL_JRN_GetNumber("120812560", "230405000", ""), CString("8"));
    EXPECT_EQ(GL_JRN_GetNumber("120812560", "150103226", ""), CString("3")); // no journal holds the credit
}

TEST_F(PostingRules, NextNumberCountsTheDocumentsOfTheWorkingYear)
{
    Run("create table if not exists ledmark_test_docs (number varchar(20), d date)\n"
        "delete from ledmark_test_docs\n"
        "insert into ledmark_test_docs values ('7', '2024-02-01'), ('12а', '2024-05-01'), ('99', '2023-12-31'), "
        "('без номера', '2024-06-01')");
    EXPECT_EQ(GL_NextNumber("ledmark_test_docs", 0), CString("13"));
    EXPECT_EQ(GL_NextNumber("ledmark_test_docs", 1), CString("13"));
    g_lYear = 2025;
    EXPECT_EQ(GL_NextNumber("ledmark_test_docs", 0), CString("1"));
    EXPECT_EQ(GL_NextNumber("ledmark_test_docs; drop table tn", 0), CString());
    EXPECT_EQ(scripts.errors.size(), 1u);
    scripts.errors.clear();
}

} // namespace

// A document's postings go to the rules in one call: each is tested and made
// as the one-posting calls test and make it, with the same codes, statements
// and messages; the user is told of the first refusal only when asked to be.
TEST_F(PostingRules, ADocumentsPostingsAreTestedAndMadeInOneCallAsOneByOne)
{
    Posting sound, kbk, value, other = SupplierPaid();
    kbk.kbkDebit = "999";  // the rules refuse it: 12
    value.k1 = "999";      // not in its book: left to the account test, 7
    other.note = "12:34\nвторая строка; 5:";
    const std::vector<Posting> postings{sound, kbk, value, other};
    const std::vector<CString> values = ValuesOf(postings, false);

    scripts.Clear();
    EXPECT_EQ(GL_TestProvodki("15.03.2024", 0, 0, values), CString("0 12 0 0"));
    EXPECT_EQ(GL_TestProvodki("15.03.2024", 0, 1, values), CString("0 12 7 0"));
    EXPECT_TRUE(scripts.messages.empty()) << "nobody is told without the mode";
    EXPECT_EQ(GL_TestProvodki("15.03.2024", 1, 1, values), CString("0 12")) << "the first refusal ends the test";
    ASSERT_EQ(scripts.messages.size(), 1u);
    const std::string told = scripts.messages[0];
    scripts.Clear();
    EXPECT_EQ(kbk.Test(), 12);
    ASSERT_EQ(scripts.messages.size(), 1u);
    EXPECT_EQ(told, scripts.messages[0]);

    // Values that are not whole postings are the caller's error, never "all is well".
    std::vector<CString> cut = values;
    cut.pop_back();
    scripts.Clear();
    EXPECT_EQ(GL_TestProvodki("15.03.2024", 1, 1, cut), CString());
    EXPECT_EQ(scripts.errors.size(), 1u);
    std::vector<CString> cutWithNotes = ValuesOf(postings, true);
    cutWithNotes.pop_back();
    scripts.Clear();
    EXPECT_EQ(GL_InsertProvodki0(12, "15.03.2024", cutWithNotes), CString());
    std::vector<std::string> none{"x"};
    EXPECT_FALSE(GL_InsertProvodkiList(12, "15.03.2024", cutWithNotes, none));
    EXPECT_TRUE(none.empty());
    ASSERT_EQ(scripts.errors.size(), 2u);
    for (const std::string& error : scripts.errors)
        EXPECT_NE(error.find("не делятся на проводки по 14"), std::string::npos) << error;

    // The statements, numbered from 1, are those of the one-posting calls;
    // a note with a line feed and with its own "12:" passes whole.
    const std::vector<Posting> written{sound, value, other};
    const std::vector<CString> made = Statements(GL_InsertProvodki0(12, "15.03.2024", ValuesOf(written, true)));
    ASSERT_EQ(made.size(), 3u);
    for (unsigned npp = 1; npp <= 3; ++npp)
        EXPECT_EQ(made[npp - 1], written[npp - 1].Statement(12, npp)) << npp;
    // The same statements handed over as a list, one by one.
    std::vector<std::string> listed;
    ASSERT_TRUE(GL_InsertProvodkiList(12, "15.03.2024", ValuesOf(written, true), listed));
    ASSERT_EQ(listed.size(), 3u);
    for (unsigned npp = 1; npp <= 3; ++npp)
        EXPECT_EQ(listed[npp - 1], made[npp - 1].ToStdString()) << npp;

    // A line refused: nothing is made, and the user is told which line, as
    // the one-posting call tells it; the list is an empty statement and the
    // number of the line refused.
    Posting unsound = other;
    unsound.amount = "1e";
    scripts.Clear();
    EXPECT_EQ(GL_InsertProvodki0(12, "15.03.2024", ValuesOf({sound, other, unsound, sound}, true)), CString());
    ASSERT_EQ(scripts.messages.size(), 1u);
    EXPECT_NE(scripts.messages[0].find("(строка 3)"), std::string::npos) << scripts.messages[0];
    const std::string refusal = scripts.messages[0];
    scripts.Clear();
    ASSERT_TRUE(GL_InsertProvodkiList(12, "15.03.2024", ValuesOf({sound, other, unsound, sound}, true), listed));
    EXPECT_EQ(listed, (std::vector<std::string>{"", "3"})) << "the refusal and the posting refused";
    ASSERT_EQ(scripts.messages.size(), 1u);
    EXPECT_EQ(refusal, scripts.messages[0]);
    scripts.Clear();
    EXPECT_EQ(unsound.Statement(12, 3), CString());
    ASSERT_EQ(scripts.messages.size(), 1u);
    EXPECT_EQ(refusal, scripts.messages[0]);
    EXPECT_EQ(Count("select count(*) from ledmark_provodki"), 0);
}

// The postings' values by sets, as the form's calls hand them: each set of
// the values a shape is made of once (sides, KBK, branch), and each posting
// its set's number ("1" for the first), amount, quantity and, for the
// statements, note. `apart`: each posting a set of its own, a set of the
// same values handed again.
void SetsOf(const std::vector<Posting>& postings, std::vector<CString>& shapes, std::vector<CString>& tested,
            std::vector<CString>& written, bool apart = false)
{
    std::vector<std::vector<CString>> sets;
    for (const Posting& p : postings) {
        const std::vector<CString> set{p.debit, p.d1, p.d2, p.d3, p.credit, p.k1, p.k2, p.k3,
                                       p.kbkDebit, p.kbkCredit, FormatText("%d", p.branch)};
        size_t n = apart ? sets.size() : 0;
        while (n < sets.size() && sets[n] != set)
            ++n;
        if (n == sets.size()) {
            sets.push_back(set);
            shapes.insert(shapes.end(), set.begin(), set.end());
        }
        const CString number = FormatText("%d", int(n + 1));
        tested.insert(tested.end(), {number, p.amount, p.quantity});
        written.insert(written.end(), {number, p.amount, p.quantity, p.note});
    }
}

// Postings handed by their sets are tested and made as when each hands all
// its values, by the rules and by a configuration's own one-posting
// functions: the same codes, statements, refusals and messages. A number of
// no set is the caller's error, never "all is well".
TEST_F(PostingRules, PostingsHandedByTheirSetsAreTestedAndMadeAsWithAllTheirValues)
{
    Posting sound, kbk, value, other = SupplierPaid(), again = sound, unsound = other;
    kbk.kbkDebit = "999";  // the rules refuse it: 12
    value.k1 = "999";      // not in its book: left to the account test, 7
    again.amount = "7";
    again.note = "вторая строка";
    unsound.amount = "1e";
    struct Case {
        const char* what;
        std::vector<Posting> postings;
    };
    const Case cases[] = {
        {"three sets, the first named again with its own amount and note", {sound, other, again, value, sound}},
        {"a KBK the rules refuse, named twice", {sound, kbk, other, kbk}},
        {"an amount that is no number on line 3", {sound, other, unsound, sound}},
    };
    for (const char* configuration : {"", "local own_test, own_insert = GL_TestProvodka, GL_InsertProvodka0\n"
                                          "GL_TestProvodka = function(...) return own_test(...) end\n"
                                          "GL_InsertProvodka0 = function(...) return own_insert(...) end"}) {
        SCOPED_TRACE(*configuration ? "a configuration's own functions" : "the rules");
        if (*configuration)
            ASSERT_TRUE(scripts.Define(configuration));
        for (const Case& c : cases) {
            for (bool apart : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + (apart ? ", each posting a set" : ""));
                std::vector<CString> shapes, tested, written;
                SetsOf(c.postings, shapes, tested, written, apart);
                for (int mode : {0, 1}) {
                    for (int accounts : {0, 1}) {
                        scripts.Clear();
                        const CString codes = GL_TestProvodki("15.03.2024", mode, accounts, ValuesOf(c.postings, false));
                        const std::vector<std::string> told = scripts.messages;
                        scripts.Clear();
                        EXPECT_EQ(GL_TestProvodkiShaped(5, "15.03.2024", mode, accounts, shapes, tested), codes);
                        EXPECT_EQ(scripts.messages, told);
                    }
                }
                std::vector<std::string> listed, shaped;
                scripts.Clear();
                ASSERT_TRUE(GL_InsertProvodkiList(12, "15.03.2024", ValuesOf(c.postings, true), listed));
                const std::vector<std::string> told = scripts.messages;
                ASSERT_FALSE(listed.empty());
                scripts.Clear();
                ASSERT_TRUE(GL_InsertProvodkiShaped(12, "15.03.2024", shapes, written, shaped));
                EXPECT_EQ(shaped, listed);
                EXPECT_EQ(scripts.messages, told);
                EXPECT_TRUE(scripts.errors.empty()) << scripts.errors.front();
            }
        }

        // A number of no set, and values that are not whole postings.
        std::vector<CString> shapes, tested, written;
        SetsOf({sound}, shapes, tested, written);
        struct Wrong {
            const char* what;
            std::vector<CString> tested, written;
        };
        const Wrong wrongs[] = {
            {"the second set of one", {"2", "1", ""}, {"2", "1", "", "n"}},
            {"set 0", {"0", "1", ""}, {"0", "1", "", "n"}},
            {"no number", {"x", "1", ""}, {"x", "1", "", "n"}},
            {"a value short", {"1", "1"}, {"1", "1", ""}},
        };
        for (const Wrong& w : wrongs) {
            SCOPED_TRACE(w.what);
            scripts.Clear();
            EXPECT_EQ(GL_TestProvodkiShaped(6, "15.03.2024", 0, 0, shapes, w.tested), CString());
            std::vector<std::string> none{"x"};
            EXPECT_FALSE(GL_InsertProvodkiShaped(12, "15.03.2024", shapes, w.written, none));
            EXPECT_TRUE(none.empty());
            EXPECT_EQ(scripts.errors.size(), 2u);
        }
        scripts.Clear();
    }

    EXPECT_EQ(Count("select count(*) from ledmark_provodki"), 0);
}

// Within one read cache the documents' calls follow one another with their own
// dates and branches: each posting is tested and made for its own date and
// branch, as it is alone outside the cache.
TEST_F(PostingRules, DocumentsOfOtherDatesAndBranchesInOneReadCacheKeepTheirOwnVerdicts)
{
    Run("insert into system_const (name, val) values ('system_actual_date', '31.12.2023')");
    Posting sound, elsewhere, april;
    elsewhere.branch = 9; // no such branch: 14
    april.date = "01.04.2024";
    const CString march1 = sound.Statement(12, 1), april1 = april.Statement(13, 1);
    ASSERT_NE(march1, april1);
    scripts.Clear();

    appcore::CScriptReadCache reads;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(GL_TestProvodki("15.03.2024", 0, 0, ValuesOf({sound, elsewhere, sound}, false)), CString("0 14 0"));
        EXPECT_EQ(GL_TestProvodki("31.12.2023", 0, 0, ValuesOf({sound}, false)), CString("1")) << "a closed date";
        EXPECT_EQ(GL_TestProvodki("01.04.2024", 0, 0, ValuesOf({elsewhere, sound}, false)), CString("14 0"));
        const std::vector<CString> march = Statements(GL_InsertProvodki0(12, "15.03.2024", ValuesOf({sound}, true)));
        const std::vector<CString> inApril = Statements(GL_InsertProvodki0(13, "01.04.2024", ValuesOf({april}, true)));
        ASSERT_EQ(march.size(), 1u);
        ASSERT_EQ(inApril.size(), 1u);
        EXPECT_EQ(march[0], march1);
        EXPECT_EQ(inApril[0], april1);
        EXPECT_EQ(GL_InsertProvodki0(14, "31.12.2023", ValuesOf({sound}, true)), CString()) << "a closed date";
    }
    EXPECT_EQ(scripts.messages.size(), 2u) << "the closed date's statements, told";
}

// A document's postings name a few sets of accounts, values, KBK and branch
// over and over, each with its own amount, quantity and note: every posting
// of a set is tested and made for its own, with the code, statement and
// message the one-posting calls give it, in a read cache as outside one.
TEST_F(PostingRules, PostingsOfOneSetOfAccountsAreEachTestedAndMadeForTheirOwnValues)
{
    Posting sound, badAmount, badQuantity, badBoth, badKbk, blanks, counted;
    badAmount.amount = "сто";
    badQuantity.quantity = "5 шт";
    badKbk.kbkDebit = "999";
    badBoth.kbkDebit = "999";
    badBoth.amount = "сто"; // the amount is tested before the KBK
    blanks.k1 = " 1 ";      // the same value written otherwise
    blanks.amount = "3";
    counted.quantity = "2";
    counted.amount = "7,5";
    counted.note = "";
    const std::vector<Posting> tested{sound, badAmount, badQuantity, badBoth, badKbk, blanks, sound};
    std::vector<int> alone;
    std::vector<std::string> told;
    for (const Posting& p : tested) {
        scripts.Clear();
        alone.push_back(p.Test());
        told.push_back(scripts.messages.empty() ? std::string() : scripts.messages[0]);
    }
    EXPECT_EQ(alone, (std::vector<int>{0, 11, 10, 11, 12, 0, 0}));

    OutsideAndInsideAReadCache([&] {
        for (int round = 0; round < 2; ++round) {
            scripts.Clear();
            EXPECT_EQ(GL_TestProvodki("15.03.2024", 0, 1, ValuesOf(tested, false)), CString("0 11 10 11 12 0 0"));
            EXPECT_TRUE(scripts.messages.empty());
            // Told of the first refusal, as the posting alone tells it.
            for (size_t first = 1; first < tested.size() - 2; ++first) {
                scripts.Clear();
                const std::vector<Posting> from(tested.begin() + long(first), tested.end());
                EXPECT_EQ(GL_TestProvodki("15.03.2024", 1, 1, ValuesOf(from, false)), FormatText("%d", alone[first]));
                ASSERT_EQ(scripts.messages.size(), 1u);
                EXPECT_EQ(scripts.messages[0], told[first]) << first;
            }

            const std::vector<Posting> written{sound, blanks, counted, sound, counted, blanks};
            scripts.Clear();
            const std::vector<CString> made = Statements(GL_InsertProvodki0(12, "15.03.2024", ValuesOf(written, true)));
            ASSERT_EQ(made.size(), written.size());
            for (unsigned npp = 1; npp <= written.size(); ++npp)
                EXPECT_EQ(made[npp - 1], written[npp - 1].Statement(12, npp)) << npp;
            EXPECT_NE(made[0], made[3]) << "each line its own number";
            EXPECT_TRUE(scripts.messages.empty());

            // The amount refused before the KBK, on the line it stands on; a
            // quantity that is no number refused as an amount that is none.
            Posting kbkText = sound, amountAndKbk = badAmount;
            kbkText.kbkCredit = "x";
            amountAndKbk.kbkCredit = "x";
            const std::pair<Posting, const char*> refusals[] = {
                {badAmount, "(строка 3): Сумма и количество проводки должны быть числами"},
                {badQuantity, "(строка 3): Сумма и количество проводки должны быть числами"},
                {amountAndKbk, "(строка 3): Сумма и количество проводки должны быть числами"},
                {kbkText, "(строка 3): Неверный КБК проводки: x"},
            };
            for (const auto& [refused, reason] : refusals) {
                scripts.Clear();
                EXPECT_EQ(GL_InsertProvodki0(12, "15.03.2024", ValuesOf({sound, counted, refused}, true)), CString());
                ASSERT_EQ(scripts.messages.size(), 1u);
                const std::string batch = scripts.messages[0];
                EXPECT_NE(batch.find(reason), std::string::npos) << batch;
                scripts.Clear();
                EXPECT_EQ(refused.Statement(12, 3), CString());
                ASSERT_EQ(scripts.messages.size(), 1u);
                EXPECT_EQ(batch, scripts.messages[0]);
            }
        }
    });
    EXPECT_EQ(Count("select count(*) from ledmark_provodki"), 0);
}

// A save tests a document's postings and then makes their statements in one
// read cache, both from the same sets of accounts and values. A posting that
// fails midway stops the test where it stands, with the message it gives
// alone, and nothing of the document is made or written; the next
// document's postings of the same sets are tested and made as they are alone.
TEST_F(PostingRules, APostingRefusedMidwayStopsItsDocumentAndLeavesItsSetsSound)
{
    Posting sound, badAmount, badKbk;
    const Posting other = SupplierPaid();
    badAmount.amount = "сто";  // the set of `sound`, refused for its own amount
    badKbk.kbkDebit = "999";   // a set the rules refuse
    const std::vector<Posting> next{sound, other, sound};
    std::vector<CString> alone;
    for (unsigned npp = 1; npp <= next.size(); ++npp)
        alone.push_back(next[npp - 1].Statement(13, npp));
    struct Case {
        const char* what;
        Posting refused;
        const char* codes;  // of the test told of the first refusal
        int code;
    } const cases[] = {
        {"an amount that is no number", badAmount, "0 0 11", 11},
        {"a KBK the rules do not know", badKbk, "0 0 12", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripts.Clear();
        EXPECT_EQ(c.refused.Test(), c.code);
        ASSERT_EQ(scripts.messages.size(), 1u);
        const std::string told = scripts.messages[0];

        appcore::CScriptReadCache reads;
        const std::vector<Posting> document{sound, other, c.refused, sound, other};
        scripts.Clear();
        EXPECT_EQ(GL_TestProvodki("15.03.2024", 0, 1, ValuesOf(document, false)),
                  FormatText("0 0 %d 0 0", c.code));
        EXPECT_EQ(GL_TestProvodki("15.03.2024", 1, 1, ValuesOf(document, false)), CString(c.codes));
        ASSERT_EQ(scripts.messages.size(), 1u) << "told once, of the refused posting";
        EXPECT_EQ(scripts.messages[0], told);
        if (c.code == 11) {
            // Made all the same, the statements stop at the same line.
            scripts.Clear();
            EXPECT_EQ(GL_InsertProvodki0(12, "15.03.2024", ValuesOf(document, true)), CString());
            ASSERT_EQ(scripts.messages.size(), 1u);
            EXPECT_NE(scripts.messages[0].find("(строка 3)"), std::string::npos) << scripts.messages[0];
        }

        scripts.Clear();
        EXPECT_EQ(GL_TestProvodki("15.03.2024", 1, 1, ValuesOf(next, false)), CString("0 0 0"));
        EXPECT_EQ(Statements(GL_InsertProvodki0(13, "15.03.2024", ValuesOf(next, true))), alone);
        EXPECT_TRUE(scripts.messages.empty()) << scripts.messages.front();
    }
    EXPECT_EQ(Count("select count(*) from ledmark_provodki"), 0);
}

// A purchase names a set of analytic values of its own for each asset on a
// few pairs of accounts, KBK and branch, and two assets may share one set:
// postings on one pair, in one set of values or in others, are each tested
// and made for their own values, in any order, with the code, message and
// statement each has alone.
TEST_F(PostingRules, PostingsOnOnePairOfAccountsAreEachTestedAndMadeForTheirOwnValues)
{
    const Posting asset = SupplierPaid();
    Posting twin = asset, other = asset, secondUnknown = asset, bothUnknown = asset, missing = asset, blanks = asset;
    twin.amount = "7";             // the set of `asset`
    other.k1 = "1";                // another asset on the same pair
    secondUnknown.d2 = "999999";   // not in its book: 4
    bothUnknown.d1 = "999";        // the first value is told first: 3
    bothUnknown.d2 = "999999";
    missing.d3 = "";               // 5, and no statement
    blanks.d1 = " 2 ";             // the value of `asset` written otherwise
    const std::vector<Posting> tested{asset, secondUnknown, twin, bothUnknown, other, missing, blanks, asset};
    const CString alone = VerdictsEachAlone(tested);
    EXPECT_EQ(alone, CString("0 4 0 3 0 5 0 0"));
    std::vector<std::string> told;
    for (const Posting& p : tested) {
        scripts.Clear();
        GL_TestProvodki("15.03.2024", 1, 1, ValuesOf({p}, false));
        told.push_back(scripts.messages.empty() ? std::string() : scripts.messages[0]);
    }
    const std::vector<Posting> written{asset, other, twin, blanks, secondUnknown, other};
    std::vector<CString> statements;
    for (unsigned npp = 1; npp <= written.size(); ++npp)
        statements.push_back(written[npp - 1].Statement(12, npp));
    scripts.Clear();
    EXPECT_EQ(missing.Statement(12, 2), CString());
    ASSERT_EQ(scripts.messages.size(), 1u);
    const std::string refusal = scripts.messages[0];
    EXPECT_NE(refusal.find("(строка 2): Не указано субконто3 счета дебета 230221830"), std::string::npos) << refusal;

    OutsideAndInsideAReadCache([&] {
        for (int round = 0; round < 2; ++round) {
            scripts.Clear();
            EXPECT_EQ(GL_TestProvodki("15.03.2024", 0, 1, ValuesOf(tested, false)), alone);
            const std::vector<Posting> reversed(tested.rbegin(), tested.rend());
            EXPECT_EQ(GL_TestProvodki("15.03.2024", 0, 1, ValuesOf(reversed, false)), CString("0 0 5 0 3 0 4 0"));
            EXPECT_TRUE(scripts.messages.empty());
            // Told of the first refusal, as the posting alone tells it.
            for (size_t first : {size_t(1), size_t(3), size_t(5)}) {
                scripts.Clear();
                const std::vector<Posting> from{asset, tested[first]};
                EXPECT_EQ(GL_TestProvodki("15.03.2024", 1, 1, ValuesOf(from, false)),
                          "0 " + alone.Mid(2 * int(first), 1));
                ASSERT_EQ(scripts.messages.size(), 1u);
                EXPECT_EQ(scripts.messages[0], told[first]) << first;
            }

            scripts.Clear();
            const std::vector<CString> made = Statements(GL_InsertProvodki0(12, "15.03.2024", ValuesOf(written, true)));
            EXPECT_EQ(made, statements);
            EXPECT_TRUE(scripts.messages.empty());
            ASSERT_EQ(made.size(), written.size());
            EXPECT_NE(made[0].Mid(made[0].Find("'2'")), made[1].Mid(made[1].Find("'2'"))) << "each asset its own values";
            EXPECT_NE(made[4].Find("'999999'"), -1) << made[4];
            scripts.Clear();
            EXPECT_EQ(GL_InsertProvodki0(12, "15.03.2024", ValuesOf({asset, missing, asset}, true)), CString());
            ASSERT_EQ(scripts.messages.size(), 1u);
            EXPECT_EQ(scripts.messages[0], refusal);
        }
    });
    EXPECT_EQ(Count("select count(*) from ledmark_provodki"), 0);
}
