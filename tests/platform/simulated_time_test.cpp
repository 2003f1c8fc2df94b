// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/simulated_time.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace cifernok {
namespace {

// Checks timers that run on simulated time, where nothing happens until a test calls advance().
// The fixture's timers append to a shared list as they fire, either their name and moment or a
// clock reading, and the tests compare that list with ticks worked out by hand. Moments are
// counted in milliseconds from a fixed start, so no result depends on the real clock.
struct Tick
{
    std::string timer;
    qint64 atMs;
    bool operator==(const Tick&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Tick& tick)
{
    return out << tick.timer << "@" << tick.atMs;
}

class SimulatedTimers : public ::testing::Test
{
protected:
    std::unique_ptr<IntervalTimer> timer(const std::string& name, int interval, bool enabled = true)
    {
        auto t = time.createTimer();
        t->setInterval(interval);
        // The name is copied into the handler, as the caller's string may be gone by the time it
        // fires.
        t->setHandler([this, name] { ticks.push_back({name, msSinceStart()}); });
        t->setEnabled(enabled);
        return t;
    }
    // A timer that notes what one of the clocks reads at each of its ticks.
    std::unique_ptr<IntervalTimer> noting(double (SimulatedTime::*reading)() const, int interval)
    {
        auto t = time.createTimer();
        t->setInterval(interval);
        t->setHandler([this, reading] { readings.push_back((time.*reading)()); });
        t->setEnabled(true);
        return t;
    }
    // Measured on the wall clock, so setNow() shifts it as well as advance().
    qint64 msSinceStart() const { return start.msecsTo(time.now()); }

