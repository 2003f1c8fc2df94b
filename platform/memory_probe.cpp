// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory_probe.h"

#include <sys/mman.h>

namespace cifernok {

bool memoryCanBeMapped(std::size_t bytes)
{
    void* memory =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return false;
    ::munmap(memory, bytes);
    return true;
}

} // namespace cifernok
