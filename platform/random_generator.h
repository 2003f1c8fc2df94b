// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace cifernok {

class RandomSource
{
public:
    virtual ~RandomSource() = default;

    // Mixes the seed into the current state instead of restarting a fixed
    // sequence, so rows reseeded with the same clock reading still differ.
    virtual void reseed(float seed) = 0;
    // Uniform in [0, 1) at single precision; never 1.
    virtual float nextFraction() = 0;
};

// PCG32 (XSH RR over a 64-bit LCG state).
class RandomGenerator final : public RandomSource
{
public:
    explicit RandomGenerator(std::uint64_t state);
    static RandomGenerator fromEntropy();

    void reseed(float seed) override;
    float nextFraction() override;

private:
    std::uint32_t next();

    std::uint64_t m_state;
};

} // namespace cifernok
