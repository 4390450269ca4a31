/*
 * Reads the main book's grouped figures through two configuration calls and answers each page from
 * them. Read parses each "@"-joined row and files it by synthetic account into the period or the
 * before map. PeriodRows and Before then filter one synthetic account's rows by KBK and
 * SideIsAccount. Accounts lists the KOSGU-carrying sides as pages. Read must precede the other
 * calls, which otherwise see empty maps.
 */
#include "MainBookFigures.h"

#include "BookFigureCalls.h"
#include "LedgerFilters.h"
#include "MainBookPage.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace nledmark {

namespace {

bool AccountCode(const CString& account)
{
    // An empty account never reaches this check, since Read tests for emptiness first.
    return account.GetLength() == 9 && IsDigitsOnly(account);
}

bool KbkIs(const BookFigureRow& row, const CString& kbk)
{
    // kNoKbk matches only rows without a KBK, and an empty kbk matches every row. Otherwise the
    // two compare as numbers, so "012" equals "12".
    if (kbk == kNoKbk)
        return row.kbkNull;
    return kbk.IsEmpty() || (!row.kbkNull && atol(row.kbk) == atol(kbk));
}

} // namespace

double Kopecks(double amount)
{
    // Rounds to two decimals: 12.3456 becomes 1234.56 hundredths, which rounds to 1235, giving
    // 12.35.
    return std::round(amount * 100) / 100;
}

bool SideIsAccount(const CString& code, const CString& s0, const CString& s1, const CString& s2, const CString& s3)
{
    // The synthetic part must match exactly; a source of 0, an analytic code of 00 or a KOSGU of
    // 000 in the code accepts any value there.
    if (s1 != code.Mid(1, 3))
        return false;
    const CString source = code.Left(1), analytic = code.Mid(4, 2), kosgu = code.Mid(6, 3);
    return (analytic == "00" || s2 == analytic) && (kosgu == "000" || s3 == kosgu) && (source == "0" || s0 == source);
}

namespace {

// A row of the grouped figures as the script writes it: source, synthetic
// account, analytic code, KOSGU, whether the group carries its KOSGU, KBK,
// month, the correspondent's four parts, debit and credit, joined by "@".
bool ReadFigureRow(const std::string& text, BookFigureRow& row)
{
    CString fields[13];
    size_t at = 0;
    for (int i = 0; i < 13; ++i) {
        // The first twelve fields end at the next "@". The thirteenth runs to the end and must
        // hold no "@", so a row with fewer or more than thirteen fields is rejected.
        const size_t end = i < 12 ? text.find('@', at) : text.size();
        if (end == std::string::npos || (i == 12 && text.find('@', at) != std::string::npos))
            return false;
        fields[i] = CString(text.data() + at, int(end - at));
        at = end + 1;
    }
    row.a0 = fields[0];
    row.a1 = fields[1];
    row.a2 = fields[2];
    row.a3 = fields[3];
    row.hasKosgu = atoi(fields[4]) > 0;
    row.kbk = fields[5];
    row.kbkNull = row.kbk.IsEmpty();
    row.month = atoi(fields[6]);
    row.c0 = fields[7];
    row.c1 = fields[8];
    row.c2 = fields[9];
    row.c3 = fields[10];
    row.debit = atof(fields[11]);
    row.credit = atof(fields[12]);
    return true;
}

} // namespace

bool MainBookFigures::Read(const CMainBookRequest& request, const CString& account)
{
    if (!account.IsEmpty() && !AccountCode(account))
        return false;
    // The rules of what a posting gives an account are the configuration's:
    // the scripts group the figures as they read one account's balance and
    // turnover.
    const CString from = DMGtoStr(request.from);
    std::vector<std::string> period, before;
    if (!GL_GetOborotGroups(from, DMGtoStr(request.to), account, request.branches, period)
        || !GL_GetOstGroups(from, account, request.branches, before))
        return false;
    // Period rows go to m_period and balance rows to m_before; any unparsable row makes Read
    // return false.
    for (auto [rows, into] : {std::pair{&period, &m_period}, std::pair{&before, &m_before}})
        for (const std::string& text : *rows) {
            BookFigureRow row;
            if (!ReadFigureRow(text, row))
                return false;
            // Cleared for one account, so Accounts lists no pages from these rows.
            if (!account.IsEmpty())
                row.hasKosgu = false;
            (*into)[row.a1].push_back(row);
        }
    return true;
}

std::vector<const BookFigureRow*> MainBookFigures::PeriodRows(const CString& account, const CString& kbk) const
{
    std::vector<const BookFigureRow*> rows;
    // The returned pointers point into m_period and stay valid while this object is unchanged.
    const auto found = m_period.find(account.Mid(1, 3));
    if (found == m_period.end())
        return rows;
    for (const BookFigureRow& row : found->second)
        if (KbkIs(row, kbk) && SideIsAccount(account, row.a0, row.a1, row.a2, row.a3))
            rows.push_back(&row);
    return rows;
}

std::vector<BookAccount> MainBookFigures::Accounts(const CString& kbkList) const
{
    std::vector<long> ids;
    KbkListIds(kbkList, ids); // a list that is no list restricts nothing, as its condition
    struct Key {
        CString a1, a0, a2;
        bool kbkNull;
        long kbk;
        bool operator<(const Key& o) const
        {
            if (int c = strcmp(a1, o.a1))
                return c < 0;
            if (int c = strcmp(a0, o.a0))
                return c < 0;
            if (int c = strcmp(a2, o.a2))
                return c < 0;
            if (kbkNull != o.kbkNull)
                return kbkNull; // a posting without a KBK first, as the server orders a NULL
            return kbk < o.kbk;
        }
    };
    std::set<Key> keys;
    for (const auto* figures : {&m_before, &m_period})
        for (const auto& account : *figures)
            for (const BookFigureRow& row : account.second) {
                if (!row.hasKosgu)
                    continue;
                const long kbk = row.kbkNull ? 0 : atol(row.kbk);
                // With a KBK list, rows without a KBK or with one outside the list are skipped.
                if (!ids.empty() && (row.kbkNull || std::find(ids.begin(), ids.end(), kbk) == ids.end()))
                    continue;
                keys.insert({row.a1, row.a0, row.a2, row.kbkNull, kbk});
            }
    std::vector<BookAccount> accounts;
    for (const Key& key : keys)
        accounts.push_back({key.a0 + key.a1 + key.a2 + "000", key.kbkNull ? CString(kNoKbk) : FormatText("%ld", key.kbk)});
    return accounts;
}

double MainBookFigures::Before(const CString& account, const CString& kbk) const
{
    // A synthetic account with no rows gives 0.
    double balance = 0;
    const auto found = m_before.find(account.Mid(1, 3));
    if (found != m_before.end())
        for (const BookFigureRow& row : found->second)
            if (KbkIs(row, kbk) && SideIsAccount(account, row.a0, row.a1, row.a2, row.a3))
                balance += row.debit - row.credit;
    return balance;
}

} // namespace nledmark
