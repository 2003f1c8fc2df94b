// SPDX-License-Identifier: GPL-3.0-or-later

#include "user_locale.h"

#include <clocale>

namespace cifernok {

void useTheUsersLocale()
{
    // A locale the environment names but the system lacks leaves the C
    // locale in place, as it does for every other program.
    std::setlocale(LC_ALL, "");
}

} // namespace cifernok
