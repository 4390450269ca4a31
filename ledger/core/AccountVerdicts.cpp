#include "AccountVerdicts.h"

#include "ledmark.h"

#include <QStringTokenizer>

#include <algorithm>

namespace nledmark {

namespace {

// The account and its values joined as the texts they are, in one text made
// to its length: a key is made twice for every line of a save.
CString VerdictKey(const CAccountAsk& ask)
{
    QString key;
    key.reserve(ask.account.GetLength() + ask.value1.GetLength() + ask.value2.GetLength() + ask.value3.GetLength() + 3);
    key += ask.account.ToQString();
    for (const CString* value : {&ask.value1, &ask.value2, &ask.value3}) {
        key += QChar(0x1f);
        key += value->ToQString();
    }
    return CString(key);
}

} // namespace

CAccountVerdicts::CAccountVerdicts(int side) : m_side(side) {}

void CAccountVerdicts::Ask(const std::vector<CAccountAsk>& asks)
{
    if (asks.empty())
        return;
    std::vector<CString> values;
    values.reserve(asks.size() * 4);
    for (const CAccountAsk& ask : asks)
        values.insert(values.end(), {ask.account, ask.value1, ask.value2, ask.value3});
    const QString answer = GL_TestSchs(m_side, values).ToQString();
    std::vector<CString> sound;
    size_t at = 0;
    for (const QStringView word : QStringTokenizer(answer, QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // An answer that is not a code for each account keeps nothing: each
        // is then tested in its turn.
        bool number = false;
        const int code = word.toInt(&number);
        if (!number || at >= asks.size())
            return;
        if (code == 0)
            sound.push_back(VerdictKey(asks[at]));
        ++at;
    }
    if (at != asks.size())
        return;
    std::sort(sound.begin(), sound.end());
    m_sound = std::move(sound);
}

int CAccountVerdicts::Test(const CAccountAsk& ask) const
{
    if (std::binary_search(m_sound.begin(), m_sound.end(), VerdictKey(ask)))
        return 0;
    return GL_TestSch(ask.account, ask.value1, ask.value2, ask.value3, 1, m_side);
}

} // namespace nledmark
