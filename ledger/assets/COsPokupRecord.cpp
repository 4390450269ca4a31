/*
 * Loads one stored purchase header row into the record's fields, formats the insert and update
 * statements for that row, and hands the postings and the received-invoice book row to shared
 * writers. Load reads every column in one call, falling back to a default where an integer column
 * gives nothing. The insert and update statements carry the same values in the same order; they
 * differ only in the stamp columns (m0/d0 against m1/d1) and the update's real_id key. The
 * postings and the book row are written from what the record already holds.
 */
#include "COsPokupRecord.h"

#include "StoredHeader.h"
#include "gridbase.h"
#include "ndbcore.h"

namespace nledmark {

BOOL COsPokupRecord::Load(long realId)
{
    CStoredHeader row;
    // The number is selected through SqlAsText and aliased back to `number`, so row["number"]
    // finds it under its own name.
    const CString columns = "b501,fil_id,kbk_kred,nds_st,bnds,nds,d,kred,sb1,sb2,sb3,prim,grid,icn,b106,s,sfp_id,"
        + SqlAsText("number") + " as number";
    if (!row.Read(kTable, realId, columns))
        return FALSE;
    through501 = row.Int("b501", 0);
    // Branch falls back to 1 where the other integers fall back to 0, the same value the field
    // starts at.
    branch = row.Int("fil_id", 1);
    kbk = row["kbk_kred"];
    vatRate = row.Int("nds_st", 0);
    vat = row.Int("bnds", 0);
    vatSum = row["nds"];
    date = row["d"];
    number = row["number"];
    credit = row["kred"];
    for (int k = 0; k < 3; ++k)
        sb[k] = row[FormatText("sb%d", k + 1)];
    prim = row["prim"];
    grid = row["grid"];
    text = row["icn"];
    through106 = row.Int("b106", 0);
    sum = row["s"];
    invoiceId = row.Int("sfp_id", 0);
    return TRUE;
}

CString COsPokupRecord::HeaderInsertSql(long id)
{
    // Text values pass through MakeSqlStr inside quotes, while sb1-3 and kbk_kred go unquoted
    // through NullInt0. m0 and d0 stamp g_lTN and the current date, so each argument must stay in
    // step with its column.
    return FormatText(
        "insert into ledmark_os_pokup (sfp_id,id,number,d,kred,prim,s,sb1,sb2,sb3,icn,grid,b106,bnds,nds,nds_st,"
        "fil_id,kbk_kred,m0,d0,b501) values \t\t\t(%d,%d,'%s',%s,'%s','%s',%s,%s,%s,%s,'%s','%s',%d,%d,%s,%d,%d,%s,"
        "%d,%s,%d)",
        (int)invoiceId, id, MakeSqlStr(number), ChangeDateUS0(date, 0), MakeSqlStr(credit), MakeSqlStr(prim),
        DB_Digit(sum), NullInt0(sb[0]), NullInt0(sb[1]), NullInt0(sb[2]), MakeSqlStr(text), MakeSqlStr(grid),
        through106, vat, DB_Digit(vatSum), vatRate, branch, NullInt0(kbk), g_lTN, GetCurDateUS0(1), through501);
}

CString COsPokupRecord::HeaderUpdateSql(long id, long realId)
{
    // The update writes the same values as the insert and may change `id` too; only the stamp
    // columns (m1/d1) and the real_id key differ.
    return FormatText(
        "update ledmark_os_pokup set sfp_id=%d,id=%d,number='%s',d=%s,kred='%s',prim='%s',s=%s,sb1=%s,sb2=%s,"
        "sb3=%s,icn='%s',grid='%s',b106=%d,bnds=%d,nds=%s,nds_st=%d,fil_id=%d,kbk_kred=%s,m1=%d,d1=%s,b501=%d "
        "where real_id=%d",
        (int)invoiceId, id, MakeSqlStr(number), ChangeDateUS0(date, 0), MakeSqlStr(credit), MakeSqlStr(prim),
        DB_Digit(sum), NullInt0(sb[0]), NullInt0(sb[1]), NullInt0(sb[2]), MakeSqlStr(text), MakeSqlStr(grid),
        through106, vat, DB_Digit(vatSum), vatRate, branch, NullInt0(kbk), g_lTN, GetCurDateUS0(1), through501,
        realId);
}

BOOL COsPokupRecord::MakePostingStatements(CPostingStatements& statements)
{
    return statements.Make(date, branch, postings);
}

BOOL COsPokupRecord::WritePostings(long id)
{
    return WritePostingBatch(id, date, branch, postings);
}

BOOL COsPokupRecord::WriteLinkedRows(long realId)
{
    // The book row names the number the receipt is stored under.
    invoice.number = number;
    return WritePurchaseInvoice(kTable, realId, writeInvoice, invoice, invoiceId, invoiceUnwritten);
}

} // namespace nledmark
