// What a table's own definition says its values must be, read from the
// server's catalog (MariaDB's and PostgreSQL's, where the comments and checks
// of db/mysql/ are the same), and a row of values to ask its checks of: the
// reference-book editor tells the user a rule before the server refuses it.
#pragma once
#include "afx.h"

#include <utility>
#include <vector>

// A column of a table: its width in characters (0: no text width), the words
// of its comment and its type as the catalog names it.
struct TableColumnRule {
    CString name;
    int maxLength = 0;
    CString comment;
    CString type;
};
// A check constraint: its name and its condition as the server gives it back.
struct TableCheck {
    CString name;
    CString clause;
};

// The columns of a table of the current database in their order, and its
// checks by name; empty on another server, for a table unknown or after a
// failed read (reported).
std::vector<TableColumnRule> TableColumnRulesOf(LPCTSTR table);
std::vector<TableCheck> TableChecksOf(LPCTSTR table);

// A select of one row of the table's columns, each given as an SQL literal
// (or NULL) beside its column: the names quoted as the dialect quotes them,
// each value of its column's type (PostgreSQL takes a bare literal of a select
// as a text, NULL too; the others compare it as the column's value as it is).
CString TableRowSelect(const std::vector<std::pair<TableColumnRule, CString>>& values);
// A condition over a table's row (a check) as 1 when it holds or is unknown
// and 0 when it is false, as the server decides at a write.
CString CheckKeptSql(const CString& clause);
