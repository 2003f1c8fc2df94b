// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QLineEdit;

namespace cifernok {

// Masks a password box and gives it an eye at its end that shows and hides
// what was typed, so a password without a second box to confirm it can still
// be checked before it is taken.
void addRevealToggle(QLineEdit* box);

} // namespace cifernok
