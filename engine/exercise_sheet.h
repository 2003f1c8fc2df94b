// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "stage.h"

#include <QString>
#include <array>
#include <cstdint>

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

// Each row's own operation, for a sheet whose rows mix them; a sheet of one
// stage has its stage's operation in every row.
using RowOperations = std::array<Operation, kSheetRows>;

struct Operands
{
    double first = 0.0;
    double second = 0.0;
};

// Whether a division row may be shown: its exact quotient ends, and written
// out in full with its leading blank (no zero before the point, as plainForm
// writes it) it fits an answer box. Decided in integers: a quotient that does
// not end can round to a short 15-digit text, and a child who really divides
// would then never type the text the check expects.
bool quotientFitsAnswer(std::int64_t dividendTenThousandths, std::int64_t divisorThousandths);

// The two numbers of one row by the stage's rule. The generator is reseeded
// with the clock reading once per row, never inside the redraw loops.
Operands drawOperands(Stage stage, const Clock& clock, RandomSource& random);

// Lays out the sheet of stage 1 to 4 and returns the sheet's operation. The
// first sheet writes only the operands over the designed state; later sheets
// rewrite every row part and ask for the focus on the first answer.
Operation layOutSheet(Stage stage, ExerciseSheet& sheet, const Clock& clock, RandomSource& random);

} // namespace cifernok
