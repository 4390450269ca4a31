#include "KeyedLookup.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

namespace vornal::ado {

namespace {

// A form registers its list's text at every refresh; a text read again
// after a few others were registered is read by its whole query, as before.
constexpr std::size_t kKept = 8;

struct Registered {
    std::mutex mutex;
    std::deque<std::pair<QString, std::shared_ptr<const KeyedLookup>>> lookups;  // the latest first
};

Registered& Lookups()
{
    static Registered registered;
    return registered;
}

}  // namespace

void SetKeyedLookup(const QString& sql, const KeyedLookup& lookup)
{
    Registered& registered = Lookups();
    std::lock_guard lock(registered.mutex);
    auto& lookups = registered.lookups;
    lookups.erase(std::remove_if(lookups.begin(), lookups.end(), [&](const auto& item) { return item.first == sql; }),
                  lookups.end());
    if (lookup.page.isEmpty())
        return;
    lookups.emplace_front(sql, std::make_shared<const KeyedLookup>(lookup));
    if (lookups.size() > kKept)
        lookups.pop_back();
}

std::shared_ptr<const KeyedLookup> FindKeyedLookup(const QString& sql)
{
    Registered& registered = Lookups();
    std::lock_guard lock(registered.mutex);
    for (const auto& [text, lookup] : registered.lookups)
        if (text == sql)
            return lookup;
    return nullptr;
}

QString KeysCondition(const QString& column, const QStringList& keys)
{
    std::vector<long long> numbers;
    QStringList others;
    for (const QString& key : keys) {
        bool whole = false;
        const long long number = key.toLongLong(&whole);
        if (whole)
            numbers.push_back(number);
        else
            others << key;
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QStringList ranges;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        // Two keys in a row are as cheap in the list as in a range.
        if (j - i >= 2) {
            ranges << QStringLiteral("%1 between %2 and %3").arg(column).arg(numbers[i]).arg(numbers[j]);
        } else {
            for (std::size_t k = i; k <= j; ++k)
                others << QString::number(numbers[k]);
        }
        i = j + 1;
    }
    if (others.size() == 1)
        ranges << QStringLiteral("%1=%2").arg(column, others.front());
    else if (!others.isEmpty())
        ranges << QStringLiteral("%1 in (%2)").arg(column, others.join(QLatin1Char(',')));
    if (ranges.isEmpty())
        return QStringLiteral("1=0");
    return QLatin1Char('(') + ranges.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

}  // namespace vornal::ado
