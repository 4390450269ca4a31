#include "StoredDocument.h"

#include "DocumentActions.h"
#include "DocCounterLock.h"
#include "DocumentKinds.h"
#include "CHelpers.h"
#include "PostingLines.h"
#include "ScriptReadCache.h"
#include "SaveChecks.h"
#include "DocumentVersions.h"
#include "gridbase.h"

#include "ledmark.h"
#include "ndbcore.h"
#include "DbLossWatch.h"
#include "SaveAfterBreak.h"
#include "SqlBatch.h"
#include "DbOwnTransaction.h"

namespace nledmark {

namespace {

// The id under which a stored document writes its postings: its own, or a
// fresh one when the row carries none (an unposted waybill saved as posted):
// `spare`, taken before the save's transaction, so that the counter's row is
// not held while the postings are written; only a row that lost its id after
// that look takes one inside.
long IdForStoredRow(const CString& table, long realId, long spare)
{
    long id = StoredDocumentId(table, realId);
    return id > 0 ? id : spare > 0 ? spare : I_GetNextDoc_Ptr();
}

// A fresh id for a stored row about to be saved with postings that carries
// none yet, taken in a call of its own; 0 when it has one (or none is needed),
// -1 when the row could not be read (reported).
long SpareIdForStoredRow(IStoredDocument& document, long realId)
{
    if (realId == -1 || !document.HasPostings())
        return 0;
    bool read = false;
    const CString stored = ExecuteString(
        FormatText("select id as str from %s where real_id=%d", document.HeaderTable(), realId), read);
    if (!read)
        return -1;
    return atol(stored) > 0 ? 0 : TakeNextDocIdAlone();
}

// Numbering of new documents: a save that keeps a proposed number checks it
// under the document counter's row, so two of them never look for free
// numbers at once. Another document of the table that took the proposed
// number in the year of the document's date makes the save take the next
// free one of that year.

// Whether the save keeps the number the form proposed.
bool KeepsProposedNumber(IStoredDocument& document)
{
    const CString* number = document.Number();
    const CString proposed = document.ProposedNumber();
    return number && !proposed.IsEmpty() && *number == proposed;
}

// The year the document's number counts in: that of its date, else the working year.
long NumberYear(IStoredDocument& document)
{
    const auto* dated = dynamic_cast<const INumberDated*>(&document);
    const CString date = dated ? dated->NumberDate() : CString();
    const long year = date.GetLength() >= 10 ? atol(date.Mid(6, 4)) : 0;
    return year > 0 ? year : g_lYear;
}

// The query of the highest number of the table's documents of the year, as
// GL_NextNumber counts it ("" when the script failed, which has said why).
CString HighestNumberQuery(IStoredDocument& document)
{
    const long year = NumberYear(document);
    if (year <= 0)
        return GL_HighestNumberQuery(document.HeaderTable());
    CString call, answer;
    call.Format("GL_HighestNumberQuery(\"%s\",%ld)", (LPCTSTR)MakeParam(document.HeaderTable()), year);
    return CHelpers::EXEC_GetFunctionValue(call, answer, nullptr) ? answer : CString();
}

// How many documents of the table took the proposed number in its year
// (the row `own` left out: the save's own header, written before the check).
CString ProposedNumberTaken(IStoredDocument& document, long own = 0)
{
    CString inYear;
    const long year = NumberYear(document);
    if (year > 0)
        inYear = FormatText(" and d>=%s and d<=%s", ChangeDateUS0(FormatText("01.01.%d", year), 0),
                            ChangeDateUS0(FormatText("31.12.%d", year), 0));
    if (own > 0)
        inYear += FormatText(" and real_id<>%d", own);
    return FormatText("select count(*) as cnt from %s where number='%s'%s", document.HeaderTable(),
                      MakeSqlStr(document.ProposedNumber()), inYear);
}

// Whether a new document's save can go to the server as one call that opens
// and ends its own transaction: on MySQL, a document that writes only its
// header and the postings made before the save, saved in no larger
// transaction (its call must not commit another's work).
bool SavesInOneCall(IStoredDocument& document, const CPostingStatements& made)
{
    return made.IsMade() && document.WritesOnlyHeaderAndPostings() && CurrentDialect() == SqlDialect::MySql
           && !InTransaction();
}

// Reads the row of a new document by its document id, which no other
// document carries: its key and the number it was stored under (a proposed
// number another document took is the next free one, given to `taken`). 1 when
// found, 0 when there is none, -1 when the read failed (reported).
int ReadNewRow(IStoredDocument& document, long id, long& key, CString& taken)
{
    CString number;
    key = 0;
    const long rows = ForEachRow(
        FormatText("select real_id,%s as number from %s where id=%d", SqlAsText("number").GetString(), document.HeaderTable(), id),
        [&](_RecordsetPtr& row) {
            key = (long)row->GetCollect(0L).toInt64();
            number = SafeArayToString(row->GetCollect(1L));
        });
    if (rows < 0)
        return -1;
    if (rows == 0 || key <= 0)
        return 0;
    if (KeepsProposedNumber(document) && number != document.ProposedNumber()) {
        *document.Number() = number;
        taken = number;
    }
    return 1;
}

// The save of such a document in one call. It takes the id first, in a call
// of its own that commits by itself, so the program knows which row to look
// for should the writing call break; then one call writes the postings, and
// only then holds the counter's row, for the check of the proposed number
// (against the documents as last committed, waiting for one another save is
// writing; the next free number if another document took it) and the
// header's insert, and commits. The row is held neither while this program
// waits between calls nor while the server writes the postings. The key and
// the number are read back by the id: nothing is left in the connection's
// state for a later call.
BOOL WriteNewInOneCall(IStoredDocument& document, const CPostingStatements& made, long& id, long& key,
                       CString& taken, bool readsCommitted)
{
    const CString table = document.HeaderTable();
    const bool check = KeepsProposedNumber(document);
    id = TakeNextDocIdAlone();
    if (id <= 0)
        return FALSE;
    QStringList batch;
    CString highest;
    if (check) {
        highest = HighestNumberQuery(document);
        if (highest.IsEmpty())
            return FALSE;
        // The check reads the year's documents as last committed without
        // locking them. The server takes shared locks, until the commit and
        // in every isolation, on the rows read by a "set" with a subquery
        // (by any statement but a plain select or, reading committed data, an
        // update's subquery): when the proposed number is taken the check
        // reads every document of the year for the highest, and a re-save of
        // any of them would wait for this save (or, for a row whose id is 0,
        // deadlock with it). The check is therefore an update of the
        // counter's row that keeps its value (a select would make the driver
        // prepare every statement of the call apart), made after the row is
        // held, so it reads what the save before committed; "ignore" keeps
        // the leading digits of a number that is not a whole number a
        // warning, as a select has it (a data change would refuse it). The row keeps
        // other new documents out while the check runs. A server that logs
        // statements refuses the writes of such a transaction: there the
        // check reads as the server's isolation has it, with shared locks
        // (the re-save waits for this save).
        if (readsCommitted)
            batch << QStringLiteral("set transaction isolation level read committed");
    }
    // The statements go as they are made, each apart: the postings' inserts
    // are not joined into one text to be looked through again for their ends.
    batch << QStringLiteral("start transaction") << made.Statements(id);
    if (check) {
        batch << DocCounterHoldsRow().ToQString().trimmed();
        batch << FormatText("update ignore system_doc_counter set last_id=last_id where id=1 and "
                            "(@vornal_number:=if((%s)>0,(select coalesce((%s),0)+1),'%s')) is not null",
                            ProposedNumberTaken(document), highest, MakeSqlStr(document.ProposedNumber()))
                     .ToQString();
    }
    batch << SplitSqlBatch(document.HeaderInsertSql(id).ToQString(), SqlDialect::MySql);
    if (check)
        batch << FormatText("update %s set number=@vornal_number where id=%d", table, id).ToQString();
    batch << QStringLiteral("commit");
    if (!ExecuteStatementsInTheirOwnTransaction(batch))
        return FALSE;
    if (ReadNewRow(document, id, key, taken) > 0)
        return TRUE;
    // Committed, yet not read back (the read failed on a new connection too).
    AfxMessageBox("Документ записан, но прочитать его заново не удалось: прежде чем записывать его снова, "
                  "найдите его в журнале.",
                  MB_OK | MB_ICONWARNING);
    return FALSE;
}

// A new document written in the save's transaction: the postings made
// before the save, then the header under the id taken before the transaction
// (0 for a document without postings), whose key is the batch's last insert.
// The number is checked last (CheckProposedNumber), so the counter's row is
// not held while the document is written.
BOOL WriteNew(IStoredDocument& document, const CPostingStatements& made, long id, long& key)
{
    CString rows;
    if (made.IsMade())
        rows += made.Batch(id);
    if (!ExecuteSql(rows + document.HeaderInsertSql(id)))
        return FALSE;
    key = LastInsertId();
    return key > 0;
}

// The proposed number of a new document written under the key `key`, checked
// as the last thing before the commit: the counter's row is taken here and
// held to the commit, so no two saves look for a free number at once, and the
// documents of the year are read as last committed (the save's transaction
// reads committed data). Another document that took the number makes the save
// store the next free one, given to `taken`; rows the document keeps in step
// with its header are written again then, as they name its number.
BOOL CheckProposedNumber(IStoredDocument& document, long key, CString& taken)
{
    long long others = 0;
    if (LockNextDocId(ProposedNumberTaken(document, key), others) <= 0)
        return FALSE;
    if (others == 0)
        return TRUE;
    const CString highest = HighestNumberQuery(document);
    const CString free =
        highest.IsEmpty() ? CString() : ExecuteString(FormatText("select coalesce((%s),0)+1 as str", highest));
    if (free.IsEmpty()
        || !ExecuteSql(FormatText("update %s set number='%s' where real_id=%d", document.HeaderTable(),
                                  MakeSqlStr(free), key)))
        return FALSE;
    *document.Number() = free;
    taken = free;
    return document.WriteLinkedRows(key);
}

// The stored row is locked first: another user can neither change nor
// delete it until the save ends, and a row already gone is refused. Under
// that lock the row's version must still be the one the form loaded
// (`loaded`; none to check for a caller that loaded nothing); the save raises
// it to `written` under its own `mark`.
BOOL WriteStored(IStoredDocument& document, long& id, long realId, const long* loaded, long& written, long long mark,
                 long spare)
{
    const CString table = document.HeaderTable();
    if (appcore::LockStoredRow(table, realId) != 1)
        return FALSE;
    const long stored = appcore::StoredVersion(table, realId);
    if (stored < 0)
        return FALSE;
    if (loaded && stored != *loaded) {
        AfxMessageBox("Документ изменен другим пользователем. Откройте его заново.", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    written = stored + 1;
    id = 0;
    if (document.HasPostings()) {
        id = IdForStoredRow(table, realId, spare);
        if (id <= 0)
            return FALSE;
    }
    // Without postings now, the row keeps none of those it had.
    const long postingsOf = document.HasPostings() ? id : StoredDocumentId(table, realId);
    if (postingsOf > 0 && !ExecuteSql(FormatText("delete from ledmark_provodki where id=%d", postingsOf)))
        return FALSE;
    if (!ExecuteSql(document.HeaderUpdateSql(id, realId) + "\n"
                    + appcore::RaiseVersionSql(table, realId, stored, mark)))
        return FALSE;
    const CString lines = document.LineTablesDeleteSql(realId);
    return lines.IsEmpty() || ExecuteSql(lines);
}

BOOL WriteLineRows(IStoredDocument& document, long key)
{
    const CString rows = document.LineTablesInsertSql(key);
    return rows.IsEmpty() || ExecuteSql(rows);
}

// The connection broke during a call of the save that ends with its own
// commit: on a new connection the save looks for what it wrote. A new
// document is looked for by its document id (taken apart before the writing
// call) or by the key its header got, both its own alone; a stored one by
// the version the save gave it and the save's mark beside it: another user's
// save over the same loaded version writes the same number, never the same
// mark. Whether it was written (and the key, the id and the number it was
// stored under); the user is told either way.
BOOL FindOutAfterBreak(IStoredDocument& document, long realId, long writtenVersion, long long mark, long server,
                       long& id, long& key, CString& taken)
{
    return FindOutWhatWasSaved(server, [&]() -> int {
        if (realId != -1) {
            // No version taken: the break came before anything of the row was sent.
            return writtenVersion > 0 ? appcore::FindOwnVersion(document.HeaderTable(), realId, writtenVersion, mark)
                                      : 0;
        }
        if (id > 0)
            return ReadNewRow(document, id, key, taken);
        if (key <= 0)
            return 0;
        const int found = (int)ExecuteCount(
            FormatText("select count(*) as cnt from %s where real_id=%d", document.HeaderTable(), key));
        if (found > 0 && !taken.IsEmpty())
            *document.Number() = taken;
        return found;
    }) ? TRUE : FALSE;
}

} // namespace

long StoredDocumentId(const CString& table, long realId)
{
    return (long)ExecuteCount(FormatText("select id as cnt from %s where real_id=%d", table, realId));
}

namespace {

// The save of both: `version`, when given, is checked for a stored row and
// receives the version written.
BOOL Save(IStoredDocument& document, long& realId, long* savedId, CString* takenNumber, long* version)
{
    CDbTask task("Не удалось записать документ");
    CString* number = document.Number();
    const CString typed = number ? *number : CString();
    CString taken;
    // A new document's posting statements are made before its transaction:
    // the posting script's reads then neither run while the document
    // counter's row is held nor fix the transaction's view of the data before
    // the number is checked under that row.
    CPostingStatements made;
    if (realId == -1 && document.HasPostings() && !document.MakePostingStatements(made))
        return FALSE;
    // A break of the connection where the server may have committed is not
    // reported by the layer: the save finds out what it did.
    CDbLossWatch loss;
    // The server's id of the connection the save writes on: should it break,
    // the save ends that session before it looks for what was written.
    const SavingSession session = ReadSavingSession();
    const long server = session.server;
    long id = 0;
    long key = realId == -1 ? 0 : realId;
    long writtenVersion = 0;
    const long long mark = appcore::NewSaveMark();
    BOOL written = FALSE;
    if (realId == -1 && SavesInOneCall(document, made)) {
        written = WriteNewInOneCall(document, made, id, key, taken, session.readsCommitted);
    } else {
        const bool check = realId == -1 && KeepsProposedNumber(document);
        // The check of the number, made last, reads the documents as last
        // committed: the save's own transaction reads committed data (one
        // inside a larger transaction reads as that one does).
        const bool readCommitted =
            check && CurrentDialect() == SqlDialect::MySql && !InTransaction() && session.readsCommitted;
        // A new document's id is taken before its transaction, in a call of
        // its own, as for the one call: the counter's row is then held only
        // for the check of its number.
        const long spare = SpareIdForStoredRow(document, realId);
        const bool idTaken =
            (realId != -1 || !document.HasPostings() || (id = TakeNextDocIdAlone()) > 0) && spare >= 0;
        // A connection that breaks as the transaction begins has written
        // nothing; the save says so below, as for a break at its commit.
        CDbTransaction save;
        if (idTaken && save.IsUsable()
            && (!readCommitted || ExecuteSql("set transaction isolation level read committed"))) {
            written = realId == -1 ? WriteNew(document, made, id, key)
                                   : WriteStored(document, id, realId, version, writtenVersion, mark, spare);
            // Postings made before the save were written with the header.
            written = written && WriteLineRows(document, key) && document.WriteLinkedRows(key)
                      && (!document.HasPostings() || made.IsMade() || document.WritePostings(id))
                      && (!check || CheckProposedNumber(document, key, taken)) && save.Commit();
        }
    }
    if (!written && loss.Unknown())
        written = FindOutAfterBreak(document, realId, writtenVersion, mark, server, id, key, taken);
    // What the scripts read before the save is not what it leaves: the next
    // number proposed after it counts the numbers as committed.
    appcore::CScriptReadCache::Forget();
    if (!written) {
        if (number)
            *number = typed;  // a save that fails changes nothing, the number neither
        return FALSE;
    }
    realId = key;
    if (savedId)
        *savedId = id;
    if (takenNumber)
        *takenNumber = taken;
    if (version)
        *version = writtenVersion;
    return TRUE;
}

} // namespace

BOOL SaveStoredDocument(IStoredDocument& document, long& realId, long* savedId, CString* takenNumber)
{
    return Save(document, realId, savedId, takenNumber, nullptr);
}

BOOL SaveStoredDocumentOfVersion(IStoredDocument& document, long& realId, long& version, CString* takenNumber)
{
    return Save(document, realId, nullptr, takenNumber, &version);
}

BOOL DeleteStoredDocument(IStoredDocument& document, long realId)
{
    return appcore::DeleteDocumentRow(document.HeaderTable(), realId, document.LineTablesDeleteSql(realId));
}

} // namespace nledmark
