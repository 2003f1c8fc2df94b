// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/error_kind.h"

#include <QString>
#include <QStringView>

namespace cifernok {

// An example as the parent reads it, wherever the program shows or exports
// one outside the report window: the report file writes numbers with a point
// and without their leading zero (" .25"), and "*" for times; the drill shows
// them with a comma, and the child typed the answer with one.

// A number of the report file: "0,25" for " .25", "−1,5" for "-1.5"; the
// blanks around it go.
QString parentNumber(QStringView fileNumber);

// "+", "−", "×" and ":".
QString parentSign(Operation operation);

// "0,4 × 0,3".
QString parentExample(const WrongAnswerTexts& row);

// The answer as the child typed it: its points become the commas they were,
// and "ответ не дан" stays as it is.
QString parentAnswer(QStringView fileAnswer);

} // namespace cifernok
