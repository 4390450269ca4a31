// The settlement sheet of one employee and month ("Лапша"): who he is, each
// accrual and deduction of the month's results (paymar_nuz) with its code,
// name and amount side by side, the totals and the net. The negative-pay
// report and the pay-slip strips place it unchanged into their pages.
#pragma once

#include "afx.h"

// The sheet of employee `tn` for the month as an HTML table; "" when he has
// no results that month (or is no employee). Every text of the database is
// escaped. Codes up to 200 are accruals, codes above 200 deductions; each
// code stands once with the sum of its rows.
CString GetLapsha(long tn, long year, long month);
// The same; `ok` false when a read failed (reported), and then the text is
// what was read before the failure, or "".
CString GetLapsha(long tn, long year, long month, bool& ok);
