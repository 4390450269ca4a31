// The postings of a document: one line per posting as the views hand it to
// the ledger's posting script, and the two ways of writing them, numbered by
// `npp` from 1 in the order given.
#pragma once
#include "afx.h"

#include <QStringList>

#include <memory>

#include <string>
#include <vector>

namespace nledmark {

// One posting's texts as the table line holds them. Analytic values are the
// codes (a reference-book id, a personnel number, an economic code); a side
// without an account, or an account without that analytic, has "".
struct CPostingLine {
    CString debit, debit1, debit2, debit3;
    CString credit, credit1, credit2, credit3;
    CString amount;    // "." as decimal point
    CString quantity;  // "" when the line has none
    CString note;
    CString kbkDebit, kbkCredit;
    // The branch of this posting when it is not the document's (0): a transfer
    // posts the sender's side in one branch and the receiver's in another.
    int branch = 0;
};

// Writes the lines one by one through GL_InsertProvodka under document `id`
// dated `date` (dd.mm.yyyy) for the branch; FALSE at the first refused line
// (the script has told the user why), whose index goes into `refused` when
// given. Inside the save's transaction a refusal takes back the lines already
// written.
BOOL InsertPostings(long id, const CString& date, int branch, const std::vector<CPostingLine>& lines,
                    size_t* refused = nullptr);

// Tests one posting before the document asks to write it: the posting rules
// (GL_TestProvodka), then its accounts and the analytic values they require,
// which a document without checks of its own for them needs tested here. 0 when
// it may be written; otherwise the code of the field at fault (GL_TestProvodka's
// codes; 2..5 and 6..9 for the debit and credit accounts and their analytic
// values), the user told why; -1 when the rules could not be asked (reported).
// The line's own branch, when it has one, is tested.
int TestPosting(const CString& date, const CPostingLine& line, int branch);

// Tests the lines as above, all in one call of the rules (GL_TestProvodki);
// FALSE at the first refused line, the user told why.
BOOL TestPostingLines(const std::vector<CPostingLine>& lines, const CString& date, int branch);

// The rules' codes for the lines in one call (GL_TestProvodki), each as
// TestPosting's, or with `accounts` false as GL_TestProvodka's alone. With
// `tell` the codes end at the first refused line and the user is told why;
// without it every line has its code and nobody is told. When the rules
// could not be asked, one code -1 (reported).
std::vector<int> TestPostings(const CString& date, const std::vector<CPostingLine>& lines, int branch, bool tell,
                              bool accounts);

// The postings this thread last handed the rules' test inside a script read
// cache (those whose values the rules keep for the statements asked next),
// with the test's date, branch and mode; no lines when there was none. What a
// save handed its posting rules: the save benchmarks run the same rules on
// them alone beside the statements the save sent. `token` tells one test from
// the next.
struct CLastPostingTest {
    long token = 0;
    CString date;
    int branch = 0;
    bool tell = false;
    bool accounts = false;
    std::shared_ptr<const std::vector<CPostingLine>> lines;
};
CLastPostingTest LastPostingTest();

// The rules' verdicts on a document's postings asked ahead in one call, for a
// form that tests each posting between checks of its own: a posting found
// sound ahead passes without another call; one refused ahead, or not asked,
// is tested then, and the user is told why just where the form's checks told
// him before. The tests only read: a verdict holds for the length of a save's
// checks.
class CPostingVerdicts {
public:
    // `accounts` as for TestPostings.
    CPostingVerdicts(const CString& date, int branch, bool accounts);
    // Asks the rules about the lines, telling nobody; the lines are kept
    // (a caller that needs them no more hands them over with std::move).
    void Ask(std::vector<CPostingLine> lines);
    // The line's code as TestPostings gives it when told.
    int Test(const CPostingLine& line) const;
    // Tests the lines as above in their order; FALSE at the first refused
    // line, as TestPostingLines.
    BOOL TestLines(const std::vector<CPostingLine>& lines) const;

private:
    // The index of the asked line with the same values as `line`, or -1.
    long Asked(const CPostingLine& line) const;

    CString m_date;
    int m_branch;
    bool m_accounts;
    // The lines asked and their codes. A form tests them in the order it
    // asked them: each is first compared with the one after the last found,
    // and the keys of all are made only for a line found elsewhere. The
    // rules' test inside a read cache keeps the same list for the save's
    // statements (not a copy of its texts).
    std::shared_ptr<const std::vector<CPostingLine>> m_asked;
    std::vector<int> m_codes;
    mutable size_t m_next = 0;
    mutable std::vector<std::pair<CString, long>> m_keys;  // sorted, made when first needed
};

// Inside a script read cache, reads what the tests of the lines ask of the
// chart and the books ahead: the chart rows of all their accounts in one
// query, then their analytic values in one query for all their books
// (CChartFacts), each only when not read already in that cache. A document
// that forms all its lines before it tests them one by one reads them so
// once, not once per line with something new.
void ReadPostingFacts(const std::vector<CPostingLine>& lines);

// Writes the lines as one batch of the statements below; FALSE when a line
// cannot be written or the batch failed (reported).
BOOL WritePostingBatch(long id, const CString& date, int branch, const std::vector<CPostingLine>& lines);

// The statements that write the lines, for a batch of the caller's, each
// followed by "\n": the posting script's statements (PostingStatement) of
// neighbouring lines with the same column list go as one insert of many
// rows. FALSE with `batch` as it was when a line cannot be written.
BOOL AppendPostingStatements(long id, const CString& date, int branch, const std::vector<CPostingLine>& lines,
                             CString& batch);

// The statements the posting rules make of the lines under document `id`, one
// insert a line numbered from 1, in UTF-8, in one call (GL_InsertProvodkiTested
// for the lines of the last test as they were tested, else
// GL_InsertProvodkiShaped), handed over one by one rather than as one text; false when
// a line may not be written (the user has been told why) or the rules could
// not be asked.
bool PostingStatements(long id, const CString& date, int branch, const std::vector<CPostingLine>& lines,
                       std::vector<std::string>& statements);

// The statements of a document's postings made before its document id is
// known: the posting script makes each for a stand-in id, and the batch is
// given the document's id when it is written. A new document makes them
// before its save takes the document counter's row, which every other new
// document waits for until that save ends.
class CPostingStatements {
public:
    // Makes the statements of the lines (GL_InsertProvodka0); FALSE when a
    // line cannot be written (the user has been told why).
    BOOL Make(const CString& date, int branch, const std::vector<CPostingLine>& lines);
    // Whether the statements were made. A statement that does not begin as
    // the posting script writes them ("insert into ledmark_provodki (id,...)
    // values (<id>,...") makes none: the id could not be put in its place.
    bool IsMade() const { return m_made; }
    // The statements under document `id`, each followed by "\n".
    CString Batch(long id) const;
    // The same with the id written as `id` says (a session variable).
    CString Batch(const CString& id) const;
    // The statements under document `id`, each an item of its own.
    QStringList Statements(long id) const;

private:
    std::vector<std::pair<std::string, std::string>> m_parts;  // the text before the id and after it, in UTF-8
    bool m_made = false;
};

} // namespace nledmark
