#include "PostingBench.h"
#include "BenchSupport.h"
#include "RoundCost.h"
#include "StatementCapture.h"

#include <ScriptReadCache.h>
#include <ndbcore.h>

#include <algorithm>
#include <chrono>

double TimedSeconds(const std::function<bool()>& body, bool& ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = body() && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

namespace {

using Clock = std::chrono::steady_clock;

// When each question of the save being timed was shown.
std::vector<Clock::time_point>& QuestionsShown()
{
    static std::vector<Clock::time_point> shown;
    return shown;
}

double g_lastSaveWithItsAnswer = 0;
RoundCost g_lastSaveCost;
// What the last timed save handed its posting rules' test (no lines when it
// handed them nothing).
nledmark::CLastPostingTest g_lastSaveRules;

// The test of `rules`' postings, then their statements made (for a stand-in
// id, as a new document makes them ahead); false when the rules refused.
bool RunPostingRules(const nledmark::CLastPostingTest& rules)
{
    const std::vector<int> codes =
        nledmark::TestPostings(rules.date, *rules.lines, rules.branch, rules.tell, rules.accounts);
    std::vector<std::string> made;
    const bool madeAll = nledmark::PostingStatements(1, rules.date, rules.branch, *rules.lines, made);
    return madeAll && codes.size() == rules.lines->size()
           && std::all_of(codes.begin(), codes.end(), [](int code) { return code == 0; });
}

// The posting rules of the last timed save run alone on the same document's
// values, as the save ran them (RunPostingRules), in a script read cache of
// their own. What they ask of the chart and the books is read ahead untimed,
// as the save's checks read it ahead: those reads are the save's statements,
// counted in its replay. A second run in the same cache is no measure: it
// finds the first one's answers kept and took a fifth of the time, where the
// save's rules did not. Nothing is sent to be written; the few reads the rules
// send themselves (the branch's row, the working date) are counted here as in
// the replay, and printed. The seconds, or -1 when the save handed the rules
// nothing.
// The postings of a save whose rules only make their statements (set by
// SetPostingsMadeWithoutTest); no lines for the saves that test theirs.
nledmark::CLastPostingTest g_madeWithoutTest;

// The statements of `rules`' postings made alone, as a save that tests none
// has them made; false when the rules refused.
bool MakePostingStatementsAlone(const nledmark::CLastPostingTest& rules)
{
    std::vector<std::string> made;
    return nledmark::PostingStatements(1, rules.date, rules.branch, *rules.lines, made);
}

double PostingRulesAloneOfLastSave()
{
    const bool tested = g_lastSaveRules.lines && !g_lastSaveRules.lines->empty();
    const nledmark::CLastPostingTest& rules = tested ? g_lastSaveRules : g_madeWithoutTest;
    if (!rules.lines || rules.lines->empty())
        return -1;
    g_postingRulesAlonePostings = rules.lines->size();
    appcore::CScriptReadCache reads;
    nledmark::ReadPostingFacts(*rules.lines);
    StatementCapture capture;
    const auto start = Clock::now();
    const bool passed = tested ? RunPostingRules(rules) : MakePostingStatementsAlone(rules);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!passed) {
        std::fprintf(stderr, "the posting rules alone refused the save's postings\n");
        return -1;
    }
    g_postingRulesAloneReads = capture.statements().size();
    return seconds;
}

[[maybe_unused]] const bool g_rulesAloneSet = (g_postingRulesAloneOfLastSave = PostingRulesAloneOfLastSave, true);

} // namespace

void SetPostingsMadeWithoutTest(const CString& date, int branch, std::vector<nledmark::CPostingLine> lines)
{
    g_madeWithoutTest.date = date;
    g_madeWithoutTest.branch = branch;
    g_madeWithoutTest.lines = std::make_shared<const std::vector<nledmark::CPostingLine>>(std::move(lines));
}

void NoteQuestionShown()
{
    QuestionsShown().push_back(Clock::now());
}

