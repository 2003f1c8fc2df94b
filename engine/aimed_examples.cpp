// SPDX-License-Identifier: GPL-3.0-or-later

#include "aimed_examples.h"

#include "answer_check.h"
#include "error_kinds_table.h"

#include "exact_decimal.h"
#include "number_text.h"
#include "platform/random_generator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace cifernok {
namespace {

using exact::Exact;

// Draws per example before the kind's standby example is taken instead. A
// recipe hits in most draws; the classifier only turns away the rare example
// on which two procedures happen to meet.
constexpr int kDraws = 400;

// A whole number from lo to hi, both included.
std::int64_t roll(RandomSource& random, std::int64_t lo, std::int64_t hi)
{
    const auto span = static_cast<double>(hi - lo + 1);
    const auto step = static_cast<std::int64_t>(std::floor(double(random.nextFraction()) * span));
    return lo + std::min(step, hi - lo);
}

bool chance(RandomSource& random, int inThree)
{
    return roll(random, 1, 3) <= inThree;
}

// A number from 0 to most.999… with exactly `decimals` decimals: its last
// digit is not zero.
Exact number(RandomSource& random, std::int64_t most, int decimals)
{
    const std::int64_t whole = roll(random, 0, most);
    if (decimals == 0)
        return {whole, 0};
    const std::int64_t leading = roll(random, 0, exact::powerOf10(decimals - 1) - 1);
    const std::int64_t fraction = leading * 10 + roll(random, 1, 9);
    return {whole * exact::powerOf10(decimals) + fraction, decimals};
}

// One of the numbers of list, given in thousandths.
Exact oneOf(RandomSource& random, std::initializer_list<std::int64_t> thousandths)
{
    const auto at = static_cast<std::size_t>(roll(random, 0, std::int64_t(thousandths.size()) - 1));
    return exact::normalized(*(thousandths.begin() + at), 3);
}

std::optional<AimedExample> example(Operation operation, Exact a, Exact b)
{
    return AimedExample{operation, {exact::toDouble(a), exact::toDouble(b)}};
}

} // namespace

