// SPDX-License-Identifier: GPL-3.0-or-later

#include "error_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>

namespace cifernok::rules {
namespace {

using exact::digitsValue;
using exact::kExactDigits;
using exact::powerOf10;
using exact::powerOfTen;

// units / 10^scale with the trailing zeros of its units dropped; nothing for
// a negative scale that does not fit.
std::optional<Exact> exact(std::int64_t units, int scale)
{
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    if (scale < 0) {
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

// The digits written one after another: "whole" then "part" as decimals.
std::optional<Exact> joined(std::int64_t whole, std::string_view part)
{
    // Asked first: ten to the power of a longer part overflows.
    if (part.size() > kExactDigits)
        return std::nullopt;
    const auto digits = digitsValue(part);
    const auto shifted = times(whole, powerOf10(static_cast<int>(part.size())));
    if (!digits || !shifted)
        return std::nullopt;
    return exact(*shifted + *digits, static_cast<int>(part.size()));
}

bool gives(const Row& row, const std::optional<Exact>& candidate)
{
    return candidate && row.answer.exact && *candidate == *row.answer.exact;
}

// Equal once both are rounded to the 15 significant digits every number of
// the report is written with; a tolerance of half a unit there, so no text
// has to be built for each of the many comparisons.
bool same(double x, double y)
{
    if (x == y)
        return true;
    return std::abs(x - y) <= 5e-15 * std::max(std::abs(x), std::abs(y));
}

double difference(double a, double b)
{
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

// The place of the first significant digit: 0 for the units, -1 for the
// tenths; nothing for zero.
std::optional<int> leadingPlace(const Decimal& d)
{
    if (!d.whole.empty())
        return static_cast<int>(d.whole.size()) - 1;
    const std::size_t first = d.fraction.find_first_not_of('0');
    if (first == std::string::npos)
        return std::nullopt;
    return -static_cast<int>(first) - 1;
}

// A number's digits from its first significant one to its last, read across
// the point where they stand, as every wrong answer compares them.
class SignificantDigits
{
public:
    explicit SignificantDigits(const Decimal& d)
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
    std::size_t size() const { return m_end - m_begin; }
    char operator[](std::size_t i) const { return at(m_begin + i); }
    bool operator==(const SignificantDigits& other) const
    {
        if (size() != other.size())
            return false;
        for (std::size_t i = 0; i < size(); ++i) {
            if ((*this)[i] != other[i])
                return false;
        }
        return true;
    }

private:
    char at(std::size_t i) const
    {
        return i < m_d.whole.size() ? m_d.whole[i] : m_d.fraction[i - m_d.whole.size()];
    }

    const Decimal& m_d;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

// The number as a child writes it: a zero before the point below 1, no
// point for a whole number.
std::string written(const Decimal& d)
{
    std::string text = d.whole.empty() ? std::string("0") : d.whole;
    if (!d.fraction.empty())
        text += '.' + d.fraction;
    return text;
}

// `longer` is `shorter` with one more zero between two significant digits;
// the point stays between the same neighbours.
bool hasOneInnerZeroMore(const Decimal& longer, const Decimal& shorter)
{
    const std::string from = longer.whole + longer.fraction;
    const std::string to = shorter.whole + shorter.fraction;
    if (from.size() != to.size() + 1)
        return false;
    const std::size_t firstNonZero = from.find_first_not_of('0');
    const std::size_t lastNonZero = from.find_last_not_of('0');
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i] != '0' || i < firstNonZero || i > lastNonZero)
            continue;
        const std::size_t point = longer.whole.size() - (i < longer.whole.size() ? 1 : 0);
        if (point == shorter.whole.size() && from.compare(0, i, to, 0, i) == 0 &&
            from.compare(i + 1, std::string::npos, to, i) == 0)
            return true;
    }
    return false;
}

// The digits of a non-negative whole number, nothing else.
std::string digitsOf(std::int64_t n)
{
    return std::to_string(n);
}

int digitSum(const Decimal& d)
{
    int sum = 0;
    for (const char c : d.whole + d.fraction)
        sum += c - '0';
    return sum;
}

int nonZeroDigits(const Decimal& d)
{
    const std::string digits = d.whole + d.fraction;
    return static_cast<int>(
        std::count_if(digits.begin(), digits.end(), [](char c) { return c != '0'; }));
}

bool isPowerOfTen(const Number& n)
{
    return n.exact && n.exact->scale == 0 && n.exact->units >= 10 &&
           SignificantDigits(n.digits).size() == 1 && SignificantDigits(n.digits)[0] == '1';
}

// "whole.part" from two parts computed apart: the part as its digits come,
// or for a sum or difference also padded with zeros to the operands' decimals.
bool givesParts(const Row& row, std::int64_t whole, std::int64_t part, std::size_t width)
{
    if (part <= 0 || whole < 0)
        return false;
    const std::string digits = digitsOf(part);
    if (gives(row, joined(whole, digits)))
        return true;
    return digits.size() < width &&
           gives(row, joined(whole, std::string(width - digits.size(), '0') + digits));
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

bool isQuotientZero(const Row& row)
{
    if (row.operation != Operation::Division)
        return false;
    return hasOneInnerZeroMore(row.right.digits, row.answer.digits) ||
           hasOneInnerZeroMore(row.answer.digits, row.right.digits);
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
    const std::string written = digitsOf(remainder);
    const auto shifted = times(dividend / divisor, powerOf10(static_cast<int>(written.size())));
    return shifted &&
           gives(row, exact(*shifted + remainder, scale + static_cast<int>(written.size())));
}

// Every partial product written under the first one, unshifted: the top
// factor times the sum of the bottom one's digits. A bottom factor with one
// significant digit (10, 100, 0.3) has nothing to shift.
bool isUnshiftedPartialProduct(const Row& row)
{
    if (row.operation != Operation::Multiplication || !isNonNegative(row.first) ||
        !isNonNegative(row.second))
        return false;
    const int da = decimals(row.first);
    const int db = decimals(row.second);
    for (const auto& [top, bottom] :
         {std::pair{&row.first, &row.second}, std::pair{&row.second, &row.first}}) {
        if (nonZeroDigits(bottom->digits) < 2)
            continue;
        const auto sum = times(top->exact->units, digitSum(bottom->digits));
        if (!sum)
            continue;
        for (const int scale : {da + db, da, db}) {
            if (gives(row, exact(*sum, scale)))
                return true;
        }
    }
    return false;
}

// The columns written flush right, as whole numbers are: both operands'
// digits added or subtracted as they stand, the point put back after the
// decimals of either operand or left out.
bool isMisalignedColumns(const Row& row)
{
    const bool adding = row.operation == Operation::Addition;
    if ((!adding && row.operation != Operation::Subtraction) || !row.first.exact ||
        !row.second.exact)
        return false;
    const std::int64_t a = row.first.exact->units;
    const std::int64_t b = row.second.exact->units;
    const std::int64_t combined = adding ? a + b : a - b;
    for (const int scale : {decimals(row.first), decimals(row.second), 0}) {
        if (gives(row, exact(combined, scale)))
            return true;
    }
    return false;
}

// The whole parts and the fraction parts worked as two whole numbers: a
// quotient drops its remainder, a fraction part that overflows is written as
// it comes. A whole multiplier or divisor acts on both parts.
bool isSeparateParts(const Row& row)
{
    if (!isNonNegative(row.first) || !isNonNegative(row.second))
        return false;
    const Decimal& a = row.first.digits;
    const Decimal& b = row.second.digits;
    const std::int64_t* const wa = &row.first.wholePart;
    const std::int64_t* const fa = &row.first.fractionPart;
    const std::int64_t* const wb = &row.second.wholePart;
    const std::int64_t* const fb = &row.second.fractionPart;
    const std::size_t width = std::max(a.fraction.size(), b.fraction.size());
    switch (row.operation) {
    case Operation::Addition:
        return width > 0 && givesParts(row, *wa + *wb, *fa + *fb, width);
    case Operation::Subtraction:
        return width > 0 && *wa >= *wb && *fa >= *fb &&
               givesParts(row, *wa - *wb, *fa - *fb, width);
    case Operation::Multiplication: {
        if (a.fraction.empty() && b.fraction.empty())
            return false;
        const auto whole = times(*wa, *wb);
        const auto part = a.fraction.empty()   ? times(*wa, *fb)
                          : b.fraction.empty() ? times(*fa, *wb)
                                               : times(*fa, *fb);
        return whole && part && givesParts(row, *whole, *part, 0);
    }
    case Operation::Division:
        // By a whole divisor that goes into the whole part exactly, the parts
        // apart are the right long division cut short.
        if (a.fraction.empty() || *wb == 0 || (b.fraction.empty() && *wa % *wb == 0))
            return false;
        return givesParts(row, *wa / *wb, *fa / (b.fraction.empty() ? *wb : *fb), 0);
    }
    return false;
}

// Columns under each other by the point, and in every column the smaller
// digit taken from the larger.
bool isSubtractionWithoutBorrowing(const Row& row)
{
    if (row.operation != Operation::Subtraction || !isNonNegative(row.first) ||
        !isNonNegative(row.second))
        return false;
    const Decimal& a = row.first.digits;
    const Decimal& b = row.second.digits;
    const std::size_t wholeWidth = std::max(a.whole.size(), b.whole.size());
    const std::size_t fractionWidth = std::max(a.fraction.size(), b.fraction.size());
    if (wholeWidth + fractionWidth > kExactDigits)
        return false;
    const auto column = [&](const Decimal& d) {
        return std::string(wholeWidth - d.whole.size(), '0') + d.whole + d.fraction +
               std::string(fractionWidth - d.fraction.size(), '0');
    };
    const std::string top = column(a);
    const std::string bottom = column(b);
    std::int64_t units = 0;
    bool smallerOnTop = false;
    for (std::size_t i = 0; i < top.size(); ++i) {
        smallerOnTop = smallerOnTop || top[i] < bottom[i];
        units = units * 10 + std::abs(top[i] - bottom[i]);
    }
    return smallerOnTop && gives(row, exact(units, static_cast<int>(fractionWidth)));
}

bool isMixedOperation(const Row& row)
{
    const double a = row.first.value;
    const double b = row.second.value;
    struct Candidate
    {
        // The operation whose result this is; none for the difference taken
        // the other way round, which no sheet asks for.
        std::optional<Operation> own;
        double value;
        bool defined;
    };
    const Candidate candidates[] = {
        {Operation::Addition, a + b, true},       {Operation::Subtraction, difference(a, b), true},
        {Operation::Multiplication, a * b, true}, {Operation::Division, a / b, b != 0.0},
        {std::nullopt, difference(b, a), true},
    };
    for (const Candidate& c : candidates) {
        if (c.defined && c.own != row.operation && same(row.answer.value, c.value))
            return true;
    }
    return false;
}

std::optional<PointShift> misplacedPoint(const Row& row)
{
    const Decimal& answer = row.answer.digits;
    const Decimal& right = row.right.digits;
    const SignificantDigits digits(answer);
    if (digits.size() == 0 || !(digits == SignificantDigits(right)))
        return std::nullopt;
    // The answer is the right result times 10^moved.
    const int moved = *leadingPlace(answer) - *leadingPlace(right);
    const int da = decimals(row.first);
    const int db = decimals(row.second);
    switch (row.operation) {
    case Operation::Multiplication: {
        if ((isPowerOfTen(row.second) && row.answer.exact == row.first.exact) ||
            (isPowerOfTen(row.first) && row.answer.exact == row.second.exact))
            return PointShift::ZerosWrittenAfter;
        // How many digits the child marked off the product of the digits.
        const int marked = da + db - moved;
        if (marked == 0)
            return PointShift::LeftOut;
        if (marked == std::max(da, db))
            return PointShift::CountedAsInAddition;
        if (marked == std::min(da, db))
            return PointShift::CountedForOneFactor;
        return PointShift::Unclear;
    }
    case Operation::Division:
        if (db > 0 && moved == -db)
            return PointShift::DivisorPointIgnored;
        break;
    case Operation::Addition:
    case Operation::Subtraction:
        break;
    }
    // The digits as they stand, no zero added or dropped.
    // A whole answer has no zero before its digits, so they are its whole
    // part where none follows them.
    if (answer.fraction.empty() && !right.fraction.empty() && answer.whole.size() == digits.size())
        return PointShift::LeftOut;
    return PointShift::Unclear;
}

bool isCutOrRounded(const Row& row)
{
    const Decimal& right = row.right.digits;
    const double x = row.answer.value;
    const double sign = right.negative ? -1.0 : 1.0;
    // The digits kept, one more decimal each round.
    std::optional<std::int64_t> kept = digitsValue(right.whole);
    for (std::size_t d = 0; d < right.fraction.size(); ++d) {
        if (d > 0 && kept && right.whole.size() + d <= kExactDigits)
            kept = *kept * 10 + (right.fraction[d - 1] - '0');
        else if (d > 0)
            kept.reset();
        if (!kept)
            return false;
        const double scale = powerOfTen(static_cast<int>(d));
        if (same(x, sign * static_cast<double>(*kept) / scale))
            return true;
        if (right.fraction[d] >= '5' && same(x, sign * static_cast<double>(*kept + 1) / scale))
            return true;
    }
    return false;
}

// One place of the right result off by one, a place the working has: from
// the lowest decimal the operation gives its result to one above the
// highest place of operands and result, where a last carry lands. A quotient
// has no carry: a digit of it one off is a digit of the times table missed,
// which the one-digit rule names.
// The units of the number at a larger scale; nothing when they overflow.
std::optional<std::int64_t> unitsAt(const Exact& n, int scale)
{
    std::int64_t units = n.units;
    for (int s = n.scale; s < scale; ++s) {
        if (__builtin_mul_overflow(units, 10, &units))
            return std::nullopt;
    }
    return units;
}

// Where two exact numbers differ by exactly one power of ten, its exponent:
// 100,68 against 0,68 differ by 10^2. In doubles the difference of such
// numbers misses the power by a rounding, most of all for a carry out of the
// top column. kNotAPower where they differ otherwise; nothing when the units
// overflow and only doubles can tell.
constexpr int kNotAPower = std::numeric_limits<int>::min();

std::optional<int> exactPowerApart(const Exact& a, const Exact& b)
{
    const int scale = std::max(a.scale, b.scale);
    const std::optional<std::int64_t> x = unitsAt(a, scale);
    const std::optional<std::int64_t> y = unitsAt(b, scale);
    if (!x || !y)
        return std::nullopt;
    // Both hold at most 18 digits, so the difference cannot overflow.
    std::int64_t gap = *x > *y ? *x - *y : *y - *x;
    if (gap == 0)
        return kNotAPower;
    int power = -scale;
    for (; gap % 10 == 0; gap /= 10)
        ++power;
    return gap == 1 ? power : kNotAPower;
}

bool isCarryError(const Row& row)
{
    if (row.operation == Operation::Division)
        return false;
    const int da = decimals(row.first);
    const int db = decimals(row.second);
    int lowest = -std::max(da, db);
    if (row.operation == Operation::Multiplication)
        lowest = -(da + db);
    const int highest =
        static_cast<int>(std::max({row.first.digits.whole.size(), row.second.digits.whole.size(),
                                   row.right.digits.whole.size()}));
    if (row.answer.exact && row.right.exact) {
        if (const std::optional<int> power = exactPowerApart(*row.answer.exact, *row.right.exact))
            return *power != kNotAPower && *power >= lowest && *power <= highest;
    }
    const double x = row.answer.value;
    const double r = row.right.value;
    const double gap = std::abs(x - r);
    if (gap == 0.0 || !std::isfinite(gap))
        return false;
    const int near = static_cast<int>(std::floor(std::log10(gap)));
    for (int k = std::max(near - 1, lowest); k <= std::min(near + 1, highest); ++k) {
        const double step = powerOfTen(k);
        if (same(x, r + step) || same(x, r - step))
            return true;
    }
    return false;
}

// The right number written with two neighbouring digits swapped, one digit
// left out or one too many; the point stays where it belongs.
bool isSlip(const Row& row)
{
    if (row.answer.digits.negative != row.right.digits.negative)
        return false;
    const std::string answer = written(row.answer.digits);
    const std::string right = written(row.right.digits);
    const auto isDigit = [](char c) { return c != '.'; };
    if (answer.size() == right.size()) {
        std::size_t i = 0;
        while (i < answer.size() && answer[i] == right[i])
            ++i;
        return i + 1 < answer.size() && isDigit(answer[i]) && isDigit(answer[i + 1]) &&
               answer[i] == right[i + 1] && answer[i + 1] == right[i] &&
               answer.compare(i + 2, std::string::npos, right, i + 2) == 0;
    }
    const bool extra = answer.size() == right.size() + 1;
    if (!extra && answer.size() + 1 != right.size())
        return false;
    const std::string& longer = extra ? answer : right;
    const std::string& shorter = extra ? right : answer;
    std::size_t i = 0;
    while (i < shorter.size() && longer[i] == shorter[i])
        ++i;
    return isDigit(longer[i]) && longer.compare(i + 1, std::string::npos, shorter, i) == 0;
}

bool isOneDigit(const Row& row)
{
    const Decimal& answer = row.answer.digits;
    const Decimal& right = row.right.digits;
    if (answer.negative != right.negative || answer.whole.size() != right.whole.size() ||
        answer.fraction.size() != right.fraction.size())
        return false;
    int differing = 0;
    for (std::size_t i = 0; i < answer.whole.size(); ++i)
        differing += answer.whole[i] != right.whole[i];
    for (std::size_t i = 0; i < answer.fraction.size(); ++i)
        differing += answer.fraction[i] != right.fraction[i];
    return differing == 1;
}

} // namespace cifernok::rules
