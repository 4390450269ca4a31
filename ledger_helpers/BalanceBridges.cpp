// Bridges to the balance and turnover scripts.
#include "BookFigureCalls.h"
#include "CScriptCall.h"
#include "ScriptBridges.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// Puts the five arguments every balance script shares (date, account and three values) in that
// order; callers then append the branch or branches, the KBK and the document, and read the
// answer, so the call is returned by value for that chaining.
CScriptCall BalanceCall(const char* function, const char* date, const char* account, const char* value1,
                        const char* value2, const char* value3)
{
    CScriptCall call(function);
    call.Text(date).Text(account).Text(value1).Text(value2).Text(value3);
    return call;
}

// The same for the turnover script, always GL_GetOborot: period start and end, account, three
// values and the correspondent account; callers add branches or branch, KBK, extra and the tail.
CScriptCall TurnoverCall(const char* from, const char* to, const char* account, const char* value1,
                         const char* value2, const char* value3, const char* correspondent)
{
    CScriptCall call("GL_GetOborot");
    call.Text(from).Text(to).Text(account).Text(value1).Text(value2).Text(value3).Text(correspondent);
    return call;
}

} // namespace

CString GL_GetOstEx0(const char* date, const char* account, const char* value1, const char* value2,
                     const char* value3, const char* branches, const char* kbk, const char* document)
{
    // The Ex forms pass the branches as one text where the plain forms pass a single branch
    // through Branch; otherwise each pair reaches the same script.
    return BalanceCall("GL_GetOst0", date, account, value1, value2, value3).Text(branches).Text(kbk).Text(document)
        .Answer();
}

double GL_GetOstEx(const char* date, const char* account, const char* value1, const char* value2,
                   const char* value3, const char* branches, const char* kbk, const char* document)
{
    return BalanceCall("GL_GetOst", date, account, value1, value2, value3).Text(branches).Text(kbk).Text(document)
        .Real();
}

CString GL_GetOst0(const char* date, const char* account, const char* value1, const char* value2, const char* value3,
                   int branch, const char* kbk, const char* document)
{
    return BalanceCall("GL_GetOst0", date, account, value1, value2, value3).Branch(branch).Text(kbk).Text(document)
        .Answer();
}

std::vector<CString> GL_GetOst0Each(const char* date, const char* account, const std::vector<CString>& values1,
                                    const char* value2, const char* value3, int branch, const char* kbk,
                                    const char* document)
{
    std::vector<CString> answers;
    // An empty list returns at once, with no script call.
    if (values1.empty())
        return answers;
    CScriptCall call("GL_GetOst0Each");
    call.Text(date).Text(account).List(values1).Text(value2).Text(value3).Branch(branch).Text(kbk).Text(document);
    std::vector<std::string> items;
    // One call answers for all the values; an answer that fails or whose count differs from
    // values1 yields an empty vector, the same as empty input, never a partial one.
    if (!call.AnswerList(items) || items.size() != values1.size())
        return answers;
    answers.reserve(items.size());
    for (const std::string& item : items)
        answers.emplace_back(item.data(), int(item.size()));
    return answers;
}

namespace {

// A figure of a balance answer in ASCII: "-" or not, digits, and a point
// with digits or not, white space around it. False for any other text, and
// for a number the double cannot hold (left to the reader of characters).
bool ReadAsciiFigure(std::string_view part, double& figure)
{
    // Blank is the space or any of tab, line feed, vertical tab, form feed and carriage return.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (!part.empty() && blank(part.front()))
        part.remove_prefix(1);
    while (!part.empty() && blank(part.back()))
        part.remove_suffix(1);
    // For "  -12.50 " trimming leaves "-12.50": the sign moves at to 1, the digits stop at 3 on
    // the point, the fraction's digits end at 6, which is the size, and from_chars reads -12.5.
    std::size_t at = !part.empty() && part.front() == '-' ? 1 : 0;
    const std::size_t whole = at;
    while (at < part.size() && digit(part[at]))
        ++at;
    // No digit before the point or the end fails, so ".5", "-", "+3" and an empty part are
    // refused.
    if (at == whole)
        return false;
    if (at < part.size()) {
        if (part[at] != '.')
            return false;
        const std::size_t fraction = ++at;
        while (at < part.size() && digit(part[at]))
            ++at;
        // A point with no digits after it, as in "12.", or anything after the fraction refuses the
        // part.
        if (at == fraction || at != part.size())
            return false;
    }
    // The shape is checked already, so only a value beyond the double's range should make
    // from_chars fail here.
    const auto read = std::from_chars(part.data(), part.data() + part.size(), figure);
    return read.ec == std::errc() && read.ptr == part.data() + part.size();
}

// The four figures of an ASCII answer, split by the byte "@": a form reads a
// balance for each of its lines. False when the answer is not that (or not
// ASCII), for the reader of characters to decide.
bool ReadAsciiFigures(const char* answer, double (&figures)[4])
{
    std::string_view text(answer);
    // Any byte at 0x80 or above sends the whole answer on to the Qt reader in GL_ReadOst0.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return false;
    for (int i = 0; i < 4; ++i) {
        const std::size_t end = i < 3 ? text.find('@') : text.size();
        // The first three figures need an "@" after them and the fourth must have none left:
        // "1@2@3" fails on the third, "1@2@3@4@5" on the fourth.
        if (end == std::string_view::npos || (i == 3 && text.find('@') != std::string_view::npos))
            return false;
        if (!ReadAsciiFigure(text.substr(0, end), figures[i]))
            return false;
        // Skips the figure and its "@"; after the fourth there is no separator to skip.
        text.remove_prefix(i < 3 ? end + 1 : end);
    }
    return true;
}

} // namespace

