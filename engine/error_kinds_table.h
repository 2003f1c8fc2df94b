// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "aimed_examples.h"
#include "error_kind.h"
#include "error_rules.h"
#include "exact_decimal.h"
#include "stage.h"

#include <array>
#include <optional>

namespace cifernok {

class RandomSource;

// How each named procedure's examples are drawn (aimed_examples.cpp): one
// candidate, or nothing where the draw missed and is tried again.
namespace recipes {
std::optional<AimedExample> swappedOperands(RandomSource& random);
std::optional<AimedExample> quotientZero(RandomSource& random);
std::optional<AimedExample> remainderAfterPoint(RandomSource& random);
std::optional<AimedExample> unshiftedPartialProduct(RandomSource& random);
std::optional<AimedExample> misalignedColumns(RandomSource& random);
std::optional<AimedExample> separateParts(RandomSource& random);
std::optional<AimedExample> subtractionWithoutBorrowing(RandomSource& random);
std::optional<AimedExample> mixedOperation(RandomSource& random, Operation operation);
std::optional<AimedExample> misplacedPoint(RandomSource& random);
std::optional<AimedExample> cutOrRounded(RandomSource& random);
std::optional<AimedExample> carryError(RandomSource& random);
} // namespace recipes

// Each named procedure carried out on an example (misconceived_answer.cpp):
// the child's answer, or nothing where the procedure gives no number.
namespace misconceptions {
struct Example; // the operands read, and the right result
std::optional<exact::Exact> swappedOperands(const Example& e);
std::optional<exact::Exact> quotientZero(const Example& e);
std::optional<exact::Exact> remainderAfterPoint(const Example& e);
std::optional<exact::Exact> unshiftedPartialProduct(const Example& e);
std::optional<exact::Exact> misalignedColumns(const Example& e);
std::optional<exact::Exact> separateParts(const Example& e);
std::optional<exact::Exact> subtractionWithoutBorrowing(const Example& e);
std::optional<exact::Exact> mixedOperation(const Example& e);
std::optional<exact::Exact> misplacedPoint(const Example& e);
std::optional<exact::Exact> cutOrRounded(const Example& e);
std::optional<exact::Exact> carryError(const Example& e);
} // namespace misconceptions

// A kind's name and advice as they read in one operation, where they read
// otherwise than the kind's own; a null part keeps the kind's own.
struct KindWords
{
    const char16_t* name = nullptr;
    const char16_t* advice = nullptr;
};

// Everything the program knows of one kind of mistake. A part a kind does
// not have is null: no rule for the kinds told before any rule is tried (no
// answer, not a number) or by none holding ("другая ошибка"); no recipe,
// fallback or procedure for a kind no example can be aimed at.
struct ErrorKindRow
{
    ErrorKind kind;
    const char16_t* name;   // as the parent reads it in the summary
    const char16_t* advice; // one line on what to practise with the child
    // By Operation, the words of the operations in which the kind reads
    // otherwise (a borrow in subtraction is no carry); null where it reads
    // alike in all.
    const std::array<KindWords, kOperationCount>* wordsByOperation = nullptr;
    // Where the way the point went is known, the line that says it instead;
    // a null line leaves the kind's own advice.
    const std::array<const char16_t*, kPointShiftCount>* adviceByWay = nullptr;
    // Holds on a wrong answer that is a number when the kind's procedure
    // gives it; the way the point went, Unclear but for a misplaced point.
    std::optional<PointShift> (*rule)(const rules::Row& row) = nullptr;
    // A candidate example aimed at the kind; row is the operation of the
    // sheet's row, which only a kind whose rows alternate looks at.
    std::optional<AimedExample> (*recipe)(RandomSource& random, Operation row) = nullptr;
    // The example taken when the draws keep missing.
    AimedExample (*fallback)(Operation row) = nullptr;
    std::optional<exact::Exact> (*misconceived)(const misconceptions::Example& e) = nullptr;
    // A sheet aimed at the kind alternates its rows' operations.
    bool alternatesRows = false;
};

// Every kind, in the order of ErrorKind, which is the order its rules are
// tried in: the first that holds names the kind.
const std::array<ErrorKindRow, kErrorKindCount>& errorKindTable();
const ErrorKindRow& errorKindRow(ErrorKind kind);

} // namespace cifernok
