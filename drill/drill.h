// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/answer_check.h"
#include "engine/stage.h"

#include <QString>

namespace cifernok {

// The drill state of one main window.
struct Drill
{
    Stage stage = Stage::Addition;
    Operation operation = Operation::Addition; // of the sheet shown last
    // Steady-clock readings in whole seconds (steadyWholeSeconds): the
    // main window's load, and the layout of the sheet on the window.
    qint32 drillStart = 0;
    qint32 stageStart = 0;
    Verdict verdict;
    qint16 blinkTicks = 0;
    bool blinkPhase = false; // true: the next blink tick shows the verdict and beeps
    bool calculatorSeen = false;
    QString lastCompletion;
};

} // namespace cifernok
