#pragma once

#include <cstdlib>

namespace cifernok {

// A property that does not hold is a crash for libFuzzer, which keeps the
// input that broke it.
inline void expect(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace cifernok
