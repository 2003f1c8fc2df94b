#pragma once

#include <QString>
#include <cstdint>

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

// "+", "-", "*" or ":"; AllSolved has no sign.
QString signText(Stage stage);
// "сложение", "вычитание", "умножение" or "деление", as the parent reads it;
// AllSolved has none.
QString operationName(Stage stage);
Stage nextStage(Stage stage);

} // namespace cifernok
