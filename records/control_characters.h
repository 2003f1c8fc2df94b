// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cifernok {

// The text with every control character (a line break, a tab) as the given
// one, so that a value written into a line-based file stays on its line.
inline QString withControlsAs(QString text, QChar replacement)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = replacement;
    }
    return text;
}

} // namespace cifernok