double TimedSecondsSending(const std::function<bool()>& save, std::vector<std::string>& sent, bool& ok)
{
    QuestionsShown().clear();
    const long testedBefore = nledmark::LastPostingTest().token;
    const RoundCostProbe probe;
    StatementCapture capture;
    const auto start = Clock::now();
    const bool saved = save();
    const auto returned = Clock::now();
    sent = saved ? capture.statements() : std::vector<std::string>();
    LastCapturedSave() = {sent, saved ? capture.marks() : std::vector<TransactionMark>()};
    const auto stored = capture.lastSent();
    // After the statements were taken: the read of the server's counters is
    // no statement of the save's.
    g_lastSaveCost = probe.stop();
    g_lastSaveRules = nledmark::LastPostingTest();
    if (g_lastSaveRules.token == testedBefore)
        g_lastSaveRules.lines.reset();  // the save tested nothing in a read cache
    ok = saved && !sent.empty() && ok;
    // A question shown before the last statement (the book asked before the
    // save's transaction) leaves the save going on.
    auto end = returned;
    for (const auto shown : QuestionsShown())
        if (shown > stored) {
            end = shown;
            break;
        }
    g_lastSaveWithItsAnswer = std::chrono::duration<double>(returned - start).count();
    return std::chrono::duration<double>(end - start).count();
}

double LastSaveWithItsAnswer()
{
    return g_lastSaveWithItsAnswer;
}

RoundCost LastSaveCost()
{
    return g_lastSaveCost;
}

std::vector<std::string> RawDocumentStatements(const CString& headerSql, long id, const CString& date, int branch,
                                               const std::vector<nledmark::CPostingLine>& postings)
{
    std::vector<std::string> statements{headerSql.ToStdString()};
    // One insert per posting, as the posting script makes them.
    appcore::CScriptReadCache reads;
    std::vector<std::string> made;
    nledmark::PostingStatements(id, date, branch, postings, made);
    statements.insert(statements.end(), made.begin(), made.end());
    return statements;
}

void AppendStatementLines(const CString& sql, std::vector<std::string>& statements)
{
    for (const QString& line : sql.ToQString().split('\n', Qt::SkipEmptyParts))
        statements.push_back(line.toStdString());
}

namespace {

// A column as a quoted literal, NULL for null.
CString Quoted(const char* column)
{
    return FormatText(CurrentDialect() == SqlDialect::PostgreSql ? "quote_nullable(%s)" : "quote(%s)", column);
}

// A number column as its text, null for null.
CString NumberOrNull(const char* column)
{
    if (CurrentDialect() == SqlDialect::PostgreSql)
        return FormatText("coalesce(%s,'null')", (const char*)SqlAsText(column));
    return FormatText("coalesce(%s,'null')", column);
}

} // namespace

CString StoredPostingInserts(long above, long asId)
{
    // Each row's insert made by the server, the rows joined by line ends.
    const CString insert = FormatText(
        "concat('insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,"
        "deb_sb3,kbk_deb,kred0,kred1,kred2,kred3,kred_sb1,kred_sb2,kred_sb3,kbk_kred,kol,s,prim,fil_id) values (%ld,',"
        "npp,',''',d,''',''',deb0,''',''',deb1,''',''',deb2,''',''',deb3,''',',%s,',',%s,',',"
        "%s,',',%s,',''',kred0,''',''',kred1,''',''',kred2,''',''',kred3,''',',"
        "%s,',',%s,',',%s,',',%s,',',"
        "%s,',',s,',',%s,',',fil_id,')')",
        asId, (const char*)Quoted("deb_sb1"), (const char*)Quoted("deb_sb2"), (const char*)Quoted("deb_sb3"),
        (const char*)NumberOrNull("kbk_deb"), (const char*)Quoted("kred_sb1"), (const char*)Quoted("kred_sb2"),
        (const char*)Quoted("kred_sb3"), (const char*)NumberOrNull("kbk_kred"), (const char*)NumberOrNull("kol"),
        (const char*)Quoted("prim"));
    const std::string joined = BenchJoined(insert.ToStdString(), '\n');
    return ExecuteString(FormatText("select %s as str from ledmark_provodki where id>%ld", joined.c_str(), above));
}
