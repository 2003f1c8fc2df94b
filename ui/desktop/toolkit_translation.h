// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace cifernok {

// Loads Qt's own Russian texts (the answer box's context menu, the standard
// buttons) whatever the desktop's language: every other text of the program
// is Russian too. Numbers still follow the desktop's regional settings.
// Once, after the application object exists; false when the translation is
// not installed, and the toolkit then speaks English.
bool installToolkitTranslation();

} // namespace cifernok
