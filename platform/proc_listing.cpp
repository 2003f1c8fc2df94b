// SPDX-License-Identifier: GPL-3.0-or-later

#include "proc_listing.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace cifernok {

bool isPid(const char* name)
{
    if (*name == '\0')
        return false;
    for (; *name != '\0'; ++name) {
        if (*name < '0' || *name > '9')
            return false;
    }
    return true;
}

namespace {

// A tree mounted for another pid namespace (a sandbox's view of its host's)
// names this process by another number in its self link, and loadavg, which
// speaks of the reader's namespace, says nothing of the processes it lists.
bool ofOwnNamespace(int rootFd)
{
    char target[32];
    const ssize_t length = readlinkat(rootFd, "self", target, sizeof target);
    return length > 0 &&
           std::string_view(target, static_cast<std::size_t>(length)) == std::to_string(getpid());
}

} // namespace

ProcListing::ProcListing(QString root)
    : m_root(std::move(root))
{
}

ProcListing::~ProcListing()
{
    if (m_loadavg >= 0)
        close(m_loadavg);
    if (m_dir != nullptr)
        closedir(m_dir);
}

bool ProcListing::open()
{
    if (m_dir != nullptr)
        return true;
    m_dir = opendir(QFile::encodeName(m_root).constData());
    if (m_dir == nullptr)
        return false;
    if (ofOwnNamespace(rootFd()))
        m_loadavg = openat(rootFd(), "loadavg", O_RDONLY | O_CLOEXEC);
    return true;
}

const std::vector<std::string>* ProcListing::current()
{
    if (!open())
        return nullptr;
    // Read before the listing: a process that starts while it runs moves the
    // number past this reading, and the next call lists again.
    const long newest = newestPid();
    if (newest < 0 || newest != m_newestListed) {
        list();
        m_newestListed = newest;
    }
    return &m_pids;
}

void ProcListing::list()
{
    // The directory stays open from one listing to the next; reading it from
    // its start again gives the processes as they are now.
    rewinddir(m_dir);
    m_pids.clear();
    while (const dirent* entry = readdir(m_dir)) {
        if (isPid(entry->d_name))
            m_pids.emplace_back(entry->d_name);
    }
}

long ProcListing::newestPid() const
{
    if (m_loadavg < 0)
        return -1;
    // "0.12 0.30 0.41 2/231 16031\n": the newest number comes last.
    char text[128];
    ssize_t got;
    do {
        got = pread(m_loadavg, text, sizeof text - 1, 0);
    } while (got < 0 && errno == EINTR);
    if (got <= 0)
        return -1;
    text[got] = '\0';
    const std::string_view line(text, static_cast<std::size_t>(got));
    const std::size_t space = line.find_last_of(' ');
    if (space == std::string_view::npos)
        return -1;
    char* end = nullptr;
    const long newest = std::strtol(text + space + 1, &end, 10);
    const bool whole = end != text + space + 1 && (*end == '\n' || *end == '\0');
    return whole && newest >= 0 ? newest : -1;
}

} // namespace cifernok
