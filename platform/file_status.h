// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "regular_file.h"

#include <QByteArray>
#include <QString>
#include <variant>

namespace cifernok {

// What a name holds, as the file system says it.
enum class EntryKind
{
    Directory,
    Regular,
    Link,  // only when links are not followed
    Other, // a FIFO, device or socket
};

// What tells one version of a file from another: a file replaced, grown or
// touched differs in one of these.
struct FileStatus
{
    EntryKind kind = EntryKind::Other;
    qint64 size = 0; // bytes
    quint64 inode = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    qint64 changed = 0;  // of the status, nanoseconds since the epoch

    bool operator==(const FileStatus&) const = default;
};

enum class Links
{
    Followed,    // the parent's own choice of folder, which may be a link
    NotFollowed, // the program's own names, where a link is someone else's
};

// The status of what path names, or the errno value of the refusal (ENOENT
// for a name that is not there).
[[nodiscard]] std::variant<FileStatus, int> fileStatus(const QString& path, Links links);
// The same for a name in an opened directory (see openFilePlace), never
// following a link.
[[nodiscard]] std::variant<FileStatus, int> fileStatusAt(int directory, const QByteArray& name);
// The same for a file already open, whatever has been put on its name since.
[[nodiscard]] std::variant<FileStatus, int> fileStatusOf(const FileDescriptor& file);

// Makes a directory only its owner may enter: 0, or the errno value of the
// refusal (EEXIST when the name is taken, whatever it holds).
[[nodiscard]] int makePrivateDirectory(const QString& path);

} // namespace cifernok
