// The version of each stored document (table system_doc_version, keyed by its
// header table and key): how often its row was saved again. A form keeps the
// version it loaded, read as the form opens and before the view reads the
// row, so a save another user made meanwhile is never taken for the one
// loaded; a save over another version is refused. Every save of a stored row
// raises its version under the row's lock, whoever saves it.
//
// Each save writes a mark of its own beside the version it raises, in the
// same statement. Two saves over one loaded version write the same number
// (the second waits for the first's lock and writes it once the first was
// rolled back), so a save whose connection broke at its commit knows its own
// write by the mark, never by the number alone.
#pragma once
#include "afx.h"

class CDocument;

namespace appcore {

// The version of the stored row `realId` of `table`: 0 when it was never
// saved again, -1 when the read failed (reported).
AFX_EXT_API long StoredVersion(const CString& table, long realId);
// The version of the row of `table` that a query reads under the name
// `alias`, as a column of that query ("ver"): read in the same statement as
// the row, it is the version of what was read.
AFX_EXT_API CString StoredVersionColumn(const CString& table, const CString& alias);
// A fresh mark for one save (random, never 0).
AFX_EXT_API long long NewSaveMark();
// The statement that raises the version `stored` of the row to stored + 1
// under the save's `mark`.
AFX_EXT_API CString RaiseVersionSql(const CString& table, long realId, long stored, long long mark);
// After a break of the connection of a save that raised the row's version to
// `written` under `mark`, its old session ended: 1 the row carries that
// version under that mark (the save was committed); 0 the version is below
// it, or another save wrote that very version (the save was rolled back);
// -1 not known: the version is past it (the save may have been committed and
// the row saved again since), or the read failed (reported).
AFX_EXT_API int FindOwnVersion(const CString& table, long realId, long written, long long mark);
// The statement that forgets the version of a deleted row.
AFX_EXT_API CString ForgetVersionSql(const CString& table, long realId);

// The version the form of `document` loaded (0 for a new document), and the
// version it keeps after its save.
AFX_EXT_API long LoadedVersion(const CDocument* document);
AFX_EXT_API void KeepLoadedVersion(const CDocument* document, long version);

} // namespace appcore
