#pragma once

#include "engine/exercise_sheet.h"
#include "records/progress_file.h"

#include <QString>

namespace cifernok {

// Colour values as 0x00BBGGRR; with the high bit set they name system colours.
inline constexpr quint32 kSystemButtonFace = 0x8000000F;
inline constexpr quint32 kSystemWindowText = 0x80000008;

// Everything of the main window that the drill changes; the window shows it
// after every event.
struct MainView
{
    ExerciseSheet sheet;

    // Label5, the verdict, standing where Label9 and Label10 stand otherwise.
    QString verdictText;
    quint32 verdictColour = 0x00000000;
    bool completionVisible = true;
    QString lastCompletion = neverSolvedText();

    // Label7 and Label8, over the emptied rows between two sheets.
    bool waitVisible = false;
    bool pickingVisible = false;
    QString pickingText = QStringLiteral("Я подбираю для тебя примеры.");

    // Command1 and Command2.
    bool buttonsEnabled = true;
    bool buttonsVisible = true;

    QString elapsedText; // Text11
    QString timeOfDay;   // Label14
};

} // namespace cifernok
