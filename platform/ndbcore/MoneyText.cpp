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

std::string ShortestNumberBytes(double value)
{
    char buffer[kShortestSize];
    const char* end = ShortestInto(value, buffer);
    return std::string(buffer, static_cast<std::size_t>(end - buffer));
}

QString ShortestDecimalText(const QString& number)
{
    // Up to 15 significant digits a decimal and its double stand for each
    // other one to one, so the double's shortest text is the number's own
    // digits without the zeros before and after them.
    constexpr int kExactDigits = 15;
    PlainNumber<char16_t> plain;
    if (!SplitPlainNumber(number, plain) || plain.sign == u'+' || plain.Digits() > kExactDigits)
        return QString();
    const char16_t* whole = plain.whole;
    while (whole != plain.point && *whole == u'0')
        ++whole;
    const char16_t* fractionEnd = plain.end;
    while (fractionEnd != plain.fraction && fractionEnd[-1] == u'0')
        --fractionEnd;
    if (whole == plain.point && fractionEnd == plain.fraction)
        return QStringLiteral("0");
    QString text;
    text.reserve(3 + (plain.point - whole) + (fractionEnd - plain.fraction));
    if (plain.sign)
        text += QLatin1Char('-');
    if (whole == plain.point)
        text += QLatin1Char('0');
    else
        text.append(QStringView(whole, plain.point - whole));
    if (fractionEnd != plain.fraction) {
        text += QLatin1Char('.');
        text.append(QStringView(plain.fraction, fractionEnd - plain.fraction));
    }
    return text;
}

namespace {

// The rounding of RoundDecimalText on the number's characters where they
// stand: a report rounds every figure of its rows, so it works in one buffer
// instead of piece by piece.
template <class Char>
void RoundPlain(const PlainNumber<Char>& number, int places, std::string& out)
{
    const std::size_t decimals = std::size_t(number.end - number.fraction);
    const std::size_t wanted = std::size_t(places);
    const bool up = decimals > wanted && number.fraction[wanted] >= Char('5');
    std::string digits(number.whole, number.point);
    digits.append(number.fraction, number.fraction + std::min(decimals, wanted));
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
    if (number.sign == Char('-') && !zero)
        out += '-';
    out.append(digits, 0, digits.size() - wanted);
    if (wanted > 0) {
        out += '.';
        out.append(digits, digits.size() - wanted, wanted);
    }
}

}  // namespace

void RoundPlainNumber(const PlainNumber<char16_t>& number, int places, std::string& out)
{
    RoundPlain(number, std::max(places, 0), out);
}

QString RoundDecimalText(const QString& number, int places)
{
    PlainNumber<char16_t> plain;
    if (!SplitPlainNumber(QStringView(number).trimmed(), plain))
        return QString();
    std::string rounded;
    RoundPlain(plain, std::max(places, 0), rounded);
    return QString::fromLatin1(rounded.data(), qsizetype(rounded.size()));
}

namespace {

// The shortest text of `value` rounded to `places` (0 or more) into `out`.
void RoundedInto(double value, int places, std::string& out)
{
    char buffer[kShortestSize];
    const char* end = ShortestInto(value, buffer);
    // The shortest text is a plain number: its rounding cannot fail.
    PlainNumber<char> plain;
    SplitPlainNumber(static_cast<const char*>(buffer), end, plain);
    RoundPlain(plain, std::max(places, 0), out);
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
