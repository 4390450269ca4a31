// The negative-pay report's page ("Минусы") and the income-tax lists' fill:
// what CPaymar::OnRlMinusy0 and CPaymar::ShowPN show, apart from the windows,
// so the benchmark measures the path the command takes.
#pragma once
#include "afx.h"
#include "OpenRequest.h"

namespace npaymar {

class PayrollPage;

// The employees of a month whose results net below nothing, in personnel
// number order (columns tn, s).
CString NegativeNetSql(long year, long month);
// Writes the settlement sheet of each employee whose net rounds below nothing
// at kopecks into `page`: the number of sheets written, -1 after a failed
// write. `complete` false when a read failed (reported); the sheets written
// before it stand.
int WriteNegativePay(PayrollPage& page, long year, long month, bool& complete);

// The select of the income tax to return (kind 0, paymar_vozvr) or still owed
// (kind 1, paymar_vozvrz) in the month; "" for another kind.
CString IncomeTaxSql(int kind, long year, long month);
// The fill callback of the two income-tax forms: the form's frame at 500 by
// 493, the personnel number, name and amount of each row of the document's
// select, and a last row with the total alone.
void __stdcall FillIncomeTaxGrid(CderivedDocument* document, CFormView* view, const char* text);

} // namespace npaymar
