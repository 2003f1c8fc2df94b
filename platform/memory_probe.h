// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

namespace cifernok {

// Whether the system would now give this many bytes of fresh private memory,
// asked for as a library asks for its large buffers (an anonymous mapping),
// and given back at once. Tells a library's failure for want of memory from
// its other failures when it reports both alike.
[[nodiscard]] bool memoryCanBeMapped(std::size_t bytes);

} // namespace cifernok
