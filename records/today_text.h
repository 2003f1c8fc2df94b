// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/clock.h"

#include <QString>

namespace cifernok {

// The date as the main window shows it and both files store it: the day with
// the blank plainForm puts before it, the month in the genitive, the year and
// " г.", as in " 5 декабря 2003 г.".
QString todayText(const Clock& clock);

} // namespace cifernok