namespace recipes {

// A dividend smaller than the divisor; the quotient the other way round is
// then greater than 1 and plainly not the right one.
std::optional<AimedExample> swappedOperands(RandomSource& random)
{
    const Exact dividend = chance(random, 2) ? Exact{roll(random, 1, 9), 0} : number(random, 4, 1);
    const Exact divisor = number(random, 40, chance(random, 2) ? 0 : 1);
    if (divisor.units == 0 || exact::difference(divisor, dividend).units <= 0)
        return std::nullopt;
    return example(Operation::Division, dividend, divisor);
}

// The quotient's digits with one zero inside, left by a partial dividend
// smaller than a one-digit divisor.
std::optional<AimedExample> quotientZero(RandomSource& random)
{
    const int length = static_cast<int>(roll(random, 3, 4));
    const int zeroAt = static_cast<int>(roll(random, 1, length - 2));
    std::int64_t digits = 0;
    for (int i = 0; i < length; ++i)
        digits = digits * 10 + (i == zeroAt ? 0 : roll(random, 1, 9));
    const Exact quotient{digits, static_cast<int>(roll(random, 0, length - 1))};
    const Exact divisor{roll(random, 2, 9), chance(random, 1) ? 1 : 0};
    return example(Operation::Division, exact::product(quotient, divisor), divisor);
}

// The dividend's digits run out while a remainder is left; the divisor goes
// into a power of ten, so the quotient ends a place or two later. Mostly a
// whole dividend, where the remainder first shows: the comma of the
// quotient comes only after its last digit.
std::optional<AimedExample> remainderAfterPoint(RandomSource& random)
{
    const Exact divisor = oneOf(random, {2000, 4000, 5000, 8000, 200, 400, 500, 800, 2500, 1600});
    const std::int64_t most = chance(random, 2) ? 9 : 99;
    const Exact dividend = number(random, most, chance(random, 2) ? 0 : int(roll(random, 1, 2)));
    // A smaller dividend would leave itself as the remainder and no quotient.
    if (exact::difference(dividend, divisor).units <= 0)
        return std::nullopt;
    return example(Operation::Division, dividend, divisor);
}

namespace {

// Digits other than zero: a partial product each, whichever factor stands
// below.
int significantDigits(Exact x)
{
    int count = 0;
    for (std::int64_t units = x.units; units > 0; units /= 10)
        count += units % 10 != 0 ? 1 : 0;
    return count;
}

} // namespace

// A multiplier of two or three digits, two of them at least not zero, some
// with a zero inside (2,05); a first factor of two digits or three, two of
// them at least not zero too: the child writes the longer factor on top,
// and a factor of one digit below gives one partial product, nothing to
// shift.
std::optional<AimedExample> unshiftedPartialProduct(RandomSource& random)
{
    const std::int64_t most = chance(random, 2) ? 9 : 19;
    const Exact top = number(random, most, int(roll(random, 0, 1)));
    const bool innerZero = chance(random, 1);
    const int length = innerZero ? 3 : int(roll(random, 2, 3));
    std::int64_t digits = 0;
    for (int i = 0; i < length; ++i)
        digits = digits * 10 + (innerZero && i == 1 ? 0 : roll(random, 1, 9));
    const Exact multiplier = exact::normalized(digits, int(roll(random, 1, length - 1)));
    if (significantDigits(top) < 2)
        return std::nullopt;
    return example(Operation::Multiplication, top, multiplier);
}

// Operands with different numbers of decimals; a difference whose first
// number has the more, so that its digits flush right still give a number.
std::optional<AimedExample> misalignedColumns(RandomSource& random)
{
    const bool adding = chance(random, 2);
    const int more = int(roll(random, 1, 3));
    const int fewer = int(roll(random, 0, more - 1));
    const Exact longer = number(random, 99, more);
    const Exact shorter = number(random, chance(random, 2) ? 9 : 99, fewer);
    if (shorter.units == 0)
        return std::nullopt;
    if (!adding)
        return example(Operation::Subtraction, longer, shorter);
    return chance(random, 2) ? example(Operation::Addition, shorter, longer)
                             : example(Operation::Addition, longer, shorter);
}

// A sum whose fraction parts add up to 1 or more, as many decimals in both.
std::optional<AimedExample> separateParts(RandomSource& random)
{
    const int decimals = int(roll(random, 1, 2));
    const Exact a = number(random, chance(random, 2) ? 9 : 49, decimals);
    const Exact b = number(random, chance(random, 2) ? 9 : 49, decimals);
    const std::int64_t one = exact::powerOf10(decimals);
    if (a.units % one + b.units % one < one)
        return std::nullopt;
    return example(Operation::Addition, a, b);
}

namespace {

// Columns of a difference worked right to left: a column that borrows (its
// top digit the smaller, never by 5, which the wrong way gives right too),
// the column that lends to it, or one that needs neither.
enum class Column
{
    Plain,
    Lends,
    Borrows,
};

} // namespace

// A difference with borrowing in one column at least, the first number
// often one decimal short, so that an empty column borrows (9,6 − 2,48).
std::optional<AimedExample> subtractionWithoutBorrowing(RandomSource& random)
{
    const int wholeDigits = int(roll(random, 1, 2));
    const int topDecimals = int(roll(random, 1, 2));
    const bool emptyColumn = chance(random, 2);
    const int decimals = topDecimals + (emptyColumn ? 1 : 0);
    const int columns = wholeDigits + decimals;
    std::vector<Column> kinds(std::size_t(columns), Column::Plain);
    bool borrows = false;
    for (int i = columns - 1; i >= 0; --i) {
        const auto at = std::size_t(i);
        if (i + 1 < columns && kinds[at + 1] == Column::Borrows)
            kinds[at] = Column::Lends;
        else if (i > 0 && ((emptyColumn && i == columns - 1) || chance(random, 1)))
            kinds[at] = Column::Borrows;
        borrows = borrows || kinds[at] == Column::Borrows;
    }
    if (!borrows) {
        kinds[std::size_t(columns - 1)] = Column::Borrows;
        kinds[std::size_t(columns - 2)] = Column::Lends;
    }
    std::int64_t top = 0;
    std::int64_t bottom = 0;
    for (int i = 0; i < columns; ++i) {
        // The top's first digit and both numbers' last ones are not zero.
        const bool empty = emptyColumn && i == columns - 1;
        const int lowTop = i == 0 || i == wholeDigits + topDecimals - 1 ? 1 : 0;
        const int lowBottom = i == columns - 1 ? 1 : 0;
        std::int64_t t = 0;
        std::int64_t b = 0;
        switch (kinds[std::size_t(i)]) {
        case Column::Borrows:
            t = empty ? 0 : roll(random, lowTop, 8);
            b = roll(random, std::max<std::int64_t>(t + 1, lowBottom), 9);
            if (b - t == 5)
                b = b < 9 ? b + 1 : b - 1;
            if (b <= t)
                return std::nullopt;
            break;
        case Column::Lends:
            t = roll(random, std::max(lowTop, 1 + lowBottom), 9);
            b = roll(random, lowBottom, t - 1);
            break;
        case Column::Plain:
            t = roll(random, std::max(lowTop, lowBottom), 9);
            b = roll(random, lowBottom, i == 0 ? t - 1 : t);
            break;
        }
        top = top * 10 + t;
        bottom = bottom * 10 + b;
    }
    return example(Operation::Subtraction, exact::normalized(top, decimals),
                   exact::normalized(bottom, decimals));
}

// A row of a sheet whose signs alternate, its operands small; the operation
// it is mixed up with (see misconceivedAnswer) gives a number as well.
std::optional<AimedExample> mixedOperation(RandomSource& random, Operation operation)
{
    switch (operation) {
    case Operation::Addition:
    case Operation::Subtraction: {
        const Exact a = number(random, 19, int(roll(random, 0, 2)));
        const Exact b = number(random, 9, int(roll(random, 0, 2)));
        if (b.units == 0 || exact::difference(a, b).units <= 0)
            return std::nullopt;
        return example(operation, a, b);
    }
    case Operation::Multiplication:
    case Operation::Division: {
        const Exact quotient = number(random, 9, int(roll(random, 0, 1)));
        const Exact divisor = oneOf(random, {2000, 3000, 4000, 5000, 200, 400, 500, 2500});
        if (quotient.units == 0)
            return std::nullopt;
        const Exact dividend = exact::product(quotient, divisor);
        // Both ways the quotient ends: a product divided, a division multiplied.
        return example(operation, dividend, divisor);
    }
    }
    return std::nullopt;
}

// Factors with decimals, the second with more of them, their product with
// zeros at its end (a 5 times an even digit), which a child who crosses
// them out before counting the decimals gets wrong, and often with zeros
// before its first digit too (both below 1); or a quotient of two numbers
// with decimals.
std::optional<AimedExample> misplacedPoint(RandomSource& random)
{
    // Two or three digits in each number, so that the point is all there is
    // to think about.
    if (chance(random, 1)) {
        const int decimals = int(roll(random, 1, 2));
        const Exact divisor = number(random, decimals == 1 ? 9 : 0, decimals);
        const Exact quotient =
            chance(random, 1) ? number(random, 9, 1) : Exact{roll(random, 2, 99), 0};
        const Exact dividend = exact::product(quotient, divisor);
        if (divisor.units == 0 || quotient.units < 2 || dividend.scale == 0)
            return std::nullopt;
        return example(Operation::Division, dividend, divisor);
    }
    const int firstDecimals = int(roll(random, 1, 2));
    const int secondDecimals = int(roll(random, firstDecimals + 1, 3));
    const bool belowOne = chance(random, 1);
    Exact a = number(random, belowOne || firstDecimals == 2 ? 0 : 9, firstDecimals);
    Exact b = number(random, belowOne || secondDecimals == 3 ? 0 : 9, secondDecimals);
    const std::int64_t even = 2 * roll(random, 1, 4);
    const bool fiveFirst = chance(random, 2);
    a.units += (fiveFirst ? 5 : even) - a.units % 10;
    b.units += (fiveFirst ? even : 5) - b.units % 10;
    return example(Operation::Multiplication, a, b);
}

// A result with three decimals or more, in any of the four operations.
std::optional<AimedExample> cutOrRounded(RandomSource& random)
{
    const auto operation = static_cast<Operation>(roll(random, 0, 3));
    Exact a;
    Exact b;
    switch (operation) {
    case Operation::Addition:
    case Operation::Subtraction:
        a = number(random, 19, 3);
        b = number(random, 9, int(roll(random, 1, 3)));
        break;
    case Operation::Multiplication:
        // A digit with a tenth times one with hundredths, or a digit times
        // one with thousandths.
        if (chance(random, 2)) {
            a = number(random, 9, 1);
            b = number(random, 9, 2);
        } else {
            a = {roll(random, 2, 9), 0};
            b = number(random, 3, 3);
        }
        break;
    case Operation::Division: {
        const std::int64_t most = chance(random, 2) ? 9 : 99;
        a = number(random, most, int(roll(random, 0, 1)));
        b = oneOf(random, {8000, 16000, 4000, 800, 1600, 400, 3200, 40000});
        break;
    }
    }
    if (a.units == 0 || b.units == 0 || exact::result(operation, a, b).value.scale < 3)
        return std::nullopt;
    return example(operation, a, b);
}

// A sum with two carries or more, or a difference with two borrows or more,
// as many decimals in both numbers.
std::optional<AimedExample> carryError(RandomSource& random)
{
    const bool adding = chance(random, 2);
    const int decimals = int(roll(random, 1, 2));
    const Exact a = number(random, 99, decimals);
    const Exact b = number(random, adding ? 99 : 49, decimals);
    int carries = 0;
    int carry = 0;
    for (std::int64_t t = a.units, u = b.units; t > 0 || u > 0; t /= 10, u /= 10) {
        const std::int64_t x = t % 10;
        const std::int64_t y = u % 10;
        carry = (adding ? x + y + carry >= 10 : x - y - carry < 0) ? 1 : 0;
        carries += carry;
    }
    // A difference that still borrows past its first digit is negative.
    if (carries < 2 || (!adding && carry != 0))
        return std::nullopt;
    return example(adding ? Operation::Addition : Operation::Subtraction, a, b);
}

} // namespace recipes

