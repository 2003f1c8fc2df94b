// SPDX-License-Identifier: GPL-3.0-or-later

#include "durable_write.h"

#include "records_log.h"
#include "regular_file.h"
#include "replacement_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cifernok {

namespace {

// Appends records to files, replaces whole files and clears away what interrupted replacements
// left. An append opens the file's directory once and then opens, creates or removes the name
// relative to it, so all these steps act in the same directory. When its write fails, it tries to
// put the file back as it was. A replacement is left to ReplacementFile, whose commit() gives the
// final result. An append's failures go through fail(), which logs the reason and hands it back to
// the caller.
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

} // namespace

WriteResult appendBytes(const QString& path, const QByteArray& bytes)
{
    // Succeeds without touching the disk, so an empty append never creates a file.
    if (bytes.isEmpty())
        return {};
    std::variant<FilePlace, OpenFailure> place = openFilePlace(path);
    if (const auto* failure = std::get_if<OpenFailure>(&place))
        return fail("cannot open for appending", path, *failure);
    const int directory = std::get<FilePlace>(place).directory.get();
    const QByteArray& name = std::get<FilePlace>(place).name;
    bool created = false;
    // Tried without O_CREAT first, so that created tells a new file from an old one; the clean-up
    // after a failed write depends on it.
    FileOpen opened = openRegularFileAt(directory, name, O_WRONLY | O_APPEND);
    if (const auto* failure = std::get_if<OpenFailure>(&opened);
        failure && failure->kind == OpenFailure::Kind::Missing) {
        // O_EXCL makes a new file or fails: a link put there meanwhile is
        // never followed.
        const int fd =
            ::openat(directory, name.constData(),
                     O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFile);
        created = fd >= 0;
        // If the name appeared since the first try, O_EXCL makes openat fail with EEXIST, and the
        // append fails rather than opening what is there.
        opened = created ? FileOpen(FileDescriptor(fd))
                         : FileOpen(OpenFailure{OpenFailure::Kind::Failed, errno});
    }
    if (const auto* failure = std::get_if<OpenFailure>(&opened))
        return fail("cannot open for appending", path, *failure);
    FileDescriptor& file = std::get<FileDescriptor>(opened);
    const int fd = file.get();
    // Taken before the write, since st_size is the length to cut back to: if 30 of 50 bytes reach
    // a 100-byte file, ftruncate returns it to 100.
    struct stat before = {};
    if (::fstat(fd, &before) != 0)
        return fail("cannot append to", path, errno);
    // Checked before the first byte is written, so a refusal leaves nothing to undo. A new file
    // passes, as its mode was chosen just above.
    if (!created && !isWritableByOwner(before))
        return fail("cannot append to", path, EACCES);
    if (writeAllBytes(fd, bytes.constData(), bytes.size())) {
        // Closing is part of the success: some file systems report a failed write only then.
        if (file.close())
            return {};
        return fail("cannot append to", path, errno);
    }
    // Kept because unlinkat and ftruncate may overwrite errno, and the caller must get the reason
    // the write failed.
    const int error = errno;
    // A part of a record would run into the next one on the same line.
    if (created) {
        // Cutting a new file back would leave an empty one behind; removing it restores the state
        // before the call.
        if (::unlinkat(directory, name.constData(), 0) != 0)
            logFailure("cannot remove a part-written new file", path, errno);
    } else if (::ftruncate(fd, before.st_size) != 0)
        logFailure("cannot cut back a part-written record in", path, errno);
    return fail("cannot append to", path, error);
}

WriteResult replaceBytes(const QString& path, const QByteArray& bytes,
                         std::optional<FileAccess> access)
{
    ReplacementFile file(path, std::move(access));
    if (!file.open(QIODevice::WriteOnly))
        return file.result();
    // A failed write is kept by the file and given back by commit().
    static_cast<void>(file.write(bytes));
    return file.commit();
}

int removeInterruptedRewrites(const QString& directory, const QStringList& fileNames)
{
    int removed = 0;
    const QDir dir(directory);
    // Listed once, before anything is removed. QDir::Hidden is needed because a leftover's name
    // may start with a dot.
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& fileName : fileNames) {
        // mkstemp's six characters are letters and digits.
        const QRegularExpression leftover(QStringLiteral("^\\.?") +
                                          QRegularExpression::escape(fileName) +
                                          QStringLiteral("\\.[A-Za-z0-9]{6}$"));
        for (const QString& entry : entries) {
            // For "Setuplit.log" the name ".Setuplit.log.a1B2c3" matches, while "Setuplit.log"
            // itself and "Setuplit.log.old" do not and stay.
            if (!leftover.match(entry).hasMatch())
                continue;
            // A leftover that cannot be removed is logged and not counted, and the rest are still
            // tried.
            if (QFile::remove(dir.filePath(entry)))
                ++removed;
            else
                logFailure("cannot remove the leftover", dir.filePath(entry), errno);
        }
    }
    return removed;
}

} // namespace cifernok
