// Balances and turnovers over a small set of postings whose figures are
// worked out by hand below (all of 2024, working year 2024):
//
//   id npp date   debit (values)           credit (values)              sum    qty branch kbk d/k
//   1  1  10.01  1 201 04 510             1 201 11 610 (ЛС 1)           1000        1     1/1
//   2  1  15.01  1 208 12 560 (тн 1, 226000) 1 201 04 610               300        1
//   3  1  20.01  1 401 02 226             1 208 12 660 (тн 1, 226000)   250        1
//   4  1  25.01  1 201 04 510             1 208 12 660 (тн 1, 226000)    50        1
//   5  1  05.02  2 201 04 510             2 201 11 610 (ЛС 2)            500        2
//   6  1  10.02  1 105 36 340 (мат 2, тн 1) 1 302 34 730 (контр 1, 340000, дог 2) 450  10  1
//   7  1  12.02  1 302 34 830 (контр 1, 340000, дог 2) 1 201 11 610 (ЛС 1) 450       1
#include "LedgerDatabase.h"
#include "ledmark.h"
#include "SelectsHeard.h"

namespace {

// Gives each test a fresh ledger holding the seven postings of the table above, inserted through
// GL_InsertProvodka, so every expected figure below traces back to those rows.
class Balances : public ledmark_test::LedgerDatabase {
protected:
    void SetUp() override
    {
        // Runs before any insertion, so the postings go into the database the base fixture
        // prepares.
        LedgerDatabase::SetUp();
        // One posting as GL_InsertProvodka takes it: d1-d3 are the debit account's analytic values
        // and k1-k3 the credit's; an empty text leaves a part absent, and only posting 1 carries
        // KBKs.
        struct Line {
            unsigned id;
            const char *date, *debit, *d1, *d2, *d3, *credit, *k1, *k2, *k3, *sum, *qty;
            int branch;
            const char *kbkDebit, *kbkCredit;
        } lines[] = {
            {1, "10.01.2024", "120104510", "", "", "", "120111610", "1", "", "", "1000", "", 1, "1", "1"},
            {2, "15.01.2024", "120812560", "1", "226000", "", "120104610", "", "", "", "300", "", 1, "", ""},
            {3, "20.01.2024", "140102226", "", "", "", "120812660", "1", "226000", "", "250", "", 1, "", ""},
            {4, "25.01.2024", "120104510", "", "", "", "120812660", "1", "226000", "", "50", "", 1, "", ""},
            {5, "05.02.2024", "220104510", "", "", "", "220111610", "2", "", "", "500", "", 2, "", ""},
            {6, "10.02.2024", "110536340", "2", "1", "", "130234730", "1", "340000", "2", "450", "10", 1, "", ""},
            {7, "12.02.2024", "130234830", "1", "340000", "2", "120111610", "1", "", "", "450", "", 1, "", ""},
        };
        // Every posting is number 1 of its document, with no note and flag 0, and must answer
        // exactly 1; ASSERT ends the setup at the first refusal and reports the id and the last
        // script message if there is one.
        for (const Line& l : lines)
            ASSERT_EQ(GL_InsertProvodka(l.id, 1, l.date, l.debit, l.d1, l.d2, l.d3, l.credit, l.k1, l.k2, l.k3, l.sum,
                                        l.qty, "", l.kbkDebit, l.kbkCredit, l.branch, 0), 1)
                << l.id << " " << (scripts.messages.empty() ? "" : scripts.messages.back());
    }
};

// expected is the whole balance answer, debit@credit@debit quantity@credit quantity: sums with two
// decimals, quantities as plain figures such as "10" and "0".
struct BalanceCase {
    const char* date;
    const char* account;
    const char* value1;
    // -2 takes every branch, as source 0 of 201 04 shows: 750 of branch 1 plus 500 of branch 2
    // gives 1250.
    int branch;
    const char* kbk;
    const char* document;
    const char* expected;
};

TEST_F(Balances, BalanceAtTheStartOfADay)
{
    // Worked: on 01.03 the whole 201 sets cash 1250 against the bank's credits 1000 + 500 + 450 =
    // 1950, a credit of 700; with document 1 left out, cash is 50 - 300, a credit of 250.
    const BalanceCase cases[] = {
        // cash of the budget: 1000 - 300 + 50
        {"01.02.2024", "120104000", "", -2, "", "", "750.00@0.00@0@0"},
        {"25.01.2024", "120104000", "", -2, "", "", "700.00@0.00@0@0"}, // the 25th itself not yet counted
        {"10.01.2024", "120104000", "", -2, "", "", "0.00@0.00@0@0"},
        {"01.03.2024", "020104000", "", -2, "", "", "1250.00@0.00@0@0"}, // source 0: every source
        {"01.03.2024", "020100000", "", -2, "", "", "0.00@700.00@0@0"},  // whole 201: cash 1250, bank -1950
        {"01.03.2024", "020104000", "", 2, "", "", "500.00@0.00@0@0"},   // branch 2 only
        {"01.03.2024", "020104000", "", 1, "", "", "750.00@0.00@0@0"},
        {"01.03.2024", "120111000", "", -2, "", "", "0.00@1450.00@0@0"}, // a credit balance on its own side
        {"01.03.2024", "120111000", "1", -2, "", "", "0.00@1450.00@0@0"},
        {"01.03.2024", "120111000", "2", -2, "", "", "0.00@0.00@0@0"},
        {"20.01.2024", "020800000", "1", -2, "", "", "300.00@0.00@0@0"}, // the advance of the employee
        {"01.02.2024", "020800000", "1", -2, "", "", "0.00@0.00@0@0"},
        {"01.03.2024", "110536000", "2", -2, "", "", "450.00@0.00@10@0"}, // stock with its quantity
        {"01.03.2024", "130234000", "1", -2, "", "", "0.00@0.00@0@10"}, // the posting's quantity on both sides
        {"01.02.2024", "120104000", "", -2, "1", "", "1000.00@0.00@0@0"}, // KBK on the account's side
        {"01.02.2024", "120104000", "", -2, "", "1", "0.00@250.00@0@0"},  // leaving out document 1
    };
    // The trace names every argument, so a failing case can be found among the sixteen.
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.account + " " + c.value1 + " " + std::to_string(c.branch) + " "
                     + c.kbk + " " + c.document);
        EXPECT_EQ(GL_GetOst0(c.date, c.account, c.value1, "", "", c.branch, c.kbk, c.document), CString(c.expected));
    }
    // GL_GetOst folds the answer to debit minus credit, so the 1450 credit of 120111000 reads
    // -1450.
    EXPECT_DOUBLE_EQ(GL_GetOst("01.03.2024", "120111000", "", "", "", -2, "", ""), -1450.0);
    // Branches as a list: "1,2" gives the same 1250 as -2 above, and "2" alone gives the 500 of
    // posting 5.
    EXPECT_DOUBLE_EQ(GL_GetOstEx("01.03.2024", "020104000", "", "", "", "1,2", "", ""), 1250.0);
    EXPECT_EQ(GL_GetOstEx0("01.03.2024", "020104000", "", "", "", "2", "", ""), CString("500.00@0.00@0@0"));
}

