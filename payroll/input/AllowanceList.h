// The standing allowances of position rows, kept in one of two tables by the
// kind of the form that shows them (0 paymar_dopl, 1 paymar_doplz): the list
// of a kind's rows, and the answer of a chosen row to the allowance form that
// asked for the list. The list form of the module ("DoplSpisView") and the
// configuration's lists ("СписокОтработаннымДням", "...1") answer alike.
#pragma once
#include "afx.h"
#include "OpenRequest.h"

#include <vector>

class CCellwork;

namespace npaymar {

// The table of a kind: "paymar_dopl" for 0, "paymar_doplz" for 1, "" for any
// other kind (which has none).
CString AllowanceTable(int kind);
// The kind's rows with the position's and the employee's names, in key order;
// "" for a kind without a table.
CString AllowanceListSql(int kind);
// The list's cells of each row: tn, npp, position, name, sheet, code, per
// cent, sum, from, to.
std::vector<std::vector<CString>> AllowanceRows(int kind);
// The list's columns on `grid` and the kind's rows.
void FillAllowanceGrid(CCellwork& grid, int kind);

// A chosen row told to the allowance form `view`: its position row, sheet and
// code, then last its personnel number, whose change makes the form load the
// allowance. Nothing when the form is gone or any key is no whole number.
void AnswerAllowance(HWND view, const CString& tn, const CString& npp, const CString& nv, const CString& kou);

// The message a configuration list answers a whole row with (its cells joined
// by "~", as a text).
constexpr UINT kAllowanceChosen = 0x47C;
// The fill callback of the configuration's allowance lists: the kind's rows,
// the form that asked (the parameter text) as the answer's target.
void __stdcall FillAllowanceForm(CderivedDocument* document, CFormView* view, const char* text);

} // namespace npaymar
