// SPDX-License-Identifier: GPL-3.0-or-later

#include "rule_support.h"

#include <algorithm>
#include <cmath>

namespace cifernok::rules::support {

using exact::digitsValue;
using exact::kExactDigits;
using exact::powerOf10;

// Builds and compares the numbers that rules test against a wrong answer, as 64-bit units with a
// count of decimals or as written digits. Candidates come from exact, times and joined, which
// return nothing on overflow, and gives then matches them with the row's answer. Dropping trailing
// zeros here brings equal values to one form: 1500 at scale 2 becomes 15 at scale 0.
std::optional<Exact> exact(std::int64_t units, int scale)
{
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    if (scale < 0) {
        // The power is capped at 18 because 10^19 does not fit in 64 bits. A scale below -18 is
        // refused even when the capped product fits.
        if (__builtin_mul_overflow(units, powerOf10(std::min(-scale, 18)), &units) || scale < -18)
            return std::nullopt;
        scale = 0;
    }
    return Exact{units, scale};
}

std::optional<std::int64_t> times(std::int64_t x, std::int64_t y)
{
    std::int64_t product = 0;
    if (__builtin_mul_overflow(x, y, &product))
        return std::nullopt;
    return product;
}

std::optional<Exact> joined(std::int64_t whole, std::string_view part)
{
    // Asked first: ten to the power of a longer part overflows.
    if (part.size() > kExactDigits)
        return std::nullopt;
    const auto digits = digitsValue(part);
    // Shifting makes room for the part: 12 and "05" give 1200, then 1205 at scale 2, which is
    // 12.05.
    const auto shifted = times(whole, powerOf10(static_cast<int>(part.size())));
    if (!digits || !shifted)
        return std::nullopt;
    return exact(*shifted + *digits, static_cast<int>(part.size()));
}

bool gives(const Row& row, const std::optional<Exact>& candidate)
{
    // A missing candidate or an answer without an exact value matches nothing.
    return candidate && row.answer.exact && *candidate == *row.answer.exact;
}

// A tolerance of half a unit of the 15th digit, so no text has to be built
// for each of the many comparisons.
bool same(double x, double y)
{
    // Equal infinities need this test, since their difference is NaN and fails the one below.
    if (x == y)
        return true;
    return std::abs(x - y) <= 5e-15 * std::max(std::abs(x), std::abs(y));
}

double difference(double a, double b)
{
    // Halves round upward: 2.5 thousandths become 3, but -2.5 become -2.
    return std::floor(a * 1000 - b * 1000 + 0.5) / 1000;
}

int decimals(const Number& n)
{
    return static_cast<int>(n.digits.fraction.size());
}

bool isNonNegative(const Number& n)
{
    return n.exact && n.exact->units >= 0;
}

std::optional<int> leadingPlace(const Decimal& d)
{
    if (!d.whole.empty())
        return static_cast<int>(d.whole.size()) - 1;
    // With no whole digits, a fraction "05" has its first nonzero digit at index 1 and gives -2,
    // the hundredths.
    const std::size_t first = d.fraction.find_first_not_of('0');
    if (first == std::string::npos)
        return std::nullopt;
    return -static_cast<int>(first) - 1;
}

bool Written::endsAs(std::size_t from, const Written& other, std::size_t otherFrom) const
{
    // Equal remaining lengths keep both indexes in range in the loop. Neither start may lie past
    // its own end, as the sizes are unsigned.
    if (size() - from != other.size() - otherFrom)
        return false;
    for (; from < size(); ++from, ++otherFrom) {
        if ((*this)[from] != other[otherFrom])
            return false;
    }
    return true;
}

int digitSum(const Decimal& d)
{
    int sum = 0;
    for (const std::string* part : {&d.whole, &d.fraction}) {
        for (const char c : *part)
            sum += c - '0';
    }
    return sum;
}

int nonZeroDigits(const Decimal& d)
{
    const auto nonZero = [](const std::string& part) {
        return static_cast<int>(
            std::count_if(part.begin(), part.end(), [](char c) { return c != '0'; }));
    };
    return nonZero(d.whole) + nonZero(d.fraction);
}

std::optional<std::int64_t> unitsAt(const Exact& n, int scale)
{
    std::int64_t units = n.units;
    // A scale below the number's own skips the loop and returns the units unchanged, so callers
    // pass one at least as large.
    for (int s = n.scale; s < scale; ++s) {
        if (__builtin_mul_overflow(units, 10, &units))
            return std::nullopt;
    }
    return units;
}

std::optional<Columns> columnsOf(const Row& row)
{
    if (!isNonNegative(row.first) || !isNonNegative(row.second))
        return std::nullopt;
    // 1.5 and 0.25 meet at scale 2 as 150 and 25.
    const int scale = std::max(row.first.exact->scale, row.second.exact->scale);
    const std::optional<std::int64_t> a = unitsAt(*row.first.exact, scale);
    const std::optional<std::int64_t> b = unitsAt(*row.second.exact, scale);
    // Below 10^17 each, so that a sum or a carry written on cannot overflow.
    if (!a || !b || *a >= powerOf10(17) || *b >= powerOf10(17))
        return std::nullopt;
    return Columns{*a, *b, scale};
}

// Leading and trailing zeros are cut, so 1200 and 0.012 both leave "12". Zero leaves no digits at
// all. The Decimal is held by reference and must outlive this object.
SignificantDigits::SignificantDigits(const Decimal& d)
    : m_d(d)
{
    const std::size_t n = d.whole.size() + d.fraction.size();
    m_begin = 0;
    while (m_begin < n && at(m_begin) == '0')
        ++m_begin;
    m_end = n;
    while (m_end > m_begin && at(m_end - 1) == '0')
        --m_end;
}

bool SignificantDigits::operator==(const SignificantDigits& other) const
{
    if (size() != other.size())
        return false;
    for (std::size_t i = 0; i < size(); ++i) {
        if ((*this)[i] != other[i])
            return false;
    }
    return true;
}

} // namespace cifernok::rules::support
