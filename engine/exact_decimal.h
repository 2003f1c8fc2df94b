// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "stage.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Decimal arithmetic in whole numbers of a last place, as a child works on
// paper: what the aimed examples build their operands and their mistaken
// answers with. The values stay far below what 64 bits hold: operands of the
// sheets, their products and quotients of a dozen digits.
namespace cifernok::exact {

// A number as a whole number of units of its last place:
// units / 10^scale, exactly, with no trailing zero in the units while scale > 0.
struct Exact
{
    std::int64_t units = 0;
    int scale = 0;

    bool operator==(const Exact&) const = default;
};

// Digits an Exact holds at most, so that a sum of two never overflows.
constexpr std::size_t kExactDigits = 18;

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

// The digits as a whole number, nothing when they do not fit.
std::optional<std::int64_t> digitsValue(std::string_view digits);

// units / 10^scale with the trailing zeros of its units dropped.
Exact normalized(std::int64_t units, int scale);

// The operand as the report writes it and the rules read it; nothing for a
// number that does not fit, which no sheet draws.
std::optional<Exact> operandValue(double x);
// The double the sheets hold for the value: units / 10^scale rounded once,
// as a draw of thousandths divided by 1000.0 is.
double toDouble(Exact x);

// Units of both at the larger scale.
struct Aligned
{
    std::int64_t first = 0;
    std::int64_t second = 0;
    int scale = 0;
};
Aligned aligned(Exact a, Exact b);

Exact sum(Exact a, Exact b);
Exact difference(Exact a, Exact b);
Exact product(Exact a, Exact b);

// a / b to at most `decimals` decimals, the rest cut off; ends when nothing
// was cut. b must not be zero.
struct Quotient
{
    Exact value;
    bool ends = false;
};
Quotient quotient(Exact a, Exact b, int decimals);

// The right result of the operation, exactly; a quotient to twelve decimals
// (every quotient a sheet shows ends well before).
Quotient result(Operation operation, Exact a, Exact b);

// x with at most `decimals` decimals, the others cut off.
Exact cut(Exact x, int decimals);

// The number as a child types it: no blank, a zero before the point below 1,
// the point as '.', no point for a whole number, a minus for a negative one.
QString typedText(Exact x);

} // namespace cifernok::exact
