/*
 * Turns a resource script into one flat list of tokens and carries out its preprocessor lines
 * along the way. run resets the output and the condition stack, then hands the text to
 * processFile. processFile splits the text into lines, joins lines continued with a backslash, and
 * sends lines starting with # to directive and every other line to lex. directive keeps the #if
 * nesting in m_conds, writes #define values into the caller's defines hash, and reads #include
 * files through the reader by calling processFile again. Tokens lexed while a condition is off are
 * erased right away, and errors are gathered as "file:line: text" strings.
 */
#include "res/RcTokenizer.h"

#include <array>

// The defines hash is only pointed to, so it must outlive the tokenizer; run never clears it, so
// symbols defined in one run are still seen by the next.
RcTokenizer::RcTokenizer(FileReader reader, QHash<QString, std::vector<RcToken>>* defines)
    : m_reader(std::move(reader)), m_defines(defines)
{
}

std::vector<RcToken> RcTokenizer::run(const QString& file, const QString& text)
{
    // Only the tokens and the condition stack are reset; m_errors keeps the errors of earlier
    // runs.
    m_out.clear();
    m_conds.clear();
    processFile(file, text, 0);
    if (!m_conds.empty())
        error(file, 0, QStringLiteral("#if without #endif"));
    RcToken end;
    end.file = file;
    m_out.push_back(end);
    return std::move(m_out);
}

bool RcTokenizer::active() const
{
    // A line counts only when every enclosing branch is on, so an #ifdef nested inside an off
    // block stays off even when its own test passes.
    for (const auto& c : m_conds) {
        if (!c.first)
            return false;
    }
    return true;
}

void RcTokenizer::error(const QString& file, int line, const QString& text)
{
    m_errors << QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(text);
}

void RcTokenizer::processFile(const QString& file, const QString& text, int depth)
{
    // The lines are looked at in place; only a line continued with a
    // backslash is put together in a string of its own.
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    bool inComment = false;
    QString joined;
    for (int i = 0; i < lines.size(); ++i) {
        QStringView line = lines[i];
        // Strips the carriage return of CRLF endings so that the backslash test and the trimming
        // below see the real last character.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Example: "A \" followed by "B" becomes "A B". The line number passed on later is that of
        // the last physical line joined, because i has already moved past the others; a backslash
        // on the very last line stays in the text.
        if (line.endsWith(QLatin1Char('\\')) && i + 1 < lines.size()) {
            joined = line.toString();
            while (joined.endsWith(QLatin1Char('\\')) && i + 1 < lines.size()) {
                joined.chop(1);
                joined += lines[++i];
            }
            line = joined;
        }
        const QStringView trimmed = line.trimmed();
        if (!inComment && trimmed.startsWith(QLatin1Char('#'))) {
            directive(file, i + 1, trimmed.mid(1).trimmed().toString(), depth);
            continue;
        }
        const size_t before = m_out.size();
        lex(file, i + 1, line, &inComment, &m_out);
        if (!active())
            m_out.erase(m_out.begin() + std::ptrdiff_t(before), m_out.end());
    }
}

void RcTokenizer::directive(const QString& file, int line, const QString& text, int depth)
{
    // The directive word is the run of letters after the #, so "#ifdef X" gives "ifdef" and the
    // rest "X"; a trailing // comment is cut off the rest.
    int sp = 0;
    while (sp < text.size() && text[sp].isLetter())
        ++sp;
    QString word = text.left(sp);
    QString rest = text.mid(sp).trimmed();
    int comment = rest.indexOf(QLatin1String("//"));
    if (comment >= 0)
        rest = rest.left(comment).trimmed();
    if (word == QLatin1String("ifdef") || word == QLatin1String("ifndef")) {
        bool def = m_defines->contains(rest);
        bool on = word == QLatin1String("ifdef") ? def : !def;
        // The pair is (this branch on, some branch taken); both start equal to the test's result.
        m_conds.emplace_back(on, on);
    } else if (word == QLatin1String("if")) {
        // Only the first token of the expression decides: a number is on when it is not 0, a name
        // is on when it is defined, and anything else is off. So "#if 0" is off and "#if 1" is on.
        bool dummy = false;
        std::vector<RcToken> t;
        lex(file, line, rest, &dummy, &t);
        bool on = false;
        if (!t.empty() && t[0].type == RcToken::Number)
            on = t[0].value != 0;
        else if (!t.empty() && t[0].type == RcToken::Ident)
            on = m_defines->contains(t[0].text);
        m_conds.emplace_back(on, on);
    } else if (word == QLatin1String("elif")) {
        // An #elif only turns the current branch off; none of its branches is ever taken.
        if (!m_conds.empty())
            m_conds.back().first = false;
    } else if (word == QLatin1String("else")) {
        // #else turns on only when the #if branch was not taken, since the second flag is never
        // changed after the push.
        if (m_conds.empty())
            error(file, line, QStringLiteral("#else without #if"));
        else
            m_conds.back().first = !m_conds.back().second;
    } else if (word == QLatin1String("endif")) {
        if (m_conds.empty())
            error(file, line, QStringLiteral("#endif without #if"));
        else
            m_conds.pop_back();
    } else if (!active()) {
        return;
    } else if (word == QLatin1String("include")) {
        QString name = rest;
        // Quotes and angle brackets are stripped, so "res.h" and <res.h> are both looked up as
        // res.h; a name the reader can't find is skipped without an error.
        name.remove(QLatin1Char('"')).remove(QLatin1Char('<')).remove(QLatin1Char('>'));
        QString body;
        // The top file has depth 0, so a file read at depth 9 is still processed but any #include
        // inside it is refused; this is what stops a file that includes itself.
        if (depth > 8)
            error(file, line, QStringLiteral("#include nested too deep"));
        else if (m_reader(name, &body))
            processFile(name, body, depth + 1);
        // System headers (windows.h, afxres.h) are not needed: their names are known.
    } else if (word == QLatin1String("define")) {
        int end = 0;
        // Example: "#define IDD_MAIN 101" stores the tokens [Number 101] under IDD_MAIN. A later
        // #define of the same name replaces the earlier value.
        while (end < rest.size() && (rest[end].isLetterOrNumber() || rest[end] == QLatin1Char('_')))
            ++end;
        QString name = rest.left(end);
        bool dummy = false;
        std::vector<RcToken> value;
        lex(file, line, QStringView(rest).mid(end), &dummy, &value);
        (*m_defines)[name] = std::move(value);
    } else if (word == QLatin1String("undef")) {
        // The whole rest of the line is taken as the name to remove.
        m_defines->remove(rest);
    }
}

