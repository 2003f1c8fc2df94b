#include "file_attributes.h"

#include "records_log.h"
#include "text_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <optional>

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
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (reason)
            *reason = file.errorString();
        return std::nullopt;
    }
    return bytes;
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
    return rewriteBytes(listPath, bytes);
}

} // namespace

quint32 fileAttributes(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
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
    if (!info.exists()) {
        qCWarning(recordsLog).noquote() << "cannot hide" << path << QStringLiteral(":")
                                        << QString::fromLocal8Bit(std::strerror(ENOENT));
        return false;
    }
    if (!addToHiddenList(hiddenListPath(info), info.fileName()))
        return false;
    QFile file(path);
    if (file.setPermissions(file.permissions() | QFileDevice::WriteOwner))
        return true;
    qCWarning(recordsLog).noquote() << "cannot give the owner write permission on" << path
                                    << QStringLiteral(":") << file.errorString();
    return false;
}

} // namespace cifernok
