#include "LineChecks.h"

#include "CCellwork.h"
#include "LineRefusal.h"
#include "ScriptReadCache.h"

#include <algorithm>

namespace nledmark {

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
    const auto refused = std::find_if(codes.begin(), codes.end(), [](int c) { return c != 0; });
    if (codes.size() == postings.size() && refused == codes.end())
        return TRUE;
    const int cell = cellOf && refused != codes.end() && *refused > 0 ? cellOf(*refused) : -1;
    if (grid) {
        grid->SetFocus();
        grid->SetCurCell(cell >= 0 ? cell : column, row);
    }
    return FALSE;
}

} // namespace nledmark
