#pragma once

#include <QColor>
#include <QPalette>

namespace cifernok {

// A colour value 0x00BBGGRR, or with the high bit set a system colour taken
// from the palette.
QColor toQColor(quint32 value, const QPalette& palette);

} // namespace cifernok
