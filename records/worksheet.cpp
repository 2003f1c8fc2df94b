// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet.h"

#include "parent_notation.h"
#include "practice_plan.h"
#include "report_tally.h"
#include "today_text.h"

#include "engine/exact_decimal.h"
#include "engine/number_text.h"
#include "platform/clock.h"
#include "platform/program_settings.h"

#include <QSet>
#include <algorithm>

namespace cifernok {
namespace {

// Plans a worksheet from the report text: worksheetKinds picks the kinds of mistakes to aim at,
// planWorksheet draws examples for them until the page is full, and each example kept gets its
// exact result and the rows its working takes. Results and rows are worked out on decimal values
// held as whole units and a scale, so 12,5 is 125 at scale 1. exampleText and exactResult put
// numbers into the parent's notation, and the text so made also serves to recognise repeated
// examples.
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
    const std::optional<exact::Exact> a = exact::operandValue(example.operands.first);
    const std::optional<exact::Exact> b = exact::operandValue(example.operands.second);
    // Division by zero is turned away before exact::result is asked for a quotient.
    if (!a || !b || (example.operation == Operation::Division && b->units == 0))
        return std::nullopt;
    const exact::Quotient result = exact::result(example.operation, *a, *b);
    if (!result.ends)
        return std::nullopt;
    return parentNumber(exact::typedText(result.value));
}

namespace {

// The digits a number is written with, a zero before the point of one
// below 1 included.
int writtenDigits(exact::Exact x)
{
    int digits = 1;
    for (std::int64_t units = x.units; units >= 10; units /= 10)
        ++digits;
    // A value below 1 has fewer digits in its units than it is written with: 0,05 is 5 at scale 2,
    // and scale + 1 gives its three digits.
    return std::max(digits, x.scale + 1);
}

int partialProducts(exact::Exact below)
{
    int count = 0;
    for (std::int64_t units = below.units; units > 0; units /= 10)
        count += units % 10 != 0 ? 1 : 0;
    // A factor of zero still takes one row; 205 takes two, its zero being skipped.
    return std::max(count, 1);
}

} // namespace

int workingRows(const AimedExample& example)
{
    const std::optional<exact::Exact> a = exact::operandValue(example.operands.first);
    const std::optional<exact::Exact> b = exact::operandValue(example.operands.second);
    if (!a || !b)
        return 3;
    switch (example.operation) {
    case Operation::Addition:
    case Operation::Subtraction:
        return 3;
    case Operation::Multiplication: {
        // At equal length the second factor goes below.
        const exact::Exact below = writtenDigits(*a) < writtenDigits(*b) ? *a : *b;
        const int partials = partialProducts(below);
        // The two factors, the partial products, their sum if there are several, and the answer:
        // 12,5 by 0,24 takes 2 + 2 + 1 + 1 = 6 rows.
        return 2 + partials + (partials > 1 ? 1 : 0) + 1;
    }
    case Operation::Division: {
        if (b->units == 0)
            return 3;
        const exact::Quotient quotient = exact::result(example.operation, *a, *b);
        // A divisor with decimals and a quotient of one digit take 1 + 1 + 2 = 4 rows.
        return (b->scale > 0 ? 1 : 0) + 1 + 2 * writtenDigits(quotient.value);
    }
    }
    return 3;
}

std::vector<ErrorKind> worksheetKinds(QStringView reportText, const Clock& clock)
{
    const ReportTally tally = tallyReport(reportText);
    std::vector<ErrorKind> kinds = practiceKinds(tally, clock.today());
    if (!kinds.empty())
        return kinds;
    // By kind, whatever names a kind has in its operations.
    kinds = rankedKinds(sheetKindCounts(tally, [](std::size_t) { return true; }));
    // Dropped before the cut to two, so that a frequent kind that cannot be aimed at takes no
    // place from one that can.
    std::erase_if(kinds, [](ErrorKind kind) { return !isAimable(kind); });
    if (kinds.size() > 2)
        kinds.resize(2);
    return kinds;
}

WorksheetPlan planWorksheet(QStringView reportText, const QString& childName, const Clock& clock,
                            RandomSource& random)
{
    std::vector<ErrorKind> kinds = worksheetKinds(reportText, clock);
    if (kinds.empty())
        return NothingToPractise{};
    // kinds is moved from here on; the drawing below reads sheet.kinds.
    Worksheet sheet{childName, todayText(clock).trimmed(), std::move(kinds), {}};
    // The same example twice on one page would look like a misprint.
    QSet<QString> written;
    const auto full = [&sheet] { return sheet.examples.size() == std::size_t(kWorksheetExamples); };
    // Rounds 0 to kDrawRounds - 1 refuse a repeated example; the one round after them accepts
    // repeats, so the loop ends even when the generator has little to offer.
    for (int round = 0; round <= kDrawRounds && !full(); ++round) {
        for (const AimedExample& aimed :
             drawAimedExamples(sheet.kinds, kWorksheetExamples, random)) {
            const std::optional<QString> result = exactResult(aimed);
            const QString example = exampleText(aimed);
            // An example without an exact result is dropped in every round, the last included, so
            // workingRows below meets no division by zero.
            if (!result || (round < kDrawRounds && written.contains(example)))
                continue;
            written.insert(example);
            sheet.examples.push_back({example, *result, workingRows(aimed)});
            // A round may draw more than the page still needs; the rest of it is left unused.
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
    // accountChildName() is called in either case, since value_or takes a ready value; its result
    // counts only when the setting is absent.
    return settings.childName().value_or(accountChildName());
}

} // namespace cifernok
