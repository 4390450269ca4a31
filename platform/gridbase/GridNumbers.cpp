#include "GridNumbers.h"

#include <algorithm>
#include <cstring>

namespace {

// Decimals beyond any the database stores; Number keeps up to this many.
const int kSignificantDecimals = 10;

QString Rounded(double value, int decimals)
{
    return RoundedNumberText(value, decimals);
}

// Text made only of zeros, points and minus signs is zero. "-0.00" counts, so FormatNumber0 leaves
// it blank.
bool IsZeroText(const QString& number)
{
    for (QChar c : number)
        if (c != QLatin1Char('0') && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return false;
    return true;
}

// "1234567.50" as "1,234,567.50".
QString GroupThousands(const QString& number)
{
    const qsizetype sign = number.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype point = number.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = number.size();
    QString grouped = number;
    // Commas are put in from the point leftwards, so earlier inserts never shift later positions.
    // For "-1234567.50", sign is 1 and point 8: inserts at 5 and 2 give "-1,234,567.50". Stopping
    // above the sign keeps a comma from following the minus.
    for (qsizetype at = point - 3; at > sign; at -= 3)
        grouped.insert(at, QLatin1Char(','));
    return grouped;
}

QString DropTrailingZeros(QString number)
{
    if (!number.contains(QLatin1Char('.')))
        return number;
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    // Text with no point is left as it is, so "100" keeps its zeros. "-0.000" comes to "-0", which
    // becomes "0".
    return number == QLatin1String("-0") ? QStringLiteral("0") : number;
}

} // namespace

CString GetNumberDelimiter()
{
    return CString(".");
}

namespace {

CString Patterned(const QString& number, LPCTSTR pattern)
{
    // A null pattern means no grouping.
    const bool group = pattern && std::strchr(pattern, ',');
    return CString(group ? GroupThousands(number) : number);
}

} // namespace

CString FormatNumber(double value, LPCTSTR pattern, int decimals)
{
    return Patterned(Rounded(value, decimals), pattern);
}

CString FormatNumber0(double value, LPCTSTR pattern, int decimals)
{
    // Rounded once: a grid formats every figure of its load through here.
    const QString number = Rounded(value, decimals);
    return IsZeroText(number) ? CString() : Patterned(number, pattern);
}

CString FormatNumber1(double value, LPCTSTR pattern, int decimals)
{
    // Groups first and then drops zeros: "1,200.50" becomes "1,200.5".
    return rtz(FormatNumber(value, pattern, decimals));
}

CString Number(double value, int minDecimals)
{
    // Rounded to ten decimals and stripped, then padded up to minDecimals. With 2, the value 2.5
    // gives "2.5" and then "2.50", and 7 gives "7." and then "7.00".
    QString number = DropTrailingZeros(Rounded(value, kSignificantDecimals));
    if (minDecimals <= 0)
        return CString(number);
    qsizetype point = number.indexOf(QLatin1Char('.'));
    if (point < 0) {
        point = number.size();
        number += QLatin1Char('.');
    }
    const qsizetype decimals = number.size() - point - 1;
    if (decimals < minDecimals)
        number += QString(minDecimals - decimals, QLatin1Char('0'));
    return CString(number);
}

CString Number(const CString& text, int minDecimals)
{
    return Number(_tstof(text), minDecimals);
}

CString Number0(double value)
{
    const CString number = Number(value, 0);
    return number == "0" ? CString() : number;
}

CString Number_(double value)
{
    return Number(value, 0);
}

CString ftoa(double value)
{
    return CString(ShortestNumberText(value));
}

CString utoa(long long value)
{
    return CString(QString::number(value));
}

CString utos(long long value)
{
    return utoa(value);
}

CString utoa(HWND window)
{
    // The window handle is written as its integer value.
    return utoa(static_cast<long long>(reinterpret_cast<UINT_PTR>(window)));
}

CString utoa(const CWnd* window)
{
    return utoa(window ? window->GetSafeHwnd() : HWND(nullptr));
}

CString rtz(const CString& text)
{
    return CString(DropTrailingZeros(text.ToQString()));
}
