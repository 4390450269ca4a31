/*
 * Holds a cash order, receipt or expense, as its kind (CCashOrderKind) shapes it: Load reads the
 * stored header and turns an order without lines into one line of grid text, HeaderPosting and
 * Posting build each line's posting from the header and the line's cells, and the SQL builders
 * write the header back. The kind's mainIsDebit decides every side: the main account and header
 * KBK take one side of a posting, each line's account, values and KBK the other. WritePostings
 * relies on postings and postingRows being filled in step, one grid row per posting.
 */
#include "CCashOrderRecord.h"

#include "DbDialect.h"
#include "StoredHeader.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"

namespace nledmark {

const CCashOrderKind kReceiptOrder = {
    "ledmark_pko", true, "kbk_deb", "kbk_kred", "kred", "pko_sch0", "where id<20000", false,
    "Ввести новый приходный к/о ? ", "Приходный кассовый ордер"};
const CCashOrderKind kExpenseOrder = {
    "ledmark_rko", false, "kbk_kred", "kbk_deb", "deb", "rko_sch0", "where id>20000", true,
    "Ввести новый расходный к/о ? ", "Расходный кассовый ордер"};

BOOL CCashOrderRecord::Load(long realId)
{
    CStoredHeader row;
    // The kind's KBK columns are read under the fixed names kbk and line_kbk, so the lookups below
    // are the same for both kinds.
    CString columns = FormatText("grid,%s as kbk,fil_id,%s as number,d,sch0,prd0,prd1,cn,icn,tn,fio,osn,pril,prim,id,s,"
                                 "sch1,%s as line_kbk",
                                 m_kind->kbkColumn, SqlAsText("number"), m_kind->lineKbkColumn);
    if (m_kind->hasDocument)
        columns += ",doc";
    if (!row.Read(m_kind->table, realId, columns))
        return FALSE;
    grid = row["grid"];
    kbk = row["kbk"];
    branch = row.Int("fil_id", 1);
    number = row["number"];
    date = row["d"];
    main = row["sch0"];
    division = row["prd0"];
    corrDivision = row["prd1"];
    purpose = row["cn"];
    purposeName = row["icn"];
    tn = row["tn"];
    fio = row["fio"];
    document = row["doc"];
    basis = row["osn"];
    attachment = row["pril"];
    comment = row["prim"];
    documentId = row["id"];
    sum = row["s"];
    // An empty grid marks an order stored before lines existed; its sch1 and line KBK become the
    // single line.
    if (grid.IsEmpty())
        ConvertSingleLine(row["sch1"], row["line_kbk"]);
    return TRUE;
}

// An order written before orders had lines keeps one account and KBK of the
// other side; its analytic values are those of its first posting.
void CCashOrderRecord::ConvertSingleLine(const CString& account, const CString& lineKbk)
{
    CString values[3];
    const long id = atol(documentId);
    // Only a positive, all-digit id reaches the query; otherwise the three values stay empty.
    if (IsDigitsOnly(documentId) && id > 0)
        for (int k = 0; k < 3; ++k)
            values[k] = ExecuteString(
                FormatText("select %s_sb%d as str from ledmark_provodki where id=%d and npp=1", m_kind->lineSide, k + 1,
                           id));
    // The order of these cells must match the CO_ columns: KBK, account, three values, sum.
    const CString cells[CO_COLUMNS] = {lineKbk, account, values[0], values[1], values[2],
                                       sum.IsEmpty() ? CString() : FormatNumber(atof(sum), "", 2)};
    const CString cell = GetDelimiter0();
    grid.Empty();
    // The cells are joined with the grid's delimiter between them and none before the first, so
    // six cells give five delimiters.
    for (int col = 0; col < CO_COLUMNS; ++col)
        grid += (col ? cell : CString()) + cells[col];
}

// Only the main side and the note are set here; Posting copies this and fills the other side per
// line.
CPostingLine CCashOrderRecord::HeaderPosting() const
{
    CPostingLine p;
    (m_kind->mainIsDebit ? p.debit : p.credit) = main;
    (m_kind->mainIsDebit ? p.kbkDebit : p.kbkCredit) = kbk;
    p.note = PostingNote();
    return p;
}

CPostingLine CCashOrderRecord::Posting(const CPostingLine& header, const CString* cells) const
{
    CPostingLine p = header;
    // With mainIsDebit true (receipt) the line fills credit, credit1..3 and kbkCredit; with false
    // the debit ones.
    CString& own = m_kind->mainIsDebit ? p.credit : p.debit;
    CString* ownValues[] = {m_kind->mainIsDebit ? &p.credit1 : &p.debit1, m_kind->mainIsDebit ? &p.credit2 : &p.debit2,
                            m_kind->mainIsDebit ? &p.credit3 : &p.debit3};
    (m_kind->mainIsDebit ? p.kbkCredit : p.kbkDebit) = cells[CO_KBK];
    own = cells[CO_ACCOUNT];
    for (int k = 0; k < 3; ++k)
        *ownValues[k] = cells[CO_SB1 + k];
    p.amount = cells[CO_SUM];
    // A comma decimal is turned into a point, so "12,50" becomes "12.50".
    p.amount.Replace(",", ".");
    return p;
}

CString CCashOrderRecord::PostingNote() const
{
    // The note is the purpose name, a space, then the basis for kinds with a document or the
    // comment otherwise.
    return purposeName + " " + (m_kind->hasDocument ? basis : comment);
}

CString CCashOrderRecord::HeaderInsertSql(long id)
{
    const CString doc = m_kind->hasDocument ? CString(",doc") : CString();
    const CString docValue = m_kind->hasDocument ? "'" + MakeSqlStr(document) + "'," : CString();
    // The insert sets m0 and d0 from the current user and date; the update below sets m1 and d1
    // instead.
    return FormatText("insert into %s (id,number,d,sch0,prd0,prd1,cn,tn,fio%s,osn,pril,prim,icn,s,%s,fil_id,m0,d0,grid) "
                      "values \t\t\t(%d,'%s',%s,'%s',%s,%s,%s,%s,'%s',%s'%s','%s','%s','%s',%s,%s,%d,%d,%s,%s)",
                      m_kind->table, doc, m_kind->kbkColumn, id, MakeSqlStr(number), ChangeDateUS0(date, 0),
                      MakeSqlStr(main), NullInt0(division), NullInt0(corrDivision), NullInt0(purpose), NullInt0(tn),
                      MakeSqlStr(fio), docValue, MakeSqlStr(basis), MakeSqlStr(attachment), MakeSqlStr(comment),
                      MakeSqlStr(purposeName), DB_Digit(sum), NullInt0(kbk), branch, g_lTN, GetCurDateUS0(1),
                      NullStr(grid));
}

CString CCashOrderRecord::HeaderUpdateSql(long id, long realId)
{
    const CString doc = m_kind->hasDocument ? "doc='" + MakeSqlStr(document) + "'," : CString();
    return FormatText("update %s set id=%d,number='%s',d=%s,sch0='%s',prd0=%s,prd1=%s,cn=%s,tn=%s,fio='%s',%sosn='%s',"
                      "pril='%s',prim='%s',icn='%s',s=%s,%s=%s,fil_id=%d,m1=%d,d1=%s,grid=%s where real_id=%d",
                      m_kind->table, id, MakeSqlStr(number), ChangeDateUS0(date, 0), MakeSqlStr(main),
                      NullInt0(division), NullInt0(corrDivision), NullInt0(purpose), NullInt0(tn), MakeSqlStr(fio),
                      doc, MakeSqlStr(basis), MakeSqlStr(attachment), MakeSqlStr(comment), MakeSqlStr(purposeName),
                      DB_Digit(sum), m_kind->kbkColumn, NullInt0(kbk), branch, g_lTN, GetCurDateUS0(1), NullStr(grid),
                      realId);
}

BOOL CCashOrderRecord::MakePostingStatements(CPostingStatements& statements)
{
    return statements.Make(date, branch, postings);
}

BOOL CCashOrderRecord::WritePostings(long id)
{
    // refusedRow stays -1 when the save succeeds or the refused index has no grid row.
    size_t refused = 0;
    refusedRow = -1;
    if (InsertPostings(id, date, branch, postings, &refused))
        return TRUE;
    // The index of the refused posting maps back to its grid row through postingRows.
    if (refused < postingRows.size())
        refusedRow = postingRows[refused];
    return FALSE;
}

CString PassportQuery(const CString& tn)
{
    // The tab number reaches the SQL text only when all digits; otherwise no query is made.
    if (!IsDigitsOnly(tn))
        return CString();
    const CString blank = "''";
    // Each missing passport part becomes an empty string, so the concatenation keeps its labels.
    return FormatText("select %s as str from tn where tn=%s",
                      SqlConcat({"'паспорт серии '", SqlIfNull("serp", blank), "' № '", SqlIfNull("nop", blank),
                                 "', выдан '", SqlIfNull("kv1", blank), "' '", SqlIfNull("kv2", blank)}),
                      tn);
}

} // namespace nledmark
