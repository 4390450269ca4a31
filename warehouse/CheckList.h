// The check lists of the stock reports' filter forms (CheckLists.h of the
// shared views library) and the stock reports' own period and clause helpers.
#pragma once
#include "afx.h"
#include "CheckLists.h"
#include "gridbase.h"

#include <initializer_list>

namespace nstovan {

// The lists' filling, conditions and checks are the shared views library's.
using naddviews::CheckAll;
using naddviews::ClearList;
using naddviews::EveryListChosen;
using naddviews::JoinCheckedNames;
using naddviews::ListChoice;
using naddviews::ListClause;

// The handler every stock report's failures are told under, its list fills
// and its rows alike.
extern const char* const kStockReportHandler;

// A list filled as naddviews::FillList fills it, under the stock reports'
// guard: a failure of the database is told as the layer tells every one, any
// other under kStockReportHandler; the list keeps the rows read before it.
// FALSE after a failure.
BOOL FillList(CCellwork& grid, const CString& sql, const char* codeField, const char* nameField);
BOOL FillList(CCellwork& grid, const CString& sql, std::initializer_list<const char*> fields);

// The clause with every `prefix` ("prd=") replaced by `qualified`
// ("stovan_prx0.prd="), for statements that join headers and lines.
CString QualifiedClause(const CString& clause, const char* prefix, const char* qualified);

// The working month as the period's row of otp gives it (else the calendar
// month), read in one statement: its first and last day as dd.mm.yyyy and as
// SQL date literals. A report form of the working month takes it when it
// fills its first list (on opening) and keeps it for the lists below and the
// report: they narrow what that list found, and each read is a trip to the
// server (its sibling forms take their period once, when they are made).
struct MonthBounds {
    CString first;
    CString last;
    CString from;
    CString to;
};
MonthBounds WorkingMonth();

// The period of a form's pickers as SQL date literals; false when both dates
// are valid and from lies after to (the lists then stay empty).
bool ReportPeriod(const COleDateTime& from, const COleDateTime& to, CString& fromSql, CString& toSql);

} // namespace nstovan
