#include "PostingLines.h"
#include "LineChecks.h"

#include "CChartFacts.h"
#include "ScriptReadCache.h"
#include "SqlTextLiteral.h"
#include "TestedPostingValues.h"
#include "appcore.h"
#include "ledmark.h"
#include "ndbcore.h"

#include <QStringTokenizer>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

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

namespace {

int BranchOf(const CPostingLine& l, int branch)
{
    return l.branch ? l.branch : branch;
}

// A branch's number as plain digits, made once for the postings of one
// branch: the checked formatter costs more than the rest of a posting's values
// together, and a document's postings are of its branch as a rule.
class CBranchText {
public:
    const CString& Of(int branch)
    {
        if (branch != m_branch || m_text.IsEmpty()) {
            m_branch = branch;
            m_text = CString(QString::number(branch));
        }
        return m_text;
    }

private:
    int m_branch = 0;
    CString m_text;
};

// The values of a posting as the rules' test of a document's postings
// outside a read cache takes them (GL_TestProvodki): all but the note. Each
// value is copied once, straight into the list (a list of values given in
// braces is copied twice).
void AddPostingValues(std::vector<CString>& values, const CPostingLine& l, int branch, CBranchText& branchText)
{
    for (const CString* value : {&l.debit, &l.debit1, &l.debit2, &l.debit3, &l.credit, &l.credit1, &l.credit2,
                                 &l.credit3, &l.amount, &l.quantity, &l.kbkDebit, &l.kbkCredit})
        values.push_back(*value);
    values.push_back(branchText.Of(BranchOf(l, branch)));
}

// The values of a posting its shape in the rules is made of, beside its
// branch: all of them but the amount, the quantity and the note.
std::array<const CString*, 10> ShapeValues(const CPostingLine& l)
{
    return {&l.debit, &l.debit1, &l.debit2, &l.debit3, &l.credit, &l.credit1, &l.credit2, &l.credit3,
            &l.kbkDebit, &l.kbkCredit};
}

// Whether two postings, each of its branch, are of one set. The strings are
// compared as the strings they hold (their lengths first, in place), the
// first analytic values and the accounts first: postings of two sets mostly
// differ there.
bool SameShape(const CPostingLine& a, int branchOfA, const CPostingLine& b, int branchOfB)
{
    if (branchOfA != branchOfB)
        return false;
    static constexpr CString CPostingLine::*kOrder[] = {
        &CPostingLine::debit1, &CPostingLine::credit1, &CPostingLine::debit,    &CPostingLine::credit,
        &CPostingLine::debit2, &CPostingLine::credit2, &CPostingLine::debit3,   &CPostingLine::credit3,
        &CPostingLine::kbkDebit, &CPostingLine::kbkCredit};
    for (const auto value : kOrder)
        if ((a.*value).ToQString() != (b.*value).ToQString())
            return false;
    return true;
}

// The postings' values as the rules' calls by sets take them
// (GL_TestProvodkiShaped, GL_InsertProvodkiShaped): each set of the values a
// shape is made of once, and each posting its set's number, amount, quantity
// and, for the statements, note. A document's hundred postings name a few
// sets: the other ten values of a posting go to the rules once per set
// instead of once per posting, and the rules find each set's shape once.
struct CShapedValues {
    std::vector<CString> shapes;
    std::vector<CString> postings;
};

// The text of set number `number` (from 1), made once for the thread: a
// save's sets are numbered from 1 again.
const CString& SetNumberText(size_t number)
{
    static thread_local std::vector<CString> texts;
    while (texts.size() < number)
        texts.emplace_back(QString::number(qulonglong(texts.size() + 1)));
    return texts[number - 1];
}

CShapedValues ShapedValues(const std::vector<CPostingLine>& lines, int branch, bool withNote)
{
    CShapedValues made;
    made.postings.reserve(lines.size() * (withNote ? 4 : 3));
    // The first posting of each set and its branch.
    std::vector<std::pair<const CPostingLine*, int>> sets;
    // A posting is looked for among the set the posting before named and the
    // sets made last (postings of a set mostly follow one another, or a few
    // sets take turns); a posting of none of them starts a set of its own.
    // A set named again further apart is handed over twice, and the rules
    // find its shape by its values as before: no set is ever looked for
    // among all the others. Where the sets made last have not served the
    // first postings (each line of a receipt its own item), they are not
    // looked among any more: only the set before is.
    const size_t kRecent = 8, kTried = 16;
    size_t tried = 0, served = 0;
    CBranchText branchText;
    size_t last = 0;
    for (const CPostingLine& l : lines) {
        const int b = BranchOf(l, branch);
        size_t set = sets.size();
        if (!sets.empty() && SameShape(*sets[last].first, sets[last].second, l, b)) {
            set = last;
        } else if (served > 0 || tried < kTried) {
            ++tried;
            for (size_t k = sets.size(); k > 0 && k + kRecent > sets.size(); --k)
                if (k - 1 != last && SameShape(*sets[k - 1].first, sets[k - 1].second, l, b)) {
                    set = k - 1;
                    ++served;
                    break;
                }
        }
        if (set == sets.size()) {
            if (sets.empty())
                made.shapes.reserve(lines.size() * (ShapeValues(l).size() + 1));
            sets.emplace_back(&l, b);
            for (const CString* value : ShapeValues(l))
                made.shapes.push_back(*value);
            made.shapes.push_back(branchText.Of(b));
        }
        last = set;
        made.postings.push_back(SetNumberText(set + 1));
        made.postings.push_back(l.amount);
        made.postings.push_back(l.quantity);
        if (withNote)
            made.postings.push_back(l.note);
    }
    return made;
}

// The values of a posting the rules test, beside its branch (the note is not
// tested).
std::array<const CString*, 12> TestedValues(const CPostingLine& l)
{
    return {&l.debit, &l.debit1, &l.debit2, &l.debit3, &l.credit, &l.credit1, &l.credit2,
            &l.credit3, &l.amount, &l.quantity, &l.kbkDebit, &l.kbkCredit};
}

// The key under which a posting's verdict is kept: the values it was tested
// with, joined as the texts they are (a key is made twice for every posting of
// a save, and a posting's values are seldom needed in any other encoding).
CString VerdictKey(const CPostingLine& l, int branch)
{
    QString key;
    key.reserve(128);
    for (const CString* value : TestedValues(l)) {
        key += value->ToQString();
        key += QChar(0x1f);
    }
    key += QString::number(BranchOf(l, branch));
    return CString(key);
}

// Whether two postings carry the same values for the rules' test, as their
// verdict keys say, each of its document's branch.
bool SameTestedValues(const CPostingLine& a, int branchOfA, const CPostingLine& b, int branchOfB)
{
    if (BranchOf(a, branchOfA) != BranchOf(b, branchOfB))
        return false;
    const auto ours = TestedValues(a), theirs = TestedValues(b);
    for (std::size_t i = 0; i < ours.size(); ++i)
        if (!(*ours[i] == *theirs[i]))
            return false;
    return true;
}

bool SameTestedValues(const CPostingLine& a, const CPostingLine& b, int branch)
{
    return SameTestedValues(a, branch, b, branch);
}

// The postings of this thread's last test whose values the rules keep
// (GL_TestProvodkiShaped): a save that tests its postings and then asks for
// their statements, every value but the note unchanged, hands the rules only
// the notes the second time. Valid while the read cache of the test keeps
// its reads (generation 0: none kept).
struct CTestedPostings {
    unsigned long long generation = 0;
    long token = 0;
    CString date;
    int branch = 0;
    bool tell = false, accounts = false;
    // The lines tested, shared with the verdicts that asked for the test: a
    // save's hundred lines are thirteen hundred texts, each copied would be
    // counted again and given back at the next save.
    std::shared_ptr<const std::vector<CPostingLine>> lines;
};

CTestedPostings& TestedPostings()
{
    static thread_local CTestedPostings tested;
    return tested;
}

// Whether the rules keep the values of `lines` under document date `date` and
// `branch` from the last test: the same postings in the same order, each with
// the values it was tested with, in the same read cache.
bool TestedAsTheyAre(const CString& date, int branch, const std::vector<CPostingLine>& lines)
{
    const CTestedPostings& tested = TestedPostings();
    if (tested.generation == 0 || tested.generation != appcore::CScriptReadCache::Generation() || !tested.lines
        || tested.lines->size() != lines.size() || !(tested.date == date))
        return false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!SameTestedValues((*tested.lines)[i], tested.branch, lines[i], branch))
            return false;
    return true;
}

