// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet.h"

#include "parent_notation.h"
#include "practice_plan.h"
#include "report_summary.h"
#include "today_text.h"

#include "engine/number_text.h"
#include "platform/clock.h"
#include "platform/program_settings.h"

#include <QSet>
#include <cstdint>

namespace cifernok {
namespace {

// A decimal as its digits say it: units / 10^scale. The drill's operands have
// at most four decimals and six whole digits, so every sum, difference,
// product and quotient of two of them is exact in 64 bits; anything larger
// is refused rather than rounded.
struct Decimal
{
    bool negative = false;
    std::uint64_t units = 0;
    int scale = 0;
};

constexpr int kLongestFraction = 18;
// More decimals than any answer box holds: a quotient that goes on past them
// does not end.
constexpr int kLongestQuotientFraction = 30;

std::optional<std::uint64_t> times(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return std::nullopt;
    return product;
}

std::optional<std::uint64_t> timesPowerOfTen(std::uint64_t a, int power)
{
    std::optional<std::uint64_t> result = a;
    for (int i = 0; i < power && result; ++i)
        result = times(*result, 10);
    return result;
}

// The operand as the example writes it: plainForm's fifteen digits, which
// are the digits the child reads, whatever the double's last bits are.
std::optional<Decimal> writtenOperand(double x)
{
    const std::optional<NumberParts> parts = readNumberParts(plainForm(x));
    if (!parts || parts->exponentWritten || int(parts->fractionDigits.size()) > kLongestFraction)
        return std::nullopt;
    Decimal number{parts->negative, 0, int(parts->fractionDigits.size())};
    for (const char digit : parts->wholeDigits + parts->fractionDigits) {
        const std::optional<std::uint64_t> shifted = times(number.units, 10);
        if (!shifted || *shifted > UINT64_MAX - std::uint64_t(digit - '0'))
            return std::nullopt;
        number.units = *shifted + std::uint64_t(digit - '0');
    }
    return number;
}

// a and b written with the same number of decimals.
std::optional<std::pair<Decimal, Decimal>> aligned(Decimal a, Decimal b)
{
    const int scale = std::max(a.scale, b.scale);
    const std::optional<std::uint64_t> aUnits = timesPowerOfTen(a.units, scale - a.scale);
    const std::optional<std::uint64_t> bUnits = timesPowerOfTen(b.units, scale - b.scale);
    if (!aUnits || !bUnits)
        return std::nullopt;
    return std::pair{Decimal{a.negative, *aUnits, scale}, Decimal{b.negative, *bUnits, scale}};
}

std::optional<Decimal> sum(Decimal a, Decimal b)
{
    const auto pair = aligned(a, b);
    if (!pair)
        return std::nullopt;
    const auto& [x, y] = *pair;
    if (x.negative == y.negative) {
        if (x.units > UINT64_MAX - y.units)
            return std::nullopt;
        return Decimal{x.negative, x.units + y.units, x.scale};
    }
    if (x.units >= y.units)
        return Decimal{x.negative, x.units - y.units, x.scale};
    return Decimal{y.negative, y.units - x.units, x.scale};
}

std::optional<Decimal> product(Decimal a, Decimal b)
{
    const std::optional<std::uint64_t> units = times(a.units, b.units);
    if (!units)
        return std::nullopt;
    return Decimal{a.negative != b.negative, *units, a.scale + b.scale};
}

// Long division, digit after digit, as far as the quotient goes.
std::optional<Decimal> quotient(Decimal a, Decimal b)
{
    if (b.units == 0)
        return std::nullopt;
    // a / b = (a.units * 10^b.scale) / (b.units * 10^a.scale).
    const std::optional<std::uint64_t> dividend = timesPowerOfTen(a.units, b.scale);
    const std::optional<std::uint64_t> divisor = timesPowerOfTen(b.units, a.scale);
    if (!dividend || !divisor || *divisor > UINT64_MAX / 10)
        return std::nullopt;
    Decimal result{a.negative != b.negative, *dividend / *divisor, 0};
    std::uint64_t remainder = *dividend % *divisor;
    while (remainder != 0) {
        if (result.scale == kLongestQuotientFraction)
            return std::nullopt;
        remainder *= 10;
        const std::optional<std::uint64_t> shifted = times(result.units, 10);
        if (!shifted)
            return std::nullopt;
        result.units = *shifted + remainder / *divisor;
        remainder %= *divisor;
        ++result.scale;
    }
    return result;
}

// In the parent's notation: a comma, a zero before it below 1, no trailing
// zeros after it, "−" before a negative number and none before zero.
QString parentText(Decimal number)
{
    while (number.scale > 0 && number.units % 10 == 0) {
        number.units /= 10;
        --number.scale;
    }
    QString digits = QString::number(number.units).rightJustified(number.scale + 1, u'0');
    if (number.scale > 0)
        digits.insert(digits.size() - number.scale, u',');
    return number.negative && number.units != 0 ? QStringLiteral("−") + digits : digits;
}

QString exampleText(const AimedExample& example)
{
    return parentNumber(plainForm(example.operands.first)) + u' ' + parentSign(example.operation) +
           u' ' + parentNumber(plainForm(example.operands.second));
}

// Rounds of drawing before a worksheet takes an example twice: a generator
// that can draw but a few examples of a kind still fills the page.
constexpr int kDrawRounds = 20;

} // namespace

std::optional<QString> exactResult(const AimedExample& example)
{
    const std::optional<Decimal> a = writtenOperand(example.operands.first);
    const std::optional<Decimal> b = writtenOperand(example.operands.second);
    if (!a || !b)
        return std::nullopt;
    std::optional<Decimal> result;
    switch (example.operation) {
    case Operation::Addition:
        result = sum(*a, *b);
        break;
    case Operation::Subtraction:
        result = sum(*a, Decimal{!b->negative, b->units, b->scale});
        break;
    case Operation::Multiplication:
        result = product(*a, *b);
        break;
    case Operation::Division:
        result = quotient(*a, *b);
        break;
    }
    if (!result)
        return std::nullopt;
    return parentText(*result);
}

std::vector<ErrorKind> worksheetKinds(QStringView reportText, const Clock& clock)
{
    std::vector<ErrorKind> kinds = practiceKinds(reportText, clock.today());
    if (!kinds.empty())
        return kinds;
    for (const ErrorKindRow& row : summarizeReport(reportText).allRuns) {
        if (!isAimable(row.kind))
            continue;
        kinds.push_back(row.kind);
        if (kinds.size() == 2)
            break;
    }
    return kinds;
}

WorksheetPlan planWorksheet(QStringView reportText, const QString& childName, const Clock& clock,
                            RandomSource& random)
{
    std::vector<ErrorKind> kinds = worksheetKinds(reportText, clock);
    if (kinds.empty())
        return NothingToPractise{};
    Worksheet sheet{childName, todayText(clock).trimmed(), std::move(kinds), {}};
    // The same example twice on one page would look like a misprint.
    QSet<QString> written;
    const auto full = [&sheet] { return sheet.examples.size() == std::size_t(kWorksheetExamples); };
    for (int round = 0; round <= kDrawRounds && !full(); ++round) {
        for (const AimedExample& aimed :
             drawAimedExamples(sheet.kinds, kWorksheetExamples, random)) {
            const std::optional<QString> result = exactResult(aimed);
            const QString example = exampleText(aimed);
            if (!result || (round < kDrawRounds && written.contains(example)))
                continue;
            written.insert(example);
            sheet.examples.push_back({example, *result});
            if (full())
                break;
        }
    }
    return sheet;
}

QString nothingToPractiseText()
{
    return QStringLiteral("в отчёте нет ошибок, на которые можно подобрать примеры");
}

QString worksheetChildName(const ProgramSettings& settings)
{
    return settings.childName().value_or(accountChildName());
}

} // namespace cifernok
