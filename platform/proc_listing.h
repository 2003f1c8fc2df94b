// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <dirent.h>
#include <string>
#include <vector>

namespace cifernok {

// Whether a /proc entry's name is a process number.
bool isPid(const char* name);

// The process numbers under a /proc tree, read again only when a process may
// have started since the last reading.
//
// Listing /proc makes the kernel walk every task on the machine, and a scan a
// second spent a fifth of the program's idle time on it. A new process always
// takes a new number, and the kernel shows the newest number it handed out in
// the pid namespace of its reader in loadavg; while that number stands still,
// the numbers listed before are all there can be. Some of them may have ended
// since: reading their names tells. The number returns to the same value only
// after the namespace has handed out every number it has, which cannot happen
// between two scans a second apart.
class ProcListing
{
public:
    explicit ProcListing(QString root);
    ~ProcListing();
    ProcListing(const ProcListing&) = delete;
    ProcListing& operator=(const ProcListing&) = delete;

    // The numbers as now known, the ended ones perhaps among them; nullptr
    // when the tree cannot be read. Valid until the next call.
    const std::vector<std::string>* current();
    // The tree's directory for looking up one process; valid after current()
    // gave numbers.
    int rootFd() const { return dirfd(m_dir); }

private:
    bool open();
    void list();
    // The newest number loadavg shows, or -1 when it cannot tell.
    long newestPid() const;

    QString m_root;
    DIR* m_dir = nullptr;
    // Only for a tree of this process's own pid namespace, whose newest number
    // is the one loadavg shows; -1 otherwise, and then every call lists.
    int m_loadavg = -1;
    long m_newestListed = -1;
    std::vector<std::string> m_pids;
};

} // namespace cifernok
