// The posting rules asked once for a whole document's postings (or accounts)
// instead of once per posting: the values of every posting go in one call,
// one after another.
#pragma once
#include "LedmarkApi.h"
#include <afx.h>

#include <string>
#include <vector>

// GL_TestProvodki: after the date, the mode and `accounts`, 13 values per
// posting (debit and its three analytic values, credit and its three, amount,
// quantity, debit and credit KBK, branch). The codes of the postings separated
// by blanks; "" when the script fails (the user has been told).
LEDMARK_API CString GL_TestProvodki(const char* date, int mode, int accounts, const std::vector<CString>& values);

// GL_InsertProvodki0: after the document id and the date, 14 values per
// posting (as above, with the note after the quantity). Each statement
// preceded by its length in bytes and ":"; "" when a posting may not be
// written (the user has been told why) or the script fails.
LEDMARK_API CString GL_InsertProvodki0(unsigned id, const char* date, const std::vector<CString>& values);

// GL_InsertProvodkiList: the same statements as a list, each in UTF-8, not
// joined into one text; the values go to the rules as one list (one table),
// not one argument each. False when the script fails (the user has been
// told). A posting that may not be written gives an empty statement followed,
// when the rules know it, by the number of the line refused (counted from 1):
// {""} or {"", "3"}; the user has been told why.
LEDMARK_API bool GL_InsertProvodkiList(unsigned id, const char* date, const std::vector<CString>& values,
                                       std::vector<std::string>& statements);

// GL_InsertProvodkiList of postings handed by their sets as for
// GL_TestProvodkiShaped (TestedPostingValues.h), four values a posting: its
// set's number, amount, quantity and note (GL_InsertProvodkiShaped). The
// statements and refusals as GL_InsertProvodkiList's.
LEDMARK_API bool GL_InsertProvodkiShaped(unsigned id, const char* date, const std::vector<CString>& shapes,
                                         const std::vector<CString>& postings, std::vector<std::string>& statements);

// GL_TestSchs: GL_TestSch for many accounts, telling nobody: after `side`, 4
// values per account (the account and its three analytic values). The codes
// of the accounts separated by blanks; "" when the script fails (the user has
// been told).
LEDMARK_API CString GL_TestSchs(int side, const std::vector<CString>& values);
