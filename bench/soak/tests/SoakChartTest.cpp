// The manual operations a soak client makes from the chart never name the
// run's own cards and holders: a write-off of card 9003 or a transfer of all
// employee 11 holds never meets a posting another kind made on them.
#include "SoakChart.h"
#include "SoakKinds.h"
#include "tests/LedgerDatabase.h"

#include <appcore.h>
#include <gridbase.h>
#include <ndbcore.h>

#include <array>
#include <map>
#include <set>

namespace {

using namespace nledmark;

class SoakChartTest : public ledmark_test::LedgerDatabase {};

TEST_F(SoakChartTest, LinesLeaveTheRunsOwnCardsAndHoldersAlone)
{
    ASSERT_TRUE(WriteSoakLedgerHoldings(2024));
    SoakChart chart;
    ASSERT_TRUE(chart.Read());
    // The reference book of each analytic value of each account.
    std::map<CString, std::array<int, 3>> books;
    ASSERT_GE(ForEachRow("select col0,col1,col2,col3,sb1,sb2,sb3 from spr_plan_sch",
                         [&](_RecordsetPtr& row) {
                             CString code;
                             for (const char* part : {"col0", "col1", "col2", "col3"})
                                 code += SafeArayToString(row->GetCollect(part));
                             for (int k = 0; k < 3; ++k)
                                 books[code][k] =
                                     SafeArayToString(row->GetCollect(FormatText("sb%d", k + 1))).ToQString().toInt();
                         }),
              0);
    const std::set<CString> ownCards = {"9001", "9002", "9003", "9004", "9101", "9102", "9103", "9104"};
    const std::set<CString> ownHolders = {"4", "11", "12", "13", "14"};
    std::set<CString> cards, holders;
    SoakRandom random(42, 1);
    for (int n = 0; n < 3000; ++n) {
        const COperLine line = chart.Line(random, n);
        for (const auto& [account, first] : {std::pair{OPER_DEBIT, OPER_DEB_SB1}, std::pair{OPER_CREDIT, OPER_KRED_SB1}})
            for (int k = 0; k < 3; ++k) {
                const CString table = I_GetSprTableName(books[line[account]][k]);
                const CString& value = line[first + k];
                if (table == "spr_osn_sr")
                    cards.insert(value);
                else if (table == "tn")
                    holders.insert(value);
            }
    }
    EXPECT_GT(cards.size(), 1u) << "the lines name cards";
    EXPECT_GT(holders.size(), 1u) << "the lines name employees";
    for (const CString& card : cards)
        EXPECT_EQ(ownCards.count(card), 0u) << "card " << card;
    for (const CString& holder : holders)
        EXPECT_EQ(ownHolders.count(holder), 0u) << "employee " << holder;
}

} // namespace
