// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "stage.h"

#include <QString>
#include <QStringView>
#include <array>

namespace cifernok {

// What kind of slip one wrong answer shows, in the order the rules are tried:
// the first rule that holds names the kind.
enum class ErrorKind
{
    NoAnswer,
    NotANumber,
    MisplacedPoint,
    MisalignedColumns,
    MixedOperation,
    CutOrRounded,
    CarryError,
    OneDigit,
    Other,
};

inline constexpr std::size_t kErrorKindCount = 9;

struct ErrorKindInfo
{
    ErrorKind kind;
    const char16_t* name;   // as the parent reads it in the summary
    const char16_t* advice; // one line on what to practise with the child
};

// Every kind with its name and advice, in the order of the rules.
const std::array<ErrorKindInfo, kErrorKindCount>& errorKinds();
const ErrorKindInfo& errorKindInfo(ErrorKind kind);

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

ErrorKind classifyWrongAnswer(const WrongAnswerTexts& row);

} // namespace cifernok
