// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/frame/layout.h"

#include <vector>

namespace cifernok {

// The main window's controls: the ten rows of examples, the buttons below
// them and the four frames on the right.
std::vector<LayoutRow> mainWindowLayout();

} // namespace cifernok
