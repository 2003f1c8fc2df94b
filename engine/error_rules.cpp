// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of error_rules.h that look at the result alone: another
// operation's, the right digits with the point elsewhere, the result cut or
// mistyped.

#include "error_rules.h"
#include "rule_support.h"

#include <algorithm>

namespace cifernok::rules {
namespace {

using exact::digitsValue;
using exact::kExactDigits;
using exact::powerOfTen;
using namespace support;

bool isPowerOfTen(const Number& n)
{
    return n.exact && n.exact->scale == 0 && n.exact->units >= 10 &&
           SignificantDigits(n.digits).size() == 1 && SignificantDigits(n.digits)[0] == '1';
}

} // namespace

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

// The right number written with two neighbouring digits swapped, one digit
// left out or one too many; the point stays where it belongs.
bool isSlip(const Row& row)
{
    if (row.answer.digits.negative != row.right.digits.negative)
        return false;
    const Written answer(row.answer.digits);
    const Written right(row.right.digits);
    const auto isDigit = [](char c) { return c != '.'; };
    if (answer.size() == right.size()) {
        std::size_t i = 0;
        while (i < answer.size() && answer[i] == right[i])
            ++i;
        return i + 1 < answer.size() && isDigit(answer[i]) && isDigit(answer[i + 1]) &&
               answer[i] == right[i + 1] && answer[i + 1] == right[i] &&
               answer.endsAs(i + 2, right, i + 2);
    }
    const bool extra = answer.size() == right.size() + 1;
    if (!extra && answer.size() + 1 != right.size())
        return false;
    const Written& longer = extra ? answer : right;
    const Written& shorter = extra ? right : answer;
    std::size_t i = 0;
    while (i < shorter.size() && longer[i] == shorter[i])
        ++i;
    return isDigit(longer[i]) && longer.endsAs(i + 1, shorter, i);
}

} // namespace cifernok::rules
