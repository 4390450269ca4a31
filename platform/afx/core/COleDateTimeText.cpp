// COleDateTime as text: Format and ParseDateTime.
#include "COleDateTime.h"
#include "AfxCalendar.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Full month names, indexed by month - 1, as %B gives them.
const char* const kMonths[12] = {"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль",
                                 "Август", "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
const char* const kMonthsShort[12] = {"янв", "фев", "мар", "апр", "май", "июн",
                                      "июл", "авг", "сен", "окт", "ноя", "дек"};
// The week starts with Sunday, so dayOfWeek 1 is Sunday at index 0; %w prints that same 0-based
// number.
const char* const kDays[7] = {"Воскресенье", "Понедельник", "Вторник", "Среда",
                              "Четверг", "Пятница", "Суббота"};
const char* const kDaysShort[7] = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};

QString number(int value, int width, bool dropZeros)
{
    // Zeros pad to the width, so 7 gives "07", or "7" with dropZeros, which sets the width to 0.
    // Longer values are never cut.
    return QString::number(value).rightJustified(dropZeros ? 0 : width, QLatin1Char('0'));
}

int fullYear(const QString& digits)
{
    const int year = digits.toInt();
    // Two-digit years go through AfxFullYear; four-digit years, the only other length the date
    // pattern allows, are taken as written.
    return digits.size() > 2 ? year : AfxFullYear(year);
}

struct ParsedDate {
    // The defaults are the zero date 30.12.1899, so a text with a time only gets that date.
    int year = 1899, month = 12, day = 30;
};
struct ParsedTime {
    int hour = 0, minute = 0, second = 0;
};

bool parseDate(const QString& text, ParsedDate& out)
{
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{2}|\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    // The year-month-day form is tried first. The other pattern reads day, month and year
    // separated by '.', '/' or '-'.
    QRegularExpressionMatch m = iso.match(text);
    if (m.hasMatch()) {
        out = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
        return true;
    }
    m = dmy.match(text);
    if (!m.hasMatch())
        return false;
    // The captures come day first, so they are reordered into year, month and day.
    out = {fullYear(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt()};
    return true;
}

bool parseTime(const QString& text, ParsedTime& out)
{
    // Seconds are optional, and a missing capture converts to 0. Ranges are not checked here;
    // SetDateTime decides what is valid.
    static const QRegularExpression hms(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch m = hms.match(text);
    if (!m.hasMatch())
        return false;
    out = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    return true;
}

} // namespace

CString COleDateTime::Format(const char* format) const
{
    Parts p{};
    if (!parts(p))
        return CString();
    if (!format)
        format = (p.hour || p.minute || p.second) ? "%d.%m.%Y %H:%M:%S" : "%d.%m.%Y";
    const QString f = QString::fromUtf8(format);
    QString out;
    for (qsizetype i = 0; i < f.size(); ++i) {
        // A lone '%' at the end of the format is copied as it is.
        if (f[i] != QLatin1Char('%') || i + 1 >= f.size()) {
            out += f[i];
            continue;
        }
        bool dropZeros = false;
        QChar code = f[++i];
        // "%#d" drops leading zeros: day 5 prints as "5" instead of "05".
        if (code == QLatin1Char('#') && i + 1 < f.size()) {
            dropZeros = true;
            code = f[++i];
        }
        switch (code.unicode()) {
        case 'd': out += number(p.day, 2, dropZeros); break;
        case 'm': out += number(p.month, 2, dropZeros); break;
        case 'Y': out += number(p.year, 4, dropZeros); break;
        case 'y': out += number(p.year % 100, 2, dropZeros); break;
        case 'H': out += number(p.hour, 2, dropZeros); break;
        // 12-hour clock: hour 0 prints as 12 and hour 13 as 1.
        case 'I': out += number(p.hour % 12 ? p.hour % 12 : 12, 2, dropZeros); break;
        case 'M': out += number(p.minute, 2, dropZeros); break;
        case 'S': out += number(p.second, 2, dropZeros); break;
        case 'j': out += number(p.dayOfYear, 3, dropZeros); break;
        case 'w': out += QString::number(p.dayOfWeek - 1); break;
        case 'p': out += QLatin1String(p.hour < 12 ? "AM" : "PM"); break;
        case 'a': out += QString::fromUtf8(kDaysShort[p.dayOfWeek - 1]); break;
        case 'A': out += QString::fromUtf8(kDays[p.dayOfWeek - 1]); break;
        case 'b': out += QString::fromUtf8(kMonthsShort[p.month - 1]); break;
        case 'B': out += QString::fromUtf8(kMonths[p.month - 1]); break;
        case 'x': out += Format("%d.%m.%Y").ToQString(); break;
        case 'X': out += Format("%H:%M:%S").ToQString(); break;
        case 'c': out += Format("%d.%m.%Y %H:%M:%S").ToQString(); break;
        case '%': out += QLatin1Char('%'); break;
        // An unknown code is copied together with its '%'.
        default: out += QLatin1Char('%') + code; break;
        }
    }
    return CString(out);
}

bool COleDateTime::ParseDateTime(const char* text, DWORD flags, DWORD)
{
    const QString s = QString::fromUtf8(text ? text : "").trimmed();
    QString datePart = s;
    QString timePart;
    qsizetype split = -1;
    // The first space or 'T' separates the date from the time.
    for (qsizetype i = 0; i < s.size() && split < 0; ++i)
        if (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('T'))
            split = i;
    if (split > 0) {
        datePart = s.left(split);
        timePart = s.mid(split + 1).trimmed();
    } else if (s.contains(QLatin1Char(':'))) {
        datePart.clear();
        timePart = s;
    }
    ParsedDate date;
    ParsedTime time;
    // Empty text fails, and each part that is present must match its pattern.
    const bool ok = !s.isEmpty() && (datePart.isEmpty() || parseDate(datePart, date))
        && (timePart.isEmpty() || parseTime(timePart, time));
    if (!ok) {
        m_dt = 0;
        m_status = invalid;
        return false;
    }
    // These flags drop one half only after the whole text has parsed.
    if (flags & VAR_DATEVALUEONLY)
        time = {};
    if (flags & VAR_TIMEVALUEONLY)
        date = {};
    // The answer is true only when SetDateTime returns 0.
    return SetDateTime(date.year, date.month, date.day, time.hour, time.minute, time.second) == 0;
}
