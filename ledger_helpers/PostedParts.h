// The parts of the code (analytic account, source, KOSGU) each side of an
// account is posted with. The sides' indexes put synthetic, analytic, source
// and KOSGU before the date: a read of an account over a date range that
// names each posted combination seeks the range under each, where a
// condition that leaves a part open walks every posting of the account.
#pragma once
#include "LedmarkApi.h"
#include <afx.h>
#include <variant_t.h>

#include <vector>

// One combination; an absent part of a posting is kept as null.
struct PostedParts {
    CString analytic, source, kosgu;
    bool analyticNull = false, sourceNull = false, kosguNull = false;
};

struct PostedAccountParts {
    std::vector<PostedParts> debit, credit;
};

// The statement that reads the combinations of both sides of the synthetic
// account, restricted to the parts given (empty: open), by skipping from one
// combination to the next in the sides' indexes: rows of side ('deb' or
// 'kred'), analytic, source, KOSGU. The parts are digits (checked by the
// caller); they are quoted all the same.
LEDMARK_API CString PostedPartsSql(const CString& synthetic, const CString& analytic, const CString& source,
                                   const CString& kosgu);
// Adds one row of that statement.
LEDMARK_API void AddPostedParts(PostedAccountParts& parts, const std::vector<_variant_t>& row);
// The side's ("deb", "kred") condition of its combinations:
// "((deb2='34' and deb0='1' and deb3='510') or ...)", "1=0" for a side
// never posted.
LEDMARK_API CString PostedPartsCondition(const char* side, const std::vector<PostedParts>& parts);
