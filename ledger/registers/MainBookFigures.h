// The figures of the main book of every account read at once: the turnovers
// of the period grouped by the account's side (source, synthetic account,
// analytic code), its KBK, the month and the correspondent with its KOSGU
// code, and the balances before the period grouped by account and KBK. Each
// page then takes its openings, its correspondents and their KOSGU codes and
// every turnover from them, matching accounts as the balance and turnover
// calls do (source 0, analytic "00" and KOSGU "000" stand for a whole level),
// so the book asks the configuration's scripts two grouped calls, not a call
// per month, account and correspondent; the scripts read them by the same
// rule as one account's balance and turnover. The book of one account reads
// the same two of its synthetic account alone, with the account's own KOSGU
// code, so that an account picked with its code keeps to that code.
#pragma once
#include "afx.h"

#include <map>
#include <vector>

namespace nledmark {

struct CMainBookRequest;

// One group of postings: the account's side (its KOSGU `a3` only when read
// for one account), its KBK, the month (year * 100 + month) and the
// correspondent's side; a NULL code is empty (a NULL KBK `kbkNull`). `debit`
// sums the postings that debit the account, `credit` those that credit it;
// one group may come in several rows, which add up.
struct BookFigureRow {
    CString a0, a1, a2, a3, kbk;
    bool kbkNull = false;
    bool hasKosgu = false; // every account's side: some posting of the group carries its KOSGU code
    int month = 0;
    CString c0, c1, c2, c3;
    double debit = 0, credit = 0;
};

// A page of the book of every account: the account (nine digits) and its KBK
// as a page names it (kNoKbk for the postings without one).
struct BookAccount {
    CString account, kbk;
};

class MainBookFigures {
public:
    // Reads the two kinds of figures (the period's turnovers, the balances
    // before it) through the configuration's grouped calls (GL_GetOborotGroups,
    // GL_GetOstGroups): of every account, or of the one `account` (nine digits)
    // with its KOSGU. False when either could not be read (or `account` is no
    // nine digits).
    bool Read(const CMainBookRequest& request, const CString& account = CString());

    // The rows of a page's account (nine digits) and KBK (as a page names it).
    std::vector<const BookFigureRow*> PeriodRows(const CString& account, const CString& kbk) const;
    // The book of every account's pages in the book's order (synthetic account,
    // source, analytic code, KBK): each side that carries its KOSGU code up to
    // the period's end, of the KBK of `kbkList` ("12,15"; "" for any).
    std::vector<BookAccount> Accounts(const CString& kbkList) const;
    // The balance (debit less credit) before the period.
    double Before(const CString& account, const CString& kbk) const;

private:
    std::map<CString, std::vector<BookFigureRow>> m_period, m_before; // by synthetic account
};

// Whether a side (source, synthetic, analytic, KOSGU; NULL as "") is the
// account `code` as the balance and turnover calls match it.
bool SideIsAccount(const CString& code, const CString& s0, const CString& s1, const CString& s2, const CString& s3);

// A sum to the kopeck, as the calls answer it.
double Kopecks(double amount);

} // namespace nledmark
