// SPDX-License-Identifier: GPL-3.0-or-later

// Carries and borrows lost or made where they are, and one digit off where
// none is: the working of the example itself tells which.

#include "column_working.h"
#include "error_rules.h"
#include "rule_support.h"

#include <algorithm>
#include <initializer_list>

namespace cifernok::rules {
namespace {

using exact::powerOf10;
using namespace support;

// The units of the working a row's operation takes, at the scale of its last
// place: both operands and the right result; nothing for a division or
// numbers too long to work.
struct Working
{
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::int64_t right = 0;
    int scale = 0;
};

std::optional<Working> workingOf(const Row& row)
{
    const std::optional<Columns> columns = columnsOf(row);
    if (!columns)
        return std::nullopt;
    switch (row.operation) {
    case Operation::Addition:
        return Working{columns->first, columns->second, columns->first + columns->second,
                       columns->scale};
    case Operation::Subtraction:
        if (columns->first < columns->second)
            return std::nullopt;
        return Working{columns->first, columns->second, columns->first - columns->second,
                       columns->scale};
    case Operation::Multiplication: {
        const Exact a = *row.first.exact;
        const Exact b = *row.second.exact;
        if (!columns::fitsWorking(a.units, b.units))
            return std::nullopt;
        return Working{a.units, b.units, a.units * b.units, a.scale + b.scale};
    }
    case Operation::Division:
        break;
    }
    return std::nullopt;
}

// The answer less the right result in units of the working's last place;
// nothing where the answer has places the working has not.
std::optional<std::int64_t> gapOf(const Row& row, const Working& w)
{
    if (!row.answer.exact || row.answer.exact->scale > w.scale)
        return std::nullopt;
    const std::optional<std::int64_t> answer = unitsAt(*row.answer.exact, w.scale);
    if (!answer || *answer >= powerOf10(18))
        return std::nullopt;
    return *answer - w.right;
}

// p where the gap is plus or minus 10^p.
std::optional<int> placeOf(std::int64_t gap)
{
    gap = gap < 0 ? -gap : gap;
    if (gap == 0)
        return std::nullopt;
    int place = 0;
    for (; gap % 10 == 0; gap /= 10)
        ++place;
    return gap == 1 ? std::optional<int>(place) : std::nullopt;
}

// The lowest place of n's digits that is not zero; nothing for zero.
std::optional<int> lowestPlace(std::int64_t n)
{
    if (n <= 0)
        return std::nullopt;
    int place = 0;
    for (; n % 10 == 0; n /= 10)
        ++place;
    return place;
}

// Every carry of the working left out: in a sum every column written on its
// own, in a difference every borrow made and never taken off, in a product
// the partial products written without carries or summed without them. The
// answer is w.right + gap in the working's units.
bool isEveryCarryLost(const Row& row, const Working& w, std::int64_t gap)
{
    const std::int64_t answer = w.right + gap;
    switch (row.operation) {
    case Operation::Addition:
        return columns::sumWithoutCarries({w.first, w.second}, true) == answer ||
               columns::sumWithoutCarries({w.first, w.second}, false) == answer;
    case Operation::Subtraction:
        return columns::differenceWithoutTakingOff(w.first, w.second) == answer;
    case Operation::Multiplication:
        for (const auto& [top, bottom] : {std::pair{w.first, w.second}, {w.second, w.first}}) {
            // However its carries go, a working ends as the right product
            // does up to the first row's last digit, where nothing carries
            // in: an answer that differs there is no working of it.
            const std::optional<int> first = lowestPlace(bottom);
            if (!first || gap % powerOf10(*first + 1) != 0)
                continue;
            for (const auto rows :
                 {columns::RowCarries::DroppedLastWhole, columns::RowCarries::DroppedEverywhere}) {
                const columns::ColumnSums sums = columns::productSumsInColumns(top, bottom, rows);
                if (sums.withCarries == answer || sums.withoutCarries == answer)
                    return true;
            }
            if (columns::productInColumns(top, bottom, columns::RowCarries::Kept, false) == answer)
                return true;
        }
        return false;
    case Operation::Division:
        break;
    }
    return false;
}

// One carry of a product's working lost, or added one too many: the product
// off by that carry, or by one, at the place it lands.
bool isProductCarryOff(const Working& w, std::int64_t gap)
{
    const std::int64_t size = gap < 0 ? -gap : gap;
    const auto offBy = [size](const columns::Carry& carry) {
        const std::int64_t place = powerOf10(carry.place);
        return size == place || size == carry.value * place;
    };
    return columns::anyProductCarry(w.first, w.second, offBy) ||
           columns::anyProductCarry(w.second, w.first, offBy);
}

// One place of the right result off by one, a place the working has: from
// its last place to one above the highest place of operands and result,
// where a last carry lands.
bool isOneUnitOff(const Row& row, const Working& w, std::int64_t gap)
{
    const std::optional<int> place = placeOf(gap);
    const int highest =
        static_cast<int>(std::max({row.first.digits.whole.size(), row.second.digits.whole.size(),
                                   row.right.digits.whole.size()}));
    return place && *place - w.scale <= highest;
}

bool hasOneDigitOtherwise(const Decimal& answer, const Decimal& right)
{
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

} // namespace

// A carry or borrow lost or made once, only where the working has one: the
// place of the wrong digit is one its right neighbour carries into or
// borrows from. Or every carry of the working lost at once.
bool isCarryError(const Row& row)
{
    const std::optional<Working> w = workingOf(row);
    if (!w)
        return false;
    // An answer with places the working has not is no working's.
    const std::optional<std::int64_t> gap = gapOf(row, *w);
    if (!gap)
        return false;
    if (isEveryCarryLost(row, *w, *gap))
        return true;
    if (*gap == 0)
        return false;
    if (row.operation == Operation::Multiplication)
        return isProductCarryOff(*w, *gap);
    const std::optional<int> place = placeOf(*gap);
    if (!place)
        return false;
    // The places the working has: one above the longer operand's.
    const int places = row.operation == Operation::Addition
                           ? std::max(columns::placesOf(w->first), columns::placesOf(w->second))
                           : columns::placesOf(w->first);
    if (*place > places)
        return false;
    return (row.operation == Operation::Addition
                ? columns::carryInto(w->first, w->second, *place)
                : columns::borrowFrom(w->first, w->second, *place)) > 0;
}

// One digit of the right result wrong: as it is written, or by a unit of a
// place that carries nothing into it, or a product's by one table fact of its
// working, however many digits the wrong fact changes.
bool isOneDigit(const Row& row)
{
    if (hasOneDigitOtherwise(row.answer.digits, row.right.digits))
        return true;
    const std::optional<Working> w = workingOf(row);
    const std::optional<std::int64_t> gap = w ? gapOf(row, *w) : std::nullopt;
    if (!gap || *gap == 0)
        return false;
    return isOneUnitOff(row, *w, *gap) || (row.operation == Operation::Multiplication &&
                                           columns::isOneFactOff(w->first, w->second, *gap));
}

} // namespace cifernok::rules
