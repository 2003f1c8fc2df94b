// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_attributes.h"

#include "records_log.h"
#include "regular_file.h"
#include "text_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace cifernok {

namespace {

QString hiddenListPath(const QFileInfo& file)
{
    return file.absolutePath() + QStringLiteral("/.hidden");
}

bool listsName(const QByteArray& hiddenList, const QString& name)
{
    return QString::fromUtf8(hiddenList).split(u'\n').contains(name);
}

// A missing list reads as empty; an unreadable one is an error, since writing
// over it would drop the names it holds. The reason is kept for the log.
std::optional<QByteArray> readHiddenList(const QString& path, QString* reason = nullptr)
{
    // Far more names than a directory of two records lists; a list that a
    // FIFO or /dev/zero stands in for is refused as unreadable.
    constexpr qint64 kLongestList = 1024 * 1024;
    const BytesRead read = readRegularFile(path, kLongestList, KeptPart::First);
    if (const auto* bytes = std::get_if<QByteArray>(&read.result))
        return *bytes;
    const OpenFailure& failure = std::get<OpenFailure>(read.result);
    if (failure.kind == OpenFailure::Kind::Missing)
        return QByteArray();
    if (reason)
        *reason = reasonOf(failure);
    return std::nullopt;
}

bool addToHiddenList(const QString& listPath, const QString& name)
{
    QString reason;
    const std::optional<QByteArray> old = readHiddenList(listPath, &reason);
    if (!old) {
        qCWarning(recordsLog).noquote()
            << "cannot read" << listPath << QStringLiteral(":") << reason;
        return false;
    }
    if (listsName(*old, name))
        return true;
    QByteArray bytes = *old;
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += '\n';
    bytes += name.toUtf8();
    bytes += '\n';
    return static_cast<bool>(rewriteBytes(listPath, bytes));
}

} // namespace

quint32 fileAttributes(const QString& path)
{
    const QFileInfo info(path);
    // Anything but a regular file reads as missing, so nothing is done to a
    // link's target in the record's name.
    if (!std::holds_alternative<std::monostate>(checkRegularFile(path)))
        return FileAttribute::Invalid;
    quint32 attributes = 0;
    if (!(QFile::permissions(path) & QFileDevice::WriteOwner))
        attributes |= FileAttribute::ReadOnly;
    const std::optional<QByteArray> list = readHiddenList(hiddenListPath(info));
    if (list && listsName(*list, info.fileName()))
        attributes |= FileAttribute::Hidden;
    return attributes;
}

bool setHiddenAlone(const QString& path)
{
    const QFileInfo info(path);
    // The mode is changed through the file opened, so a link put in its place
    // meanwhile cannot pass the change on to its target.
    FileOpen opened = openRegularFile(path, O_RDONLY);
    if (const auto* failure = std::get_if<OpenFailure>(&opened)) {
        qCWarning(recordsLog).noquote()
            << "cannot hide" << path << QStringLiteral(":") << reasonOf(*failure);
        return false;
    }
    if (!addToHiddenList(hiddenListPath(info), info.fileName()))
        return false;
    const int fd = std::get<FileDescriptor>(opened).get();
    struct stat status = {};
    if (::fstat(fd, &status) == 0 && ::fchmod(fd, (status.st_mode & 07777) | S_IWUSR) == 0)
        return true;
    qCWarning(recordsLog).noquote() << "cannot give the owner write permission on" << path
                                    << QStringLiteral(":") << systemErrorText(errno);
    return false;
}

} // namespace cifernok