// The balances of many first analytic values in one call: each value's answer
// and statement are those of GL_GetOst0 for it, in the values' order.
TEST_F(Balances, EachValueReadsAsAloneByTheSameStatement)
{
    struct Case {
        const char *date, *account, *value2, *value3;
        int branch;
        const char *kbk, *document;
    } cases[] = {
        {"01.03.2024", "110536000", "1", "", -2, "", ""},
        {"01.03.2024", "110536000", "", "", 1, "", "6"},
        {"01.03.2024", "120111000", "", "", -2, "", ""},
        {"01.03.2024", "130234000", "340000", "2", -2, "", ""},
        {"01.02.2024", "120104000", "", "", 1, "1", ""},
        {"01.02.2024", "120104000", "", "", -2, "null", "1"},
    };
    // The values mix a repeated one ("2" twice), an empty one and a list ("1,2"), and each is
    // answered in its own place.
    const std::vector<CString> values = {"2", "1", "", "1,2", "2", "3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.account + " " + c.value2 + " " + c.value3 + " "
                     + std::to_string(c.branch) + " " + c.kbk + " " + c.document);
        // alone receives the texts of the six single calls' statements; the inner braces end that
        // listener before the one for GL_GetOst0Each starts, so the two records stay apart.
        QStringList alone;
        std::vector<CString> answers;
        {
            vornal::testing::StatementsHeard heard;
            for (const CString& value : values)
                answers.push_back(GL_GetOst0(c.date, c.account, value, c.value2, c.value3, c.branch, c.kbk,
                                             c.document));
            alone = heard.texts();
        }
        vornal::testing::StatementsHeard heard;
        // The batch must give the same answers and send the same statements in the same order, one
        // per value.
        EXPECT_EQ(GL_GetOst0Each(c.date, c.account, values, c.value2, c.value3, c.branch, c.kbk, c.document),
                  answers);
        EXPECT_EQ(heard.texts(), alone);
        EXPECT_EQ(alone.size(), qsizetype(values.size()));
    }
    // No case may have reported an error, so the two bad batches after this must account for
    // exactly two.
    EXPECT_TRUE(scripts.errors.empty());
    // A bad date or account fails the call for every value, told once.
    EXPECT_TRUE(GL_GetOst0Each("31.13.2024", "110536000", values, "", "", -2, "", "").empty());
    EXPECT_TRUE(GL_GetOst0Each("01.03.2024", "1105", values, "", "", -2, "", "").empty());
    EXPECT_EQ(scripts.errors.size(), 2u);
    scripts.errors.clear();
}

