// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace cifernok {

// Lets a screen reader tell the program's windows for what they are: a
// window as a frame, a dialog as a dialog, rather than the toolkit's plain
// "filler" of any widget. Once, by the first window shaped.
void installWindowAccessibility();

} // namespace cifernok
