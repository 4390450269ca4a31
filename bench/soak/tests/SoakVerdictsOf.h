// What the checker's tests read of its verdicts: the failed ones, and whether
// one invariant failed.
#pragma once
#include "SoakChecker.h"

#include <vector>

inline std::vector<CString> FailedVerdicts(const std::vector<SoakVerdict>& verdicts)
{
    std::vector<CString> names;
    for (const SoakVerdict& v : verdicts)
        if (!v.held)
            names.push_back(v.name + ": " + v.detail);
    return names;
}

inline bool HasFailed(const std::vector<SoakVerdict>& verdicts, const char* name)
{
    for (const SoakVerdict& v : verdicts)
        if (v.name == name)
            return !v.held;
    return false;
}
