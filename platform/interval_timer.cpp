#include "interval_timer.h"

#include <QTimer>

namespace cifernok {
namespace {

class QtIntervalTimer final : public IntervalTimer
{
public:
    QtIntervalTimer()
    {
        // The window timers' ticks are read against the clock; a coarse timer
        // would let a 200 ms blink drift by up to 5 %.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_onTick)
                m_onTick();
        });
    }

    void setInterval(int milliseconds) override
    {
        m_interval = milliseconds;
        m_timer.setInterval(milliseconds);
        if (m_enabled)
            restart();
    }
    int interval() const override { return m_interval; }

    void setEnabled(bool enabled) override
    {
        m_enabled = enabled;
        if (enabled)
            restart();
        else
            m_timer.stop();
    }
    bool isEnabled() const override { return m_enabled; }

    void setHandler(std::function<void()> onTick) override { m_onTick = std::move(onTick); }

private:
    void restart()
    {
        if (m_interval > 0)
            m_timer.start();
        else
            m_timer.stop();
    }

    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = false;
    std::function<void()> m_onTick;
};

} // namespace

std::unique_ptr<IntervalTimer> SystemTime::createTimer()
{
    return std::make_unique<QtIntervalTimer>();
}

} // namespace cifernok
