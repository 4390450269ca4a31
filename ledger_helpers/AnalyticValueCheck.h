// The check of an analytic value against its reference book for an account
// whose chart row was read already.
#pragma once
#include "LedmarkApi.h"

// GL_Verify_SB for an account whose chart row was read already: whether it is
// off-balance and the book of the dimension (0 = none) given, not asked of the
// chart again. `counted`, when given, is the book's count of the value read
// already (a document's values counted ahead in one query): the check then
// takes it where it would look for the count, and neither makes the value's
// query nor reads.
LEDMARK_API int GL_Verify_SB_Known(const char* account, bool zab, int book, const char* code,
                                   const long long* counted = nullptr);
