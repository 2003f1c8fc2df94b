// SPDX-License-Identifier: GPL-3.0-or-later

#include "data_directory.h"

#include "durable_write.h"
#include "records_log.h"
#include "regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>

namespace cifernok {

namespace {

// Builds the paths of the program's own files under one root and keeps them private to their
// owner. The path methods go through pathOf, which makes a missing root, so asking for a path can
// change the disk; prepareForStart leaves a missing root alone. Failures are logged at most and
// never returned. The four names here are those prepareForStart cleans up after and makes private.
const QString kReportName = QStringLiteral("Setuplit.log");
const QString kProgressName = QStringLiteral("Setuptil.log");
const QString kHiddenListName = QStringLiteral(".hidden");
const QString kDoneAssignmentsName = QStringLiteral("cifernok-done-assignments");

void logFailure(const char* what, const QString& path)
{
    // Saved first, since the logging calls may overwrite errno.
    const int error = errno;
    qCWarning(recordsLog).noquote()
        << what << path << QStringLiteral(":") << systemErrorText(error);
}

// The report is the child's; nobody else on the machine reads it.
void makeOwnersOnly(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    // lstat looks at a link itself, so the link can be left alone below; chmod would follow it and
    // change the target.
    if (::lstat(name.constData(), &info) != 0) {
        // A file not yet written is no failure, so nothing is logged for it.
        if (errno != ENOENT)
            logFailure("cannot read the permissions of", path);
        return;
    }
    if (S_ISLNK(info.st_mode) || (info.st_mode & 077) == 0)
        return;
    // The mask clears the group's and others' bits alone: 0644 becomes 0600, and a read-only 0444
    // becomes 0400.
    if (::chmod(name.constData(), info.st_mode & 07700) != 0)
        logFailure("cannot make private", path);
}

} // namespace

DataDirectory::DataDirectory(QString root)
    : m_root(std::move(root))
{
}

DataDirectory DataDirectory::standard()
{
#ifdef Q_OS_WIN
    return DataDirectory(QStringLiteral("C:/"));
#else
    return DataDirectory(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/cifernok"));
#endif
}

QString DataDirectory::reportPath() const
{
    return pathOf(kReportName);
}

QString DataDirectory::progressPath() const
{
    return pathOf(kProgressName);
}

void DataDirectory::prepareForStart() const
{
    const QDir dir(m_root);
    if (!dir.exists())
        return;
    makeOwnersOnly(m_root);
    removeInterruptedRewrites(m_root,
                              {kReportName, kProgressName, kHiddenListName, kDoneAssignmentsName});
    for (const QString& name : {kReportName, kProgressName, kHiddenListName, kDoneAssignmentsName})
        makeOwnersOnly(dir.filePath(name));
}

QString DataDirectory::doneAssignmentsPath() const
{
    return pathOf(kDoneAssignmentsName);
}

QString DataDirectory::lockPath() const
{
    return pathOf(QStringLiteral(".cifernok.lock"));
}

QString DataDirectory::socketPath() const
{
    return pathOf(QStringLiteral(".cifernok.socket"));
}

QString DataDirectory::pathOf(const QString& fileName) const
{
    // The parents are made as usual; the directory itself is private from the
    // start. A failure shows up later as the file failing to open, where the
    // caller already handles it.
    if (!QFileInfo::exists(m_root)) {
        // Only the parents: mkpath on the root itself would create it with the default
        // permissions, before it could be made private.
        QDir().mkpath(QFileInfo(m_root).absolutePath());
        // EEXIST means someone else made the directory after the check above, which serves as
        // well.
        if (::mkdir(QFile::encodeName(m_root).constData(), 0700) != 0 && errno != EEXIST)
            logFailure("cannot create the data directory", m_root);
    }
    return QDir(m_root).filePath(fileName);
}

} // namespace cifernok
