#include "DateText.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

bool ReadTime(const QString& hour, const QString& minute, const QString& second, DateParts& parts)
{
    if (hour.isEmpty())
        return true;
    parts.hour = hour.toInt();
    parts.minute = minute.toInt();
    parts.second = second.isEmpty() ? 0 : second.toInt();
    return parts.hour <= 23 && parts.minute <= 59 && parts.second <= 59;
}

// The number of the ASCII digits t[from, from + count), or -1 when one is not a digit.
int DigitsAt(const QString& t, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// A day without a time as a document, a form or a script writes it
// ("31.12.2024", "1.2.2024"), read without the pattern below: a balance read
// for each line of a document parses its day and writes its literal each
// time. False for any other text, which the pattern reads as before.
bool ReadPlainDay(const QString& t, DateParts& p)
{
    const qsizetype length = t.size();
    if (length < 8 || length > 10)
        return false;
    const qsizetype firstDot = t.indexOf(u'.');
    if (firstDot < 1 || firstDot > 2)
        return false;
    const qsizetype secondDot = t.indexOf(u'.', firstDot + 1);
    if (secondDot - firstDot < 2 || secondDot - firstDot > 3 || length - secondDot != 5)
        return false;
    p.day = DigitsAt(t, 0, firstDot);
    p.month = DigitsAt(t, firstDot + 1, secondDot - firstDot - 1);
    p.year = DigitsAt(t, secondDot + 1, 4);
    return p.day >= 0 && p.month >= 0 && p.year >= 0;
}

}  // namespace

bool ParseDateText(const QString& text, DateParts& parts, bool* hasTime)
{
    static const QRegularExpression russian(QStringLiteral(
        "^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression iso(QStringLiteral(
        "^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[\\sT]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QString t = text.trimmed();
    if (DateParts plain; ReadPlainDay(t, plain)) {
        if (!vornal::ado::IsValidCalendarDate(plain.year, plain.month, plain.day))
            return false;
        parts = plain;
        if (hasTime)
            *hasTime = false;
        return true;
    }
    QRegularExpressionMatch m = russian.match(t);
    const bool dayFirst = m.hasMatch();
    if (!dayFirst)
        m = iso.match(t);
    if (!m.hasMatch())
        return false;
    DateParts p;
    p.day = m.captured(dayFirst ? 1 : 3).toInt();
    p.month = m.captured(2).toInt();
    p.year = m.captured(dayFirst ? 3 : 1).toInt();
    if (!vornal::ado::IsValidCalendarDate(p.year, p.month, p.day) || !ReadTime(m.captured(4), m.captured(5), m.captured(6), p))
        return false;
    parts = p;
    if (hasTime)
        *hasTime = !m.captured(4).isEmpty();
    return true;
}

QString DateDigits(int year, int month, int day, QChar separator, bool yearFirst)
{
    if (year < 0 || year > 9999 || month < 0 || month > 99 || day < 0 || day > 99)
        return QString();
    QString text(10, separator);
    QChar* at = text.data();
    auto put = [&at](int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            at[i] = QChar(u'0' + value % 10);
        at += width + 1;  // the part and the separator after it
    };
    if (yearFirst) {
        put(year, 4), put(month, 2), put(day, 2);
    } else {
        put(day, 2), put(month, 2), put(year, 4);
    }
    return text;
}

QString DateText(int year, int month, int day)
{
    // A balance's bridge writes the day of each line of a document: the
    // digits are written as they are, the format only for a part that does
    // not fit its width.
    const QString digits = DateDigits(year, month, day, u'.', false);
    if (!digits.isEmpty())
        return digits;
    return QStringLiteral("%1.%2.%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

QString DateText(const DateParts& parts)
{
    return DateText(parts.year, parts.month, parts.day);
}

bool DatePartsOf(const COleDateTime& date, DateParts& parts)
{
    if (date.GetStatus() != COleDateTime::valid)
        return false;
    parts = {date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond()};
    return true;
}

DateParts Today()
{
    const QDate d = QDate::currentDate();
    return {d.year(), d.month(), d.day(), 0, 0, 0};
}

DateParts Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date().year(), now.date().month(), now.date().day(), now.time().hour(), now.time().minute(),
            now.time().second()};
}
