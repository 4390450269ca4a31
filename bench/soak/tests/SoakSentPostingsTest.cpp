// What a soak client reads of the statements a form's save sent: the
// postings of joined inserts and the header's sum of an insert or an update,
// whatever the quoting of their values.
#include "SoakSentPostings.h"

#include <gtest/gtest.h>

namespace {

TEST(SoakSentPostings, JoinedInsertsAreReadRowByRowWithTheirQuotingUndone)
{
    // The second text holds two inserts joined by a line feed, and only the ledmark_provodki rows
    // are read. Each row becomes "npp:fields", and rows are joined by ";". The four account parts
    // are run together ('1','105','36','340' gives 110536340), and null gives an empty field. Both
    // date forms become 15.03.2026 and 16.03.2026. kol prints with three decimals (5 gives 5.000)
    // and s with two (12.5 gives 12.50). Doubled and backslashed quotes are undone, and
    // concat(...) stays as written.
    const std::vector<std::string> sent = {
        "select 1",
        "insert into ledmark_oper_by_hand (id,number,s,prim) values (7,'3',12.50,'a, b')\n"
        "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,deb_sb3,kbk_deb,kred0,kred1,kred2,"
        "kred3,kred_sb1,kred_sb2,kred_sb3,kbk_kred,kol,s,prim,fil_id) values "
        "(7,1,'2026-03-15','1','105','36','340','1',null,NULL,2,'2','302','34','730','1','340000','2',2,5,12.5,"
        "'It''s (1), \\'x\\'',1),"
        "(7,2,{d '2026-03-16'},'1','105','36','340','2',null,null,2,'2','302','34','730','1','340000','2',2,null,"
        "0.5,concat('a','b'),2)",
    };
    EXPECT_EQ(SoakSentPostings(sent),
              CString("1:110536340|1|||230234730|1|340000|2|5.000|12.50|It's (1), 'x'|15.03.2026|1;"
                      "2:110536340|2|||230234730|1|340000|2||0.50|concat('a','b')|16.03.2026|2"));
    // A quote left open makes the whole result "<unreadable>" rather than a partial row.
    EXPECT_EQ(SoakSentPostings({"insert into ledmark_provodki (id,npp) values (1,'unclosed"}),
              CString("<unreadable>"));
    // Statements that insert no postings give an empty text.
    EXPECT_EQ(SoakSentPostings({"delete from ledmark_provodki where id=7"}), CString());
}

TEST(SoakSentPostings, TheHeadersSumIsTheLastInsertsOrUpdates)
{
    struct Case {
        std::vector<std::string> sent;
        bool found;
        const char* sum;
    };
    // The ", s=2" inside a quoted prim is not taken for the sum, and in the insert-select the sum
    // is the fifth selected value. ledmark_pko1 does not match ledmark_pko. An update without s is
    // not found, while s=null is found with an empty sum.
    const Case cases[] = {
        {{"insert into ledmark_pko (id,number,s,prim) values (7,'3',12.50,'a, b')"}, true, "12.50"},
        {{"insert into ledmark_pko (id,s) values (7,1.00)",
          "update ledmark_pko set id=7,number='3',d='2026-01-02',prim='x=1, s=2',s=589800.00,grid='a\\\\b''c',"
          "d1=now(),m1=1 where real_id=6"},
         true, "589800.00"},
        // One row selected, a value a query of the server's, the next statement in the same text.
        {{"insert into ledmark_pko (id,d,number,s,prim,fil_id) select 7,'2026-01-02',coalesce((select max(number) "
          "from ledmark_pko where d>='2026-01-01'),0)+1,12.50,'a, b',1\n"
          "insert into paymar_prov5 (g,ms,id,d) values (2026,1,7,'2026-01-02')"},
         true, "12.50"},
        {{"update ledmark_pko set number='4' where real_id=6"}, false, ""},
        {{"insert into ledmark_pko1 (id,s) values (7,1.00)", "update ledmark_pko1 set s=2 where id=7"}, false, ""},
        {{"update ledmark_pko set s=null where real_id=6"}, true, ""},
    };
    for (const Case& c : cases) {
        // found is reset before each case, since the call only reports through it.
        bool found = false;
        EXPECT_EQ(SoakSentColumn(c.sent, "ledmark_pko", "s", found), CString(c.sum)) << c.sent.back();
        EXPECT_EQ(found, c.found) << c.sent.back();
    }
}

} // namespace