bool GL_ReadOst0(const char* answer, LedgerBalance& balance)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    // Reset first, so every false return leaves all four figures at zero.
    balance = LedgerBalance();
    if (double read[4]; answer && ReadAsciiFigures(answer, read)) {
        balance = {read[0], read[1], read[2], read[3]};
        return true;
    }
    // A null answer reads as empty text, which splits into one part and fails the count; trimmed()
    // below drops Unicode white space as well, so a non-ASCII blank around a figure can still pass
    // here.
    const QStringList parts = QString::fromUtf8(answer ? answer : "").split(u'@');
    if (parts.size() != 4)
        return false;
    double figures[4] = {};
    for (int i = 0; i < 4; ++i) {
        const QString part = parts[i].trimmed();
        // The pattern has the same shape ReadAsciiFigure accepts, so "12." or "+3" fail here too.
        if (!number.match(part).hasMatch())
            return false;
        figures[i] = part.toDouble();
    }
    balance = {figures[0], figures[1], figures[2], figures[3]};
    return true;
}

double GL_GetOst(const char* date, const char* account, const char* value1, const char* value2, const char* value3,
                 int branch, const char* kbk, const char* document)
{
    return BalanceCall("GL_GetOst", date, account, value1, value2, value3).Branch(branch).Text(kbk).Text(document)
        .Real();
}

CString GL_GetOborotEx(const char* from, const char* to, const char* account, const char* value1, const char* value2,
                       const char* value3, const char* correspondent, const char* branches, const char* kbk,
                       const char* extra)
{
    return TurnoverCall(from, to, account, value1, value2, value3, correspondent).Text(branches).Text(kbk).Text(extra)
        .Tail(";").Answer();
}

CString GL_GetOborot(const char* from, const char* to, const char* account, const char* value1, const char* value2,
                     const char* value3, const char* correspondent, int branch, const char* kbk, const char* extra)
{
    return TurnoverCall(from, to, account, value1, value2, value3, correspondent).Branch(branch).Text(kbk).Text(extra)
        .Tail(";").Answer();
}

std::vector<CString> GL_GetOborotEach(const std::vector<CString>& froms, const std::vector<CString>& tos,
                                      const char* account, const std::vector<CString>& values1,
                                      const std::vector<CString>& values2, const char* value3,
                                      const char* correspondent, int branch, const char* kbk, const char* extra)
{
    std::vector<CString> answers;
    const size_t count = froms.size();
    // All four lists must have the same nonzero length, else an empty vector comes back with no
    // script call.
    if (count == 0 || tos.size() != count || values1.size() != count || values2.size() != count)
        return answers;
    CScriptCall call("GL_GetOborotEach");
    call.List(froms).List(tos).Text(account).List(values1).List(values2).Text(value3).Text(correspondent)
        .Branch(branch).Text(kbk).Text(extra);
    std::vector<std::string> items;
    // As in GL_GetOst0Each, a failed answer or a wrong count gives an empty vector.
    if (!call.AnswerList(items) || items.size() != count)
        return answers;
    answers.reserve(items.size());
    for (const std::string& item : items)
        answers.emplace_back(item.data(), int(item.size()));
    return answers;
}

bool GL_GetOborotGroups(const char* from, const char* to, const char* account, const char* branches,
                        std::vector<std::string>& rows)
{
    CScriptCall call("GL_GetOborotGroups");
    call.Text(from).Text(to).Text(account).Text(branches);
    // Returns AnswerList's success; rows holds the items as AnswerList leaves them.
    return call.AnswerList(rows);
}

bool GL_GetOstGroups(const char* date, const char* account, const char* branches, std::vector<std::string>& rows)
{
    CScriptCall call("GL_GetOstGroups");
    call.Text(date).Text(account).Text(branches);
    return call.AnswerList(rows);
}
