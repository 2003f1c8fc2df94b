// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/clock.h"
#include "platform/simulated_time.h"

#include <gtest/gtest.h>

namespace cifernok {
namespace {

struct WholeSecondCase
{
    QTime time;
    qint32 seconds;
};

class WholeSeconds : public ::testing::TestWithParam<WholeSecondCase>
{
};

TEST_P(WholeSeconds, RoundToTheNearestSecond)
{
    SimulatedTime time(QDateTime(QDate(2003, 12, 5), GetParam().time));
    EXPECT_EQ(wholeSeconds(time), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Readings, WholeSeconds,
                         ::testing::Values(WholeSecondCase{QTime(0, 0), 0},
                                           WholeSecondCase{QTime(10, 0, 0, 499), 36000},
                                           WholeSecondCase{QTime(10, 0, 0, 500), 36001},
                                           WholeSecondCase{QTime(23, 59, 59, 499), 86399},
                                           // Half a second before midnight already reads as
                                           // the day's end.
                                           WholeSecondCase{QTime(23, 59, 59, 600), 86400}));

struct SteadySecondCase
{
    qint64 msAfterStart;
    qint32 seconds;
};

class SteadyWholeSeconds : public ::testing::TestWithParam<SteadySecondCase>
{
};

TEST_P(SteadyWholeSeconds, RoundToTheNearestSecond)
{
    SimulatedTime time(QDateTime(QDate(2003, 12, 5), QTime(23, 59, 59)));
    const qint32 start = steadyWholeSeconds(time);
    time.advance(GetParam().msAfterStart);
    EXPECT_EQ(steadyWholeSeconds(time) - start, GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Readings, SteadyWholeSeconds,
                         ::testing::Values(SteadySecondCase{0, 0}, SteadySecondCase{499, 0},
                                           SteadySecondCase{500, 1},
                                           // Past midnight on the wall clock.
                                           SteadySecondCase{1'000, 1},
                                           SteadySecondCase{35'999'499, 35999},
                                           SteadySecondCase{35'999'500, 36000}));

TEST(ClockTexts, TimeOfDayHasTwoDigitsEachOnTheTwentyFourHourClock)
{
    SimulatedTime time(QDateTime(QDate(2003, 12, 5), QTime(9, 5, 3, 900)));
    EXPECT_EQ(timeOfDayText(time), QStringLiteral("09:05:03"));
    time.setNow(QDateTime(QDate(2003, 12, 5), QTime(21, 45, 0)));
    EXPECT_EQ(timeOfDayText(time), QStringLiteral("21:45:00"));
}

TEST(ClockTexts, DateIsMonthDayYear)
{
    SimulatedTime time(QDateTime(QDate(2004, 2, 23), QTime(12, 0)));
    EXPECT_EQ(dateText(time), QStringLiteral("02-23-2004"));
}

TEST(SecondsBetween, CountAcrossMidnight)
{
    EXPECT_EQ(secondsBetween(36000, 36399), 399);
    EXPECT_EQ(secondsBetween(86340, 60), 120);
    // 23:59:59.5 already reads 86400; half a second later it reads 0.
    EXPECT_EQ(secondsBetween(86400, 0), 0);
    EXPECT_EQ(secondsBetween(86399, 1), 2);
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
    EXPECT_GE(clock.steadySeconds(), steady);
}

} // namespace
} // namespace cifernok
