// The checker over documents saved through their forms by two clients: a
// materials receipt's lines and its row in the received-invoice book are
// compared with what the form was given, a document another client made is
// re-saved over the version its form loaded, and each stored state made wrong
// on purpose (and rolled back) fails the invariant that names it.
#include "LedgerProgram.h"
#include "SoakChecker.h"
#include "SoakClient.h"
#include "SoakKinds.h"
#include "SoakVerdictsOf.h"

#include <ndbcore.h>

#include <algorithm>

namespace {

using namespace soak_invariant;

class SoakFormsCheckerTest : public ledgertest::LedgerProgram {
protected:
    void SetUp() override
    {
        LedgerProgram::SetUp();
        ASSERT_TRUE(chart.Read());
        ASSERT_TRUE(ReadSoakBaseline(baseline));
        InstallSoakReports();
        receipt = FindSoakKind("materials-receipt");
        ASSERT_NE(receipt, nullptr);
        for (SoakClient* client : {&mine, &other})
            client->UseForms(frame);
    }

    std::vector<SoakEvent> Events() const
    {
        std::vector<SoakEvent> events = mine.Events();
        events.insert(events.end(), other.Events().begin(), other.Events().end());
        return events;
    }

    std::vector<SoakVerdict> Check(const std::vector<SoakEvent>& events)
    {
        return CheckSoakRun(events, baseline, int(g_lYear));
    }

