// SPDX-License-Identifier: GPL-3.0-or-later

#include "regular_file.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace cifernok {

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        static_cast<void>(close());
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    static_cast<void>(close());
}

bool FileDescriptor::close()
{
    if (m_fd < 0)
        return true;
    return ::close(std::exchange(m_fd, -1)) == 0;
}

namespace {

// The GNU strerror_r returns its text, perhaps not in the buffer; the POSIX
// one fills the buffer.
[[maybe_unused]] const char* textOf(const char* text, const char*)
{
    return text;
}

[[maybe_unused]] const char* textOf(int, const char* buffer)
{
    return buffer;
}

} // namespace

QString systemErrorText(int error)
{
    // strerror may share one buffer among threads, and the overview's reading
    // of the copies on several of them words their failures.
    char buffer[256] = {};
    return QString::fromLocal8Bit(textOf(strerror_r(error, buffer, sizeof buffer), buffer));
}

QString notRegularWords()
{
    return QStringLiteral("на его месте не обычный файл");
}

QString notRegularText()
{
    return QStringLiteral("not a regular file");
}

QString reasonOf(const OpenFailure& failure)
{
    switch (failure.kind) {
    case OpenFailure::Kind::Missing:
        return systemErrorText(ENOENT);
    case OpenFailure::Kind::NotRegular:
        return notRegularText();
    case OpenFailure::Kind::Failed:
        break;
    }
    return systemErrorText(failure.error);
}

FileOpen openRegularFile(const QString& path, int flags)
{
    // Only the name itself is not followed: the data directory's own path
    // may pass through links, as a home directory on another disk does.
    return openRegularFileAt(AT_FDCWD, QFile::encodeName(path), flags);
}

FileOpen openRegularFileToRead(const QString& path)
{
    return openRegularFile(path, O_RDONLY);
}

std::variant<std::monostate, OpenFailure> checkRegularFile(const QString& path)
{
    return checkRegularFileAt(AT_FDCWD, QFile::encodeName(path));
}

std::variant<FilePlace, OpenFailure> openFilePlace(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    const qsizetype slash = encoded.lastIndexOf('/');
    QByteArray name = encoded.mid(slash + 1);
    // "folder/" names the folder itself.
    if (name.isEmpty())
        return OpenFailure{OpenFailure::Kind::NotRegular, EISDIR};
    const QByteArray directory = slash < 0    ? QByteArray(".")
                                 : slash == 0 ? QByteArray("/")
                                              : encoded.left(slash);
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return OpenFailure{OpenFailure::Kind::Failed, errno};
    return FilePlace{FileDescriptor(fd), std::move(name)};
}

FileOpen openRegularFileAt(int directory, const QByteArray& name, int flags)
{
    const int fd = ::openat(directory, name.constData(),
                            (flags & ~O_CREAT) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return OpenFailure{OpenFailure::Kind::Missing, ENOENT};
        // ELOOP is what O_NOFOLLOW says of a link; a FIFO without a reader
        // refuses a non-blocking writer with ENXIO, a directory any writer.
        if (errno == ELOOP || errno == ENXIO || errno == EISDIR)
            return OpenFailure{OpenFailure::Kind::NotRegular, errno};
        return OpenFailure{OpenFailure::Kind::Failed, errno};
    }
    FileDescriptor file(fd);
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return OpenFailure{OpenFailure::Kind::Failed, errno};
    if (!S_ISREG(info.st_mode))
        return OpenFailure{OpenFailure::Kind::NotRegular, 0};
    return file;
}

std::variant<std::monostate, OpenFailure> checkRegularFileAt(int directory, const QByteArray& name)
{
    struct stat info = {};
    if (::fstatat(directory, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return OpenFailure{OpenFailure::Kind::Missing, ENOENT};
        return OpenFailure{OpenFailure::Kind::Failed, errno};
    }
    if (!S_ISREG(info.st_mode))
        return OpenFailure{OpenFailure::Kind::NotRegular, 0};
    return std::monostate{};
}

bool writeAllBytes(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

PartRead readAt(const FileDescriptor& file, qint64 offset, std::span<char> buffer)
{
    PartRead read;
    const auto wanted = static_cast<qint64>(buffer.size());
    while (read.size < wanted) {
        const ssize_t n = ::pread(file.get(), buffer.data() + read.size,
                                  static_cast<size_t>(wanted - read.size), offset + read.size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            read.error = errno;
        if (n <= 0)
            break;
        read.size += n;
    }
    return read;
}

BytesRead readRegularFile(const QString& path, qint64 longest, KeptPart kept)
{
    FileOpen opened = openRegularFile(path, O_RDONLY);
    if (auto* failure = std::get_if<OpenFailure>(&opened))
        return {*failure};
    const int fd = std::get<FileDescriptor>(opened).get();
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return {OpenFailure{OpenFailure::Kind::Failed, errno}};
    const bool cut = info.st_size > longest;
    const off_t start = cut && kept == KeptPart::Newest ? info.st_size - longest : 0;
    // A file that grows while it is read is read as far as its size at the
    // start: the bound holds whatever a writer does meanwhile.
    QByteArray bytes(static_cast<qsizetype>(std::min<qint64>(info.st_size, longest)),
                     Qt::Uninitialized);
    const PartRead read = readAt(std::get<FileDescriptor>(opened), start,
                                 std::span<char>(bytes.data(), static_cast<size_t>(bytes.size())));
    if (read.error != 0)
        return {OpenFailure{OpenFailure::Kind::Failed, read.error}};
    // A file cut short meanwhile is what it now holds.
    bytes.truncate(static_cast<qsizetype>(read.size));
    return {std::move(bytes), cut};
}

} // namespace cifernok
