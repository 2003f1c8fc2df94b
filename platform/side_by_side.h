// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <sched.h>
#include <system_error>
#include <thread>
#include <vector>

namespace cifernok {

// Reading is mostly decoding and parsing; more threads than this gain little
// on a parent's computer and would only crowd it.
inline constexpr std::size_t kMostThreads = 8;

// The processors this process may run on: fewer than the machine has where
// it is confined to some (taskset, a container's share).
inline std::size_t usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return std::size_t(CPU_COUNT(&set));
    return std::max<std::size_t>(1, std::thread::hardware_concurrency());
}

// work(i) for every i below count, on up to most threads, the calling one
// among them: each i once, in no set order, all done on return. A thread the
// system refuses leaves its share to the others. work is called from
// several threads at once, each with an i of its own.
template <typename Work> void sideBySide(std::size_t count, std::size_t most, const Work& work)
{
    std::atomic<std::size_t> next{0};
    const auto take = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    const std::size_t threads = std::min<std::size_t>({count, usableProcessors(), most});
    std::vector<std::jthread> helpers;
    try {
        for (std::size_t i = 1; i < threads; ++i)
            helpers.emplace_back(take);
    } catch (const std::system_error&) {
    }
    take();
}

} // namespace cifernok
