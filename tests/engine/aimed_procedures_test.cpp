// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/aimed_examples.h"
#include "engine/number_text.h"
#include "platform/random_generator.h"

#include "support/case_names.h"
#include "support/fixed_number.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace cifernok {
namespace {

using test::atScale;
using test::exactResult;
using test::Fixed;
using test::fixedOf;
using test::lowest;
using test::PrintTo;
using test::quotientOf;
using test::tenTo;

constexpr int kDrawsPerKind = 2000;

// Each misconception worked out here as a child carries it out on paper, in
// every place it applies and in one place only, apart from the program's
// own procedures: an example aimed at the kind must come out wrong both
// ways, or the child who holds the misconception solves it right.

// The digits of x, highest place first, with as many leading zeros as a
// number below one writes ("0,05" is "005").
std::string digitsOf(Fixed x)
{
    std::string digits = std::to_string(x.units);
    if (int(digits.size()) <= x.scale)
        digits.insert(0, std::size_t(x.scale + 1) - digits.size(), '0');
    return digits;
}

Fixed rightOf(Operation operation, Fixed a, Fixed b)
{
    return exactResult(operation, a, b).value_or(Fixed{-1, 0});
}

struct Drawn
{
    Operation operation;
    Fixed a;
    Fixed b;
    Fixed right;
};

// What a procedure gives, by the name of the way it is carried out.
struct Outcome
{
    std::string procedure;
    Fixed answer;
};

using Outcomes = std::vector<Outcome>;

// Column by column from the right, a carry or borrow lost in every column,
// or in the first that has one only.
Fixed columnwise(const Drawn& d, bool everyColumn)
{
    const bool adding = d.operation == Operation::Addition;
    const int scale = std::max(d.a.scale, d.b.scale);
    std::int64_t result = 0;
    std::int64_t place = 1;
    int carry = 0;
    bool lost = false;
    for (std::int64_t t = atScale(d.a, scale).units, u = atScale(d.b, scale).units;
         t > 0 || u > 0 || carry > 0; t /= 10, u /= 10, place *= 10) {
        const std::int64_t v = adding ? t % 10 + u % 10 + carry : t % 10 - u % 10 - carry;
        result += ((v % 10 + 10) % 10) * place;
        carry = (adding ? v >= 10 : v < 0) ? 1 : 0;
        if (carry > 0 && (everyColumn || !lost)) {
            carry = 0;
            lost = true;
        }
    }
    return lowest({result, scale});
}

Outcomes carryLost(const Drawn& d)
{
    return {{"every carry lost", columnwise(d, true)}, {"one carry lost", columnwise(d, false)}};
}

// The smaller digit taken from the larger in every column, or in the first
// that borrows, an empty place of the first number being a zero; nothing
// borrowed there.
Fixed smallerFromLarger(const Drawn& d, bool everyColumn)
{
    const int scale = std::max(d.a.scale, d.b.scale);
    std::int64_t result = 0;
    std::int64_t place = 1;
    int borrow = 0;
    bool done = false;
    for (std::int64_t t = atScale(d.a, scale).units, u = atScale(d.b, scale).units; t > 0 || u > 0;
         t /= 10, u /= 10, place *= 10) {
        const std::int64_t x = t % 10 - borrow;
        const std::int64_t y = u % 10;
        borrow = 0;
        if (x >= y) {
            result += (x - y) * place;
        } else if (everyColumn || !done) {
            result += (y - x) * place;
            done = true;
        } else {
            result += (x + 10 - y) * place;
            borrow = 1;
        }
    }
    return lowest({result, scale});
}

Outcomes withoutBorrowing(const Drawn& d)
{
    return {{"never borrowed", smallerFromLarger(d, true)},
            {"not borrowed once", smallerFromLarger(d, false)}};
}

// The longer factor on top, one partial product for each digit below that
// is not zero: none shifted, or one shifted a place too few.
Outcomes unshifted(const Drawn& d)
{
    const bool firstOnTop = digitsOf(d.a).size() >= digitsOf(d.b).size();
    const Fixed top = firstOnTop ? d.a : d.b;
    const Fixed below = firstOnTop ? d.b : d.a;
    std::int64_t none = 0;
    std::int64_t once = 0;
    int partials = 0;
    std::int64_t place = 1;
    for (std::int64_t u = below.units; u > 0; u /= 10, place *= 10) {
        const std::int64_t partial = top.units * (u % 10);
        if (partial == 0)
            continue;
        none += partial;
        once += partial * (++partials == 2 ? place / 10 : place);
    }
    const int scale = top.scale + below.scale;
    return {{"no partial product shifted", lowest({none, scale})},
            {"one partial product shifted too little", lowest({once, scale})}};
}

// The zeros of a quotient between its other digits left out, all of them
// or the first; the point stays after the whole part's digits that remain.
Fixed zerosLeftOut(Fixed quotient, bool everyZero)
{
    const std::string digits = digitsOf(quotient);
    const std::size_t first = digits.find_first_not_of('0');
    const std::size_t last = digits.find_last_not_of('0');
    const std::size_t point = digits.size() - std::size_t(quotient.scale);
    Fixed answer;
    bool left = false;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const bool inner = digits[i] == '0' && first != std::string::npos && i > first && i < last;
        if (inner && (everyZero || !left)) {
            left = true;
            continue;
        }
        answer.units = answer.units * 10 + (digits[i] - '0');
        answer.scale += i >= point ? 1 : 0;
    }
    return lowest(answer);
}

