#include "exercise_sheet.h"

#include "number_text.h"
#include "platform/clock.h"
#include "platform/random_generator.h"

#include <cmath>

namespace cifernok {
namespace {

// 0 to 399.999 in steps of 0.001.
double smallDraw(RandomSource& random)
{
    return std::floor(static_cast<double>(random.nextFraction()) * 400000.0) / 1000.0;
}

// 0 up to below 160000, with at most four decimals.
double largeDraw(RandomSource& random)
{
    return std::floor(static_cast<double>(random.nextFraction()) * 1600000000.0) / 10000.0;
}

} // namespace

Operands drawOperands(Stage stage, const Clock& clock, RandomSource& random)
{
    random.reseed(static_cast<float>(clock.secondsSinceMidnight()));
    Operands row;
    switch (stage) {
    case Stage::Subtraction:
        row.first = smallDraw(random);
        do {
            row.second = smallDraw(random);
        } while (row.second > row.first);
        break;
    case Stage::Division:
        do {
            row.first = largeDraw(random);
            do {
                row.second = smallDraw(random);
            } while (row.second == 0.0);
        } while (plainFormLength(row.first / row.second) > kAnswerLength);
        break;
    case Stage::Addition:
    case Stage::Multiplication:
    case Stage::AllSolved:
        row.first = smallDraw(random);
        row.second = smallDraw(random);
        break;
    }
    return row;
}

QString layOutSheet(Stage stage, ExerciseSheet& sheet, const Clock& clock, RandomSource& random)
{
    Q_ASSERT(stage != Stage::AllSolved);
    const QString sign = signText(stage);
    for (SheetRow& row : sheet.rows) {
        const Operands operands = drawOperands(stage, clock, random);
        row.first = displayForm(operands.first);
        row.second = displayForm(operands.second);
        if (stage != Stage::Addition) {
            row.sign = sign;
            row.equals = QStringLiteral("=");
            row.answer.clear();
            row.answerVisible = true;
        }
    }
    if (stage != Stage::Addition)
        sheet.focusFirstAnswer = true;
    return sign;
}

} // namespace cifernok
