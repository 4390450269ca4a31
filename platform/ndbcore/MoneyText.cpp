#include "MoneyText.h"
#include "DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// The shortest text of `value` that reads back as it, without exponent, into
// `buffer` (the longest, of the smallest double, takes some 330 places); its
// end.
constexpr std::size_t kShortestSize = 400;
char* ShortestInto(double value, char* buffer)
{
    if (value == 0 || !std::isfinite(value)) {
        *buffer = '0';
        return buffer + 1;
    }
    return std::to_chars(buffer, buffer + kShortestSize, value, std::chars_format::fixed).ptr;
}

} // namespace

QString ShortestNumberText(double value)
{
    char buffer[kShortestSize];
    const char* end = ShortestInto(value, buffer);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(end - buffer));
}

QString ShortestDecimalText(const QString& number)
{
    // Up to 15 significant digits a decimal and its double stand for each
    // other one to one, so the double's shortest text is the number's own
    // digits without the zeros before and after them.
    constexpr int kExactDigits = 15;
    const qsizetype size = number.size();
    qsizetype at = 0;
    const bool negative = size > 0 && number[0] == QLatin1Char('-');
    if (negative)
        ++at;
    std::string whole, fraction;
    bool point = false;
    int digits = 0;
    for (; at < size; ++at) {
        const char16_t c = number[at].unicode();
        if (c >= '0' && c <= '9') {
            (point ? fraction : whole) += char(c);
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return QString();
        }
    }
    if (digits == 0 || digits > kExactDigits)
        return QString();
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (whole.empty() && fraction.empty())
        return QStringLiteral("0");
    std::string text = negative ? "-" : "";
    text += whole.empty() ? std::string("0") : whole;
    if (!fraction.empty())
        text += '.' + fraction;
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

namespace {

bool AllDigits(const char* begin, const char* end)
{
    for (const char* c = begin; c != end; ++c)
        if (*c < '0' || *c > '9')
            return false;
    return true;
}

// The rounding of RoundDecimalText on the number's characters: a report
// rounds every figure of its rows, so it works in one buffer instead of
// piece by piece.
bool RoundPlain(const char* begin, const char* end, int places, std::string& out)
{
    const bool negative = begin != end && *begin == '-';
    if (begin != end && (*begin == '-' || *begin == '+'))
        ++begin;
    const char* point = std::find(begin, end, '.');
    const char* fraction = point == end ? end : point + 1;
    if ((point == begin && fraction == end) || !AllDigits(begin, point) || !AllDigits(fraction, end))
        return false;
    const std::size_t decimals = std::size_t(end - fraction);
    const std::size_t wanted = std::size_t(places);
    const bool up = decimals > wanted && fraction[wanted] >= '5';
    std::string digits(begin, point);
    digits.append(fraction, std::min(decimals, wanted));
    if (decimals < wanted)
        digits.append(wanted - decimals, '0');
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i > 0)
            ++digits[i - 1];
        else
            digits.insert(digits.begin(), '1');
    }
    std::size_t zeros = 0;
    while (digits.size() - zeros > wanted + 1 && digits[zeros] == '0')
        ++zeros;
    digits.erase(0, zeros);
    if (digits.size() < wanted + 1)
        digits.insert(0, wanted + 1 - digits.size(), '0');
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    out.clear();
    if (negative && !zero)
        out += '-';
    out.append(digits, 0, digits.size() - wanted);
    if (wanted > 0) {
        out += '.';
        out.append(digits, digits.size() - wanted, wanted);
    }
    return true;
}

}  // namespace

QString RoundDecimalText(const QString& number, int places)
{
    const QString text = number.trimmed();
    std::string plain;
    plain.reserve(std::size_t(text.size()));
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return QString();
        plain += char(c.unicode());
    }
    std::string rounded;
    if (!RoundPlain(plain.data(), plain.data() + plain.size(), std::max(places, 0), rounded))
        return QString();
    return QString::fromLatin1(rounded.data(), qsizetype(rounded.size()));
}

bool RoundDecimalBytes(const std::string& number, int places, std::string& out)
{
    return RoundPlain(number.data(), number.data() + number.size(), std::max(places, 0), out);
}

namespace {

// The shortest text of `value` rounded to `places` (0 or more) into `out`.
void RoundedInto(double value, int places, std::string& out)
{
    char buffer[kShortestSize];
    const char* end = ShortestInto(value, buffer);
    // The shortest text is a plain number: its rounding cannot fail.
    RoundPlain(buffer, end, std::max(places, 0), out);
}

} // namespace

QString RoundedNumberText(double value, int places)
{
    std::string rounded;
    RoundedInto(value, places, rounded);
    return QString::fromLatin1(rounded.data(), qsizetype(rounded.size()));
}

std::string RoundedNumberBytes(double value, int places)
{
    std::string rounded;
    RoundedInto(value, places, rounded);
    return rounded;
}

double RoundKopecks(double amount)
{
    std::string rounded;
    RoundedInto(amount, 2, rounded);
    double value = 0;
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), value);
    return value;
}

CString ftoa0(double amount)
{
    return CString(RoundedNumberText(amount, 2));
}

CString ftoa2(double amount)
{
    return ftoa0(amount);
}

void NormalizeOst(double& debit, double& credit)
{
    const double net = RoundKopecks(debit - credit);
    debit = net > 0 ? net : 0;
    credit = net < 0 ? -net : 0;
}
