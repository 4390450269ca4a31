// The month's piece-rate and participation input of a department, apart from
// its forms: the rates and days of indirect piece rate with the department's
// volume of labour units (paymar_kossd, paymar_kossd1), the volumes of three
// kinds of units (paymar_kossdyet), the participation coefficients with the
// fund of a department and category (paymar_kty, paymar_kty1), the labour
// units of two kinds (paymar_sd_yet) and one kind of other payment for a
// whole department (paymar_proch_vip). Every code reaching these texts is a
// checked whole number; every figure a number written with ".". Each save is
// one transaction: a failure leaves the month as it was.
#pragma once
#include "PositionRecords.h"
#include "afx.h"

#include <vector>

namespace npaymar {

// Indirect piece rate: the stored rates of the department's positions in the
// working month, then one empty entry (no rate, no days) for each position of
// the department paid by `kou` and in force in the month; employees dismissed
// before the month left out. Columns st, dn, tn ("tn.npp"), fio, idol; each
// position's rates from the highest, its empty entry last, positions by
// category, personnel number and row.
CString RatesLoadSql(const CString& prd, const CString& kou);
// The department's volume of labour units of the month, sheet and code.
CString RatesVolumeSql(const CString& prd, const CString& nv, const CString& kou);

// One rate of a position row as the grid holds it (SQL figures, NULL when
// the cell is empty).
struct RateRow {
    CString tn, npp, st, dn;
};
// The statements of a save of rates: the month's rates of the department's
// positions of the employees `shown` are replaced by the rows that have a
// rate and days (a second row of a position with the same rate is dropped,
// the first wins), and the volume of the department, sheet and code by
// `volume`. Rates of employees the grid does not show stay.
CString RatesSaveSql(const CString& prd, const CString& nv, const CString& kou, const CString& volume,
                     const std::vector<CString>& shown, const std::vector<RateRow>& rows);
BOOL SaveRates(const CString& prd, const CString& nv, const CString& kou, const CString& volume,
               const std::vector<CString>& shown, const std::vector<RateRow>& rows);

// The three volumes of units of a department and sheet (one row per month,
// department and sheet whatever the code): columns yet1, yet2, yet3.
CString UnitVolumesSql(const CString& prd, const CString& nv);
// Replaces the month's row of the department and sheet by the volumes (SQL
// figures) under `kou`; three volumes of zero or none leave no row.
BOOL SaveUnitVolumes(const CString& prd, const CString& nv, const CString& kou, const CString (&yet)[3]);

// Participation coefficients of a department and category: the fund's query
// ("as str"), and the positions with the month's earnings under the pay
// code's group on the sheet (accruals less deductions) as s, their stored
// kty and l, the key tn, fio and idol. A position is listed when in force,
// or with earnings or a coefficient other than zero; by personnel number and
// row, or by name when `byName`.
CString KtyFundSql(const CString& prd, const CString& kat, const CString& nv, const CString& kou);
CString KtyLoadSql(const CString& prd, const CString& kat, const CString& nv, const CString& kou, bool byName);
// The department's positions in force with a salary on the sheet: kty, l,
// the proposed amounts kontr0 and okl0 (okl in project type 3, else okl2),
// the days worked dn, the key tn, fio and idol; by name in project type 1.
CString KtyDetLoadSql(const CString& prd, const CString& nv, const CString& kou, long projectType);
// The amount a position of KtyDetLoadSql is shown with: its stored amount,
// else its contract amount, else its salary.
CString ProposedAmount(const CString& l, const CString& kontr0, const CString& okl0);
// Writes the coefficients and amounts of the rows (values kty, l) on the
// sheet and code and, when `fund` is given (not null), replaces the fund of
// the department and category by it, all in one transaction.
BOOL SaveKty(const CString& nv, const CString& kou, const std::vector<PositionRecord>& records, const CString* prd = nullptr,
             const CString* kat = nullptr, const CString* fund = nullptr);

// Labour units of two kinds: the department's positions with a category in
// force in the month, and those with units of the month, sheet and code;
// columns kat, tn, fio, idol, yet1, yet2.
CString UnitsLoadSql(const CString& prd, const CString& nv, const CString& kou);

// One kind of other payment for a whole department: every position in force
// with its row of the month, sheet and code; columns tn, fio, idol, s, dn, ch.
CString GroupPaymentsLoadSql(const CString& prd, const CString& nv, const CString& kou);
// The statement that moves the department's rows of the month and sheet from
// one pay code to another: one text every server takes.
CString MovePayCodeSql(const CString& prd, const CString& nv, const CString& kou, const CString& newKou);
// Moves them in one transaction; where a position already has a row under the
// new code, the amounts, days and hours are added into that row instead.
BOOL MovePayCode(const CString& prd, const CString& nv, const CString& kou, const CString& newKou);

} // namespace npaymar
