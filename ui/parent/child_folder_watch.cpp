// SPDX-License-Identifier: GPL-3.0-or-later

#include "child_folder_watch.h"

#include "platform/interval_timer.h"
#include "records/child_copy.h"

#include <QDir>
#include <QFileInfo>

namespace cifernok {

QStringList childSubfolderNames(const QString& folder)
{
    QStringList names;
    const QStringList entries =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : entries)
        if (!isForeignEntry(name))
            names << name;
    return names;
}

ChildFolderWatch::ChildFolderWatch(const QString& folder, TimeSource& time, Handler onChanges)
    : m_folder(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
    , m_onChanges(std::move(onChanges))
    , m_timer(time.createTimer())
{
    m_timer->setInterval(kDelayMilliseconds);
    m_timer->setHandler([this] {
        m_timer->setEnabled(false);
        tell();
    });
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_watcher,
                     [this](const QString& path) { noteChange(path); });
    QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_watcher,
                     [this](const QString& path) { noteChange(path); });
    if (QFileInfo(m_folder).isDir())
        m_watcher.addPath(m_folder);
}

ChildFolderWatch::~ChildFolderWatch() = default;

void ChildFolderWatch::watchSubfolders(const QStringList& names)
{
    for (const QString& name : names) {
        m_known.insert(name);
        watch(name);
    }
}

QString ChildFolderWatch::pathOf(const QString& name) const
{
    return m_folder + u'/' + name;
}

void ChildFolderWatch::noteChange(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    if (clean == m_folder) {
        m_listingChanged = true;
    } else if (clean.startsWith(m_folder + u'/')) {
        const QString name = clean.mid(m_folder.size() + 1).section(u'/', 0, 0);
        if (name.isEmpty())
            return;
        m_pending.insert(name);
    } else {
        return;
    }
    // Not restarted by the changes after the first: a copy that keeps
    // changing is still read every moment.
    if (!m_timer->isEnabled())
        m_timer->setEnabled(true);
}

void ChildFolderWatch::tell()
{
    std::set<QString> names;
    names.swap(m_pending);
    if (m_listingChanged) {
        m_listingChanged = false;
        // A folder removed and made anew lost its watch on the way.
        if (!m_watcher.directories().contains(m_folder) && QFileInfo(m_folder).isDir())
            m_watcher.addPath(m_folder);
        // Of the listing, only what came or went: a subfolder whose own
        // watch said nothing holds nothing new to read.
        const QStringList listed = childSubfolderNames(m_folder);
        for (const QString& name : listed)
            if (!m_known.contains(name))
                names.insert(name);
        for (const QString& known : m_known)
            if (!listed.contains(known))
                names.insert(known);
    }
    Changes changes;
    for (const QString& name : names) {
        if (!isForeignEntry(name) && QFileInfo(pathOf(name)).isDir()) {
            m_known.insert(name);
            watch(name);
            changes.changed << name;
        } else if (m_known.erase(name) > 0) {
            forget(name);
            changes.gone << name;
        }
    }
    if (changes.changed.isEmpty() && changes.gone.isEmpty())
        return;
    m_onChanges(changes);
}

void ChildFolderWatch::watch(const QString& name)
{
    const QString subfolder = pathOf(name);
    QStringList paths;
    if (!m_watcher.directories().contains(subfolder))
        paths << subfolder;
    // A change of a file in place is no change of the subfolder's listing;
    // a file replaced by a rename is, and loses its watch, so it is watched
    // anew each time.
    for (const QStringView file : {kCopiedReportName, kChildInfoName}) {
        const QString path = subfolder + u'/' + file.toString();
        if (!m_watcher.files().contains(path) && QFileInfo(path).isFile())
            paths << path;
    }
    if (!paths.isEmpty())
        m_watcher.addPaths(paths);
}

void ChildFolderWatch::forget(const QString& name)
{
    const QString subfolder = pathOf(name);
    QStringList paths;
    for (const QString& watched : m_watcher.directories() + m_watcher.files())
        if (watched == subfolder || watched.startsWith(subfolder + u'/'))
            paths << watched;
    if (!paths.isEmpty())
        m_watcher.removePaths(paths);
}

QStringList ChildFolderWatch::watchedPaths() const
{
    return m_watcher.directories() + m_watcher.files();
}

} // namespace cifernok
