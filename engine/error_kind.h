// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "stage.h"

#include <QString>
#include <QStringView>
#include <array>

namespace cifernok {

// What kind of slip one wrong answer shows, in the order the rules are tried:
// the first rule that holds names the kind. The named procedures come first,
// each rebuilding the child's whole answer from the operands; where two of
// them give the same answer, the commoner one stands earlier.
enum class ErrorKind
{
    NoAnswer,
    NotANumber,
    SwappedOperands,
    QuotientZero,
    RemainderAfterPoint,
    UnshiftedPartialProduct,
    MisalignedColumns,
    SeparateParts,
    SubtractionWithoutBorrowing,
    MixedOperation,
    MisplacedPoint,
    CutOrRounded,
    CarryError,
    Slip,
    OneDigit,
    Other,
};

inline constexpr std::size_t kErrorKindCount = 16;

// Which way the point of a MisplacedPoint answer went, where the operands
// tell; Unclear for every other kind.
enum class PointShift
{
    Unclear,
    CountedAsInAddition, // a product's point put under the factors' points
    CountedForOneFactor, // a product given the decimals of one factor
    LeftOut,             // the right digits with no point at all
    DivisorPointIgnored, // divided as if the divisor were a whole number
    ZerosWrittenAfter,   // times 10, 100 or 1000 as zeros after the decimals
};

inline constexpr std::size_t kPointShiftCount = 6;

// The values of Operation.
inline constexpr std::size_t kOperationCount = 4;

struct ErrorKindInfo
{
    ErrorKind kind;
    const char16_t* name;   // as the parent reads it in the summary
    const char16_t* advice; // one line on what to practise with the child
};

// Every kind with its own name and advice, in the order of the rules: the
// name is the one the report file writes in whatever operation.
const std::array<ErrorKindInfo, kErrorKindCount>& errorKinds();
const ErrorKindInfo& errorKindInfo(ErrorKind kind);

// The name and the advice of the kind as the parent reads them beside an
// example of operation: the kind's own, or the operation's where the kind
// reads otherwise in it ("ошибка при заёме" in subtraction).
const char16_t* kindName(ErrorKind kind, Operation operation);
const char16_t* kindAdvice(ErrorKind kind, Operation operation);

// One wrong answer as the report keeps it: the operand and right-result texts
// in plain form, the sheet's operation (read from its sign where the line is
// read), the answer as typed (commas already points) or "ответ не дан".
struct WrongAnswerTexts
{
    QStringView first;
    Operation operation;
    QStringView second;
    QStringView answer;
    QStringView right;
};

struct Diagnosis
{
    ErrorKind kind = ErrorKind::Other;
    PointShift shift = PointShift::Unclear;

    bool operator==(const Diagnosis&) const = default;
};

// The first rule that holds. An answer that is not wrong after all (the
// right number, as a hand-edited report may hold) is "другая ошибка": no
// rule explains what is not a mistake.
Diagnosis diagnoseWrongAnswer(const WrongAnswerTexts& row);
// diagnoseWrongAnswer(row).kind.
ErrorKind classifyWrongAnswer(const WrongAnswerTexts& row);

// The advice for this answer: the kind's advice, or for a misplaced point
// whose way is known the line that says which way it went.
const char16_t* adviceFor(const Diagnosis& diagnosis);
// The same for an answer to an example of operation: where the way of the
// point does not say it, the kind's advice in that operation.
const char16_t* adviceFor(const Diagnosis& diagnosis, Operation operation);

} // namespace cifernok
