// Figures as the database writes them ("-12.345", ".5"), rounded and
// shortened from their own digits, the same texts as through their doubles
// (MoneyText.h): a grid's load turns every figure it reads so.
#pragma once
#include <QString>
#include <QStringView>

#include <string>

// A plain number read where it stands, a QString's or a byte text's
// characters alike: a sign, the digits before the point, those after it.
// Nothing is copied, so a load that reads every figure reads each once.
template <class Char>
struct PlainNumber {
    Char sign = 0; // '-', '+' or 0
    const Char* whole = nullptr;
    const Char* point = nullptr; // the end of the whole digits, the point's place
    const Char* fraction = nullptr;
    const Char* end = nullptr;

    int Digits() const { return int((point - whole) + (end - fraction)); }
};

// True when [begin, end) is a plain number: an optional sign, digits with at
// most one point among them, at least one digit ("5.", ".5", "-7"; not ".",
// "1,5", "1e3", " 1").
template <class Char>
bool SplitPlainNumber(const Char* begin, const Char* end, PlainNumber<Char>& number)
{
    number.sign = begin != end && (*begin == Char('-') || *begin == Char('+')) ? *begin++ : Char(0);
    number.whole = begin;
    while (begin != end && *begin >= Char('0') && *begin <= Char('9'))
        ++begin;
    number.point = begin;
    if (begin != end && *begin == Char('.'))
        ++begin;
    number.fraction = begin;
    while (begin != end && *begin >= Char('0') && *begin <= Char('9'))
        ++begin;
    number.end = end;
    return begin == end && number.Digits() > 0;
}

inline bool SplitPlainNumber(QStringView text, PlainNumber<char16_t>& number)
{
    return SplitPlainNumber(text.utf16(), text.utf16() + text.size(), number);
}

// RoundDecimalText of a plain number split where it stands (a grid's text
// read without a copy), into `out`; no "-0".
void RoundPlainNumber(const PlainNumber<char16_t>& number, int places, std::string& out);
// ShortestNumberText of the double a plain number of up to 15 digits stands
// for, made from its own digits (such a number reads back from its double as
// written); null for any other text.
QString ShortestDecimalText(const QString& number);
