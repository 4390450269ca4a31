// What the income-tax summary and the annual accruals sheet compute. The
// income-tax kinds are the pay kinds whose algorithm (spr_vou.alg) is 30, 31
// or 32; a pay kind is taxable when spr_tvx links it to one of them. Every
// figure is read with its failure known, so a page cut short by a database
// error says so instead of printing partial figures as whole ones.
#pragma once
#include "afx.h"

namespace npaymar {

class PayrollPage;

// The taxable income of employee `tn` ("str") over the months that `months`
// selects ("and paymar_nuz.ms<=4", "and (paymar_NUz.ms=1 or
// paymar_NUz.ms=3)") of the year: per month, pay sheet and taxable accrual
// kind the sum of its rows less the kind's non-taxable amount (vych_s),
// counted when above zero or when the kind has none; with `lessDeductions`
// the deductions linked to a tax kind (kinds above 200 but 223) are taken
// off. Every pay kind is counted once however many tax kinds it is linked to.
CString TaxableIncomeSql(long year, const CString& months, long tn, bool lessDeductions);

// One employee's figures of the income-tax summary of a month, from the
// start of the year.
struct TaxFigures {
    double children = 0;   // C: the allowances for children (paymar_m_ 101)
    double personal = 0;   // P: the personal allowances (103)
    double other = 0;      // O: the income recorded from elsewhere (paymar_doxod)
    double otherRelief = 0; // L: its allowance
    double otherTax = 0;   // U: the tax withheld on it
    double income = 0;     // I: the payroll's own taxable income
    double relief = 0;     // N = C + P + L
    double taxable = 0;    // T = I + O - N, not below 0, in whole roubles
    double due = 0;        // D = T x 0.13 in whole roubles
    double withheld = 0;   // W: tax withheld in the months before, and U
    double toWithhold = 0; // M = D - W, not below 0
};

// Reads the figures of employee `tn`; false when a read failed (reported).
bool ReadTaxFigures(long year, long month, long tn, TaxFigures& figures);

// The summary's page of one department: the heads, then a row per employee
// of the department's months of the year up to `month` (one row however
// many categories he had), in the order of his category, then his number.
// TRUE when written whole; a database error stops the rows there with the
// page marked incomplete; FALSE when the page could not be made.
BOOL WriteTaxSummary(PayrollPage& page, long year, long month, long department, const CString& name);

// The annual sheet's page over the months `months` selects ("" the whole
// year) named `monthNames`: a row per employee with his income, sick pay
// (kinds 5 and 31) and tax less kind 11, then the totals; the deductions
// linked to a tax kind lower the income with `lessDeductions`. A database
// error ends the rows with the page marked incomplete and without totals.
// FALSE when the page could not be made.
BOOL WriteYearSheet(PayrollPage& page, long year, const CString& months, const CString& monthNames,
                    bool lessDeductions);

} // namespace npaymar
