// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "clock.h"

#include <functional>
#include <memory>

namespace cifernok {

// A repeating timer in the manner of the drill's six window timers: it ticks
// after every full interval while enabled. An interval of 0 or less never ticks.
//
// The interval, the enabled state and the restart rule live here, once, for
// the real timer and the simulated one alike: were they written twice, the
// drill's tests could pass against rules the real program does not follow.
// An implementation only starts and stops its clockwork when told, and calls
// tick() when an interval has passed.
class IntervalTimer
{
public:
    virtual ~IntervalTimer() = default;

    // Changing the interval of an enabled timer starts a full new interval.
    void setInterval(int milliseconds);
    int interval() const { return m_interval; }

    // Enabling, even an enabled timer, starts a full interval from now;
    // disabling drops the pending tick.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    void setHandler(std::function<void()> onTick) { m_onTick = std::move(onTick); }

protected:
    IntervalTimer() = default;

    // A full interval() begins now; after it and every further one, tick().
    virtual void startTicking() = 0;
    // No tick is due until startTicking() is called again.
    virtual void stopTicking() = 0;

    // Runs the handler. The handler may destroy this timer: nothing of it is
    // touched once the handler has started.
    void tick() const;

private:
    void restartOrStop();

    int m_interval = 0;
    bool m_enabled = false;
    std::function<void()> m_onTick;
};

// The clock and the timers come from one source, so simulated time moves both.
class TimeSource : public Clock
{
public:
    virtual std::unique_ptr<IntervalTimer> createTimer() = 0;
};

// The system clock with timers of the Qt event loop.
class SystemTime final : public TimeSource
{
public:
    double secondsSinceMidnight() const override { return m_clock.secondsSinceMidnight(); }
    QDate today() const override { return m_clock.today(); }
    QTime timeOfDay() const override { return m_clock.timeOfDay(); }
    double steadySeconds() const override { return m_clock.steadySeconds(); }
    std::unique_ptr<IntervalTimer> createTimer() override;

private:
    SystemClock m_clock;
};

} // namespace cifernok
