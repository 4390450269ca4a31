// The resource script's tokens as the lines, comments and preprocessor lines
// of a script give them.
#include "res/RcTokenizer.h"

#include <gtest/gtest.h>

namespace {

// The tokens of `text` as one string: identifiers, marks and strings by their
// text, numbers by their value, a blank between tokens.
QString Tokens(const QString& text, QStringList* errors = nullptr)
{
    // Filled by #define lines, including those in included files, and read by #ifdef and #if.
    QHash<QString, std::vector<RcToken>> defines;
    // Only "inc.h" can be included; its body defines FROM_INC and adds the token "included". Any
    // other name, such as <windows.h>, is not found.
    RcTokenizer tokenizer([](const QString& name, QString* body) {
        if (name != QLatin1String("inc.h"))
            return false;
        *body = QStringLiteral("#define FROM_INC 7\r\nincluded\r\n");
        return true;
    }, &defines);
    QStringList out;
    // Tokens are read up to the End token.
    for (const RcToken& t : tokenizer.run(QStringLiteral("t.rc"), text)) {
        if (t.type == RcToken::End)
            break;
        // Numbers appear by value, so "0x1F" shows as 31, and the L and u suffixes are dropped.
        out << (t.type == RcToken::Number ? QString::number(t.value)
                : t.type == RcToken::String ? QLatin1Char('"') + t.text + QLatin1Char('"') : t.text);
    }
    if (errors)
        *errors = tokenizer.errors();
    return out.join(QLatin1Char(' '));
}

TEST(RcTokenizerTest, LinesCommentsAndPreprocessorLines)
{
    // Among the cases: an undefined name counts as false in #if, while a name given by an empty
    // #define counts as true.
    const struct {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"a // b c", "a"},
        {"a/b", "a / b"},
        {"a /* b */ c", "a c"},
        {"a /* b\n c */ d\ne", "a d e"},
        {"A \\\nB\r\nC", "A B C"},
        {"IDC_X, 10L|0x1F, 7u -1", "IDC_X , 10 | 31 , 7 - 1"},
        {"\"say \"\"hi\"\"\\n\" x", "\"say \"hi\"\n\" x"},
        {"#define ON 1\n#ifdef ON\nyes\n#else\nno\n#endif\n#ifndef ON\nnot\n#endif", "yes"},
        {"#if 0\nno\n#elif 1\nno\n#else\nyes\n#endif", "yes"},
        {"#if ON\nno\n#endif\n#define ON\n#if ON\nyes\n#endif", "yes"},
        {"#include \"inc.h\"\n#ifdef FROM_INC\nafter\n#endif", "included after"},
        {"#include <windows.h>\n#pragma code_page(1251)\nx", "x"},
        {"#define X 1\n#undef X\n#ifdef X\nno\n#endif", ""},
        {"a, «б»", "a , « б »"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QStringList errors;
        EXPECT_EQ(Tokens(QString::fromUtf8(c.text), &errors), QString::fromUtf8(c.tokens));
        EXPECT_EQ(errors, QStringList());
    }
}

TEST(RcTokenizerTest, FaultsAreNamedByFileAndLine)
{
    QStringList errors;
    Tokens(QStringLiteral("a\n\"open\n9zz\n#endif\n#if 1"), &errors);
    EXPECT_EQ(errors, QStringList({QStringLiteral("t.rc:2: unterminated string"), QStringLiteral("t.rc:3: bad number 9zz"),
                                   QStringLiteral("t.rc:4: #endif without #if"), QStringLiteral("t.rc:0: #if without #endif")}));
}

} // namespace
