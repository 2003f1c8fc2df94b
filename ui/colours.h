#pragma once

#include <QColor>
#include <QPalette>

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
};

// A colour value 0x00BBGGRR, or with the high bit set a system colour taken
// from the palette.
QColor toQColor(quint32 value, const QPalette& palette);
QColor toQColor(Colour colour, const QPalette& palette);

} // namespace cifernok
