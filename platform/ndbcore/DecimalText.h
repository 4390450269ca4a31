// Figures as the database writes them ("-12.345", ".5"), rounded and
// shortened from their own digits, the same texts as through their doubles
// (MoneyText.h): a grid's load turns every figure it reads so.
#pragma once
#include <QString>

#include <string>

// RoundDecimalText of a number's ASCII characters, into `out` without a
// QString between. False, `out` undefined, when they are no plain number.
bool RoundDecimalBytes(const std::string& number, int places, std::string& out);
// ShortestNumberText of the double a plain number of up to 15 digits stands
// for, made from its own digits (such a number reads back from its double as
// written); null for any other text.
QString ShortestDecimalText(const QString& number);
