// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/interval_timer.h"

#include "support/case_names.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace cifernok {
namespace {

// Records what the shared rule tells an implementation to do, so the rule is
// checked once for the real timer and the simulated one alike.
class RecordingTimer final : public IntervalTimer
{
public:
    // One entry for each hook call, in the order made. It is public so that a test can compare the
    // whole history.
    std::vector<std::string> calls;

private:
    // The entry takes interval() at the moment of the call, so "start 1000" after
    // setInterval(1000) also proves that the new interval was stored before the hook ran.
    void startTicking() override { calls.push_back("start " + std::to_string(interval())); }
    void stopTicking() override { calls.push_back("stop"); }
};

struct RuleCase
{
    const char* name;
    // Takes the base class, so a case can drive the timer only through its public setters and
    // never call the hooks itself.
    std::function<void(IntervalTimer&)> steps;
    std::vector<std::string> calls;
};

class RestartRule : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(RestartRule, TellsTheClockworkWhenToStartAndStop)
{
    RecordingTimer timer;
    GetParam().steps(timer);
    // Comparing whole vectors makes a missing, extra or misplaced call fail, not just a wrong
    // interval.
    EXPECT_EQ(timer.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Steps, RestartRule,
                         ::testing::Values(RuleCase{"EnablingStartsAFullInterval",
                                                    [](IntervalTimer& t) {
                                                        // Setting the interval while the timer is disabled
                                                        // must record nothing; the one expected entry comes
                                                        // from setEnabled(true).
                                                        t.setInterval(200);
                                                        t.setEnabled(true);
                                                    },
                                                    {"start 200"}},
                                           RuleCase{"EnablingAnEnabledTimerStartsAgain",
                                                    [](IntervalTimer& t) {
                                                        t.setInterval(200);
                                                        t.setEnabled(true);
                                                        // A repeated enable is not ignored: it gives a
                                                        // second start with no stop between, so
                                                        // startTicking() has to cope with a timer that is
                                                        // already ticking.
                                                        t.setEnabled(true);
                                                    },
                                                    {"start 200", "start 200"}},
                                           RuleCase{"DisablingStops",
                                                    [](IntervalTimer& t) {
                                                        t.setInterval(200);
                                                        t.setEnabled(true);
                                                        t.setEnabled(false);
                                                    },
                                                    {"start 200", "stop"}},
                                           RuleCase{"ANewIntervalRestartsOnlyAnEnabledTimer",
                                                    [](IntervalTimer& t) {
                                                        t.setInterval(200);
                                                        // Neither 200 nor 4000 leaves an entry while the
                                                        // timer is disabled. Enabling then starts with the
                                                        // latest value, 4000, and the change to 1000 starts
                                                        // it again at once.
                                                        t.setInterval(4000);
                                                        t.setEnabled(true);
                                                        t.setInterval(1000);
                                                    },
                                                    {"start 4000", "start 1000"}},
                                           RuleCase{"AnIntervalOfZeroNeverTicks",
                                                    [](IntervalTimer& t) {
                                                        // The interval is still 0 here, so enabling gives
                                                        // "stop" instead of a start. The timer stays enabled
                                                        // all the same, which is why 250 then starts it
                                                        // without another setEnabled(true).
                                                        t.setEnabled(true);
                                                        t.setInterval(250);
                                                        t.setInterval(0);
                                                        // A negative interval counts as zero does, and
                                                        // "stop" comes again although the timer has already
                                                        // stopped.
                                                        t.setInterval(-5);
                                                    },
                                                    {"stop", "start 250", "stop", "stop"}}),
                         test::byName);

TEST(IntervalTimer, KeepsWhatItWasTold)
{
    RecordingTimer timer;
    // A new timer is disabled with interval 0, the state each rule case above starts from.
    EXPECT_FALSE(timer.isEnabled());
    EXPECT_EQ(timer.interval(), 0);
    timer.setInterval(10000);
    timer.setEnabled(true);
    EXPECT_TRUE(timer.isEnabled());
    EXPECT_EQ(timer.interval(), 10000);
}

} // namespace
} // namespace cifernok
