// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <string>

namespace cifernok {

// The only ways numbers become text and back. What the child sees follows the
// regional decimal separator; what is compared, measured or written to the
// report is the locale-free plain form with its leading blank.

// 15 significant digits, a point, no zero before it below 1, a leading blank
// unless negative, and E+15 / E-05 exponents where positional notation ends.
QString plainForm(double x);
// plainForm(x).size() without building the text.
int plainFormLength(double x);

// 15 significant digits with the system's decimal separator, a zero before it
// below 1, no blank.
QString displayForm(double x);
QString displayForm(double x, QStringView decimalPoint);

// The leading number of a typed or stored text, 0 when there is none. Blanks,
// tabs and line feeds are ignored wherever they stand; a comma ends the number.
double readNumber(QStringView text);

// The leading number of a text taken apart as readNumber reads it, for a
// reader that has to judge how the number is written and not only what it
// is worth.
struct NumberParts
{
    bool negative = false;
    bool signWritten = false;   // a "+" or "-" before the digits
    std::string wholeDigits;    // before the point, as written
    std::string fractionDigits; // after it, as written
    bool exponentWritten = false;
    char16_t exponentLetter = 0; // 'E', 'e', 'D' or 'd' where one is written
    long long exponent = 0;      // of ten, at most a million either way
    bool blankInside = false;    // a blank, tab or line feed between two of its characters
    bool reachesEnd = false;     // only blanks, tabs and line feeds follow it
};

// Nothing where readNumber finds no digit and reads 0.
std::optional<NumberParts> readNumberParts(QStringView text);
// What readNumber reads the text of these parts as.
double numberValue(const NumberParts& parts);

// The inverse of displayForm; nothing for a text displayForm cannot have written.
std::optional<double> readDisplayForm(QStringView text);
std::optional<double> readDisplayForm(QStringView text, QStringView decimalPoint);

QString commasToPoints(QStringView text);

} // namespace cifernok