namespace {

bool insideStage(const AimedExample& e)
{
    const std::optional<Exact> a = exact::operandValue(e.operands.first);
    const std::optional<Exact> b = exact::operandValue(e.operands.second);
    if (!a || !b || a->units < 0 || b->units < 0)
        return false;
    // Both drawn as thousandths from 0 to 399.999.
    const auto smallDraw = [](Exact x) { return x.scale <= 3 && exact::cut(x, 0).units < 400; };
    switch (e.operation) {
    case Operation::Addition:
    case Operation::Multiplication:
        return smallDraw(*a) && smallDraw(*b);
    case Operation::Subtraction:
        return smallDraw(*a) && smallDraw(*b) && exact::difference(*a, *b).units >= 0;
    case Operation::Division:
        return a->scale <= 4 && exact::cut(*a, 0).units < 160000 && smallDraw(*b) && b->units > 0 &&
               quotientFitsAnswer(a->units * exact::powerOf10(4 - a->scale),
                                  b->units * exact::powerOf10(3 - b->scale));
    }
    return false;
}

// The right result as the check computes it from the operands' plain texts,
// written as the report writes it.
QString checksRightText(const AimedExample& e)
{
    return plainForm(rightResult(e.operation, readNumber(plainForm(e.operands.first)),
                                 readNumber(plainForm(e.operands.second))));
}

// What makes an example aimed: inside its stage, the mistaken answer fits an
// answer box, and the summary, reading the line the report would hold, names
// this kind and no other.
bool isAimedAt(ErrorKind kind, const AimedExample& e)
{
    if (!insideStage(e))
        return false;
    const QString answer = misconceivedAnswer(kind, e);
    const QString right = checksRightText(e);
    if (answer.isEmpty() || answer.size() > kAnswerLength || right.trimmed().size() > kAnswerLength)
        return false;
    const QString first = plainForm(e.operands.first);
    const QString second = plainForm(e.operands.second);
    return classifyWrongAnswer({first, e.operation, second, answer, right}) == kind;
}

AimedExample aimed(ErrorKind kind, Operation mixedRow, RandomSource& random)
{
    Q_ASSERT(isAimable(kind));
    for (int i = 0; i < kDraws; ++i) {
        const std::optional<AimedExample> candidate = errorKindRow(kind).recipe(random, mixedRow);
        if (candidate && isAimedAt(kind, *candidate))
            return *candidate;
    }
    return standbyExample(kind, mixedRow);
}

// The order a sheet aimed at a mixed-up operation gives its rows' operations.
constexpr std::array<Operation, 4> kMixedRows{Operation::Addition, Operation::Subtraction,
                                              Operation::Multiplication, Operation::Division};

} // namespace

bool isAimable(ErrorKind kind)
{
    return errorKindRow(kind).recipe != nullptr;
}

AimedExample standbyExample(ErrorKind kind, Operation mixedRow)
{
    const ErrorKindRow& row = errorKindRow(kind);
    return row.fallback ? row.fallback(mixedRow) : AimedExample{};
}

AimedExample drawAimedExample(ErrorKind kind, RandomSource& random)
{
    const auto mixedRow = static_cast<Operation>(roll(random, 0, 3));
    return aimed(kind, mixedRow, random);
}

std::vector<AimedExample> drawAimedExamples(std::span<const ErrorKind> kinds, int count,
                                            RandomSource& random)
{
    std::vector<AimedExample> examples;
    if (kinds.empty())
        return examples;
    examples.reserve(std::size_t(std::max(count, 0)));
    std::size_t mixedRows = 0;
    for (int i = 0; i < count; ++i) {
        const ErrorKind kind = kinds[std::size_t(i) % kinds.size()];
        const Operation mixedRow = kMixedRows[mixedRows % kMixedRows.size()];
        if (errorKindRow(kind).alternatesRows)
            ++mixedRows;
        examples.push_back(aimed(kind, mixedRow, random));
    }
    return examples;
}

} // namespace cifernok
