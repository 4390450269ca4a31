/*
 * Reads and writes one stored materials write-off. Load fills the fields from the header row, and
 * reads the lines from ledmark_mat_spis1 only when the header holds no grid text. The Sql methods
 * return statement text for the save to run: the header insert or update, then deletion of the
 * record's lines by real_id and their insertion. The lines vector is the state they share: Load
 * clears and refills it, and LineTablesInsertSql turns it into one multi-row insert. WritePostings
 * builds the posting statements for the document id and runs them as a single batch.
 */
#include "CMaterialsSpisRecord.h"

#include "StoredHeader.h"
#include "gridbase.h"
#include "ndbcore.h"

namespace nledmark {

BOOL CMaterialsSpisRecord::Load(long realId)
{
    CStoredHeader row;
    // The number column goes through SqlAsText and is aliased back to "number", so it is read as
    // text under the same key as the other columns.
    const CString columns = "whom,zab,kbk_kred,kbk_deb,fil_id,d,sb1,sb2,sb3,sch_deb,sch_kred,tn,prim,s,grid,"
        + SqlAsText("number") + " as number";
    if (!row.Read(HeaderTable(), realId, columns))
        return FALSE;
    whom = row["whom"];
    zab = row["zab"];
    // Off-balance accounts kept by their two-digit number are of the first source.
    if (zab.GetLength() == 2)
        zab = "1" + zab;
    kbkCredit = row["kbk_kred"];
    kbkDebit = row["kbk_deb"];
    branch = row.Int("fil_id", 1);
    date = row["d"];
    number = row["number"];
    // The stored columns are numbered from 1, so sb[0] takes sb1 and sb[2] takes sb3.
    for (int k = 0; k < 3; ++k)
        sb[k] = row[FormatText("sb%d", k + 1)];
    debit = row["sch_deb"];
    credit = row["sch_kred"];
    tn = row["tn"];
    prim = row["prim"];
    sum = row["s"];
    grid = row["grid"];
    // The vector is cleared before anything is read, so a record loaded twice does not keep the
    // earlier lines. When the grid text is present, the lines stay empty.
    lines.clear();
    return grid.IsEmpty() ? LoadLines(realId) : TRUE;
}

BOOL CMaterialsSpisRecord::LoadLines(long realId)
{
    const CString sql = FormatText(
        "select ledmark_mat_spis1.*,spr_stovan_mat.name,spr_ei.name as iei from ledmark_mat_spis1 left join "
        "spr_stovan_mat on spr_stovan_mat.id=ledmark_mat_spis1.id left join spr_ei on spr_ei.id=spr_stovan_mat.ei "
        "where real_id=%d order by ledmark_mat_spis1.id",
        realId);
    // These names fill cells 0 to 9 in the order of MaterialsSpisColumn, from MS_ITEM to MS_SUM2.
    // The unit name is read under the alias iei.
    static const char* const fields[] = {"id", "name", "iei", "kol1", "sum1", "kol", "price", "s", "kol2", "sum2"};
    // A negative result from ForEachRow means failure. A record with no lines still loads, with an
    // empty vector.
    return ForEachRow(sql, [&](_RecordsetPtr& rs) {
        CMaterialsSpisLine line;
        for (int c = 0; c < int(std::size(fields)); ++c)
            line.cells[c] = SafeArayToString(rs->GetFields()->GetItem(fields[c])->GetValue());
        lines.push_back(line);
    }) >= 0;
}

CString CMaterialsSpisRecord::HeaderInsertSql(long id)
{
    // Optional numbers and texts go through NullInt0 and NullStr, and free text goes through
    // MakeSqlStr inside quotes. m0 and d0 take g_lTN and the current date.
    return FormatText("insert into ledmark_mat_spis (whom,id,number,d,sch_deb,sch_kred,tn,prim,s,sb1,sb2,sb3,kbk_deb,"
                      "kbk_kred,fil_id,m0,d0,zab,grid) values \t\t\t(%s,%d,'%s',%s,'%s','%s',%s,'%s',%s,%s,%s,%s,%s,"
                      "%s,%d,%d,%s,%s,%s)",
                      NullInt0(whom), id, MakeSqlStr(number), ChangeDateUS0(date, 0), MakeSqlStr(debit),
                      MakeSqlStr(credit), NullInt0(tn), MakeSqlStr(prim), DB_Digit(sum), NullInt0(sb[0]),
                      NullInt0(sb[1]), NullInt0(sb[2]), NullInt0(kbkDebit), NullInt0(kbkCredit), branch, g_lTN,
                      GetCurDateUS0(1), NullStr(zab), NullStr(grid));
}

CString CMaterialsSpisRecord::HeaderUpdateSql(long id, long realId)
{
    // Only m1 and d1 are stamped here, so the m0 and d0 values written by the insert are kept.
    return FormatText("update ledmark_mat_spis set whom=%s,id=%d,number='%s',d=%s,sch_deb='%s',sch_kred='%s',tn=%s,"
                      "prim='%s',s=%s,sb1=%s,sb2=%s,sb3=%s,kbk_deb=%s,kbk_kred=%s,fil_id=%d,m1=%d,d1=%s,zab=%s,"
                      "grid=%s where real_id=%d",
                      NullInt0(whom), id, MakeSqlStr(number), ChangeDateUS0(date, 0), MakeSqlStr(debit),
                      MakeSqlStr(credit), NullInt0(tn), MakeSqlStr(prim), DB_Digit(sum), NullInt0(sb[0]),
                      NullInt0(sb[1]), NullInt0(sb[2]), NullInt0(kbkDebit), NullInt0(kbkCredit), branch, g_lTN,
                      GetCurDateUS0(1), NullStr(zab), NullStr(grid), realId);
}

CString CMaterialsSpisRecord::LineTablesDeleteSql(long realId)
{
    return FormatText("delete from ledmark_mat_spis1 where real_id=%d", realId);
}

CString CMaterialsSpisRecord::LineTablesInsertSql(long realId)
{
    CString values;
    for (const CMaterialsSpisLine& line : lines) {
        const CString* c = line.cells;
        // A comma goes before every tuple except the first. With two lines the result is
        // "(…),(…)".
        values += FormatText("%s(%d,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s)", values.IsEmpty() ? "" : ",", realId,
                             NullInt0(c[MS_ITEM]), DB_Digit(c[MS_KOL1]), DB_Digit(c[MS_SUM1]), DB_Digit(c[MS_KOL]),
                             DB_Digit(c[MS_PRICE]), DB_Digit(c[MS_SUM]), DB_Digit(c[MS_KOL2]), DB_Digit(c[MS_SUM2]),
                             NullInt0(c[MS_EKR]), NullInt0(c[MS_WHOM]));
    }
    // An empty string stands for "no lines to insert".
    if (values.IsEmpty())
        return CString();
    return "insert into ledmark_mat_spis1 (real_id,id,kol1,sum1,kol,price,s,kol2,sum2,ekr,whom) values " + values;
}

BOOL CMaterialsSpisRecord::WritePostings(long id)
{
    CString batch;
    // If the statements cannot be built, nothing is executed.
    if (!AppendPostingStatements(id, date, branch, postings, batch))
        return FALSE;
    // A write-off that yields no posting statements still counts as written.
    return batch.IsEmpty() || ExecuteSql(batch);
}

} // namespace nledmark
