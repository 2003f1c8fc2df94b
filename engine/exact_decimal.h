// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "error_rules.h"
#include "stage.h"

#include <QString>
#include <cstdint>
#include <optional>

// Decimal arithmetic in whole numbers of a last place, as a child works on
// paper: what the aimed examples build their operands and their mistaken
// answers with. The values stay far below what 64 bits hold: operands of the
// sheets, their products and quotients of a dozen digits.
namespace cifernok::exact {

using rules::Exact;
using rules::powerOf10;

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
