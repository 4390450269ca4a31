// The checks of a manual operation's lines, in their order, against the
// configuration's posting rules: which message each fault gives and which cell
// it names, what the posting script refuses itself (the rules of the period and
// of the side an account is kept on), and what passes. And the posting test of
// the documents that have no such checks of their own.
#include "AccountVerdicts.h"
#include "OperByHandLines.h"
#include "PostingLines.h"
#include "LineChecks.h"
#include "ledmark.h"
#include "tests/LedgerDatabase.h"

#include <ScriptCallText.h>
#include <ScriptReadCache.h>

#include <algorithm>
#include <functional>

namespace {

using namespace nledmark;
using ledmark_test::LedgerDatabase;

struct LineCase {
    const char* what;
    std::vector<std::pair<int, const char*>> cells; // of the second line; the first is always sound
    int column;             // the cell the fault names; -1 when all pass
    const char* message;    // "" when the posting script refuses and tells the user itself
};

COperLine LineOf(const std::vector<std::pair<int, const char*>>& cells)
{
    COperLine l;
    for (const auto& [column, text] : cells)
        l[column] = text;
    return l;
}

COperLine SoundLine()
{
    return LineOf({{OPER_DEBIT, "120104510"}, {OPER_CREDIT, "120111610"}, {OPER_KRED_SB1, "1"}, {OPER_SUM, "10"}});
}

class OperLines : public LedgerDatabase {};

TEST_F(OperLines, EachFaultNamesItsCellInTheOrderOfTheChecks)
{
    const LineCase cases[] = {
        {"one side on an off-balance account",
         {{OPER_DEBIT, "201700000"}, {OPER_DEB_SB1, "226000"}, {OPER_SUM, "5"}}, -1, ""},
        {"one side on a balance account", {{OPER_DEBIT, "120104510"}, {OPER_SUM, "5"}}, OPER_CREDIT,
         "Укажите счет по кредиту"},
        {"only a credit on a balance account", {{OPER_CREDIT, "120104610"}, {OPER_SUM, "5"}}, OPER_DEBIT,
         "Укажите счет по дебету"},
        {"balance against off-balance",
         {{OPER_DEBIT, "120104510"}, {OPER_CREDIT, "201700000"}, {OPER_KRED_SB1, "226000"}, {OPER_SUM, "5"}},
         OPER_DEBIT, "Корреспондируют забалансовый и не забалансовый счета"},
        {"the same account on both sides", {{OPER_DEBIT, "140102211"}, {OPER_CREDIT, "140102211"}, {OPER_SUM, "5"}},
         OPER_CREDIT, "Одинаковые счета по дебету и кредиту"},
        {"neither account", {{OPER_SUM, "5"}}, OPER_DEBIT, "Укажите счет дебета или кредита"},
        {"a debit that is not in the chart", {{OPER_DEBIT, "199999999"}, {OPER_CREDIT, "120104610"}, {OPER_SUM, "5"}},
         OPER_DEBIT, "Нет такого счета"},
        {"a credit that is not in the chart", {{OPER_DEBIT, "120104510"}, {OPER_CREDIT, "199999999"}, {OPER_SUM, "5"}},
         OPER_CREDIT, "Нет такого счета"},
        {"a required debit analytic left at the placeholder",
         {{OPER_DEBIT, "120812560"}, {OPER_DEB_SB1, "<...>"}, {OPER_DEB_SB1 + 1, "226000"}, {OPER_CREDIT, "120104610"},
          {OPER_SUM, "5"}},
         OPER_DEB_SB1, "Нет такого субконто1 по дебету"},
        {"a second debit analytic left at the placeholder",
         {{OPER_DEBIT, "120812560"}, {OPER_DEB_SB1, "1"}, {OPER_DEB_SB1 + 1, "<...>"}, {OPER_CREDIT, "120104610"},
          {OPER_SUM, "5"}},
         OPER_DEB_SB1 + 1, "Нет такого субконто2 по дебету"},
        {"a required debit analytic left empty",
         {{OPER_DEBIT, "120812560"}, {OPER_DEB_SB1 + 1, "226000"}, {OPER_CREDIT, "120104610"}, {OPER_SUM, "5"}},
         OPER_DEB_SB1, "Укажите субконто1 по дебету"},
        {"a debit analytic value that is not in its book",
         {{OPER_DEBIT, "120812560"}, {OPER_DEB_SB1, "999"}, {OPER_DEB_SB1 + 1, "226000"}, {OPER_CREDIT, "120104610"},
          {OPER_SUM, "5"}},
         OPER_DEB_SB1, "Нет такого субконто1 по дебету"},
        {"a required credit analytic left at the placeholder",
         {{OPER_DEBIT, "120104510"}, {OPER_CREDIT, "120111610"}, {OPER_KRED_SB1, "<...>"}, {OPER_SUM, "5"}},
         OPER_KRED_SB1, "Нет такого субконто1 по кредиту"},
        {"a required credit analytic left empty", {{OPER_DEBIT, "120104510"}, {OPER_CREDIT, "120111610"}, {OPER_SUM, "5"}},
         OPER_KRED_SB1, "Укажите субконто1 по кредиту"},
        {"the third credit analytic left empty",
         {{OPER_DEBIT, "120104510"}, {OPER_CREDIT, "130221730"}, {OPER_KRED_SB1, "1"}, {OPER_KRED_SB1 + 1, "223000"},
          {OPER_SUM, "5"}},
         OPER_KRED_SB1 + 2, "Укажите субконто3 по кредиту"},
        {"an account the posting rules keep on the other side (the script tells why)",
         {{OPER_DEBIT, "120104610"}, {OPER_CREDIT, "120111610"}, {OPER_KRED_SB1, "1"}, {OPER_SUM, "5"}}, -2, ""},
        {"an amount that is no number (the script tells why)",
         {{OPER_DEBIT, "120104510"}, {OPER_CREDIT, "120111610"}, {OPER_KRED_SB1, "1"}, {OPER_SUM, "5 руб"}}, -2, ""},
        {"a quantity account without quantity",
         {{OPER_DEBIT, "210536340"}, {OPER_DEB_SB1, "1"}, {OPER_DEB_SB1 + 1, "1"}, {OPER_CREDIT, "220104610"},
          {OPER_SUM, "5"}},
         OPER_KOL, "Укажите Количество"},
        {"a quantity of 5 with no amount",
         {{OPER_DEBIT, "210536340"}, {OPER_DEB_SB1, "1"}, {OPER_DEB_SB1 + 1, "1"}, {OPER_CREDIT, "220104610"},
          {OPER_KOL, "5"}},
         -1, ""},
        {"accounts with neither quantity nor amount", {{OPER_DEBIT, "120104510"}, {OPER_CREDIT, "120104610"}},
         OPER_SUM, "Укажите Сумму"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<COperLine> lines = {SoundLine(), COperLine(), LineOf(c.cells)};
        COperLineFault fault;
        const BOOL passed = CheckOperLines(lines, "15.03.2024", 1, fault);
        if (c.column == -1) {
            EXPECT_TRUE(passed) << fault.message.GetString();
            EXPECT_TRUE(scripts.messages.empty()) << scripts.messages.front();
        } else {
            EXPECT_FALSE(passed);
            EXPECT_EQ(fault.row, 2);
            EXPECT_EQ(fault.message, CString(c.message));
            if (c.column >= 0) {
                EXPECT_EQ(fault.column, c.column);
                EXPECT_TRUE(scripts.messages.empty()) << "only the view's message: " << scripts.messages.front();
            } else
                EXPECT_FALSE(scripts.messages.empty()) << "the posting script tells why";
        }
        scripts.Clear();
    }
}

TEST_F(OperLines, CellsTheAccountDoesNotUseAreClearedAndEmptyLinesSkipped)
{
    COperLine line = SoundLine();
    line[OPER_DEB_SB1] = "лишнее";
    line[OPER_KOL] = "3";
    std::vector<COperLine> lines = {COperLine(), line};
    COperLineFault fault;
    ASSERT_TRUE(CheckOperLines(lines, "15.03.2024", 1, fault)) << fault.message.GetString();
    EXPECT_EQ(lines[1][OPER_DEB_SB1], CString());
    EXPECT_EQ(lines[1][OPER_KOL], CString());
    EXPECT_EQ(lines[1][OPER_KRED_SB1], CString("1"));
    EXPECT_EQ(PostingsOfOperLines(lines).size(), 1u);
    scripts.Clear();
}

TEST_F(OperLines, OnlyEmptyLinesAskForPostings)
{
    COperLine zeros;
    zeros[OPER_SUM] = "0.00";
    zeros[OPER_PRIM] = "без счетов";
    for (std::vector<COperLine> lines : {std::vector<COperLine>{}, std::vector<COperLine>{COperLine(), zeros}}) {
        COperLineFault fault;
        EXPECT_FALSE(CheckOperLines(lines, "15.03.2024", 1, fault));
        EXPECT_EQ(fault.row, -1);
        EXPECT_EQ(fault.message, CString("Укажите проводки"));
    }
}

// A document without checks of its own for its accounts has them tested with
// its posting before its question: each fault with the code of its field and
// the user told why.
TEST_F(OperLines, ThePostingTestOfOtherDocumentsRefusesUnsoundAccountsAndValues)
{
    struct Case {
        int expected;
        const char* reason; // a piece of what the user is told
        CPostingLine line;
    } cases[] = {
        {0, "", {"120104510", "", "", "", "120111610", "1"}},
        {0, "", {"", "", "", "", "201800000", "226000"}},
        {1, "Неверная дата", {"120104510", "", "", "", "120111610", "1"}},
        {2, "не используется по дебету", {"120104610", "", "", "", "120111610", "1"}},
        {2, "дебета или кредита", {}},
        {2, "по дебету: 120104999", {"120104999", "", "", "", "120111610", "1"}},
        {2, "по дебету: 12\"34", {"12\"34", "", "", "", "120111610", "1"}},
        {3, "Укажите субконто1", {"120812560", "", "226000", "", "120104610"}},
        {3, "Нет значения \"999\"", {"120812560", "999", "226000", "", "120104610"}},
        {4, "субконто2", {"120812560", "1", "<...>", "", "120104610"}},
        {5, "субконто3", {"230221830", "2", "223000", "", "220111610", "2"}},
        {6, "по кредиту: 1201116", {"120104510", "", "", "", "1201116"}},
        {7, "Укажите субконто1", {"120104510", "", "", "", "120111610", ""}},
        {7, "Нет значения \"1' or '1'='1\"", {"120104510", "", "", "", "120111610", "1' or '1'='1"}},
        {7, "Нет значения \"1 шт\"", {"120104510", "", "", "", "120111610", "1 шт"}}, // not read as key 1
        {8, "субконто2", {"120104510", "", "", "", "130221730", "1", "", "2"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.reason);
        c.line.amount = "10";
        scripts.Clear();
        EXPECT_EQ(TestPosting(c.expected == 1 ? "31.02.2024" : "15.03.2024", c.line, 1), c.expected);
        if (c.expected == 0) {
            EXPECT_TRUE(scripts.messages.empty()) << scripts.messages.front();
            continue;
        }
        ASSERT_EQ(scripts.messages.size(), 1u);
        EXPECT_NE(scripts.messages[0].find(c.reason), std::string::npos) << scripts.messages[0];
    }
    scripts.Clear();
    EXPECT_FALSE(TestPostingLines({cases[0].line, cases[5].line, cases[6].line}, "15.03.2024", 1));
    EXPECT_EQ(scripts.messages.size(), 1u) << "the first refused line ends the test";
    EXPECT_TRUE(TestPostingLines({cases[0].line, cases[1].line}, "15.03.2024", 1));

    // The verdicts asked ahead in one call tell nobody; each line then gives
    // the code TestPosting gives, a sound one without another call, a refused
    // one tested again in its turn, which tells why.
    std::vector<CPostingLine> dated;
    for (const Case& c : cases)
        if (c.expected != 1)
            dated.push_back(c.line);
    CPostingVerdicts verdicts("15.03.2024", 1, true);
    scripts.Clear();
    verdicts.Ask(dated);
    EXPECT_TRUE(scripts.messages.empty()) << scripts.messages.front();
    EXPECT_EQ(scripts.calls.size(), 1u);
    for (const Case& c : cases) {
        if (c.expected == 1)
            continue;
        SCOPED_TRACE(c.reason);
        scripts.Clear();
        EXPECT_EQ(verdicts.Test(c.line), c.expected);
        EXPECT_EQ(scripts.calls.size(), c.expected == 0 ? 0u : 1u);
        ASSERT_EQ(scripts.messages.size(), c.expected == 0 ? 0u : 1u);
        if (c.expected != 0)
            EXPECT_NE(scripts.messages[0].find(c.reason), std::string::npos) << scripts.messages[0];
    }
    CPostingLine unasked = cases[0].line;
    unasked.amount = "11";
    scripts.Clear();
    EXPECT_EQ(verdicts.Test(unasked), 0);
    EXPECT_EQ(scripts.calls.size(), 1u) << "a posting not asked ahead is tested then";

    // A posting that differs from the next one asked in one tested value is
    // another posting, tested then; the asked ones pass without a call out of
    // their order too.
    CPostingVerdicts again("15.03.2024", 1, true);
    again.Ask({cases[0].line, cases[1].line});
    const std::function<void(CPostingLine&)> spoils[] = {
        [](CPostingLine& l) { l.amount = "11"; },     [](CPostingLine& l) { l.credit1 = "2"; },
        [](CPostingLine& l) { l.quantity = "1"; },    [](CPostingLine& l) { l.kbkDebit = "1"; },
        [](CPostingLine& l) { l.branch = 2; },        [](CPostingLine& l) { l.debit3 = "1"; },
    };
    for (const auto& spoil : spoils) {
        CPostingLine twin = cases[0].line;
        spoil(twin);
        scripts.Clear();
        again.Test(twin);
        EXPECT_EQ(scripts.calls.size(), 1u);
    }
    for (const CPostingLine* line : {&cases[1].line, &cases[0].line, &cases[0].line}) {
        scripts.Clear();
        EXPECT_EQ(again.Test(*line), 0);
        EXPECT_TRUE(scripts.calls.empty());
    }
    CPostingLine noted = cases[0].line;
    noted.note = "другое основание"; // the note is not tested
    scripts.Clear();
    EXPECT_EQ(again.Test(noted), 0);
    EXPECT_TRUE(scripts.calls.empty());
    scripts.Clear();
}

} // namespace

namespace {

// Whether one of the calls made is of `function`.
bool Called(const std::vector<ledmark_test::Evaluation>& calls, const std::string& function)
{
    return std::any_of(calls.begin(), calls.end(),
                       [&](const ledmark_test::Evaluation& e) { return e.call.rfind(function + "(", 0) == 0; });
}

} // namespace

// A save tests its postings and then asks for their statements in one read
// cache: what the test was handed is handed to the rules once, and the
// statements are those of the lines as they are when asked, whatever changed
// since the test, as the rules make them without a test before.
TEST_F(OperLines, StatementsAfterATestAreThoseOfTheLinesAsTheyAreThen)
{
    const CPostingLine sound = PostingOfOperLine(SoundLine());
    CPostingLine counted = sound;
    counted.amount = "25.5";
    counted.quantity = "3";
    counted.note = "Получено в кассу; 12:34";
    const std::vector<CPostingLine> tested{sound, counted, sound};
    struct Case {
        const char* what;
        std::function<void(std::vector<CPostingLine>&, CString& date)> change;
        bool once;  // the values are not handed over again
    };
    const Case cases[] = {
        {"nothing changed", [](auto&, auto&) {}, true},
        {"a note changed", [](auto& l, auto&) { l[1].note = "другое основание"; }, true},
        // Notes the form quotes for the rules, and notes the rules quote
        // themselves (a blank to trim, a character to escape, none at all):
        // each written as the rules write it.
        {"a note with a blank ahead", [](auto& l, auto&) { l[1].note = " основание"; }, true},
        {"a note with a tab after", [](auto& l, auto&) { l[1].note = "основание\t"; }, true},
        {"a note of blanks", [](auto& l, auto&) { l[0].note = "  "; }, true},
        {"no note", [](auto& l, auto&) { l[0].note = ""; }, true},
        {"a note with a quote", [](auto& l, auto&) { l[1].note = "счет 'А'"; }, true},
        {"a note with a backslash", [](auto& l, auto&) { l[1].note = "C:\\счета\\"; }, true},
        {"a note with a byte order mark ahead",
         [](auto& l, auto&) { l[1].note = CString(QStringLiteral("\uFEFFоснование")); }, true},
        {"a note with a character of two units",
         [](auto& l, auto&) { l[1].note = CString(QStringLiteral("оплата \U0001F600")); }, true},
        {"a note with a character no text may hold (U+FFFF) and a sign of three bytes",
         [](auto& l, auto&) { l[1].note = CString(QStringLiteral("основание \uFFFF \u20AC")); }, true},
        {"a note with a quote after a letter of two bytes",
         [](auto& l, auto&) { l[2].note = "Ё'"; }, true},
        {"a note with a blank inside and a line feed ahead of a word",
         [](auto& l, auto&) { l[2].note = "строка 1\nстрока 2"; }, true},
        {"the document's branch named on a line", [](auto& l, auto&) { l[0].branch = 1; }, true},
        {"another test of other postings between",
         [&](auto&, auto&) { GL_TestProvodki("15.03.2024", 0, 0, {"120104510", "", "", "", "120111610", "1", "", "",
                                                                  "77", "", "", "", "1"}); },
         true},
        {"an amount changed", [](auto& l, auto&) { l[1].amount = "26"; }, false},
        {"a quantity changed", [](auto& l, auto&) { l[1].quantity = "4"; }, false},
        {"an analytic value given", [](auto& l, auto&) { l[2].credit2 = "5"; }, false},
        {"a line more", [&](auto& l, auto&) { l.push_back(counted); }, false},
        {"a line less", [](auto& l, auto&) { l.pop_back(); }, false},
        {"the lines in another order", [](auto& l, auto&) { std::swap(l[0], l[1]); }, false},
        {"another date", [](auto&, auto& date) { date = "18.03.2024"; }, false},
        {"a write between", [](auto&, auto&) { appcore::CScriptReadCache::Forget(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CPostingLine> lines = tested;
        CString date = "15.03.2024";
        std::vector<std::string> made, alone;
        {
            appcore::CScriptReadCache reads;
            EXPECT_EQ(TestPostings(date, lines, 1, true, true), (std::vector<int>{0, 0, 0}));
            c.change(lines, date);
            scripts.Clear();
            ASSERT_TRUE(PostingStatements(12, date, 1, lines, made));
            EXPECT_EQ(Called(scripts.calls, "GL_InsertProvodkiTested"), c.once);
            EXPECT_EQ(Called(scripts.calls, "GL_InsertProvodkiShaped"), !c.once);
        }
        ASSERT_TRUE(PostingStatements(12, date, 1, lines, alone));
        EXPECT_EQ(made, alone);
        EXPECT_TRUE(scripts.messages.empty()) << scripts.messages.front();
    }

    // A refusal after the test names its line as the rules name it alone:
    // the test of the rules alone leaves the analytic values to the form.
    std::vector<CPostingLine> lines = tested;
    lines[1].credit1 = "";
    std::string told;
    {
        appcore::CScriptReadCache reads;
        EXPECT_EQ(TestPostings("15.03.2024", lines, 1, false, false), (std::vector<int>{0, 0, 0}));
        std::vector<std::string> made;
        scripts.Clear();
        EXPECT_FALSE(PostingStatements(12, "15.03.2024", 1, lines, made));
        EXPECT_TRUE(made.empty());
        EXPECT_TRUE(Called(scripts.calls, "GL_InsertProvodkiTested"));
        ASSERT_EQ(scripts.messages.size(), 1u);
        told = scripts.messages[0];
        EXPECT_EQ(LastRefusedPosting(), 1);
    }
    EXPECT_NE(told.find("(строка 2)"), std::string::npos) << told;
    std::vector<std::string> alone;
    scripts.Clear();
    EXPECT_FALSE(PostingStatements(12, "15.03.2024", 1, lines, alone));
    ASSERT_EQ(scripts.messages.size(), 1u);
    EXPECT_EQ(scripts.messages[0], told);
    scripts.Clear();
}

namespace {

// The accounts of a document's lines asked ahead: each set of an account and
// its values is asked once, however many lines name it, and each line then
// has the verdict of its set, a sound one without another call, a refused
// one tested again, which tells why.
TEST_F(OperLines, AccountsAskedAheadAreAskedOncePerSet)
{
    const CAccountAsk sound{"120104510", "", "", ""};
    const CAccountAsk valued{"230221830", "2", "223000", "3"};
    const CAccountAsk refused{"120812560", "999", "226000", ""};
    CAccountVerdicts verdicts(1);
    scripts.Clear();
    verdicts.Ask({sound, valued, sound, refused, valued, sound, refused});
    ASSERT_EQ(scripts.calls.size(), 1u);
    appcore::ScriptCallText call;
    ASSERT_TRUE(appcore::ParseScriptCallText(scripts.calls[0].call.c_str(), call));
    EXPECT_EQ(call.function, "GL_TestSchs");
    EXPECT_EQ(call.arguments.size(), 1u + 3 * 4) << "three sets, each asked once";
    EXPECT_TRUE(scripts.messages.empty());

    scripts.Clear();
    EXPECT_EQ(verdicts.Test(sound), 0);
    EXPECT_EQ(verdicts.Test(valued), 0);
    EXPECT_TRUE(scripts.calls.empty()) << "sound sets pass without a call";
    EXPECT_EQ(verdicts.Test(refused), 2);
    ASSERT_EQ(scripts.messages.size(), 1u);
    EXPECT_NE(scripts.messages[0].find("Нет значения \"999\""), std::string::npos) << scripts.messages[0];
}

} // namespace
