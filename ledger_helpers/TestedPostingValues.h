// The posting rules' calls for a save that tests a document's postings and
// then, their values unchanged, asks for their statements: the values are
// handed to the rules once, with the test, and kept by them while the open
// script read cache keeps its reads.
#pragma once
#include "LedmarkApi.h"
#include <afx.h>

#include <string>
#include <vector>

// GL_TestProvodki (DocumentPostings.h) whose postings' values the rules keep
// under `token`, a number new for each test (GL_TestProvodkiKept); the values
// go to the rules as one list (one table), not one argument each. The answer
// as GL_TestProvodki's.
LEDMARK_API CString GL_TestProvodkiKept(long token, const char* date, int mode, int accounts,
                                        const std::vector<CString>& values);

// GL_TestProvodkiKept of postings handed by their sets: `shapes` holds each
// set of values a posting's shape is made of once, 11 values a set (the debit
// account and its three analytic values, the credit account and its three,
// the debit and credit KBK, the branch), and `postings` three values a
// posting: its set's number ("1" for the first), amount and quantity
// (GL_TestProvodkiShaped). The answer and what is kept as GL_TestProvodkiKept's.
LEDMARK_API CString GL_TestProvodkiShaped(long token, const char* date, int mode, int accounts,
                                          const std::vector<CString>& shapes, const std::vector<CString>& postings);

// GL_InsertProvodkiList for the postings a test kept under `token`, their
// values but the notes unchanged since: after the id and the date, the notes
// of the postings as one list, and beside them the list of each note's
// literal in UTF-8 as the rules would write it ('...') or "" where the rules
// are to quote the note themselves (GL_InsertProvodkiTested). The statements
// and refusals as GL_InsertProvodkiList gives them; no statement at all when
// the rules keep no such postings (the caller then hands over their values).
// False when the script fails (the user has been told).
LEDMARK_API bool GL_InsertProvodkiTested(long token, unsigned id, const char* date, const std::vector<CString>& notes,
                                         const std::vector<std::string>& literals,
                                         std::vector<std::string>& statements);
