// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into the fault-injection tests: fails write, fsync or rename
// on the files of one directory at a chosen point, as a full disk or a
// failing device would. See write_faults.h.

#include "write_faults.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The faults follow one shared state: these globals name the watched place, what is armed and what
// has gone through. The wrappers below check it before passing a call on.
std::string g_directory; // with a trailing slash; empty watches nothing
// Indexed by CifernokFaultCall: slot 0 adds up bytes, the other three add up calls. A call made to
// fail is not counted here, only in g_fired.
std::array<long long, 4> g_count{};
// -1 matches no kind of call, so nothing fails.
int g_armed = -1;
long long g_after = 0;
int g_error = 0;
long long g_fired = 0;

// RTLD_NEXT looks the name up in the libraries loaded after this one. A plain lookup could find
// the wrapper itself, which would then call itself without end.
template <typename F> F real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The trailing slash in the prefix keeps a neighbour out: watching /tmp/a matches /tmp/a/x but not
// /tmp/ab/x.
bool watched(const char* path)
{
    return !g_directory.empty() && path &&
           std::strncmp(path, g_directory.c_str(), g_directory.size()) == 0;
}

enum class Watched
{
    No,
    File,
    Directory,
};

// A descriptor carries no path, so the link under /proc/self/fd is read for it. The kernel gives
// an absolute path there with symbolic links resolved, so the watched directory has to be named in
// that form to match.
Watched watchedFd(int fd)
{
    if (g_directory.empty())
        return Watched::No;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX + 1];
    const ssize_t length = readlink(link, target, PATH_MAX);
    if (length <= 0)
        return Watched::No;
    // readlink writes no terminator; the buffer's extra byte leaves room for one even at PATH_MAX.
    target[length] = '\0';
    // Leaves the trailing slash out of the comparison, since the link to a directory has none.
    if (g_directory.compare(0, g_directory.size() - 1, target) == 0)
        return Watched::Directory;
    if (!watched(target))
        return Watched::No;
    // A subfolder of the watched one (where a copy lives) is a directory too.
    struct stat info = {};
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        return Watched::Directory;
    return Watched::File;
}

// True when this call of the kind is to fail.
bool failsNow(int call)
{
    // With g_after at 2, counts 0 and 1 let two calls through and the third fails. Failing leaves
    // the count at 2, so later calls of that kind fail too until the state is changed.
    return g_armed == call && g_count[call] >= g_after;
}

int syncCall(const char* name, int fd)
{
    static const auto sync = [] {
        return std::array{real<int (*)(int)>("fsync"), real<int (*)(int)>("fdatasync")};
    }();
    const int which = std::strcmp(name, "fsync") == 0 ? 0 : 1;
    const Watched what = watchedFd(fd);
    if (what == Watched::No)
        return sync[which](fd);
    const int call =
        what == Watched::Directory ? CifernokFaultDirectorySyncCalls : CifernokFaultFsyncCalls;
    if (failsNow(call)) {
        ++g_fired;
        errno = g_error;
        return -1;
    }
    ++g_count[static_cast<size_t>(call)];
    return sync[which](fd);
}

// A name relative to a directory descriptor, as a path.
std::string pathAt(int directory, const char* name)
{
    if (!name || name[0] == '/' || directory == AT_FDCWD)
        return name ? name : "";
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", directory);
    char target[PATH_MAX + 1];
    const ssize_t length = readlink(link, target, PATH_MAX);
    if (length <= 0)
        return name;
    return std::string(target, static_cast<size_t>(length)) + '/' + name;
}

// Counts a rename of a watched name, and says when this one is to fail.
bool renameFails()
{
    if (failsNow(CifernokFaultRenameCalls)) {
        ++g_fired;
        errno = g_error;
        return true;
    }
    ++g_count[CifernokFaultRenameCalls];
    return false;
}

} // namespace

extern "C" {

// Call this before cifernok_fault_arm, because it disarms. The old mark and error may stay, as
// they mean nothing while g_armed is -1.
void cifernok_fault_watch(const char* directory)
{
    g_directory = directory ? std::string(directory) + '/' : std::string();
    g_count = {};
    g_armed = -1;
    g_fired = 0;
}

void cifernok_fault_arm(int call, long long after, int error)
{
    g_armed = call;
    g_after = after;
    g_error = error;
}

long long cifernok_fault_fired()
{
    return g_fired;
}

long long cifernok_fault_count(int call)
{
    return g_count[static_cast<size_t>(call)];
}

ssize_t write(int fd, const void* data, size_t size)
{
    static const auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    if (watchedFd(fd) != Watched::File)
        return next(fd, data, size);
    if (g_armed == CifernokFaultWriteBytes) {
        // With the mark at 10 and 8 bytes counted, room is 2: a write of 5 is cut to 2 and returns
        // 2, and the caller's next write finds no room and fails.
        const long long room = g_after - g_count[CifernokFaultWriteBytes];
        if (room <= 0 && size > 0) {
            ++g_fired;
            errno = g_error;
            return -1;
        }
        if (static_cast<long long>(size) > room)
            size = static_cast<size_t>(room);
    }
    const ssize_t written = next(fd, data, size);
    // Counts what the real write took, which may be less than was asked for; an error of its own
    // adds nothing.
    if (written > 0)
        g_count[CifernokFaultWriteBytes] += written;
    return written;
}

int fsync(int fd)
{
    return syncCall("fsync", fd);
}

int fdatasync(int fd)
{
    return syncCall("fdatasync", fd);
}

int rename(const char* from, const char* to)
{
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    // Only the target name decides, so a file moved in from outside the directory is counted too.
    if (!watched(to))
        return next(from, to);
    if (renameFails())
        return -1;
    return next(from, to);
}

int renameat(int fromDirectory, const char* from, int toDirectory, const char* to)
{
    static const auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    if (!watched(pathAt(toDirectory, to).c_str()))
        return next(fromDirectory, from, toDirectory, to);
    if (renameFails())
        return -1;
    return next(fromDirectory, from, toDirectory, to);
}
}
