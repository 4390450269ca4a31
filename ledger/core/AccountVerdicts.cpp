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
    // A document's lines name the same few accounts with the same values
    // over and over, and the tests only read: each set is asked once, in
    // the order it first comes.
    std::vector<std::pair<CString, size_t>> keyed;
    keyed.reserve(asks.size());
    for (size_t i = 0; i < asks.size(); ++i)
        keyed.emplace_back(VerdictKey(asks[i]), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<size_t, const CString*>> firsts;
    for (size_t i = 0; i < keyed.size(); ++i)
        if (i == 0 || keyed[i].first != keyed[i - 1].first)
            firsts.emplace_back(keyed[i].second, &keyed[i].first);
    std::sort(firsts.begin(), firsts.end());
    std::vector<CString> values;
    values.reserve(firsts.size() * 4);
    for (const auto& [index, key] : firsts) {
        const CAccountAsk& ask = asks[index];
        values.insert(values.end(), {ask.account, ask.value1, ask.value2, ask.value3});
    }
    const QString answer = GL_TestSchs(m_side, values).ToQString();
    std::vector<CString> sound;
    size_t at = 0;
    for (const QStringView word : QStringTokenizer(answer, QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // An answer that is not a code for each account keeps nothing: each
        // is then tested in its turn.
        bool number = false;
        const int code = word.toInt(&number);
        if (!number || at >= firsts.size())
            return;
        if (code == 0)
            sound.push_back(*firsts[at].second);
        ++at;
    }
    if (at != firsts.size())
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
