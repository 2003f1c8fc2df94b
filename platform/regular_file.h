// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <span>
#include <variant>

namespace cifernok {

// The records are opened only as what they seem: a regular file under the
// record's own name. A link put in its place is not followed, so nothing is
// ever written outside the data directory or into /dev/null; a FIFO, a device
// or a directory is refused without waiting for a writer, so none can hang
// the program or feed it without end.

// An open descriptor, closed with the object.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return m_fd; }
    // For a writer, whose last data may fail only here: errno is set when
    // this is false.
    [[nodiscard]] bool close();

private:
    int m_fd = -1;
};

struct OpenFailure
{
    enum class Kind
    {
        Missing,
        NotRegular, // a link, FIFO, device, socket or directory in its place
        Failed,     // the system refused: error says why
    };
    Kind kind = Kind::Failed;
    int error = 0;
};

// The system's words for an errno value, in the locale the program runs in
// (see useTheUsersLocale): the one way a system's reason becomes text, for
// the windows, the commands and the log alike. Safe on any thread.
QString systemErrorText(int error);
// The log's words for a name that holds something other than a regular file.
QString notRegularText();
// The same, in the words the user reads after a file's name and a colon.
QString notRegularWords();

// The reason for the log: the system's words, or that the name is no
// regular file.
QString reasonOf(const OpenFailure& failure);

using FileOpen = std::variant<FileDescriptor, OpenFailure>;

// flags as for open(2) (O_RDONLY, O_WRONLY | O_APPEND, ...); never creates.
[[nodiscard]] FileOpen openRegularFile(const QString& path, int flags);
// openRegularFile for reading only, for readers that need no flags of their own.
[[nodiscard]] FileOpen openRegularFileToRead(const QString& path);

// What the name itself is, without following a link: Missing, NotRegular, or
// a regular file (nothing).
[[nodiscard]] std::variant<std::monostate, OpenFailure> checkRegularFile(const QString& path);

// A writer's name and the directory it lies in, opened first: what the writer
// looks at, opens, creates and renames is in that one directory, whatever is
// put on the folders of the path meanwhile. The directory's own path may pass
// through links; the name itself is never followed.
struct FilePlace
{
    FileDescriptor directory;
    QByteArray name; // the last part of the path, in the file system's encoding
};

// Fails as the system does when the directory cannot be opened, and as
// NotRegular for a path that ends in a slash.
[[nodiscard]] std::variant<FilePlace, OpenFailure> openFilePlace(const QString& path);

// openRegularFile and checkRegularFile for a name in an opened directory.
[[nodiscard]] FileOpen openRegularFileAt(int directory, const QByteArray& name, int flags);
[[nodiscard]] std::variant<std::monostate, OpenFailure> checkRegularFileAt(int directory,
                                                                           const QByteArray& name);

// Writes all the bytes: write() may take less than it was given without an
// error (a signal, a nearly full disk), so only an error ends it early, and
// errno then says why (ENOSPC when the disk took nothing more).
[[nodiscard]] bool writeAllBytes(int fd, const char* data, qint64 size);

struct PartRead
{
    qint64 size = 0; // bytes put at the start of the buffer
    int error = 0;   // the errno value of a refusal, else 0
};

// Reads the file's bytes from offset on into the buffer, never more than it
// holds. The file's own position does not move, so readers on several
// threads may share one descriptor. The buffer is filled whole unless the
// file ends first or the system refuses, error then saying why (the bytes
// read before the refusal stand); a signal does not cut it short.
[[nodiscard]] PartRead readAt(const FileDescriptor& file, qint64 offset, std::span<char> buffer);

enum class KeptPart
{
    First,  // a record whose first line is what counts
    Newest, // a log whose newest records are what counts
};

struct BytesRead
{
    std::variant<QByteArray, OpenFailure> result;
    // The file held more than was asked for; the bytes are the part kept.
    bool cut = false;
};

// Reads at most longest bytes of a regular file: all of it when it is no
// longer, else its first or its last longest bytes.
[[nodiscard]] BytesRead readRegularFile(const QString& path, qint64 longest, KeptPart kept);

} // namespace cifernok
