#include "GridDates.h"

#include "DateText.h"
#include "core/AfxCalendar.h"

#include <QRegularExpression>

namespace {

const int kFirstYear = 1900;

int FullYear(const QString& digits)
{
    const int year = digits.toInt();
    return digits.size() > 2 ? year : AfxFullYear(year);
}

// The short forms a user types: d,m,yy  d/m/yyyy  d m yy  ddmmyy  ddmmyyyy.
bool ParseTypedDate(const QString& text, DateParts& parts)
{
    static const QRegularExpression separated(
        QStringLiteral("^(\\d{1,2})[.,/ -](\\d{1,2})[.,/ -](\\d{2}|\\d{4})$"));
    static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    QRegularExpressionMatch m = separated.match(text);
    if (!m.hasMatch())
        m = digits.match(text);
    if (!m.hasMatch())
        return false;
    parts = {FullYear(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt(), 0, 0, 0};
    return vornal::ado::IsValidCalendarDate(parts.year, parts.month, parts.day);
}

// A date written as the program writes it (dd.mm.yyyy), valid and not before
// the first year: the text is its own answer. A form checks each line's dates
// as it saves, and they stand written so; reading and writing them again cost
// more than the check.
bool WrittenAsKept(const QString& s)
{
    if (s.size() != 10 || s[2] != QLatin1Char('.') || s[5] != QLatin1Char('.'))
        return false;
    auto digit = [&s](int i) {
        const char16_t c = s[i].unicode();
        return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
    };
    int value[10];
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if ((value[i] = digit(i)) < 0)
            return false;
    const int day = value[0] * 10 + value[1];
    const int month = value[3] * 10 + value[4];
    const int year = value[6] * 1000 + value[7] * 100 + value[8] * 10 + value[9];
    return year >= kFirstYear && vornal::ado::IsValidCalendarDate(year, month, day);
}

} // namespace

CString DMG(const CString& text, int shortForms, int)
{
    if (WrittenAsKept(text.ToQString()))
        return text;
    const QString typed = text.ToQString().trimmed();
    DateParts parts;
    const bool read = ParseDateText(typed, parts) || (shortForms && ParseTypedDate(typed, parts));
    if (!read || parts.year < kFirstYear)
        return CString();
    return CString(DateText(parts));
}

CString DMGtoStr(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return CString();
    return date.Format("%d.%m.%Y");
}

CString GetLocalDate(int year, int month, int day)
{
    COleDateTime date;
    if (date.SetDate(year, month, day) != 0)
        return CString();
    return DMGtoStr(date);
}
