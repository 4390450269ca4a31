// The grouped figures of the main book, one evaluation of the configuration's
// scripts each: the period's turnovers (GL_GetOborotGroups, dates
// dd.mm.yyyy) and the balances before a date (GL_GetOstGroups) of every
// account (`account` "") or of the synthetic account of one account with its
// KOSGU, over the branch list `branches` ("" for all). The scripts read them
// by the rule they read one account's balance and turnover with. Each row is
// the script's text, its fields joined by "@". False when the call failed
// (then reported), `rows` then empty.
#pragma once
#include "LedmarkApi.h"

#include <string>
#include <vector>

LEDMARK_API bool GL_GetOborotGroups(const char* from, const char* to, const char* account, const char* branches,
                                    std::vector<std::string>& rows);
LEDMARK_API bool GL_GetOstGroups(const char* date, const char* account, const char* branches,
                                 std::vector<std::string>& rows);
