// The save soak's checker on the real database: a client's documents saved,
// re-saved, refused and deleted through the forms' code, and its month's
// payroll transfers, hold every invariant; the same database made wrong on
// purpose, one fault at a time, fails the invariant that names the fault.
#include "SoakChecker.h"
#include "SoakClient.h"
#include "SoakKinds.h"
#include "SoakTransfer.h"
#include "SoakVerdictsOf.h"
#include "tests/LedgerDatabase.h"

#include <ndbcore.h>

#include <QDate>

#include <algorithm>
#include <functional>

namespace {

using namespace soak_invariant;

std::vector<CString> Failed(const std::vector<SoakVerdict>& verdicts)
{
    return FailedVerdicts(verdicts);
}

class SoakCheckerTest : public ledmark_test::LedgerDatabase {
protected:
    void SetUp() override
    {
        LedgerDatabase::SetUp();
        g_lTN = 1;
        ASSERT_TRUE(chart.Read());
        ASSERT_TRUE(WriteSoakStock(2024, int(g_lMonth)));
        ASSERT_TRUE(ReadSoakBaseline(baseline));
        client = std::make_unique<SoakClient>(chart, nullptr, 1, 32);
        const SoakKind& oper = SoakKinds().front();
        // 1, 2 saved with proposed numbers, 3 with a typed one; 4 refused
        // inside its save, 5 by the form's checks; 6 re-saved; 7 deleted; 1
        // re-saved with a refused line, which leaves it as it was.
        for (int seq : {1, 2, 6, 7})
            ASSERT_EQ(client->SaveNew(oper, seq, false, true, false), SoakOutcome::Committed) << seq;
        ASSERT_EQ(client->SaveNew(oper, 3, false, true, true), SoakOutcome::Committed);
        ASSERT_EQ(client->SaveNew(oper, 4, true, false, false), SoakOutcome::Refused);
        ASSERT_EQ(client->SaveNew(oper, 5, true, true, false), SoakOutcome::Refused);
        ASSERT_EQ(client->Resave(2, 1, false), SoakOutcome::Committed);
        ASSERT_EQ(client->Delete(3), SoakOutcome::Committed);
        ASSERT_EQ(client->Resave(0, 2, true), SoakOutcome::Refused);
        scripts.messages.clear();
    }

    // The committed event of a document's first save.
    const SoakEvent& First(int seq, const char* format = "Справка 1-%d") const
    {
        const CString tag = FormatText(format, seq);
        for (const SoakEvent& e : client->Events())
            if (e.tag == tag && e.op == SoakOp::New)
                return e;
        return client->Events().front();
    }

    std::vector<SoakVerdict> Check(const std::vector<SoakEvent>& events)
    {
        return CheckSoakRun(events, baseline, 2024);
    }

    // Each fault made in the database (and rolled back) fails its invariant.
    struct Fault {
        const char* fault;
        CString sql;
        const char* invariant;
    };
    void ExpectEachToFail(const std::vector<Fault>& faults)
    {
        for (const Fault& f : faults) {
            CDbTransaction scope;
            ASSERT_TRUE(ExecuteSql(f.sql)) << f.fault;
            const std::vector<SoakVerdict> verdicts = Check(client->Events());
            scope.Rollback();
            EXPECT_TRUE(HasFailed(verdicts, f.invariant)) << f.fault << " does not fail \"" << f.invariant << "\"";
        }
    }

