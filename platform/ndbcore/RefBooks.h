// Reference-book and employee lookups. Table and column names come from the
// program, never from a user; a name that is not a plain identifier is
// refused (reported) rather than formatted into SQL.
#pragma once
#include "afx.h"

#include <set>
#include <vector>

// A code (blanks around it aside) is compared with a book's id by one key
// condition, whatever asks: as a number when it is a key number (a minus at
// most, then digits 0-9, within an integer's range), otherwise as text, so
// "2abc" never matches 2 and a book keyed by text finds its own codes. The
// checks of many codes at once (SprKnownCodes, SprCodesKnown) serve numbered
// books: a code that is no key number names no row there and is not asked.

// The `name` (or the given column) of the row whose id is the code; "" when
// the code is empty or unknown.
CString GetFromSPR(LPCTSTR table, LPCTSTR code, LPCTSTR column = nullptr);
// The statement GetFromSPR sends for the code: a read of one row and one
// column a form may have read by another statement (SprCodesKnown's `also`);
// "" for an empty code, or a table or column that is no plain name (reported).
CString SprNameSql(LPCTSTR table, LPCTSTR code, LPCTSTR column = nullptr);
// Nonzero when the code is an id of the table.
int SprOk(LPCTSTR table, LPCTSTR code);
// The codes among `codes` (as they were given) that are ids of the numbered
// table, read in one statement, for a check of many lines that would
// otherwise ask SprOk once a line.
std::set<CString> SprKnownCodes(LPCTSTR table, const std::vector<CString>& codes);
// A code and the table whose id it must be.
struct SprCode {
    LPCTSTR table;
    CString code;
};
// Whether every code is an id of its numbered table, asked in one statement,
// each code by SprOk's condition: a form's load that checks several codes
// sends one read, not one a code. A code that is no key number is not
// asked: nothing is read and the answer is false. `also`,
// when given, is one more value of the caller's own (a select of one row and
// one column) read by the same statement into `alsoRead` ("" when not read).
// False when a code is not in its book or the read failed (reported).
bool SprCodesKnown(const std::vector<SprCode>& codes, const CString& also = CString(), CString* alsoRead = nullptr);
// Looks a row up by fragments of its name: every blank-separated fragment
// must occur in `name`, in any case. 0 none, 1 exactly one (its id into `id`),
// 2 several.
int SuUniqByName(LPCTSTR table, LPCTSTR fragments, long& id);
int SuUniqByName(LPCTSTR table, LPCTSTR fragments, CString& id);
// The same among the rows that satisfy `condition` (an SQL condition the
// program built, without "where"; empty for every row), so a count and a
// picker opened on SqlNameCondition beside the same condition see one set.
int SuUniqByName(LPCTSTR table, LPCTSTR condition, LPCTSTR fragments, long& id);
int SuUniqByName(LPCTSTR table, LPCTSTR condition, LPCTSTR fragments, CString& id);
// The condition of SuUniqByName on `name`: every blank-separated fragment
// occurs in it, letter case aside, "%", "_" and "\" taken literally; "" when
// the text holds no fragment.
CString SqlNameCondition(LPCTSTR fragments);
// The employee's full name, words separated by blanks; "" for an unknown number.
CString GetFio(LPCTSTR tn);
// "Петрова Анна Сергеевна" gives "Петрова А.С.".
CString GetFioShort0(LPCTSTR fullName);
// True for a plain SQL name (letters, digits, "_", not starting with a digit).
bool IsSqlIdentifier(const QString& name);
