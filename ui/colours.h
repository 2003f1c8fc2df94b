#pragma once

#include "engine/answer_check.h"

#include <QColor>
#include <QPalette>

class QWidget;

namespace cifernok {

// A colour value 0x00BBGGRR, or with the high bit set a system colour taken
// from the palette.
QColor toQColor(quint32 value, const QPalette& palette);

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
quint32 verdictColour(VerdictTone tone, bool hidden);

} // namespace cifernok
