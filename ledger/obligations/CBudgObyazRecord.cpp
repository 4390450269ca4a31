/*
 * Loads, writes and posts one budget obligation header stored in ledmark_budg_obyaz. It mirrors
 * the assignment record, but carries a contract and an ЭКР code in place of a limit kind and
 * funding source. Load fills the fields from a row chosen by real id. The two SQL builders write
 * those fields back with insert or change stamps. WritePostings sends the record's single posting,
 * wrapped in a one-element list, to InsertPostings.
 */
#include "CBudgObyazRecord.h"

#include "StoredHeader.h"
#include "ndbcore.h"

namespace nledmark {

const char* const CBudgObyazRecord::kTable = "ledmark_budg_obyaz";

BOOL CBudgObyazRecord::Load(long realId)
{
    CStoredHeader row;
    // As with the other records, the number is read as text under its own alias so that
    // row["number"] resolves.
    if (!row.Read(kTable, realId,
                  "prd,kbk_kred,kbk_deb,fil_id,dogovor,ekr,d," + SqlAsText("number") +
                      " as number,prim,grid,icn,deb,kred"))
        return FALSE;
    department = row["prd"];
    kbkCredit = row["kbk_kred"];
    kbkDebit = row["kbk_deb"];
    branch = row.Int("fil_id", 1);
    contract = row["dogovor"];
    ekr = row["ekr"];
    date = row["d"];
    number = row["number"];
    prim = row["prim"];
    grid = row["grid"];
    icn = row["icn"];
    debit = row["deb"];
    credit = row["kred"];
    return TRUE;
}

CString CBudgObyazRecord::HeaderInsertSql(long id)
{
    // ekr and contract go through NullInt0, the same helper as the department and the КБК codes,
    // and are therefore written unquoted.
    return FormatText("insert into ledmark_budg_obyaz (prd,id,number,d,prim,icn,s,deb,kred,grid,ekr,dogovor,kbk_deb,"
                      "kbk_kred,fil_id,m0,d0) values (%s,%d,'%s',%s,'%s','%s',%s,'%s','%s',%s,%s,%s,%s,%s,%d,%d,%s)",
                      NullInt0(department), id, MakeSqlStr(number), ChangeDateUS0(date, 0), MakeSqlStr(prim),
                      MakeSqlStr(icn), DB_Digit(total), MakeSqlStr(debit), MakeSqlStr(credit), NullStr(grid),
                      NullInt0(ekr), NullInt0(contract), NullInt0(kbkDebit), NullInt0(kbkCredit), branch, g_lTN,
                      GetCurDateUS0(1));
}

CString CBudgObyazRecord::HeaderUpdateSql(long id, long realId)
{
    // The row is selected by real_id, and its id is overwritten with the caller's id.
    return FormatText("update ledmark_budg_obyaz set prd=%s,id=%d,number='%s',d=%s,prim='%s',icn='%s',grid=%s,s=%s,"
                      "deb='%s',kred='%s',ekr=%s,dogovor=%s,kbk_deb=%s,kbk_kred=%s,fil_id=%d,m1=%d,d1=%s "
                      "where real_id=%d",
                      NullInt0(department), id, MakeSqlStr(number), ChangeDateUS0(date, 0), MakeSqlStr(prim),
                      MakeSqlStr(icn), NullStr(grid), DB_Digit(total), MakeSqlStr(debit), MakeSqlStr(credit),
                      NullInt0(ekr), NullInt0(contract), NullInt0(kbkDebit), NullInt0(kbkCredit), branch, g_lTN,
                      GetCurDateUS0(1), realId);
}

BOOL CBudgObyazRecord::WritePostings(long id)
{
    return InsertPostings(id, date, branch, {posting});
}

} // namespace nledmark
