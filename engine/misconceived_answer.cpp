// SPDX-License-Identifier: GPL-3.0-or-later

// Each misconception's procedure carried out on an example, as the rules of
// error_rules.cpp rebuild it: where a rule allows several ways (where the
// point is put back, how many decimals are kept), the child here takes the
// one a child most often takes.

#include "aimed_examples.h"
#include "error_kinds_table.h"
#include "exact_decimal.h"
#include "number_reading.h"
#include "number_text.h"

#include <algorithm>
#include <cstdlib>

namespace cifernok {
namespace {

using exact::Exact;
using exact::Number;

} // namespace

struct misconceptions::Example
{
    Operation operation;
    Number first;
    Number second;
    Exact a; // first->exact
    Exact b;
    Exact right;
    bool rightEnds = true;
};

namespace {

using misconceptions::Example;

std::optional<std::int64_t> wholeOf(const std::string& digits)
{
    if (digits.size() > 15)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

int digitSum(const exact::Decimal& d)
{
    int sum = 0;
    for (const char c : d.whole + d.fraction)
        sum += c - '0';
    return sum;
}

// "whole.part", the part's digits as they come.
std::optional<Exact> joined(std::int64_t whole, std::int64_t part)
{
    if (whole < 0 || part < 0)
        return std::nullopt;
    const int width = part == 0 ? 0 : static_cast<int>(std::to_string(part).size());
    return exact::normalized(whole * exact::powerOf10(width) + part, width);
}

} // namespace

namespace misconceptions {

// The quotient the other way round, two decimals kept where it goes on.
std::optional<Exact> swappedOperands(const Example& e)
{
    if (e.operation != Operation::Division || e.a.units == 0)
        return std::nullopt;
    return exact::quotient(e.b, e.a, 2).value;
}

// The right quotient with its first zero between two other digits left out.
std::optional<Exact> quotientZero(const Example& e)
{
    if (e.operation != Operation::Division || !e.rightEnds || e.right.units <= 0)
        return std::nullopt;
    std::string text = exact::typedText(e.right).toStdString();
    const std::size_t first = text.find_first_not_of("0.");
    const std::size_t last = text.find_last_not_of("0.");
    for (std::size_t i = first; i < last; ++i) {
        if (text[i] == '0') {
            text.erase(i, 1);
            const std::optional<Number> n = exact::readAnswer(QString::fromStdString(text));
            return n ? n->exact : std::nullopt;
        }
    }
    return std::nullopt;
}

// The divisor made whole, the dividend's digits divided as far as they go,
// the remainder written on after them.
std::optional<Exact> remainderAfterPoint(const Example& e)
{
    if (e.operation != Operation::Division || e.a.units < 0 || e.b.units <= 0)
        return std::nullopt;
    std::int64_t dividend = e.a.units;
    int scale = e.a.scale - e.b.scale;
    if (scale < 0) {
        dividend *= exact::powerOf10(-scale);
        scale = 0;
    }
    const std::int64_t remainder = dividend % e.b.units;
    if (remainder == 0)
        return std::nullopt;
    const int width = static_cast<int>(std::to_string(remainder).size());
    return exact::normalized((dividend / e.b.units) * exact::powerOf10(width) + remainder,
                             scale + width);
}

// Every partial product under the first: the first factor times the sum of
// the multiplier's digits, the point placed by both factors' decimals.
std::optional<Exact> unshiftedPartialProduct(const Example& e)
{
    if (e.operation != Operation::Multiplication || e.a.units < 0 || e.b.units < 0)
        return std::nullopt;
    return exact::normalized(e.a.units * digitSum(e.second.digits), e.a.scale + e.b.scale);
}

// The digits flush right as in whole numbers, the point put back under the
// point of the operand with more decimals.
std::optional<Exact> misalignedColumns(const Example& e)
{
    const int scale = std::max(e.a.scale, e.b.scale);
    switch (e.operation) {
    case Operation::Addition:
        return exact::normalized(e.a.units + e.b.units, scale);
    case Operation::Subtraction:
        if (e.a.units < e.b.units)
            return std::nullopt;
        return exact::normalized(e.a.units - e.b.units, scale);
    case Operation::Multiplication:
    case Operation::Division:
        break;
    }
    return std::nullopt;
}

// Whole parts and fraction parts worked as whole numbers of their own.
std::optional<Exact> separateParts(const Example& e)
{
    const exact::Decimal& a = e.first.digits;
    const exact::Decimal& b = e.second.digits;
    const auto wa = wholeOf(a.whole);
    const auto fa = wholeOf(a.fraction);
    const auto wb = wholeOf(b.whole);
    const auto fb = wholeOf(b.fraction);
    if (!wa || !fa || !wb || !fb || (a.fraction.empty() && b.fraction.empty()))
        return std::nullopt;
    switch (e.operation) {
    case Operation::Addition:
        return joined(*wa + *wb, *fa + *fb);
    case Operation::Subtraction:
        return joined(*wa - *wb, *fa - *fb);
    case Operation::Multiplication:
        return joined(*wa * *wb, a.fraction.empty()   ? *wa * *fb
                                 : b.fraction.empty() ? *fa * *wb
                                                      : *fa * *fb);
    case Operation::Division: {
        const std::int64_t partDivisor = b.fraction.empty() ? *wb : *fb;
        if (*wb == 0 || partDivisor == 0)
            return std::nullopt;
        return joined(*wa / *wb, *fa / partDivisor);
    }
    }
    return std::nullopt;
}

// Point under point, and in every column the smaller digit from the larger.
std::optional<Exact> subtractionWithoutBorrowing(const Example& e)
{
    if (e.operation != Operation::Subtraction || e.a.units < 0 || e.b.units < 0)
        return std::nullopt;
    const exact::Aligned both = exact::aligned(e.a, e.b);
    std::int64_t units = 0;
    std::int64_t place = 1;
    for (std::int64_t top = both.first, bottom = both.second; top > 0 || bottom > 0;
         top /= 10, bottom /= 10, place *= 10)
        units += std::abs(top % 10 - bottom % 10) * place;
    return exact::normalized(units, both.scale);
}

// The operation of the neighbouring row of a sheet whose signs alternate:
// adding and subtracting, multiplying and dividing mixed up.
std::optional<Exact> mixedOperation(const Example& e)
{
    switch (e.operation) {
    case Operation::Addition:
        return exact::difference(e.a, e.b);
    case Operation::Subtraction:
        return exact::sum(e.a, e.b);
    case Operation::Multiplication:
        if (e.b.units == 0)
            return std::nullopt;
        return exact::quotient(e.a, e.b, 6).value;
    case Operation::Division:
        return exact::product(e.a, e.b);
    }
    return std::nullopt;
}

// A product's point counted off as in addition, by the factor with more
// decimals; a quotient divided as if the divisor had no point; a sum or
// difference written without its point.
std::optional<Exact> misplacedPoint(const Example& e)
{
    switch (e.operation) {
    case Operation::Multiplication:
        return exact::normalized(e.a.units * e.b.units, std::max(e.a.scale, e.b.scale));
    case Operation::Division:
        if (e.b.units == 0)
            return std::nullopt;
        return exact::quotient(e.a, Exact{e.b.units, 0}, 12).value;
    case Operation::Addition:
    case Operation::Subtraction:
        return exact::normalized(e.right.units, 0);
    }
    return std::nullopt;
}

// Two decimals kept of a longer result, the rest left off.
std::optional<Exact> cutOrRounded(const Example& e)
{
    if (e.right.scale == 0)
        return std::nullopt;
    return exact::cut(e.right, std::min(2, e.right.scale - 1));
}

// The highest carry of a column addition lost, or the highest borrow not
// taken off the digit it was borrowed from: one unit of that place off.
std::optional<Exact> carryError(const Example& e)
{
    const bool adding = e.operation == Operation::Addition;
    if ((!adding && e.operation != Operation::Subtraction) || e.a.units < 0 || e.b.units < 0)
        return std::nullopt;
    const exact::Aligned both = exact::aligned(e.a, e.b);
    std::int64_t highest = 0; // the place of the highest carry or borrow, 0 for none
    int carry = 0;
    std::int64_t place = 1;
    for (std::int64_t top = both.first, bottom = both.second; top > 0 || bottom > 0 || carry;
         top /= 10, bottom /= 10, place *= 10) {
        const int t = static_cast<int>(top % 10);
        const int b = static_cast<int>(bottom % 10);
        carry = adding ? (t + b + carry >= 10 ? 1 : 0) : (t - b - carry < 0 ? 1 : 0);
        if (carry)
            highest = place * 10;
        if (!adding && carry && top < 10)
            return std::nullopt; // the first number is the smaller
    }
    if (highest == 0)
        return std::nullopt;
    const std::int64_t right = adding ? both.first + both.second : both.first - both.second;
    return exact::normalized(adding ? right - highest : right + highest, both.scale);
}

} // namespace misconceptions

QString misconceivedAnswer(ErrorKind kind, const AimedExample& example)
{
    std::optional<Number> first = exact::readWrittenNumber(plainForm(example.operands.first));
    std::optional<Number> second = exact::readWrittenNumber(plainForm(example.operands.second));
    if (!first || !second || !first->exact || !second->exact ||
        (example.operation == Operation::Division && second->exact->units == 0))
        return {};
    Example e{example.operation, *first, *second, *first->exact, *second->exact, {}, true};
    const exact::Quotient right = exact::result(e.operation, e.a, e.b);
    e.right = right.value;
    e.rightEnds = right.ends;
    const auto procedure = errorKindRow(kind).misconceived;
    if (!procedure)
        return {};
    const std::optional<Exact> answer = procedure(e);
    if (!answer || answer->units < 0)
        return {};
    return exact::typedText(*answer);
}

} // namespace cifernok
