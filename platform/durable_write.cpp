// SPDX-License-Identifier: GPL-3.0-or-later

#include "durable_write.h"

#include "records_log.h"
#include "regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cifernok {

namespace {

constexpr mode_t kPrivateFile = 0600;

void logFailure(const char* what, const QString& path, const QString& reason)
{
    qCWarning(recordsLog).noquote() << what << path << QStringLiteral(":") << reason;
}

void logFailure(const char* what, const QString& path, int error)
{
    logFailure(what, path, systemErrorText(error));
}

WriteResult fail(const char* what, const QString& path, WriteResult failure)
{
    logFailure(what, path, failure.reason());
    return failure;
}

WriteResult fail(const char* what, const QString& path, int error)
{
    return fail(what, path, WriteResult::systemError(error));
}

// A name gone between a writer's look and its open is the system's ENOENT.
WriteResult fail(const char* what, const QString& path, const OpenFailure& failure)
{
    if (failure.kind == OpenFailure::Kind::NotRegular)
        return fail(what, path, WriteResult::notRegular());
    return fail(what, path, failure.kind == OpenFailure::Kind::Missing ? ENOENT : failure.error);
}

// The read-only attribute of the records is the owner's write bit; root's
// open() would pass over it.
bool isWritableByOwner(const struct stat& info)
{
    return (info.st_mode & S_IWUSR) != 0;
}

// write() may take less than it was given without an error (a signal, a
// nearly full disk); only an error or a zero ends the loop early.
bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// A rename is on the disk only once its directory is.
void syncDirectory(const QString& directory)
{
    const int fd =
        ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        logFailure("cannot open to sync the directory", directory, errno);
        return;
    }
    if (::fsync(fd) != 0)
        logFailure("cannot sync the directory", directory, errno);
    ::close(fd);
}

QString temporaryPattern(const QFileInfo& target)
{
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() +
           QStringLiteral(".XXXXXX");
}

} // namespace

WriteResult appendBytes(const QString& path, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    const QByteArray name = QFile::encodeName(path);
    bool created = false;
    FileOpen opened = openRegularFile(path, O_WRONLY | O_APPEND);
    if (const auto* failure = std::get_if<OpenFailure>(&opened);
        failure && failure->kind == OpenFailure::Kind::Missing) {
        // O_EXCL makes a new file or fails: a link put there meanwhile is
        // never followed.
        const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC,
                              kPrivateFile);
        created = fd >= 0;
        opened = created ? FileOpen(FileDescriptor(fd))
                         : FileOpen(OpenFailure{OpenFailure::Kind::Failed, errno});
    }
    if (const auto* failure = std::get_if<OpenFailure>(&opened))
        return fail("cannot open for appending", path, *failure);
    FileDescriptor& file = std::get<FileDescriptor>(opened);
    const int fd = file.get();
    struct stat before = {};
    if (::fstat(fd, &before) != 0)
        return fail("cannot append to", path, errno);
    if (!created && !isWritableByOwner(before))
        return fail("cannot append to", path, EACCES);
    if (writeAll(fd, bytes)) {
        if (file.close())
            return {};
        return fail("cannot append to", path, errno);
    }
    const int error = errno;
    // A part of a record would run into the next one on the same line.
    if (created) {
        if (::unlink(name.constData()) != 0)
            logFailure("cannot remove a part-written new file", path, errno);
    } else if (::ftruncate(fd, before.st_size) != 0)
        logFailure("cannot cut back a part-written record in", path, errno);
    return fail("cannot append to", path, error);
}

WriteResult replaceBytes(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    const QByteArray name = QFile::encodeName(path);
    // A link in the record's place is left alone rather than replaced: the
    // record is unusable until someone looks, and the link's target keeps
    // its mode.
    const auto kind = checkRegularFile(path);
    if (const auto* failure = std::get_if<OpenFailure>(&kind);
        failure && failure->kind != OpenFailure::Kind::Missing)
        return fail("cannot replace", path, *failure);
    struct stat old = {};
    const bool exists = ::stat(name.constData(), &old) == 0;
    // A file its owner may not write is read-only, for root too.
    if (exists && !isWritableByOwner(old))
        return fail("cannot replace", path, EACCES);
    if (exists && ::access(name.constData(), W_OK) != 0)
        return fail("cannot replace", path, errno);

    QByteArray temporary = QFile::encodeName(temporaryPattern(target));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return fail("cannot create a temporary file for", path, errno);
    const mode_t mode = exists ? (old.st_mode & 07777) : kPrivateFile;
    bool written = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.constData(), name.constData()) == 0) {
        syncDirectory(target.absolutePath());
        return {};
    }
    if (written)
        error = errno;
    // One left behind is out of sight and goes at the next start.
    if (::unlink(temporary.constData()) != 0)
        logFailure("cannot remove the temporary file", QFile::decodeName(temporary), errno);
    return fail("cannot replace", path, error);
}

int removeInterruptedRewrites(const QString& directory, const QStringList& fileNames)
{
    int removed = 0;
    const QDir dir(directory);
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& fileName : fileNames) {
        // mkstemp's six characters are letters and digits.
        const QRegularExpression leftover(QStringLiteral("^\\.?") +
                                          QRegularExpression::escape(fileName) +
                                          QStringLiteral("\\.[A-Za-z0-9]{6}$"));
        for (const QString& entry : entries) {
            if (!leftover.match(entry).hasMatch())
                continue;
            if (QFile::remove(dir.filePath(entry)))
                ++removed;
            else
                logFailure("cannot remove the leftover", dir.filePath(entry), errno);
        }
    }
    return removed;
}

} // namespace cifernok
