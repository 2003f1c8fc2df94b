// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace cifernok {

// The four sheets always come in this order; AllSolved follows the division.
enum class Stage : std::int16_t
{
    Addition = 1,
    Subtraction = 2,
    Multiplication = 3,
    Division = 4,
    AllSolved = 5,
};

// The arithmetic of one sheet. It travels as this type and becomes its sign
// text only where it is shown or written.
enum class Operation : std::int8_t
{
    Addition,
    Subtraction,
    Multiplication,
    Division,
};

// The sheet's operation of stages 1 to 4.
Operation operationOf(Stage stage);
// The stage whose sheet has this operation.
Stage stageOf(Operation operation);
// "+", "-", "*" or ":".
QString signText(Operation operation);
// The operation whose sign text this is, compared character for character;
// nothing for any other text. Where a sign is read back, as from the report.
std::optional<Operation> operationOfSign(QStringView sign);
// "сложение", "вычитание", "умножение" or "деление", as the parent reads it.
QString operationName(Operation operation);
Stage nextStage(Stage stage);

} // namespace cifernok
