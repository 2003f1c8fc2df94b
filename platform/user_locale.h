// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace cifernok {

// From here on the C library speaks as the user's environment asks (LANG,
// LC_ALL, LC_MESSAGES, ...), as the toolkit's application object would make
// it: a command that never makes one says the system's reasons in the words
// the windows use, not in the C locale's English. Called first in main,
// before any other thread runs.
void useTheUsersLocale();

} // namespace cifernok
