#include "ChartLookups.h"
#include "AnalyticValueCheck.h"
#include "ScriptBridges.h"
#include "SqlText.h"
#include <appcore.h>
#include <ndbcore.h>

#include <any>
#include <vector>

CString GL_GetCol1_Name(const char* col1)
{
    return ExecuteString(FormatText("select name as str from spr_plan_sch where col0=0 and col1=%s and col2='00' and col3='000'",
                                SqlQuoted(col1)), -1);
}

CString GL_GetCol2_Name(const char* col1, const char* col2)
{
    return ExecuteString(FormatText("select name as str from spr_plan_sch where col0=0 and col1=%s and col2=%s and col3='000'",
                                SqlQuoted(col1), SqlQuoted(col2)), -1);
}

CString GL_GetCol3_Name(const char* col1, const char* col2, const char* col3)
{
    return ExecuteString(FormatText("select name as str from spr_plan_sch where col0=0 and col1=%s and col2=%s and col3=%s",
                                SqlQuoted(col1), SqlQuoted(col2), SqlQuoted(col3)), -1);
}

CString GL_SB_Name(int book, const char* code)
{
    if (!code || !*code)
        return "";
    CString table = I_GetSprTableName(book);
    if (table.IsEmpty())
        return "";
    // The code is a value typed by the user: it goes into the query quoted.
    return ExecuteString(FormatText("select %s as str from %s where %s", I_GetSprFieldName(book), table,
                                    SqlKeyIs(I_GetSprFieldId(book), code)), -1);
}

CString GL_SB_EI(const char* account, short n, const char* code)
{
    if (n < 1 || n > 3)
        return "";
    if (I_GetSprTableName(GL_Get_SB(account, n)) != "spr_stovan_mat")
        return "";
    return ExecuteString(FormatText("select spr_ei.name as str from spr_stovan_mat left join spr_ei on spr_ei.id=ei "
                                "where %s", SqlKeyIs("spr_stovan_mat.id", code)), -1);
}

namespace {

// The check of an analytic value: `zab` and `book` tell whether the account is
// off-balance and the book of the value's dimension, each asked only when the
// check comes to it.
template <class Zab, class Book>
int VerifiedValue(const char* account, const char* code, Zab&& zab, Book&& book, const long long* counted = nullptr)
{
    if (code && CString(code) == "<...>")
        return 0;
    if (!zab() && CString(account ? account : "").GetLength() != 9)
        return 0;
    const int b = book();
    CString table = I_GetSprTableName(b);
    if (table.IsEmpty())
        return 0;
    if (counted)
        return int(*counted);
    // The posting script has usually just asked the same: its answer is kept
    // while the document's lines are checked.
    const CString sql = "select count(*) as cnt from " + table + " where " + SqlKeyIs(I_GetSprFieldId(b), code);
    long long count = 0;
    if (!appcore::CScriptReadCache::FindCount(sql.ToStdString(), count))
        count = ExecuteCount(sql, nullptr, 0);
    return int(count);
}

} // namespace

int GL_Verify_SB(const char* account, short n, const char* code)
{
    if (n < 1 || n > 3)
        return 0;
    return VerifiedValue(account, code, [&] { return GL_IsZab(account) != 0; }, [&] { return GL_Get_SB(account, n); });
}

int GL_Verify_SB_Known(const char* account, bool zab, int book, const char* code, const long long* counted)
{
    return VerifiedValue(account, code, [zab] { return zab; }, [book] { return book; }, counted);
}

