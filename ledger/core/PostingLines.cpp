#include "PostingLines.h"

#include "CChartFacts.h"
#include "ScriptReadCache.h"
#include "appcore.h"
#include "ledmark.h"
#include "ndbcore.h"

#include <cstdlib>
#include <cstring>

namespace nledmark {

BOOL InsertPostings(long id, const CString& date, int branch, const std::vector<CPostingLine>& lines,
                    size_t* refused)
{
    unsigned npp = 0;
    for (const CPostingLine& l : lines) {
        if (!GL_InsertProvodka((unsigned)id, ++npp, date, l.debit, l.debit1, l.debit2, l.debit3, l.credit, l.credit1,
                               l.credit2, l.credit3, l.amount, l.quantity, l.note, l.kbkDebit, l.kbkCredit,
                               l.branch ? l.branch : branch, 0)) {
            if (refused)
                *refused = npp - 1;
            return FALSE;
        }
    }
    return TRUE;
}

int TestPosting(const CString& date, const CPostingLine& l, int branch)
{
    const int rules = GL_TestProvodka(date, l.debit, l.debit1, l.debit2, l.debit3, l.credit, l.credit1, l.credit2,
                                      l.credit3, l.amount, l.quantity, 1, l.kbkDebit, l.kbkCredit,
                                      l.branch ? l.branch : branch);
    if (rules != 0)
        return rules;
    CString call;
    call.Format("TestPostingAccounts(\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",1)",
                (LPCSTR)MakeParam(l.debit), (LPCSTR)MakeParam(l.debit1), (LPCSTR)MakeParam(l.debit2),
                (LPCSTR)MakeParam(l.debit3), (LPCSTR)MakeParam(l.credit), (LPCSTR)MakeParam(l.credit1),
                (LPCSTR)MakeParam(l.credit2), (LPCSTR)MakeParam(l.credit3));
    CString answer;
    // A call that cannot be evaluated refuses too (the interpreter has reported).
    if (!CHelpers::EXEC_GetFunctionValue(call, answer, 0) || answer.IsEmpty())
        return 2;
    return std::atoi(answer);
}

void ReadPostingFacts(const std::vector<CPostingLine>& lines)
{
    if (lines.empty() || !appcore::CScriptReadCache::Active())
        return;
    CChartFacts chart;
    std::vector<CString> accounts;
    std::vector<CChartFacts::ValueAsk> values;
    for (const CPostingLine& l : lines) {
        accounts.push_back(l.debit);
        accounts.push_back(l.credit);
        const CString* debit[3] = {&l.debit1, &l.debit2, &l.debit3};
        const CString* credit[3] = {&l.credit1, &l.credit2, &l.credit3};
        for (short k = 1; k <= 3; ++k) {
            values.push_back({l.debit, k, *debit[k - 1]});
            values.push_back({l.credit, k, *credit[k - 1]});
        }
    }
    chart.LookUpAccounts(accounts);
    chart.LookUpValues(values);
}

BOOL TestPostingLines(const std::vector<CPostingLine>& lines, const CString& date, int branch)
{
    // The tests only read: what they ask of the chart and the books is read
    // ahead for all lines, and each line's test finds it read instead of
    // asking for each value.
    appcore::CScriptReadCache reads;
    ReadPostingFacts(lines);
    for (const CPostingLine& l : lines)
        if (TestPosting(date, l, branch) != 0)
            return FALSE;
    return TRUE;
}

CString PostingStatement(long id, unsigned npp, const CString& date, int branch, const CPostingLine& l)
{
    return GL_InsertProvodka0((unsigned)id, npp, date, l.debit, l.debit1, l.debit2, l.debit3, l.credit, l.credit1,
                              l.credit2, l.credit3, l.amount, l.quantity, l.note, l.kbkDebit, l.kbkCredit,
                              l.branch ? l.branch : branch, 0);
}