Outcomes quotientZeros(const Drawn& d)
{
    return {{"every inner zero left out", zerosLeftOut(d.right, true)},
            {"one inner zero left out", zerosLeftOut(d.right, false)}};
}

// The divisor made whole, the dividend divided as far as its own digits go,
// and the remainder written after them.
Outcomes remainderWritten(const Drawn& d)
{
    const int decimals = std::max(0, d.a.scale - d.b.scale);
    const std::int64_t dividend = d.a.units * tenTo(std::max(0, d.b.scale - d.a.scale));
    const std::int64_t quotient = dividend / d.b.units;
    const std::int64_t remainder = dividend % d.b.units;
    const int length = int(std::to_string(remainder).size());
    const Fixed answer{quotient * tenTo(length) + remainder, decimals + length};
    return {{"remainder after the point", lowest(answer)}};
}

// Flush right, as whole numbers, the point where either number has it.
Outcomes flushRight(const Drawn& d)
{
    const std::int64_t sum =
        d.operation == Operation::Addition ? d.a.units + d.b.units : d.a.units - d.b.units;
    return {{"point of the first", lowest({sum, d.a.scale})},
            {"point of the second", lowest({sum, d.b.scale})}};
}

// The whole parts and the fraction parts added as two numbers.
Outcomes separateParts(const Drawn& d)
{
    const std::int64_t one = tenTo(d.a.scale);
    const std::string whole = std::to_string(d.a.units / one + d.b.units / one);
    const std::int64_t fraction = d.a.units % one + d.b.units % one;
    std::string fractionDigits = std::to_string(fraction);
    if (int(fractionDigits.size()) < d.a.scale)
        fractionDigits.insert(0, std::size_t(d.a.scale) - fractionDigits.size(), '0');
    const Fixed answer{std::stoll(whole + fractionDigits), int(fractionDigits.size())};
    return {{"parts apart", lowest(answer)}};
}

// The product's point: as in addition, for one factor, after the zeros at
// its end were crossed out, or left out; a quotient's divisor read without
// its point.
Outcomes misplacedPoint(const Drawn& d)
{
    if (d.operation == Operation::Division)
        return {
            {"divisor without its point", quotientOf(d.a, {d.b.units, 0}).value_or(Fixed{-1, 0})}};
    const std::int64_t product = d.a.units * d.b.units;
    std::int64_t crossed = product;
    while (crossed % 10 == 0)
        crossed /= 10;
    return {{"as in addition", lowest({product, std::max(d.a.scale, d.b.scale)})},
            {"the first factor's decimals", lowest({product, d.a.scale})},
            {"the second factor's decimals", lowest({product, d.b.scale})},
            {"zeros crossed out", lowest({crossed, d.a.scale + d.b.scale})},
            {"point left out", Fixed{product, 0}}};
}

