#include "simulated_time.h"

#include <algorithm>

namespace cifernok {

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

    void setInterval(int milliseconds) override
    {
        m_interval = milliseconds;
        if (m_enabled)
            restart();
    }
    int interval() const override { return m_interval; }

    void setEnabled(bool enabled) override
    {
        m_enabled = enabled;
        if (enabled)
            restart();
    }
    bool isEnabled() const override { return m_enabled; }

    void setHandler(std::function<void()> onTick) override { m_onTick = std::move(onTick); }

private:
    friend class SimulatedTime;

    void restart() { m_due = (m_time ? m_time->elapsed() : 0) + m_interval; }
    bool ticks() const { return m_enabled && m_interval > 0; }

    SimulatedTime* m_time;
    int m_interval = 0;
    bool m_enabled = false;
    qint64 m_due = 0;
    std::function<void()> m_onTick;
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
            if (timer->ticks() && timer->m_due <= target && (!next || timer->m_due < next->m_due))
                next = timer;
        }
        if (!next)
            break;
        m_elapsed = next->m_due;
        next->m_due += next->m_interval;
        // A copy, so a handler that replaces or destroys its own timer
        // finishes running safely.
        const std::function<void()> onTick = next->m_onTick;
        if (onTick)
            onTick();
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
