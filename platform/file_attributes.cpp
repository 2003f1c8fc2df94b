#include "file_attributes.h"

#include "records_log.h"
#include "text_file.h"

#include <QFile>
#include <QFileInfo>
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
// over it would drop the names it holds.
std::optional<QByteArray> readHiddenList(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool addToHiddenList(const QString& listPath, const QString& name)
{
    const std::optional<QByteArray> old = readHiddenList(listPath);
    if (!old) {
        qCWarning(recordsLog).noquote() << "cannot read" << listPath;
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
    if (!info.exists())
        return false;
    if (!addToHiddenList(hiddenListPath(info), info.fileName()))
        return false;
    if (QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner))
        return true;
    qCWarning(recordsLog).noquote() << "cannot give the owner write permission on" << path;
    return false;
}

} // namespace cifernok