    SoakChart chart;
    SoakBaseline baseline;
    std::unique_ptr<SoakClient> client;
};

TEST_F(SoakCheckerTest, TheDocumentsAsLoggedHoldEveryInvariant)
{
    const std::vector<SoakVerdict> verdicts = Check(client->Events());
    for (const CString& failure : Failed(verdicts))
        ADD_FAILURE() << failure;
    for (const SoakVerdict& v : verdicts)
        // No save was cut here (the next test cuts one); versions are
        // those of saves through forms (SoakFormsCheckerTest).
        if (v.name != kInterrupted && v.name != kVersions)
            EXPECT_GT(v.checked, 0) << v.name;
}

// A save the server's death cut off may have been committed or not: both are
// whole; the document stored in part is not.
TEST_F(SoakCheckerTest, ACutSaveIsWholeOrAbsentNeverPartial)
{
    std::vector<SoakEvent> events = client->Events();
    SoakEvent cut = First(1);
    cut.outcome = SoakOutcome::Uncertain;
    cut.tag = "Справка 1-50";
    cut.typed = true;  // its copy below repeats the number of document 1
    cut.realId = cut.docId = 0;
    events.push_back(cut);
    EXPECT_TRUE(Failed(Check(events)).empty()) << "absent";

    CDbTransaction scope;
    const long id = (long)ExecuteCount("select last_id+1 from system_doc_counter where id=1");
    ASSERT_TRUE(ExecuteSql(FormatText("update system_doc_counter set last_id=%ld where id=1\n"
                                      "insert into ledmark_oper_by_hand (id,d,number,s,prim,fil_id) "
                                      "select %ld,d,number,s,'Справка 1-50',fil_id from ledmark_oper_by_hand "
                                      "where real_id=%ld\n"
                                      "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,"
                                      "deb_sb3,kred0,kred1,kred2,kred3,kred_sb1,kred_sb2,kred_sb3,kol,s,prim,fil_id) "
                                      "select %ld,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,deb_sb3,kred0,kred1,kred2,"
                                      "kred3,kred_sb1,kred_sb2,kred_sb3,kol,s,prim,fil_id from ledmark_provodki "
                                      "where id=%ld",
                                      id, id, First(1).realId, id, First(1).docId)));
    for (const CString& failure : Failed(Check(events)))
        ADD_FAILURE() << "whole: " << failure;
    ASSERT_TRUE(ExecuteSql(FormatText("delete from ledmark_provodki where id=%ld and npp=1", id)));
    EXPECT_TRUE(HasFailed(Check(events), kInterrupted)) << "in part";
    scope.Rollback();
}

TEST_F(SoakCheckerTest, EachFaultFailsItsInvariant)
{
    const SoakEvent &a = First(1), &b = First(2), &typed = First(3), &resaved = First(6), &deleted = First(7);
    const long id = (long)ExecuteCount("select last_id from system_doc_counter where id=1");
    const std::vector<Fault> cases = {
        {"a header without its postings", FormatText("delete from ledmark_provodki where id=%ld", a.docId),
         kHeaderPostings},
        {"an amount of a saved document changed",
         FormatText("update ledmark_provodki set s=s+1 where id=%ld and npp=1", b.docId), kSaved},
        {"a re-saved document back at its first version's sum",
         FormatText("update ledmark_oper_by_hand set s=%s where real_id=%ld", resaved.sum, resaved.realId), kResaved},
        {"a doubled number",
         FormatText("update ledmark_oper_by_hand set number='%s' where real_id=%ld", a.number, b.realId), kNumbers},
        {"a posting of a deleted document",
         FormatText("insert into ledmark_provodki (id,npp,d,s,fil_id) values (%ld,1,'2024-01-01',1,1)", deleted.docId),
         kDeleted},
        {"a posting without its header",
         FormatText("insert into ledmark_provodki (id,npp,d,s,fil_id) values (%ld,1,'2024-01-01',1,1)", deleted.docId),
         kPostingHeader},
        {"a refused document stored",
         FormatText("insert into ledmark_oper_by_hand (id,d,number,prim) values (%ld,'2024-02-01','9','Справка 1-4')",
                    id + 1),
         kRefused},
        {"a document no client saved",
         FormatText("insert into ledmark_oper_by_hand (id,d,number,prim) values (%ld,'2024-02-01','9','Справка 9-9')",
                    id + 1),
         kUncommitted},
        {"a document stored twice",
         FormatText("insert into ledmark_oper_by_hand (id,d,number,s,prim,fil_id) select id,d,number,s,prim,fil_id "
                    "from ledmark_oper_by_hand where real_id=%ld",
                    typed.realId),
         kUncommitted},
        {"a doubled document id",
         FormatText("update ledmark_oper_by_hand set id=%ld where real_id=%ld", a.docId, typed.realId), kIds},
        {"the counter below the highest id", FormatText("update system_doc_counter set last_id=%ld", id - 1),
         kCounter},
    };
    ExpectEachToFail(cases);
    EXPECT_TRUE(Failed(Check(client->Events())).empty()) << "every fault was rolled back";
}

// The payroll's transfer of the client's month, made three times (the last
// refused): one operation of the month stands, the last committed, its
// number among the manual operations' own.
TEST_F(SoakCheckerTest, TransfersOfAMonthAreCheckedAsOneDocumentAmongTheOperationsNumbers)
{
    ASSERT_TRUE(WriteSoakPayroll(2024));
    const SoakKind* transfer = FindSoakKind("transfer");
    ASSERT_NE(transfer, nullptr);
    ASSERT_EQ(client->Transfer(*transfer, 20, false), SoakOutcome::Committed) << client->Events().back().reason;
    const SoakEvent first = client->Events().back();
    ASSERT_EQ(client->Transfer(*transfer, 21, false), SoakOutcome::Committed);
    const SoakEvent last = client->Events().back();
    ASSERT_EQ(client->Transfer(*transfer, 22, true), SoakOutcome::Refused);
    EXPECT_EQ(last.op, SoakOp::Resave);
    EXPECT_EQ(last.tag, CString("Заработная плата за январь 2024 г."));
    EXPECT_NE(last.docId, first.docId);
    EXPECT_FALSE(last.postings.IsEmpty());
    scripts.messages.clear();
    for (const CString& failure : Failed(Check(client->Events())))
        ADD_FAILURE() << failure;

    const SoakEvent& operation = First(1);
    const long id = (long)ExecuteCount("select last_id from system_doc_counter where id=1");
    const std::vector<Fault> cases = {
        {"the transfer under a manual operation's number",
         FormatText("update ledmark_oper_by_hand set number='%s' where real_id=%ld", operation.number, last.realId),
         kNumbers},
        // The month's last word was the refused transfer, which must have
        // left the one before it as it was.
        {"a posting of the transfer changed",
         FormatText("update ledmark_provodki set s=s+1 where id=%ld and npp=1", last.docId), kRefused},
        {"the replaced transfer left standing beside the last",
         FormatText("insert into ledmark_oper_by_hand (id,d,number,s,prim,fil_id) select %ld,d,concat(number,'00'),s,prim,"
                    "fil_id from ledmark_oper_by_hand where real_id=%ld\n"
                    "insert into paymar_prov5 (g,ms,id,d) values (2024,2,%ld,'2024-02-01')",
                    id + 1, last.realId, id + 1),
         kUncommitted},
    };
    ExpectEachToFail(cases);
}

// The index among the client's own documents of the one last saved new.
size_t LastOwn(const SoakClient& client)
{
    size_t last = 0;
    for (size_t n = 0; n < client.LiveCount(); ++n)
        last = std::max(last, client.LiveIndex(n));
    return last;
}

// The warehouse's receipts and requisitions, saved, re-saved, refused and
// deleted through their records as the forms save them, hold every
// invariant, checked by their lines and the stock; each stored state made
// wrong (and rolled back) fails the invariant that names it.
TEST_F(SoakCheckerTest, WarehouseDocumentsAreCheckedByTheirLinesAndTheStock)
{
    const SoakKind* receipt = FindSoakKind("stock-receipt");
    const SoakKind* requisition = FindSoakKind("requisition");
    ASSERT_TRUE(receipt && requisition);
    auto saved = [&](const SoakKind& kind, int seq, bool refused) {
        const SoakOutcome outcome = client->SaveNew(kind, seq, refused, true, false);
        EXPECT_EQ(outcome, refused ? SoakOutcome::Refused : SoakOutcome::Committed)
            << kind.name << " " << seq << ": " << client->Events().back().reason;
        return refused ? size_t(-1) : LastOwn(*client);
    };
    saved(*receipt, 30, false);
    const size_t resavedReceipt = saved(*receipt, 31, false);
    saved(*receipt, 32, true);  // a fraction of a material kept in whole units
    const size_t refusedResave = saved(*requisition, 33, false);
    const size_t resavedIssue = saved(*requisition, 34, false);
    saved(*requisition, 35, true);  // more than the stock, refused inside its save
    const size_t deleted = saved(*requisition, 36, false);
    ASSERT_EQ(client->Delete(deleted), SoakOutcome::Committed);
    ASSERT_EQ(client->Resave(resavedReceipt, 3, false), SoakOutcome::Committed);
    ASSERT_EQ(client->Resave(resavedIssue, 4, false), SoakOutcome::Committed);
    // Its old lines are deleted inside the save before the stock refuses it.
    ASSERT_EQ(client->Resave(refusedResave, 5, true), SoakOutcome::Refused);
    scripts.messages.clear();
    const std::vector<SoakVerdict> verdicts = Check(client->Events());
    for (const CString& failure : Failed(verdicts))
        ADD_FAILURE() << failure;
    for (const char* name : {kStockLines, kStock})
        for (const SoakVerdict& v : verdicts) {
            if (v.name == name) {
                EXPECT_GT(v.checked, 0) << name;
            }
        }

    const SoakEvent &stored = First(30), &issued = First(34, "Т1-%d"), &refused = First(33, "Т1-%d"),
                    &gone = First(36, "Т1-%d");
    const char* const receiptLines = "stovan_prx1 l join stovan_prx0 h on l.d=h.d and l.prd=h.prd and l.nv=h.nv and "
                                     "l.npp=h.npp";
    const char* const issueLines = "stovan_rsx1 l join stovan_rsx0 h on l.d=h.d and l.prd=h.prd and l.ntreb=h.ntreb";
    auto firstLine = [](const char* lines, long realId) {
        return (long)ExecuteCount(FormatText("select min(l.line_id) from %s where h.real_id=%ld", lines, realId));
    };
    const long storedLine = firstLine(receiptLines, stored.realId);
    const long refusedLine = firstLine(issueLines, refused.realId);
    const QDate goneDay = QDate::fromString(gone.date.ToQString(), QStringLiteral("dd.MM.yyyy"));
    const std::vector<Fault> cases = {
        {"a receipt stored twice",
         FormatText("insert into stovan_prx0 (d,prd,nv,npp,ndoc,org) select d,prd,nv,npp+50,ndoc,org from stovan_prx0 "
                    "where real_id=%ld\n"
                    "insert into stovan_prx1 (d,prd,nv,npp,id,kol) select l.d,l.prd,l.nv,l.npp+50,l.id,l.kol from %s "
                    "where h.real_id=%ld",
                    stored.realId, receiptLines, stored.realId),
         kUncommitted},
        {"a lost line of a receipt", FormatText("delete from stovan_prx1 where line_id=%ld", storedLine), kSaved},
        {"a receipt lost, its lines left", FormatText("delete from stovan_prx0 where real_id=%ld", stored.realId),
         kStockLines},
        {"a re-saved requisition's line at another quantity",
         FormatText("update stovan_rsx1 set kol=kol+1 where line_id=%ld", firstLine(issueLines, issued.realId)),
         kResaved},
        {"a refused re-save that took a line away", FormatText("delete from stovan_rsx1 where line_id=%ld", refusedLine),
         kRefused},
        {"a refused requisition stored",
         FormatText("insert into stovan_rsx0 (ntreb,d,prd,nv,kab,tn) select ntreb+50,d,prd,nv,'Т1-35',tn from "
                    "stovan_rsx0 where real_id=%ld",
                    refused.realId),
         kRefused},
        {"a deleted requisition's lines left behind",
         FormatText("insert into stovan_rsx1 (ntreb,d,prd,nv,id,kol,ost) values (%s,'%s',%d,1,1,1,0)", gone.number,
                    goneDay.toString(QStringLiteral("yyyy-MM-dd")).toUtf8().constData(), gone.branch),
         kStockLines},
        {"an issue beyond the stock",
         FormatText("insert into stovan_rsx1 (ntreb,d,prd,nv,id,kol,ost) select l.ntreb,l.d,l.prd,l.nv,l.id,100000,"
                    "-99000 from %s where l.line_id=%ld",
                    issueLines, firstLine(issueLines, issued.realId)),
         kStock},
    };
    ExpectEachToFail(cases);
    EXPECT_TRUE(Failed(Check(client->Events())).empty()) << "every fault was rolled back";
}

} // namespace
