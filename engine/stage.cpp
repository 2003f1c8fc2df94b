// SPDX-License-Identifier: GPL-3.0-or-later

#include "stage.h"

namespace cifernok {

// Maps stages to operations and back, and operations to their sign and name texts. signText and
// operationOfSign hold the same four signs in separate switches, so a sign changed in one must
// change in the other or it no longer reads back. AllSolved is the one stage without an operation.
Operation operationOf(Stage stage)
{
    switch (stage) {
    case Stage::Addition:
        return Operation::Addition;
    case Stage::Subtraction:
        return Operation::Subtraction;
    case Stage::Multiplication:
        return Operation::Multiplication;
    case Stage::Division:
        return Operation::Division;
    case Stage::AllSolved:
        break;
    }
    // Where asserts are compiled out, AllSolved falls through to Division.
    Q_ASSERT_X(false, "operationOf", "all four sheets are solved; there is no next one");
    return Operation::Division;
}

Stage stageOf(Operation operation)
{
    switch (operation) {
    case Operation::Addition:
        return Stage::Addition;
    case Operation::Subtraction:
        return Stage::Subtraction;
    case Operation::Multiplication:
        return Stage::Multiplication;
    case Operation::Division:
        return Stage::Division;
    }
    // Only a value cast from outside the enum gets here.
    Q_ASSERT_X(false, "stageOf", "not an operation");
    return Stage::Addition;
}

QString signText(Operation operation)
{
    switch (operation) {
    case Operation::Addition:
        return QStringLiteral("+");
    case Operation::Subtraction:
        return QStringLiteral("-");
    case Operation::Multiplication:
        return QStringLiteral("*");
    case Operation::Division:
        return QStringLiteral(":");
    }
    return {};
}

std::optional<Operation> operationOfSign(QStringView sign)
{
    // Read for every line of a report, so by its one character.
    if (sign.size() != 1)
        return std::nullopt;
    switch (sign.front().unicode()) {
    case u'+':
        return Operation::Addition;
    case u'-':
        return Operation::Subtraction;
    case u'*':
        return Operation::Multiplication;
    case u':':
        return Operation::Division;
    default:
        return std::nullopt;
    }
}

QString operationName(Operation operation)
{
    switch (operation) {
    case Operation::Addition:
        return QStringLiteral("сложение");
    case Operation::Subtraction:
        return QStringLiteral("вычитание");
    case Operation::Multiplication:
        return QStringLiteral("умножение");
    case Operation::Division:
        return QStringLiteral("деление");
    }
    // An empty text for a value that is none of the four.
    return {};
}

Stage nextStage(Stage stage)
{
    // Adding one relies on the stages being numbered without gaps: Division, 4, leads to
    // AllSolved, 5. AllSolved stays where it is, as 6 is no stage.
    return stage == Stage::AllSolved ? Stage::AllSolved
                                     : static_cast<Stage>(static_cast<std::int16_t>(stage) + 1);
}

} // namespace cifernok
