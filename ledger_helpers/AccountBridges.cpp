// Bridges to the account scripts. What the chart says of an account is kept
// for the length of an open script read cache (a save's checks ask it of the
// same accounts line after line).
#include "AccountFacts.h"
#include "CScriptCall.h"
#include "ScriptBridges.h"

int GL_Should_Have_Kol(const char* account)
{
    return CScriptCall("GL_Should_Have_Kol").Text(account).KeptNumber();
}

int GL_IsZab(const char* account)
{
    return CScriptCall("GL_IsZab").Text(account).KeptNumber();
}

int GL_Get_SB(const char* account, short n)
{
    // The dimension number n follows the account as an integer argument.
    return CScriptCall("GL_Get_SB").Text(account).Int(n).KeptNumber();
}

CString GetSchName(const char* account)
{
    return CScriptCall("GetSchName").Text(account).Answer();
}

int GL_Valid_Sch0(const char* account, int shortForm, int side)
{
    // The short form flag and the side follow the account as two integer arguments, in that order.
    return CScriptCall("GL_Valid_Sch0").Text(account).Int(shortForm).Int(side).KeptNumber();
}

int GL_Valid_Sch(const char* account, int shortForm, int side)
{
    // Forwards unchanged to GL_Valid_Sch0, so both names reach the same script with the same
    // account, form flag and side, and give the same answer.
    return GL_Valid_Sch0(account, shortForm, side);
}

CString GL_AccountFacts(const std::vector<CString>& accounts)
{
    CScriptCall call("GL_AccountFacts");
    // Each account becomes its own text argument, in the vector's order, so all of them go to the
    // script in one call; an empty vector still makes the call, with the name alone.
    for (const CString& account : accounts)
        call.Text(account);
    return call.Answer();
}

CString GL_Get_AP(const char* account)
{
    return CScriptCall("GL_Get_AP").Text(account).Answer();
}

CString GL_Printable(const char* account)
{
    return CScriptCall("GL_Printable").Text(account).Answer();
}

CString GL_Printable0(const char* account, const char* kbk, int flag)
{
    return CScriptCall("GL_Printable0").Text(account).Text(kbk).Int(flag).Answer();
}

CString GL_Printable1(const char* account, const char* kbk, int flag)
{
    return CScriptCall("GL_Printable1").Text(account).Text(kbk).Int(flag).Answer();
}

CString GL_Get_SCH(CString& source, CString& synthetic, CString& analytic, CString& kosgu)
{
    return CScriptCall("GL_Get_SCH").Text(source).Text(synthetic).Text(analytic).Text(kosgu).Answer();
}

CString GL_Get_EI(const char* table, const char* code)
{
    return CScriptCall("GL_Get_EI").Text(table).Text(code).Answer();
}

CString GL_GetMatEI(const char* code)
{
    // Fixes the table to spr_stovan_mat, so a material's unit comes from the same GL_Get_EI script
    // as any other table's.
    return GL_Get_EI("spr_stovan_mat", code);
}

CString GetWhere(const char* text)
{
    return CScriptCall("GetWhere").Text(text).Answer();
}

int GetShould_Have_KBK()
{
    // Answers 1 on every call without asking any script, so every caller sees the same nonzero
    // answer.
    return 1;
}

CString GL_SB_Name(const char* account, short n, const char* code)
{
    return CScriptCall("GL_SB_Name").Text(account).Int(n).Text(code).Answer(true);
}

CString GL_GetFullSchDeb(const char* account)
{
    return CScriptCall("GL_GetFullSchDeb").Text(account).Answer(true);
}

CString GL_GetFullSchKred(const char* account)
{
    return CScriptCall("GL_GetFullSchKred").Text(account).Answer(true);
}
