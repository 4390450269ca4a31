// What a save sent, read from the statements the database layer heard
// during it: the postings and the header's sum the form wrote are what the
// client logs, whatever rules made them (the posting script of each form).
#pragma once
#include "afx.h"

#include <string>
#include <vector>

// The rows of every "insert into ledmark_provodki (...) values (...),..."
// among `statements`, in the order sent, as SoakPostingsText writes them
// (the document id and the columns the checker does not compare left out).
// A statement that cannot be read gives "<unreadable>" in its place, so the
// checker never takes it for the stored postings.
CString SoakSentPostings(const std::vector<std::string>& statements);

// The value the last insert into or update of `table` among `statements`
// gave `column` ("" for null), with `found` telling whether one did.
CString SoakSentColumn(const std::vector<std::string>& statements, const char* table, const char* column,
                       bool& found);
