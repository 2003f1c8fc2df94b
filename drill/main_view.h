// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/answer_check.h"
#include "engine/exercise_sheet.h"
#include "records/progress_file.h"

#include <QString>

namespace cifernok {

// Everything of the main window that the drill changes; the window shows it
// after every event.
struct MainView
{
    ExerciseSheet sheet;

    // Label5, the verdict, standing where Label9 and Label10 stand otherwise.
    QString verdictText;
    VerdictTone verdictTone = VerdictTone::Solved;
    // Between two blinks the message is still there but cannot be seen.
    bool verdictHidden = false;
    bool completionVisible = true;
    QString lastCompletion = neverSolvedText();

    // Label7 and Label8, over the emptied rows between two sheets.
    bool waitVisible = false;
    bool pickingVisible = false;
    QString pickingText = QStringLiteral("Я подбираю для тебя примеры.");

    // Not of the design: "Работа над ошибками" over the rows while the
    // practice sheet is on them.
    bool practiceVisible = false;
    // Its title: the teacher's assignment has its own.
    QString practiceTitle = QStringLiteral("Работа над ошибками");

    // Command1 and Command2.
    bool buttonsEnabled = true;
    bool buttonsVisible = true;

    QString elapsedText; // Text11
    QString timeOfDay;   // Label14
};

} // namespace cifernok
