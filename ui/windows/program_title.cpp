// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_title.h"

#include "version.h"

namespace cifernok {

// Joins the fixed program name and kVersion into one title string.
QString programTitle()
{
    return QStringLiteral("Цифернок ver. ") + QLatin1StringView(kVersion);
}

} // namespace cifernok