    // Ten o'clock is 36000 seconds after midnight, the base of the clock readings expected below.
    // It must stay above the clock, which is initialised from it.
    const QDateTime start{QDate(2003, 12, 5), QTime(10, 0)};
    SimulatedTime time{start};
    std::vector<Tick> ticks;
    std::vector<double> readings;
};

TEST_F(SimulatedTimers, FireInTimeOrderWithTiesInCreationOrder)
{
    auto a = timer("a", 250);
    auto b = timer("b", 200);
    auto c = timer("c", 1000);
    // The end of the step counts: at 1000 all three timers are due, and they fire as a, b, c, the
    // order they were created in.
    time.advance(1000);
    const std::vector<Tick> expected{{"b", 200}, {"a", 250}, {"b", 400},  {"a", 500},  {"b", 600},
                                     {"a", 750}, {"b", 800}, {"a", 1000}, {"b", 1000}, {"c", 1000}};
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(msSinceStart(), 1000);
}

TEST_F(SimulatedTimers, SmallStepsGiveTheSameTicksAsOneLargeStep)
{
    auto a = timer("a", 250);
    // No single step reaches the interval of 250, so the time already waited has to carry over
    // from one call to the next.
    for (int i = 0; i < 100; ++i)
        time.advance(10);
    const std::vector<Tick> expected{{"a", 250}, {"a", 500}, {"a", 750}, {"a", 1000}};
    EXPECT_EQ(ticks, expected);
}

TEST_F(SimulatedTimers, TheClockShowsEachTicksMomentWhileItsHandlerRuns)
{
    auto t = noting(&SimulatedTime::secondsSinceMidnight, 1500);
    time.advance(4000);
    // Ticks fall 1.5 and 3 seconds after the start; the next would be at 4.5, past the end of the
    // step. The clock still finishes at the full 4 seconds.
    EXPECT_EQ(readings, (std::vector<double>{36001.5, 36003.0}));
    EXPECT_DOUBLE_EQ(time.secondsSinceMidnight(), 36004.0);
}

TEST_F(SimulatedTimers, EnablingAnewRestartsTheInterval)
{
    auto blink = timer("blink", 200);
    time.advance(150);
    // Enabled again at 150, the timer is next due at 350 instead of 200, so the step to 300 passes
    // without a tick.
    blink->setEnabled(true);
    time.advance(150);
    EXPECT_TRUE(ticks.empty());
    time.advance(50);
    EXPECT_EQ(ticks, (std::vector<Tick>{{"blink", 350}}));

    blink->setEnabled(false);
    time.advance(1000);
    EXPECT_EQ(ticks.size(), 1u);
    blink->setEnabled(true);
    time.advance(200);
    // Time went on to 1350 while the timer was off, and the 200 count from there.
    EXPECT_EQ(ticks.back(), (Tick{"blink", 1550}));
}

TEST_F(SimulatedTimers, ChangingTheIntervalOfARunningTimerRestartsIt)
{
    auto t = timer("t", 1000);
    time.advance(900);
    // At 900 the new interval starts from the beginning: due at 1400, not at the old 1000.
    t->setInterval(500);
    time.advance(400);
    EXPECT_TRUE(ticks.empty());
    time.advance(100);
    EXPECT_EQ(ticks, (std::vector<Tick>{{"t", 1400}}));
}

TEST_F(SimulatedTimers, DisabledAndZeroIntervalTimersNeverTick)
{
    auto off = timer("off", 100, false);
    auto zero = timer("zero", 0);
    time.advance(10'000);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(SimulatedTimers, HandlersRunOneAtATimeAndSeeEachOthersChanges)
{
    // Like a blink timer that hands over to a hold timer after three ticks;
    // a second timer due at the same moment as the hand-over must not tick
    // once the first handler has disabled it.
    auto blink = time.createTimer();
    // Created after blink, as is the other timer, so at 600 blink runs first and can still stop
    // the other one.
    auto hold = timer("hold", 400, false);
    auto other = timer("other", 600);
    int blinkTicks = 0;
    blink->setInterval(200);
    blink->setHandler([&] {
        ticks.push_back({"blink", msSinceStart()});
        if (++blinkTicks == 3) {
            blink->setEnabled(false);
            other->setEnabled(false);
            // Enabled at 600 in the middle of a step, hold counts its 400 from that moment and
            // ticks at 1000, 1400 and 1800 within the same advance().
            hold->setEnabled(true);
        }
    });
    blink->setEnabled(true);
    time.advance(2000);
    const std::vector<Tick> expected{{"blink", 200}, {"blink", 400}, {"blink", 600},
                                     {"hold", 1000}, {"hold", 1400}, {"hold", 1800}};
    EXPECT_EQ(ticks, expected);
}

TEST_F(SimulatedTimers, AHandlerMayDestroyItsOwnTimer)
{
    auto t = time.createTimer();
    int fired = 0;
    t->setInterval(100);
    t->setHandler([&] {
        ++fired;
        // The last statement, so that no capture is used once the timer is gone. The step still
        // has 900 ms to run and must not come back to it.
        t.reset();
    });
    t->setEnabled(true);
    time.advance(1000);
    EXPECT_EQ(fired, 1);
}

TEST_F(SimulatedTimers, TheDayRollsOverAtMidnight)
{
    time.setNow(QDateTime(QDate(2003, 12, 31), QTime(23, 59, 59)));
    time.advance(1500);
    EXPECT_EQ(time.today(), QDate(2004, 1, 1));
    EXPECT_DOUBLE_EQ(time.secondsSinceMidnight(), 0.5);
}

TEST_F(SimulatedTimers, SettingTheClockFiresNothing)
{
    auto t = timer("t", 1000);
    // Moving the clock an hour ahead does not make the timer due: it still waits for its full 1000
    // ms of advance().
    time.setNow(start.addSecs(3600));
    EXPECT_TRUE(ticks.empty());
    time.advance(1000);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(SimulatedTimers, TheSteadyClockMovesWithTimeAloneNotWithTheWallClock)
{
    auto t = noting(&SimulatedTime::steadySeconds, 1500);
    const double before = time.steadySeconds();
    time.advance(1000);
    time.setNow(start.addSecs(-3600));
    time.advance(2000);
    time.setNow(start.addSecs(12 * 3600));
    // The steps add up to 3 seconds, giving ticks at 1.5 and 3, although the wall clock went back
    // an hour between them.
    EXPECT_EQ(readings, (std::vector<double>{before + 1.5, before + 3.0}));
    EXPECT_DOUBLE_EQ(time.steadySeconds(), before + 3.0);
    EXPECT_EQ(time.timeOfDay(), QTime(22, 0));
}

TEST(SimulatedTime, TimersOutlivingTheirTimeStaySafe)
{
    auto time = std::make_unique<SimulatedTime>();
    auto t = time->createTimer();
    // The timer is used after its clock is destroyed: it must still take settings and remember
    // that it is enabled.
    time.reset();
    t->setEnabled(true);
    t->setInterval(10);
    EXPECT_TRUE(t->isEnabled());
}

} // namespace
} // namespace cifernok
