// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_status.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
    return FileStatus{kindOf(info.st_mode),
                      info.st_size,
                      info.st_ino,
                      nanoseconds(info.st_mtim),
                      nanoseconds(info.st_ctim),
                      quint32(info.st_mode & 07777),
                      quint32(info.st_uid),
                      quint32(info.st_gid)};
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

namespace {

// The group first: a change of group may clear the set-group-ID bit.
int applyAccess(int fd, const FileAccess& access, bool ownersToo)
{
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    if (access.group && info.st_gid != gid_t(*access.group) &&
        ::fchown(fd, uid_t(-1), gid_t(*access.group)) != 0)
        return errno;
    // The owner's bits stay, so a folder its owner made read-only stays
    // so; a set-group-ID bit the folder passed on stays too: it is what
    // keeps the group for whatever else is made inside.
    const mode_t owners = ownersToo ? (access.permissions & S_IRWXU) : (info.st_mode & S_IRWXU);
    const mode_t wanted = (info.st_mode & S_ISGID) | owners | (access.permissions & 077);
    if ((info.st_mode & 07777) != wanted && ::fchmod(fd, wanted) != 0)
        return errno;
    return 0;
}

int openedAccess(const QString& path, const FileAccess& access, bool ownersToo)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? ENOTDIR : errno;
    const FileDescriptor directory(fd);
    return applyAccess(directory.get(), access, ownersToo);
}

} // namespace

int setDirectoryAccess(const QString& path, const FileAccess& access)
{
    return openedAccess(path, access, false);
}

int makeDirectory(const QString& path, const FileAccess& access)
{
    const QByteArray name = QFile::encodeName(path);
    // Made closed, so nobody else enters before its access is set.
    if (::mkdir(name.constData(), 0700) != 0)
        return errno;
    if (const int refused = openedAccess(path, access, true); refused != 0) {
        static_cast<void>(::rmdir(name.constData()));
        return refused;
    }
    return 0;
}

quint32 currentUserId()
{
    return quint32(::geteuid());
}

bool mayGiveGroup(quint32 group)
{
    if (::geteuid() == 0 || ::getegid() == gid_t(group))
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(std::size_t(count), 0);
    const int listed = ::getgroups(count, groups.data());
    return listed > 0 && std::find(groups.begin(), groups.begin() + listed, gid_t(group)) !=
                             groups.begin() + listed;
}

} // namespace cifernok
