// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_status.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace cifernok {

namespace {

EntryKind kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return EntryKind::Directory;
    if (S_ISREG(mode))
        return EntryKind::Regular;
    if (S_ISLNK(mode))
        return EntryKind::Link;
    return EntryKind::Other;
}

qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::variant<FileStatus, int> statusOrError(int result, const struct stat& info)
{
    if (result != 0)
        return errno;
    return FileStatus{kindOf(info.st_mode), info.st_size, info.st_ino, nanoseconds(info.st_mtim),
                      nanoseconds(info.st_ctim)};
}

} // namespace

std::variant<FileStatus, int> fileStatus(const QString& path, Links links)
{
    struct stat info = {};
    const int flags = links == Links::NotFollowed ? AT_SYMLINK_NOFOLLOW : 0;
    const int result = ::fstatat(AT_FDCWD, QFile::encodeName(path).constData(), &info, flags);
    return statusOrError(result, info);
}

std::variant<FileStatus, int> fileStatusAt(int directory, const QByteArray& name)
{
    struct stat info = {};
    const int result = ::fstatat(directory, name.constData(), &info, AT_SYMLINK_NOFOLLOW);
    return statusOrError(result, info);
}

std::variant<FileStatus, int> fileStatusOf(const FileDescriptor& file)
{
    struct stat info = {};
    const int result = ::fstat(file.get(), &info);
    return statusOrError(result, info);
}

int makePrivateDirectory(const QString& path)
{
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0 ? 0 : errno;
}

} // namespace cifernok
