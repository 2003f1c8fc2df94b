// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

namespace cifernok {

// Nothing the parent saves while the overview reads a sharing folder (its
// table, a worksheet) goes into that folder or below it: Syncthing would
// carry the file to every child's computer, and one saved under a copy's
// name would replace a child's copy. The window and the command without it
// keep this one rule.
//
// Why nothing may be written at path while folder is read, in the words
// both say after the failed save; nothing when path lies outside. The place
// is judged as the system finds it: links and ".." resolved in the order
// they stand (a link's ".." is the parent of where it points), and a
// directory not there yet by the nearest one above it that is. A folder
// that is not there holds nothing to keep safe.
[[nodiscard]] std::optional<QString> sharingFolderRefusal(const QString& path,
                                                          const QString& folder);

} // namespace cifernok