// The literal the rules make of a note (Ledger.sql_text_or_null), made here
// for a note they would write between quotes as it is: not empty, no blank
// at either end to trim, of characters of one UTF-16 unit each and nothing
// db.str would escape. False for any other note, which the rules quote
// themselves. A save's hundred notes then cost the rules no host call each.
bool PlainNoteLiteral(const CString& note, std::string& literal)
{
    const QString& text = note.ToQString();
    if (text.isEmpty())
        return false;
    const auto blank = [](char16_t unit) { return unit == ' ' || (unit >= '\t' && unit <= '\r'); };
    if (blank(text.front().unicode()) || blank(text.back().unicode()))
        return false;
    for (const QChar unit : text)
        if (unit.unicode() == 0 || unit.isSurrogate())
            return false;
    const QByteArray utf8 = text.toUtf8();
    const std::string_view bytes(utf8.constData(), size_t(utf8.size()));
    if (!appcore::QuotedAsItIs(bytes))
        return false;
    literal.reserve(bytes.size() + 2);
    literal.assign(1, '\'');
    literal.append(bytes);
    literal.push_back('\'');
    return true;
}

} // namespace

namespace {

// TestPostings of the lines `shared` holds, or of `lines` when it holds none
// (copied into the kept test only when the rules keep their values).
std::vector<int> TestPostingsSharing(const CString& date, const std::vector<CPostingLine>& lines,
                                     std::shared_ptr<const std::vector<CPostingLine>> shared, int branch, bool tell,
                                     bool accounts)
{
    if (lines.empty())
        return {};
    // Inside a read cache the rules keep the values for the statements a
    // save asks for next; a test of other postings takes the place of this.
    CTestedPostings& tested = TestedPostings();
    tested.generation = 0;
    const unsigned long long generation = appcore::CScriptReadCache::Generation();
    const int mode = tell ? 1 : 0;
    CString answerText;
    if (generation != 0) {
        const CShapedValues shaped = ShapedValues(lines, branch, false);
        answerText = GL_TestProvodkiShaped(++tested.token, date, mode, accounts ? 1 : 0, shaped.shapes,
                                           shaped.postings);
    } else {
        std::vector<CString> values;
        values.reserve(lines.size() * 13);
        CBranchText branchText;
        for (const CPostingLine& l : lines)
            AddPostingValues(values, l, branch, branchText);
        answerText = GL_TestProvodki(date, mode, accounts ? 1 : 0, values);
    }
    const QString answer = answerText.ToQString();
    std::vector<int> codes;
    for (const QStringView word : QStringTokenizer(answer, QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool number = false;
        const int code = word.toInt(&number);
        // A failure never reads as "all is well".
        if (!number)
            return {-1};
        codes.push_back(code);
    }
    if (codes.empty() || codes.size() > lines.size())
        return {-1};
    if (generation != 0 && generation == appcore::CScriptReadCache::Generation()) {
        tested.generation = generation;
        tested.date = date;
        tested.branch = branch;
        tested.tell = tell;
        tested.accounts = accounts;
        tested.lines = shared ? std::move(shared) : std::make_shared<const std::vector<CPostingLine>>(lines);
    }
    return codes;
}

} // namespace

std::vector<int> TestPostings(const CString& date, const std::vector<CPostingLine>& lines, int branch, bool tell,
                              bool accounts)
{
    return TestPostingsSharing(date, lines, nullptr, branch, tell, accounts);
}

CLastPostingTest LastPostingTest()
{
    const CTestedPostings& tested = TestedPostings();
    return {tested.token, tested.date, tested.branch, tested.tell, tested.accounts, tested.lines};
}

int TestPosting(const CString& date, const CPostingLine& l, int branch)
{
    const std::vector<int> codes = TestPostings(date, {l}, branch, true, true);
    return codes.size() == 1 ? codes[0] : -1;
}

CPostingVerdicts::CPostingVerdicts(const CString& date, int branch, bool accounts)
    : m_date(date), m_branch(branch), m_accounts(accounts)
{
}

void CPostingVerdicts::Ask(std::vector<CPostingLine> lines)
{
    m_asked = std::make_shared<const std::vector<CPostingLine>>(std::move(lines));
    const std::vector<CPostingLine>& asked = *m_asked;
    const std::vector<int> codes = TestPostingsSharing(m_date, asked, m_asked, m_branch, false, m_accounts);
    m_codes.assign(asked.size(), -1);
    for (size_t i = 0; i < codes.size() && i < asked.size(); ++i)
        m_codes[i] = codes[i];
    m_next = 0;
    m_keys.clear();
}

long CPostingVerdicts::Asked(const CPostingLine& line) const
{
    if (!m_asked)
        return -1;
    const std::vector<CPostingLine>& asked = *m_asked;
    if (m_next < asked.size() && SameTestedValues(asked[m_next], line, m_branch))
        return long(m_next++);
    if (m_keys.empty() && !asked.empty()) {
        m_keys.reserve(asked.size());
        for (size_t i = 0; i < asked.size(); ++i)
            m_keys.emplace_back(VerdictKey(asked[i], m_branch), long(i));
        std::stable_sort(m_keys.begin(), m_keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    const CString key = VerdictKey(line, m_branch);
    const auto found = std::lower_bound(m_keys.begin(), m_keys.end(), key,
                                        [](const auto& a, const CString& k) { return a.first < k; });
    if (found == m_keys.end() || found->first != key)
        return -1;
    m_next = size_t(found->second) + 1;
    return found->second;
}

int CPostingVerdicts::Test(const CPostingLine& line) const
{
    const long asked = Asked(line);
    if (asked >= 0 && m_codes[size_t(asked)] == 0)
        return 0;
    const std::vector<int> codes = TestPostings(m_date, {line}, m_branch, true, m_accounts);
    return codes.size() == 1 ? codes[0] : -1;
}

BOOL CPostingVerdicts::TestLines(const std::vector<CPostingLine>& lines) const
{
    for (const CPostingLine& l : lines)
        if (Test(l) != 0)
            return FALSE;
    return TRUE;
}

void ReadPostingFacts(const std::vector<CPostingLine>& lines)
{
    if (lines.empty() || !appcore::CScriptReadCache::Active())
        return;
    CChartFacts chart;
    std::vector<CString> accounts;
    std::vector<CChartFacts::ValueAsk> values;
    // A document's lines ask hundreds of values: grown step by step, the
    // vectors would copy them all again at every step.
    accounts.reserve(2 * lines.size());
    values.reserve(6 * lines.size());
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
    // ahead for all lines, and the rules' one call for the lines finds it
    // read instead of asking for each value.
    appcore::CScriptReadCache reads;
    ReadPostingFacts(lines);
    const std::vector<int> codes = TestPostings(date, lines, branch, true, true);
    return codes.size() == lines.size() && std::all_of(codes.begin(), codes.end(), [](int c) { return c == 0; });
}

namespace {

// The stand-in id of statements made before the document's id is known.
const long kStandInId = 1;
constexpr std::string_view kPostingInsert = "insert into ledmark_provodki (id,";
constexpr std::string_view kValues = ") values (";

// Whether the text after the id ends the statement's one row of values:
// nothing but blanks follows its closing parenthesis.
bool OneRowOfValues(std::string_view after)
{
    size_t end = after.size();
    while (end > 0 && (after[end - 1] == ' ' || (after[end - 1] >= '\t' && after[end - 1] <= '\r')))
        --end;
    return end > 0 && after[end - 1] == ')';
}

// Inserts of one row each joined into inserts of many: the server parses and
// answers one statement for a document's postings instead of one per line.
// An insert holds up to 1,000 rows and about 256 KB of text. The statements
// are taken as the posting script gives them, in UTF-8, and copied once, into
// the joined text, which becomes the batch's text once at the end.
class CInsertJoiner {
public:
    // Adds one statement of the posting script: an insert of one row of
    // values joins its neighbours of the same column list; any other
    // statement goes as it is.
    void Add(std::string_view sql)
    {
        // A posting's statement begins as the one before it, as a rule: its
        // row then follows the same column list, without a search for it.
        if (m_rows > 0 && !m_head.empty() && sql.size() > m_head.size() && sql.compare(0, m_head.size(), m_head) == 0
            && sql[m_head.size()] == '(' && OneRowOfValues(sql.substr(m_head.size()))) {
            AddRow(m_head.size(), sql);
            return;
        }
        const size_t found = sql.find(kValues);
        const size_t at = found + kValues.size() - 1;
        if (sql.substr(0, kPostingInsert.size()) != kPostingInsert || found == std::string_view::npos
            || !OneRowOfValues(sql.substr(at))) {
            Start(std::string_view(), sql);
            return;
        }
        AddRow(at, sql);
    }
    // The statements, each followed by "\n", in UTF-8.
    std::string Utf8()
    {
        End();
        return std::move(m_done);
    }
    // The same as the batch's text.
    CString Text() { return CString(Utf8()); }
    // The statements apart, each a text of its own.
    QStringList Apart()
    {
        m_apart = true;
        End();
        return std::move(m_list);
    }

private:
    // The row of `sql` after its first `head` bytes, joined to the insert
    // under way when that has the same head.
    void AddRow(size_t head, std::string_view sql)
    {
        const std::string_view row = sql.substr(head);
        if (m_rows > 0 && m_rows < kRows && m_text.size() + row.size() < kLength && !m_head.empty()
            && m_head == sql.substr(0, head)) {
            m_text += ',';
            m_text += row;
            ++m_rows;
            return;
        }
        Start(sql.substr(0, head), row);
    }
    void Start(std::string_view head, std::string_view row)
    {
        End();
        m_head.assign(head);
        m_text = m_head;
        m_text += row;
        m_rows = 1;
    }
    void End()
    {
        if (m_rows > 0 && m_apart) {
            m_list.append(QString::fromUtf8(m_text));
        } else if (m_rows > 0) {
            m_done += m_text;
            m_done += '\n';
        }
        m_rows = 0;
        m_text.clear();
    }

    static const int kRows = 1000;
    static const size_t kLength = 256 * 1024;
    std::string m_done, m_head, m_text;
    int m_rows = 0;
    // Apart(): the statements go to the list as each ends.
    bool m_apart = false;
    QStringList m_list;
};

} // namespace

bool PostingStatements(long id, const CString& date, int branch, const std::vector<CPostingLine>& lines,
                       std::vector<std::string>& statements)
{
    statements.clear();
    KeepRefusedPosting(-1);
    if (lines.empty())
        return true;
    bool asked = false;
    if (TestedAsTheyAre(date, branch, lines)) {
        // The rules keep every value but the notes from the lines' test; a
        // note quoted here goes as its literal, and as "" among the notes.
        std::vector<CString> notes(lines.size());
        std::vector<std::string> literals(lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            // The lines of a document mostly carry the note of the line
            // before (an order's every line its header's): its literal, or
            // the note itself, is taken from there instead of made again.
            if (i > 0 && lines[i].note == lines[i - 1].note) {
                literals[i] = literals[i - 1];
                notes[i] = notes[i - 1];
            } else if (!PlainNoteLiteral(lines[i].note, literals[i])) {
                notes[i] = lines[i].note;
            }
        }
        if (!GL_InsertProvodkiTested(TestedPostings().token, (unsigned)id, date, notes, literals, statements)) {
            statements.clear();
            return false;
        }
        asked = !statements.empty();
    }
    if (!asked) {
        const CShapedValues shaped = ShapedValues(lines, branch, true);
        if (!GL_InsertProvodkiShaped((unsigned)id, date, shaped.shapes, shaped.postings, statements)) {
            statements.clear();
            return false;
        }
    }
    // A refusal is one empty statement, with the number of the posting
    // refused after it when the rules know it: the user has been told why.
    if (!statements.empty() && statements.size() <= 2 && statements[0].empty()) {
        if (statements.size() == 2)
            KeepRefusedPosting(std::atol(statements[1].c_str()) - 1);
        statements.clear();
        return false;
    }
    const bool whole = statements.size() == lines.size()
                       && std::none_of(statements.begin(), statements.end(),
                                       [](const std::string& sql) { return sql.empty(); });
    if (whole)
        return true;
    statements.clear();
    AfxMessageBox("Сценарий проводок дал ответ не того вида: проводки не записаны.", MB_OK | MB_ICONSTOP);
    return false;
}

namespace {

// The statements of the lines joined into inserts of many rows, as
// AppendPostingStatements appends them, in UTF-8.
bool JoinedPostingStatements(long id, const CString& date, int branch, const std::vector<CPostingLine>& lines,
                             std::string& batch)
{
    // Making the statements only reads: the chart is read once per query.
    appcore::CScriptReadCache reads;
    std::vector<std::string> made;
    if (!PostingStatements(id, date, branch, lines, made))
        return false;
    CInsertJoiner statements;
    for (const std::string& sql : made)
        statements.Add(sql);
    batch = statements.Utf8();
    return true;
}

} // namespace

BOOL AppendPostingStatements(long id, const CString& date, int branch, const std::vector<CPostingLine>& lines,
                             CString& batch)
{
    std::string joined;
    if (!JoinedPostingStatements(id, date, branch, lines, joined))
        return FALSE;
    batch += CString(joined);
    return TRUE;
}

BOOL CPostingStatements::Make(const CString& date, int branch, const std::vector<CPostingLine>& lines)
{
    m_parts.clear();
    m_made = false;
    appcore::CScriptReadCache reads;
    std::vector<std::string> made;
    if (!PostingStatements(kStandInId, date, branch, lines, made))
        return FALSE;
    std::vector<std::pair<std::string, std::string>> parts;
    const std::string first = std::to_string(kStandInId) + ",";
    for (const std::string& sql : made) {
        // The id is the first of the values; the column list before them
        // holds no text of the user's, so its end is found where it is.
        const size_t values = sql.find(kValues);
        const size_t at = values + kValues.size();
        if (std::string_view(sql).substr(0, kPostingInsert.size()) != kPostingInsert || values == std::string::npos
            || std::string_view(sql).substr(at, first.size()) != first)
            return TRUE;  // no place for the id: the save makes the postings itself
        parts.emplace_back(sql.substr(0, at), sql.substr(at + first.size() - 1));
    }
    m_parts = std::move(parts);
    m_made = true;
    return TRUE;
}

CString CPostingStatements::Batch(long id) const
{
    return Batch(FormatText("%ld", id));
}

namespace {

// The statements with the document's id written between each one's parts,
// joined as the posting script's inserts join.
template <class Parts>
CInsertJoiner JoinedWithId(const Parts& parts, const std::string& written)
{
    CInsertJoiner batch;
    std::string sql;
    for (const auto& [before, after] : parts) {
        sql.assign(before);
        sql += written;
        sql += after;
        batch.Add(sql);
    }
    return batch;
}

} // namespace

CString CPostingStatements::Batch(const CString& id) const
{
    return JoinedWithId(m_parts, id.ToStdString()).Text();
}

QStringList CPostingStatements::Statements(long id) const
{
    return JoinedWithId(m_parts, std::to_string(id)).Apart();
}

BOOL WritePostingBatch(long id, const CString& date, int branch, const std::vector<CPostingLine>& lines)
{
    // The batch goes to the database as the UTF-8 it was joined in.
    std::string batch;
    if (!JoinedPostingStatements(id, date, branch, lines, batch))
        return FALSE;
    return batch.empty() || ExecuteSql(batch.c_str());
}

} // namespace nledmark
