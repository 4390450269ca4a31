// The demo month's posting 5 through the transfer form onto 1 302 11, which
// the demo chart keeps by counterparty, economic code and contract: an entry
// posted once for all that leaves the contract empty is refused, naming the
// entry and the analytic, and another user sees nothing written; given all
// three, the month is posted with them. A binary of its own: the other
// transfer tests replace the working year's accruals with a fixture.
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

TEST_F(DemoPostingTransfer, TheDemoMonthGoesOntoAnAccountKeptByThreeAnalyticsWithTheValuesTheEntryGives)
{
    const int y = int(g_lYear), m = int(g_lMonth);
    const CString counterparty = Text("select min(id) as str from spr_contr");
    const CString contract = Text("select min(id) as str from spr_dogovora");
    ASSERT_FALSE(counterparty.IsEmpty() || contract.IsEmpty());
    // The demo's earnings once for all onto 1 302 11: the economic analytic
    // left to the entry's code, the contract not given yet.
    Run(FormatText("insert into spr_paymar_5pr (id,name,pr,d,k,ekr,sb_kred,bman,poits) values "
                   "(91,'Начислена заработная плата',100,'140102211','130211730',211000,%s,0,2)\n"
                   "insert into spr_paymar_5pr1 (id,kou) select 91,kou from spr_paymar_5pr1 where id=1",
                   (const char*)counterparty));
    const CString earnings = Text(FormatText("select cast(sum(n.s) as char) as str from paymar_nuz n join "
                                             "spr_paymar_5pr1 c on c.kou=n.kou and c.id=91 where n.g=%d and n.ms=%d",
                                             y, m));
    ASSERT_GT(atof(earnings), 0) << "the demo month has earnings";

    _ConnectionPtr other = vornal::testing::OpenRawConnection();
    const auto seenByOther = [&](const CString& sql) {
        _RecordsetPtr rows = other->Execute((const char*)sql, nullptr, adCmdText);
        return rows->adoEOF ? CString() : SafeArayToString(rows->GetCollect(0L));
    };
    const CString written = "select concat_ws('|',(select count(*) from paymar_prov5),(select count(*) from "
                            "ledmark_provodki),(select count(*) from ledmark_oper_by_hand))";
    const CString before = seenByOther(written);

    EXPECT_FALSE(TransferThroughTheForm()) << "a refused transfer leaves the form open";
    EXPECT_EQ(scripts.messages,
              std::vector<std::string>({"Проводка 5 не перенесена.\nВ проводке зарплаты «91 Начислена заработная "
                                        "плата» не указано субконто 3 счета кредита 130211730 (Договоры)"}));
    EXPECT_EQ(seenByOther(written), before) << "nothing written";

    scripts.messages.clear();
    Run("update spr_paymar_5pr set sb_kred3=" + contract + " where id=91");
    EXPECT_TRUE(TransferThroughTheForm());
    EXPECT_TRUE(scripts.messages.empty());
    EXPECT_EQ(seenByOther(FormatText("select concat_ws('|',p.kred_sb1,p.kred_sb2,p.kred_sb3,p.s) from "
                                     "ledmark_provodki p join paymar_prov5 t on t.id=p.id where t.g=%d and t.ms=%d "
                                     "and p.kred1='302' and p.kred2='11'",
                                     y, m)),
              counterparty + "|211000|" + contract + "|" + FormatText("%.2f", atof(earnings)));
    // The demo's own entries went too: the earnings per employee onto 1 302 01.
    EXPECT_GT(atol(seenByOther(FormatText("select count(*) from ledmark_provodki p join paymar_prov5 t on t.id=p.id "
                                          "where t.g=%d and t.ms=%d and p.kred1='302' and p.kred2='01' and "
                                          "p.kred_sb1 is not null",
                                          y, m))),
              1);
}

} // namespace
