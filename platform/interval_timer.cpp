// SPDX-License-Identifier: GPL-3.0-or-later

#include "interval_timer.h"

#include <QTimer>

namespace cifernok {

void IntervalTimer::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    if (m_enabled)
        restartOrStop();
}

void IntervalTimer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    restartOrStop();
}

void IntervalTimer::restartOrStop()
{
    if (m_enabled && m_interval > 0)
        startTicking();
    else
        stopTicking();
}

void IntervalTimer::tick() const
{
    // A copy, so a handler that replaces or destroys its own timer finishes
    // running safely.
    const std::function<void()> onTick = m_onTick;
    if (onTick)
        onTick();
}

namespace {

class QtIntervalTimer final : public IntervalTimer
{
public:
    QtIntervalTimer()
    {
        // The window timers' ticks are read against the clock; a coarse timer
        // would let a 200 ms blink drift by up to 5 %.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }

private:
    void startTicking() override { m_timer.start(interval()); }
    void stopTicking() override { m_timer.stop(); }

    QTimer m_timer;
};

} // namespace

std::unique_ptr<IntervalTimer> SystemTime::createTimer()
{
    return std::make_unique<QtIntervalTimer>();
}

} // namespace cifernok
