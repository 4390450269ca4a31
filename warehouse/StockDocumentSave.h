// What the receipt and the requisition share of their saves. Each stored
// header row carries a real_id of its own beside its key, and a version kept
// under it (DocumentVersions.h): a form keeps the row and version it loaded,
// and its save checks them under the row's lock, so a save over another
// storekeeper's change is refused and nothing is written. A save whose
// connection broke at its commit finds out on a new connection what it wrote
// (SaveAfterBreak.h), so the storekeeper's next save neither stores the
// document again nor takes it for lost.
#pragma once
#include "afx.h"
#include "ado.h"

#include <functional>
#include <map>

namespace nstovan {

// A stored header row as a form loaded it: its real_id (0 when the form
// loaded none) and its version; as a save writes it, also the save's own mark
// written beside the version it raises (DocumentVersions.h).
struct CStoredRow {
    long realId = 0;
    long version = 0;
    long long mark = 0;
};

// The real_id and version columns of a query that reads the header of
// `table` under the name `alias`, read in the same statement as the row.
CString StoredRowColumns(const CString& table, const CString& alias);
// Those columns of a row read with StoredRowColumns.
CStoredRow StoredRowOf(_Recordset* row);

// Inside the save's transaction, before it writes: the row of `table` at the
// key `where` is locked until the transaction ends and must be the one the
// form loaded (`loaded`), at the version it loaded; a row the form loaded
// that another user deleted is refused too. `stored` gets the row at the key
// (realId 0 when it holds none). FALSE when refused (said once the
// transaction has ended) or a read failed (reported).
BOOL CheckLoadedRow(const CString& table, const CString& where, const CStoredRow& loaded, CStoredRow& stored);

// Runs `write`, the save's transaction, watching for a break of the
// connection whose outcome is unknown. `write` gives the row it writes (its
// real_id as soon as it is known, the version it leaves and, for a stored
// row, the mark it writes with that version) before it commits. After such a
// break the row is looked for on a new connection: a new row by its real_id,
// which no other save writes; a stored one at that version under that mark.
// The user is told what was found. Whether the document was written;
// `written` is the row as `write` gave it.
BOOL SaveStockDocument(const CString& table, const std::function<BOOL(CStoredRow& written)>& write,
                       CStoredRow& written);

// Inside a save's transaction: the quantities of the lines of `table`
// (stovan_prx1, stovan_rsx1) at `where` summed per material, the rows read
// with their update lock in material order, so that two saves of one
// material's stock lock its rows in the same order and wait for each other.
// FALSE when the read failed.
BOOL LockedQuantities(const CString& table, const CString& where, std::map<CString, double>& sums);

// Deletes the header at the key `where` of `table`, its lines in
// `linesTable` at the same key and its version, in one transaction.
BOOL DeleteStockDocument(const CString& table, const CString& linesTable, const CString& where);

} // namespace nstovan
