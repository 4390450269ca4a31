#include "SqlLiterals.h"

#include "DateText.h"
#include "DbDialect.h"
#include "DbErrorReport.h"


namespace {

const char* const kNull = "NULL";

CString NumberOrNull(LPCTSTR text, const char* what)
{
    const QString typed = CString(text).ToQString();
    QString number;
    if (NormalizeNumberText(typed, number))
        return CString(number);
    if (!typed.trimmed().isEmpty())
        LogDbWarning(CString(QStringLiteral("%1: «%2» is not a number, NULL is written").arg(QLatin1String(what), typed)));
    return kNull;
}

}  // namespace

bool NormalizeNumberText(const QString& text, QString& number)
{
    // Read by hand, character by character: a grid checks every cell of a
    // load and a save through here, and a pattern would be built per call.
    // Spaces (ASCII white space and the no-break spaces a grouped amount
    // carries) are dropped, "," is the point; then an optional sign, digits,
    // and an optional point with digits, at least one digit in all.
    QChar sign;
    QString whole, fraction;
    bool point = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == ' ' || (u >= '\t' && u <= '\r') || u == 0x00A0 || u == 0x202F)
            continue;
        if (u == '+' || u == '-') {
            if (!sign.isNull() || point || !whole.isEmpty())
                return false;
            sign = c;
        } else if (u == '.' || u == ',') {
            if (point)
                return false;
            point = true;
        } else if (u >= '0' && u <= '9') {
            (point ? fraction : whole) += c;
        } else {
            return false;
        }
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    qsizetype zeros = 0;
    while (zeros + 1 < whole.size() && whole[zeros] == QLatin1Char('0'))
        ++zeros;
    whole.remove(0, zeros);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    number = (sign == QLatin1Char('-') ? QStringLiteral("-") : QString()) + whole;
    if (!fraction.isEmpty())
        number += QLatin1Char('.') + fraction;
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
