#include "SqlBatch.h"

namespace {

class Splitter {
public:
    Splitter(const QString& text, SqlDialect dialect)
        : text_(text), data_(text.constData()), size_(text.size()), mysql_(dialect == SqlDialect::MySql)
    {
    }

    QStringList run()
    {
        for (i_ = 0;; ++i_) {
            passOrdinary();
            if (i_ >= size_)
                break;
            const QChar c = data_[i_];
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || (mysql_ && c == QLatin1Char('`')))
                skipQuoted(c);
            else if (startsLineComment())
                skipTo(QLatin1Char('\n'));
            else if (c == QLatin1Char('/') && next() == QLatin1Char('*'))
                skipBlockComment();
            else if (c == QLatin1Char(';') || c == QLatin1Char('\n'))
                finish();
            else if (!c.isSpace())
                content_ = true;
        }
        finish();
        return statements_;
    }

private:
    // A quote, a comment or the end of a statement may start at this character.
    static bool MayStartSomething(char16_t c)
    {
        switch (c) {
        case u'\'':
        case u'"':
        case u'`':
        case u'#':
        case u'-':
        case u'/':
        case u';':
        case u'\n': return true;
        default: return false;
        }
    }

    QChar next() const { return i_ + 1 < size_ ? data_[i_ + 1] : QChar(); }

    bool startsLineComment() const
    {
        const QChar c = data_[i_];
        if (mysql_ && c == QLatin1Char('#'))
            return true;
        // MySQL wants a blank after "--"; elsewhere "--" alone starts a comment.
        if (c != QLatin1Char('-') || next() != QLatin1Char('-'))
            return false;
        const QChar after = i_ + 2 < size_ ? data_[i_ + 2] : QChar(QLatin1Char(' '));
        return !mysql_ || after.isSpace();
    }

    // Most characters of a batch (a save's hundreds of rows of values) start
    // nothing and only show that the statement has content: passed over in a
    // loop of their own, up to the first that may start something (i_ on it,
    // or at the end).
    void passOrdinary()
    {
        const char16_t* text = reinterpret_cast<const char16_t*>(data_);
        qsizetype i = i_;
        if (!content_) {
            while (i < size_ && !MayStartSomething(text[i]) && QChar::isSpace(text[i]))
                ++i;
            content_ = i < size_ && !MayStartSomething(text[i]);
        }
        while (i < size_ && !MayStartSomething(text[i]))
            ++i;
        i_ = i;
    }

    // Leaves i_ on the closing quote, or past the end of an unclosed text.
    void skipQuoted(QChar quote)
    {
        content_ = true;
        const bool backslashEscapes = mysql_ && quote != QLatin1Char('`');
        const char16_t* text = reinterpret_cast<const char16_t*>(data_);
        const char16_t closing = quote.unicode();
        qsizetype i = i_ + 1;
        for (; i < size_; ++i) {
            if (backslashEscapes && text[i] == u'\\')
                ++i;
            else if (text[i] == closing)
                break;  // a doubled quote reopens at once on the next character
        }
        i_ = i;
    }

    // Leaves i_ on the line feed, which then ends the statement as usual.
    void skipTo(QChar end)
    {
        while (i_ + 1 < size_ && data_[i_ + 1] != end)
            ++i_;
    }

    void skipBlockComment()
    {
        for (i_ += 2; i_ < size_; ++i_) {
            if (data_[i_] == QLatin1Char('*') && next() == QLatin1Char('/')) {
                ++i_;
                return;
            }
        }
    }

    void finish()
    {
        const qsizetype end = std::min(i_, size_);
        if (content_)
            statements_.append(text_.mid(start_, end - start_).trimmed());
        start_ = end + 1;
        content_ = false;
    }

    const QString& text_;
    const QChar* data_;
    const qsizetype size_;
    const bool mysql_;
    qsizetype i_ = 0;
    qsizetype start_ = 0;
    bool content_ = false;
    QStringList statements_;
};

}  // namespace

QStringList SplitSqlBatch(const QString& text, SqlDialect dialect)
{
    if (dialect == SqlDialect::SqlServer) {
        const QString whole = text.trimmed();
        return whole.isEmpty() ? QStringList() : QStringList{whole};
    }
    return Splitter(text, dialect).run();
}

int CountSqlStatements(const QString& text, SqlDialect dialect)
{
    return int(Splitter(text, dialect).run().size());
}

namespace {

// The statement's first word is "call", "exec" or "execute" (in any case),
// with a blank after it. Looked at directly: a save's batch holds hundreds of
// statements, and a pattern matched on each cost more than splitting them.
bool StartsWithCall(const QString& statement)
{
    qsizetype i = 0;
    while (i < statement.size() && statement[i].isSpace())
        ++i;
    const QStringView rest = QStringView(statement).mid(i);
    for (const QLatin1String word : {QLatin1String("call"), QLatin1String("exec"), QLatin1String("execute")}) {
        if (rest.size() > word.size() && rest.startsWith(word, Qt::CaseInsensitive) && rest[word.size()].isSpace())
            return true;
    }
    return false;
}

}  // namespace

bool CallsProcedure(const QStringList& statements)
{
    for (const QString& statement : statements)
        if (StartsWithCall(statement))
            return true;
    return false;
}

QStringList JoinForServer(const QStringList& statements, SqlDialect dialect)
{
    // PostgreSQL's driver sends a text of several statements in one call too
    // and answers each statement's result in turn; the server stops at the
    // first failure. Sent one by one there, a save's batch cost a call per row.
    if (dialect != SqlDialect::MySql && dialect != SqlDialect::PostgreSql)
        return statements;
    // A line feed before the ";" ends a trailing "-- comment" of the statement.
    static const QString separator = QStringLiteral("\n;\n");
    const int maxStatements = 100;
    const qsizetype maxLength = 256 * 1024;
    QStringList texts;
    QString current;
    int count = 0;
    for (const QString& statement : statements) {
        if (count > 0 && (count == maxStatements || current.size() + statement.size() > maxLength)) {
            texts.append(current);
            current.clear();
            count = 0;
        }
        if (count > 0)
            current += separator;
        current += statement;
        ++count;
        // MariaDB's driver ends a text's results with a procedure's: what
        // follows a call in the same text (the batch's "commit") never ran,
        // and the call's work stayed in an open transaction. A call ends its
        // text.
        if (StartsWithCall(statement)) {
            texts.append(current);
            current.clear();
            count = 0;
        }
    }
    if (count > 0)
        texts.append(current);
    return texts;
}
