// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFileSystemWatcher>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <set>

namespace cifernok {

class IntervalTimer;
class TimeSource;

// The child subfolders of a sharing folder as copies arrive: which of them
// to read again and which are gone. A change is told a moment after the
// first one, so that a burst of writes (a synchronised file's temporary and
// its rename, the report and then the info file beside it) is read once, and
// told at most that moment late however long the burst goes on. Reads the
// folder's listing alone, never a copy.
class ChildFolderWatch
{
public:
    // Subfolder names, not paths.
    struct Changes
    {
        QStringList changed; // new, or with a file added, replaced or changed
        QStringList gone;
    };
    using Handler = std::function<void(const Changes&)>;

    // How long after the first change of a burst it is told.
    static constexpr int kDelayMilliseconds = 300;

    // Watches the folder from now on, so that nothing arriving while the
    // first reading goes on is missed.
    ChildFolderWatch(const QString& folder, TimeSource& time, Handler onChanges);
    ~ChildFolderWatch();
    ChildFolderWatch(const ChildFolderWatch&) = delete;
    ChildFolderWatch& operator=(const ChildFolderWatch&) = delete;

    // The subfolders the first reading found, watched from now on; one that
    // is missing by now is told gone at the next change.
    void watchSubfolders(const QStringList& names);

    // What the system's watcher calls for a path it watches: the folder, a
    // subfolder or a file in one.
    void noteChange(const QString& path);

    // The folder, each known subfolder, and the copy's files that are there.
    QStringList watchedPaths() const;
    QString folder() const { return m_folder; }

private:
    void tell();
    void watch(const QString& name);
    void forget(const QString& name);
    QString pathOf(const QString& name) const;

    QString m_folder; // absolute and clean, as the watcher reports it back
    Handler m_onChanges;
    QFileSystemWatcher m_watcher;
    std::unique_ptr<IntervalTimer> m_timer;
    std::set<QString> m_known;
    std::set<QString> m_pending;
    bool m_listingChanged = false;
};

// The names of the child subfolders in folder, sorted: directories, without
// the dot-names, temporaries and conflict copies a synchronised folder holds
// besides them.
QStringList childSubfolderNames(const QString& folder);

} // namespace cifernok
