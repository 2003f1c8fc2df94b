// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace cifernok {

// Reading is mostly decoding and parsing; more threads than this gain little
// on a parent's computer and would only crowd it.
inline constexpr std::size_t kMostThreads = 8;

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
    const std::size_t threads = std::min<std::size_t>(
        {count, std::max<std::size_t>(1, std::thread::hardware_concurrency()), most});
    std::vector<std::jthread> helpers;
    try {
        for (std::size_t i = 1; i < threads; ++i)
            helpers.emplace_back(take);
    } catch (const std::system_error&) {
    }
    take();
}

} // namespace cifernok
