// SPDX-License-Identifier: GPL-3.0-or-later

#include "process_list.h"

#include <QStringDecoder>

#include <algorithm>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>

namespace cifernok {

namespace {

// The kernel keeps comm in 16 bytes with the terminating NUL, so a comm of 15
// may be a longer name cut short.
constexpr std::size_t kCommLimit = 15;

std::string_view baseName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// PID/file, in a buffer that outlives the call.
const char* pathIn(char (&buffer)[64], const char* pid, const char* file)
{
    std::snprintf(buffer, sizeof buffer, "%s/%s", pid, file);
    return buffer;
}

// Reads from the start of an open file until EOF, or until `stop` when it is
// given. False when it cannot be read, as when the process has just gone.
bool readAll(int fd, std::string& out, int stop = -1)
{
    out.clear();
    char buffer[512];
    for (off_t offset = 0;;) {
        const ssize_t got = pread(fd, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        offset += got;
        const void* end = stop < 0 ? nullptr : std::memchr(buffer, stop, static_cast<size_t>(got));
        if (end != nullptr) {
            out.append(buffer, static_cast<std::size_t>(static_cast<const char*>(end) - buffer));
            return true;
        }
        out.append(buffer, static_cast<size_t>(got));
    }
}

// A comm is at most 16 bytes with its line feed, so one read that leaves
// room in the buffer has read all of it; a second read only to meet the end
// would double the calls of a scan.
bool readComm(int fd, std::string& out)
{
    char buffer[64];
    ssize_t got;
    do {
        got = pread(fd, buffer, sizeof buffer, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        return false;
    if (static_cast<std::size_t>(got) == sizeof buffer)
        return readAll(fd, out);
    out.assign(buffer, static_cast<std::size_t>(got));
    return true;
}

bool readFileAt(int dirFd, const char* path, std::string& out, int stop = -1)
{
    const int fd = openat(dirFd, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = readAll(fd, out, stop);
    close(fd);
    return ok;
}

// Who started a process: its real uid, the first of the four numbers on the
// Uid: line of PID/status. The owner of the PID directory would need no read,
// but it is the effective uid, and root for any process that may not be
// dumped: the setuid program the child started would pass as root's, and
// root's program acting as the child as the child's.
bool realUidIn(std::string_view status, uid_t& uid)
{
    constexpr std::string_view kKey = "\nUid:";
    const std::size_t key = status.find(kKey);
    if (key == std::string_view::npos)
        return false;
    std::string_view numbers = status.substr(key + kKey.size());
    const std::size_t first = numbers.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    numbers.remove_prefix(first);
    const char* const end = numbers.data() + numbers.size();
    uid_t value = 0;
    const auto [last, error] = std::from_chars(numbers.data(), end, value);
    if (error != std::errc() || last == end || (*last != '\t' && *last != ' ' && *last != '\n'))
        return false;
    uid = value;
    return true;
}

// The real uid of process `pid`, or nothing when it cannot be read.
std::optional<uid_t> realUidOf(int rootFd, const char* pid)
{
    char path[64];
    std::string status;
    uid_t uid = 0;
    if (!readFileAt(rootFd, pathIn(path, pid, "status"), status) || !realUidIn(status, uid))
        return std::nullopt;
    return uid;
}

std::size_t keyOf(std::string_view name)
{
    return std::hash<std::string_view>{}(name);
}

// The name a comm gives: itself, or argv[0] when the comm may be cut short.
std::string nameFromComm(int rootFd, const char* pid, std::string comm)
{
    if (!comm.empty() && comm.back() == '\n')
        comm.pop_back();
    if (comm.size() != kCommLimit)
        return comm;
    char path[64];
    std::string argv0;
    if (readFileAt(rootFd, pathIn(path, pid, "cmdline"), argv0, '\0') && !argv0.empty())
        return std::string(baseName(argv0));
    return comm;
}

// The kernel marks its own threads in the flags of PID/stat, the ninth
// field, counted past the name in brackets, which may hold anything.
bool isKernelThread(int rootFd, const char* pid)
{
    constexpr unsigned long kKernelThreadFlag = 0x00200000; // PF_KTHREAD
    char path[64];
    std::string stat;
    if (!readFileAt(rootFd, pathIn(path, pid, "stat"), stat))
        return false;
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return false;
    const char* field = stat.c_str() + nameEnd + 1;
    // State, parent, group, session, terminal and its group come first.
    for (int skipped = 0; skipped < 6; ++skipped) {
        field = std::strchr(field + 1, ' ');
        if (field == nullptr)
            return false;
    }
    char* end = nullptr;
    const unsigned long flags = std::strtoul(field, &end, 10);
    return end != field && (flags & kKernelThreadFlag) != 0;
}

// open() hands out the lowest free number, so a descriptor numbered past half
// the soft limit of open files means half the limit is in use. Holding more
// would starve the rest of the program, which needs a free descriptor at any
// moment: for a record, a font, or the shared memory the X server passes
// (without a slot for it the toolkit's connection breaks and hangs).
int holdBelow()
{
    struct rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1 << 20;
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1 << 21) / 2);
}

} // namespace

bool ProcessList::visitExecutableNames(const std::function<void(QStringView)>& visit)
{
    const std::optional<QStringList> names = executableNames();
    if (!names)
        return false;
    for (const QString& name : *names)
        visit(name);
    return true;
}

ProcProcessList::ProcProcessList(QString procRoot)
    : m_listing(std::move(procRoot))
    , m_user(getuid())
{
}

ProcProcessList::~ProcProcessList()
{
    for (const auto& [pid, held] : m_held)
        release(held);
}

void ProcProcessList::hold(long number, const Held& held)
{
    m_held.emplace(number, held);
    for (const int fd : {held.link, held.comm, held.cmdline})
        m_heldFiles += fd >= 0 ? 1 : 0;
}

void ProcProcessList::closeUnheld(const Held& held)
{
    for (const int fd : {held.link, held.comm, held.cmdline}) {
        if (fd >= 0)
            close(fd);
    }
}

void ProcProcessList::release(const Held& held)
{
    for (const int fd : {held.link, held.comm, held.cmdline}) {
        if (fd >= 0) {
            close(fd);
            --m_heldFiles;
        }
    }
}

std::optional<std::string> ProcProcessList::heldName(Held& held, int rootFd, const char* pid)
{
    if (held.withoutExecutable && !held.own)
        return std::string();
    std::string name = heldNameText(held);
    if (name.empty())
        return std::nullopt;
    // Whose a process is changes with the program it runs: a login, or
    // sudo's child, takes another uid on its way to run the command. So the
    // owner is read again only once the name has changed; one that changes
    // its uid and goes on as the same program keeps the owner it had.
    // Reading PID/status, the one place that tells the real uid, for every
    // process at each scan tripled what the scan cost.
    if (!held.withoutExecutable && keyOf(name) != held.nameKey) {
        const std::optional<uid_t> owner = realUidOf(rootFd, pid);
        if (!owner)
            return std::nullopt;
        held.own = *owner == m_user;
        held.nameKey = keyOf(name);
    }
    if (!held.own)
        return std::string();
    return name;
}

std::string ProcProcessList::heldNameText(const Held& held)
{
    char target[4096];
    if (held.link >= 0) {
        const ssize_t length = readlinkat(held.link, "", target, sizeof target);
        if (length > 0 && static_cast<std::size_t>(length) < sizeof target)
            return std::string(
                baseName(std::string_view(target, static_cast<std::size_t>(length))));
        // An exe link alone failing means the process ended, or now hides
        // its executable and must be looked up afresh.
        if (held.comm < 0)
            return {};
    }
    std::string comm;
    if (!readComm(held.comm, comm))
        return {};
    return nameFromHeldComm(held, std::move(comm));
}

std::string ProcProcessList::nameFromHeldComm(const Held& held, std::string comm)
{
    if (!comm.empty() && comm.back() == '\n')
        comm.pop_back();
    // Without an executable there is no memory and so no argv[0] either: a
    // full comm is the name as it stands.
    if (held.link < 0 || comm.size() != kCommLimit)
        return comm;
    std::string argv0;
    if (held.cmdline >= 0 && readAll(held.cmdline, argv0, '\0') && !argv0.empty())
        return std::string(baseName(argv0));
    return comm;
}

ProcProcessList::Found ProcProcessList::lookUp(int rootFd, const char* pid)
{
    // Past this many held files a scan goes on without keeping more, well
    // below the usual limit of open files.
    constexpr std::size_t kMostHeld = 512;
    const bool room = m_heldFiles + 3 <= kMostHeld;
    char path[64];
    char target[4096];
    const int link =
        room ? openat(rootFd, pathIn(path, pid, "exe"), O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1;
    const ssize_t length =
        link >= 0 ? readlinkat(link, "", target, sizeof target)
                  : readlinkat(rootFd, pathIn(path, pid, "exe"), target, sizeof target);
    const int error = errno;
    Found found{{}, Held{-1, -1, -1, m_scan, false, false, 0}, false};
    if (length > 0 && static_cast<std::size_t>(length) < sizeof target) {
        if (link >= m_holdBelow) {
            close(link);
        } else if (link >= 0) {
            found.held.link = link;
            found.keep = true;
        }
        found.name = baseName(std::string_view(target, static_cast<std::size_t>(length)));
        return found;
    }
    // ENOENT is a process without an executable. Any other failure (no
    // rights, say) may pass, so the link of such a process is asked again
    // each time; but a kernel thread never has an executable to show.
    found.held.withoutExecutable = error == ENOENT || (link >= 0 && isKernelThread(rootFd, pid));
    const int fd = openat(rootFd, pathIn(path, pid, "comm"), O_RDONLY | O_CLOEXEC);
    std::string comm;
    if (fd < 0 || !readComm(fd, comm)) {
        if (fd >= 0)
            close(fd);
        if (link >= 0)
            close(link);
        return found;
    }
    if (found.held.withoutExecutable && room && fd < m_holdBelow) {
        if (link >= 0)
            close(link);
        found.held.comm = fd;
        found.keep = true;
        found.name = nameFromComm(rootFd, pid, std::move(comm));
        return found;
    }
    // The cmdline would take the next number.
    if (room && link >= 0 && fd + 1 < m_holdBelow) {
        found.held.link = link;
        found.held.comm = fd;
        found.held.cmdline = openat(rootFd, pathIn(path, pid, "cmdline"), O_RDONLY | O_CLOEXEC);
        found.keep = true;
        found.name = nameFromHeldComm(found.held, std::move(comm));
        return found;
    }
    if (link >= 0)
        close(link);
    close(fd);
    found.name = nameFromComm(rootFd, pid, std::move(comm));
    return found;
}

std::string ProcProcessList::nameOf(int rootFd, const char* pid)
{
    const long number = std::strtol(pid, nullptr, 10);
    if (const auto known = m_held.find(number); known != m_held.end()) {
        if (std::optional<std::string> name = heldName(known->second, rootFd, pid)) {
            known->second.scan = m_scan;
            return *std::move(name);
        }
        // Ended; the number may already belong to a new process.
        release(known->second);
        m_held.erase(known);
    }

    Found found = lookUp(rootFd, pid);
    if (found.name.empty())
        return {};
    // Read after the name: a process that runs another program meanwhile
    // shows another name at the next scan and is asked again.
    const std::optional<uid_t> owner = realUidOf(rootFd, pid);
    if (!owner) {
        closeUnheld(found.held);
        return {};
    }
    Held& held = found.held;
    held.own = *owner == m_user;
    held.nameKey = keyOf(found.name);
    if (!held.own && held.withoutExecutable) {
        // Never the user's: nothing of it is read again.
        closeUnheld(held);
        held.link = held.comm = held.cmdline = -1;
        hold(number, held);
    } else if (found.keep) {
        hold(number, held);
    }
    return held.own ? std::move(found.name) : std::string();
}

bool ProcProcessList::visitExecutableNames(const std::function<void(QStringView)>& visit)
{
    const std::vector<std::string>* pids = m_listing.current();
    if (pids == nullptr)
        return false;
    ++m_scan;
    // Asked each scan: the limit may be changed from outside (prlimit).
    m_holdBelow = holdBelow();
    // One buffer for every name: a scan a second makes no garbage.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString name;
    for (const std::string& pid : *pids) {
        const std::string bytes = nameOf(m_listing.rootFd(), pid.c_str());
        if (bytes.empty())
            continue;
        name.resize(static_cast<qsizetype>(bytes.size()));
        const QChar* end = decoder.appendToBuffer(name.data(), bytes);
        visit(QStringView(name.constData(), end - name.constData()));
    }
    // Processes gone since the previous scan.
    std::erase_if(m_held, [this](const auto& entry) {
        if (entry.second.scan == m_scan)
            return false;
        release(entry.second);
        return true;
    });
    return true;
}

std::optional<QStringList> ProcProcessList::executableNames()
{
    QStringList names;
    if (!visitExecutableNames([&names](QStringView name) { names.append(name.toString()); }))
        return std::nullopt;
    return names;
}

} // namespace cifernok
