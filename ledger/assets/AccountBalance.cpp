/*
 * Reads ledger balances as of the end of a document's day. BalanceDayOf turns the date and account
 * into a shared account and next day. Each read passes these to GL_GetOst0 and parses the answer
 * into a LedgerBalance with GL_ReadOst0.
 */
#include "AccountBalance.h"

#include "ndbcore.h"

namespace nledmark {

CString BalanceAccount(const CString& account)
{
    const CString text = CString(account).Trim();
    // A trimmed " 101340123 " gives "101340000". Five characters or fewer give "", which
    // BalanceDayOf treats as a failure.
    return text.GetLength() < 6 ? CString() : text.Left(6) + "000";
}

bool BalanceDayOf(const CString& date, const CString& account, BalanceDay& day)
{
    // Both fields are filled even when the result is false.
    day.account = BalanceAccount(account);
    day.nextDay = AddDate(date, 0, 0, 1);
    return !day.account.IsEmpty() && !day.nextDay.IsEmpty();
}

bool ReadDayBalance(const BalanceDay& day, const char* value1, const char* value2, const char* value3, int branch,
                    const char* kbk, const char* document, LedgerBalance& balance)
{
    balance = LedgerBalance();
    return GL_ReadOst0(GL_GetOst0(day.nextDay, day.account, value1, value2, value3, branch, kbk, document), balance);
}

void ReadDayBalances(const BalanceDay& day, const std::vector<CString>& values1, const char* value2,
                     const char* value3, int branch, const char* kbk, const char* document,
                     std::vector<LedgerBalance>& balances, std::vector<bool>& read)
{
    balances.assign(values1.size(), LedgerBalance());
    read.assign(values1.size(), false);
    const std::vector<CString> answers =
        GL_GetOst0Each(day.nextDay, day.account, values1, value2, value3, branch, kbk, document);
    // Entries beyond the answers received stay zero and false, so an empty answer list marks every
    // value as unread.
    for (size_t i = 0; i < answers.size(); ++i)
        read[i] = GL_ReadOst0(answers[i], balances[i]);
}

bool ReadAccountBalance(const CString& date, const CString& account, const char* value1, const char* value2,
                        const char* value3, int branch, const char* kbk, const char* document,
                        LedgerBalance& balance)
{
    balance = LedgerBalance();
    BalanceDay day;
    // When the day cannot be worked out, no read is made and the balance stays zero.
    return BalanceDayOf(date, account, day) && ReadDayBalance(day, value1, value2, value3, branch, kbk, document, balance);
}

CString BalanceUnread(const CString& account, const CString& value)
{
    return "Не удалось прочитать остаток по счету " + account + (value.IsEmpty() ? CString() : " (" + value + ")") +
           ": документ не может быть записан";
}

} // namespace nledmark