Fixed cut(Fixed x, int scale, bool rounded)
{
    const std::int64_t step = tenTo(x.scale - scale);
    return lowest({x.units / step + (rounded && x.units % step * 2 >= step ? 1 : 0), scale});
}

Outcomes cutOrRounded(const Drawn& d)
{
    return {{"cut to hundredths", cut(d.right, 2, false)},
            {"rounded to hundredths", cut(d.right, 2, true)},
            {"cut to tenths", cut(d.right, 1, false)},
            {"rounded to tenths", cut(d.right, 1, true)}};
}

// The operation mixed up with its counterpart; a quotient that does not end
// is no right result either.
Outcomes mixedOperation(const Drawn& d)
{
    const Operation other = d.operation == Operation::Addition         ? Operation::Subtraction
                            : d.operation == Operation::Subtraction    ? Operation::Addition
                            : d.operation == Operation::Multiplication ? Operation::Division
                                                                       : Operation::Multiplication;
    return {{"the other operation", rightOf(other, d.a, d.b)}};
}

Outcomes swapped(const Drawn& d)
{
    return {{"the other way round", quotientOf(d.b, d.a).value_or(Fixed{-1, 0})}};
}

struct ProcedureCase
{
    const char* name;
    ErrorKind kind;
    Outcomes (*outcomes)(const Drawn&);
};

const ProcedureCase kCases[] = {
    {"SwappedOperands", ErrorKind::SwappedOperands, swapped},
    {"QuotientZero", ErrorKind::QuotientZero, quotientZeros},
    {"RemainderAfterPoint", ErrorKind::RemainderAfterPoint, remainderWritten},
    {"UnshiftedPartialProduct", ErrorKind::UnshiftedPartialProduct, unshifted},
    {"MisalignedColumns", ErrorKind::MisalignedColumns, flushRight},
    {"SeparateParts", ErrorKind::SeparateParts, separateParts},
    {"SubtractionWithoutBorrowing", ErrorKind::SubtractionWithoutBorrowing, withoutBorrowing},
    {"MixedOperation", ErrorKind::MixedOperation, mixedOperation},
    {"MisplacedPoint", ErrorKind::MisplacedPoint, misplacedPoint},
    {"CutOrRounded", ErrorKind::CutOrRounded, cutOrRounded},
    {"CarryError", ErrorKind::CarryError, carryLost},
};

class AimedProcedure : public testing::TestWithParam<ProcedureCase>
{
};

void expectCaught(const ProcedureCase& c, const AimedExample& e)
{
    const QString first = plainForm(e.operands.first);
    const QString second = plainForm(e.operands.second);
    SCOPED_TRACE((first + u' ' + signText(e.operation) + second).toStdString());
    const Fixed a = *fixedOf(first);
    const Fixed b = *fixedOf(second);
    const Drawn d{e.operation, a, b, rightOf(e.operation, a, b)};
    for (const Outcome& outcome : c.outcomes(d))
        EXPECT_NE(outcome.answer, d.right) << outcome.procedure << " gives the right result";
}

TEST_P(AimedProcedure, EveryAimedExampleComesOutWrongUnderIt)
{
    const ProcedureCase& c = GetParam();
    RandomGenerator random(20031206);
    for (int i = 0; i < kDrawsPerKind && !HasFailure(); ++i)
        expectCaught(c, drawAimedExample(c.kind, random));
}

TEST_P(AimedProcedure, TheStandbyExampleComesOutWrongToo)
{
    const ProcedureCase& c = GetParam();
    for (const Operation row : {Operation::Addition, Operation::Subtraction,
                                Operation::Multiplication, Operation::Division})
        expectCaught(c, standbyExample(c.kind, row));
}

INSTANTIATE_TEST_SUITE_P(Kinds, AimedProcedure, testing::ValuesIn(kCases), test::byName);

} // namespace
} // namespace cifernok
