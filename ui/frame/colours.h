// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/answer_check.h"

#include <QColor>
#include <QPalette>

class QWidget;

namespace cifernok {

// The colours the windows are laid out with, named by what they show.
enum class Colour
{
    Inherited,        // the container's, nothing set of its own
    Black,            // the main window's fore colour
    SystemWindowText, // the desktop's text colour
    SystemButtonFace, // the desktop's surface colour
    Urgent,           // how long the child has been at it
    Emphasis,         // the time of day and the date of the last completion
    Waiting,          // the notes shown while a sheet is being made
    Link,
    Errors, // a verdict that found errors
    Solved, // a verdict of a sheet without an error
    // Behind an overview's row of a child to look at, for one reason and for
    // more: light enough for the black text on them.
    Attention,
    MuchAttention,
};

// A colour value 0x00BBGGRR, or with the high bit set a system colour taken
// from the palette.
QColor toQColor(quint32 value, const QPalette& palette);
QColor toQColor(Colour colour, const QPalette& palette);

// The light system colours the windows were drawn in: button face behind
// everything, white boxes, black text. Every role of every colour group is
// set, so nothing of a dark desktop theme shows through.
QPalette designPalette();

// Each window takes the palette first, before its controls copy from it.
void useDesignPalette(QWidget* window);

// The whole program's palette: message boxes, menus and tooltips are windows
// of the toolkit's own and would otherwise keep the desktop's scheme. Once,
// before the first window.
void installDesignPalette();

// The verdict's colour: red for errors, green for a solved sheet; a hidden
// one takes the button face it stands on.
Colour verdictColour(VerdictTone tone, bool hidden);

} // namespace cifernok