// Worked: January cash has debits 1000 (posting 1) + 50 (posting 4) and a credit of 300 (posting
// 2); against 208 it keeps 50 and 300, against 201 11 only the 1000.
TEST_F(Balances, TurnoversOfAPeriod)
{
    struct Case {
        const char *from, *to, *account, *value1, *correspondent;
        int branch;
        const char* expected;
    } cases[] = {
        {"01.01.2024", "31.01.2024", "120104000", "", "", -2, "1050.00@300.00"},
        {"10.01.2024", "10.01.2024", "120104000", "", "", -2, "1000.00@0.00"}, // both days included
        {"11.01.2024", "31.01.2024", "120104000", "", "", -2, "50.00@300.00"},
        {"01.01.2024", "31.01.2024", "120104000", "", "120111000", -2, "1000.00@0.00"}, // in correspondence
        {"01.01.2024", "31.01.2024", "120104000", "", "020800000", -2, "50.00@300.00"},
        {"01.01.2024", "31.03.2024", "020104000", "", "", 2, "500.00@0.00"},
        {"01.01.2024", "31.03.2024", "130234000", "1", "", -2, "450.00@450.00"},
        {"01.02.2024", "29.02.2024", "120104000", "", "", -2, "0.00@0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to + " " + c.account + " " + c.correspondent);
        EXPECT_EQ(GL_GetOborot(c.from, c.to, c.account, c.value1, "", "", c.correspondent, c.branch, "", ""),
                  CString(c.expected));
    }
    // Source 0 over branches 1 and 2: January's 1050 plus posting 5's 500 gives 1550 of debit,
    // with posting 2's 300 of credit.
    EXPECT_EQ(GL_GetOborotEx("01.01.2024", "31.03.2024", "020104000", "", "", "", "", "1,2", "", ""),
              CString("1550.00@300.00"));
    // The KBK "null" takes the postings without a KBK on the account's side.
    const std::pair<const char*, const char*> kbks[] = {
        {"null", "50.00@300.00"}, {"1", "1000.00@0.00"}, {"1,2", "1000.00@0.00"}, {"", "1050.00@300.00"}};
    // Posting 1 is the only one with a debit KBK, so "null" drops its 1000 and keeps 50 and 300,
    // while "1" and "1,2" keep only that posting.
    for (const auto& [kbk, expected] : kbks)
        EXPECT_EQ(GL_GetOborot("01.01.2024", "31.01.2024", "120104000", "", "", "", "", -2, kbk, ""), CString(expected))
            << kbk;
}

// Each case breaks one argument: an account too short, a day in month 13, a branch list that is
// not numbers and commas, and a KBK with a quote.
TEST_F(Balances, BadArgumentsFailTheCallInsteadOfGivingFigures)
{
    struct Case {
        const char *date, *account, *branches, *kbk;
    } cases[] = {
        {"01.03.2024", "1201", "", ""},
        {"31.13.2024", "120104000", "", ""},
        {"01.03.2024", "120104000", "1) or (1=1", ""},
        {"01.03.2024", "120104000", "", "5'"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one error belongs to this call alone.
        scripts.Clear();
        EXPECT_EQ(GL_GetOstEx0(c.date, c.account, "", "", "", c.branches, c.kbk, ""), CString()) << c.account;
        EXPECT_EQ(scripts.errors.size(), 1u) << c.account;
    }
    scripts.errors.clear();
    // Analytic values are literals, never SQL.
    EXPECT_EQ(GL_GetOst0("01.03.2024", "120111000", "1' or '1'='1", "", "", -2, "", ""), CString("0.00@0.00@0@0"));
}

// 020111000 covers 201 11 of every source: ЛС 1 has credits 1000 + 450 = 1450 and ЛС 2 has posting
// 5's 500. Blanks around codes are trimmed, an unknown code such as 7 adds nothing, and "1','2" is
// one value that matches none.
TEST_F(Balances, SeveralAnalyticCodesRestrictToThoseCodes)
{
    // Personal accounts 1 (1450 on credit) and 2 (500) of every source.
    const std::pair<const char*, const char*> cases[] = {
        {"1,2", "0.00@1950.00@0@0"}, {" 1 , 2 ", "0.00@1950.00@0@0"}, {"1", "0.00@1450.00@0@0"},
        {"2,7", "0.00@500.00@0@0"},  {"", "0.00@1950.00@0@0"},        {"1','2", "0.00@0.00@0@0"},
    };
    for (const auto& [codes, expected] : cases)
        EXPECT_EQ(GL_GetOstEx0("01.03.2024", "020111000", codes, "", "", "", "", ""), CString(expected)) << codes;
}

} // namespace

// The one reader of a balance answer: four figures, or nothing at all.
TEST(BalanceAnswer, FourFiguresOrNoBalance)
{
    // read is whether GL_ReadOst0 accepts the answer; sum and quantity are the expected Sum() and
    // Quantity() afterwards.
    struct Case {
        const char* answer;
        bool read;
        double sum, quantity;
    } cases[] = {
        {"1@2@3@4", true, -1, -1},
        {"750.00@0.00@12.500@0", true, 750, 12.5},
        {"", false, 0, 0},          // a failed evaluation
        {"1@2", false, 0, 0},
        {"a@b@c@d", false, 0, 0},
        {"1@2@3@4@5", false, 0, 0},
        {"1,5@0@0@0", false, 0, 0},
        {"1@@3@4", false, 0, 0},
        // Each figure as a whole: blanks around it only, a sign only before
        // it, a point only between digits, nothing after the fourth.
        {" 750.00 @ 0.00 @\t12.500@0\n", true, 750, 12.5},
        {"-5@0@0@1.25", true, -5, -1.25},
        {"0.1@0.3@0.2@0", true, 0.1 - 0.3, 0.2},
        {"1.@0@0@0", false, 0, 0},
        {".5@0@0@0", false, 0, 0},
        {"+1@0@0@0", false, 0, 0},
        {"1e3@0@0@0", false, 0, 0},
        {"1 2@0@0@0", false, 0, 0},
        {"-@0@0@0", false, 0, 0},
        {"1@2@3@4@", false, 0, 0},
        {"@1@2@3", false, 0, 0},
        {"1@2@3@4x", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Nonzero starting figures mean a successful read must replace all four: "1@2@3@4" gives 1
        // - 2 and 3 - 4.
        LedgerBalance balance{9, 9, 9, 9};
        EXPECT_EQ(GL_ReadOst0(c.answer, balance), c.read) << c.answer;
        EXPECT_DOUBLE_EQ(balance.Sum(), c.sum) << c.answer;
        EXPECT_DOUBLE_EQ(balance.Quantity(), c.quantity) << c.answer;
    }
}

TEST_F(Balances, AFailedBalanceIsNoBalance)
{
    LedgerBalance balance;
    // Posting 6 is the only one on 105 36 with values 2 and 1, giving 450 of debit and 10 of
    // quantity.
    EXPECT_TRUE(GL_ReadOst0(GL_GetOst0("01.03.2024", "110536000", "2", "1", "", -2, "", ""), balance));
    EXPECT_DOUBLE_EQ(balance.Sum(), 450);
    EXPECT_DOUBLE_EQ(balance.Quantity(), 10);
    // The same account read on a day of month 13 gives the failed answer, which the reader
    // refuses, and the failure is reported as one script error.
    EXPECT_FALSE(GL_ReadOst0(GL_GetOst0("31.13.2024", "110536000", "2", "1", "", -2, "", ""), balance));
    EXPECT_EQ(scripts.errors.size(), 1u);
    scripts.errors.clear();
}
