// SPDX-License-Identifier: GPL-3.0-or-later

#include "directory_listing.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace cifernok {

// Reads a directory entry by entry and pairs each name with its kind, or returns errno when the
// directory cannot be opened.
std::variant<std::vector<DirectoryEntry>, int> listDirectory(const QString& path)
{
    DIR* const dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir)
        return errno;
    std::vector<DirectoryEntry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        // Asked relative to the open directory, so the answer holds even if path is renamed
        // meanwhile.
        const auto status = fileStatusAt(::dirfd(dir), QByteArray(entry->d_name));
        if (const auto* found = std::get_if<FileStatus>(&status))
            entries.push_back({QFile::decodeName(entry->d_name), found->kind});
    }
    ::closedir(dir);
    return entries;
}

} // namespace cifernok
