// Bridges to the branch, default-value, journal and closing scripts.
#include "CScriptCall.h"
#include "ScriptBridges.h"

CString GL_GetDefKBK(const char* account, int branch, const char* current, int flag)
{
    // The arguments reach the script in this order, account and current as quoted texts and branch
    // and flag as bare integers; a failed evaluation gives an empty answer.
    return CScriptCall("GL_GetDefKBK").Text(account).Int(branch).Text(current).Int(flag).Answer();
}

CString GetFilRukDol(int branch)
{
    return CScriptCall("GetFilRukDol").Int(branch).Answer();
}

CString GetDefSO(const char* debit, const char* credit)
{
    return CScriptCall("GetDefSO").Text(debit).Text(credit).Answer();
}

CString GetFilsSql(const char* branches)
{
    return CScriptCall("GetFilsSql").Text(branches).Answer();
}

CString GetFilRuk(int branch, int shortForm)
{
    return CScriptCall("GetFilRuk").Int(branch).Int(shortForm).Answer();
}

// Only the branch list is sent; the int parameter is not passed to the script.
CString GetFilRuk0(const char* branches, int)
{
    return CScriptCall("GetFilRuk0").Text(branches).Answer();
}

CString GetFilName0(const char* branches)
{
    return CScriptCall("GetFilName0").Text(branches).Answer();
}

CString GL_JRN_GetNumber(const char* debit, const char* credit, const char* extra)
{
    return CScriptCall("GL_JRN_GetNumber").Text(debit).Text(credit).Text(extra).Answer();
}

CString GetFilName(int branch)
{
    // Answer(true) evaluates in the workplace context "Arm." plus the workplace id, unlike the
    // bridges above, which use the global context.
    return CScriptCall("GetFilName").Int(branch).Answer(true);
}

CString GetFilAdres(int branch)
{
    return CScriptCall("GetFilAdres").Int(branch).Answer(true);
}

CString GetZaklSch()
{
    return CScriptCall("GetZaklSch").Answer(true);
}

CString GL_SqlProvodki(const char* from, const char* to, const char* condition, int flag)
{
    return CScriptCall("GL_SqlProvodki").Text(from).Text(to).Text(condition).Int(flag).Answer(true);
}

CString GL_SqlProvodkiPostings(const char* from, const char* to, const char* condition)
{
    return CScriptCall("GL_SqlProvodkiPostings").Text(from).Text(to).Text(condition).Answer(true);
}

CString GL_SqlProvodkiDocuments()
{
    return CScriptCall("GL_SqlProvodkiDocuments").Answer(true);
}

CString LocalGetFilter(const char* col1, const char* col2, const char* col3)
{
    // The script is named local_get_filter; GL_WhichSB uses its answer as the second account
    // filter, after stripping the spr_jrn_oper1. prefix, when the journal filter finds no
    // dimension.
    return CScriptCall("local_get_filter").Text(col1).Text(col2).Text(col3).Answer();
}
