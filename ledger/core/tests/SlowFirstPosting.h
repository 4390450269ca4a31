// A second's sleep in the insert of a document's first posting, for as long
// as the object lives: the window in which another program acts while a save
// writes its postings. The server's own trigger text on each server.
#pragma once
#include "FreshDatabase.h"
#include "ndbcore.h"

#include <gtest/gtest.h>

namespace ledgertest {

struct SlowFirstPosting {
    SlowFirstPosting()
    {
        if (vornal::testing::TestDriverId() == 2)
            vornal::testing::OpenRawConnection()->Execute(
                "create or replace function x_slow_posting() returns trigger language plpgsql as $$ begin "
                "if new.npp=1 then perform pg_sleep(1); end if; return new; end $$;\n"
                "create trigger x_slow_posting before insert on ledmark_provodki for each row "
                "execute function x_slow_posting()",
                nullptr, adExecuteNoRecords);
        else
            EXPECT_NE(ExecuteSql("create trigger x_slow_posting before insert on ledmark_provodki for each row "
                                 "set @x_slept=if(new.npp=1,sleep(1),0)"),
                      0);
    }
    ~SlowFirstPosting()
    {
        ExecuteSql(vornal::testing::TestDriverId() == 2 ? "drop trigger if exists x_slow_posting on ledmark_provodki"
                                                        : "drop trigger if exists x_slow_posting");
    }
};

}  // namespace ledgertest
