// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/clock.h"
#include "platform/simulated_time.h"

#include <gtest/gtest.h>

namespace cifernok {
namespace {

// Checks the rounding of the steady clock and the texts of time and date on a SimulatedTime, which
// the tests set and advance by hand to exact milliseconds. The real SystemClock comes last and is
// held only to ranges and order, since its values cannot be known beforehand.
struct WholeSecondCase
{
    qint64 msAfterStart;
    qint32 seconds;
};

class SteadyWholeSeconds : public ::testing::TestWithParam<WholeSecondCase>
{
};

TEST_P(SteadyWholeSeconds, RoundToTheNearestSecond)
{
    // One second before midnight, so the case of 1'000 ms lands on the next day; seconds counted
    // from midnight would drop back there.
    SimulatedTime time(QDateTime(QDate(2003, 12, 5), QTime(23, 59, 59)));
    const qint32 start = steadyWholeSeconds(time);
    time.advance(GetParam().msAfterStart);
    // Only the difference counts, not where the steady clock starts. Halves go up: 499 ms gives 0,
    // 500 ms gives 1, and the same holds near ten hours.
    EXPECT_EQ(steadyWholeSeconds(time) - start, GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Readings, SteadyWholeSeconds,
                         ::testing::Values(WholeSecondCase{0, 0}, WholeSecondCase{499, 0},
                                           WholeSecondCase{500, 1},
                                           // Past midnight on the wall clock.
                                           WholeSecondCase{1'000, 1},
                                           WholeSecondCase{35'999'499, 35999},
                                           WholeSecondCase{35'999'500, 36000}));

TEST(ClockTexts, TimeOfDayHasTwoDigitsEachOnTheTwentyFourHourClock)
{
    // The 900 ms are cut off, not rounded up to 09:05:04.
    SimulatedTime time(QDateTime(QDate(2003, 12, 5), QTime(9, 5, 3, 900)));
    EXPECT_EQ(timeOfDayText(time), QStringLiteral("09:05:03"));
    time.setNow(QDateTime(QDate(2003, 12, 5), QTime(21, 45, 0)));
    EXPECT_EQ(timeOfDayText(time), QStringLiteral("21:45:00"));
}

TEST(ClockTexts, DateIsMonthDayYear)
{
    // Day 23 cannot be a month, so a swapped order would show.
    SimulatedTime time(QDateTime(QDate(2004, 2, 23), QTime(12, 0)));
    EXPECT_EQ(dateText(time), QStringLiteral("02-23-2004"));
}

TEST(SystemClock, ReadingsAgreeWithEachOther)
{
    SystemClock clock;
    const double seconds = clock.secondsSinceMidnight();
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 86400.0);
    EXPECT_TRUE(clock.today().isValid());
    EXPECT_TRUE(clock.timeOfDay().isValid());
    const double steady = clock.steadySeconds();
    // Two readings may be equal; only a step back fails.
    EXPECT_GE(clock.steadySeconds(), steady);
}

} // namespace
} // namespace cifernok
