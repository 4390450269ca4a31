/*
 * Loads and builds the stored form of a manual operation. The header is one row of kTable, and the
 * lines are its postings in ledmark_provodki under the header's id, ordered by npp. Load reads the
 * header, then LoadLines reads the postings. The save side builds header insert and update SQL and
 * turns the same lines into posting statements or a posting batch. The typeid tests restrict the
 * line-as-posting behaviour to objects of exactly this class, not ones derived from it.
 */
#include "COperByHandRecord.h"

#include "StoredHeader.h"
#include "gridbase.h"
#include "ndbcore.h"

#include <typeinfo>

namespace nledmark {

const char* const COperByHandRecord::kTable = "ledmark_oper_by_hand";

namespace {

CString Field(_RecordsetPtr& rs, const char* name)
{
    return SafeArayToString(rs->GetCollect(name));
}

COperLine LineOfPosting(_RecordsetPtr& rs)
{
    COperLine l;
    l[OPER_KBK_DEB] = Field(rs, "kbk_deb");
    // The debit account is stored as four columns deb0..deb3 and rejoined in that order; credit
    // works the same way.
    l[OPER_DEBIT] = Field(rs, "deb0") + Field(rs, "deb1") + Field(rs, "deb2") + Field(rs, "deb3");
    l[OPER_KBK_KRED] = Field(rs, "kbk_kred");
    l[OPER_CREDIT] = Field(rs, "kred0") + Field(rs, "kred1") + Field(rs, "kred2") + Field(rs, "kred3");
    // The three sb columns map onto consecutive line columns starting at OPER_DEB_SB1 and
    // OPER_KRED_SB1.
    for (int k = 0; k < 3; ++k) {
        l[OPER_DEB_SB1 + k] = Field(rs, FormatText("deb_sb%d", k + 1));
        l[OPER_KRED_SB1 + k] = Field(rs, FormatText("kred_sb%d", k + 1));
    }
    l[OPER_KOL] = Field(rs, "kol");
    l[OPER_SUM] = Field(rs, "s");
    l[OPER_PRIM] = Field(rs, "prim");
    return l;
}

} // namespace

BOOL COperByHandRecord::Load(long realId)
{
    // Cleared first, so a failed read leaves no lines of an earlier load.
    lines.clear();
    proposedNumber.Empty();
    CStoredHeader row;
    // The number is selected through SqlAsText, so it arrives as text whatever its column type.
    if (!row.Read(kTable, realId, "fil_id,d," + SqlAsText("number") + " as number,prim,s,id"))
        return FALSE;
    // A missing fil_id gives branch 1; a missing id gives 0.
    branch = row.Int("fil_id", 1);
    date = row["d"];
    number = row["number"];
    prim = row["prim"];
    sum = row["s"];
    id = row.Int("id", 0);
    // A header without a positive id has no postings to read and loads with empty lines.
    return id > 0 ? LoadLines() : TRUE;
}

BOOL COperByHandRecord::LoadLines()
{
    _RecordsetPtr rs = ExecuteRows(FormatText("select * from ledmark_provodki where id=%d order by npp", id));
    if (!rs)
        return FALSE;
    // A _com_error during the read is reported, the lines read so far are dropped, and FALSE is
    // returned.
    try {
        for (; !rs->adoEOF; rs->MoveNext())
            lines.push_back(LineOfPosting(rs));
        return TRUE;
    } catch (const _com_error& e) {
        ReportDBError(e, 1, nullptr);
    }
    lines.clear();
    return FALSE;
}

CString COperByHandRecord::HeaderInsertSql(long documentId)
{
    // Text fields are escaped with MakeSqlStr. The insert records g_lTN and the current date in
    // m0/d0; the update records them in m1/d1.
    return FormatText("insert into ledmark_oper_by_hand (id,d,number,s,prim,fil_id,m0,d0) "
                      "values (%d,%s,'%s',%s,'%s',%d,%d,%s)",
                      documentId, ChangeDateUS0(date, 0), MakeSqlStr(number), NullInt0(sum), MakeSqlStr(prim),
                      branch, g_lTN, GetCurDateUS0(1));
}

CString COperByHandRecord::HeaderUpdateSql(long documentId, long realId)
{
    // The row is found by real_id; the document id itself may be rewritten.
    return FormatText("update ledmark_oper_by_hand set id=%d,d=%s,number='%s',s=%s,prim='%s',fil_id=%d,m1=%d,d1=%s "
                      "where real_id=%d",
                      documentId, ChangeDateUS0(date, 0), MakeSqlStr(number), NullInt0(sum), MakeSqlStr(prim),
                      branch, g_lTN, GetCurDateUS0(1), realId);
}

BOOL COperByHandRecord::MakePostingStatements(CPostingStatements& statements)
{
    // A record built on the manual operation that writes postings of its own
    // (the closing run's operations) has lines that are not its postings: its
    // postings are written by its WritePostings in the save unless it makes
    // them ahead itself.
    if (typeid(*this) != typeid(COperByHandRecord))
        return TRUE;
    // The statements are made from the current lines, with the header's date and branch.
    return statements.Make(date, branch, PostingsOfOperLines(lines));
}

bool COperByHandRecord::WritesOnlyHeaderAndPostings() const
{
    // Its lines are its postings; a record built on it may keep more.
    return typeid(*this) == typeid(COperByHandRecord);
}

BOOL COperByHandRecord::WritePostings(long documentId)
{
    // Writes from the same lines as MakePostingStatements, so both paths store identical postings.
    return WritePostingBatch(documentId, date, branch, PostingsOfOperLines(lines));
}

} // namespace nledmark
