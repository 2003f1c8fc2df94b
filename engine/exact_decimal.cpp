// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact_decimal.h"

#include "number_reading.h"
#include "number_text.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace cifernok::exact {

// Gives each value one form, which the memberwise == of Exact depends on: 250 at scale 2 and 25 at
// scale 1 both become 2.5. The test of scale keeps the zeros of a whole number such as 100, and it
// ends the loop for zero, which becomes 0 at scale 0.
Exact normalized(std::int64_t units, int scale)
{
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    return {units, scale};
}

// The caller must pass digits only, as no character is checked. Empty text gives 0.
std::optional<std::int64_t> digitsValue(std::string_view digits)
{
    if (digits.size() > kExactDigits)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// Going through the written form makes 0.1 exactly one tenth instead of its nearest binary
// fraction.
std::optional<Exact> operandValue(double x)
{
    const std::optional<Number> number = readWrittenNumber(plainForm(x));
    return number ? number->exact : std::nullopt;
}

double toDouble(Exact x)
{
    return static_cast<double>(x.units) / static_cast<double>(powerOf10(x.scale));
}

// Scaling up keeps both values exact: 1.5 and 2.25 become 150 and 225 at scale 2. The scaled units
// must still fit 64 bits.
Aligned aligned(Exact a, Exact b)
{
    const int scale = std::max(a.scale, b.scale);
    return {a.units * powerOf10(scale - a.scale), b.units * powerOf10(scale - b.scale), scale};
}

Exact sum(Exact a, Exact b)
{
    const Aligned both = aligned(a, b);
    return normalized(both.first + both.second, both.scale);
}

Exact difference(Exact a, Exact b)
{
    const Aligned both = aligned(a, b);
    return normalized(both.first - both.second, both.scale);
}

// Scales add up as decimals do on paper: 1.5 by 2.24 is 15 * 224 = 3360 at scale 3, then 336 at
// scale 2.
Exact product(Exact a, Exact b)
{
    return normalized(a.units * b.units, a.scale + b.scale);
}

Quotient quotient(Exact a, Exact b, int decimals)
{
    Q_ASSERT(b.units != 0);
    // (a.units / 10^a.scale) / (b.units / 10^b.scale) = n / m.
    const bool negative = (a.units < 0) != (b.units < 0);
    // Work goes on with magnitudes, so the digits are cut towards zero whatever the signs.
    const std::int64_t n = std::abs(a.units) * powerOf10(b.scale);
    const std::int64_t m = std::abs(b.units) * powerOf10(a.scale);
    std::int64_t units = n / m;
    std::int64_t remainder = n % m;
    int scale = 0;
    // Long division, one decimal a round. For 4.7 : 2, n is 47 and m is 20: 2 leaves 7, 70 gives 3
    // and leaves 10, 100 gives 5 and leaves nothing, so 2.35.
    while (remainder != 0 && scale < decimals) {
        remainder *= 10;
        units = units * 10 + remainder / m;
        remainder %= m;
        ++scale;
    }
    const Exact value = normalized(negative ? -units : units, scale);
    return {value, remainder == 0};
}

Quotient result(Operation operation, Exact a, Exact b)
{
    switch (operation) {
    case Operation::Addition:
        return {sum(a, b), true};
    case Operation::Subtraction:
        return {difference(a, b), true};
    case Operation::Multiplication:
        return {product(a, b), true};
    case Operation::Division:
        return quotient(a, b, 12);
    }
    Q_ASSERT_X(false, "result", "not an operation");
    return {};
}

Exact cut(Exact x, int decimals)
{
    if (x.scale <= decimals)
        return x;
    // Cutting can bare a zero, so the result is normalized again: 1.05 cut to one decimal is 10 at
    // scale 1, then 1.
    return normalized(x.units / powerOf10(x.scale - decimals), decimals);
}

QString typedText(Exact x)
{
    const bool negative = x.units < 0;
    std::string digits = std::to_string(std::abs(x.units));
    const auto scale = static_cast<std::size_t>(x.scale);
    // Zeros are padded so that one digit stays before the point: 5 at scale 2 becomes 005, then
    // 0.05.
    if (digits.size() <= scale)
        digits.insert(0, scale + 1 - digits.size(), '0');
    if (scale > 0)
        digits.insert(digits.size() - scale, 1, '.');
    // The minus goes in last, or it would be counted as a digit in the padding.
    if (negative)
        digits.insert(0, 1, '-');
    return QString::fromStdString(digits);
}

} // namespace cifernok::exact
