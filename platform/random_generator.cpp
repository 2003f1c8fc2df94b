// SPDX-License-Identifier: GPL-3.0-or-later

#include "random_generator.h"

#include <bit>
#include <random>

namespace cifernok {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

// splitmix64's finaliser: every input bit reaches every output bit, so seeds
// that differ in one bit (clock readings a millisecond apart) lead far apart.
std::uint64_t mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

RandomGenerator::RandomGenerator(std::uint64_t state)
    : m_state(mix(state))
{
}

RandomGenerator RandomGenerator::fromEntropy()
{
    std::random_device device;
    return RandomGenerator((std::uint64_t{device()} << 32) | device());
}

void RandomGenerator::reseed(float seed)
{
    m_state = mix(m_state ^ mix(std::bit_cast<std::uint32_t>(seed)));
}

float RandomGenerator::nextFraction()
{
    // 24 bits are exactly what a float holds below 1, so the largest fraction
    // is 1 - 2^-24 and no rounding can ever reach 1.0f.
    return static_cast<float>(next() >> 8) * 0x1p-24f;
}

std::uint32_t RandomGenerator::next()
{
    const std::uint64_t old = m_state;
    m_state = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<int>(old >> 59);
    return std::rotr(xorShifted, rotation);
}

} // namespace cifernok
