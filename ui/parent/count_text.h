// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/number_text.h"

#include <QString>

namespace cifernok {

// A count as the summary's tables and the chart's scale write it: digits
// only, without plainForm's leading blank.
inline QString countText(qsizetype n)
{
    return plainForm(double(n)).trimmed();
}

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
