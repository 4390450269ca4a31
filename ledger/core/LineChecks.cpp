#include "LineChecks.h"

#include "CCellwork.h"
#include "LineRefusal.h"
#include "ScriptReadCache.h"

#include <algorithm>

namespace nledmark {

namespace {

long g_refusedPosting = -1;

// The codes the rules gave the `count` postings of line `row`: TRUE when all
// passed; else the cursor goes to the refused cell (or `column`) of the line.
BOOL ShowLineVerdict(CCellwork* grid, long row, const std::vector<int>& codes, std::size_t count, int column,
                     const std::function<int(int code)>& cellOf)
{
    const auto refused = std::find_if(codes.begin(), codes.end(), [](int c) { return c != 0; });
    if (codes.size() == count && refused == codes.end())
        return TRUE;
    const int cell = cellOf && refused != codes.end() && *refused > 0 ? cellOf(*refused) : -1;
    if (grid) {
        grid->SetFocus();
        grid->SetCurCell(cell >= 0 ? cell : column, row);
    }
    return FALSE;
}

} // namespace

long LastRefusedPosting()
{
    return g_refusedPosting;
}

void KeepRefusedPosting(long posting)
{
    g_refusedPosting = posting;
}

BOOL TestLinePostings(CCellwork* grid, long row, const std::vector<CPostingLine>& postings, const CString& date,
                      int branch, int column, const std::function<int(int code)>& cellOf)
{
    std::vector<int> codes;
    {
        // What the rules tell while they test the line names it.
        const appcore::CRefusalLine line(row + 1);
        appcore::CScriptReadCache reads;
        ReadPostingFacts(postings);
        codes = TestPostings(date, postings, branch, true, true);
    }
    return ShowLineVerdict(grid, row, codes, postings.size(), column, cellOf);
}

BOOL TestLinePostings(CCellwork* grid, long row, const std::vector<CPostingLine>& postings,
                      const CPostingVerdicts& verdicts, int column, const std::function<int(int code)>& cellOf)
{
    std::vector<int> codes;
    {
        const appcore::CRefusalLine line(row + 1);
        for (const CPostingLine& posting : postings) {
            codes.push_back(verdicts.Test(posting));
            if (codes.back() != 0)
                break;
        }
    }
    return ShowLineVerdict(grid, row, codes, postings.size(), column, cellOf);
}

} // namespace nledmark
