// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/number_text.h"
#include "platform/counted_noun.h"

#include <QString>

namespace cifernok {

// A count as the summary's tables and the chart's scale write it: digits
// only, without plainForm's leading blank.
inline QString countText(qsizetype n)
{
    return plainForm(double(n)).trimmed();
}

} // namespace cifernok
