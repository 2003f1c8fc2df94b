// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cifernok {

// The noun after a count as Russian wants it: "1 пример", "3 примера",
// "11 примеров", "21 пример".
inline QString countedNoun(qsizetype n, const char16_t* one, const char16_t* few,
                           const char16_t* many)
{
    const qsizetype lastTwo = n % 100;
    const qsizetype last = n % 10;
    if (last == 1 && lastTwo != 11)
        return QString::fromUtf16(one);
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return QString::fromUtf16(few);
    return QString::fromUtf16(many);
}

} // namespace cifernok
