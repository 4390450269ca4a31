// The table of "Сколько отстегнуть": every contribution kind of the working
// year's ticked months and sheets, grouped by target purpose in code order,
// with the amount it is charged on, its percentage and the amount to
// transfer; a subtotal "итого" for a purpose of two printed kinds or more and
// "Всего перечислить" at the end.
//
// The kinds that the monthly run keeps per person take their figures from
// paymar_per: 1, 3, 5, 7, 122, 126, 127 and 128 the base s2 and the amount
// s1; 16, 17, 123 and 124 the base s1 and the amount s2. Every other kind is
// charged on the accruals less the deductions of its pay codes
// (spr_paymar_otchis1) in paymar_NUz: the whole base at exactly 100 %, else
// the percentage rounded to kopecks. A kind whose amount is nothing is left
// out, and so is one whose deductions exceed its accruals: a loss is charged
// nothing. A purpose without a printed kind leaves no trace.
//
// A read that fails (the layer reports it) ends the table after the purposes
// read whole, with the mark that the report is incomplete in place of the
// grand total.
#pragma once
#include "afx.h"

namespace npaymar {

// The table from its head to "</table></body></html>". The conditions begin
// with "and" and may name their columns "paymar_NUz.": that is removed so
// they serve paymar_per too.
CString ContributionTable(long year, const char* monthCond, const char* sheetCond);

} // namespace npaymar
