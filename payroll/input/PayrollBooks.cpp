/*
 * Writes the entries of the smaller books, each in its own transaction. Every value is turned into
 * an SQL literal before the transaction opens, so bad input returns false with no statement sent.
 * The entry is then written by delete-and-insert (calendar month) or by update-or-insert
 * (contribution, posting line). Member pay codes are replaced through WritePayCodes, and Commit is
 * reached only when every step succeeded.
 */
#include "PayrollBooks.h"

#include "PayBookView.h"
#include "ndbcore.h"
#include "tariffication/StaffNumbers.h"

namespace npaymar {

namespace {

// Whether the row of the code is there, its row locked until the end of the
// transaction so the update and the base codes are written over what was read.
bool Stored(const char* table, const CString& code)
{
    // An empty result of the locking select means no row has that id, which chooses insert over
    // update.
    return !ExecuteString(SqlLockRow("id", table, "id=" + code)).IsEmpty();
}

} // namespace

bool NonZeroNumber(const CString& text)
{
    CString number;
    // A NULL literal and a number that parses to 0 both fail, so "0,5" passes and "0" does not.
    return nvenzol::NumberLiteral(text, number) && number != "NULL" && atof(number) != 0;
}

bool WriteCalendarMonth(const CalendarMonth& month)
{
    CString code, dn, bol, ch;
    // Days and sick days must be whole numbers, while hours go through CodeLiteral, so an empty
    // text stores none.
    if (!nvenzol::CheckedNumber(month.code, code) || !nvenzol::CheckedNumber(month.dn, dn)
        || !nvenzol::CheckedNumber(month.bol, bol) || !nvenzol::CodeLiteral(month.ch, ch))
        return false;
    CDbTransaction save;
    if (!save.IsUsable())
        return false;
    // Year and month join the code in the key, so a calendar keeps one row per month and the
    // delete removes only this month's row.
    const CString key = FormatText("id=%s and g=%d and ms=%d", code, int(month.year), int(month.month));
    // The && chain stops at the first failure, so Commit is reached only when the delete and the
    // insert both succeeded.
    return ExecuteSql("delete from spr_kl1 where " + key)
        && ExecuteSql(FormatText("insert into spr_kl1 (id,g,ms,dn,bol,ch) values (%s,%d,%d,%s,%s,%s)", code,
                                 int(month.year), int(month.month), dn, bol, ch))
        && save.Commit();
}

bool WritePayCodeGroup(const CString& owner, const std::vector<long>& members)
{
    CString code;
    if (!nvenzol::CheckedNumber(owner, code))
        return false;
    CDbTransaction save;
    // In spr_tvx the owner is column kou and each member is id, the reverse of the contribution
    // and posting-line member tables.
    return save.IsUsable() && WritePayCodes("spr_tvx", "kou", "id", code, members) && save.Commit();
}

bool WriteContribution(const ContributionRecord& record)
{
    CString code, kcn, pr, poits;
    if (!nvenzol::CheckedNumber(record.code, code) || !nvenzol::CodeLiteral(record.kcn, kcn)
        || !nvenzol::NumberLiteral(record.pr, pr) || !nvenzol::CodeLiteral(record.poits, poits))
        return false;
    CDbTransaction save;
    if (!save.IsUsable())
        return false;
    // MakeSqlStr readies the free-text name for its quotes; every other value is already a
    // literal.
    const CString name = MakeSqlStr(record.name);
    const bool written =
        Stored("spr_paymar_otchis", code)
            ? ExecuteSql(FormatText("update spr_paymar_otchis set name='%s',kcn=%s,pr=%s,poits=%s where id=%s", name,
                                    kcn, pr, poits, code))
            : ExecuteSql(FormatText("insert into spr_paymar_otchis (id,name,kcn,pr,poits) values (%s,'%s',%s,%s,%s)",
                                    code, name, kcn, pr, poits));
    // The base codes are replaced after the entry row, inside the same transaction.
    return written && WritePayCodes("spr_paymar_otchis1", "id", "kou", code, record.codes) && save.Commit();
}

bool WritePostingLine(const PostingLineRecord& record)
{
    CString code, pr, ekr, poits, analytics[6];
    if (!nvenzol::CheckedNumber(record.code, code) || !nvenzol::NumberLiteral(record.pr, pr)
        || !nvenzol::CodeLiteral(record.ekr, ekr) || !nvenzol::CodeLiteral(record.poits, poits))
        return false;
    // analytics holds debit analytics 1 to 3 at indices 0 to 2 and credit analytics at 3 to 5. The
    // statements map them to sb_deb, sb_deb2, sb_deb3 and sb_kred, sb_kred2, sb_kred3.
    for (int n = 0; n < 3; ++n)
        if (!nvenzol::CodeLiteral(record.sbDeb[n], analytics[n])
            || !nvenzol::CodeLiteral(record.sbKred[n], analytics[3 + n]))
            return false;
    // The accounts are not checked as literals: they are trimmed copies passed to NullStr.
    CString d = record.d, k = record.k;
    d.Trim();
    k.Trim();
    CDbTransaction save;
    if (!save.IsUsable())
        return false;
    const CString name = MakeSqlStr(record.name);
    // bman is stored as 1 for any nonzero value, otherwise 0.
    const bool written =
        Stored("spr_paymar_5pr", code)
            ? ExecuteSql(FormatText("update spr_paymar_5pr set name='%s',pr=%s,d=%s,k=%s,ekr=%s,sb_deb=%s,sb_kred=%s,"
                                    "bman=%d,poits=%s,sb_deb2=%s,sb_deb3=%s,sb_kred2=%s,sb_kred3=%s where id=%s",
                                    name, pr, NullStr(d), NullStr(k), ekr, analytics[0], analytics[3],
                                    record.bman ? 1 : 0, poits, analytics[1], analytics[2], analytics[4],
                                    analytics[5], code))
            : ExecuteSql(FormatText("insert into spr_paymar_5pr (id,name,pr,d,k,ekr,sb_deb,sb_kred,bman,poits,"
                                    "sb_deb2,sb_deb3,sb_kred2,sb_kred3) values "
                                    "(%s,'%s',%s,%s,%s,%s,%s,%s,%d,%s,%s,%s,%s,%s)",
                                    code, name, pr, NullStr(d), NullStr(k), ekr, analytics[0], analytics[3],
                                    record.bman ? 1 : 0, poits, analytics[1], analytics[2], analytics[4],
                                    analytics[5]));
    return written && WritePayCodes("spr_paymar_5pr1", "id", "kou", code, record.codes) && save.Commit();
}

} // namespace npaymar