namespace {

// The stand-in id of statements made before the document's id is known.
const long kStandInId = 1;
const char* const kPostingInsert = "insert into ledmark_provodki (id,";
const char* const kValues = ") values (";

// Whether the text after the id ends the statement's one row of values:
// nothing follows its closing parenthesis.
bool OneRowOfValues(const CString& after)
{
    CString tail = after;
    tail.TrimRight();
    return tail.Right(1) == ")";
}

// Inserts of one row each joined into inserts of many: the server parses and
// answers one statement for a document's postings instead of one per line.
// An insert holds up to 1,000 rows and about 256 KB of text.
class CInsertJoiner {
public:
    // `head` is the statement up to its values ("insert into t (a,b) values "),
    // `row` its one row ("(1,2)"); a statement that is not such an insert
    // goes as it is with an empty `head`.
    void Add(const CString& head, const CString& row)
    {
        const bool joins = m_rows > 0 && !head.IsEmpty() && head == m_head && m_rows < kRows
                           && m_text.GetLength() + row.GetLength() < kLength;
        if (joins) {
            m_text += "," + row;
            ++m_rows;
            return;
        }
        End();
        m_head = head;
        m_text = head + row;
        m_rows = 1;
    }
    // The statements, each followed by "\n".
    CString Text()
    {
        End();
        return m_done;
    }

private:
    void End()
    {
        if (m_rows > 0)
            m_done += m_text + "\n";
        m_rows = 0;
        m_text.Empty();
    }

    static const int kRows = 1000;
    static const int kLength = 256 * 1024;
    CString m_done, m_head, m_text;
    int m_rows = 0;
};

// Adds one statement of the posting script to the joiner: an insert of one
// row of values joins its neighbours of the same column list.
void AddPostingStatement(CInsertJoiner& joiner, const CString& sql)
{
    const int values = sql.Find(kValues);
    const int at = values + (int)strlen(kValues) - 1;
    if (sql.Left((int)strlen(kPostingInsert)) != kPostingInsert || values < 0 || !OneRowOfValues(sql.Mid(at)))
        joiner.Add(CString(), sql);
    else
        joiner.Add(sql.Left(at), sql.Mid(at));
}

} // namespace

BOOL AppendPostingStatements(long id, const CString& date, int branch, const std::vector<CPostingLine>& lines,
                             CString& batch)
{
    // Making the statements only reads: the chart is read once per query.
    appcore::CScriptReadCache reads;
    CInsertJoiner statements;
    unsigned npp = 0;
    for (const CPostingLine& l : lines) {
        const CString sql = PostingStatement(id, ++npp, date, branch, l);
        if (sql.IsEmpty())
            return FALSE;
        AddPostingStatement(statements, sql);
    }
    batch += statements.Text();
    return TRUE;
}

BOOL CPostingStatements::Make(const CString& date, int branch, const std::vector<CPostingLine>& lines)
{
    m_parts.clear();
    m_made = false;
    appcore::CScriptReadCache reads;
    std::vector<std::pair<CString, CString>> parts;
    bool placed = true;
    unsigned npp = 0;
    for (const CPostingLine& l : lines) {
        const CString sql = PostingStatement(kStandInId, ++npp, date, branch, l);
        if (sql.IsEmpty())
            return FALSE;
        // The id is the first of the values; the column list before them
        // holds no text of the user's, so its end is found where it is.
        const int values = sql.Find(kValues);
        const CString first = FormatText("%ld,", kStandInId);
        const int at = values + (int)strlen(kValues);
        if (sql.Left((int)strlen(kPostingInsert)) != kPostingInsert || values < 0
            || sql.Mid(at, first.GetLength()) != first) {
            placed = false;
            continue;
        }
        parts.emplace_back(sql.Left(at), sql.Mid(at + first.GetLength() - 1));
    }
    m_parts = placed ? std::move(parts) : std::vector<std::pair<CString, CString>>();
    m_made = placed;
    return TRUE;
}

CString CPostingStatements::Batch(long id) const
{
    return Batch(FormatText("%ld", id));
}

CString CPostingStatements::Batch(const CString& id) const
{
    CInsertJoiner batch;
    for (const auto& [before, after] : m_parts)
        AddPostingStatement(batch, before + id + after);
    return batch.Text();
}

BOOL WritePostingBatch(long id, const CString& date, int branch, const std::vector<CPostingLine>& lines)
{
    CString batch;
    if (!AppendPostingStatements(id, date, branch, lines, batch))
        return FALSE;
    return batch.IsEmpty() || ExecuteSql(batch);
}

} // namespace nledmark
