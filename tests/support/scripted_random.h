// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/random_generator.h"

#include <deque>
#include <vector>

namespace cifernok {

// Hands out the fractions it was given, in order, and records every reseed.
// Running out of fractions is a test fault and aborts the test program.
class ScriptedRandom final : public RandomSource
{
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<float> fractions);

    void push(std::vector<float> fractions);
    void reseed(float seed) override { m_seeds.push_back(seed); }
    float nextFraction() override;

    const std::vector<float>& seeds() const { return m_seeds; }
    std::size_t remaining() const { return m_fractions.size(); }

private:
    std::deque<float> m_fractions;
    std::vector<float> m_seeds;
};

} // namespace cifernok
