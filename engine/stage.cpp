#include "stage.h"

namespace cifernok {

QString signText(Stage stage)
{
    switch (stage) {
    case Stage::Addition:
        return QStringLiteral("+");
    case Stage::Subtraction:
        return QStringLiteral("-");
    case Stage::Multiplication:
        return QStringLiteral("*");
    case Stage::Division:
        return QStringLiteral(":");
    case Stage::AllSolved:
        break;
    }
    return {};
}

QString operationName(Stage stage)
{
    switch (stage) {
    case Stage::Addition:
        return QStringLiteral("сложение");
    case Stage::Subtraction:
        return QStringLiteral("вычитание");
    case Stage::Multiplication:
        return QStringLiteral("умножение");
    case Stage::Division:
        return QStringLiteral("деление");
    case Stage::AllSolved:
        break;
    }
    return {};
}

Stage nextStage(Stage stage)
{
    return stage == Stage::AllSolved ? Stage::AllSolved
                                     : static_cast<Stage>(static_cast<std::int16_t>(stage) + 1);
}

} // namespace cifernok
