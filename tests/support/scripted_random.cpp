// SPDX-License-Identifier: GPL-3.0-or-later

#include "scripted_random.h"

#include <cstdio>
#include <cstdlib>

namespace cifernok {

ScriptedRandom::ScriptedRandom(std::vector<float> fractions)
{
    push(std::move(fractions));
}

// Adds behind the fractions not yet used: with 0.5 left, pushing 0.25 gives 0.5 first, then 0.25.
void ScriptedRandom::push(std::vector<float> fractions)
{
    m_fractions.insert(m_fractions.end(), fractions.begin(), fractions.end());
}

float ScriptedRandom::nextFraction()
{
    // Aborts because any made-up fraction would let the test go on with a draw it never scripted.
    if (m_fractions.empty()) {
        std::fputs("ScriptedRandom: the script ran out of fractions\n", stderr);
        std::abort();
    }
    const float f = m_fractions.front();
    m_fractions.pop_front();
    return f;
}

} // namespace cifernok
