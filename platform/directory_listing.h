// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "file_status.h"

#include <QString>
#include <variant>
#include <vector>

namespace cifernok {

struct DirectoryEntry
{
    QString name; // decoded from the file system's encoding
    EntryKind kind = EntryKind::Other;
};

// The entries of the directory path names, "." and ".." left out, in the
// order the file system gives them. The path itself may pass through links,
// as a folder the parent chose may; each entry is told by itself, a link as a
// link, never followed, so nothing outside the directory is looked at. An
// entry whose kind cannot be learnt (gone while listed, or in a directory
// that may be read but not searched) is left out; an error halfway is a
// directory that changed while it was listed, and what was listed stands.
// Fails with the errno value of the refusal to open the directory (ENOENT,
// ENOTDIR, EACCES, ...).
[[nodiscard]] std::variant<std::vector<DirectoryEntry>, int> listDirectory(const QString& path);

} // namespace cifernok
