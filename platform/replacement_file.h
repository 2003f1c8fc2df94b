// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "file_status.h"
#include "regular_file.h"
#include "write_result.h"

#include <QIODevice>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace cifernok {

// The one way this program replaces a file: the records, the copies, and
// every file at a path a person chose (tables, PDFs, worksheets). Whatever
// stands under the name is looked at without following it, in the directory
// opened first; only a regular file or nothing is replaced, so a link there
// never carries the bytes to the file it points at (the progress record
// under a PDF's name), and a device is never swapped for a file. The bytes
// go to a dot-named temporary file beside it (never shown by a file manager,
// removed at the next start if a crash left it), synced and renamed
// over the name on commit(): afterwards the name holds its old content or
// the new one. A new file is 0600 and an existing one keeps its permissions,
// unless an access is given, which the file then takes, new or not; one its
// owner may not write is left alone, for root too. Each failure is logged
// with the file and the system's reason.
//
// As a device it takes the bytes as they come, so a writer that streams (a
// PDF of a long report) needs no copy of them in memory.
class ReplacementFile : public QIODevice
{
public:
    explicit ReplacementFile(QString path, std::optional<FileAccess> access = std::nullopt);
    // A temporary file not committed is removed.
    ~ReplacementFile() override;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // WriteOnly (Unbuffered is implied). Looks at the name and makes the
    // temporary file; false, with nothing created and result() saying why,
    // when the name cannot be replaced.
    bool open(OpenMode mode) override;
    // Writes what came so far over the name, unless a write failed, or the
    // name came to hold anything but a regular file meanwhile; then the name
    // is left as it was. Closes the device either way.
    [[nodiscard]] WriteResult commit();
    // Drops what was written; the name stays as it was.
    void close() override;

    // Done while nothing failed; otherwise the first failure of open, a
    // write or commit.
    const WriteResult& result() const { return m_result; }

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override { return m_size; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    // Logs the failure and keeps it, unless an earlier one is kept.
    bool fail(const char* what, const WriteResult& failure);
    bool fail(const char* what, int error);
    bool createTemporary();
    // Removes the temporary file, if there is one.
    void discard();

    QString m_path;
    FileDescriptor m_directory{-1};
    QByteArray m_name;
    FileDescriptor m_temporary{-1};
    QByteArray m_temporaryName;
    std::optional<FileAccess> m_access;
    mode_t m_mode = 0;
    qint64 m_size = 0;
    WriteResult m_result;
};

} // namespace cifernok
