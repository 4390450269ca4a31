// The posting rules' refusal of a document's line: it names the line
// ("Строка 2: Нет такого счета по кредиту: 240101999") and puts the cursor on
// the cell it refuses.
#pragma once
#include "PostingLines.h"

#include <functional>
#include <vector>

class CCellwork;

namespace nledmark {

// Tests the postings line `row` of a document makes, as TestPostingLines: a
// refusal the rules tell names the line, and the cursor goes to the cell
// `cellOf` gives for the code of the field at fault (2..5 the debit account
// and its values, 6..9 the credit's, 11 the amount, 12 and 13 the KBK), else
// to `column`.
BOOL TestLinePostings(CCellwork* grid, long row, const std::vector<CPostingLine>& postings, const CString& date,
                      int branch, int column, const std::function<int(int code)>& cellOf = {});

// The same for a line of a document whose postings' verdicts were all asked
// ahead in one call of the rules (CPostingVerdicts): a posting found sound
// then passes without another call; a refused one is tested again, told and
// named as above.
BOOL TestLinePostings(CCellwork* grid, long row, const std::vector<CPostingLine>& postings,
                      const CPostingVerdicts& verdicts, int column, const std::function<int(int code)>& cellOf = {});

// The posting (counted from 0) the posting rules refused as they made the
// statements of a document's postings last, -1 when none or not known: the
// form puts the cursor on the line it came from.
long LastRefusedPosting();
void KeepRefusedPosting(long posting);

} // namespace nledmark
