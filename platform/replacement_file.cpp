// SPDX-License-Identifier: GPL-3.0-or-later

#include "replacement_file.h"

#include "records_log.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace cifernok {
namespace {

constexpr mode_t kPrivateFile = 0600;

void logFailure(const char* what, const QString& path, const QString& reason)
{
    qCWarning(recordsLog).noquote() << what << path << QStringLiteral(":") << reason;
}

WriteResult resultOf(const OpenFailure& failure)
{
    if (failure.kind == OpenFailure::Kind::NotRegular)
        return WriteResult::notRegular();
    return WriteResult::systemError(failure.kind == OpenFailure::Kind::Missing ? ENOENT
                                                                               : failure.error);
}

// As mkstemp's six characters, so that what a crash leaves is found by the
// same pattern as ever.
QByteArray temporaryName(const QByteArray& name)
{
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray temporary = '.' + name + '.';
    for (int i = 0; i < 6; ++i)
        temporary += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return temporary;
}

} // namespace

ReplacementFile::ReplacementFile(QString path, std::optional<FileAccess> access)
    : m_path(std::move(path))
    , m_access(std::move(access))
{
}

ReplacementFile::~ReplacementFile()
{
    discard();
}

bool ReplacementFile::fail(const char* what, const WriteResult& failure)
{
    logFailure(what, m_path, failure.reason());
    if (m_result)
        m_result = failure;
    return false;
}

bool ReplacementFile::fail(const char* what, int error)
{
    return fail(what, WriteResult::systemError(error));
}

bool ReplacementFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly))
        return fail("cannot replace", WriteResult::refused(QStringLiteral("opened but to write")));
    m_result = {};
    std::variant<FilePlace, OpenFailure> place = openFilePlace(m_path);
    if (const auto* failure = std::get_if<OpenFailure>(&place))
        return fail("cannot replace", resultOf(*failure));
    m_directory = std::move(std::get<FilePlace>(place).directory);
    m_name = std::move(std::get<FilePlace>(place).name);
    const int directory = m_directory.get();

    struct stat old = {};
    if (::fstatat(directory, m_name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(old.st_mode))
            return fail("cannot replace", WriteResult::notRegular());
        // The read-only attribute is the owner's write bit; root's access()
        // would pass over it.
        if ((old.st_mode & S_IWUSR) == 0)
            return fail("cannot replace", EACCES);
        if (::faccessat(directory, m_name.constData(), W_OK, 0) != 0)
            return fail("cannot replace", errno);
        m_mode = old.st_mode & 07777;
    } else if (errno != ENOENT) {
        return fail("cannot replace", errno);
    } else {
        m_mode = kPrivateFile;
    }
    if (m_access)
        m_mode = mode_t(m_access->permissions & 07777);
    if (!createTemporary())
        return false;
    m_size = 0;
    return QIODevice::open(WriteOnly | Unbuffered);
}

bool ReplacementFile::createTemporary()
{
    // O_EXCL makes a new file or fails: a name taken meanwhile, by a link
    // too, is never opened.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = temporaryName(m_name);
        const int fd =
            ::openat(m_directory.get(), name.constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, kPrivateFile);
        if (fd >= 0) {
            m_temporary = FileDescriptor(fd);
            m_temporaryName = std::move(name);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    return fail("cannot create a temporary file for", errno);
}

qint64 ReplacementFile::readData(char*, qint64)
{
    return -1;
}

qint64 ReplacementFile::writeData(const char* data, qint64 size)
{
    // Once a part is missing, the rest cannot make the file whole.
    if (!m_result)
        return -1;
    if (!writeAllBytes(m_temporary.get(), data, size)) {
        fail("cannot write the replacement of", errno);
        return -1;
    }
    m_size = std::max(m_size, pos() + size);
    return size;
}

bool ReplacementFile::seek(qint64 pos)
{
    if (!QIODevice::seek(pos))
        return false;
    if (::lseek(m_temporary.get(), static_cast<off_t>(pos), SEEK_SET) < 0)
        return fail("cannot write the replacement of", errno);
    return true;
}

WriteResult ReplacementFile::commit()
{
    if (!isOpen() || !m_result) {
        if (m_result)
            fail("cannot replace", WriteResult::refused(QStringLiteral("committed but not open")));
        close();
        return m_result;
    }
    const int fd = m_temporary.get();
    // The group first: a change of group may clear the set-group-ID bit.
    if (m_access && m_access->group && ::fchown(fd, uid_t(-1), gid_t(*m_access->group)) != 0)
        fail("cannot replace", errno);
    else if (::fchmod(fd, m_mode) != 0 || ::fsync(fd) != 0)
        fail("cannot replace", errno);
    else if (!m_temporary.close())
        fail("cannot replace", errno);
    else if (const auto kind = checkRegularFileAt(m_directory.get(), m_name);
             std::holds_alternative<OpenFailure>(kind) &&
             std::get<OpenFailure>(kind).kind != OpenFailure::Kind::Missing)
        // What was put under the name since open() is left there: the rename
        // would only replace a link, but a device must stay a device.
        fail("cannot replace", resultOf(std::get<OpenFailure>(kind)));
    else if (::renameat(m_directory.get(), m_temporaryName.constData(), m_directory.get(),
                        m_name.constData()) != 0)
        fail("cannot replace", errno);
    else
        m_temporaryName.clear();
    // A rename is on the disk only once its directory is.
    if (m_result && ::fsync(m_directory.get()) != 0) {
        // The new content is what every reader gets now; only a crash before
        // the disk caught up could bring the old one back.
        logFailure("cannot sync the directory of", m_path, systemErrorText(errno));
    }
    close();
    return m_result;
}

void ReplacementFile::close()
{
    discard();
    QIODevice::close();
}

void ReplacementFile::discard()
{
    static_cast<void>(m_temporary.close());
    if (m_temporaryName.isEmpty())
        return;
    // One left behind is out of sight and goes at the next start.
    if (::unlinkat(m_directory.get(), m_temporaryName.constData(), 0) != 0)
        logFailure("cannot remove the temporary file", QFile::decodeName(m_temporaryName),
                   systemErrorText(errno));
    m_temporaryName.clear();
}

} // namespace cifernok
