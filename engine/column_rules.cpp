// SPDX-License-Identifier: GPL-3.0-or-later

// The procedures of numbers written into columns the wrong way: rows not
// shifted, places not under each other, parts worked apart, digits taken
// from each other without borrowing.

#include "error_rules.h"
#include "rule_support.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace cifernok::rules {
namespace {

using exact::digitsValue;
using exact::kExactDigits;
using exact::powerOf10;
using namespace support;

// "whole.part" from two parts computed apart: the part as its digits come,
// or for a sum or difference also padded with zeros to the operands' decimals.
bool givesParts(const Row& row, std::int64_t whole, std::int64_t part, std::size_t width)
{
    if (part <= 0 || whole < 0)
        return false;
    const std::string digits = std::to_string(part);
    if (gives(row, joined(whole, digits)))
        return true;
    return digits.size() < width &&
           gives(row, joined(whole, std::string(width - digits.size(), '0') + digits));
}

// The top factor times the bottom one with zeros between its digits left
// out: a zero of the multiplier skipped, and the next partial product then
// shifted one place instead of two. Any of those zeros, or all of them. The
// longer factor is written on top, so only the shorter one's zeros are
// multiplied by.
bool isMultipliersZeroSkipped(const Row& row, const Number& top, const Number& bottom)
{
    const std::string digits = bottom.digits.whole + bottom.digits.fraction;
    if (digits.size() > top.digits.whole.size() + top.digits.fraction.size())
        return false;
    const std::size_t first = digits.find_first_not_of('0');
    const std::size_t last = digits.find_last_not_of('0');
    if (first == std::string::npos || digits.size() > kExactDigits)
        return false;
    std::vector<std::size_t> zeros;
    for (std::size_t i = first; i < last; ++i) {
        if (digits[i] == '0')
            zeros.push_back(i);
    }
    if (zeros.empty() || zeros.size() > 8)
        return false;
    const int scale = decimals(top) + decimals(bottom);
    for (unsigned skipped = 1; skipped < (1u << zeros.size()); ++skipped) {
        std::string kept;
        for (std::size_t i = 0, z = 0; i < digits.size(); ++i) {
            const bool isZero = z < zeros.size() && zeros[z] == i;
            if (!isZero || !(skipped & (1u << z)))
                kept += digits[i];
            z += isZero ? 1 : 0;
        }
        const std::optional<std::int64_t> multiplier = digitsValue(kept);
        const auto product = multiplier ? times(top.exact->units, *multiplier) : std::nullopt;
        if (product && gives(row, exact(*product, scale)))
            return true;
    }
    return false;
}

// The empty places of the minuend after its point left empty: the
// subtrahend's digits under them copied down, the rest subtracted right or
// digit from digit without borrowing.
bool isEmptyPlacesCopied(const Row& row, std::int64_t withoutBorrowing)
{
    const int da = row.first.exact->scale;
    const int db = row.second.exact->scale;
    if (db <= da)
        return false;
    const std::int64_t cut = powerOf10(db - da);
    const std::int64_t copied = row.second.exact->units % cut;
    const std::int64_t under = row.second.exact->units / cut;
    const std::int64_t minuend = row.first.exact->units;
    for (const std::int64_t rest : {minuend - under, withoutBorrowing / cut}) {
        const auto shifted = times(rest, cut);
        if (rest >= 0 && shifted && gives(row, exact(*shifted + copied, db)))
            return true;
    }
    return false;
}

// Each column's digits aligned by the point, the smaller taken from the
// larger whichever stands on top.
std::optional<std::int64_t> smallerFromLarger(const Row& row, bool& smallerOnTop)
{
    const Decimal& a = row.first.digits;
    const Decimal& b = row.second.digits;
    const std::size_t wholeWidth = std::max(a.whole.size(), b.whole.size());
    const std::size_t fractionWidth = std::max(a.fraction.size(), b.fraction.size());
    if (wholeWidth + fractionWidth > kExactDigits)
        return std::nullopt;
    const auto column = [&](const Decimal& d) {
        return std::string(wholeWidth - d.whole.size(), '0') + d.whole + d.fraction +
               std::string(fractionWidth - d.fraction.size(), '0');
    };
    const std::string top = column(a);
    const std::string bottom = column(b);
    std::int64_t units = 0;
    smallerOnTop = false;
    for (std::size_t i = 0; i < top.size(); ++i) {
        smallerOnTop = smallerOnTop || top[i] < bottom[i];
        units = units * 10 + std::abs(top[i] - bottom[i]);
    }
    return units;
}

} // namespace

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
        if (isMultipliersZeroSkipped(row, *top, *bottom))
            return true;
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
// it comes, the smaller fraction part is taken from the larger (0.25 read as
// more than 0.6). A whole multiplier or divisor acts on both parts.
bool isSeparateParts(const Row& row)
{
    if (!isNonNegative(row.first) || !isNonNegative(row.second))
        return false;
    const Decimal& a = row.first.digits;
    const Decimal& b = row.second.digits;
    const std::int64_t wa = row.first.wholePart;
    const std::int64_t fa = row.first.fractionPart;
    const std::int64_t wb = row.second.wholePart;
    const std::int64_t fb = row.second.fractionPart;
    const std::size_t width = std::max(a.fraction.size(), b.fraction.size());
    switch (row.operation) {
    case Operation::Addition:
        return width > 0 && givesParts(row, wa + wb, fa + fb, width);
    case Operation::Subtraction:
        if (width == 0 || wa < wb)
            return false;
        if (fa >= fb)
            return givesParts(row, wa - wb, fa - fb, width);
        // With no fraction part on top the child copies the other's down;
        // with a digit a side it is the smaller digit from the larger,
        // commoner and named so.
        return !a.fraction.empty() && givesParts(row, wa - wb, fb - fa, width) &&
               !isSubtractionWithoutBorrowing(row);
    case Operation::Multiplication: {
        // Below one, the parts apart give the product's digits: the point
        // alone is wrong, which misplacedPoint names.
        if ((a.fraction.empty() && b.fraction.empty()) ||
            ((wa == 0 || wb == 0) && misplacedPoint(row)))
            return false;
        const auto whole = times(wa, wb);
        const auto part = a.fraction.empty()   ? times(wa, fb)
                          : b.fraction.empty() ? times(fa, wb)
                                               : times(fa, fb);
        return whole && part && givesParts(row, *whole, *part, 0);
    }
    case Operation::Division:
        // By a whole divisor that goes into the whole part exactly, the parts
        // apart are the right long division cut short.
        if (a.fraction.empty() || wb == 0 || (b.fraction.empty() && wa % wb == 0))
            return false;
        return givesParts(row, wa / wb, fa / (b.fraction.empty() ? wb : fb), 0);
    }
    return false;
}

// Columns under each other by the point, and in every column the smaller
// digit taken from the larger; or the minuend's empty places after the point
// not borrowed for, the subtrahend's digits under them copied down.
bool isSubtractionWithoutBorrowing(const Row& row)
{
    if (row.operation != Operation::Subtraction || !isNonNegative(row.first) ||
        !isNonNegative(row.second))
        return false;
    bool smallerOnTop = false;
    const std::optional<std::int64_t> units = smallerFromLarger(row, smallerOnTop);
    if (!units)
        return false;
    const int scale = std::max(decimals(row.first), decimals(row.second));
    return (smallerOnTop && gives(row, exact(*units, scale))) || isEmptyPlacesCopied(row, *units);
}

} // namespace cifernok::rules
