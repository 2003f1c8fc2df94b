// SPDX-License-Identifier: GPL-3.0-or-later

// The procedures of a long division gone wrong.

#include "error_rules.h"
#include "rule_support.h"

#include <algorithm>
#include <cmath>

namespace cifernok::rules {
namespace {

using exact::powerOf10;
using exact::powerOfTen;
using namespace support;

// A part's digits as its zeros stand among them: the other digits in order,
// and how many zeros come before each of them and after the last.
struct ZeroRuns
{
    std::string others;
    std::vector<int> runs; // one more than others
};

ZeroRuns zeroRunsOf(const std::string& digits)
{
    ZeroRuns z{{}, {0}};
    for (const char c : digits) {
        if (c == '0') {
            ++z.runs.back();
        } else {
            z.others += c;
            z.runs.push_back(0);
        }
    }
    return z;
}

// How many zeros `shorter` lacks of `longer`, the two parts the same but for
// zeros left out; keepFirst and keepLast hold the zeros at either end, which
// stand outside the number's significant digits.
std::optional<int> zerosLeftOut(const std::string& longer, const std::string& shorter,
                                bool keepFirst, bool keepLast)
{
    const ZeroRuns l = zeroRunsOf(longer);
    const ZeroRuns s = zeroRunsOf(shorter);
    if (l.others != s.others || (keepFirst && l.runs.front() != s.runs.front()) ||
        (keepLast && l.runs.back() != s.runs.back()))
        return std::nullopt;
    int missing = 0;
    for (std::size_t k = 0; k < l.runs.size(); ++k) {
        if (s.runs[k] > l.runs[k])
            return std::nullopt;
        missing += l.runs[k] - s.runs[k];
    }
    return missing;
}

// `longer` is `shorter` with one or more zeros more between its significant
// digits, on either side of the point; the point stays between the same
// neighbours.
bool hasInnerZerosMore(const Decimal& longer, const Decimal& shorter)
{
    const std::optional<int> whole =
        zerosLeftOut(longer.whole, shorter.whole, true, longer.fraction.empty());
    const std::optional<int> fraction =
        zerosLeftOut(longer.fraction, shorter.fraction, longer.whole.empty(), true);
    return whole && fraction && *whole + *fraction > 0;
}

// The digits other than zero of a and b, read across the point, are the
// same in the same order: what two numbers that differ only in zeros share,
// told without taking either apart.
bool sameDigitsButZeros(const Decimal& a, const Decimal& b)
{
    const auto at = [](const Decimal& d, std::size_t i) {
        return i < d.whole.size() ? d.whole[i] : d.fraction[i - d.whole.size()];
    };
    const std::size_t na = a.whole.size() + a.fraction.size();
    const std::size_t nb = b.whole.size() + b.fraction.size();
    std::size_t i = 0;
    std::size_t j = 0;
    for (;; ++i, ++j) {
        while (i < na && at(a, i) == '0')
            ++i;
        while (j < nb && at(b, j) == '0')
            ++j;
        if (i == na || j == nb)
            return i == na && j == nb;
        if (at(a, i) != at(b, j))
            return false;
    }
}

} // namespace

// Within one unit of the answer's last place of the quotient taken the other
// way round: that quotient itself, cut or rounded, given at least two digits.
bool isSwappedOperands(const Row& row)
{
    const double a = row.first.value;
    if (row.operation != Operation::Division || a == 0.0)
        return false;
    const double swapped = row.second.value / a;
    const double x = row.answer.value;
    if (same(x, swapped))
        return true;
    return SignificantDigits(row.answer.digits).size() >= 2 &&
           std::abs(x - swapped) < powerOfTen(-decimals(row.answer));
}

// Every zero a partial dividend smaller than the divisor calls for left out,
// or some of them, or zeros written where none was called for.
bool isQuotientZero(const Row& row)
{
    if (row.operation != Operation::Division ||
        row.answer.digits.negative != row.right.digits.negative ||
        !sameDigitsButZeros(row.answer.digits, row.right.digits))
        return false;
    return hasInnerZerosMore(row.right.digits, row.answer.digits) ||
           hasInnerZerosMore(row.answer.digits, row.right.digits);
}

// The divisor made whole by moving both points, the division carried on only
// while the dividend has digits, the remainder then written on as decimals.
bool isRemainderAfterPoint(const Row& row)
{
    if (row.operation != Operation::Division || !isNonNegative(row.first) ||
        !isNonNegative(row.second) || row.second.exact->units == 0)
        return false;
    std::int64_t dividend = row.first.exact->units;
    int scale = row.first.exact->scale - row.second.exact->scale;
    if (scale < 0) {
        const auto moved = times(dividend, powerOf10(std::min(-scale, 18)));
        if (!moved || scale < -18)
            return false;
        dividend = *moved;
        scale = 0;
    }
    const std::int64_t divisor = row.second.exact->units;
    const std::int64_t remainder = dividend % divisor;
    if (remainder == 0)
        return false;
    const std::string written = std::to_string(remainder);
    const auto shifted = times(dividend / divisor, powerOf10(static_cast<int>(written.size())));
    return shifted &&
           gives(row, exact(*shifted + remainder, scale + static_cast<int>(written.size())));
}

} // namespace cifernok::rules
