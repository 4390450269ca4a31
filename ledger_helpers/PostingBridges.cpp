// Bridges to the posting scripts: dates, numbers, the posting test and write.
#include "CScriptCall.h"
#include "DocumentPostings.h"
#include "ScriptBridges.h"
#include "TestedPostingValues.h"

int GL_Verify_Date0(const char* date)
{
    return CScriptCall("GL_Verify_Date0").Text(date).Number();
}

int GL_Verify_Date(const char* date, int mode)
{
    return CScriptCall("GL_Verify_Date").Text(date).Int(mode).Number();
}

// The number comes back as the script's text, unparsed, and "" when the script fails.
CString GL_NextNumber(const char* table, int mode)
{
    return CScriptCall("GL_NextNumber").Text(table).Int(mode).Answer();
}

CString GL_HighestNumberQuery(const char* table)
{
    return CScriptCall("GL_HighestNumberQuery").Text(table).Answer();
}

// CheckCode, not Number: this test and GL_TestProvodka answer 0 when all is well, so a failed
// script or a non-integer answer has to come back as -1, a refusal, never as 0, an acceptance.
int GL_TestSch(const char* account, const char* value1, const char* value2, const char* value3, int mode, int side)
{
    return CScriptCall("GL_TestSch").Text(account).Text(value1).Text(value2).Text(value3).Int(mode).Int(side).CheckCode();
}

int GL_TestProvodka(const char* date, const char* debit, const char* debit1, const char* debit2, const char* debit3,
                    const char* credit, const char* credit1, const char* credit2, const char* credit3,
                    const char* amount, const char* quantity, int mode, const char* kbkDebit, const char* kbkCredit,
                    int branch)
{
    // The chain gives the date, the debit account and its three analytic values, the credit
    // account and its three, amount, quantity, mode, the two KBKs and the branch; mode alone goes
    // through QuotedInt.
    return CScriptCall("GL_TestProvodka")
        .Text(date).Text(debit).Text(debit1).Text(debit2).Text(debit3)
        .Text(credit).Text(credit1).Text(credit2).Text(credit3)
        .Text(amount).Text(quantity).QuotedInt(mode).Text(kbkDebit).Text(kbkCredit).Int(branch)
        .CheckCode();
}

namespace {

// Builds the 18-argument call the two insert bridges share and returns it unread, so each caller
// chooses how the answer is read: GL_InsertProvodka as a number, GL_InsertProvodka0 as text.
CScriptCall PostingCall(const char* function, unsigned id, unsigned npp, const char* date, const char* debit,
                        const char* debit1, const char* debit2, const char* debit3, const char* credit,
                        const char* credit1, const char* credit2, const char* credit3, const char* amount,
                        const char* quantity, const char* note, const char* kbkDebit, const char* kbkCredit,
                        int branch, int flag)
{
    CScriptCall call(function);
    call.Int(id).Int(npp)
        .Text(date).Text(debit).Text(debit1).Text(debit2).Text(debit3)
        .Text(credit).Text(credit1).Text(credit2).Text(credit3)
        .Text(amount).Text(quantity).Text(note).Text(kbkDebit).Text(kbkCredit)
        .Int(branch).Int(flag);
    return call;
}

} // namespace

int GL_InsertProvodka(unsigned id, unsigned npp, const char* date, const char* debit, const char* debit1,
                      const char* debit2, const char* debit3, const char* credit, const char* credit1,
                      const char* credit2, const char* credit3, const char* amount, const char* quantity,
                      const char* note, const char* kbkDebit, const char* kbkCredit, int branch, int flag)
{
    return PostingCall("GL_InsertProvodka", id, npp, date, debit, debit1, debit2, debit3, credit, credit1, credit2,
                       credit3, amount, quantity, note, kbkDebit, kbkCredit, branch, flag)
        .Number();
}

CString GL_InsertProvodka0(unsigned id, unsigned npp, const char* date, const char* debit, const char* debit1,
                           const char* debit2, const char* debit3, const char* credit, const char* credit1,
                           const char* credit2, const char* credit3, const char* amount, const char* quantity,
                           const char* note, const char* kbkDebit, const char* kbkCredit, int branch, int flag)
{
    return PostingCall("GL_InsertProvodka0", id, npp, date, debit, debit1, debit2, debit3, credit, credit1, credit2,
                       credit3, amount, quantity, note, kbkDebit, kbkCredit, branch, flag)
        .Answer();
}

// Each value becomes an argument of its own after the three fixed ones (date, mode, accounts);
// Reserve is given that exact count before the loop adds them.
CString GL_TestProvodki(const char* date, int mode, int accounts, const std::vector<CString>& values)
{
    CScriptCall call("GL_TestProvodki");
    call.Reserve(3 + values.size());
    call.Text(date).Int(mode).Int(accounts);
    for (const CString& value : values)
        call.Text(value);
    return call.Answer();
}

// Unlike GL_TestProvodki, the values travel as one List argument. The token names what the rules
// keep for a later GL_InsertProvodkiTested under the same token.
CString GL_TestProvodkiKept(long token, const char* date, int mode, int accounts, const std::vector<CString>& values)
{
    return CScriptCall("GL_TestProvodkiKept").Int(token).Text(date).Int(mode).Int(accounts).List(values).Answer();
}

// shapes holds 11 values per distinct set and postings holds 3 per posting (set number from 1,
// amount, quantity), so many postings of one shape send that shape once.
CString GL_TestProvodkiShaped(long token, const char* date, int mode, int accounts, const std::vector<CString>& shapes,
                              const std::vector<CString>& postings)
{
    return CScriptCall("GL_TestProvodkiShaped")
        .Int(token).Text(date).Int(mode).Int(accounts).List(shapes).List(postings)
        .Answer();
}

// Two fixed arguments, the id and the date, then one Text per value, with the count given to
// Reserve first.
CString GL_InsertProvodki0(unsigned id, const char* date, const std::vector<CString>& values)
{
    CScriptCall call("GL_InsertProvodki0");
    call.Reserve(2 + values.size());
    call.Int(id).Text(date);
    for (const CString& value : values)
        call.Text(value);
    return call.Answer();
}

// The bool is AnswerList's; the statements come back through the out list, not as one text.
bool GL_InsertProvodkiList(unsigned id, const char* date, const std::vector<CString>& values,
                           std::vector<std::string>& statements)
{
    return CScriptCall("GL_InsertProvodkiList").Int(id).Text(date).List(values).AnswerList(statements);
}

bool GL_InsertProvodkiShaped(unsigned id, const char* date, const std::vector<CString>& shapes,
                             const std::vector<CString>& postings, std::vector<std::string>& statements)
{
    return CScriptCall("GL_InsertProvodkiShaped").Int(id).Text(date).List(shapes).List(postings).AnswerList(statements);
}

// Follows a GL_TestProvodkiKept or GL_TestProvodkiShaped call under the same token; notes and
// literals are parallel lists, and a literal "" leaves its note to be quoted by the rules.
bool GL_InsertProvodkiTested(long token, unsigned id, const char* date, const std::vector<CString>& notes,
                             const std::vector<std::string>& literals, std::vector<std::string>& statements)
{
    return CScriptCall("GL_InsertProvodkiTested")
        .Int(token).Int(id).Text(date).List(notes).List(literals)
        .AnswerList(statements);
}

// The side goes first, then one Text per value: 1 + values.size() arguments in all.
CString GL_TestSchs(int side, const std::vector<CString>& values)
{
    CScriptCall call("GL_TestSchs");
    call.Reserve(1 + values.size());
    call.Int(side);
    for (const CString& value : values)
        call.Text(value);
    return call.Answer();
}
