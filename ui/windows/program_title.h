// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cifernok {

// "Цифернок ver. 2.2": the title of the main and the first-run window, with
// the release the build was made from.
QString programTitle();

} // namespace cifernok
