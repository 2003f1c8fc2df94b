// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "file_status.h"
#include "write_result.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace cifernok {

// Writes that a crash, a full disk or a failing device cannot leave half
// done. Each failure is logged with the file and the system's reason, and
// the result carries the reason on to whoever tells the parent.

// Adds the bytes at the end of the file, creating it (0600) when it is
// missing; anything but a regular file under the name is refused, and the
// name is opened in its directory opened first, never through a link. When
// they cannot all be written the file is cut back to its length before the
// call, and a file the call created is removed again.
WriteResult appendBytes(const QString& path, const QByteArray& bytes);

// Replaces the file with the bytes through a ReplacementFile
// (replacement_file.h): written to a temporary file beside it, synced, then
// renamed over it, so afterwards it holds its old content or the new one. A
// new file is 0600; an existing one keeps its permissions, and one its owner
// may not write is left alone, as is a link or anything else but a regular
// file under the name. The temporary file's name starts with a dot, so a
// file manager never shows it. With an access given the file takes it, as
// ReplacementFile's.
WriteResult replaceBytes(const QString& path, const QByteArray& bytes,
                         std::optional<FileAccess> access = std::nullopt);

// Removes what interrupted replacements left in the directory: the temporary
// files of the names given, and those the earlier versions left under the
// visible name plus six characters. Returns how many were removed.
int removeInterruptedRewrites(const QString& directory, const QStringList& fileNames);

} // namespace cifernok
