#include "CChartFacts.h"

#include "AccountDimensions.h"
#include "AnalyticValueCheck.h"
#include "AccountFacts.h"
#include "ScriptReadCache.h"
#include "appcore.h"
#include "ledmark.h"
#include "ndbcore.h"

#include <QStringList>
#include <QStringTokenizer>
#include <any>
#include <map>
#include <set>
#include <unordered_set>

namespace nledmark {

namespace {

// Inside a script read cache the facts of an account are kept there too: the
// checks of a document's lines each take a CChartFacts of their own, and they
// find the accounts the save's other checks have read.
std::string KeptFactsKey(const CString& account)
{
    return "chart facts:" + account.ToStdString();
}

} // namespace

const CChartFacts::Account* CChartFacts::Known(const CString& account)
{
    auto found = m_accounts.find(account);
    if (found != m_accounts.end())
        return &found->second;
    if (const std::any* kept = appcore::CScriptReadCache::Find(KeptFactsKey(account)))
        return &m_accounts.emplace(account, std::any_cast<const Account&>(*kept)).first->second;
    return nullptr;
}

void CChartFacts::Remember(const CString& account, const Account& facts)
{
    m_accounts.emplace(account, facts);
    appcore::CScriptReadCache::Keep(KeptFactsKey(account), facts);
}

const CChartFacts::Account& CChartFacts::Of(const CString& account)
{
    if (const Account* known = Known(account))
        return *known;
    Account a;
    if (!account.IsEmpty()) {
        a.zab = GL_IsZab(account) != 0;
        a.valid = GL_Valid_Sch(account, 0, -1) != 0;
        a.kol = GL_Should_Have_Kol(account) != 0;
        for (short k = 1; k <= 3; ++k)
            a.book[k - 1] = GL_Get_SB(account, k);
    }
    Remember(account, a);
    return m_accounts.find(account)->second;
}

void CChartFacts::LookUpAccounts(const std::vector<CString>& accounts)
{
    if (!appcore::CScriptReadCache::Active())
        return;
    std::vector<CString> asked;
    std::unordered_set<CString, TextHash> seen;
    // A document's lines name a few accounts over and over: each is looked
    // for among the known ones once.
    for (const CString& account : accounts)
        if (!account.IsEmpty() && seen.insert(account).second && !Known(account))
            asked.push_back(account);
    if (asked.empty())
        return;
    const QStringList lines = GL_AccountFacts(asked).ToQString().split(QLatin1Char('\n'));
    if (lines.size() != (qsizetype)asked.size())
        return;  // the script failed (reported)
    std::vector<Account> facts;
    for (const QString& line : lines) {
        const QStringList numbers = line.split(QLatin1Char(' '));
        if (numbers.size() != 6)
            return;
        int n[6];
        for (int i = 0; i < 6; ++i) {
            bool ok = false;
            n[i] = numbers[i].toInt(&ok);
            if (!ok)
                return;
        }
        Account a;
        a.zab = n[0] != 0;
        a.valid = n[1] != 0;
        a.kol = n[2] != 0;
        for (int k = 0; k < 3; ++k)
            a.book[k] = n[3 + k];
        facts.push_back(a);
    }
    for (size_t i = 0; i < asked.size(); ++i)
        Remember(asked[i], facts[i]);
}

bool CChartFacts::ValueExists(const CString& account, short k, const CString& value)
{
    FactKey key{account, k, value};
    auto found = m_values.find(key);
    if (found == m_values.end()) {
        // An account whose chart row was read already is not asked of the
        // chart again for each of its values.
        const Account* known = k >= 1 && k <= 3 ? Known(account) : nullptr;
        const long long* counted = nullptr;
        if (known) {
            const auto count = m_counted.find({known->book[k - 1], value});
            counted = count != m_counted.end() ? &count->second : nullptr;
        }
        const bool exists = known ? GL_Verify_SB_Known(account, known->zab, known->book[k - 1], value, counted) != 0
                                  : GL_Verify_SB(account, k, value) != 0;
        found = m_values.emplace(std::move(key), exists).first;
    }
    return found->second;
}

CString CChartFacts::Dimension(const CString& account, int k)
{
    FactKey key{account, k, CString()};
    auto found = m_dimensions.find(key);
    if (found == m_dimensions.end()) {
        // An account whose chart row was read already names its books there.
        const Account* known = k >= 1 && k <= 3 ? Known(account) : nullptr;
        const int book = known ? known->book[k - 1] : 0;
        const CString table =
            !known ? DimensionTable(account, k) : book ? I_GetSprTableName(book) : CString();
        found = m_dimensions.emplace(std::move(key), table).first;
    }
    return found->second;
}

CString CChartFacts::Tail(const CString& account, const CString& ekr, int side)
{
    FactKey key{account, side, ekr};
    auto found = m_tails.find(key);
    if (found == m_tails.end())
        found = m_tails.emplace(std::move(key), GL_GetTailFromEKR(account, ekr, side)).first;
    return found->second;
}

namespace {

// The test of one value as GL_Verify_SB and the posting script write it (the
// key of its count in the read cache): the key compared as text (a number
// column compared with a text would take the text's leading digits).
// `literal` is the value quoted for SQL.
std::string ValueCountSql(const std::string& table, const std::string& key, const std::string& literal)
{
    return "select count(*) as cnt from " + table + " where concat(" + key + ",'')='" + literal + "'";
}

// The counts of the query's one text, as many as asked; empty when it holds
// anything else.
std::vector<long long> ReadCounts(const QString& text, size_t asked)
{
    std::vector<long long> counts;
    counts.reserve(asked);
    for (const QStringView word : QStringTokenizer(text, QLatin1Char(' '))) {
        bool number = false;
        counts.push_back(word.toLongLong(&number));
        if (!number)
            return {};
    }
    if (counts.size() != asked)
        return {};
    return counts;
}

} // namespace

void CChartFacts::LookUpValues(const std::vector<ValueAsk>& asks)
{
    if (!appcore::CScriptReadCache::Active())
        return;
    std::map<int, std::set<CString>> byBook;
    for (const ValueAsk& ask : asks) {
        if (ask.account.IsEmpty() || ask.value.IsEmpty() || ask.k < 1 || ask.k > 3)
            continue;
        const int book = Of(ask.account).book[ask.k - 1];
        if (book != 0)
            byBook[book].insert(ask.value);
    }
    // One query for all the books: a pass over each book in a derived table of
    // one row, each value counted by the same comparison as its own query.
    // The counts come back as one text: a row of hundreds of columns is read
    // column by column, and the driver walks all the row's columns for each.
    // A pass counts at most kPassValues values: a derived table of more
    // columns than PostgreSQL's 1664 would be refused.
    constexpr size_t kPassValues = 1000;
    std::vector<std::string> asked;  // each value's own query, the key of its count
    std::vector<BookValue> askedValues;  // the book and value of each
    std::vector<CString> counted;
    std::string books;
    int passes = 0;
    for (const auto& [book, values] : byBook) {
        const std::string table = I_GetSprTableName(book).ToStdString();
        const std::string key = I_GetSprFieldId(book).ToStdString();
        if (table.empty() || key.empty())
            continue;
        std::string counts;
        size_t inPass = 0;
        const auto endPass = [&] {
            if (counts.empty())
                return;
            books += books.empty() ? "(select " : " cross join (select ";
            books += counts + " from " + table + ") b" + std::to_string(passes);
            ++passes;
            counts.clear();
            inPass = 0;
        };
        for (const CString& value : values) {
            const std::string literal = MakeSqlStr(value).ToStdString();
            std::string sql = ValueCountSql(table, key, literal);
            // A value asked before in the same scope is known already.
            long long known = 0;
            if (appcore::CScriptReadCache::FindCount(sql, known)) {
                m_counted.emplace(BookValue{book, value}, known);
                continue;
            }
            const std::string column = "c" + std::to_string(asked.size());
            // A comparison counted as 1 or 0 by the server's case, not summed as
            // itself: PostgreSQL sums no booleans.
            counts += counts.empty() ? "sum(case when concat(" : ",sum(case when concat(";
            counts += key + ",'')='" + literal + "' then 1 else 0 end) as " + column;
            counted.push_back(("coalesce(b" + std::to_string(passes) + "." + column + ",0)").c_str());
            asked.push_back(std::move(sql));
            askedValues.emplace_back(book, value);
            if (++inPass == kPassValues)
                endPass();
        }
        endPass();
    }
    if (asked.empty())
        return;
    // A failure is reported, and each value is then asked on its own.
    bool ok = false;
    const std::string query =
        "select " + SqlJoinTexts("' '", counted).ToStdString() + " as counts from " + books;
    const CString text = ExecuteString(query.c_str(), ok);
    if (!ok || text.IsEmpty())
        return;
    const std::vector<long long> counts = ReadCounts(text.ToQString(), asked.size());
    for (size_t i = 0; i < counts.size(); ++i) {
        appcore::CScriptReadCache::KeepCount(asked[i], counts[i]);
        m_counted.emplace(askedValues[i], counts[i]);
    }
}

} // namespace nledmark
