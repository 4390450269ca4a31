/*
 * Loads, writes and posts one budget assignment header stored in ledmark_budg_assig. Load reads a
 * row by real id into the record's fields. HeaderInsertSql and HeaderUpdateSql turn those same
 * fields back into SQL text, stamping g_lTN and the current date into m0/d0 on insert or m1/d1 on
 * update. WritePostings hands the record's postings to InsertPostings under the given id, date and
 * branch. DefaultAssignmentAccounts fills a debit/credit account pair from the assignment kind and
 * the funding source.
 */
#include "CBudgAsegRecord.h"

#include "StoredHeader.h"
#include "ndbcore.h"

namespace nledmark {

const char* const CBudgAsegRecord::kTable = "ledmark_budg_assig";

// The source number is prefixed to fixed account digits. For example, source 2 with LIMITS_MONTHLY
// gives debit "250105000" and credit "250103000". Any kind other than LIMITS_MONTHLY or
// ASSIGNMENTS_YEAR leaves both strings empty.
void DefaultAssignmentAccounts(int kind, int source, CString& debit, CString& credit)
{
    const CString digit = FormatText("%d", source);
    debit.Empty();
    credit.Empty();
    if (kind == LIMITS_MONTHLY) {
        debit = digit + "50105000";
        credit = digit + "50103000";
    } else if (kind == ASSIGNMENTS_YEAR) {
        debit = digit + "50301000";
        credit = digit + "50101000";
    }
}

BOOL CBudgAsegRecord::Load(long realId)
{
    CStoredHeader row;
    // The number column is read through SqlAsText and aliased back to "number", so row["number"]
    // below finds it under its own name.
    if (!row.Read(kTable, realId,
                  "prd,kbk_kred,kbk_deb,fil_id,ifin,tiplim,d," + SqlAsText("number") +
                      " as number,prim,grid,icn,deb,kred"))
        return FALSE;
    department = row["prd"];
    kbkCredit = row["kbk_kred"];
    kbkDebit = row["kbk_deb"];
    branch = row.Int("fil_id", 1);
    source = row.Int("ifin", 1);
    kind = row.Int("tiplim", LIMITS_MONTHLY);
    date = row["d"];
    number = row["number"];
    prim = row["prim"];
    grid = row["grid"];
    icn = row["icn"];
    debit = row["deb"];
    credit = row["kred"];
    return TRUE;
}

CString CBudgAsegRecord::HeaderInsertSql(long id)
{
    // The caller's id goes into the id column. real_id is not written here, yet the update
    // statement selects the row by it.
    return FormatText("insert into ledmark_budg_assig (prd,id,number,d,prim,icn,s,deb,kred,grid,tiplim,ifin,kbk_deb,"
                      "kbk_kred,fil_id,m0,d0) values (%s,%d,'%s',%s,'%s','%s',%s,'%s','%s',%s,%d,%d,%s,%s,%d,%d,%s)",
                      NullInt0(department), id, MakeSqlStr(number), ChangeDateUS0(date, 0), MakeSqlStr(prim),
                      MakeSqlStr(icn), DB_Digit(total), MakeSqlStr(debit), MakeSqlStr(credit), NullStr(grid), kind,
                      source, NullInt0(kbkDebit), NullInt0(kbkCredit), branch, g_lTN, GetCurDateUS0(1));
}

CString CBudgAsegRecord::HeaderUpdateSql(long id, long realId)
{
    // The update rewrites id as well as the data columns. It sets only m1/d1, so the m0/d0 values
    // written at insert are kept.
    return FormatText("update ledmark_budg_assig set prd=%s,id=%d,number='%s',d=%s,prim='%s',icn='%s',grid=%s,s=%s,"
                      "deb='%s',kred='%s',tiplim=%d,ifin=%d,kbk_deb=%s,kbk_kred=%s,fil_id=%d,m1=%d,d1=%s "
                      "where real_id=%d",
                      NullInt0(department), id, MakeSqlStr(number), ChangeDateUS0(date, 0), MakeSqlStr(prim),
                      MakeSqlStr(icn), NullStr(grid), DB_Digit(total), MakeSqlStr(debit), MakeSqlStr(credit), kind,
                      source, NullInt0(kbkDebit), NullInt0(kbkCredit), branch, g_lTN, GetCurDateUS0(1), realId);
}

BOOL CBudgAsegRecord::WritePostings(long id)
{
    return InsertPostings(id, date, branch, postings);
}

} // namespace nledmark
