// What the chart of accounts says of the accounts and analytic values of a
// document's lines, asked of the ledger's scripts once per account and value
// while one set of lines is checked: the lines of a document name the same
// accounts again and again. Inside a script read cache the accounts and
// values of all lines may be read ahead, a query for all accounts and one per
// reference book.
#pragma once
#include "afx.h"

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <unordered_map>
#include <vector>

namespace nledmark {

class CChartFacts {
public:
    struct Account {
        bool zab = false;    // off-balance
        bool valid = false;  // may be posted
        bool kol = false;    // kept in quantities
        int book[3] = {0, 0, 0};  // reference book of analytic dimensions 1-3 (0 = none)
    };
    // An empty account has no facts (all false, no books).
    const Account& Of(const CString& account);
    // Whether `value` is a value of dimension k (1..3) of the account.
    bool ValueExists(const CString& account, short k, const CString& value);
    // The table of the book of dimension k (1..3) of the account ("" none).
    CString Dimension(const CString& account, int k);
    // The KOSGU code of an economic code for the account on a side
    // (GL_GetTailFromEKR).
    CString Tail(const CString& account, const CString& ekr, int side);

    // Reads what the chart says of the accounts not known yet in one script
    // call (GL_AccountFacts), which reads their chart rows in one query and
    // keeps them in the open script read cache, where the posting script
    // finds them too. Of then answers these accounts from memory, and so does
    // any CChartFacts while that read cache lasts. Outside a read cache
    // nothing is read ahead. A failed call keeps nothing: each account is
    // then asked on its own.
    void LookUpAccounts(const std::vector<CString>& accounts);

    // An analytic value a document names: of dimension k (1..3) of the account.
    struct ValueAsk {
        CString account;
        short k;
        CString value;
    };
    // Looks the values up in their reference books, in one query, and
    // keeps the answers in the open script read cache, where the posting
    // script and ValueExists find them. A failed query keeps nothing: each
    // value is then looked up (and the failure reported) on its own.
    void LookUpValues(const std::vector<ValueAsk>& asks);

private:
    // The facts of an account already read (here or, inside a script read
    // cache, by another CChartFacts), or null.
    const Account* Known(const CString& account);
    void Remember(const CString& account, const Account& facts);

public:
    // The hash of a short text (an account, an analytic value) by its
    // characters: the checks of a document's lines ask each account and value
    // several times a line, where an ordered map compared the texts at every
    // step of its search and the toolkit's seeded hash cost as much again.
    struct TextHash {
        size_t operator()(const CString& text) const noexcept
        {
            size_t hash = 14695981039346656037ull;
            for (const QChar c : text.ToQString()) {
                hash ^= c.unicode();
                hash *= 1099511628211ull;
            }
            return hash;
        }
    };

private:
    std::unordered_map<CString, Account, TextHash> m_accounts;
    // What was asked of an account: the account, a number (a dimension or a
    // side) and a text (a value or an economic code), kept as the texts they
    // are. The lines of a document ask them several times each, and a key
    // made of their bytes cost more than the answer kept under it.
    using FactKey = std::tuple<CString, int, CString>;
    struct FactKeyHash {
        size_t operator()(const FactKey& key) const noexcept
        {
            const TextHash text;
            return text(std::get<0>(key)) ^ (text(std::get<2>(key)) * 31u) ^ size_t(std::get<1>(key));
        }
    };
    std::unordered_map<FactKey, bool, FactKeyHash> m_values;
    // The counts of the values LookUpValues read, under the book and the
    // value: the check of each value takes its count here instead of making
    // the value's own query's text again to find it in the read cache.
    using BookValue = std::pair<int, CString>;
    struct BookValueHash {
        size_t operator()(const BookValue& key) const noexcept { return TextHash()(key.second) ^ size_t(key.first); }
    };
    std::unordered_map<BookValue, long long, BookValueHash> m_counted;
    std::unordered_map<FactKey, CString, FactKeyHash> m_dimensions;
    std::unordered_map<FactKey, CString, FactKeyHash> m_tails;
};

} // namespace nledmark
