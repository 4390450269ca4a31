#include "MainBookFigures.h"

#include "DbDialect.h"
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

CString SqlDate(const COleDateTime& date)
{
    return ChangeDateUS0(DMGtoStr(date), 0);
}

CString Text(_RecordsetPtr& rs, const char* name, bool* wasNull = nullptr)
{
    const _variant_t value = rs->GetCollect(name);
    const bool none = value.vt == VT_NULL || value.vt == VT_EMPTY;
    if (wasNull)
        *wasNull = none;
    return none ? CString() : SafeArayToString(value);
}

// Both sides of every posting as the account's own: its debit side with the
// credit side as correspondent, then its credit side with the debit side;
// for one account only the postings of its synthetic account, with its KOSGU.
CString BothSides(const CString& period, const CString& branchFilter, const CString& account)
{
    const CString month = SqlYear("d") + "*100+" + SqlMonth("d");
    const bool one = !account.IsEmpty();
    const CString own = one ? FormatText(" and deb1='%s'", (LPCTSTR)account.Mid(1, 3)) : CString();
    CString ownKred = own;
    ownKred.Replace("deb", "kred");
    // Every account's side also says whether it carries its KOSGU code: the
    // book's list of accounts is the sides that do (see Accounts).
    return FormatText(
        "select deb0 as a0,deb1 as a1,deb2 as a2,%skbk_deb as kbk,%s as ym,kred0 as c0,kred1 as c1,"
        "kred2 as c2,kred3 as c3,s as ds,0 as ks from ledmark_provodki where deb1 is not null and %s%s%s "
        "union all select kred0,kred1,kred2,%skbk_kred,%s,deb0,deb1,deb2,deb3,0,s from ledmark_provodki "
        "where kred1 is not null and %s%s%s",
        one ? "deb3 as a3," : "case when deb3 is null then 0 else 1 end as k3,", (LPCTSTR)month, (LPCTSTR)period,
        (LPCTSTR)own, (LPCTSTR)branchFilter, one ? "kred3," : "case when kred3 is null then 0 else 1 end,",
        (LPCTSTR)month, (LPCTSTR)period, (LPCTSTR)ownKred, (LPCTSTR)branchFilter);
}

// The account's KOSGU, read and grouped for one account only.
CString OwnKosgu(const CString& account)
{
    return account.IsEmpty() ? "null as a3,max(k3) as k3" : "a3";
}

CString Grouped(const CString& account, const char* rest)
{
    return CString(account.IsEmpty() ? "a1,a0,a2" : "a1,a0,a2,a3") + rest;
}

bool AccountCode(const CString& account)
{
    return account.GetLength() == 9 && IsDigitsOnly(account);
}

bool KbkIs(const BookFigureRow& row, const CString& kbk)
{
    if (kbk == kNoKbk)
        return row.kbkNull;
    return kbk.IsEmpty() || (!row.kbkNull && atol(row.kbk) == atol(kbk));
}

} // namespace

double Kopecks(double amount)
{
    return std::round(amount * 100) / 100;
}

bool SideIsAccount(const CString& code, const CString& s0, const CString& s1, const CString& s2, const CString& s3)
{
    if (s1 != code.Mid(1, 3))
        return false;
    const CString source = code.Left(1), analytic = code.Mid(4, 2), kosgu = code.Mid(6, 3);
    return (analytic == "00" || s2 == analytic) && (kosgu == "000" || s3 == kosgu) && (source == "0" || s0 == source);
}

CString MainBookFigures::TurnoverSql(const CMainBookRequest& request, const CString& branchFilter,
                                     const CString& account)
{
    const CString period = FormatText("d>=%s and d<=%s", (LPCTSTR)SqlDate(request.from), (LPCTSTR)SqlDate(request.to));
    return "select a0,a1,a2,kbk," + OwnKosgu(account) + ",ym,c0,c1,c2,c3,sum(ds) as ds,sum(ks) as ks from ("
           + BothSides(period, branchFilter, account) + ") q group by " + Grouped(account, ",kbk,ym,c1,c0,c2,c3");
}

CString MainBookFigures::OpeningSql(const CMainBookRequest& request, const CString& branchFilter,
                                     const CString& account)
{
    const CString before = FormatText("d<%s", (LPCTSTR)SqlDate(request.from));
    return "select a0,a1,a2,kbk," + OwnKosgu(account)
           + ",0 as ym,null as c0,null as c1,null as c2,null as c3,sum(ds) as ds,sum(ks) as ks from ("
           + BothSides(before, branchFilter, account) + ") q group by " + Grouped(account, ",kbk");
}

bool MainBookFigures::Read(const CMainBookRequest& request, const CString& account)
{
    if (!account.IsEmpty() && !AccountCode(account))
        return false;
    const CString branches = GetFilsSql(request.branches);
    for (const bool period : {true, false}) {
        auto& into = period ? m_period : m_before;
        const long read = ForEachRow(period ? TurnoverSql(request, branches, account)
                                            : OpeningSql(request, branches, account),
                                     [&](_RecordsetPtr& rs) {
                                         BookFigureRow row;
                                         row.a0 = Text(rs, "a0");
                                         row.a1 = Text(rs, "a1");
                                         row.a2 = Text(rs, "a2");
                                         row.a3 = Text(rs, "a3");
                                         row.hasKosgu = account.IsEmpty() && atoi(Text(rs, "k3")) > 0;
                                         row.kbk = Text(rs, "kbk", &row.kbkNull);
                                         row.month = atoi(Text(rs, "ym"));
                                         row.c0 = Text(rs, "c0");
                                         row.c1 = Text(rs, "c1");
                                         row.c2 = Text(rs, "c2");
                                         row.c3 = Text(rs, "c3");
                                         row.debit = atof(Text(rs, "ds"));
                                         row.credit = atof(Text(rs, "ks"));
                                         into[row.a1].push_back(row);
                                     });
        if (read < 0)
            return false;
    }
    return true;
}

std::vector<const BookFigureRow*> MainBookFigures::PeriodRows(const CString& account, const CString& kbk) const
{
    std::vector<const BookFigureRow*> rows;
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
    double balance = 0;
    const auto found = m_before.find(account.Mid(1, 3));
    if (found != m_before.end())
        for (const BookFigureRow& row : found->second)
            if (KbkIs(row, kbk) && SideIsAccount(account, row.a0, row.a1, row.a2, row.a3))
                balance += row.debit - row.credit;
    return balance;
}

} // namespace nledmark