namespace {

// The condition on journal accounts of (col1, col2, col3); a missing or empty
// level stands for the whole level.
CString JournalFilter(const char* col1, const char* col2, const char* col3)
{
    CString filter = "spr_jrn_oper1.col1=" + SqlQuoted(col1);
    if (col2 && *col2)
        filter += " and spr_jrn_oper1.col2=" + SqlQuoted(col2);
    else
        filter += " and (spr_jrn_oper1.col2 is null or spr_jrn_oper1.col2='' or spr_jrn_oper1.col2='00')";
    if (col3 && *col3)
        filter += " and spr_jrn_oper1.col3=" + SqlQuoted(col3);
    else
        filter += " and (spr_jrn_oper1.col3 is null or spr_jrn_oper1.col3='' or spr_jrn_oper1.col3='000')";
    return filter;
}

int DimensionOfBook(int col0, CString filter, unsigned book)
{
    filter.Replace("spr_jrn_oper1.", "");
    if (filter.IsEmpty())
        return 0;
    for (int n = 1; n <= 3; ++n) {
        long long found = ExecuteCount(FormatText("select sb%d as cnt from spr_plan_sch where col0=%d and %s", n, col0, filter));
        if (found == (long long)book)
            return n;
    }
    return 0;
}

} // namespace

int GL_WhichSB(int col0, const char* col1, const char* col2, const char* col3, unsigned book)
{
    // Book 0 is "no reference book": no dimension uses it, and an unset sbN (0)
    // or a failed query (0) must not read as a match.
    if (book == 0)
        return 0;
    int n = DimensionOfBook(col0, JournalFilter(col1, col2, col3), book);
    if (n == 0)
        n = DimensionOfBook(col0, LocalGetFilter(col1, col2, col3), book);
    return n;
}

namespace {

// The KOSGU codes of an account of the chart (its source, synthetic and
// analytic account) that a side may use, in ascending order. One query per
// account and side; inside a script read cache it is kept, so the rows of a
// document that name many economic codes read each account's codes once.
std::vector<CString> KosguCodes(const CString& account3, const CString& side)
{
    const CString sql = "select col3 from spr_plan_sch where " + account3 + " " + side + " order by col3";
    const std::string key = "kosgu codes:" + sql.ToStdString();
    if (const std::any* kept = appcore::CScriptReadCache::Find(key))
        return std::any_cast<const std::vector<CString>&>(*kept);
    std::vector<CString> codes;
    if (ForEachRow(sql, [&](_RecordsetPtr& row) { codes.push_back(SafeArayToString(row->GetCollect(0L))); }) < 0)
        return {};
    appcore::CScriptReadCache::Keep(key, codes);
    return codes;
}

// The code equal to `economic`'s first three digits, else the highest code
// beginning with its first two, else with its first digit; "" when none does.
CString KosguOfEconomicCode(const std::vector<CString>& codes, const CString& economic)
{
    const CString exact = economic.Left(3);
    for (const CString& code : codes)
        if (code == exact)
            return code;
    for (int length = 2; length >= 1; --length) {
        const CString prefix = economic.Left(length);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            if (code->Left(length) == prefix)
                return *code;
    }
    return CString();
}

} // namespace

CString GL_GetTailFromEKR(const char* account, const char* ekr, int type)
{
    if (!ekr)
        return "000";
    CString code(account ? account : "");
    CString economic(ekr);
    bool cash = code.Mid(1, 5) == "21002";
    if (economic.IsEmpty() && cash)
        return "130";
    if (type < 1 || type > 3) {
        AfxMessageBox("wrong type for GL_GetTailFromEKR()");
        return "000";
    }
    // An empty or non-numeric economic code cannot choose a KOSGU row (as a
    // prefix it would match every row): the side's default KOSGU applies.
    if (IsDigitsOnly(economic) && IsDigitsOnly(code.Left(6)) && code.GetLength() >= 6) {
        CString side = type == 3 ? CString("and (tp=1 or tp=2 or tp=3)") : FormatText("and (tp=%d or tp=3)", type);
        CString account3 = FormatText("col0=%s and col1='%s' and col2='%s'", code.Left(1), code.Mid(1, 3), code.Mid(4, 2));
        const CString found = KosguOfEconomicCode(KosguCodes(account3, side), economic);
        if (!found.IsEmpty())
            return found;
    }
    if (cash)
        return "130";
    return (type == 2 ? GL_GetFullSchKred(account) : GL_GetFullSchDeb(account)).Mid(6, 3);
}
