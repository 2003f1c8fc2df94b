// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "aimed_examples.h"
#include "exercise_sheet.h"

#include <span>

namespace cifernok {

class Clock;
class RandomSource;

// The practice sheet of "работа над ошибками" on the main window's ten rows:
// the same rows as any sheet, each with the sign of its own example.

// Writes the examples into the rows, every row part anew, and returns the
// rows' operations, which the check of this sheet judges by. Ten examples
// fill the sheet; fewer are repeated from the first, and there must be one.
// It asks for no focus: it is the first sheet of a drill, and the window's
// first showing puts the focus into the first answer.
RowOperations layOutPracticeSheet(std::span<const AimedExample> examples, ExerciseSheet& sheet);

// The addition sheet after the practice sheet. It is the design's first
// sheet, but the rows were emptied under it, so it is laid out as the later
// sheets are: every row part rewritten and the focus asked for.
Operation layOutAdditionAfterPractice(ExerciseSheet& sheet, const Clock& clock,
                                      RandomSource& random);

} // namespace cifernok
