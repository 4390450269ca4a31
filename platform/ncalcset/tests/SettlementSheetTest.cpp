// The settlement sheet of an employee's month: each code once with the sum of
// its rows, accruals beside deductions, the totals and the net, every text of
// the database escaped, and nothing for a month without results.
#include "FreshDatabase.h"
#include "ncalcset.h"
#include "ndbcore.h"

#include <gtest/gtest.h>

namespace {

class SettlementSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vornal::testing::UseFreshDatabase());
        ASSERT_TRUE(ExecuteSql(
            "delete from tn where tn in (71,72)\n"
            "delete from paymar_nuz where tn in (71,72)\n"
            "delete from paymar_bux where tn in (71,72)\n"
            "delete from spr_vou where id in (91,92,291)\n"
            "insert into tn (tn,f,i,o,prd) values (71,'Иванов','Пётр','<Ильич>',1)\n"
            "insert into spr_vou (id,name) values (91,'Оклад <основной>'),(92,'Доплата'),(291,'Удержание & штраф')\n"
            "insert into paymar_bux (tn,npp,osn,dol) values (71,1,1,1)\n"
            "insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) values (2001,3,71,1,1,91,1000.50),(2001,3,71,2,1,91,200),"
            "(2001,3,71,1,1,92,0.25),(2001,3,71,1,1,291,1500),(2001,4,71,1,1,91,7)"));
    }
};

TEST_F(SettlementSheet, ListsEachCodeOnceWithTotalsAndTheNet)
{
    bool ok = false;
    const QString sheet = GetLapsha(71, 2001, 3, ok).ToQString();
    EXPECT_TRUE(ok);
    EXPECT_EQ(sheet.count(QStringLiteral(">91<")), 1) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("1200.50"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("0.25")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("1500.00")));
    // Accrued 1200.75, deducted 1500.00: the net is negative.
    EXPECT_TRUE(sheet.contains(QStringLiteral("1200.75")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("-299.25")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Иванов Пётр &lt;Ильич&gt;")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Оклад &lt;основной&gt;")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Удержание &amp; штраф")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("<Ильич>")));
    EXPECT_TRUE(sheet.contains(GetFromSPR("spr_paymar_dol", "1").ToQString().toHtmlEscaped()));
    EXPECT_TRUE(sheet.contains(GetFromSPR("spr_prd", "1").ToQString().toHtmlEscaped()));
    EXPECT_TRUE(sheet.contains(QStringLiteral("март 2001")));
    // The deduction stands beside the first accrual: two body rows, the head,
    // the captions, the totals and the net.
    EXPECT_EQ(sheet.count(QStringLiteral("<tr")), 6);
    EXPECT_LT(sheet.indexOf(QStringLiteral(">91<")), sheet.indexOf(QStringLiteral(">291<")));
    EXPECT_LT(sheet.indexOf(QStringLiteral(">291<")), sheet.indexOf(QStringLiteral(">92<")));
}

TEST_F(SettlementSheet, NothingWithoutTheMonthsResults)
{
    for (const auto& [tn, month] : {std::pair{71L, 5L}, std::pair{72L, 3L}, std::pair{9999L, 3L}}) {
        bool ok = false;
        EXPECT_EQ(GetLapsha(tn, 2001, month, ok), CString("")) << tn << " " << month;
        EXPECT_TRUE(ok);
    }
    EXPECT_NE(GetLapsha(71, 2001, 4), CString(""));
}

} // namespace
