/*
 * Reads and writes received invoices: a header row in paymar_sch_fak and its item rows in
 * paymar_sch_fak1, linked by real_id. Load fills the record's fields and its item lines from both
 * tables. The remaining methods turn those fields back into SQL text for the caller to run: a
 * header insert or update, the delete and re-insert of every item row, and the single posting of
 * the invoice. Free functions give the next invoice number of a year.
 */
#include "CSchFakRecord.h"

#include "DbDialect.h"
#include "StoredHeader.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "ReportRows.h"

namespace nledmark {

const char* const CSchFakRecord::kTable = "paymar_sch_fak";
const char* const CSchFakRecord::kLinesTable = "paymar_sch_fak1";

namespace {

// The column of the date of payment: a word PostgreSQL reserves.
CString PaidColumn()
{
    // The payment-date column is always named through SqlReservedName, so the same text works in
    // select, insert and update on every dialect.
    return SqlReservedName("do");
}

// A number as the database gives it, without the zeros after its last
// significant decimal ("2.500" → "2.5", "3.000" → "3").
CString TrimDecimals(CString number)
{
    // Only a number with a decimal point is trimmed; without this check "100" would lose its zeros
    // and become "1".
    if (number.Find('.') < 0)
        return number;
    number.TrimRight("0");
    number.TrimRight(".");
    return number;
}

} // namespace

BOOL CSchFakRecord::Load(long realId)
{
    CStoredHeader row;
    // The number is read as text, so a number with letters or leading zeros comes back as stored;
    // the payment date comes back under the alias "paid".
    const CString columns = "fil_id,obrazec,sb_deb2,prim,kbk_deb,kbk_kred,vnim,org,org2,nv,d," + SqlAsText("number")
        + " as number,s,sch0,sch1,sb1,sb2,sb3,no_doc,date_doc," + PaidColumn() + " as paid,id,icn";
    if (!row.Read(kTable, realId, columns))
        return FALSE;
    branch = row.Int("fil_id", 0);
    sampleShown = row.Int("obrazec", 0) != 0;
    activity = row["sb_deb2"];
    note = row["prim"];
    kbkDebit = row["kbk_deb"];
    kbkCredit = row["kbk_kred"];
    sample = row["vnim"];
    org = row["org"];
    org2 = row["org2"];
    ls = row["nv"];
    date = row["d"];
    number = row["number"];
    sum = row["s"];
    debit = row["sch0"];
    credit = row["sch1"];
    sb[0] = row["sb1"];
    sb[1] = row["sb2"];
    sb[2] = row["sb3"];
    payDocNumber = row["no_doc"];
    payDocDate = row["date_doc"];
    paid = row["paid"];
    documentId = row["id"];
    buyerName = row["icn"];
    // A header kept without posting has a null id, which atol reads as 0, so such a record loads
    // as not posted.
    posted = atol(documentId) > 0;
    // Lines are cleared first, so loading a record twice does not append its lines again.
    lines.clear();
    // The header is shown with the lines read so far.
    ReadReportRows("CPrnSchFakView", [&] {
        // Ordering by npp1 brings the lines back in the order LineTablesInsertSql numbered them.
        ForEachRow(FormatText("select discr,ei,kol,s from %s where real_id=%d order by npp1", kLinesTable, realId),
                   [&](_RecordsetPtr& rs) {
            FieldsPtr fields = rs->GetFields();
            CSchFakLine line;
            line.name = SafeArayToString(fields->GetItem(0L)->GetValue());
            line.unit = SafeArayToString(fields->GetItem(1L)->GetValue());
            line.quantity = TrimDecimals(SafeArayToString(fields->GetItem(2L)->GetValue()));
            line.sum = SafeArayToString(fields->GetItem(3L)->GetValue());
            lines.push_back(line);
        });
    });
    return TRUE;
}

CPostingLine CSchFakRecord::Posting() const
{
    CPostingLine p;
    p.debit = debit;
    // The debit analytics are the counterparty and debit2; the credit analytics are the three sb
    // values in order.
    p.debit1 = counterparty;
    p.debit2 = debit2;
    p.credit = credit;
    p.credit1 = sb[0];
    p.credit2 = sb[1];
    p.credit3 = sb[2];
    p.amount = sum;
    p.kbkDebit = kbkDebit;
    p.kbkCredit = kbkCredit;
    return p;
}

// The document id is null for an invoice kept without posting.
CString CSchFakRecord::HeaderInsertSql(long id)
{
    return FormatText("insert into paymar_sch_fak (%s,id,d,number,s,nv,org,org2,sch0,sch1,sb1,sb2,sb3,no_doc,date_doc,"
                      "prim,obrazec,vnim,fil_id,kbk_deb,kbk_kred,m0,d0,icn,sb_deb2) values \t\t\t\t\t "
                      "(%s,%s,%s,'%s',%s,%s,%s,%s,'%s','%s',%s,%s,%s,'%s',%s,%s,%d,%s,%d,%s,%s,%d,%s,'%s',%s)",
                      PaidColumn(), ChangeDateUS0(paid, 0), posted && id > 0 ? FormatText("%d", id) : CString("null"),
                      ChangeDateUS0(date, 0), MakeSqlStr(number), DB_Digit(sum), NullInt0(ls), NullInt0(org),
                      NullInt0(org2), MakeSqlStr(debit), MakeSqlStr(credit), NullInt0(sb[0]), NullInt0(sb[1]),
                      NullInt0(sb[2]), MakeSqlStr(payDocNumber), ChangeDateUS0(payDocDate, 0), NullStr(note),
                      sampleShown ? 1 : 0, NullStr(sample), branch, NullInt0(kbkDebit), NullInt0(kbkCredit), g_lTN,
                      GetCurDateUS0(1), MakeSqlStr(buyerName), NullStr(activity));
}

CString CSchFakRecord::HeaderUpdateSql(long id, long realId)
{
    // The same values as the insert, but the user and date go to m1 and d1, so the creator
    // recorded in m0 and d0 is kept.
    return FormatText("update paymar_sch_fak set %s=%s,id=%s,d=%s,number='%s',s=%s,nv=%s,org=%s,org2=%s,sch0='%s',"
                      "sch1='%s',sb1=%s,sb2=%s,sb3=%s,no_doc='%s',date_doc=%s,prim=%s,obrazec=%d,vnim=%s,fil_id=%d,"
                      "kbk_deb=%s,kbk_kred=%s,m1=%d,d1=%s,icn='%s',sb_deb2=%s where real_id=%d",
                      PaidColumn(), ChangeDateUS0(paid, 0), posted && id > 0 ? FormatText("%d", id) : CString("null"),
                      ChangeDateUS0(date, 0), MakeSqlStr(number), DB_Digit(sum), NullInt0(ls), NullInt0(org),
                      NullInt0(org2), MakeSqlStr(debit), MakeSqlStr(credit), NullInt0(sb[0]), NullInt0(sb[1]),
                      NullInt0(sb[2]), MakeSqlStr(payDocNumber), ChangeDateUS0(payDocDate, 0), NullStr(note),
                      sampleShown ? 1 : 0, NullStr(sample), branch, NullInt0(kbkDebit), NullInt0(kbkCredit), g_lTN,
                      GetCurDateUS0(1), MakeSqlStr(buyerName), NullStr(activity), realId);
}

BOOL CSchFakRecord::WritePostings(long id)
{
    // Writes one posting, dated with the invoice date and booked to its branch.
    return InsertPostings(id, date, branch, {Posting()});
}

CString CSchFakRecord::LineTablesDeleteSql(long realId)
{
    return FormatText("delete from paymar_sch_fak1 where real_id=%d", realId);
}

// One insert of every line, numbered without gaps.
CString CSchFakRecord::LineTablesInsertSql(long realId)
{
    // With no lines, no insert is made; the caller still gets the delete, so the invoice ends up
    // with no line rows.
    if (lines.empty())
        return CString();
    CString sql = "insert into paymar_sch_fak1 (real_id,npp1,discr,ei,kol,s) values ";
    int npp = 0;
    for (const CSchFakLine& line : lines) {
        // Only rows after the first get a leading comma. For real_id 5 and two lines this gives
        // "(5,0,…),(5,1,…)", numbered from 0 with no gaps.
        sql += FormatText("%s(%d,%d,%s,%s,%s,%s)", npp ? "," : "", realId, npp, NullStr(line.name), NullStr(line.unit),
                          NullInt0(line.quantity), NullInt0(line.sum));
        ++npp;
    }
    return sql;
}

CString NextInvoiceNumberSql(int year, long realId)
{
    CString where = FormatText("d>=%s and d<=%s", ChangeDateUS0(FormatText("01.01.%04d", year), 0),
                               ChangeDateUS0(FormatText("31.12.%04d", year), 0));
    // A realId of -1 stands for an invoice not yet stored. Any other value leaves that invoice
    // out, so its own number does not count when it is edited.
    if (realId != -1)
        where += FormatText(" and real_id<>%d", realId);
    return SqlNextLeadingNumber("number", "paymar_sch_fak", where);
}

CString NextInvoiceNumber(int year, long realId)
{
    const CString next = ExecuteString(NextInvoiceNumberSql(year, realId));
    // An empty result means no invoice in that year, so the numbering starts at "1".
    return next.IsEmpty() ? CString("1") : next;
}

} // namespace nledmark
