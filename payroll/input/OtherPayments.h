// The month's other payments and deductions of a position row
// (paymar_proch_vip) apart from their form: the lines as they are read, the
// checks of typed lines, and the replacement of a position row's month, so a
// test and the list drive the code the form runs.
#pragma once
#include "afx.h"

#include <vector>

namespace npaymar {

// A form shows at least this many lines, and always this many empty ones
// after the stored lines.
constexpr size_t kGridLines = 15;
constexpr size_t kEntryLines = 5;

// The number of pay sheets (nv).
long SheetCount();
// The position row an employee's payment goes on: his one row in force (not
// ended before the working month's first day), his main row when he has
// several, "" when none. The number of his rows in force: the form lets the
// row be changed only when there are several.
long long ProposedPositionRow(const CString& tn, CString& npp);
// The month's lines of the position row (keys checked numbers): sheet and
// its name, code and its name, sum with two decimals, days, hours.
std::vector<std::vector<CString>> OtherPaymentRows(const CString& tn, const CString& npp, long year, long month);

// A line as typed (sheet, code, sum, days, hours), or as checked (the same
// as SQL numbers, the sheet given its default).
struct OtherPaymentLine {
    CString sheet, code, sum, days, hours;
};
// Why a line is refused: the message and the cell (column of the form's grid).
struct OtherPaymentRefusal {
    CString message;
    long col = 0;
    long row = 0;
};
// Checks the typed lines in order: a line without sheet, code and sum is
// left out (days or hours alone too); with one pay sheet an empty sheet is
// that one. The first refusal, or an empty message and the lines to write.
OtherPaymentRefusal CheckOtherPayments(const std::vector<OtherPaymentLine>& typed,
                                       std::vector<OtherPaymentLine>& checked);
// Replaces the position row's lines of the month in one transaction: FALSE
// (reported) leaves the stored lines.
BOOL WriteOtherPayments(const CString& tn, const CString& npp, long year, long month,
                        const std::vector<OtherPaymentLine>& lines);

// The month's lines of every employee for the list: tn, npp, name, position,
// sheet, code, code's name, sum.
CString OtherPaymentListSql(long year, long month);

} // namespace npaymar
