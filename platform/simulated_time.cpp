// SPDX-License-Identifier: GPL-3.0-or-later

#include "simulated_time.h"

#include <algorithm>

namespace cifernok {

namespace {

// A steady clock counts from some moment of its own, such as the machine's
// start. The simulated one has counted four days and some hours when it is
// made, so a steady reading taken for a time of day or for zero shows in tests.
constexpr qint64 kSteadyMsAtStart = 345'678'000;

} // namespace

class SimulatedTimer final : public IntervalTimer
{
public:
    explicit SimulatedTimer(SimulatedTime* time)
        : m_time(time)
    {
    }
    ~SimulatedTimer() override
    {
        if (m_time)
            m_time->detach(this);
    }

private:
    friend class SimulatedTime;

    void startTicking() override
    {
        m_due = (m_time ? m_time->elapsed() : 0) + interval();
        m_ticking = true;
    }
    void stopTicking() override { m_ticking = false; }

    SimulatedTime* m_time;
    bool m_ticking = false;
    qint64 m_due = 0;
};

SimulatedTime::SimulatedTime(QDateTime start)
    : m_wallAtZero(start.date(), start.time(), Qt::UTC)
{
}

SimulatedTime::~SimulatedTime()
{
    for (SimulatedTimer* timer : m_timers)
        timer->m_time = nullptr;
}

double SimulatedTime::secondsSinceMidnight() const
{
    return now().time().msecsSinceStartOfDay() / 1000.0;
}

QDate SimulatedTime::today() const
{
    return now().date();
}

QTime SimulatedTime::timeOfDay() const
{
    return now().time();
}

double SimulatedTime::steadySeconds() const
{
    return (kSteadyMsAtStart + m_elapsed) / 1000.0;
}

std::unique_ptr<IntervalTimer> SimulatedTime::createTimer()
{
    auto timer = std::make_unique<SimulatedTimer>(this);
    m_timers.push_back(timer.get());
    return timer;
}

void SimulatedTime::advance(qint64 milliseconds)
{
    const qint64 target = m_elapsed + std::max<qint64>(milliseconds, 0);
    for (;;) {
        // Searched anew after every tick: a handler may enable, disable,
        // restart or destroy any timer, itself included.
        SimulatedTimer* next = nullptr;
        for (SimulatedTimer* timer : m_timers) {
            if (timer->m_ticking && timer->m_due <= target && (!next || timer->m_due < next->m_due))
                next = timer;
        }
        if (!next)
            break;
        m_elapsed = next->m_due;
        next->m_due += next->interval();
        next->tick();
    }
    m_elapsed = target;
}

void SimulatedTime::setNow(const QDateTime& now)
{
    m_wallAtZero = QDateTime(now.date(), now.time(), Qt::UTC).addMSecs(-m_elapsed);
}

void SimulatedTime::detach(SimulatedTimer* timer)
{
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
}

} // namespace cifernok
