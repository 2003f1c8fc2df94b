// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/data_directory.h"
#include "records/assignment_file.h"

#include <optional>

namespace cifernok {

class ProgramSettings;

// The teacher's assignment this start opens with, in place of the
// computer's own practice sheet: the file in the folder set as
// sharing/assignments that is addressed to this computer's child
// (worksheetChildName), unless its id is among those done here. Nothing
// without the setting. A file that is no assignment for the child is logged
// with its reason and is never shown to the child; a missing one is no news.
// Reads only: nothing is ever written into the assignments folder.
[[nodiscard]] std::optional<Assignment> pendingAssignment(const ProgramSettings& settings,
                                                          const DataDirectory& data);

} // namespace cifernok
