// The demo month's posting 5 through the transfer form as the demo ships it:
// the earnings and the income tax per employee onto 1 302 11, which the demo
// chart keeps by employee and economic code, filled from the accruals and the
// entries; no counterparty or contract is asked for, and another user sees
// each employee's earnings there. A binary of its own: the other transfer
// tests replace the working year's accruals with a fixture.
#include "C5ProvView.h"
#include "FreshDatabase.h"
#include "InteractionScript.h"
#include "PayrollProgram.h"
#include "ndbcore.h"
#include "../res/resource.h"

namespace {

using npaymar::C5ProvView;

class DemoPostingTransfer : public paytest::PayrollProgram {
protected:
    // The transfer form opened on the working month and answered Yes; whether
    // it closed (it does after a transfer that succeeded).
    bool TransferThroughTheForm()
    {
        CHelpers::FN_OpenDocument0("exp_5_prov", 0, nullptr);
        auto* view = Active<C5ProvView>();
        if (!view)
            return false;
        afxtest::InteractionScript script;
        script.message(FormatText("Перекинуть 5 проводку из з/п в журнал операций\nза %s %dг. ?",
                                  GetMonthName(g_lMonth), int(g_lYear))
                           .ToQString(),
                       IDYES);
        afxtest::click(view, IDOK);
        script.verify();
        Settle();
        const bool closed = Open<C5ProvView>().empty();
        if (!closed)
            Active<C5ProvView>()->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
        return closed;
    }
};

TEST_F(DemoPostingTransfer, TheDemoMonthGoesOntoTheWagesAccountByEmployeeAsShipped)
{
    const int y = int(g_lYear), m = int(g_lMonth);
    // Each employee's earnings of the month as entry 1 covers them.
    const CString earnings = Text(FormatText(
        "select group_concat(concat_ws('|',q.tn,q.s) order by q.tn separator ' ') as str from (select n.tn,"
        "cast(sum(n.s) as char) as s from paymar_nuz n join spr_paymar_5pr1 c on c.kou=n.kou and c.id=1 "
        "where n.g=%d and n.ms=%d group by n.tn) q",
        y, m));
    ASSERT_FALSE(earnings.IsEmpty()) << "the demo month has earnings";

    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    const auto seenByOther = [&](const CString& sql) {
        _RecordsetPtr rows =
            other->Execute(_bstr_t(vornal::testing::ForTestServer(sql.ToQString())), nullptr, adCmdText);
        return rows->adoEOF ? CString() : SafeArayToString(rows->GetCollect(0L));
    };
    EXPECT_TRUE(TransferThroughTheForm()) << "the transfer goes through and the form closes";
    EXPECT_TRUE(scripts.messages.empty());
    // The earnings per employee on 1 302 11: the employee and the economic
    // code filled, no contract.
    EXPECT_EQ(seenByOther(FormatText("select group_concat(concat_ws('|',p.kred_sb1,p.s) order by "
                                     "cast(p.kred_sb1 as %s) separator ' ') from ledmark_provodki p join paymar_prov5 t "
                                     "on t.id=p.id where t.g=%d and t.ms=%d and p.kred1='302' and p.kred2='11'",
                                     vornal::testing::TestDriverId() == 2 ? "integer" : "signed", y, m)),
              earnings);
    EXPECT_EQ(seenByOther(FormatText("select concat_ws('|',count(*),min(p.kred_sb2),max(p.kred_sb2),"
                                     "count(p.kred_sb3)) from ledmark_provodki p join paymar_prov5 t on t.id=p.id "
                                     "where t.g=%d and t.ms=%d and p.kred1='302' and p.kred2='11'",
                                     y, m)),
              FormatText("%d|211000|211000|0", earnings.ToQString().count(u' ') + 1));
    // The tax withheld per employee off the same account.
    EXPECT_GT(atol(seenByOther(FormatText("select count(*) from ledmark_provodki p join paymar_prov5 t on t.id=p.id "
                                          "where t.g=%d and t.ms=%d and p.deb1='302' and p.deb2='11' and "
                                          "p.deb_sb1 is not null and p.deb_sb2='211000'",
                                          y, m))),
              1);
}

} // namespace
