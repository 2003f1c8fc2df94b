// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/aimed_examples.h"
#include "engine/answer_check.h"
#include "engine/stage.h"

#include <QString>
#include <optional>
#include <vector>

namespace cifernok {

// The drill state of one main window.
struct Drill
{
    // The practice sheet is no stage: while it is on the window, stage is
    // the addition that follows it.
    Stage stage = Stage::Addition;
    Operation operation = Operation::Addition; // of the sheet of the stage shown last
    // The practice sheet of "работа над ошибками" is on the window, its rows
    // judged by their own operations.
    bool practice = false;
    RowOperations practiceOperations{};
    // The teacher's assignment is on the window in the practice sheet's
    // place, judged as it is (practice is true too): its id, to be kept as
    // done, and the examples of its sheets still to come.
    std::optional<QString> assignmentId;
    std::vector<AimedExample> assignmentLeft;
    // Steady-clock readings in whole seconds (steadyWholeSeconds): the
    // main window's load, and the layout of the stage's sheet on the window;
    // after a practice sheet, that of the addition sheet, so that the
    // practice hides no fast addition.
    qint32 drillStart = 0;
    qint32 stageStart = 0;
    Verdict verdict;
    qint16 blinkTicks = 0;
    bool blinkPhase = false; // true: the next blink tick shows the verdict and beeps
    bool calculatorSeen = false;
    QString lastCompletion;
};

} // namespace cifernok
