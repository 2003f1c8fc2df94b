#include "process_list.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace cifernok {

namespace {

// The kernel keeps comm in 16 bytes with the terminating NUL, so a comm of 15
// may be a longer name cut short.
constexpr std::size_t CommLimit = 15;

class DirCloser
{
public:
    explicit DirCloser(DIR* dir)
        : m_dir(dir)
    {
    }
    ~DirCloser() { closedir(m_dir); }
    DirCloser(const DirCloser&) = delete;
    DirCloser& operator=(const DirCloser&) = delete;

private:
    DIR* m_dir;
};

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

std::string_view baseName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Reads until EOF, or until `stop` when it is given. False when the file
// cannot be opened or read, as when the process has just gone.
bool readFileAt(int dirFd, const char* path, std::string& out, int stop = -1)
{
    out.clear();
    const int fd = openat(dirFd, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[512];
    bool ok = true;
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        const void* end = stop < 0 ? nullptr : std::memchr(buffer, stop, static_cast<size_t>(got));
        if (end != nullptr) {
            out.append(buffer, static_cast<std::size_t>(static_cast<const char*>(end) - buffer));
            break;
        }
        out.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return ok;
}

std::string nameFromComm(int rootFd, const std::string& pid)
{
    std::string comm;
    if (!readFileAt(rootFd, (pid + "/comm").c_str(), comm))
        return {};
    if (!comm.empty() && comm.back() == '\n')
        comm.pop_back();
    if (comm.size() != CommLimit)
        return comm;
    std::string argv0;
    if (readFileAt(rootFd, (pid + "/cmdline").c_str(), argv0, '\0') && !argv0.empty())
        return std::string(baseName(argv0));
    return comm;
}

std::string processName(int rootFd, const char* pid)
{
    const std::string dir(pid);
    char target[4096];
    const ssize_t length = readlinkat(rootFd, (dir + "/exe").c_str(), target, sizeof target);
    if (length > 0 && static_cast<std::size_t>(length) < sizeof target)
        return std::string(baseName(std::string_view(target, static_cast<std::size_t>(length))));
    return nameFromComm(rootFd, dir);
}

} // namespace

ProcProcessList::ProcProcessList(QString procRoot)
    : m_procRoot(std::move(procRoot))
{
}

std::optional<QStringList> ProcProcessList::executableNames()
{
    DIR* dir = opendir(QFile::encodeName(m_procRoot).constData());
    if (dir == nullptr)
        return std::nullopt;
    const DirCloser closer(dir);
    const int rootFd = dirfd(dir);
    QStringList names;
    while (const dirent* entry = readdir(dir)) {
        if (!isPid(entry->d_name))
            continue;
        const std::string name = processName(rootFd, entry->d_name);
        if (!name.empty())
            names.append(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    return names;
}

} // namespace cifernok
