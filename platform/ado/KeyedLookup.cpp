/*
 * Builds the SQL condition that a column equals one of a list of literal keys, folding runs of
 * consecutive whole numbers into between-ranges and putting every other key into a single equality
 * or in-list, all joined by "or".
 */
#include "KeyedLookup.h"

#include <algorithm>
#include <vector>

namespace vornal::ado {

QString KeysCondition(const QString& column, const QStringList& keys)
{
    std::vector<long long> numbers;
    QStringList others;
    for (const QString& key : keys) {
        bool whole = false;
        // Keys that parse as whole numbers go into the ranges; quoted texts and decimals fail the
        // parse and stay as written.
        const long long number = key.toLongLong(&whole);
        if (whole)
            numbers.push_back(number);
        else
            others << key;
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QStringList ranges;
    // For example, keys 3,4,5,7,8 become "(id between 3 and 5 or id in (7,8))": only runs of three
    // or more become a range.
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
    // With no keys at all, the condition is true for no row.
    if (ranges.isEmpty())
        return QStringLiteral("1=0");
    return QLatin1Char('(') + ranges.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

}  // namespace vornal::ado
