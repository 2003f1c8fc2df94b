// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "error_kind.h"
#include "stage.h"

#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The rules behind the kinds of error_kind.h, one each: every rule rebuilds
// the child's answer from the operands the way one mistaken procedure would
// and holds when that gives the answer. error_kind tries them in its order;
// each rule may rely on the answer being a number and wrong, nothing else.
namespace cifernok::rules {

// A number's digits around the point, with no leading zero before it and no
// trailing zero after it; an exponent is worked into where the point stands.
struct Decimal
{
    bool negative = false;
    std::string whole;    // digits before the point
    std::string fraction; // digits after it
};

// The same number as a whole number of units of its last place:
// units / 10^scale, exactly, with no trailing zero in the units while scale > 0.
struct Exact
{
    std::int64_t units = 0;
    int scale = 0;

    bool operator==(const Exact&) const = default;
};

// Ten to the power k, for k from 0 to 18: what 64 bits hold; 1 below.
inline std::int64_t powerOf10(int k)
{
    static constexpr std::array<std::int64_t, 19> kPowers = [] {
        std::array<std::int64_t, 19> powers{};
        std::int64_t p = 1;
        for (std::size_t k = 0; k < powers.size(); ++k) {
            powers[k] = p;
            if (k + 1 < powers.size())
                p *= 10;
        }
        return powers;
    }();
    return k <= 0 ? 1 : kPowers[std::size_t(std::min(k, 18))];
}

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

struct Row
{
    Operation operation;
    Number first;
    Number second;
    Number answer;
    Number right;
};

// The first of the rules below that holds, in the order of the kinds: the
// named procedures, then the slips. The row's answer is wrong.
Diagnosis diagnose(const Row& row);

// The named procedures, in the order they are tried.
bool isSwappedOperands(const Row& row);
bool isQuotientZero(const Row& row);
bool isRemainderAfterPoint(const Row& row);
bool isUnshiftedPartialProduct(const Row& row);
bool isMisalignedColumns(const Row& row);
bool isSeparateParts(const Row& row);
bool isSubtractionWithoutBorrowing(const Row& row);
bool isMixedOperation(const Row& row);

// The right digits with the point elsewhere; nothing when the digits differ.
std::optional<PointShift> misplacedPoint(const Row& row);
bool isCutOrRounded(const Row& row);
bool isCarryError(const Row& row);
bool isSlip(const Row& row);
bool isOneDigit(const Row& row);

} // namespace cifernok::rules
