#pragma once

#include "stage.h"

#include <QString>
#include <array>

namespace cifernok {

class Clock;
class RandomSource;

inline constexpr int kSheetRows = 10;
// What an answer box takes; also the longest quotient text a division row may have.
inline constexpr int kAnswerLength = 13;

// One row as the main window shows it. The operands live on only as these
// texts; checking reads them back.
struct SheetRow
{
    QString first;
    QString sign = QStringLiteral("+");
    QString second;
    QString equals = QStringLiteral("=");
    QString answer;
    bool answerVisible = true;

    bool operator==(const SheetRow&) const = default;
};

// Default-constructed, a sheet is the window's designed state before the
// first sheet: "+" and "=" in every row, empty visible answers.
struct ExerciseSheet
{
    std::array<SheetRow, kSheetRows> rows;
    // Set when the keyboard focus should go to the first answer; the window
    // takes the request and clears it.
    bool focusFirstAnswer = false;
};

struct Operands
{
    double first = 0.0;
    double second = 0.0;
};

// The two numbers of one row by the stage's rule. The generator is reseeded
// with the clock reading once per row, never inside the redraw loops.
Operands drawOperands(Stage stage, const Clock& clock, RandomSource& random);

// Lays out the sheet of stage 1 to 4 and returns the sheet's sign text. The
// first sheet writes only the operands over the designed state; later sheets
// rewrite every row part and ask for the focus on the first answer.
QString layOutSheet(Stage stage, ExerciseSheet& sheet, const Clock& clock, RandomSource& random);

} // namespace cifernok
