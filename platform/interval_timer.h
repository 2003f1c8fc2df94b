#pragma once

#include "clock.h"

#include <functional>
#include <memory>

namespace cifernok {

// A repeating timer in the manner of the drill's six window timers: it ticks
// after every full interval while enabled. An interval of 0 or less never ticks.
class IntervalTimer
{
public:
    virtual ~IntervalTimer() = default;

    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;

    // Enabling, even an enabled timer, starts a full interval from now;
    // disabling drops the pending tick.
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;

    virtual void setHandler(std::function<void()> onTick) = 0;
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
    std::unique_ptr<IntervalTimer> createTimer() override;

private:
    SystemClock m_clock;
};

} // namespace cifernok
