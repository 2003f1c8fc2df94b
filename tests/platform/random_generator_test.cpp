/*
 * Checks that RandomGenerator gives evenly spread fractions from 0 up to but not including 1, and
 * that its sequence depends on the starting state alone until it is reseeded. A reseed must add to
 * the state already there: the same reading given twice, or given to two different states, may not
 * lead to equal draws.
 */
#include "platform/random_generator.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace cifernok {
namespace {

std::vector<float> draw(RandomSource& random, int count)
{
    std::vector<float> fractions;
    for (int i = 0; i < count; ++i)
        fractions.push_back(random.nextFraction());
    return fractions;
}

TEST(RandomGenerator, FractionsStayBelowOneAndFillTheUnitRangeEvenly)
{
    RandomGenerator random(12345);
    constexpr int kDraws = 1'000'000;
    std::array<int, 20> buckets{};
    float largest = 0.0f;
    for (int i = 0; i < kDraws; ++i) {
        const float f = random.nextFraction();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        largest = std::max(largest, f);
        // The small draw of a sheet; a fraction of 1 would give 400.
        ASSERT_LT(static_cast<long>(static_cast<double>(f) * 400000), 400000);
        // Relies on the check above that f is below 1, which keeps the index within 0 to 19; 0.37
        // falls into bucket 7. An even share is 50000 draws, and 2500 either way is allowed.
        ++buckets[static_cast<std::size_t>(f * 20)];
    }
    EXPECT_GT(largest, 0.9999f);
    for (int count : buckets)
        EXPECT_NEAR(count, kDraws / 20, kDraws / 20 / 20) << "a bucket 5 % off its share";
}

TEST(RandomGenerator, TheSameStartingStateRepeatsItsSequence)
{
    RandomGenerator a(7), b(7), c(8);
    const auto first = draw(a, 10);
    EXPECT_EQ(first, draw(b, 10));
    EXPECT_NE(first, draw(c, 10));
}

TEST(RandomGenerator, ReseedingWithTheSameReadingDoesNotRepeatARow)
{
    // Rows laid out within one clock reading are each reseeded with it.
    RandomGenerator random(99);
    random.reseed(36000.25f);
    const auto row1 = draw(random, 2);
    random.reseed(36000.25f);
    const auto row2 = draw(random, 2);
    EXPECT_NE(row1, row2);
}

TEST(RandomGenerator, ReseedingMixesIntoTheStateRatherThanRestarting)
{
    RandomGenerator a(1), b(2);
    a.reseed(500.5f);
    b.reseed(500.5f);
    EXPECT_NE(draw(a, 4), draw(b, 4));

    RandomGenerator c(1), d(1);
    // From equal states, readings a thousandth apart must part the sequences, so the reading's
    // fraction has to count.
    c.reseed(500.5f);
    d.reseed(500.501f);
    EXPECT_NE(draw(c, 4), draw(d, 4));
}

} // namespace
} // namespace cifernok
