// The combinations of analytic account, source and KOSGU each side of a
// synthetic account is posted with, as the journal of operations reads
// them: every combination once, an absent part as null, on
// either server (PostgreSQL walks the side's index from one to the next).
#include "LedgerDatabase.h"
#include "PostedParts.h"

#include <ndbcore.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PostedPartsRead : public ledmark_test::LedgerDatabase {
protected:
    void SetUp() override
    {
        LedgerDatabase::SetUp();
        // Several postings under most combinations; absent parts in every
        // place, before and after present ones; another account around them.
        Run("delete from ledmark_provodki\n"
            "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,kred0,kred1,kred2,kred3,s,fil_id) values "
            "(1,1,'2024-01-10','1','201','04','510','1','401','10','130',10,1),"
            "(1,2,'2024-01-11','1','201','04','510','1','401','10','130',11,1),"
            "(1,3,'2024-01-12','2','201','04','510',null,'302','11','730',12,1),"
            "(1,4,'2024-01-13','2','201','04',null,'1','302','11',null,13,1),"
            "(1,5,'2024-01-14',null,'201','04','510','1','201','04','610',14,1),"
            "(1,6,'2024-01-15',null,'201','04',null,'1','201','04','610',15,1),"
            "(1,7,'2024-01-16',null,'201','04',null,null,'201','04','610',16,1),"
            "(1,8,'2024-01-17','1','201',null,'510','2','201','04',null,17,1),"
            "(1,9,'2024-01-18',null,'201',null,null,null,'201',null,null,18,1),"
            "(1,10,'2024-01-19','1','201','03','510','1','201','03','610',19,1),"
            "(1,11,'2024-01-20','3','202','04','510','3','201','35','610',20,1)");
    }

    // The rows read, as "side analytic source KOSGU" with "-" for null, sorted.
    std::vector<std::string> Read(const char* analytic, const char* source, const char* kosgu)
    {
        std::vector<std::string> rows;
        _RecordsetPtr rs = ExecuteRows(PostedPartsSql("201", analytic, source, kosgu));
        EXPECT_TRUE(rs);
        for (; rs && !rs->GetadoEOF(); rs->MoveNext()) {
            std::string row;
            for (const _variant_t& value : rs->GetCurrentValues())
                row += (row.empty() ? "" : " ") + (value.isNull() ? std::string("-") : value.text().toStdString());
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

TEST_F(PostedPartsRead, EveryCombinationOnceWithAbsentPartsAsNull)
{
    struct Case {
        const char* analytic;
        const char* source;
        const char* kosgu;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"", "", "",
         {"deb - - -", "deb - 1 510", "deb 03 1 510", "deb 04 - -", "deb 04 - 510", "deb 04 1 510", "deb 04 2 -",
          "deb 04 2 510", "kred - - -", "kred 03 1 610", "kred 04 - 610", "kred 04 1 610", "kred 04 2 -",
          "kred 35 3 610"}},
        {"04", "", "",
         {"deb 04 - -", "deb 04 - 510", "deb 04 1 510", "deb 04 2 -", "deb 04 2 510", "kred 04 - 610",
          "kred 04 1 610", "kred 04 2 -"}},
        {"04", "2", "", {"deb 04 2 -", "deb 04 2 510", "kred 04 2 -"}},
        {"", "1", "", {"deb - 1 510", "deb 03 1 510", "deb 04 1 510", "kred 03 1 610", "kred 04 1 610"}},
        {"", "", "610", {"kred 03 1 610", "kred 04 - 610", "kred 04 1 610", "kred 35 3 610"}},
        {"04", "1", "510", {"deb 04 1 510"}},
        {"05", "", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.analytic, c.source, c.kosgu), c.rows)
            << "analytic '" << c.analytic << "', source '" << c.source << "', KOSGU '" << c.kosgu << "'";
}

} // namespace
