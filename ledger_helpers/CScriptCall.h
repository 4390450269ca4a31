// The call text of a configuration script function and its evaluation.
//
// A call text is the function name and its arguments in parentheses, separated
// by "," without blanks: texts between double quotes, integers bare, as in
// GL_Get_SB("230405000",2). Every text passes through MakeParam, so quotes,
// backslashes and line feeds in it reach the script as they are and cannot end
// the text or change the call.
//
// The call keeps its arguments as values and hands them to the interpreter as
// they are (CHelpers::EXEC_GetCallValue), exactly as its text would reach the
// function; the text is written only when something asks for it (the
// evaluation hook, a report, a call the interpreter compiles).
#pragma once
#include <afx.h>

#include <ScriptCallText.h>

#include <string>
#include <vector>

class CScriptCall {
public:
    explicit CScriptCall(const char* function);

    // A text argument; null is sent as an empty text.
    CScriptCall& Text(const char* value);
    CScriptCall& Text(const CString& value);
    // A list of texts, one argument: the function gets them as one table
    // (items 1..n), as the text {"a","b"} gives it.
    CScriptCall& List(const std::vector<CString>& values);
    // The same of texts given in UTF-8.
    CScriptCall& List(const std::vector<std::string>& values);
    // An integer argument written bare, or between double quotes.
    CScriptCall& Int(long long value);
    CScriptCall& QuotedInt(long long value);
    // A branch as the balance calls send it: -2 (all branches) as an empty text,
    // any other as its decimal number between double quotes.
    CScriptCall& Branch(int branch);
    // Text written after the closing parenthesis (";" of the turnover call).
    CScriptCall& Tail(const char* tail);

    // The call text, in UTF-8.
    std::string CallText() const;

    // Evaluates the call in the global context or in the workplace context
    // "Arm." + the workplace id; false when the evaluation failed (the
    // application core has told the user), `answer` is then empty.
    bool Evaluate(bool workplace, CString& answer) const;

    // The answer text; "" when the evaluation failed.
    CString Answer(bool workplace = false) const;
    // The answer of a function that answers a list, each item's text in
    // UTF-8 (a text or a number is a list of one), in the global context;
    // false when the evaluation failed (reported), `items` then empty.
    bool AnswerList(std::vector<std::string>& items) const;
    // Room for `count` arguments, for a call of many.
    void Reserve(size_t count) { m_call.arguments.reserve(count); }
    // The answer read as an integer (atol), 0 when the evaluation failed.
    long Number(bool workplace = false) const;
    // The same, kept in the open script read cache under the call's text:
    // a function that only reads (what the chart says of an account) is then
    // evaluated once while the scope lasts, however often the checks of a
    // document's lines ask it. Outside a scope, and after a failed
    // evaluation, nothing is kept.
    long KeptNumber() const;
    // The answer of a check that answers 0 when all is well: the integer it
    // gave, or -1 when the evaluation failed or gave no integer, so that a
    // failure never reads as "all is well".
    int CheckCode() const;
    // The answer read as a number (atof), 0 when the evaluation failed.
    double Real() const;

private:
    // A text argument of these bytes.
    void Quoted(const char* bytes, size_t length);

    // The function and its arguments, in UTF-8.
    appcore::ScriptCallText m_call;
    CString m_tail;
    // Whether the text would be of the simple form the interpreter reads
    // without compiling it (a name, texts and short integers, no tail but
    // ";"): only such a call is handed over by its values.
    bool m_plain = true;
};
