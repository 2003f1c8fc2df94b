// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/data_directory.h"
#include "platform/write_result.h"

#include <QSet>
#include <QString>

namespace cifernok {

// Which of the teacher's assignments the child has done on this computer,
// by their ids, in the program's own data directory: UTF-8, an id a line,
// the newest last. The list only keeps an assignment from being set twice;
// one lost or damaged means no more than the assignment being offered again.

// At most this many ids are kept, the newest; an assignment is done once.
inline constexpr qsizetype kKeptDoneAssignments = 500;

// The ids done; none when the list is missing, unreadable or anything but a
// regular file.
[[nodiscard]] QSet<QString> doneAssignmentIds(const DataDirectory& directory);

// Adds the id to the list, replacing it whole. A failure when it could not
// be written; the list is as it was then.
WriteResult markAssignmentDone(const DataDirectory& directory, const QString& id);

} // namespace cifernok
