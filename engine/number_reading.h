// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exact_decimal.h"

#include <QStringView>
#include <array>
#include <cmath>
#include <optional>
#include <string>

// The numbers of a sheet and of a report line read into their digits, their
// value and their exact value at once: what the rules compare and the aimed
// examples build on. Every number of a summary of years of reports comes
// here, so a reading reuses the storage of the last one.
namespace cifernok::exact {

// A number's digits around the point, with no leading zero before it and no
// trailing zero after it; an exponent is worked into where the point stands.
struct Decimal
{
    bool negative = false;
    std::string whole;    // digits before the point
    std::string fraction; // digits after it
};

// A text as the rules compare it: its digits, what readNumber reads it as,
// and the exact value where it fits 18 digits.
struct Number
{
    Decimal digits;
    double value = 0.0;
    std::optional<Exact> exact;
    // Where the exact value is known: the digits before the point and those
    // after it each read as a whole number, as a child who works the parts
    // apart reads them.
    std::int64_t wholePart = 0;
    std::int64_t fractionPart = 0;
};

// An operand or the right result, written by the program: a number read to
// its end; nothing for any other text.
std::optional<Number> readWrittenNumber(QStringView text);
// The child's answer as an answer is written: digits with at most one point,
// no sign, exponent or blank among them and nothing after them.
std::optional<Number> readAnswer(QStringView text);

// The same readings into a number kept from one reading to the next, whose
// storage they reuse: false where the other gives nothing, into then
// undefined.
[[nodiscard]] bool readWrittenNumber(QStringView text, Number& into);
[[nodiscard]] bool readAnswer(QStringView text, Number& into);

// How the report itself writes a number: blanks or tabs around, a minus,
// digits with at most one point, an "E" exponent.
[[nodiscard]] bool isReportNumber(QStringView text);
// readWrittenNumber(text, into) and isReportNumber(text) in one reading of
// the text, the number read only where the text is a report's number: the
// numbers of a report line are read once.
enum class ReportNumber
{
    NotWritten, // not as the report writes a number
    Read,
    Unusable, // as the report writes one, but readWrittenNumber reads nothing
};
[[nodiscard]] ReportNumber readReportNumber(QStringView text, Number& into);
// Whether readReportNumber would take the text for a number the report
// wrote (Read or Unusable), without reading the number: a line that is only
// told apart from the others, and never diagnosed, need not have its digits
// read.
[[nodiscard]] bool isWrittenAsReportNumber(QStringView text);

// Exact up to 10^22; a negative power divides by the exact positive one, so
// it is the double nearest to the decimal value, as readNumber reads it.
inline constexpr std::array<double, 23> kExactPowers = [] {
    std::array<double, 23> powers{};
    double p = 1.0;
    for (double& power : powers) {
        power = p;
        p *= 10.0;
    }
    return powers;
}();

// Ten to the power k as a double, as near as readNumber comes to it.
inline double powerOfTen(int k)
{
    if (k >= 0)
        return k < int(kExactPowers.size()) ? kExactPowers[std::size_t(k)] : std::pow(10.0, k);
    return -k < int(kExactPowers.size()) ? 1.0 / kExactPowers[std::size_t(-k)] : std::pow(10.0, k);
}

} // namespace cifernok::exact
