// What the monthly run says beside its figures ("Замечания расчета"): input of
// a position row it did not pay and why, shown to the clerk after the run.
#pragma once
#include "afx.h"

namespace npaymar {

class PayrollPage;

// The month's remarks with each row's employee and position (columns tn, npp,
// fio, idol, prim), by personnel number and row.
CString RunNotesSql(long year, long month);
// Writes the month's remarks as one table into `page`: the number of rows
// written, -1 after a failed write. `complete` false when the read failed
// (reported); the rows written before it stand.
int WriteRunNotes(PayrollPage& page, long year, long month, bool& complete);
// Shows the month's remarks, when there are any.
void ShowRunNotes(long year, long month);

} // namespace npaymar
