// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/calculator_watch.h"
#include "platform/proc_listing.h"
#include "platform/process_list.h"

#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace cifernok {
namespace {

// Reads a process's name the cheapest way /proc allows and returns its length,
// so the walk's result cannot be optimised away.
long nameLength(int rootFd, const char* pid)
{
    char path[64];
    char name[4096];
    std::snprintf(path, sizeof path, "%s/exe", pid);
    const ssize_t length = readlinkat(rootFd, path, name, sizeof name);
    if (length > 0)
        return length;
    std::snprintf(path, sizeof path, "%s/comm", pid);
    const int fd = openat(rootFd, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    ssize_t got;
    do {
        got = read(fd, name, sizeof name);
    } while (got < 0 && errno == EINTR);
    close(fd);
    return got > 0 ? got : 0;
}

// What any reader of the running processes must pay: one name per process.
void BM_procWalkBaseline(benchmark::State& state)
{
    long processes = 0;
    for (auto _ : state) {
        DIR* dir = opendir("/proc");
        if (dir == nullptr) {
            state.SkipWithError("no /proc");
            break;
        }
        long total = 0;
        processes = 0;
        while (const dirent* entry = readdir(dir)) {
            if (!isPid(entry->d_name))
                continue;
            total += nameLength(dirfd(dir), entry->d_name);
            ++processes;
        }
        closedir(dir);
        benchmark::DoNotOptimize(total);
    }
    state.counters["processes"] = static_cast<double>(processes);
}
BENCHMARK(BM_procWalkBaseline)->Unit(benchmark::kMicrosecond);

void BM_calculatorScan(benchmark::State& state)
{
    ProcProcessList processes;
    bool seen = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(scanForCalculator(processes, seen));
    state.SetLabel("one Timer6 tick over this machine's processes");
}
BENCHMARK(BM_calculatorScan)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace cifernok