// A string from the quote at *pos: "" is a quote, \n \t \r \0 and \x escapes.
RcToken RcTokenizer::lexString(const QString& file, int line, QStringView text, int* pos)
{
    RcToken t;
    t.type = RcToken::String;
    t.file = file;
    t.line = line;
    // Starts just past the opening quote.
    int i = *pos + 1;
    const int n = text.size();
    bool closed = false;
    while (i < n) {
        QChar d = text[i++];
        if (d == QLatin1Char('"')) {
            // A doubled quote adds one quote and the string goes on.
            if (i < n && text[i] == QLatin1Char('"')) {
                t.text += QLatin1Char('"');
                ++i;
                continue;
            }
            closed = true;
            break;
        }
        if (d == QLatin1Char('\\') && i < n) {
            QChar e = text[i++];
            if (e == QLatin1Char('n')) t.text += QLatin1Char('\n');
            else if (e == QLatin1Char('t')) t.text += QLatin1Char('\t');
            else if (e == QLatin1Char('r')) t.text += QLatin1Char('\r');
            else if (e == QLatin1Char('0')) t.text += QChar(0);
            else t.text += e;
            continue;
        }
        t.text += d;
    }
    if (!closed)
        error(file, line, QStringLiteral("unterminated string"));
    *pos = i;
    return t;
}

namespace {

// The text of a one-letter punctuation token: the script's ASCII marks are
// shared strings made once, not a string for each mark met.
QString PunctText(QChar c)
{
    // Built once, on the first call, and shared by every later call.
    static const std::array<QString, 128> ascii = [] {
        std::array<QString, 128> texts;
        for (int i = 0; i < 128; ++i)
            texts[size_t(i)] = QString(QChar(i));
        return texts;
    }();
    // A character outside ASCII gets a new string of its own.
    return c.unicode() < 128 ? ascii[c.unicode()] : QString(c);
}

} // namespace

void RcTokenizer::lex(const QString& file, int line, QStringView text, bool* inComment, std::vector<RcToken>* out)
{
    int i = 0;
    const int n = int(text.size());
    auto make = [&](RcToken::Type type) {
        RcToken t;
        t.type = type;
        t.file = file;
        t.line = line;
        return t;
    };
    while (i < n) {
        // The rest of a block comment is skipped; when it doesn't close on this line, the whole
        // line is comment and inComment stays set for the caller's next line.
        if (*inComment) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i);
            if (end < 0)
                return;
            *inComment = false;
            i = int(end) + 2;
            continue;
        }
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            // A // comment ends the line.
            break;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            *inComment = true;
            i += 2;
        } else if (c == QLatin1Char('"')) {
            out->push_back(lexString(file, line, text, &i));
        } else if (c.isDigit()) {
            const int start = i;
            // Letters are eaten together with the digits, so "0x1F" and "10UL" each become one
            // token; the trailing L and U marks are then dropped in any order and case, so "10UL"
            // gives "10".
            while (i < n && (text[i].isLetterOrNumber()))
                ++i;
            QStringView num = text.mid(start, i - start);
            while (num.endsWith(QLatin1Char('L'), Qt::CaseInsensitive) || num.endsWith(QLatin1Char('U'), Qt::CaseInsensitive))
                num.chop(1);
            bool ok = false;
            RcToken t = make(RcToken::Number);
            // Base 0 reads a 0x prefix as hex and a leading 0 as octal: "0x1F" is 31 and "010" is
            // 8.
            t.value = (long)num.toLongLong(&ok, 0);
            if (!ok)
                t.value = (long)num.toULongLong(&ok, 0);
            if (!ok)
                error(file, line, QStringLiteral("bad number %1").arg(num));
            t.text = num.toString();
            out->push_back(std::move(t));
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = i;
            while (i < n && (text[i].isLetterOrNumber() || text[i] == QLatin1Char('_')))
                ++i;
            RcToken t = make(RcToken::Ident);
            t.text = text.mid(start, i - start).toString();
            out->push_back(std::move(t));
        } else {
            // Every other character is a token of its own, so "->" gives two Punct tokens.
            RcToken t = make(RcToken::Punct);
            t.text = PunctText(c);
            out->push_back(std::move(t));
            ++i;
        }
    }
}
