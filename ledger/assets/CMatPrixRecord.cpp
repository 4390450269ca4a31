/*
 * Reads a materials receipt or an opening balance of materials and builds the SQL its save runs.
 * The mode picks the header table, and the lines table is that name followed by "1". Load reads
 * the header row first and then calls LoadLines, which reads the lines in grid column order. The
 * header insert and update, the line delete and one multi-row line insert are built as text.
 * Postings and the received-invoice book row are handed to WritePostingBatch and
 * WritePurchaseInvoice.
 */
#include "CMatPrixRecord.h"

#include "StoredHeader.h"
#include "gridbase.h"
#include "NumberLiteral.h"
#include "ndbcore.h"

namespace nledmark {

// A mode other than the two known ones gives an empty name, so every statement built from
// HeaderTable then names no table.
CString CMatPrixRecord::TableOf(int mode)
{
    if (mode == kMatReceipt)
        return "ledmark_mat_prix";
    if (mode == kMatOpening)
        return "ledmark_mat_prix_0";
    return CString();
}

BOOL CMatPrixRecord::Load(long realId)
{
    CStoredHeader row;
    const CString columns = "kbk_kred,kbk_deb,b106,b501,fil_id,nds_st,bnds,nds,d,sch_deb,sch_kred,tn,prim,s,sb1,sb2,"
                            "sb3,sfp_id,"
        + SqlAsText("number") + " as number";
    // On a failed read nothing has been assigned yet, so the record keeps its earlier header and
    // lines.
    if (!row.Read(HeaderTable(), realId, columns))
        return FALSE;
    kbkCredit = row["kbk_kred"];
    kbkDebit = row["kbk_deb"];
    through106 = row.Int("b106", 0);
    through501 = row.Int("b501", 0);
    branch = row.Int("fil_id", 1);
    vatRate = row.Int("nds_st", 0);
    vat = row.Int("bnds", 0);
    vatSum = row["nds"];
    date = row["d"];
    number = row["number"];
    debit = row["sch_deb"];
    credit = row["sch_kred"];
    tn = row["tn"];
    prim = row["prim"];
    sum = row["s"];
    // sb[0], sb[1] and sb[2] take the columns sb1, sb2 and sb3.
    for (int k = 0; k < 3; ++k)
        sb[k] = row[FormatText("sb%d", k + 1)];
    invoiceId = row.Int("sfp_id", 0);
    // The header is already filled when the lines fail, and Load then returns the lines' FALSE.
    return LoadLines(realId);
}

BOOL CMatPrixRecord::LoadLines(long realId)
{
    // Cleared first, so a second load replaces the earlier lines instead of adding to them.
    lines.clear();
    const CString t = HeaderTable();
    // Left joins keep a line whose material or unit has no directory row; its name or unit is then
    // read from an empty join. The lines come back ordered by material id, not by their grid
    // order.
    const CString sql = FormatText(
        "select %s1.*,spr_stovan_mat.name,spr_ei.name as iei from %s1 left join spr_stovan_mat on "
        "spr_stovan_mat.id=%s1.id left join spr_ei on spr_ei.id=spr_stovan_mat.ei where real_id=%d order by %s1.id",
        t, t, t, realId, t);
    // The array is indexed by MatPrixColumn: "iei" fills MP_UNIT, "s" fills MP_SUM and "ekr" fills
    // MP_EKR.
    static const char* const fields[MP_COLUMNS] = {"id",  "name", "iei",  "kol1", "sum1", "price",
                                                   "kol", "s",    "kol2", "sum2", "ekr"};
    // ForEachRow's count is success at zero or more, so a receipt with no stored lines still
    // loads.
    return ForEachRow(sql, [&](_RecordsetPtr& rs) {
        CMatPrixLine line;
        for (int c = 0; c < MP_COLUMNS; ++c)
            line.cells[c] = SafeArayToString(rs->GetFields()->GetItem(fields[c])->GetValue());
        lines.push_back(line);
    }) >= 0;
}

// An insert stamps m0 and d0 with g_lTN and the current date. An update stamps m1 and d1 instead,
// which keeps the first stamp.
CString CMatPrixRecord::HeaderInsertSql(long id)
{
    return FormatText(
        "insert into %s (b106,sfp_id,id,number,d,sch_deb,sch_kred,tn,prim,s,sb1,sb2,sb3,bnds,nds,nds_st,kbk_deb,"
        "kbk_kred,fil_id,m0,d0,b501) values \t\t\t(%d,%d,%d,'%s',%s,'%s','%s',%s,'%s',%s,%s,%s,%s,%d,%s,%d,%s,%s,%d,"
        "%d,%s,%d)",
        HeaderTable(), through106, (int)invoiceId, id, MakeSqlStr(number), ChangeDateUS0(date, 0),
        MakeSqlStr(debit), MakeSqlStr(credit), NullInt0(tn), MakeSqlStr(prim), DB_Digit(sum), NullInt0(sb[0]),
        NullInt0(sb[1]), NullInt0(sb[2]), vat, DB_Digit(vatSum), vatRate, NullInt0(kbkDebit), NullInt0(kbkCredit),
        branch, g_lTN, GetCurDateUS0(1), through501);
}

CString CMatPrixRecord::HeaderUpdateSql(long id, long realId)
{
    return FormatText(
        "update %s set b106=%d,sfp_id=%d,id=%d,number='%s',d=%s,sch_deb='%s',sch_kred='%s',tn=%s,prim='%s',s=%s,"
        "sb1=%s,sb2=%s,sb3=%s,bnds=%d,nds=%s,nds_st=%d,kbk_deb=%s,kbk_kred=%s,fil_id=%d,m1=%d,d1=%s,b501=%d "
        "where real_id=%d",
        HeaderTable(), through106, (int)invoiceId, id, MakeSqlStr(number), ChangeDateUS0(date, 0),
        MakeSqlStr(debit), MakeSqlStr(credit), NullInt0(tn), MakeSqlStr(prim), DB_Digit(sum), NullInt0(sb[0]),
        NullInt0(sb[1]), NullInt0(sb[2]), vat, DB_Digit(vatSum), vatRate, NullInt0(kbkDebit), NullInt0(kbkCredit),
        branch, g_lTN, GetCurDateUS0(1), through501, realId);
}

CString CMatPrixRecord::LineTablesDeleteSql(long realId)
{
    return FormatText("delete from %s1 where real_id=%d", HeaderTable(), realId);
}

// The lines as one insert of many rows. Each row's literals are joined as
// they are made rather than through the text formatter: a receipt of a few
// hundred lines makes ten literals a line.
CString CMatPrixRecord::LineTablesInsertSql(long realId)
{
    if (lines.empty())
        return CString();
    // The order matches the column list of the insert below. MP_NAME and MP_UNIT are not stored,
    // because they are read back through the joins. Item and economic code go through NullInt0,
    // the numbers through DB_Digit.
    static const int kColumns[] = {MP_ITEM, MP_KOL1, MP_SUM1, MP_KOL, MP_PRICE, MP_SUM, MP_KOL2, MP_SUM2, MP_EKR};
    // Made as bytes, each number added as it is read: a literal of its own
    // per cell cost more than the rest of the text.
    const std::string id = std::to_string(realId);
    std::string sql = FormatText("insert into %s1 (real_id,id,kol1,sum1,kol,price,s,kol2,sum2,ekr) values \t\t\t\t",
                                 HeaderTable())
                          .ToStdString();
    // This reserves about 96 bytes a line, so a few hundred lines grow the string once.
    sql.reserve(sql.size() + lines.size() * 96);
    for (const CMatPrixLine& line : lines) {
        // Rows are told apart by address, so each row but the first is preceded by a comma.
        if (&line != &lines.front())
            sql += ',';
        sql += '(';
        sql += id;
        for (int col : kColumns) {
            sql += ',';
            AppendNumberLiteral(sql, line.cells[col], col == MP_ITEM || col == MP_EKR ? "NullInt0" : "DB_Digit");
        }
        sql += ')';
    }
    return CString(sql);
}

BOOL CMatPrixRecord::MakePostingStatements(CPostingStatements& statements)
{
    return statements.Make(date, branch, postings);
}

BOOL CMatPrixRecord::WritePostings(long id)
{
    return WritePostingBatch(id, date, branch, postings);
}

BOOL CMatPrixRecord::WriteLinkedRows(long realId)
{
    // The book row names the number the receipt is stored under.
    invoice.number = number;
    return WritePurchaseInvoice(HeaderTable(), realId, writeInvoice, invoice, invoiceId, invoiceUnwritten);
}

} // namespace nledmark
