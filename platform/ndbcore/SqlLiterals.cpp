#include "SqlLiterals.h"
#include "NumberLiteral.h"

#include "DateText.h"
#include "DbDialect.h"
#include "DbErrorReport.h"

#include <string>
#include <type_traits>


namespace {

const char* const kNull = "NULL";

// The number of a text given as its code units (UTF-16, or bytes of a text
// that is ASCII throughout), as NormalizeNumberText tells it. Read by hand,
// unit by unit: a grid checks every cell of a load and a save through here,
// and the literals of a document's lines are made through here one by one.
// Spaces (ASCII white space and the no-break spaces a grouped amount carries)
// are dropped, "," is the point; then an optional sign, digits, and an
// optional point with digits, at least one digit in all.
template <class Unit>
bool NormalizeUnits(const Unit* unit, const Unit* end, std::string& number)
{
    char sign = 0;
    std::string whole, fraction;
    bool point = false;
    for (; unit != end; ++unit) {
        const char32_t u = static_cast<std::make_unsigned_t<Unit>>(*unit);
        if (u == ' ' || (u >= '\t' && u <= '\r') || u == 0x00A0 || u == 0x202F)
            continue;
        if (u == '+' || u == '-') {
            if (sign || point || !whole.empty())
                return false;
            sign = char(u);
        } else if (u == '.' || u == ',') {
            if (point)
                return false;
            point = true;
        } else if (u >= '0' && u <= '9') {
            (point ? fraction : whole) += char(u);
        } else {
            return false;
        }
    }
    if (whole.empty() && fraction.empty())
        return false;
    std::size_t zeros = 0;
    while (zeros + 1 < whole.size() && whole[zeros] == '0')
        ++zeros;
    whole.erase(0, zeros);
    if (whole.empty())
        whole = "0";
    number = sign == '-' ? "-" + whole : whole;
    if (!fraction.empty())
        number += '.' + fraction;
    return true;
}

bool IsAscii(const char* text, std::size_t& length)
{
    bool ascii = true;
    length = 0;
    for (; text[length]; ++length)
        ascii = ascii && static_cast<unsigned char>(text[length]) < 0x80;
    return ascii;
}

CString NumberOrNull(LPCTSTR text, const char* what)
{
    // A number typed or formatted is ASCII throughout and is read as it is;
    // any other text (the no-break spaces of a grouped amount, a letter) is
    // read as characters.
    std::string number;
    std::size_t length = 0;
    if (text && IsAscii(text, length)) {
        if (NormalizeUnits(text, text + length, number))
            return CString(number.c_str());
        if (length == 0)
            return kNull;
    }
    const QString typed = CString(text).ToQString();
    QString normalized;
    if (NormalizeNumberText(typed, normalized))
        return CString(normalized);
    if (!typed.trimmed().isEmpty())
        LogDbWarning(CString(QStringLiteral("%1: «%2» is not a number, NULL is written").arg(QLatin1String(what), typed)));
    return kNull;
}

}  // namespace

bool NormalizeNumberText(const QString& text, QString& number)
{
    std::string digits;
    const ushort* units = text.utf16();
    if (!NormalizeUnits(units, units + text.size(), digits))
        return false;
    number = QString::fromLatin1(digits.data(), qsizetype(digits.size()));
    return true;
}

CString MakeSqlStr(LPCTSTR text)
{
    return CString(EscapeSqlText(CString(text).ToQString(), CurrentDialect()));
}

CString NullStr(LPCTSTR text)
{
    const CString value(text);
    if (value.IsEmpty())
        return kNull;
    return CString(QuoteSqlText(value.ToQString(), CurrentDialect()));
}

CString NullInt0(LPCTSTR text)
{
    return NumberOrNull(text, "NullInt0");
}

CString NullFloat(LPCTSTR text)
{
    return NumberOrNull(text, "NullFloat");
}

CString DB_Digit(LPCTSTR text)
{
    return NumberOrNull(text, "DB_Digit");
}

void AppendNumberLiteral(std::string& sql, const char* text, const char* what)
{
    std::string number;
    std::size_t length = 0;
    if (text && IsAscii(text, length)) {
        if (NormalizeUnits(text, text + length, number)) {
            sql += number;
            return;
        }
        if (length == 0) {
            sql += kNull;
            return;
        }
    }
    sql += NumberOrNull(text, what).ToStdString();
}

CString ChangeDateUS0(LPCTSTR date, int)
{
    const QString typed = CString(date).ToQString();
    DateParts p;
    bool hasTime = false;
    if (!ParseDateText(typed, p, &hasTime)) {
        if (!typed.trimmed().isEmpty())
            LogDbWarning(CString(QStringLiteral("ChangeDateUS0: «%1» is not a date, NULL is written").arg(typed)));
        return kNull;
    }
    const SqlDialect dialect = CurrentDialect();
    if (hasTime)
        return CString(SqlDateTimeLiteral(p.year, p.month, p.day, p.hour, p.minute, p.second, dialect));
    return CString(SqlDateLiteral(p.year, p.month, p.day, dialect));
}

CString ChangeDateUS(LPCTSTR date, int unused)
{
    return ChangeDateUS0(date, unused);
}

CString GetCurDateUS0(int withTime)
{
    const DateParts p = Now();
    const SqlDialect dialect = CurrentDialect();
    if (withTime)
        return CString(SqlDateTimeLiteral(p.year, p.month, p.day, p.hour, p.minute, p.second, dialect));
    return CString(SqlDateLiteral(p.year, p.month, p.day, dialect));
}

CString PadR(LPCTSTR text, int width)
{
    return CString(CString(text).ToQString().leftJustified(width, QLatin1Char(' ')));
}
