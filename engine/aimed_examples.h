// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "error_kind.h"
#include "exercise_sheet.h"
#include "stage.h"

#include <QString>
#include <array>
#include <span>
#include <vector>

namespace cifernok {

class Clock;
class RandomSource;

// Examples built so that one misconception gives a wrong answer on them:
// what "работа над ошибками" practises. An example is aimed at a kind when
// the answer that kind's procedure produces differs from the right one and
// from what the other rules would produce, and the rest of the computation
// is easy, so that a slip is unlikely.

// Whether examples can be aimed at the kind: every named procedure can; a
// slip, one wrong digit, no answer, no number and "другая ошибка" cannot.
bool isAimable(ErrorKind kind);

// One example with its own operation, as a practice sheet's row carries it.
struct AimedExample
{
    Operation operation = Operation::Addition;
    Operands operands;
};

// An example aimed at kind, inside the operand ranges of its operation's
// stage; a division's quotient ends and fits an answer box, as on the
// sheets. kind must be aimable.
AimedExample drawAimedExample(ErrorKind kind, RandomSource& random);

// The example of the kind that is taken when the draws keep missing, which
// they hardly ever do; for MixedOperation, the row of operation mixedRow.
// Fixed, so that a bounded number of draws always ends in an aimed example.
AimedExample standbyExample(ErrorKind kind, Operation mixedRow = Operation::Addition);

// The answer a child with the kind's misconception gives, as the child would
// type it (the point as '.'); what the tests hold against the summary's own
// classifier. The empty text where the procedure gives no number the child
// could type, as a difference flush right that would be negative.
QString misconceivedAnswer(ErrorKind kind, const AimedExample& example);

// count examples aimed at the kinds in turn (one or two kinds), for a
// practice sheet or a worksheet. A sheet aimed at MixedOperation alternates
// its rows' operations.
std::vector<AimedExample> drawAimedExamples(std::span<const ErrorKind> kinds, int count,
                                            RandomSource& random);

} // namespace cifernok