    SoakChart chart;
    SoakBaseline baseline;
    const SoakKind* receipt = nullptr;
    SoakClient mine{chart, nullptr, 1, 41};
    SoakClient other{chart, nullptr, 2, 42};
};

const SoakEvent* Last(const SoakClient& client, SoakOp op)
{
    const SoakEvent* last = nullptr;
    for (const SoakEvent& e : client.Events())
        if (e.op == op)
            last = &e;
    return last;
}

TEST_F(SoakFormsCheckerTest, ReceiptLinesInvoiceRowsAndSharedResavesAreChecked)
{
    ASSERT_EQ(mine.SaveNew(*receipt, 1, false, true, false), SoakOutcome::Committed) << mine.Events().back().reason;
    const SoakEvent first = mine.Events().back();
    ASSERT_EQ(other.ResaveShared(1, false, receipt), SoakOutcome::Committed) << other.Events().back().reason;
    const SoakEvent shared = other.Events().back();
    EXPECT_EQ(shared.tag, first.tag);
    EXPECT_EQ(shared.owner, 1);
    EXPECT_EQ(shared.loaded, 0);
    EXPECT_EQ(shared.written, 1);
    // The owner's next save loads the version the other client wrote.
    ASSERT_EQ(mine.Resave(0, 2, false), SoakOutcome::Committed) << mine.Events().back().reason;
    const SoakEvent resaved = *Last(mine, SoakOp::Resave);
    EXPECT_EQ(resaved.loaded, 1);
    EXPECT_EQ(resaved.written, 2);
    ASSERT_EQ(mine.SaveNew(*receipt, 2, false, true, false), SoakOutcome::Committed);
    const SoakEvent second = mine.Events().back();
    const size_t before = other.Events().size();
    const SoakOutcome deleted = other.DeleteShared(3, receipt);
    ASSERT_EQ(other.Events().size(), before + 1) << "a document of the other client to delete";
    ASSERT_EQ(deleted, SoakOutcome::Committed) << other.Events().back().reason;
    EXPECT_EQ(other.Events().back().tag, second.tag) << "the last of the kind is among those taken";
    EXPECT_FALSE(first.lines.IsEmpty());
    scripts.messages.clear();

    const std::vector<SoakEvent> events = Events();
    const std::vector<SoakVerdict> verdicts = Check(events);
    for (const CString& failure : FailedVerdicts(verdicts))
        ADD_FAILURE() << failure;
    for (const char* name : {kResaved, kDeleted, kVersions, kStockLines})
        for (const SoakVerdict& v : verdicts) {
            if (v.name == name)
                EXPECT_GT(v.checked, 0) << name;
        }

    struct Fault {
        const char* fault;
        CString sql;
        const char* invariant;
    };
    const CString invoiceOf =
        FormatText("(select sfp_id from ledmark_mat_prix where real_id=%ld)", first.realId);
    const std::vector<Fault> faults = {
        {"the receipt's lines unwritten", FormatText("delete from ledmark_mat_prix1 where real_id=%ld", first.realId),
         kResaved},
        {"a line at another quantity",
         FormatText("update ledmark_mat_prix1 set kol=kol+1 where real_id=%ld", first.realId), kResaved},
        {"its row in the received-invoice book missing",
         "delete from ledmark_sch_fak_poluch where real_id=" + invoiceOf, kResaved},
        {"its row in the book under another sum",
         "update ledmark_sch_fak_poluch set s=s+1 where real_id=" + invoiceOf, kResaved},
        {"the deleted receipt's lines left behind",
         FormatText("insert into ledmark_mat_prix1 (real_id,id,kol,s) values (%ld,1,1,1)", second.realId),
         kStockLines},
    };
    for (const Fault& f : faults) {
        CDbTransaction scope;
        ASSERT_TRUE(ExecuteSql(f.sql)) << f.fault;
        const std::vector<SoakVerdict> wrong = Check(events);
        scope.Rollback();
        EXPECT_TRUE(HasFailed(wrong, f.invariant)) << f.fault << " does not fail \"" << f.invariant << "\"";
    }

    // The shared re-save told written, yet what stands is not that client's:
    // its last version (the owner's) is not the one stored, or a third
    // client was told it wrote the same version.
    std::vector<SoakEvent> lost = events;
    lost.erase(std::remove_if(lost.begin(), lost.end(),
                              [](const SoakEvent& e) { return e.client == 1 && e.op == SoakOp::Resave; }),
               lost.end());
    EXPECT_TRUE(HasFailed(Check(lost), kResaved)) << "the stored receipt is not the shared re-save's";
    std::vector<SoakEvent> twice = events;
    SoakEvent third = shared;
    third.client = 3;
    twice.push_back(third);
    EXPECT_TRUE(HasFailed(Check(twice), kVersions)) << "two clients told they wrote version 1";
    EXPECT_TRUE(FailedVerdicts(Check(events)).empty()) << "every fault was rolled back";
}

// Each kind of document saved through its own form: one client's new
// document, another client's re-save of it over the version its form loaded,
// a refused save and the owner's delete of a second one hold every
// invariant; the first document's own rows (its lines, its grid, its persons)
// made wrong fail the invariant of the re-saved documents.
TEST_F(SoakFormsCheckerTest, EachKindIsSavedThroughItsFormAndItsOwnRowsAreChecked)
{
    ASSERT_TRUE(WriteSoakLedgerHoldings(int(g_lYear)));
    ASSERT_TRUE(ReadSoakBaseline(baseline));
    struct Case {
        const char* kind;
        const char* fault;  // its own rows made wrong; %ld the key of the re-saved document
    };
    const Case cases[] = {
        {"budget-request", "update ledmark_budg_zayavka set grid=null where real_id=%ld"},
        {"budget-assignments", "update ledmark_budg_assig set grid=null where real_id=%ld"},
        {"budget-breakdown", "update ledmark_budg_rassh set grid=null where real_id=%ld"},
        {"cheque-attorney", "update ledmark_dov_pol_cheka set grid=null where real_id=%ld"},
        {"cash-request", "update ledmark_dov_pol_den set grid=null where real_id=%ld"},
        {"materials-opening", "delete from ledmark_mat_prix_01 where real_id=%ld"},
        {"materials-transfer", "update ledmark_mat_mol_to_mol set tn2=tn where real_id=%ld"},
        {"asset-transfer", "update ledmark_os_mol_to_mol set tn2=tn where real_id=%ld"},
        {"asset-write-off", "update ledmark_os_spis set grid=null where real_id=%ld"},
        {"fee-accrual", "update ledmark_rod_nuch set grid=null where real_id=%ld"},
        {"fee-receipt", "update ledmark_rod_post set grid=null where real_id=%ld"},
        {"fee-balances", "delete from ledmark_rod_plata1 where real_id=%ld"},
        {"menu-requirement", "update ledmark_menu_treb set grid=null where real_id=%ld"},
    };
    std::vector<std::pair<const Case*, long>> resaved;
    int seq = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const SoakKind* kind = FindSoakKind(c.kind);
        ASSERT_NE(kind, nullptr);
        seq += 10;
        ASSERT_EQ(mine.SaveNew(*kind, seq + 1, false, true, false), SoakOutcome::Committed)
            << mine.Events().back().reason;
        const SoakEvent first = mine.Events().back();
        EXPECT_GT(first.realId, 0);
        EXPECT_FALSE(first.lines.IsEmpty());
        ASSERT_EQ(other.ResaveShared(seq, false, kind), SoakOutcome::Committed) << other.Events().back().reason;
        EXPECT_EQ(other.Events().back().tag, first.tag);
        EXPECT_EQ(mine.SaveNew(*kind, seq + 2, true, true, false), SoakOutcome::Refused);
        ASSERT_EQ(mine.SaveNew(*kind, seq + 3, false, true, false), SoakOutcome::Committed)
            << mine.Events().back().reason;
        ASSERT_EQ(mine.Delete(mine.LiveIndex(mine.LiveCount() - 1)), SoakOutcome::Committed)
            << mine.Events().back().reason;
        resaved.push_back({&c, first.realId});
    }
    scripts.messages.clear();

    const std::vector<SoakEvent> events = Events();
    for (const CString& failure : FailedVerdicts(Check(events)))
        ADD_FAILURE() << failure;
    for (const auto& [c, realId] : resaved) {
        CDbTransaction scope;
        ASSERT_TRUE(ExecuteSql(FormatText(c->fault, realId))) << c->kind;
        const std::vector<SoakVerdict> wrong = Check(events);
        scope.Rollback();
        EXPECT_TRUE(HasFailed(wrong, kResaved)) << c->kind << ": its rows made wrong pass";
    }
}

} // namespace
