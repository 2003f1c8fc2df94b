// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "regular_file.h"

#include <QByteArray>
#include <QString>
#include <optional>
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
    qint64 modified = 0;     // nanoseconds since the epoch
    qint64 changed = 0;      // of the status, nanoseconds since the epoch
    quint32 permissions = 0; // the mode's permission bits, 07777 at most
    quint32 owner = 0;       // user id
    quint32 group = 0;       // group id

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

// Who may reach what the program makes: the permission bits, set as they
// are whatever the umask, and the group it is given; without one it keeps
// the group the system gave it.
struct FileAccess
{
    quint32 permissions = 0600;
    std::optional<quint32> group{};

    bool operator==(const FileAccess&) const = default;
};

// Makes a directory with exactly this access, whatever the umask: 0, or the
// errno value of the refusal (EEXIST when the name is taken, whatever it
// holds). A directory made but refused its access is removed again.
[[nodiscard]] int makeDirectory(const QString& path, const FileAccess& access);
// Gives the directory under the name, never through a link, this group and
// this access for its group and others; the owner's own bits stay, so a
// folder its owner made read-only stays so. 0, or the errno value of the
// refusal (ENOTDIR for anything but a directory, EPERM for one of another
// user, a group its owner is not in).
[[nodiscard]] int setDirectoryAccess(const QString& path, const FileAccess& access);

// The user the program runs as.
[[nodiscard]] quint32 currentUserId();
// Whether the user may give its files this group: root any, another user
// only one of its own.
[[nodiscard]] bool mayGiveGroup(quint32 group);

} // namespace cifernok
